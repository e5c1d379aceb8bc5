#pragma once
// Condenses material driven off a vessel (what a dryer evaporates) and chooses and sizes
// the cooling utility for it (calculation case 20).
//
// Duty (J, negative: heat removed), for n kmol of material at T with heat of vaporization
// L (J/kmol) condensing at T_c (K):
//   Q = -n L + n cp (T_c - T)
// the sensible term only when T_c differs from T by more than 1e-9 K, cp being the
// material's molar heat capacity averaged between T and T_c (J/(kmol K)). Both terms use
// the whole material. A condenser temperature that is not given is the material's bubble
// point at the condenser pressure (Pa), which is at most the vessel's.
//
// The utility is tried against the material as vapour at the condenser pressure, over the
// duration (s) from the material's time, in the material's holding unit (the condenser).

#include <memory>

#include "equipment/Utility.h"
#include "foundation/Contents.h"
#include "operations/framework/BatchModel.h"

namespace bw {

class EquipmentUnit;

class SubModelCondenser : public BatchModel {
 public:
  // The material stays the caller's; its pressure is the vessel pressure and its holding
  // unit the condenser until one is set.
  explicit SubModelCondenser(Contents* material);

  // The unit also becomes the material's holding unit.
  void setCondenserUnit(EquipmentUnit* unit);
  // Pa; 1e35, a negative value, or any value while the vessel pressure is not above 0 give
  // the vessel pressure; a value above the vessel pressure gives it too, with 10000619.
  void setCondenserPressure(double pressure);
  // K; 1e35 gives the material's bubble point at the condenser pressure (set that first),
  // or, where it has none, its own temperature with 10000557.
  void setCondenserTemperature(double temperature);
  // s, the time over which the vapour arrives.
  void setDuration(double duration) { duration_ = duration; }
  // The utility the operation names: an owned copy.
  void setUtility(const Utility& utility) { specified_ = std::make_unique<Utility>(utility); }

  // The duty, its row "Heat Duty In Condenser" and the utility. Returns 0.
  int runCalculation() override;
  // The utility that serves the condenser after run: the named one when it served, else
  // the one the search chose; null when none serves.
  Utility* getUtility() const { return selected_.get(); }
  double getCondenserTemperature() const { return condenserTemperature_; }
  double getCondenserPressure() const { return condenserPressure_; }
  double getHeatDuty() const { return heatDuty_; }

 private:
  void chooseUtility(const Contents& vapour);

  Contents* material_;  // not owned
  std::unique_ptr<Utility> specified_;
  std::unique_ptr<Utility> selected_;
  double heatDuty_ = 0.0;
  double condenserPressure_ = 0.0;
  double vesselPressure_;
  double condenserTemperature_ = 0.0;
  EquipmentUnit* condenserUnit_;  // not owned
};

}  // namespace bw
