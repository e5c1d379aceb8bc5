#pragma once
// One batch of cake filtration (the filter) or of a filtering centrifuge: the slurry drawn
// from the source with what the filter held is split into a cake that stays in the filter
// and a mother liquor (filtrate) that leaves for the destination; the variant (ModelTypeID)
// fixes the duration:
//   60 constant pressure, 62 constant pressure with the feed's pace, 61 constant rate,
//   63 a given filtration time, 66 wash charges fed first, any other the slurry feed time
//   (plus an extra time for the centrifuge).
//
// Cake filtration laws (Ruth; McCabe, Smith and Harriott, Unit Operations, ch. 29), with
// mu the filtrate viscosity (Pa s), alpha the specific cake resistance (m/kg), c the cake
// solids per filtrate volume (kg/m3), V the filtrate volume (m3), A the area (m2), Rm the
// medium resistance (1/m):
//   constant pressure dP (Pa): t = mu Rm V / (A dP) + mu alpha c V^2 / (2 A^2 dP),
//     the flow at V: dP A / (mu (alpha c V / A + Rm));
//   constant rate Q (m3/s): dP = mu Rm Q / A + (K tau / A^2)^(1 / (1 - s)),
//     K = N^s alpha0 O (1 - s) mu c Q^2, for a compressible cake alpha = alpha0 (N dP)^s
//     (N converts Pa to the compressibility pressure unit, O the resistance's unit to m/kg);
//   cake depth L = L0 + c V v / A, v = ((100 - m) / rho_s + m / rho_l) / (100 - m) m3 of
//     cake per kg of solids at the moisture m (percent, wet basis), L0 = the solids the
//     filter held / A.
// A limit on the pressure drop, the cake depth or the filtrate flow shortens the run and
// the slurry is split again for the fraction that passes. All values in internal units
// (kmol, kg, m3, s, Pa).

#include <memory>
#include <string>

#include "foundation/Array.h"
#include "foundation/Contents.h"
#include "foundation/Stream.h"
#include "operations/framework/BatchModel.h"
#include "operations/framework/ChargeSpec.h"
#include "platform/material/PureComponent.h"
#include "platform/material/SizeDistributionElement.h"
#include "submodels/material/CakeSplit.h"

namespace bw {

class EquipmentUnit;

class BatchFilterModel : public BatchModel {
 public:
  BatchFilterModel();
  ~BatchFilterModel() override;

  void setSourceContents(const Contents& contents) { sourceContents_ = contents; }
  void setFilterContents(const Contents& contents) { filterContents_ = contents; }
  void setDestinationContents(const Contents& contents) { destinationContents_ = contents; }
  void setPassThroughContents(const Contents& contents) { passThroughContents_ = contents; }
  void setSlurryCharge(const ChargeSpec& charge) { slurryCharge_ = charge; }
  void setWashCharges(const Array<ChargeSpec>& charges) { washCharges_ = charges; }
  // A category of -999999999 becomes 0.
  void setMotherLiquorStreamFields(long categoryID, const std::string& label, const std::string& companyCode);
  // Percent, 0 to 100.
  void setPercentSolidsInCake(double percent);
  // Percent, at least 0 and below 100.
  void setPercentMoisture(double percent);
  // "LIQUID1" or "LIQUID", "LIQUID2" (rows that keep liquid: no moisture is applied) and
  // "SOLID", any case; any other name, and a component beyond the names, is a SOLID row.
  void setComponentSplit(const Array<PureComponent>& components, const Array<std::string>& phaseNames,
                         const Array<double>& percents);
  // The unit always, the amount when above 0 and not 1e35.
  void setRemovalAmount(double amount, const std::string& unit);
  // Shares of 1e35 count 0; a basis other than "mass" or "mole" (any case) is "Mole".
  void setAmountComposition(const Array<PureComponent>& components, const Array<double>& shares,
                            const std::string& basis);
  void setAmountLocation(const std::string& location) { rule_.removalLocation = location; }
  // "CELL1" and "CELL2" (any case) name their phase; any other name names none.
  void setCellSplit(const Array<std::string>& names, const Array<double>& percents);
  void setSizeDistribution(const Array<SizeDistributionElement>& sizes) { sizes_ = sizes; }
  // s; above 0 and not 1e35: the duration.
  void setFiltrationTime(double time);
  void enableExtraTime() { extraTimeOn_ = true; }
  void setExtraTime(double time);

