#pragma once
// What the liquid and the gas transfer streams share: the material, the source and
// destination units, the times, the TransferSpec (borrowed, or a default that the
// sub-model owns), the destination and pass-through states, and the legs through an
// in-line heat exchanger and a pass-through unit.

#include <memory>

#include "foundation/Array.h"
#include "foundation/Contents.h"
#include "foundation/Stream.h"
#include "operations/framework/Model.h"
#include "operations/framework/TransferSpec.h"

namespace bw {

class IEquipmentUnit;

class TransferStreamBase : public Model {
 public:
  void setContents(const Contents& contents) { contents_ = contents; }
  // Not owned.
  void setSourceUnit(IEquipmentUnit* unit) { sourceUnit_ = unit; }
  // The kind code of the stream descriptions (getStreamDescription).
  void setStreamKind(int kind) { streamKind_ = kind; }

  Array<Contents> getDestinationStates() const { return destinationStates_; }
  Array<Contents> getPassThroughStates() const { return passThroughStates_; }

 protected:
  explicit TransferStreamBase(int streamKind);

  // Null gives a default TransferSpec owned by the sub-model.
  void useTransfer(TransferSpec* transfer);
  // The TransferSpec to read; a default one when none was set.
  TransferSpec& transfer();
  // The transfer's label, company code and category on the stream.
  void labelStream(Stream& stream);
  // The stream from the source to the destination over the times at the flow rate
  // (kmol/s), labelled and described.
  void startLeg(Stream& stream, double flowRate);
  // With an exchanger on the transfer's way: `stream` is recorded going into it (when it flows) and
  // is routed through it.
  void passHeatExchanger(Stream& stream);
  // `stream` becomes the exchanger's outlet towards the destination, at the outlet
  // temperature; the exchanger's utility joins the model's.
  void routeThroughHeatExchanger(Stream& stream);
  // The destination's state before, at the start.
  void recordDestinationBefore();
  // The destination's state after receiving the stream, at its end time; returned for the
  // caller to finish.
  Contents destinationAfter(const Stream& stream) const;
  // The pass-through unit's contents, before and at `endTime`.
  void recordPassThrough(double endTime);

  Contents contents_;
  int streamKind_;
  double startTime_ = 1e35;
  double endTime_ = 1e35;
  IEquipmentUnit* destinationUnit_ = nullptr;  // not owned
  IEquipmentUnit* sourceUnit_ = nullptr;       // not owned
  Array<Contents> passThroughStates_;
  Array<Contents> destinationStates_;

 private:
  std::unique_ptr<TransferSpec> ownedSpec_;
  TransferSpec* spec_ = nullptr;
};

}  // namespace bw
