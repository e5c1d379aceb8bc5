#pragma once
// Brings a process stream to an outlet temperature in an in-line heat exchanger and
// chooses and sizes the heating or cooling utility for it (calculation case 6).
//
// Duty over the stream's whole flow time t = end - start (s), not a rate:
//   Q = (T_out - T_in) N cp   (J)
// with N = t F the stream's total moles (kmol; F its mole flow, kmol/s) and cp its molar
// heat capacity averaged between T_in and T_out (J/(kmol K)). The outlet is the inlet at
// T_out with the inlet's mass flow (its mole and volume flows follow the new state).
//
// The chosen utility carries Q, the stream's start and end time and the exchanger; its flow
// is worked out over t for a condensing medium (F_u = |Q| / (L t), L its latent heat,
// J/kmol) and for a named sensible one whose return temperature is fixed (option code 1).
// Over no flow time no flow is worked out.

#include <memory>
#include <string>

#include "equipment/Utility.h"
#include "foundation/Stream.h"
#include "operations/framework/Model.h"

namespace bw {

class EquipmentUnit;
class Material;

class SubModelHeatExchanger : public Model {
 public:
  // No inlet; the outlet temperature is operation default 42.
  SubModelHeatExchanger();
  // The inlet is a copy of the material; a stream is copied whole (flows, times, units).
  // The outlet temperature starts at the inlet's. Null gives no inlet.
  explicit SubModelHeatExchanger(const Material* inlet);
  explicit SubModelHeatExchanger(const Stream& inlet);

  void setHeatExchangerUnit(EquipmentUnit* unit) { unit_ = unit; }
  // Only "CounterCurrent" or "CoCurrent", case ignored; stored for the owner, the duty does
  // not depend on it.
  void setFlowArrangement(const std::string& arrangement);
  // K; only > 0 and not 1e35.
  void setOutletTemperature(double temperature);
  // The utility the operation names: an owned copy.
  void setUtility(const Utility& utility) { specified_ = std::make_unique<Utility>(utility); }

  // Without an inlet nothing happens. Afterwards the streams are (inlet, outlet) and the
  // utilities hold the chosen utility when there is one. Returns 0.
  int runCalculation() override;
  // J over the flow time.
  double getHeatDuty() const { return heatDuty_; }
  const std::string& getFlowArrangement() const { return flowArrangement_; }
  double getOutletTemperature() const { return outletTemperature_; }

 private:
  void initialize();
  // The named utility first, else the available ones; sized over the inlet's flow time.
  void chooseUtility();

  EquipmentUnit* unit_ = nullptr;  // not owned
  std::string flowArrangement_;
  std::unique_ptr<Stream> inlet_;
  std::unique_ptr<Utility> selected_;
  std::unique_ptr<Stream> outlet_;
  double heatDuty_ = 0.0;
  double outletTemperature_ = 1e35;
  std::unique_ptr<Utility> specified_;
};

}  // namespace bw
