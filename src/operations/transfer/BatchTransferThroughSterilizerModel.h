#pragma once
// One transfer from a source vessel through a continuous sterilizer into a destination.
//
// Amount. Of the source's non-vapour contents m (N kmol, at T_src) the percentage P moves:
// the given one, else 100 A / N for an amount A (kmol), else operation default 141; never
// above 100 (10000397). n = N P / 100.
//
// Time t and flow F (kmol/s) as every transfer times them, the default volumetric flow
// being operation default 140 (m3/s), and never quicker than the minimum transfer time
// (default 112, s). The duration is n / F.
//
// A yield set of more than one component reacts the moved material c on its way.
//
// Temperatures (K), T_src <= T_P <= T_S: the cold stream leaves the regenerative preheater
// at T_P, the heater brings it to the sterilization temperature T_S, the hot stream gives
// its heat back in the preheater and enters the cooler at T_ci, which brings it to the
// outlet temperature T_C. With the molar enthalpy h of c,
//   Q_pre = n_c [h(T_P) - h(T_src)]             (J; hot side: h(T_ci) = h(T_S) - Q_pre / n_c)
// limited by the approach dT (default 147, a temperature difference) to T_ci >= T_src + dT:
//   Q_pre = n_c [h(T_S) - h(T_src + dT)],  T_P from h(T_P) = h(T_src) + Q_pre / n_c.
// For a constant heat capacity that is the energy balance T_S - T_ci = T_P - T_src.
//   Q_heat = n_c cp (T_S - T_P),   Q_cool = n_c cp (T_C - T_ci)   (J, in-line exchangers)
// Each exchanger chooses its utility (the named one first) and contributes at most one.
//
// After run: states source (before, after: less the inlet stream) and destination (before,
// after: plus the outlet stream at T_C), both advanced by the duration; streams the inlet
// (source to sterilizer) and the outlet (sterilizer to destination, recorded at T_C), then
// the vent streams. run answers 0.

#include <memory>
#include <string>

#include "equipment/Utility.h"
#include "foundation/Array.h"
#include "foundation/Contents.h"
#include "foundation/Stream.h"
#include "operations/framework/BatchModel.h"
#include "operations/framework/ComponentYieldSpec.h"
#include "platform/material/PureComponent.h"

namespace bw {

class EquipmentUnit;

class BatchTransferThroughSterilizerModel : public BatchModel {
 public:
  // Duration 0.
  BatchTransferThroughSterilizerModel();

  // Copies; the holding units are the source and destination units.
  void setSourceContents(const Contents& contents) { source_ = contents; }
  void setDestinationContents(const Contents& contents) { destination_ = contents; }
  // Not owned.
  void setSterilizerUnit(EquipmentUnit* unit) { sterilizerUnit_ = unit; }
  // kmol, percent, s, kmol/s, K, K, K: each only above 0 and given.
  void setAmount(double amount);
  void setPercent(double percent);
  void setTransferTime(double time);
  void setFlowRate(double flowRate);
  void setSterilizationTemperature(double temperature);
  void setPreheaterOutletTemperature(double temperature);
  void setOutletTemperature(double temperature);
  // A category of -999999999 is stored as 0.
  void setInletStreamFields(long categoryID, const std::string& label, const std::string& companyCode);
  void setOutletStreamFields(long categoryID, const std::string& label, const std::string& companyCode);
  void setYieldSpec(const Array<PureComponent>& components, const Array<std::string>& phases,
                    const Array<double>& values);
  // Owned copies, each replacing an earlier one.
  void setHeatingUtility(const Utility& utility) { heatingUtility_ = std::make_unique<Utility>(utility); }
  void setCoolingUtility(const Utility& utility) { coolingUtility_ = std::make_unique<Utility>(utility); }

  int runCalculation() override;
  void calculate();

  // J.
  double getHeatingDuty() const { return heatingDuty_; }
  double getCoolingDuty() const { return coolingDuty_; }
  double getPreheaterDuty() const { return preheaterDuty_; }

 private:
  struct StreamFields {
    long categoryID = 0;
    std::string label;
    std::string companyCode;
  };
  Stream makeStream(const Contents& material, IEquipmentUnit* from, IEquipmentUnit* to,
                    const StreamFields& fields) const;
  // The exchanger that brings the outlet from its temperature to `target`; its duty (J).
  double exchangeHeat(const Stream& outlet, const Utility* utility, double target);

  Contents source_;
  EquipmentUnit* sterilizerUnit_ = nullptr;
  Contents destination_;
  double amount_ = 0.0;
  double percent_ = 0.0;
  double transferTime_ = 0.0;
  double flowRate_ = 0.0;
  StreamFields inletFields_;
  StreamFields outletFields_;
  ComponentYieldSpec yieldSpec_;
  std::unique_ptr<Utility> heatingUtility_;
  std::unique_ptr<Utility> coolingUtility_;
  double heatingDuty_ = 0.0;
  double coolingDuty_ = 0.0;
  double preheaterDuty_ = 0.0;
  double sterilizationTemperature_ = 0.0;
  double preheaterOutletTemperature_ = 0.0;
  double outletTemperature_ = 0.0;
};

}  // namespace bw
