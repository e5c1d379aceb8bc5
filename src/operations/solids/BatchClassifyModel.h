#pragma once
// Classifying the condensed material of a feed vessel by particle size. The classified
// material M is the feed transfer's portion of the vessel's non-vapour contents
// (TransferPortion.h). Over the classify time t (s; else M / F for a feed flow F converted to
// kmol/s with the feed's transfer molecular weight and density; else default 165, 10000369)
// it passes the classifier and splits by a percent P given for one outlet:
//   "Overflow Stream": overflow O = P / 100 of M;  "Underflow Stream": O = (100 - P) / 100;
//   underflow U = M - O.
// Both keep M's composition. Given size classes shape the outlets' SOLID classes by a class
// balance against M's classes (SizeClassBalance.h; a shortfall moves mass from O to U with
// 10000555); each outlet with classes reports its dp50, the size at half the cumulative
// share, linear within its class (ISO 9276-2), or 10000370.
//
// A classifying gas, only when the material given is all vapour, flows V = Q t (Q the
// standard volumetric flow, m3/s, else default 56) from its source to the classifier and on
// to its outlet: two "Classify gas stream"s. The classifier itself records no state.
//
// States: the feed vessel's (before, after) pair when it holds anything, each outlet
// destination's, the pass-through units' unchanged pairs. A duration of 0 moves nothing
// (10000912). run answers 0.

#include <memory>
#include <string>

#include "foundation/Array.h"
#include "foundation/Contents.h"
#include "operations/framework/BatchModel.h"
#include "operations/framework/TransferSpec.h"
#include "platform/material/Material.h"
#include "platform/material/SizeDistributionElement.h"

namespace bw {

class EquipmentUnit;

class BatchClassifyModel : public BatchModel {
 public:
  BatchClassifyModel();
  ~BatchClassifyModel() override;

  // Not owned.
  void setClassifierUnit(EquipmentUnit* unit) { classifier_ = unit; }
  void setGasSourceUnit(EquipmentUnit* unit) { gasSource_ = unit; }
  // Carried; it changes nothing.
  void setFilterUnit(EquipmentUnit* unit) { filter_ = unit; }
  // Copies.
  void setFeedContents(const Contents& contents) { feed_ = contents; }
  void setFeedTransfer(const TransferSpec& transfer) { feedTransfer_ = transfer; }
  void setOverflowTransfer(const TransferSpec& transfer) { overflowTransfer_ = transfer; }
  void setUnderflowTransfer(const TransferSpec& transfer) { underflowTransfer_ = transfer; }
  void setGasOutletTransfer(const TransferSpec& transfer);
  void setOverflowSizeDistribution(const Array<SizeDistributionElement>& sizes) { overflowSizes_ = sizes; }
  void setUnderflowSizeDistribution(const Array<SizeDistributionElement>& sizes) { underflowSizes_ = sizes; }
  // Kept only when wholly vapour; otherwise the model has no gas.
  void setGasMaterial(const Material& gas);
  // Percent, s, the rate in its own unit, m3/s, Pa, K: each kept when above 0 and not 1e35.
  void setSplitPercent(double percent);
  void setSplitStream(const std::string& stream) { splitStream_ = stream; }
  void setClassifyTime(double time);
  void setFeedFlowRate(double rate);
  void setFeedFlowRateUnit(const std::string& unit) { feedFlowRateUnit_ = unit; }
  void setGasFlowRate(double rate);
  void setGasPressure(double pressure);
  void setGasTemperature(double temperature);

  int runCalculation() override;

  // After run: each outlet's class masses (kg), or its classes as given when nothing was
  // balanced.
  const Array<SizeDistributionElement>& getOverflowSizeDistribution() const { return overflowSizes_; }
  const Array<SizeDistributionElement>& getUnderflowSizeDistribution() const { return underflowSizes_; }

 private:
  void calculate();
  void findDuration(const Contents& classified);
  Contents chargeGas();
  void reportMedianSize(const Array<SizeDistributionElement>& classes, const std::string& row,
                        const std::string& stream);
  void addGasStreams(const Contents& gas, double start);

  EquipmentUnit* classifier_ = nullptr;
  EquipmentUnit* gasSource_ = nullptr;
  EquipmentUnit* filter_ = nullptr;
  Contents feed_;
  TransferSpec feedTransfer_;
  TransferSpec overflowTransfer_;
  TransferSpec underflowTransfer_;
  std::unique_ptr<TransferSpec> gasOutletTransfer_;
  Array<SizeDistributionElement> overflowSizes_;
  Array<SizeDistributionElement> underflowSizes_;
  Material gas_;
  double splitPercent_ = 0.0;
  std::string splitStream_ = "Overflow Stream";
  double feedFlowRate_ = 1e35;
  std::string feedFlowRateUnit_;
  double gasFlowRate_ = 1e35;
  double gasPressure_ = 1e35;
  double gasTemperature_ = 1e35;
};

}  // namespace bw
