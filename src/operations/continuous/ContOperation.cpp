#include "operations/continuous/ContOperation.h"

#include <algorithm>

#include "equipment/ContEquipmentUnit.h"
#include "foundation/Stream.h"
#include "foundation/TextHelpers.h"
#include "platform/host/MessageSink.h"

namespace bw {

ContOperation::ContOperation(long operationID, const std::string& label, IUnitProcedure* owner)
    : Operation(operationID, label, owner) {
  startTime_ = 0;
  endTime_ = 0;
}

int ContOperation::simulate(int) {
  showMessage("ERROR: Called ContOperation::simulate(int)");
  return 0;
}

void ContOperation::readData(dao::Database*) { showMessage("ERROR: Called ContOperation::readData (CDaoDatabase *)"); }

double ContOperation::getSimulationTime() {
  showMessage("ERROR: Called ContOperation::getSimulationTime(void)");
  return 0;
}

bool ContOperation::overlapsPreviousBatch(int batch) const {
  const IEquipmentUnit* source = getCurrentUnit();
  if (!source || !equalsIgnoreCase(source->getClassName(), "Buffer Tank")) return false;
  const auto* unit = dynamic_cast<const ContEquipmentUnit*>(getProcessingUnit());
  double firstStart = op::kNotGiven;
  double lastEnd = 0;
  if (unit) {
    for (const StreamTableEntry* entry : unit->getStreamTableEntriesOfBatch(batch)) {
      if (const Stream* stream = entry ? entry->getStream() : nullptr) firstStart = std::min(firstStart, stream->getStartTime());
    }
    for (const StreamTableEntry* entry : unit->getStreamTableEntriesOfBatch(batch - 1)) {
      if (const Stream* stream = entry ? entry->getStream() : nullptr) lastEnd = std::max(lastEnd, stream->getEndTime());
    }
  }
  return lastEnd >= firstStart;
}

}  // namespace bw
