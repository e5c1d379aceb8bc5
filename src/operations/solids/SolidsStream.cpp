#include "operations/solids/SolidsStream.h"

#include "equipment/EquipmentUnit.h"
#include "foundation/EquipmentUnitList.h"
#include "foundation/MaterialHelpers.h"
#include "foundation/NumericHelpers.h"
#include "operations/framework/TransferSpec.h"
#include "operations/transfer/UnitContentsAtStart.h"

namespace bw {

Stream makeSolidsStream(const Contents& material, const std::string& base, EquipmentUnit* from, EquipmentUnit* to,
                        double start, double duration, const TransferSpec* labels) {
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

}  // namespace bw
