#pragma once
// Cell disruption: broth pumped from a source vessel through a homogenizer or a bead mill to
// a destination in N passes. A percentage of the material held in the cell phases CELL1 and
// CELL2 moves into LIQUID1 (100 % where no entry names the phase; the last entry wins); an
// optional yield reaction then redistributes it. Internal units: K, Pa, s, kmol, J.
//
// Temperature rise of a high-pressure homogenizer: the pressure drop P is dissipated in the
// broth, E = V P with V = m / (MW rho) the broth's volume (m3), so dT = P / (rho cp), about
// 2.4 K per 10 MPa for water. A bead mill, or a homogenizer without P, takes no rise (0).
// The disrupted broth leaves at Tf: the exchanger after the device takes it from T + dT to Tf
// (a homogenizer's duty is -E).
//
// Pass time t: the given one; else moles / F with F the molar flow; else a default. The run
// lasts N t; the feed stream covers the first pass, the transfer to the destination the last.
// Contents states: 0 and 1 the source before and after, 2 and 3 the destination before and
// after, then the transfer's filter states.

#include <memory>
#include <string>

#include "equipment/Utility.h"
#include "foundation/Array.h"
#include "foundation/Contents.h"
#include "operations/framework/BatchModel.h"
#include "operations/framework/ChargeSpec.h"
#include "operations/framework/ComponentYieldSpec.h"
#include "operations/framework/TransferSpec.h"

namespace bw {

class EquipmentUnit;

class BatchCellDisruptModel : public BatchModel {
 public:
  BatchCellDisruptModel();
  ~BatchCellDisruptModel() override;
  BatchCellDisruptModel(const BatchCellDisruptModel&) = delete;
  BatchCellDisruptModel& operator=(const BatchCellDisruptModel&) = delete;

  // --- Inputs (1e35 is ignored by every setter) ---
  void setSourceContents(const Contents& contents) { source_ = contents; }
  // Not owned.
  void setDisruptionUnit(EquipmentUnit* unit) { disruptionUnit_ = unit; }
  // "Homogenizer" or "Bead-Mill", compared with case.
  void setDeviceType(const std::string& type) { deviceType_ = type; }
  // Pa; only >= 0.
  void setHomogenizingPressure(double pressure);
  // Only >= 1.
  void setNumberOfPasses(double passes);
  // s; only > 0.
  void setTimePerPass(double time);
  // kmol/s; only > 0.
  void setFlowRate(double flowRate);
  // Not owned; null for the disruption unit.
  void setHeatExchangerUnit(EquipmentUnit* unit) { exchangerUnit_ = unit; }
  void setFlowArrangement(const std::string& arrangement) { flowArrangement_ = arrangement; }
  // K; only > 0.
  void setFinalTemperature(double temperature);
  // The rise as the store delivers it (internal temperature, K) with the user's unit text:
  // "C" and "F" are read as differences of their scales, "R" and "K" as kelvin; any other
  // text, a negative value or 1e35 leaves the rise not given.
  void setTemperatureRise(double value, const std::string& unit);
  void setUtility(const Utility& utility) { utility_ = std::make_unique<Utility>(utility); }
  // Only the stream fields 100092, the label and 100091 are used.
  void setFeedSpec(const ChargeSpec& feed) { feed_ = std::make_unique<ChargeSpec>(feed); }
  // Not owned; its first contents are the destination.
  void setTransferSpec(TransferSpec* transfer) { transfer_ = transfer; }
  // Names "CELL2" (any case) are kept as "CELL2", empty ones stay empty (they act on no
  // phase), every other becomes "CELL1". Percentages by index.
  void setCellTypes(const Array<std::string>& names, const Array<double>& percents);
  void setYieldComponents(const Array<PureComponent>& components) { yieldSpec_.setComponents(components); }
  void setYieldPhases(const Array<std::string>& phases) { yieldSpec_.setPhases(phases); }
  void setYieldFractions(const Array<double>& fractions) { yieldSpec_.setValues(fractions); }

  // --- Running ---
  // calculate, then the vent of every state pair. Returns 0.
  int runCalculation() override;
  void calculate();

  // --- Results ---
  // K, 1e35 when not given.
  double getTemperatureRise() const { return temperatureRise_; }
  double getFinalTemperature() const { return finalTemperature_; }
  double getNumberOfPasses() const { return passes_; }
  double getTimePerPass() const { return timePerPass_; }
  // J; negative when heat is taken out.
  double getHeatDuty() const { return heatDuty_; }
  const Array<std::string>& getCellNames() const { return cellNames_; }

 private:
  // The disrupted broth: the cell phases' shares moved into LIQUID1.
  Contents disrupt(const Contents& broth) const;
  // The share (percent) of a cell phase that is released.
  double percentOf(const std::string& phaseName) const;
  // Rise of the device; answers E (J), the energy the homogenizer put into the broth.
  double riseOfDevice(Contents& broth, const Contents& feed);
  void exchangeHeat(double tFeedOut);

  Contents source_;
  EquipmentUnit* disruptionUnit_ = nullptr;
  EquipmentUnit* exchangerUnit_ = nullptr;
  std::string deviceType_;
  std::string flowArrangement_;
  double pressure_ = 1e35;
  double passes_ = 1e35;
  double timePerPass_ = 0.0;
  double flowRate_ = 0.0;
  double finalTemperature_ = 0.0;
  double temperatureRise_ = 1e35;
  std::unique_ptr<Utility> utility_;
  std::unique_ptr<ChargeSpec> feed_;
  TransferSpec* transfer_ = nullptr;
  Array<std::string> cellNames_;
  Array<double> cellPercents_;
  ComponentYieldSpec yieldSpec_;
  double heatDuty_ = 0.0;
};

}  // namespace bw
