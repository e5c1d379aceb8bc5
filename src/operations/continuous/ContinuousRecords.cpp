/*
 * Turns group ids into parameter records that the caller owns, with null standing for a group the
 * operation lacks. The cake table reader builds on the component reader and merges two records
 * into one, while the two outlet helpers take the possibly null outlet record, so callers need no
 * test of their own.
 */
#include "operations/continuous/ContinuousRecords.h"

#include "database/OperationComponentSpec.h"
#include "equipment/Utility.h"
#include "foundation/NumericHelpers.h"
#include "operations/continuous/ContOperation.h"
#include "operations/framework/Operation.h"
#include "operations/framework/TransferSpec.h"

namespace bw {

std::unique_ptr<TransferSpec> readOutletRecord(ContOperation& operation, long stepID, long groupID) {
  if (groupID == kMissingId) return nullptr;
  auto outlet = std::make_unique<TransferSpec>(&operation, stepID, groupID);
  // The destination is known only once the record has been read, so the refusal comes after its
  // construction.
  operation.refuseOutletIntoProcessUnit(groupID, outlet->getDestinationUnit());
  return outlet;
}

std::unique_ptr<OperationComponentSpec> readComponentRecord(Operation& operation, long stepID, long groupID,
                                                            std::initializer_list<long> needed) {
  if (groupID == kMissingId) return nullptr;
  auto record = std::make_unique<OperationComponentSpec>(&operation, stepID, groupID);
  record->needListsOfComponents(needed);
  return record;
}

std::unique_ptr<Utility> readUtilityRecord(long stepID, long groupID) {
  if (groupID == kMissingId) return nullptr;
  return std::make_unique<Utility>(stepID, groupID);
}

std::unique_ptr<OperationComponentSpec> readCakeTableRecord(Operation& operation, long stepID, long tableGroupID,
                                                            long componentGroupID) {
  std::unique_ptr<OperationComponentSpec> record = readComponentRecord(operation, stepID, tableGroupID);
  // Only the table is asked for list 100047, because its percents are the ones kept whenever it
  // exists.
  std::unique_ptr<OperationComponentSpec> table = readComponentRecord(operation, stepID, componentGroupID, {100047});
  if (!table) return record;
  if (!record) return table;
  // Components and percents are replaced together, since the percents belong to the table's
  // components and would not match those of the settings record.
  record->setComponents(table->getComponents());
  record->setValueList100047(table->getValueList100047());
  return record;
}

IEquipmentUnit* outletDestinationOf(const TransferSpec* outlet) {
  return outlet ? outlet->getDestinationUnit() : nullptr;
}

OutletStreamData outletStreamDataOf(const TransferSpec* outlet) {
  if (!outlet) return {};
  return OutletStreamData(outlet->getStreamField100092(), outlet->getStreamLabel(), outlet->getStreamField100091());
}

}  // namespace bw
