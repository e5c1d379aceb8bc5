#pragma once
// The model of the continuous dryer: the feed drawn into the dryer is split at the drying
// temperature T_d into a cake, which keeps the solids (all of them, or the listed ones by
// their percents), every cell and liquid of the feed's make-up at a moisture w (wet basis:
// liquid mass = w / (100 - w) x the cake's dry mass), and an exhaust of everything else.
// The exhaust's liquid leaves as vapour; solids and cells the cake does not keep leave in
// it in their own phases. Both leave one residence time after the feed. The duty is
//   Q = n_feed cp(T_f..T_d) (T_d - T_f) + n_evap L(T_d)
// with n_evap the liquid driven off and L its heat of vaporization. A condenser, when set,
// takes the exhaust and condenses what is not vapour into the receiver; its stream always
// exists, even without moles.

#include <memory>
#include <string>

#include "equipment/Utility.h"
#include "foundation/Array.h"
#include "foundation/Contents.h"
#include "operations/continuous/ContinuousModel.h"
#include "platform/material/PureComponent.h"
#include "platform/material/ThermoState.h"

namespace bw {

class ContinuousDryModel : public ContinuousModel {
 public:
  explicit ContinuousDryModel(EquipmentUnit* sourceUnit);
  ~ContinuousDryModel() override;

  void setCakeDestination(IEquipmentUnit* unit) { cakeDestination_ = unit; }
  void setCakeStreamData(const OutletStreamData& data) { cakeData_ = data; }
  void setExhaustDestination(IEquipmentUnit* unit) { exhaustDestination_ = unit; }
  void setExhaustStreamData(const OutletStreamData& data) { exhaustData_ = data; }
  // What the receiver of the condensate holds before it; contents held by no unit mean
  // no receiver.
  void setReceiverContents(const Contents& contents) { receiverContents_ = contents; }
  // Taken only within 0..100; otherwise the value set before stays (1e35: the default).
  void setMoisturePercent(double percent);
  void setCakeTable(const Array<PureComponent>& components, const Array<double>& percents);
  // K; a value not above 0 (or 1e35) means the feed's own temperature.
  void setDryingTemperature(double temperature);
  void setCondenserUnit(EquipmentUnit* unit) { condenserUnit_ = unit; }
  // Pa and K as the operation has them; 1e35 not given.
  void setCondenserPressure(double pressure) { condenserPressure_ = pressure; }
  void setCondenserTemperature(double temperature) { condenserTemperature_ = temperature; }
  void setCoolingUtility(const Utility* utility);  // copied; null for none

  double getMoisturePercent() const { return moisturePercent_; }
  double getDryingTemperature() const { return dryingState_.getTemperature(); }
  double getDryingPressure() const { return dryingState_.getPressure(); }
  double getHeatDuty() const { return heatDuty_; }
  double getCondenserTemperature() const { return condenserTemperature_; }
  // The utility the condenser ran on; null when none.
  const Utility* getCondenserUtilityUsed() const { return condenserUtilityUsed_.get(); }

  // calculate(); 0.
  int runCalculation() override;
  void calculate();

 private:
  void settleCakeInputs();
  // The cake of the feed (moved solids in SOLID); 10000329 for a listed component without
  // solid in it.
  Contents formDryerCake(const Contents& feed);
  void calculateHeatDuty(Contents& evaporated);
  void addExhaust(const Contents& evaporated);
  void condenseExhaust(const Contents& evaporated);
  void addCake(const Contents& cake);
  // A product of the dryer at the drying state, from the feed's unit to `to`, listed.
  const Stream& addDryerProduct(const Contents& product, IEquipmentUnit* to, const OutletStreamData& data,
                                const std::string& descriptionPrefix, const std::string& iconLocation);

  double moisturePercent_ = 1e35;
  Array<PureComponent> cakeComponents_;
  Array<double> cakePercents_;
  Contents receiverContents_;
  double heatDuty_ = 0;  // J
  ThermoState dryingState_;
  bool dryingTemperatureGiven_ = false;
  IEquipmentUnit* exhaustDestination_ = nullptr;  // not owned
  OutletStreamData exhaustData_;
  IEquipmentUnit* cakeDestination_ = nullptr;  // not owned
  OutletStreamData cakeData_;
  EquipmentUnit* condenserUnit_ = nullptr;  // not owned
  std::unique_ptr<Utility> coolingUtility_;
  std::unique_ptr<Utility> condenserUtilityUsed_;
  double condenserTemperature_ = 1e35;  // K
  double condenserPressure_ = 1e35;     // Pa
};

}  // namespace bw
