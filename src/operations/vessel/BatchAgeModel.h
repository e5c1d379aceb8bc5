#pragma once
// Holds the contents V of a batch vessel for the age time D (s) at the age temperature Ta
// (K). On the way solids and gas may dissolve into the liquid (SubModelPhaseDistribution,
// cases 1002 and 1003) and a heat effect q (J/kg) of a basis mass m may warm the contents
// (SubModelHeatEffect: Q_e = q m). The utility then serves the duty that brings V back to Ta:
//   Q = n h(T -> Ta)   (J; n the moles, T the temperature after the heat effect)
// chosen through calculateUtilityUsage (calculation case 20) over [t0, t0 + D]. Missing
// values take operation defaults: D default 1 (10000007), Ta default 41 (10000009).
// The states are exactly (V before, V after at Ta and t0 + D).

#include <memory>
#include <string>

#include "equipment/Utility.h"
#include "foundation/Array.h"
#include "operations/framework/BatchModel.h"
#include "platform/material/PureComponent.h"

namespace bw {

class BatchAgeModel : public BatchModel {
 public:
  // V a copy of the contents; D the age time when > 0 and not 1e35, else 0 (not given);
  // Ta the contents' temperature.
  BatchAgeModel(const Contents& contents, double ageTime);

  // K; only > 0 and not 1e35.
  void setTemperature(double temperature);
  // Taken when either list has an element; asks for a phase change.
  void setComponentPercents(const Array<PureComponent>& components, const Array<double>& percents);
  // Only 0 <= p <= 100; asks for a phase change.
  void setPercentSolidsDissolved(double percent);
  void setPercentGasDissolved(double percent);
  // "TotalContents", "Feed" or "KeyComponent" (any case); an age operation has no feed.
  void setHeatEffectBasis(const std::string& basis) { heatEffectBasis_ = basis; }
  // J/kg; 1e35 ignored.
  void setSpecificHeatEffect(double heatPerMass);
  // Not owned.
  void setKeyComponent(const PureComponent* component) { keyComponent_ = component; }
  void setUtility(const Utility& utility) { specified_ = std::make_unique<Utility>(utility); }

  int runCalculation() override;

  double getAgeTemperature() const { return ageTemperature_; }
  double getHeatDuty() const { return heatDuty_; }
  double getHeatEffect() const { return heatEffect_; }

 private:
  void changePhases();
  void applyHeatEffect();
  void selectUtility();

  double ageTemperature_;
  double heatDuty_ = 0.0;
  int phaseChangeFlag_ = 0;
  Array<PureComponent> components_;
  Array<double> componentPercents_;
  double percentSolidsDissolved_ = 1e35;
  double percentGasDissolved_ = 1e35;
  double specificHeatEffect_ = 0.0;
  std::string heatEffectBasis_;
  double heatEffect_ = 0.0;
  const PureComponent* keyComponent_ = nullptr;  // not owned
  std::unique_ptr<Utility> specified_;
  std::unique_ptr<Utility> chosen_;
};

}  // namespace bw
