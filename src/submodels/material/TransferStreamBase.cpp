/*
 * Supplies the steps that transfer streams are built from, leaving it to the derived class to call
 * them in order. A leg starts as the direct route from source to destination, and each in-line
 * unit on the way redirects it and then hands back a stream aimed at the destination again. The
 * before state of the destination must be recorded before the after state is asked for, because
 * the latter builds on the last entry in the list.
 */
#include "submodels/material/TransferStreamBase.h"

#include "foundation/MaterialHelpers.h"
#include "foundation/NumericHelpers.h"
#include "submodels/material/InlineUnits.h"

namespace bw {

TransferStreamBase::TransferStreamBase(int streamKind) : streamKind_(streamKind) { duration_ = 0.0; }

// A borrowed object must outlive its use here, as only the pointer is kept. Null makes a fresh
// default, replacing an earlier owned one.
void TransferStreamBase::useTransfer(TransferSpec* transfer) {
  spec_ = transfer;
  if (spec_) return;
  ownedSpec_ = std::make_unique<TransferSpec>();
  spec_ = ownedSpec_.get();
}

TransferSpec& TransferStreamBase::transfer() {
  // Creates the default on first use, so the returned reference is valid even if no spec was ever
  // set.
  if (!spec_) useTransfer(nullptr);
  return *spec_;
}

void TransferStreamBase::labelStream(Stream& stream) {
  stream.setUserLabel(transfer().getStreamLabel());
  stream.setCompanyCode(transfer().getStreamField100091());
  const long category = transfer().getStreamField100092();
  // A missing category is stored on the stream as 0.
  stream.setStreamCategoryID(category == kMissingId ? 0 : static_cast<int>(category));
}

void TransferStreamBase::startLeg(Stream& stream, double flowRate) {
  stream.setFromUnits(EquipmentUnitList(sourceUnit_));
  // Describes the way without in-line units; a filter or exchanger later overwrites the target and
  // the description.
  stream.setToUnits(EquipmentUnitList(destinationUnit_));
  stream.setStartTime(startTime_);
  stream.setEndTime(endTime_);
  stream.setMoleFlowRate(flowRate);
  labelStream(stream);
  stream.setDescription(getStreamDescription(sourceUnit_, destinationUnit_, streamKind_));
}

void TransferStreamBase::passHeatExchanger(Stream& stream) {
  IEquipmentUnit* exchanger = transfer().getFirstUnit100023();
  // Without an exchanger the stream is left as it is, and recording it is up to the caller.
  if (!exchanger) return;
  stream.setToUnits(EquipmentUnitList(exchanger));
  stream.setDescription(getStreamDescription(stream.getFromUnit(), exchanger, streamKind_));
  // The inlet leg must be recorded now, because routing replaces the stream with the outlet.
  if (stream.getMoleFlowRate() > 0.0) streams_.add(stream);
  routeThroughHeatExchanger(stream);
}

void TransferStreamBase::routeThroughHeatExchanger(Stream& stream) {
  IEquipmentUnit* exchanger = transfer().getFirstUnit100023();
  InlineExchange exchange = exchangeHeatInline(stream, transfer().getUtility(), transfer().getParameter100046(), exchanger,
                                               transfer().getText100114(), *this);
  // The exchange may come back without a utility, and then none is recorded.
  if (exchange.utility) utilities_.add(*exchange.utility);
  stream = exchange.outlet;
  stream.setToUnits(EquipmentUnitList(destinationUnit_));
  stream.setDescription(getStreamDescription(exchanger, destinationUnit_, streamKind_));
}

void TransferStreamBase::recordDestinationBefore() {
  Contents before = transfer().getFirstContents();
  before.setTime(startTime_);
  destinationStates_.add(before);
}

Contents TransferStreamBase::destinationAfter(const Stream& stream) const {
  // Needs recordDestinationBefore first: with an empty list the index would be -1.
  Contents after = destinationStates_[destinationStates_.getCount() - 1] + stream;
  after.setTime(stream.getEndTime());
  return after;
}

void TransferStreamBase::recordPassThrough(double endTime) {
  if (!transfer().getFirstUnit100078()) return;
  Contents passThrough = transfer().getThirdContents();
  // The first state keeps the time the contents came with; the second has the same contents at the
  // end time.
  passThroughStates_.add(passThrough);
  passThrough.setTime(endTime);
  passThroughStates_.add(passThrough);
}

}  // namespace bw
