#pragma once
// High-shear granulation in the granulator's own contents, on one time line from t0 (the
// contents' time), all times in s:
//   dry mixing t_d (given, else default 240 with 10000436);
//   the charges (the feed sub-model), moved to start after the dry mixing, lasting F;
//   wet mixing t_w (0 when not given);
//   discharge t_x of the granules to the destination (default 251 with 10000501 when there
//     is something to send and no time), from t0 + T_s, T_s = F + t_d + t_w.
// Duration D = F + t_d + t_w, plus t_x when there are granules to discharge.
// The granules N (the non-vapour contents after the charges) split by the percent retained
// r (100 when not given): N (100 - r) / 100 leaves as the "Product loss stream" over
// [t0 + F, t0 + D]; of the rest the discharge amount leaves in the "Product stream" (a
// percent, clamped to 100 with 10000210, or an amount in its unit, at most what is there,
// else 10000210 and all; none given: all). Without a destination the granules stay
// (10000537). Heat effect Q_e and heat loss Q_l = rate x D x A / A_ref (10000308 without a
// "Surface Area") go into the contents; the granules leave at their temperature.
// Impeller and chopper speeds of each phase are checked against the granulator's
// "Maximum/Minimum Impeller Speed" and "Maximum/Minimum Chopper Speed" (10000490-10000493,
// naming the phase). Nothing to granulate after the charges (10000482): D = F + t_d + t_w,
// the granulator's one pair and the feed's states and streams. run answers 0.

#include <memory>
#include <string>

#include "foundation/Array.h"
#include "foundation/Contents.h"
#include "foundation/Stream.h"
#include "operations/framework/BatchModel.h"
#include "operations/framework/EquipmentServiceSpec.h"
#include "operations/framework/TransferSpec.h"
#include "operations/solids/SolidsModelSteps.h"
#include "platform/material/PureComponent.h"
#include "platform/material/SizeDistributionElement.h"

namespace bw {

class EquipmentUnit;

class BatchHighShearGranulateModel : public BatchModel {
 public:
  BatchHighShearGranulateModel();
  ~BatchHighShearGranulateModel() override;

  // Not owned.
  void setGranulatorUnit(EquipmentUnit* unit) { granulator_ = unit; }
  // s, Pa and internal speeds: each kept when above 0 and not 1e35.
  void setDryMixingTime(double time);
  void setWetMixingTime(double time);
  void setDischargeTime(double time);
  void setWetMixingPressure(double pressure);
  void setDryImpellerSpeed(double speed);
  void setDryChopperSpeed(double speed);
  void setWetImpellerSpeed(double speed);
  void setWetChopperSpeed(double speed);
  void setDischargeImpellerSpeed(double speed);
  void setDischargeChopperSpeed(double speed);
  // Kept together when the amount is above 0, not 1e35, and the unit is not empty.
  void setDischargeAmount(double amount, const std::string& unit);
  // Percent, kept when 0 <= p <= 100.
  void setPercentRetained(double percent);
  // m, kept when 0 or above and not 1e35.
  void setAverageParticleSize(double size);
  // Copies.
  void setProductTransfer(const TransferSpec& transfer) { productTransfer_ = transfer; }
  void setGasOutlet(const TransferSpec& transfer) { gasOutlet_ = std::make_unique<TransferSpec>(transfer); }
  void setSizeDistribution(const Array<SizeDistributionElement>& sizes) { sizes_ = sizes; }
  void setEquipmentService(const EquipmentServiceSpec& service) {
    service_ = std::make_unique<EquipmentServiceSpec>(service);
  }
  // The heat effect (basis, J/kg, key component) and the heat loss (W, signed; per m2 of
  // reference area); the loss text is held, not used.
  void setHeatTerms(const SolidsHeatTerms& terms) { heat_ = terms; }
  void setHeatLossText(const std::string& text) { heatLossText_ = text; }

  int runCalculation() override;
  void calculate();

  // After run.
  double getDryMixingTime() const { return dryMixingTime_; }
  double getDischargeTime() const { return dischargeTime_; }
  double getWetMixingPressure() const { return wetMixingPressure_; }

 private:
  double chargeAfterDryMixing(ChargeResults& feed);
  void limitDischarge(Contents& product);
  void reportSizes(Contents& product);
  void discharge(const Contents& product, double dischargeStart);
  void keepFeed(const ChargeResults& feed, double dischargeStart);
  void finish(const ChargeResults& feed);
  void checkSpeeds();

  EquipmentUnit* granulator_ = nullptr;
  double dryMixingTime_ = 1e35;
  double wetMixingTime_ = 0.0;
  double dischargeTime_ = 0.0;
  double wetMixingPressure_ = 1e35;
  double dischargeAmount_ = 0.0;
  std::string dischargeAmountUnit_;
  double percentRetained_ = 1e35;
  double averageParticleSize_ = 1e35;
  // Impeller, then chopper, of dry mixing, wet mixing and discharge.
  double speeds_[3][2] = {{1e35, 1e35}, {1e35, 1e35}, {1e35, 1e35}};
  TransferSpec productTransfer_;
  std::unique_ptr<TransferSpec> gasOutlet_;
  Array<SizeDistributionElement> sizes_;
  std::unique_ptr<EquipmentServiceSpec> service_;
  SolidsHeatTerms heat_;
  std::string heatLossText_;
  double startTime_ = 0.0;
};

}  // namespace bw
