/*
 * Empties a column of everything but its vapour and follows the material to the outlet's
 * destination. runCalculation settles the time, records the column before and after and builds the
 * waste stream; with a filter in line, splitAtInlineFilter then replaces both the discharge and
 * the stream with what passes the filter. The code after that serves both cases, since it works on
 * whatever those two variables hold. Two early exits, for a column with nothing but gas and for a
 * missing time, go through keepColumnAsItIs and create no streams.
 */
#include "operations/columns/BatchUnpackColumnModel.h"

#include <cmath>

#include "equipment/BatchEquipmentUnit.h"
#include "equipment/EquipmentUnit.h"
#include "foundation/MaterialHelpers.h"
#include "foundation/NumericHelpers.h"
#include "operations/columns/ColumnUnitContents.h"
#include "submodels/material/ColumnHelpers.h"
#include "submodels/material/InlineUnits.h"

namespace bw {

namespace {

constexpr long kUnpackingTimeDefault = 275;
constexpr long kCakeSolidsDefault = 52;
constexpr long kCakeMoistureDefault = 12;
constexpr long kMessageOnlyGas = 10000549;
constexpr long kMessageNoTimeToUnpack = 10000912;
constexpr int kUnpackWasteKind = 1;

// s; a lead time not given, not finite or negative is none.
double unpackLeadTime(const TransferSpec& outlet) {
  // Used for the duration and again for the start of the filtrate, so both follow the same rule.
  const double lead = outlet.getParameter100061();
  return std::isfinite(lead) && lead > 0.0 && lead != kNotGiven ? lead : 0.0;
}

}  // namespace

void BatchUnpackColumnModel::setColumnContents(const Contents& contents) {
  columnContents_ = contents;
  columnUnit_ = dynamic_cast<EquipmentUnit*>(contents.getEquipmentUnit());
}

// The pair differs in time alone, so the column still has a state at the end of a run that moved
// nothing.
void BatchUnpackColumnModel::keepColumnAsItIs(double end) {
  contentsStates_.add(columnContents_);
  Contents after = columnContents_;
  after.setTime(end);
  contentsStates_.add(after);
}

int BatchUnpackColumnModel::runCalculation() {
  // A zero, negative, infinite or missing time takes the default, and a result row reports it.
  if (!(unpackingTime_ > 0.0) || unpackingTime_ == kNotGiven || !std::isfinite(unpackingTime_)) {
    unpackingTime_ = getDefault(kUnpackingTimeDefault);
    addResult("Column Unpacking Time", "Default", "Time", unpackingTime_, 0.0, 0.0);
  }
  const double t0 = columnContents_.getTime();
  const double lead = unpackLeadTime(outlet_);
  // A lead of 300 s and an unpacking time of 1800 s occupy the column for 2100 s.
  duration_ = lead + unpackingTime_;

  Contents discharge = removeVaporPhase(columnContents_);
  if (discharge.getMoles() == 0.0) {
    addMessage(kMessageOnlyGas);
    keepColumnAsItIs(t0 + duration_);
    return 0;
  }
  // The discharge flows over the unpacking time; without one nothing can move.
  if (!(unpackingTime_ > 0.0)) {
    duration_ = lead;
    addMessage(kMessageNoTimeToUnpack, "the column unpacking");
    keepColumnAsItIs(t0 + duration_);
    return 0;
  }
  const double end = t0 + duration_;

  contentsStates_.add(columnContents_);
  Contents emptied = columnContents_ - discharge;
  // The bed has left with the discharge, so the column must no longer name a packing component.
  emptied.setPackingComponentID(0);
  emptied.setTime(end);
  contentsStates_.add(emptied);
  checkColumnFill(columnContents_, emptied, messages_, messageCodes_);
  if (auto* column = dynamic_cast<BatchEquipmentUnit*>(columnUnit_)) {
    Contents bed;
    bed.setEquipmentUnit(columnUnit_);
    bed.setTime(end);
    column->recordBedUse(&bed, batchNumber_, getOperation());
  }

  Stream stream = createStreamWithoutVapor(discharge);
  stream.setStartTime(t0);
  stream.setEndTime(end);
  // The rate matches the stream's own start and end, lead time included: 42 kmol over 2100 s is
  // 0.02 kmol/s.
  stream.setMoleFlowRate(discharge.getMoles() / duration_);
  stream.setFromUnits(EquipmentUnitList(columnUnit_));
  // Set before the filter is handled, because the filtrate copies its category, label and company
  // code from this stream.
  setOutletStreamAttributes(stream, outlet_);

  if (outlet_.getFirstUnit100078()) {
    Contents passThrough = outlet_.getThirdContents();
    passThrough.setTime(t0);
    contentsStates_.add(passThrough);
    passThrough.setTime(end);
    contentsStates_.add(passThrough);
  }
  IEquipmentUnit* destination = outlet_.getDestinationUnit();
  if (IEquipmentUnit* filter = filterContents_.getEquipmentUnit()) {
    stream.setToUnits(EquipmentUnitList(filter));
    stream.setDescription(getStreamDescription(columnUnit_, filter, kUnpackWasteKind));
    // The stream into the filter is added here, since the call below overwrites the variable with
    // the filtrate, which is added after the branch.
    streams_.add(stream);
    splitAtInlineFilter(discharge, stream, destination, filter);
  } else {
    stream.setToUnits(EquipmentUnitList(destination));
    stream.setDescription(getStreamDescription(columnUnit_, destination, kUnpackWasteKind));
  }
  streams_.add(stream);

  if (destination) {
    Contents received = outlet_.getFirstContents();
    // The start is taken from the stream, so behind a filter the destination begins to receive
    // after the lead time.
    received.setTime(stream.getStartTime());
    contentsStates_.add(received);
    // Behind a filter the discharge no longer includes the cake, so the destination receives the
    // filtrate alone.
    received = received + discharge;
    received.setTime(end);
    contentsStates_.add(received);
  }
  createVentStreams(0, 0.0, nullptr);
  return 0;
}

// Both references are results: on return the discharge is what passed the filter and the stream
// runs from the filter to the destination.
void BatchUnpackColumnModel::splitAtInlineFilter(Contents& discharge, Stream& stream, IEquipmentUnit* destination,
                                                 IEquipmentUnit* filter) {
  const double lead = unpackLeadTime(outlet_);
  double solidsPercent = outlet_.getCakeSolidsPercent();
  double moisturePercent = outlet_.getCakeMoisturePercent();
  // Works on local copies, so the percentages stored in the outlet stay as they were entered.
  completeCakePercents(*this, getDefault(kCakeSolidsDefault), getDefault(kCakeMoistureDefault), solidsPercent,
                       moisturePercent);
  const Contents cake = takeFilterCake(discharge, solidsPercent, moisturePercent, this);
  // The cake is taken out here and added to the filter's contents below, so it is counted in one
  // place.
  discharge = discharge - cake;

  const double start = stream.getStartTime() + lead;
  const double end = stream.getEndTime();
  Stream filtrate = createStreamWithoutVapor(discharge);
  filtrate.setStartTime(start);
  filtrate.setEndTime(end);
  // The unpacking time is above 0 here, so the filtrate has time to flow.
  filtrate.setMoleFlowRate(discharge.getMoles() / (end - start));
  filtrate.setFromUnits(EquipmentUnitList(filter));
  filtrate.setToUnits(EquipmentUnitList(destination));
  filtrate.setDescription(getStreamDescription(filter, destination, kUnpackWasteKind));
  filtrate.setStreamCategoryID(stream.getStreamCategoryID());
  filtrate.setUserLabel(stream.getUserLabel());
  filtrate.setCompanyCode(stream.getCompanyCode());
  stream = filtrate;

  contentsStates_.add(filterContents_);
  Contents kept = filterContents_ + cake;
  kept.setTime(end);
  contentsStates_.add(kept);
  // The second filter takes up nothing: its contents are recorded unchanged at both times.
  if (secondFilterContents_.getEquipmentUnit()) {
    contentsStates_.add(secondFilterContents_);
    Contents second = secondFilterContents_;
    second.setTime(end);
    contentsStates_.add(second);
  }
}

}  // namespace bw
