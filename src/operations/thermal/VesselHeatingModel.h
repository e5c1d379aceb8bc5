#pragma once
// What the heat model and the heat-to-reflux model share: the vessel, agitator, heating
// devices, exchanger and coefficients the heating steps read (HeatingSteps.h), the
// profiles they leave, and the phase change before the heating. The setters keep a value
// only when it means something: temperatures, times, rates and U values only when > 0 and
// not 1e35; units only when not null.

#include <string>

#include "foundation/Array.h"
#include "operations/framework/BatchModel.h"
#include "platform/material/PureComponent.h"
#include "submodels/heat/HeatingSteps.h"
#include "submodels/material/SubModelPhaseDistribution.h"

namespace bw {

class EquipmentUnit;
class Utility;

class VesselHeatingModel : public BatchModel {
 public:
  void setUtility(const Utility& utility);
  // Taken when either list has an element; asks for a phase change.
  void setComponentPercents(const Array<PureComponent>& components, const Array<double>& percents) {
    phaseChange_.setComponentPercents(components, percents);
  }
  // Only 0 < p <= 100; asks for a phase change.
  void setPercentSolidsDissolved(double percent) { phaseChange_.setPercentSolidsDissolved(percent); }
  void setPercentVaporCondensed(double percent) { phaseChange_.setPercentVaporCondensed(percent); }
  void setAgitatorUnit(EquipmentUnit* unit);
  // An "Internal Helical-Coil" (any case) is the coil, any other unit the jacket.
  void setHeatingDevice(EquipmentUnit* unit) { heating_.setHeatingDevice(unit); }
  // In the unit of setCirculationRateUnit: the volumetric flow of the contents through
  // the external exchanger.
  void setCirculationRate(double rate);
  void setCirculationRateUnit(const std::string& unit) { heating_.circulationRateUnit = unit; }
  void setLiquidServiceU(double u);
  void setCondensingServiceU(double u);
  void setHeatExchangerUnit(EquipmentUnit* unit);
  void setFlowArrangement(const std::string& arrangement) { heating_.flowArrangement = arrangement; }

  // Copies of the profiles of the last run (the time points in s, on the clock of the
  // contents' time).
  Array<double> getTemperatureProfile() const { return heating_.temperatureProfile; }
  Array<double> getTimeProfile() const { return heating_.timeProfile; }
  Array<double> getUtilityFlowProfile() const { return heating_.utilityFlowProfile; }
  Array<double> getUtilityTemperatureProfile() const { return heating_.utilityTemperatureProfile; }
  // J: the heating duty (the heat-to-reflux model adds the heat of its ageing).
  double getHeatDuty() const { return heating_.heatDuty; }
  // The utility of the heating step; null when none heated. The model's utility list may
  // hold the charges' utilities before it.
  const Utility* getUsedUtility() const { return heating_.used.get(); }

 protected:
  // Both phase-change passes when one was asked for: the solids (case 1002), then the
  // vapour (1003) go into the liquid of the vessel contents.
  void changePhases() { vesselContents_ = phaseChange_.apply(*this, vesselContents_); }
  HeatingData heating_;
  PhaseChangeRequest phaseChange_;
};

}  // namespace bw
