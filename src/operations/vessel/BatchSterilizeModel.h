#pragma once
// An in-place sterilization cycle of the contents V of one vessel: heat-up to the
// sterilization temperature Ts, a hold at Ts, and cool-down to the final temperature Tf (K).
// Each temperature change is sized by the short-cut heating sub-model with its utility:
//   Q = n h(T0 -> T1)   (J; n the contents' kmol, h the heat per kmol)
// over its own phase time; the wall term of that sub-model stays out (calculation case 0).
// Two or more yield components first redistribute their mass through the yield sub-model
// (for instance live into inactivated cells). Cycle time = heat-up + hold + cool-down (s);
// missing times take operation defaults 137, 138 and 139 (10000398), a missing Tf the
// contents' temperature (10000409). Utilities: heating over [t0, t0 + heat-up], cooling over
// [t0 + heat-up + hold, + cool-down].

#include <memory>
#include <string>

#include "equipment/Utility.h"
#include "operations/framework/BatchModel.h"
#include "operations/framework/ComponentYieldSpec.h"

namespace bw {

class BatchSterilizeModel : public BatchModel {
 public:
  // Duration 0.
  BatchSterilizeModel();

  void setComponentYields(const Array<PureComponent>& components, const Array<std::string>& phases,
                          const Array<double>& fractions);
  void setHeatingUtility(const Utility& utility) { heatingUtility_ = std::make_unique<Utility>(utility); }
  void setCoolingUtility(const Utility& utility) { coolingUtility_ = std::make_unique<Utility>(utility); }
  // K or s; only > 0 and not 1e35.
  void setSterilizationTemperature(double temperature);
  void setFinalTemperature(double temperature);
  void setHeatUpTime(double time);
  void setCoolDownTime(double time);
  // s; >= 0 and not 1e35 (a hold of 0 is a hold).
  void setHoldTime(double time);

  int runCalculation() override;
  int run(int calculationCase);
  using Model::run;

  // J.
  double getHeatingDuty() const { return heatingDuty_; }
  double getCoolingDuty() const { return coolingDuty_; }
  const Utility* getHeatingUtility() const { return heatingUtility_.get(); }
  const Utility* getCoolingUtility() const { return coolingUtility_.get(); }

 private:
  // The phase time when given, else its default with 10000398 and its row.
  void defaultPhaseTime(double& time, long defaultID, const char* phase, const char* description);
  // Brings V to `target` with the short-cut heating sub-model over `time`; the sub-model's
  // utility (when it lists one) replaces `utility`; answers the duty (J).
  double changeTemperature(double target, double time, std::unique_ptr<Utility>& utility);

  ComponentYieldSpec yields_;
  double heatUpTime_ = 1e35;
  double coolDownTime_ = 1e35;
  double holdTime_ = 1e35;
  std::unique_ptr<Utility> heatingUtility_;
  double heatingDuty_ = 0.0;
  std::unique_ptr<Utility> coolingUtility_;
  double coolingDuty_ = 0.0;
  double sterilizationTemperature_ = 0.0;
  double finalTemperature_ = 1e35;
};

}  // namespace bw
