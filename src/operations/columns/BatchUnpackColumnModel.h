#pragma once
// Empties a packed column: packing, bound material and liquid leave as one waste stream
// over the lead time plus the unpacking time (default 275 when not above 0); an in-line
// filter on the outlet keeps a cake (defaults 52 and 12 for its percentages) and passes the
// filtrate on from one lead time after the discharge starts. The column keeps its vapour,
// with packing component 0, and its bed history ends with an empty bed.
// Messages: 10000549 a column holding nothing but gas; 10000912 nothing moved over no time;
// 10000552 the column not filled.

#include <string>

#include "foundation/Contents.h"
#include "foundation/Stream.h"
#include "operations/framework/BatchModel.h"
#include "operations/framework/TransferSpec.h"

namespace bw {

class EquipmentUnit;

class BatchUnpackColumnModel : public BatchModel {
 public:
  BatchUnpackColumnModel() = default;

  // The column unit becomes the one that holds the copy.
  void setColumnContents(const Contents& contents);
  void setUnpackingTime(double seconds) { unpackingTime_ = seconds; }
  void setTransferSpec(const TransferSpec& outlet) { outlet_ = outlet; }
  void setFilterContents(const Contents& contents) { filterContents_ = contents; }
  void setSecondFilterContents(const Contents& contents) { secondFilterContents_ = contents; }

  int runCalculation() override;

  // Splits the discharge at the in-line filter: the discharge becomes the filtrate, the
  // stream the filtrate stream from the filter to the destination, and the filter's states
  // (and the second filter's) are appended.
  void splitAtInlineFilter(Contents& discharge, Stream& stream, IEquipmentUnit* destination,
                           IEquipmentUnit* filter);

  double getUnpackingTime() const { return unpackingTime_; }

 private:
  // The column's pair, its after state timed `end`, unchanged.
  void keepColumnAsItIs(double end);

  EquipmentUnit* columnUnit_ = nullptr;
  Contents columnContents_;
  double unpackingTime_ = 0.0;
  TransferSpec outlet_;
  Contents filterContents_;
  Contents secondFilterContents_;
};

}  // namespace bw
