#pragma once
// One batch of freeze drying: the dryer's contents prefrozen, their moisture sublimed down to
// a final moisture and the cake desorbed at a pressure. Each stage's energy (sensible heat,
// the heat of sublimation of the removed moisture, heat loss) is reported; the removed
// moisture leaves as one stream (all vapour unless the outlet names a separator unit) to the
// outlet's destination, a share of the dried solids may be lost, and the solids may take a
// size distribution. Over no time nothing moves: no stream could carry it.
//
// Prefreezing energy (J): Q1 = n h(T0 -> T1), the contents' sensible heat to the prefreezing
// temperature, less the heat of fusion of the liquid that freezes there (each liquid
// component below its freezing point whose data give a heat of fusion, n_i dHfus_i(T1));
// where the data give none, the figure is sensible heat only and a warning says so.

#include <memory>
#include <string>

#include "foundation/Array.h"
#include "foundation/Contents.h"
#include "foundation/NumericHelpers.h"
#include "operations/framework/BatchModel.h"
#include "operations/framework/TransferSpec.h"
#include "platform/material/SizeDistributionElement.h"

namespace bw {

class EquipmentUnit;

class BatchFreezeDryModel : public BatchModel {
 public:
  BatchFreezeDryModel() = default;
  ~BatchFreezeDryModel() override = default;

  int run() override;
  void calculate();

  // The setters keep a value only inside its range (times and areas above 0, percents from
  // 0 to 100, anything else given); outside it the field stays as it was.
  void setFinalMoisturePercent(double percent);
  void setHeatOfSublimation(double heat);  // J/kg
  void setOutletSpec(const TransferSpec& outlet) { outlet_ = std::make_unique<TransferSpec>(outlet); }
  void setSizeDistribution(const Array<SizeDistributionElement>& sizes) { sizes_ = sizes; }
  void setPercentRetained(double percent);

  void setPrefreezingTime(double time);
  void set100249(double value);
  void setPrefreezing100223(double value);
  void setPrefreezingHeatLossRate(double rate);
  void setPrefreezingText(const std::string& text) { prefreezing_.text = text; }
  void setPrefreezingReferenceArea(double area);
  void setPrefreezingTemperature100070(double temperature);
  void setPrefreezing100067(double value);
  void setPrefreezingTemperature100066(double temperature);

  void setSublimationTime(double time);
  void set100251(double value);
  void setSublimation100223(double value);
  void setSublimationHeatLossRate(double rate);
  void setSublimationText(const std::string& text) { sublimation_.text = text; }
  void setSublimationReferenceArea(double area);
  void setSublimationTemperature100070(double temperature);
  void setSublimation100067(double value);
  void setSublimationTemperature100066(double temperature);

  void setDesorptionTime(double time);
  void setDesorptionPressure(double pressure);
  void setDesorption100223(double value);
  void setDesorptionHeatLossRate(double rate);
  void setDesorptionText(const std::string& text) { desorption_.text = text; }
  void setDesorptionReferenceArea(double area);
  void setDesorptionTemperature100070(double temperature);
  void setDesorption100067(double value);
  void setDesorptionTemperature100066(double temperature);

  // What the run settled (for the tests and the operation's readers).
  double getPrefreezingTime() const { return prefreezing_.time; }
  double getSublimationTime() const { return sublimation_.time; }
  double getDesorptionTime() const { return desorption_.time; }
  double getPrefreezingTemperature() const { return prefreezing_.temperature; }
  double getSublimationTemperature() const { return sublimation_.temperature; }
  double getDesorptionTemperature() const { return desorption_.temperature; }
  double getDesorptionPressure() const { return desorptionPressure_; }
  double getHeatOfSublimation() const { return heatOfSublimation_; }
  double getFinalMoisturePercent() const { return finalMoisture_; }
  double getPercentRetained() const { return percentRetained_; }
  double getValue100249() const { return value100249_; }
  double getValue100251() const { return value100251_; }
  const Contents& getRemovedMoisture() const { return removed_; }

 private:
  // One stage's inputs: the time, the two forms of its temperature, the heat loss and the
  // values it holds for no calculation.
  struct FreezeDryStage {
    double time = kNotGiven;
    double temperature100070 = kNotGiven;
    double temperature100066 = kNotGiven;
    double temperature = kNotGiven;  // the one the run takes
    double heatLossRate = kNotGiven;
    double referenceArea = kNotGiven;
    double value100223 = kNotGiven;
    double value100067 = kNotGiven;
    std::string text;
  };

  void settleTimes();
  void settleTemperatures();
  double stageHeatLoss(const FreezeDryStage& stage, long missingAreaMessage);
  double sensibleHeat(double from, double to) const;
  double heatOfFreezing(const Contents& contents, double temperature);
  void reportIfNotZero(const std::string& description, double value);
  void removeMoisture();
  void reportEnergies(double prefreezingStart);
  void buildStreams(const Contents& first, const Contents& loss);

  Contents working_;  // the dryer's contents as the stages change them
  Contents removed_;
  double finalMoisture_ = kNotGiven;
  double heatOfSublimation_ = kNotGiven;
  std::unique_ptr<TransferSpec> outlet_;
  Array<SizeDistributionElement> sizes_;
  FreezeDryStage prefreezing_;
  FreezeDryStage sublimation_;
  FreezeDryStage desorption_;
  double value100249_ = kNotGiven;
  double value100251_ = kNotGiven;
  double desorptionPressure_ = kNotGiven;
  double percentRetained_ = kNotGiven;
};

}  // namespace bw
