#pragma once
// Heats or cools the contents of a vessel through its own jacket or coil from an overall
// coefficient U (W/(m2 K)) and the wetted area A (m2, SubModelHeatTransferGeometry):
// calculation case 33 uses the vessel's device and agitator, 36 an alternate device.
//
// With n the contents' moles (kmol), Cp their mean heat capacity between T0 and Tf plus the
// shares of an extra heat E and of the vessel wall (J/(kmol K)), Ts and Tr the utility's
// supply and return temperatures, F its flow (kmol/s), L its latent heat (J/kmol) and cu
// its heat capacity (J/(kmol K)), the batch heating time through a jacket (Kern, Process
// Heat Transfer, ch. 18; McCabe, Smith and Harriott, ch. 15):
//   condensing   t = Cp n ln((Ts - T0) / (Ts - Tf)) / (Uc A)
//   sensible     t = Cp n ln((Ts - T0) / (Ts - Tf)) / ((1 - exp(-K)) cu F),  K = Ul A / (F cu)
// with T(t) = Ts - (Ts - T0) exp(-t Uc A / (n Cp)) and Ts - (Ts - T0) exp(-t r (1 - e))
// for the 21-point profiles. Uc is capped so that U A (Ts - T0) never condenses more than
// L F. A utility whose flow is to be worked out (option code 1) leaves at Tr and its flow
// follows the temperature: at 9 points from T0 to Tf
//   condensing   F(T) = Uc A (Ts - T) / L
//   sensible     F(T) = Ul A / (cu ln((Ts - T) / (Tr - T))),
// t(T) = n Cp / ((Ts - Tr) Ul A) times the integral of that logarithm; the booked flow is
// the time mean (trapezoid rule). Duty Q = n h(T0 -> Tf) + E + p M c / 100 (Tf - T0), the
// wall counted for owner cases 33 and 36 only. Times s, temperatures K, energies J.

#include <memory>

#include "equipment/Utility.h"
#include "foundation/Array.h"
#include "foundation/Contents.h"
#include "operations/framework/Model.h"

namespace bw {

class EquipmentUnit;

class SubModelUBasedHeat : public Model {
 public:
  // Calculation case 33; duration 0.
  SubModelUBasedHeat();
  ~SubModelUBasedHeat() override;

  void setContents(const Contents& contents) { contents_ = contents; }
  // Each only > 0 and not 1e35.
  void setFinalTemperature(double temperature);
  void setDuration(double duration);
  void setLiquidServiceU(double u);
  void setCondensingServiceU(double u);
  // J; any sign, 0 and 1e35 ignored.
  void setExtraHeat(double heat);
  void setUtility(const Utility& utility) { specified_ = std::make_unique<Utility>(utility); }
  void setOwnerCalculationCase(int calculationCase) { ownerCalculationCase_ = calculationCase; }
  // Each ignores null.
  void setHeatingDeviceUnit(EquipmentUnit* unit);
  void setAgitatorUnit(EquipmentUnit* unit);
  void setAlternateHeatingDeviceUnit(EquipmentUnit* unit);

  int runCalculation() override;

  double getHeatDuty() const { return heatDuty_; }
  double getHeatTransferArea() const { return area_; }
  double getLiquidServiceU() const { return liquidServiceU_; }
  double getCondensingServiceU() const { return condensingServiceU_; }
  Array<double> getTemperatureProfile() const { return temperatureProfile_; }
  Array<double> getTimeProfile() const { return timeProfile_; }
  Array<double> getUtilityFlowProfile() const { return utilityFlowProfile_; }
  Array<double> getUtilityReturnTemperatureProfile() const { return returnTemperatureProfile_; }

 private:
  void computeArea();
  void computeHeatingTime(Utility& utility, double n);
  void fillProfiles(const Utility& utility, double n);
  void computeWorkedOutFlow(Utility& utility, double n);
  double targetTemperature() const;

  double heatDuty_ = 0.0;
  double extraHeat_ = 0.0;
  double liquidServiceU_ = 1e35;
  double condensingServiceU_ = 1e35;
  double area_ = 1e35;
  double initialTemperature_ = 1e35;
  double finalTemperature_ = 1e35;
  double heatCapacity_ = 0.0;
  Array<double> temperatureProfile_;
  Array<double> timeProfile_;
  Array<double> utilityFlowProfile_;
  Array<double> returnTemperatureProfile_;
  Contents contents_;
  std::unique_ptr<Utility> specified_;
  std::unique_ptr<Utility> selected_;
  EquipmentUnit* heatingDeviceUnit_ = nullptr;           // not owned
  EquipmentUnit* agitatorUnit_ = nullptr;                // not owned
  EquipmentUnit* alternateHeatingDeviceUnit_ = nullptr;  // not owned
  EquipmentUnit* vessel_ = nullptr;                      // not owned
  int ownerCalculationCase_ = 0;
};

}  // namespace bw
