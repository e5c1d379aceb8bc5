/*
 * Works out the cooling duty for condensing a batch of material and picks a utility to carry it.
 * The pressure setter runs before the temperature setter, because a temperature that is not given
 * is worked out at the pressure already stored, and both run before the calculation. The run takes
 * the duty from the material itself, while the utility search sees a separate vapour copy at the
 * condenser pressure. The search leaves its choice in `selected_` and its messages in the model's
 * own lists.
 */
#include "submodels/heat/SubModelCondenser.h"

#include <cmath>

#include "equipment/EquipmentUnit.h"
#include "foundation/MaterialHelpers.h"
#include "foundation/NumericHelpers.h"
#include "operations/framework/BubblePoint.h"
#include "submodels/heat/UtilitySelection.h"

namespace bw {

namespace {

constexpr int kCondenserCase = 20;

constexpr long kMessageNothingToCondense = 10000263;
constexpr long kMessagePressureAboveVessel = 10000619;

}  // namespace

SubModelCondenser::SubModelCondenser(Contents* material)
    : material_(material),
      vesselPressure_(material ? material->getPressure() : 0.0),
      condenserUnit_(material ? dynamic_cast<EquipmentUnit*>(material->getEquipmentUnit()) : nullptr) {}

void SubModelCondenser::setCondenserUnit(EquipmentUnit* unit) {
  condenserUnit_ = unit;
  if (material_) material_->setEquipmentUnit(unit);
}

void SubModelCondenser::setCondenserPressure(double pressure) {
  condenserPressure_ = vesselPressure_;
  if (pressure == kNotGiven || !(vesselPressure_ > 0.0) || pressure < 0.0) return;
  if (pressure > vesselPressure_ + 1e-9) {
    addMessage(kMessagePressureAboveVessel);
    return;
  }
  condenserPressure_ = pressure;
}

void SubModelCondenser::setCondenserTemperature(double temperature) {
  if (temperature != kNotGiven)
    condenserTemperature_ = temperature;
  else if (material_)
    condenserTemperature_ = bubblePointOr(*this, *material_, condenserPressure_, true, material_->getTemperature(),
                                          "the condensate", Model::DefaultField{200031, {100046}});
}

int SubModelCondenser::runCalculation() {
  // The null check also covers `chooseUtility`, which reads `material_` without a check of its
  // own.
  if (!material_ || !(material_->getMoles() > 0.0)) {
    addMessage(kMessageNothingToCondense);
    return 0;
  }
  // The liquid to condense, as the vapour that arrives.
  Contents vapour;
  addPhaseToContents(*material_, vapour, LIQUID1, VAPOR);
  addPhaseToContents(*material_, vapour, LIQUID2, VAPOR);
  vapour.setPressure(condenserPressure_);

  const double moles = material_->getMoles();
  // Example: 2 kmol with L = 4e7 J/kmol give -8e7 J. Cooling them from 350 K to 300 K at cp =
  // 75000 J/(kmol K) adds 2 x 75000 x (-50) = -7.5e6 J, so the duty is -8.75e7 J.
  heatDuty_ = -moles * material_->getHeatOfVaporization();
  if (std::fabs(condenserTemperature_ - material_->getTemperature()) > 1e-9)
    heatDuty_ += material_->getSensibleHeat(material_->getTemperature(), condenserTemperature_);
  addResult("Heat Duty In Condenser", "Calculated", "Energy", heatDuty_, 0.0, 0.0);

  chooseUtility(vapour);
  return 0;
}

void SubModelCondenser::chooseUtility(const Contents& vapour) {
  UtilityRequest request;
  request.unit = dynamic_cast<EquipmentUnit*>(material_->getEquipmentUnit());
  request.contents = &vapour;
  request.duty = heatDuty_;
  request.targetTemperature = condenserTemperature_;
  request.startTime = material_->getTime();
  // A duration that is not given goes in as 0, so that 1e35 is not taken for a real time span.
  request.duration = duration_ == kNotGiven ? 0.0 : duration_;
  request.calculationCase = kCondenserCase;
  selectUtility(kCondenserUtilityMessages, request, specified_.get(), selected_, messages_, messageCodes_);
}

}  // namespace bw
