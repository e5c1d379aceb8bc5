#pragma once
// Washing a filter cake with a solvent, by "Displacement" (the solvent pushes the cake's
// liquid out and takes its place) or "Slurry" (the cake is reslurried in the solvent and
// filtered again). The washed cake keeps liquid of mass
//   N = w M / (100 - w)  (kg)
// for the moisture after washing w (percent, wet basis) and the mass M (kg) of its SOLID,
// CELL1 and CELL2 phases; the rest leaves as spent wash. A displacement short of solvent
// keeps all of it and sends out only the cake liquid above N. When there is less liquid than
// N in all the cake keeps all of it (10000428); a cake without solids keeps none.
//
// The solvent is a material of the wash charge (a fresh solvent, all washes as one pass) or
// the contents of a source vessel; when that vessel also receives the spent wash the washes
// recirculate one after the other (a fractional number of washes gives one more wash, and
// the duration counts it).
// Before washing (before each wash when recirculating) part of the solids may dissolve
// (phase distribution, case 1002).
//
// Timing per wash from the charge: amount / flow rate (kmol/s), the charge time (s), or with
// both or neither the solvent volume over the default volumetric flow rate (m3/s, operation
// default 257); duration = washes made x time per wash. Washes that would take no time (a
// default flow of 0) wash nothing (10000912): no stream could carry the solvent or the spent
// wash, so cake, solvent vessel and receiver keep what they held.

#include <memory>
#include <string>

#include "foundation/Array.h"
#include "foundation/Contents.h"
#include "foundation/Stream.h"
#include "operations/framework/BatchModel.h"
#include "operations/framework/ChargeSpec.h"
#include "platform/material/PureComponent.h"
#include "submodels/material/CakeWashing.h"

namespace bw {

class SubModelWashCake : public BatchModel {
 public:
  SubModelWashCake() = default;

  // The cake before washing, held by the filter; call once, before run, as the first state.
  void addCakeState(const Contents& cake) { contentsStates_.add(cake); }
  void setWashSolventCharge(const ChargeSpec& charge) { washCharge_ = charge; }
  void setSpentWashReceiverContents(const Contents& contents) { receiverContents_ = contents; }
  void setSpentWashSpecifiedContents(const Contents& contents) { specifiedContents_ = contents; }
  // A category of -999999999 becomes 0.
  void setSpentWashStreamFields(long categoryID, const std::string& userLabel, const std::string& companyCode);
  // "Displacement" or "Slurry" (any case), kept as given; any other text is not kept.
  void setWashType(const std::string& type);
  // Kept when not 1e35 and not at most 0; the run refuses a number above 1000 or not finite.
  void setNumberOfWashes(double washes);
  // Percent; kept when at least 0 and not 1e35 (the run takes the default above 100).
  void setMoistureAfterWashing(double percent);
  // Per-component percentages of the solids that dissolve before a wash.
  void setComponentDissolution(const Array<PureComponent>& components, const Array<double>& percents);
  // Percent of the SOLID phase that dissolves; kept when above 0 and at most 100.
  void setSolidsDissolvedPercent(double percent);

  // Returns 0; 1 when the number of washes is above 1000 or not finite (message 10000930):
  // nothing is washed and the cake's after state is the cake.
  int run() override;

 private:
  void reportWashType();
  // False, after message 10000930 and without a row, for a number above 1000 or not finite.
  bool reportNumberOfWashes();
  // The number of washes; recirculating, rounded up to whole washes.
  double washesMade() const;
  void reportMoisture();
  // The solvent of one wash; the charge's amount becomes kmol.
  void prepareSolvent();
  // The time per wash and the flow rate, stored in the charge.
  void computeTiming();
  void washInOnePass();
  void washWashByWash();
  // The spent wash of the cake washed with the solvent, by the wash type.
  Contents wash(Contents& cake, const Contents& solvent);
  // The solvent going into the filter, and the spent wash leaving it, over [start, end];
  // a single pass labels them from the charge and names their specified units.
  Stream makeSolventStream(const Contents& solvent, double start, double end, bool labelled);
  Stream makeSpentWashStream(const Contents& spent, double start, double end, bool specified);

  ChargeSpec washCharge_;
  Contents receiverContents_;
  Contents specifiedContents_;
  long spentCategoryID_ = 0;
  std::string spentUserLabel_;
  std::string spentCompanyCode_;
  std::string washType_;
  double numberOfWashes_ = 0.0;
  double moistureAfterWashing_ = 1e35;
  CakeDissolution dissolution_;
  Contents solvent_;
  double timePerWash_ = 0.0;
  int materialSolvent_ = 1;
  int recirculation_ = 0;
  std::unique_ptr<Stream> solventStream_;
  std::unique_ptr<Stream> spentWashStream_;
};

}  // namespace bw
