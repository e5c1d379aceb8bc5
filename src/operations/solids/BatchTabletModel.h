#pragma once
// Pressing tablets. The pressed material s is the inlet transfer's portion of the source's
// non-vapour contents (TransferPortion.h). A rotary press of N stations with k compression
// sides per turn, turning at w rad/s, makes N k w / 2 pi tablets per second, so tablets of
// weight m_t (kg) take
//   t = (mass(s) / m_t) / (w / 2 pi) / N / k   s,
// when no tableting time is given (a press without a usable "Number Of Stations" or
// "Number Of Sides" counts 1 of it, 10000484 / 10000485); else default 166 (10000398).
// With r the percent retained (100 when not given):
//   total tablets mass(s) / m_t, lost tablets mass(s) (100 - r) / 100 / m_t,
//   production rate total / t (user's "Frequency"; not reported over no time),
//   product r / 100 of s to the outlet's destination, the rest a "Product loss stream".
// The press holds nothing (SolidsStream.h, recordMachinePassage). A time of 0 moves nothing
// (10000912). The speed is checked against the press's "Speed - Maximum" (10000486) and
// "Speed - Minimum" (10000487). run answers 0.

#include <memory>

#include "foundation/Contents.h"
#include "operations/framework/BatchModel.h"
#include "operations/framework/EquipmentServiceSpec.h"
#include "operations/framework/TransferSpec.h"

namespace bw {

class EquipmentUnit;

class BatchTabletModel : public BatchModel {
 public:
  BatchTabletModel();
  ~BatchTabletModel() override;

  // Not owned.
  void setPressUnit(EquipmentUnit* unit) { press_ = unit; }
  // Copies.
  void setSourceContents(const Contents& contents) { source_ = contents; }
  void setInletSpec(const TransferSpec& spec) { inlet_ = spec; }
  void setOutletSpec(const TransferSpec& spec) { outlet_ = spec; }
  void setService(const EquipmentServiceSpec& service);
  // s (the duration), rad/s and kg: each kept when above 0 and not 1e35.
  void setTime(double time);
  void setSpeed(double speed);
  void setTabletWeight(double weight);
  // Kept when 0 <= x <= 100.
  void setPercentRetained(double percent);

  int runCalculation() override;

  // After run: the counts, 0 without a tablet weight.
  double getTotalTabletCount() const { return totalCount_; }
  double getTabletLossCount() const { return lossCount_; }

 private:
  void calculate();
  // The press's time for `kg` when only its speed is given; 1e35 without a tablet weight.
  double pressingTime(double kg);
  void checkSpeed();

  Contents source_;
  EquipmentUnit* press_ = nullptr;
  double speed_ = 1e35;
  TransferSpec inlet_;
  TransferSpec outlet_;
  double tabletWeight_ = 1e35;
  double percentRetained_ = 1e35;
  std::unique_ptr<EquipmentServiceSpec> service_;
  double totalCount_ = 0.0;
  double lossCount_ = 0.0;
};

}  // namespace bw
