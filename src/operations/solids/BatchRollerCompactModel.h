#pragma once
// Roller compaction. The compacted material M is the feed transfer's portion of the
// source's non-vapour contents (TransferPortion.h). The compaction time is the given one
// (s), else t = mass(M) / G for a mass throughput G (kg/s), else default 269 (10000398).
// Given SOLID size classes (normalised) become the product's, and their dp50, the size where
// the cumulative fraction reaches 0.5, linear within its class (ISO 9276-2), is reported
// (10000370 when it is not above 0). A product percent p (100 when not given) sends
// p / 100 of M to the outlet's destination in a "Product stream"; the rest leaves in a
// "Product loss stream" to nowhere. The compactor holds nothing (SolidsStream.h,
// recordMachinePassage); no energy balance, no gas. A time of 0 moves nothing (10000912).
// run answers 0.

#include <memory>

#include "foundation/Array.h"
#include "foundation/Contents.h"
#include "operations/framework/BatchModel.h"
#include "operations/framework/EquipmentServiceSpec.h"
#include "operations/framework/TransferSpec.h"
#include "platform/material/SizeDistributionElement.h"

namespace bw {

class EquipmentUnit;

class BatchRollerCompactModel : public BatchModel {
 public:
  BatchRollerCompactModel();
  ~BatchRollerCompactModel() override;

  // Not owned.
  void setCompactorUnit(EquipmentUnit* unit) { compactor_ = unit; }
  // Copies.
  void setSourceContents(const Contents& contents) { source_ = contents; }
  void setFeedTransfer(const TransferSpec& transfer) { feedTransfer_ = transfer; }
  void setProductTransfer(const TransferSpec& transfer) { productTransfer_ = transfer; }
  void setService(const EquipmentServiceSpec& service);
  void setSizeDistribution(const Array<SizeDistributionElement>& sizes) { sizes_ = sizes; }
  // s (the duration) and kg/s: each kept when above 0 and not 1e35.
  void setCompactionTime(double time);
  void setMassThroughput(double rate);
  // Kept when 0 <= x <= 100.
  void setProductPercent(double percent);

  int runCalculation() override;

 private:
  void calculate();

  EquipmentUnit* compactor_ = nullptr;
  Contents source_;
  double massThroughput_ = 1e35;
  double productPercent_ = 1e35;
  TransferSpec feedTransfer_;
  TransferSpec productTransfer_;
  std::unique_ptr<EquipmentServiceSpec> service_;
  Array<SizeDistributionElement> sizes_;
};

}  // namespace bw
