#pragma once
// Screening: a portion M of a source vessel (the feed transfer's share of its non-vapour
// contents, TransferPortion.h) joins what the screen holds, and over the screen time t (s;
// else the screen's non-vapour moles / R for a feed rate R converted to kmol/s with the
// screen's transfer molecular weight and density; else default 164, 10000398) the screen's
// non-vapour material S leaves it split by a percent P given for one outlet:
//   "Overflow Stream": overflow O = P / 100 of S;  "Underflow Stream": O = (100 - P) / 100;
//   underflow U = S - O.
// The screen's vapour stays. Given size classes shape the outlets' SOLID classes by a class
// balance against M's classes (SizeClassBalance.h; a shortfall moves mass from O to U with
// 10000555); each outlet with classes reports its dp50, the size at half the cumulative
// share, linear within its class (ISO 9276-2), or 10000370.
//
// States: the source's (before, after) pair when it holds anything, each outlet
// destination's, the pass-through units' unchanged pairs, and the screen's own when it held
// non-vapour material before the feed (its outlets carry that too). A duration of 0 moves
// nothing (10000912). run answers 0.

#include <string>

#include "foundation/Array.h"
#include "foundation/Contents.h"
#include "operations/framework/BatchModel.h"
#include "operations/framework/TransferSpec.h"
#include "platform/material/SizeDistributionElement.h"

namespace bw {

class BatchScreenModel : public BatchModel {
 public:
  BatchScreenModel();
  ~BatchScreenModel() override;

  // Copies.
  void setFeedTransfer(const TransferSpec& transfer) { feedTransfer_ = transfer; }
  void setOverflowTransfer(const TransferSpec& transfer) { overflowTransfer_ = transfer; }
  void setUnderflowTransfer(const TransferSpec& transfer) { underflowTransfer_ = transfer; }
  void setOverflowSizeDistribution(const Array<SizeDistributionElement>& sizes) { overflowSizes_ = sizes; }
  void setUnderflowSizeDistribution(const Array<SizeDistributionElement>& sizes) { underflowSizes_ = sizes; }
  // Percent, s, the rate in its own unit: each kept when above 0 and not 1e35.
  void setSplitPercent(double percent);
  void setSplitStream(const std::string& stream) { splitStream_ = stream; }
  void setScreenTime(double time);
  void setFeedFlowRate(double rate);
  void setFeedFlowRateUnit(const std::string& unit) { feedFlowRateUnit_ = unit; }

  int runCalculation() override;
  void calculate();

  // After run: each outlet's class masses (kg), or its classes as given when nothing was
  // balanced.
  const Array<SizeDistributionElement>& getOverflowSizeDistribution() const { return overflowSizes_; }
  const Array<SizeDistributionElement>& getUnderflowSizeDistribution() const { return underflowSizes_; }

 private:
  void findDuration();
  void reportMedianSize(const Array<SizeDistributionElement>& classes, const std::string& row);

  TransferSpec feedTransfer_;
  TransferSpec overflowTransfer_;
  TransferSpec underflowTransfer_;
  Array<SizeDistributionElement> overflowSizes_;
  Array<SizeDistributionElement> underflowSizes_;
  double splitPercent_ = 0.0;
  std::string splitStream_ = "Overflow Stream";
  double feedFlowRate_ = 1e35;
  std::string feedFlowRateUnit_;
};

}  // namespace bw
