/*
 * Builds the streams and the before and after states that solids models record when material moves
 * between units. The take and refresh functions first store in a transfer what its units hold at
 * the start; the pair functions and recordMachinePassage then read those stored contents, so the
 * refresh has to come first. By convention a transfer's first contents belong to its destination,
 * the second to its source and the third to its pass-through unit. States are added in pairs, the
 * earlier one first.
 */
#include "operations/solids/SolidsStream.h"

#include "equipment/EquipmentUnit.h"
#include "foundation/EquipmentUnitList.h"
#include "foundation/MaterialHelpers.h"
#include "foundation/NumericHelpers.h"
#include "operations/framework/BatchOperation.h"
#include "operations/framework/EquipmentServiceSpec.h"
#include "operations/framework/Model.h"
#include "operations/framework/TransferSpec.h"
#include "operations/transfer/UnitContentsAtStart.h"

namespace bw {

Stream makeSolidsStream(const Contents& material, const std::string& base, EquipmentUnit* from, EquipmentUnit* to,
                        double start, double duration, const TransferSpec* labels) {
  // The start time is set on a copy, so the caller's material keeps its own time.
  Contents timed = material;
  timed.setTime(start);
  Stream stream = createStreamWithoutVaporOverDuration(timed, duration);
  routeSolidsStream(stream, base, from, to, start, duration, labels);
  return stream;
}

void routeSolidsStream(Stream& stream, const std::string& base, EquipmentUnit* from, EquipmentUnit* to, double start,
                       double duration, const TransferSpec* labels) {
  stream.setStartTime(start);
  stream.setEndTime(start + duration);
  stream.setFromUnits(EquipmentUnitList(from));
  stream.setToUnits(EquipmentUnitList(to));
  // The text grows only by the units present: base "Product stream" with a source tagged T1 and no
  // destination becomes "Product stream from T1."
  std::string description = base;
  if (from) description += " from " + from->getTag();
  if (to) description += " to " + to->getTag();
  stream.setDescription(description + ".");
  if (labels) {
    const long category = labels->getStreamField100092();
    stream.setStreamCategoryID(category == kMissingId ? 0 : static_cast<int>(category));
    stream.setUserLabel(labels->getStreamLabel());
    stream.setCompanyCode(labels->getStreamField100091());
  }
}

namespace {

// Null, a unit of another class and a unit whose type is not "Batch" all give null, so callers
// need a single test.
EquipmentUnit* batchUnitOf(IEquipmentUnit* unit) {
  auto* held = dynamic_cast<EquipmentUnit*>(unit);
  return held && held->getUnitType() == "Batch" ? held : nullptr;
}

}  // namespace

void addReceivedPair(Array<Contents>& states, const TransferSpec& transfer, const Contents& received,
                     double duration) {
  if (!transfer.getDestinationUnit()) return;
  const Contents before = transfer.getFirstContents();
  Contents after = before + received;
  // The later time is counted from the state before: contents at 100 s and a duration of 60 s give
  // a second state at 160 s.
  after.setTime(before.getTime() + duration);
  states.add(before);
  states.add(after);
}

void takeFeedContentsAtStart(TransferSpec& transfer, double start) {
  if (EquipmentUnit* source = batchUnitOf(transfer.getFirstUnit100019()))
    transfer.setSecondContents(unitContentsAtStart(source, start));
  if (EquipmentUnit* passThrough = batchUnitOf(transfer.getFirstUnit100078()))
    transfer.setThirdContents(unitContentsAtStart(passThrough, start));
}

void takeOutletContentsAtStart(TransferSpec& transfer, double start) {
  if (EquipmentUnit* passThrough = batchUnitOf(transfer.getFirstUnit100078()))
    transfer.setThirdContents(unitContentsAtStart(passThrough, start));
  // Unlike the pass-through unit, the destination is taken whatever its unit type.
  if (auto* destination = dynamic_cast<EquipmentUnit*>(transfer.getDestinationUnit()))
    transfer.setFirstContents(unitContentsAtStart(destination, start));
}

void addUnchangedPassThroughPair(Array<Contents>& states, const TransferSpec& transfer, double duration) {
  if (!transfer.getFirstUnit100078()) return;
  Contents contents = transfer.getThirdContents();
  states.add(contents);
  contents.addTime(duration);
  states.add(contents);
}

// With the destination included, this does the same as takeOutletContentsAtStart; without it, the
// transfer's first contents stay as they were.
void refreshSolidsTransfer(TransferSpec& transfer, double start, bool withDestination) {
  auto* unit = dynamic_cast<EquipmentUnit*>(transfer.getFirstUnit100078());
  if (unit && unit->getUnitType() == "Batch") transfer.setThirdContents(unitContentsAtStart(unit, start));
  if (!withDestination) return;
  if (auto* destination = dynamic_cast<EquipmentUnit*>(transfer.getDestinationUnit()))
    transfer.setFirstContents(unitContentsAtStart(destination, start));
}

void holdOverNoTime(Model& model, Contents& moving, double duration, const std::string& what) {
  // A NaN duration fails this test as well and is treated like 0.
  if (duration > 0.0) return;
  if (moving.getMoles() > 0.0) model.addMessage(10000912, what);
  // This has to happen before the material is subtracted from its source or added to a
  // destination, or the states would show a movement that no stream carries.
  moving.setMoles(0.0);
}

// The states come first because the common start time is read from them; the service and streams
// follow. Portions without moles get no stream.
void recordMachinePassage(Model& model, const MachinePassage& passage) {
  Array<Contents>& states = *model.getContentsStates();
  Array<Stream>& streams = *model.getStreams();
  const Contents& source = passage.source;
  const double duration = passage.duration;
  if (source.getMoles() > 0.0) {
    states.add(source);
    Contents after = source - passage.taken;
    after.setTime(source.getTime() + duration);
    states.add(after);
  }
  auto* destination = dynamic_cast<EquipmentUnit*>(passage.outlet.getDestinationUnit());
  if (destination) {
    const Contents before = passage.outlet.getFirstContents();
    Contents after = before + passage.product;
    after.setTime(before.getTime() + duration);
    states.add(before);
    states.add(after);
  }
  auto* sourceUnit = dynamic_cast<EquipmentUnit*>(source.getEquipmentUnit());
  double start = source.getTime();
  // The first state in the model sets the start, even if it was there before this call. With an
  // empty source and no earlier states, that is the destination's state: if it stands at 300 s,
  // the service and the product stream start at 300 s. The operation's start serves only when
  // there is no state and the source is in no unit.
  if (!states.isEmpty()) {
    start = states[0].getTime();
  } else if (!sourceUnit && model.getOperation()) {
    start = model.getOperation()->getStartTime();
  }
  if (passage.service) {
    // The model receives a copy, so times and machine must be set before the add.
    passage.service->setStartTime(start);
    passage.service->setEndTime(start + duration);
    passage.service->setEquipmentUnit(passage.machine);
    model.getEquipmentServices()->add(*passage.service);
  }
  // This stream starts at the source's own time, which can differ from the common start used for
  // the product and the loss.
  if (passage.taken.getMoles() > 0.0)
    streams.add(makeSolidsStream(passage.taken, "Transfer stream", sourceUnit, passage.machine, source.getTime(),
                                 duration, &passage.feed));
  if (passage.product.getMoles() > 0.0)
    streams.add(makeSolidsStream(passage.product, "Product stream", passage.machine, destination, start, duration,
                                 &passage.outlet));
  // Without a destination the description names only the machine, and without labels the stream
  // gets no category, user label or company code.
  if (passage.loss.getMoles() > 0.0)
    streams.add(makeSolidsStream(passage.loss, "Product loss stream", passage.machine, nullptr, start, duration,
                                 nullptr));
  addUnchangedPassThroughPair(states, passage.feed, duration);
  if (passage.product.getMoles() > 0.0) addUnchangedPassThroughPair(states, passage.outlet, duration);
}

}  // namespace bw