  // Inputs of the laws; each kept when above 0 and not 1e35 (the units always).
  void setSpecificCakeResistance(double alpha0);
  void setSpecificCakeResistanceUnit(const std::string& unit) { resistanceUnit_ = unit; }
  // Refused at 1 or more: the compressible law has no meaning there.
  void setCompressibilityExponent(double s);
  void setCompressibilityPressureUnit(const std::string& unit) { compressibilityUnit_ = unit; }
  void setFilterMediumResistance(double rm);
  void addFiltrationPressure(double pressure);
  void setMaximumPressureDrop(double pressure);
  void setMaximumCakeDepth(double depth);
  void setMinimumFiltrateFlowRate(double flowRate);

  // The feed-time variant.
  int runCalculation() override;
  // Runs the variant of the ModelTypeID; 0.
  int runForModelType(int modelTypeID) {
    return runChecked([this, modelTypeID] { return runModelType(modelTypeID); });
  }

  // s; the slurry feed's length in the last run.
  double getSlurryTransferTime() const { return slurryTransferTime_; }
  const Array<double>& getTimeProfile() const { return timeProfile_; }
  const Array<double>& getPressureProfile() const { return pressures_; }
  const Array<double>& getFlowRateProfile() const { return flowRateProfile_; }
  const Array<double>& getCakeDepthProfile() const { return depthProfile_; }
  double getPercentMoisture() const { return rule_.percentMoisture; }

  // Laws on a split already made (the filter contents as the filter held them): the
  // duration and the profiles; a limit may split again with the fraction that passes.
  void filterAtConstantPressure(Contents& slurry, Contents& motherLiquor, Contents& cake);
  void filterAtConstantRate(Contents& slurry, Contents& motherLiquor, Contents& cake);
  // 1 when the source held nothing to filter (the unchanged states are recorded).
  int splitSlurry(double fraction, Contents& slurry, Contents& motherLiquor, Contents& cake);

 private:
  // The calculation of a model type (runForModelType checks its balance).
  int runModelType(int modelTypeID);
  void applySplitDefaults();
  double calculateSlurryTransferTime(const Contents& slurry);
  void createSlurryStream(const Contents& slurry);
  void createMotherLiquorStream(const Contents& motherLiquor);
  void finishStreams(double start);
  void recordStates(const Contents& slurry, const Contents& motherLiquor, const Contents& cake);
  void reportAverageParticleSize(Contents& cake);
  // Material moved over no time: the run moves nothing (10000912).
  bool dropMoveOverNoTime(const Contents& slurry);
  void recordUnchangedStates();

  void runConstantPressure(bool withFeed);
  void runConstantRate();
  void runGivenTime();
  void runWithWash();
  void runFeedTime();

  EquipmentUnit* filterUnit() const;
  double measuredDensity(const Material& material) const;
  double filtrateViscosity(const Contents& motherLiquor) const;
  double filterArea();
  // kg/m3 of the cake's phase: its mass over its moles / rhoC, else over its volume; 0 when
  // the divisor is not above 0.
  static double phaseDensity(const Contents& cake, PHASE phase, double rhoC);
  double cakeMoisture(const Contents& cake);
  double cakeVolumePerSolids(double rhoS, double rhoL) const;
  void defaultMediumResistance();
  void defaultCakeResistance();
  double filtrateVolume(const Contents& motherLiquor, double rhoM) const;

  Array<std::string> cellNames_;
  bool extraTimeOn_ = false;
  double extraTime_ = 0.0;
  ChargeSpec slurryCharge_;
  Contents filterContents_;
  Contents sourceContents_;
  Contents destinationContents_;
  Contents passThroughContents_;
  MotherLiquorFields motherLiquorFields_;
  CakeSplitRule rule_;
  Array<double> timeProfile_;
  std::unique_ptr<Stream> slurryStream_;
  std::unique_ptr<Stream> motherLiquorStream_;
  Array<ChargeSpec> washCharges_;
  double slurryTransferTime_ = 0.0;
  double startTime_ = 0.0;
  Array<Contents> passThroughStates_;
  Array<SizeDistributionElement> sizes_;
  double resistance_ = 0.0;  // alpha0
  std::string resistanceUnit_;
  Array<double> pressures_;
  std::string compressibilityUnit_;
  double maximumPressureDrop_ = 0.0;
  Array<double> depthProfile_;
  double maximumCakeDepth_ = 0.0;
  double exponent_ = 0.0;
  Array<double> flowRateProfile_;
  double minimumFlowRate_ = 0.0;
  double mediumResistance_ = 0.0;
};

}  // namespace bw
