#pragma once
// The heating or cooling step of a vessel (the filter-dryer's cake heating): charges the
// charge list into the vessel (SubModelFeed), dissolves solids and condenses vapour by the
// given percentages (SubModelPhaseDistribution, cases 1002 and 1003), then brings the
// contents to the final temperature Tf by the heating mode:
//   20  short-cut, the utility sized from the duty (SubModelShortCutHeat)
//   33  U-based through the vessel's jacket or coil (SubModelUBasedHeat, case 33)
//   36  U-based through the alternate device, the coil (SubModelUBasedHeat, case 36)
//   35  U-based external exchanger with circulation (SubModelHeatExchangerUBased)
//   43  vessel package from film coefficients (SubModelVesselPak)
// Contents with no liquid or solid take the short-cut (10000444). Without a time the
// filter-dryer takes default 263 ("Cake Cooling Time"), any other vessel default 14
// ("Operation Time", 10000079); charging that lasts longer than the heating spreads the
// heating over it (the time profile stretched, the utility flow lowered in proportion,
// 10000006). Duty Q = n h(T0 -> Tf) (J), in mode 43 the vessel package's, which heats the
// vessel wall too; times s; temperatures K.

#include <memory>
#include <string>

#include "equipment/Utility.h"
#include "foundation/Array.h"
#include "operations/framework/BatchModel.h"
#include "platform/material/PureComponent.h"
#include "submodels/heat/HeatingSteps.h"
#include "submodels/material/SubModelPhaseDistribution.h"

namespace bw {

class EquipmentUnit;

class SubModelHeat : public BatchModel {
 public:
  // Heating mode 20; Tf operation default 42; duration 0.
  SubModelHeat();
  ~SubModelHeat() override;

  // Only > 0 and not 1e35.
  void setFinalTemperature(double temperature);
  void setDuration(double duration);
  void setUtility(const Utility& utility) { heating_.specified = std::make_unique<Utility>(utility); }
  // Taken when either list is not empty; asks for a phase change.
  void setPhaseChangeComponents(const Array<PureComponent>& components, const Array<double>& percents);
  // Only 0 < p <= 100; asks for a phase change.
  void setPercentSolidsDissolved(double percent);
  void setPercentVaporCondensed(double percent);
  // W/(m2 K); only > 0 and not 1e35.
  void setLiquidServiceU(double u);
  void setCondensingServiceU(double u);
  // Each ignores null; an "Internal Helical-Coil" (any case) is the alternate device.
  void setAgitatorUnit(EquipmentUnit* unit);
  void setHeatExchangerUnit(EquipmentUnit* unit);
  void setHeatingDeviceUnit(EquipmentUnit* unit);
  // rad/s; only >= 0 and not 1e35.
  void setAgitatorSpeed(double speed);
  // In the unit of setExchangerFlowUnit; only > 0 and not 1e35.
  void setExchangerFlowRate(double flow);
  void setExchangerFlowUnit(const std::string& unit) { heating_.circulationRateUnit = unit; }
  void setFlowArrangement(const std::string& arrangement) { heating_.flowArrangement = arrangement; }
  int setHeatingModeAndRun(int mode);

  int runCalculation() override;

  double getHeatDuty() const { return heating_.heatDuty; }
  double getHeatTransferArea() const { return heating_.area; }
  double getLiquidServiceU() const { return heating_.liquidServiceU; }
  double getCondensingServiceU() const { return heating_.condensingServiceU; }
  Array<double> getTemperatureProfile() const { return heating_.temperatureProfile; }
  Array<double> getTimeProfile() const { return heating_.timeProfile; }
  Array<double> getUtilityFlowProfile() const { return heating_.utilityFlowProfile; }
  Array<double> getUtilityOutletProfile() const { return heating_.utilityTemperatureProfile; }

 private:
  void heatByVesselPackage(double startTime);
  void defaultDuration(bool filterDryer);
  bool isFilterDryer() const;

  // The heating mode, final temperature, utilities, units, coefficients and profiles.
  HeatingData heating_;
  double initialTemperature_ = 1e35;
  double chargingTime_ = 0.0;
  PhaseChangeRequest phaseChange_;
};

}  // namespace bw
