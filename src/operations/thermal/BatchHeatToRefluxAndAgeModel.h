#pragma once
// Heats the liquid of a batch vessel to its bubble point Tb (K) and holds it boiling under
// total reflux for the age time ta (s): what boils up is condensed and runs back, so the
// vessel ends at Tb with the material it started with.
//   heating    Q = n h(T0 -> Tb) (J) by the heating step of the mode (HeatingSteps.h,
//              the calculation case: 20, 33, 35, 36 or 43) over th (s, given or worked out;
//              default 14)
//   boil-up    R = |heat rate of the heating utility| (W), B = R / dHv(Tb) (kmol/s), and the
//              bottom's duty Q + R ta
//   condenser  W = B ta kmol of the vessel's material at its bubble point at the condenser
//              pressure Pc (<= the vessel's): Qc = -dHv(W) B ta, less the sub-cooling
//              n cp (Tbp - Tc) when the condensate leaves below its bubble point Tbp
// Both utilities serve over the ageing [t0 + th, t0 + th + ta]; the condenser's flow is
// sized over ta so that it carries |Qc|. The duration is th + ta. Contents with no liquid
// only take the time (10000002).

#include <memory>

#include "operations/thermal/VesselHeatingModel.h"

namespace bw {

class Contents;

class BatchHeatToRefluxAndAgeModel : public VesselHeatingModel {
 public:
  // The agitator speed starts at 0.
  BatchHeatToRefluxAndAgeModel();

  void setCondenserUtility(const Utility& utility);
  // s; also 0 (no ageing); 1e35 not given.
  void setAgeTime(double time);
  void setHeatingTime(double time);
  // Each also null.
  void setCondenserUnit(EquipmentUnit* unit) { condenser_ = unit; }
  // K and Pa; 0 and 1e35 leave the condensate's bubble point and the vessel's pressure.
  void setCondenserTemperature(double temperature);
  void setCondenserPressure(double pressure);
  // rad/s; > 0, or -1e35 for a "% max" speed without a maximum to refer to.
  void setAgitatorSpeed(double speed);

  // The heating mode (the calculation case), then run.
  int runVariant(int modelTypeID);
  int runCalculation() override;

  double getCondenserDuty() const { return condenserDuty_; }
  double getBoilupRate() const { return boilupRate_; }
  double getBubblePoint() const { return bubblePoint_; }
  double getHeatingTime() const { return heatingTime_; }
  const Utility* getUsedCondenserUtility() const { return usedCondenser_.get(); }

 private:
  // Tb of the vessel contents, the contents' own temperature when none is found.
  void findBubblePoint();
  void heatToBubblePoint(double startTime);
  void boilUp(double t1);
  void condense(double startTime);
  // The condensate W at the condenser pressure; Qc and Tc follow from it.
  Contents condensate();
  void selectCondenserUtility(const Contents& condensate, double startTime);
  // Vent streams over (before, after), never through a flash of this operation's own.
  void createVentStreamsWithoutFlash();

  double ageTime_ = 1e35;
  double heatingTime_ = 0.0;
  double condenserTemperature_ = 0.0;
  double condenserPressure_ = 0.0;
  std::unique_ptr<Utility> specifiedCondenser_;
  std::unique_ptr<Utility> usedCondenser_;
  EquipmentUnit* condenser_ = nullptr;  // not owned
  double condenserDuty_ = 0.0;
  double boilupRate_ = 0.0;
  double bubblePoint_ = 0.0;
};

}  // namespace bw
