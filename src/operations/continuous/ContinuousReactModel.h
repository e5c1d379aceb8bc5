#pragma once
// The continuous reactor's model: the feed (with its feed specifications) reacts by the
// reactions in list order (SubModelReactionStoichiometry), then takes the thermal step
// (ContinuousReactingModel) at the reaction temperature:
//   "Isothermal"  the target is the reaction temperature, else the feed's temperature
//   "Adiabatic"   a reaction temperature given is replaced by the feed's (message 10000332)
//                 and the material ends where the heat of reaction takes it
// The whole reacted material, vapour included, leaves as one product stream one residence
// time after the feed; the utility is chosen at the unit that holds the material.

#include <string>

#include "foundation/Array.h"
#include "operations/continuous/ContinuousReactingModel.h"
#include "properties/Reaction.h"

namespace bw {

class IEquipmentUnit;

class ContinuousReactModel : public ContinuousReactingModel {
 public:
  explicit ContinuousReactModel(EquipmentUnit* sourceUnit);
  ~ContinuousReactModel() override;

  void setReactions(const Array<Reaction>& reactions) { reactions_ = reactions; }
  // K; taken only when above 1e-9 and not 1e35.
  void setTemperature(double temperature);
  void setProductDestination(IEquipmentUnit* unit) { productDestination_ = unit; }
  void setProductStreamData(const OutletStreamData& data) { productData_ = data; }

  // calculate. Returns 0.
  int runCalculation() override;
  void calculate();

  double getInletTemperature() const { return inletTemperature_; }    // K
  double getTargetTemperature() const { return targetTemperature_; }  // K
  double getHeatOfReaction() const { return heatOfReaction_; }        // J

 private:
  Array<Reaction> reactions_;
  double inletTemperature_ = 0;
  double targetTemperature_ = 0;  // 0 not given
  double heatOfReaction_ = 0;
  IEquipmentUnit* productDestination_ = nullptr;  // not owned
  OutletStreamData productData_;
};

}  // namespace bw
