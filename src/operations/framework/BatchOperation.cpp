/*
 * Supplies batch operations with their times and with lookups from a group type and index to a
 * group id, from which records are built. The lookups come in two kinds: findGroup treats an
 * unreadable store like a missing group, while the OrNoteFault methods record a data fault for it.
 * A lookup in the operation's own step goes through singleGroup, one in another step through a
 * group data set. describeField words the messages about defaulted fields and uses ownGroupTypeOf
 * when the caller gives no group type.
 */
#include "operations/framework/BatchOperation.h"

#include "database/DatabaseLocator.h"
#include "database/GroupDataSet.h"
#include "database/OperationComponentSpec.h"
#include "database/OperationFields.h"
#include "equipment/Utility.h"
#include "operations/framework/DebugTrace.h"
#include "platform/host/MessageSink.h"

namespace bw {

namespace {

constexpr long kUnreadableGroup = 10000939;

}  // namespace

BatchOperation::BatchOperation(long operationID, const std::string& label, IUnitProcedure* owner)
    : Operation(operationID, label, owner) {
  // The times are inherited members, so they can be set only in the body and not in the
  // initializer list.
  startTime_ = 0;
  endTime_ = 0;
}

BatchOperation::BatchOperation(const BatchOperation& other) : Operation(other) {
  startTime_ = other.startTime_;
  endTime_ = other.endTime_;
}

int BatchOperation::simulate(int) {
  showMessage("ERROR: Called BatchOperation::simulate(int)");
  return 0;
}

void BatchOperation::readData(dao::Database*) { showMessage("ERROR: Called BatchOperation::readData (CDaoDatabase *)"); }

double BatchOperation::getSimulationTime() {
  writeDebugTrace("In BatchOperation::getSimulationTime(void)");
  // A start of 600 s and an end of 4200 s give 3600 s.
  return endTime_ - startTime_;
}

void BatchOperation::scaleAmount(double* amount, double factor) {
  // The marker must stay exact: 1e35 times 2 would be 2e35, which no longer compares equal to not
  // given.
  if (*amount != op::kNotGiven) *amount *= factor;
}

namespace {

// The first group of the type and index of another step's copy of the operation, looked up as
// asked: only the operation's own step is its data. `readable` false where it cannot be read.
long groupOfAnotherStep(const BatchOperation& operation, long stepID, long groupTypeID, long groupIndex,
                        bool* readable) {
  // findGroup returns early when the operation has no data set of its own, so the shared instance
  // is reached only through findGroupOrNoteFault.
  CGroupDataSet* groups = operation.getGroupDataSet() ? operation.getGroupDataSet() : CGroupDataSet::Instance();
  *readable = groups->OpenSet(static_cast<unsigned long>(stepID), operation.getId(), groupTypeID, groupIndex, -1);
  return *readable ? groups->m_GroupID : op::kMissingId;
}

}  // namespace

long BatchOperation::findGroup(long stepID, long groupTypeID, long groupIndex) const {
  if (!getGroupDataSet() || stepID < 0) return op::kMissingId;
  bool readable = true;
  // The readable flag is dropped here, so the caller cannot tell an unreadable store from a
  // missing group; findGroupOrNoteFault is the lookup that can.
  return stepID == getStepId() ? singleGroup(groupTypeID, groupIndex)
                               : groupOfAnotherStep(*this, stepID, groupTypeID, groupIndex, &readable);
}

// The fields 100068, 100018 and 100004 give "100068 (or 100018, 100004)"; a single field has no
// brackets and an empty list gives an empty text.
std::string fieldTypesText(const std::vector<long>& fieldTypeIDs) {
  std::string text;
  for (std::size_t i = 0; i < fieldTypeIDs.size(); ++i)
    text += (i == 0 ? "" : i == 1 ? " (or " : ", ") + std::to_string(fieldTypeIDs[i]);
  if (fieldTypeIDs.size() > 1) text += ")";
  return text;
}

std::string BatchOperation::describeField(long groupTypeID, long groupIndex, const std::vector<long>& fieldTypeIDs,
                                          long groupID) const {
  // The type is derived only when the caller gave neither type nor group, and the test for an
  // empty list guards front().
  if (groupTypeID == 0 && groupID == op::kMissingId && !fieldTypeIDs.empty())
    groupTypeID = ownGroupTypeOf(fieldTypeIDs.front());
  // Each field by its name where the record gives one: "time (field 100068) (or flow rate (field
  // 100018))"; by its number alone otherwise.
  dao::Database* step = getStepId() >= 0 ? getStepDB(static_cast<unsigned long>(getStepId())) : nullptr;
  const OperationFields* record = OperationFields::of(step, getOperationTypeId());
  const auto named = [&](long fieldTypeID) {
    const std::string name = record ? record->fieldName(groupTypeID, fieldTypeID) : std::string();
    return name.empty() ? "field " + std::to_string(fieldTypeID) : name + " (field " + std::to_string(fieldTypeID) + ")";
  };
  std::string text = "Operation " + getName() + ": ";
  if (fieldTypeIDs.empty()) text += "field " + fieldTypesText(fieldTypeIDs);
  for (std::size_t i = 0; i < fieldTypeIDs.size(); ++i)
    text += (i == 0 ? "" : i == 1 ? " (or " : ", ") + named(fieldTypeIDs[i]);
  if (fieldTypeIDs.size() > 1) text += ")";
  // A given group id is used unchecked; otherwise the group is looked up by type and index, and a
  // failed lookup changes the ending of the message.
  const long group = groupID != op::kMissingId ? groupID : heldGroup(groupTypeID, groupIndex);
  if (group != op::kMissingId) return text + " of group " + std::to_string(group);
  return text + " of group type " + std::to_string(groupTypeID) + ", which the operation does not hold";
}

long BatchOperation::ownGroupTypeOf(long fieldTypeID) const {
  dao::Database* step = getStepId() >= 0 ? getStepDB(static_cast<unsigned long>(getStepId())) : nullptr;
  const OperationFields* record = OperationFields::of(step, getOperationTypeId());
  if (!record) return 0;
  // The operation type's own group before the records every operation shares (charges,
  // transfers), and one the operation holds before one it does not.
  const std::vector<long> types = record->groupTypesHolding(getOperationTypeId(), fieldTypeID);
  long best = 0;
  // One above the worst rank, so the first type listed is taken whatever its rank.
  int bestRank = 4;
  for (const long type : types) {
    // A type for which the record also finds the field under operation type 0 is one that
    // operations share.
    const bool own = !record->find(0, type, fieldTypeID);
    const bool held = heldGroup(type, -1) != op::kMissingId;
    // Being held outweighs being the operation's own: a shared type that is held ranks 1 and beats
    // an own type that is not held, which ranks 2.
    const int rank = own && held ? 0 : held ? 1 : own ? 2 : 3;
    // The strict comparison keeps the earlier type when two have the same rank.
    if (rank < bestRank) {
      best = type;
      bestRank = rank;
    }
  }
  return best;
}

long BatchOperation::findGroupOrNoteFault(long stepID, long groupTypeID, long groupIndex) {
  if (stepID < 0) return op::kMissingId;
  bool readable = true;
  const long group = stepID == getStepId() ? singleGroup(groupTypeID, groupIndex, &readable)
                                           : groupOfAnotherStep(*this, stepID, groupTypeID, groupIndex, &readable);
  // Only a failed read is a fault; a group that is simply absent returns the missing id without
  // one.
  if (!readable) noteDataFault(kUnreadableGroup, std::to_string(groupTypeID));
  return group;
}

Array<long> BatchOperation::findGroupsWithoutIndexOrNoteFault(long stepID, long groupTypeID) {
  Array<long> found;
  if (stepID < 0) return found;
  bool readable = true;
  const std::vector<ListedGroup> groups = groupsOfType(groupTypeID, &readable);
  if (!readable) {
    noteDataFault(kUnreadableGroup, std::to_string(groupTypeID));
    return found;
  }
  // A group without an index carries the missing id in groupIndex, so the comparison picks exactly
  // those and keeps the order of the list.
  for (const ListedGroup& group : groups)
    if (group.groupIndex == op::kMissingId) found.add(group.groupID);
  return found;
}

std::unique_ptr<OperationComponentSpec> BatchOperation::readComponentSpec(long stepID, long groupTypeID,
                                                                          long groupIndex,
                                                                          std::initializer_list<long> needed) {
  const long groupID = findGroup(stepID, groupTypeID, groupIndex);
  if (groupID == op::kMissingId) return nullptr;
  auto spec = std::make_unique<OperationComponentSpec>(this, stepID, groupID);
  // The needed lists are declared after construction, once the record exists to check them against
  // its components.
  spec->needListsOfComponents(needed);
  return spec;
}

std::unique_ptr<Utility> BatchOperation::readUtility(long stepID, long groupIndex) {
  const long groupID = findGroup(stepID, 200011, groupIndex);
  if (groupID == op::kMissingId) return nullptr;
  return std::make_unique<Utility>(stepID, groupID);
}

}  // namespace bw
