#pragma once
// One charge operation for one batch: the charges go into the receiving vessel through the
// feed sub-model, then optionally
//   - solids and vapour move into the liquid (phase distribution cases 1002, 1003);
//   - a heat effect Q = q m is added (J; q in J/kg, m the mass of the basis);
//   - the vessel is brought to a final temperature T_f; the heat duty
//       Q_d = n h(T -> T_f)   (J; n kmol held, h the material's sensible heat per kmol)
//     is served by a utility chosen by calculateUtilityUsage (case 20);
//   - a service gas is recorded over the charge's time.
// A charge given neither a time nor a flow rate takes the default charge time (operation
// default 3, s).
//
// After run: state 0 is the vessel before and state 1 after everything, at state 0's time
// plus the duration (s); then the feed's source, in-line filter and pass-through pairs.
// Streams are the feed streams (and the vent streams); utilities the feed's, then the chosen
// one; services the service gas. run always answers 0.

#include <memory>
#include <string>

#include "equipment/Utility.h"
#include "foundation/Array.h"
#include "foundation/Contents.h"
#include "operations/framework/BatchModel.h"
#include "operations/framework/ChargeSpec.h"
#include "operations/framework/EquipmentServiceSpec.h"
#include "platform/material/PureComponent.h"

namespace bw {

class SubModelFeed;

class BatchChargeModel : public BatchModel {
 public:
  // Duration 0, nothing given.
  BatchChargeModel();
  // Copies of the charges and of the receiving vessel's contents.
  BatchChargeModel(const Array<ChargeSpec>& charges, const Contents& receiving);

  // Nothing when both lists are empty.
  void setComponentDistribution(const Array<PureComponent>& components, const Array<double>& percents);
  // Percent; only 0 < p <= 100.
  void setPercentSolidsDissolved(double percent);
  void setPercentVaporCondensed(double percent);
  // K; only above 0 and given.
  void setFinalTemperature(double temperature);
  // J/kg; anything but 1e35.
  void setSpecificHeatEffect(double heatPerMass);
  void setHeatEffectBasis(const std::string& basis) { heatEffectBasis_ = basis; }
  // Not owned.
  void setKeyComponent(const PureComponent* component) { keyComponent_ = component; }
  // Own copies.
  void setUtility(const Utility& utility) { givenUtility_ = std::make_unique<Utility>(utility); }
  void setService(const EquipmentServiceSpec& service) { service_ = std::make_unique<EquipmentServiceSpec>(service); }

  int runCalculation() override;
  // Chooses and sizes the utility that serves the heat duty over the duration.
  void calculateUtility();

  double getHeatEffect() const { return heatEffect_; }
  double getHeatDuty() const { return heatDuty_; }
  double getFinalTemperature() const { return finalTemperature_; }
  // Null when none was chosen.
  const Utility* getChosenUtility() const { return chosenUtility_.get(); }

 protected:
  // Gives every charge without a time or flow rate the default charge time, with its
  // message and row; true when one did.
  bool setDefaultChargeTimes();
  // What follows the charges once `feed` (the feed or its charge-to-level twin) ran on the
  // vessel contents: its results, the phase changes, heat effect, final temperature and
  // utility, service, final state, the feed's unit pairs and the vent streams.
  void finishCharges(SubModelFeed& feed, bool defaultTimeUsed);
  // The holding unit of state 0.
  IEquipmentUnit* vesselUnit() const;

 private:
  void distributePhases();
  void addHeatEffect();
  void reachFinalTemperature();

  int distributionSwitch_ = 0;
  Array<PureComponent> components_;
  Array<double> distributionPercents_;
  double percentSolidsDissolved_ = 1e35;
  double percentVaporCondensed_ = 1e35;
  double specificHeatEffect_ = 0.0;
  std::string heatEffectBasis_;
  const PureComponent* keyComponent_ = nullptr;
  double heatEffect_ = 0.0;
  double finalTemperature_ = 1e35;
  double heatDuty_ = 0.0;
  std::unique_ptr<Utility> givenUtility_;
  std::unique_ptr<Utility> chosenUtility_;
  std::unique_ptr<EquipmentServiceSpec> service_;
};

}  // namespace bw
