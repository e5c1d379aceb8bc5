#pragma once
// The streams of one transfer from a source unit to a destination unit over a time span,
// through the in-line units its TransferSpec names, in this order: a filter, which keeps a
// cake (phase distribution case 1006: the cake solids percentage of the solids, default
// 52, with liquid to the moisture percentage of the wet cake, default 12) and passes the
// filtrate; a heat exchanger, which brings the stream to the outlet temperature (K) with a
// utility; and a pass-through unit, which the stream passes unchanged.
//
// Only the contents' condensed phases travel, at F kmol/s from start to end (s); without a
// given flow rate F = n / (end - start), n the contents' condensed moles. Without a start
// the transfer runs from 0 to 5 s; a span below 1e-9 s becomes 5 s.
//
// After run the model's streams are the legs in order (each leg recorded only when it
// flows): into the filter, the filtrate, into the exchanger, the last one reaching the
// destination. The destination, filter (then the filter's second unit) and pass-through
// states are (before, after) pairs taken from the TransferSpec's contents; the utilities hold the
// exchanger's. The model's duration is not set.

#include <string>

#include "foundation/Array.h"
#include "foundation/Contents.h"
#include "foundation/Stream.h"
#include "submodels/material/TransferStreamBase.h"

namespace bw {

class SubModelTransferStream : public TransferStreamBase {
 public:
  // Stream kind 99999999 ("Stream"); duration 0.
  SubModelTransferStream();

  // Not owned.
  void setDestinationUnit(IEquipmentUnit* unit) { destinationUnit_ = unit; }
  // Not owned; null gives a default TransferSpec that the sub-model owns.
  void setTransferSpec(TransferSpec* transfer) { useTransfer(transfer); }
  // s, kmol/s; stored as given, 1e35 for not given.
  void setStartTime(double time) { startTime_ = time; }
  void setEndTime(double time) { endTime_ = time; }
  void setDuration(double duration) { transferDuration_ = duration; }
  void setFlowRate(double flowRate) { flowRate_ = flowRate; }
  // Put on the stream when not empty.
  void setIconLocation(const std::string& location) { iconLocation_ = location; }

  // Appends to the streams and states without clearing them. Returns 0.
  int runCalculation() override;

  Array<Contents> getFilterStates() const { return filterStates_; }
  // s, after run.
  double getEndTime() const { return endTime_; }

 private:
  // Settles start, end and span by the rules above.
  void settleTimes();
  // Turns `stream` into the filtrate that leaves the filter for the destination; returns
  // the cake.
  Contents routeThroughFilter(Stream& stream);
  // The filter leg: `stream` into the filter and out as filtrate, with the filter states.
  void passFilter(Stream& stream);

  double transferDuration_ = 1e35;
  double flowRate_ = 1e35;
  double percentSolidsInCake_ = 1e35;
  double percentMoistureInCake_ = 1e35;
  std::string iconLocation_;
  Array<Contents> filterStates_;
};

}  // namespace bw
