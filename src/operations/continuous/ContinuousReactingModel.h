#pragma once
// What the continuous fermenter and reactor share: a thermal mode (compared without regard
// to case) and the utility that serves the heat duty.
//   "Isothermal"  Q = n h(T -> Tt) + HR (J), served by a utility chosen at the target
//                 temperature Tt over the model duration (calculateUtilityUsage, case 20);
//                 the material leaves at Tt
//   "Adiabatic"   the material takes -HR; no duty
//   other text    no heat step
// A utility's flow is worked out over the model duration, and is 0 (without its flow
// message) when the products have no interval to run over.

#include <memory>
#include <string>

#include "equipment/Utility.h"
#include "operations/continuous/ContinuousModel.h"

namespace bw {

class ContinuousReactingModel : public ContinuousModel {
 public:
  // sourceUnit: the unit the feed comes from (not owned). The duration starts at 0 so the
  // continuous base sets it.
  explicit ContinuousReactingModel(EquipmentUnit* sourceUnit);
  ~ContinuousReactingModel() override;

  // An empty text keeps the preset "isothermal".
  void setThermalMode(const std::string& mode);
  // An owned copy; a second one replaces the first.
  void setUtility(const Utility& utility) { specifiedUtility_ = std::make_unique<Utility>(utility); }

  const std::string& getThermalMode() const { return thermalMode_; }
  double getHeatDuty() const { return heatDuty_; }  // J
  const Utility* getSpecifiedUtility() const { return specifiedUtility_.get(); }
  const Utility* getChosenUtility() const { return chosenUtility_.get(); }

 protected:
  bool isAdiabatic() const;
  bool isIsothermal() const;
  // The isothermal duty of `material` from `from` to `to` with the heat of reaction (J);
  // chooses its utility at `unit` when the duty is not 0, then sets the material to `to`.
  void holdAt(Contents& material, double from, double to, double heatOfReaction, EquipmentUnit* unit);
  // The chosen utility joins the model's utilities, and a duty not 0 its result row.
  void reportHeat();

 private:
  void selectUtility(const Contents& material, double targetTemperature, EquipmentUnit* unit);

  std::string thermalMode_ = "isothermal";
  std::unique_ptr<Utility> specifiedUtility_;
  std::unique_ptr<Utility> chosenUtility_;
  double heatDuty_ = 0;  // J
};

}  // namespace bw
