#pragma once
// The washing steps every cake wash shares. The washed cake keeps liquid of mass
//   N = w M / (100 - w)  (kg)
// for the moisture after washing w (percent, wet basis) and the mass M (kg) of its SOLID,
// CELL1 and CELL2 phases; the liquid is its LIQUID1 and LIQUID2, scaled as a whole.

#include <string>

#include "foundation/Array.h"
#include "foundation/Contents.h"
#include "platform/material/PureComponent.h"

namespace bw {

class BatchOperation;
class ChargeSpec;
class Model;

// The cake's LIQUID1 and LIQUID2.
Contents cakeLiquidOf(const Contents& cake);
// kg of liquid the washed cake keeps; at 100 % any amount (1e35) when it holds solids,
// none when it holds none.
double retainedCakeLiquidMass(const Contents& cake, double moisturePercent);

// One displacement pass with solvent of mass w against a retained mass N and cake liquid
// of mass l: with w >= N the cake's liquid leaves, the solvent takes its place up to N and
// the rest of it leaves too; with less solvent the cake keeps all of it and only w + l - N
// of its own liquid leaves, so that it never ends drier than N; with less liquid than N in
// all (10000428 to `model`) the cake keeps everything. Returns the spent wash.
Contents displaceCakeLiquid(Contents& cake, const Contents& solvent, double moisturePercent, Model& model);
// One reslurry: the solvent joins the cake, whose liquid drains back to the retained mass;
// with less liquid than that (10000428) the cake keeps all of it. Returns the spent wash.
Contents reslurryCake(Contents& cake, const Contents& solvent, double moisturePercent, Model& model);

// Solids that dissolve before washing: per component (percents of its solid) when
// components are listed, else a percent of the SOLID phase.
struct CakeDissolution {
  bool on = false;
  Array<PureComponent> components;
  Array<double> percents;
  double percentSolids = 1e35;

  void setComponents(const Array<PureComponent>& listed, const Array<double>& listedPercents);
  // Taken (and dissolution on) when above 0 and at most 100.
  void setPercentSolids(double percent);
};
// The cake after the dissolution (phase distribution, case 1002); its rows and messages go
// to `model`.
void dissolveCakeSolids(Contents& cake, const CakeDissolution& dissolution, BatchOperation* operation,
                        Model& model);

// The solvent of one wash: a charged material (`chargedMaterial`) holding the charge's
// amount (kmol) in the charge's source unit, or the source vessel's contents without vapour
// holding the amount, or all of them when the amount is larger. A vessel amount in "percent"
// (any case) becomes that percent of the vessel's moles, written back into the charge.
Contents solventOfOneWash(ChargeSpec& charge, bool chargedMaterial);
// `solvent` (of a vessel) becomes what `washes` washes draw from it, or, when they need more
// than its non-vapour moles by over 1e-9 kmol, all of them (10000315 naming its unit).
void drawVesselSolvent(Contents& solvent, const ChargeSpec& charge, double washes, Model& model);

// Washes with no time to move in (no washes, or a solvent time per wash not above 0 or not
// given) wash nothing, since no stream could carry the solvent or the spent wash: the
// model's states become the cake (state 0) unchanged, the solvent vessel `source` (when not
// null) and the receiver (when it has a unit other than the source's) unchanged, over
// `duration` s; message 10000912 names the cake wash when there was solvent or cake liquid
// to move. False, recording nothing, when the washes take a time.
bool washNothingOverNoTime(Model& model, double washes, double solventTime, const Contents& solvent,
                           const Contents* source, const Contents& receiver, double duration);

// Times one wash charge of `amount` kmol into the charge: the flow rate alone gives the
// time, the time alone the flow rate; with both or neither, the solvent's volume over
// `defaultVolumeFlow` (m3/s, row "Volumetric Flow Rate") gives the time when that flow is
// above 0, and the flow rate follows (0 over no time).
void timeWashCharge(ChargeSpec& charge, double amount, const Contents& solvent, double defaultVolumeFlow,
                    Model& model);

}  // namespace bw
