#pragma once
// Steps that the solids models take alike: the time their material takes to pass when no
// time is given, and the heat effect on their contents.

#include <string>

#include "foundation/Array.h"
#include "foundation/Contents.h"
#include "equipment/Utility.h"
#include "foundation/Stream.h"
#include "operations/framework/SolidsReaders.h"
#include "platform/material/SizeDistributionElement.h"

namespace bw {

class BatchModel;
class EquipmentUnit;
class Model;
class PureComponent;

// The time (s) of a model whose duration was not given: the vessel's non-vapour moles over
// `rate` (in its unit, converted with the vessel's transfer molecular weight and density)
// when a rate is given (not 1e35); else `defaultTime` with message 10000398 naming `what`
// and a `row` with basis "Default". A time that is not finite or not above 0 is 0.
double timeFromRateOrDefault(Model& model, const Contents& vessel, double rate, const std::string& rateUnit,
                             double defaultTime, const std::string& what, const std::string& row);

// J: the heat-effect sub-model on `contents` (unchanged) with `feeds` as its feed streams;
// its rows and messages join the model's. `heated`, when given, receives the contents with
// the heat effect taken up.
double runSolidsHeatEffect(Model& model, const Contents& contents, const Array<Stream>& feeds,
                           const std::string& basis, double specificHeatEffect, const PureComponent* keyComponent,
                           Contents* heated = nullptr);

// Rows "Maximum Particle Size" (basis "Defined", when given) and "Average Particle Size
// (dp50 value)" (basis "Calculated"), the median of the classes (SizeClassBalance.h), in m;
// classes whose median is not above 0 give message 10000370 instead.
void reportParticleSizes(Model& model, double maximumSize, const Array<SizeDistributionElement>& sizes);

// Messages `aboveMaximum` and `belowMinimum` of a speed (internal units) that the unit's
// "Speed - Maximum" and "Speed - Minimum" do not allow; a limit the unit lacks, or a null
// unit, checks nothing.
void checkSpeedLimits(Model& model, const EquipmentUnit* unit, double speed, long aboveMaximum, long belowMinimum);

// What a model's charges left for it to record: the feed's source, pass-through and in-line
// filter pairs, its streams and utilities.
struct ChargeResults {
  Array<Contents> sources;
  Array<Contents> passThroughs;
  Array<Contents> filters;
  Array<Stream> streams;
  Array<Utility> utilities;
};

// The model's charges carried out into its vessel contents (BatchModel::chargeMaterials);
// the feed's duration, s (0 when none or not finite).
double chargeSolidsUnit(BatchModel& model, ChargeResults& results);

// What heats or cools a solids unit's contents besides its utility.
struct SolidsHeatTerms {
  std::string effectBasis;
  double specificHeatEffect = 1e35;  // J/kg, 1e35 none
  const PureComponent* keyComponent = nullptr;
  double lossRate = 1e35;       // W, signed, 1e35 none
  double referenceArea = 1e35;  // m2
};

// The terms as an operation read them (its key component lent, not copied).
SolidsHeatTerms heatTermsOf(const SolidsHeatInputs& inputs);

// The heat effect on `contents` (with `feeds`; when given) and the heat loss of `unit` over
// `duration` s (HeatLoss.h, `missingAreaMessage`) added to `contents` when their sum is
// 1e-9 J or more in size; the rows "Heat Effect" and "Heat Loss" ("Calculated") where not 0.
void addSolidsHeatTerms(Model& model, Contents& contents, const Array<Stream>& feeds, const SolidsHeatTerms& terms,
                        double duration, const EquipmentUnit* unit, long missingAreaMessage);

}  // namespace bw
