// The fields an operation's readers looked up, judged by the step's record of what each
// operation type reads: a value not given is one case whether its row is absent or empty, and
// what it means is the record's say, not each reader's.
#include <map>
#include <set>
#include <string>
#include <utility>

#include "database/DatabaseLocator.h"
#include "database/FieldDataRows.h"
#include "database/OperationFields.h"
#include "operations/framework/Operation.h"

namespace bw {

namespace {

constexpr long kNeededNotGiven = 10000931;
constexpr long kDefaultTaken = 10001293;

std::string fieldLabel(long fieldTypeID, long groupID) {
  return std::to_string(fieldTypeID) + " of group " + std::to_string(groupID);
}

std::string shownNotGiven(FieldReadState state) {
  switch (state) {
    case FieldReadState::Absent: return "nothing (its row is absent)";
    case FieldReadState::Zero: return "0, which stands for not given";
    default: return "no value";
  }
}

}  // namespace

bool Operation::judgeFieldsRead(const std::vector<FieldRead>& lookedUp, const std::vector<FieldRead>& entriesReadAsZero) {
  bool needed = false;
  // What a simulate looks up again was judged by the read: a plan's batches pay nothing more.
  std::vector<FieldRead> reads;
  for (const FieldRead& read : lookedUp)
    if (!judgedFields_.count({read.groupID, read.fieldTypeID})) reads.push_back(read);
  if (reads.empty() && entriesReadAsZero.empty()) return needed;
  dao::Database* step = getStepId() >= 0 ? getStepDB(static_cast<unsigned long>(getStepId())) : nullptr;
  // Without a record nothing is judged: the run's check of its data names the record missing.
  const OperationFields* record = OperationFields::of(step);
  if (!record) return needed;
  std::set<long> groupIDs;
  for (const FieldRead& read : reads) groupIDs.insert(read.groupID);
  for (const FieldRead& entry : entriesReadAsZero) groupIDs.insert(entry.groupID);
  const std::map<long, GroupOwner> owners = groupOwners(step, groupIDs);
  const long operationType = getOperationTypeId();
  const auto entryOf = [&](long groupID, long fieldTypeID) -> const OperationFieldEntry* {
    const auto owner = owners.find(groupID);
    // A group of another operation (one a field names) is its own operation's to judge.
    if (owner == owners.end() || owner->second.operationID != getId()) return nullptr;
    return record->find(operationType, owner->second.groupTypeID, fieldTypeID);
  };
  const auto notGiven = [](const FieldRead& read, const OperationFieldEntry& entry) {
    return read.state == FieldReadState::Absent || read.state == FieldReadState::Empty ||
           (read.state == FieldReadState::Zero && entry.zeroNotGiven);
  };
  std::map<std::pair<long, long>, const FieldRead*> byField;
  for (const FieldRead& read : reads) byField.emplace(std::pair{read.groupID, read.fieldTypeID}, &read);
  const auto given = [&](const FieldRead& read) {
    const OperationFieldEntry* entry = entryOf(read.groupID, read.fieldTypeID);
    return !(entry ? notGiven(read, *entry)
                   : read.state == FieldReadState::Absent || read.state == FieldReadState::Empty);
  };
  // A field of the same group; one the group's reader does not read counts where another group
  // of the operation gives it (an in-line filter named with the transfer, its cake apart).
  const auto givenInGroup = [&](long groupID, long fieldTypeID) {
    if (const auto found = byField.find({groupID, fieldTypeID}); found != byField.end()) return given(*found->second);
    for (const FieldRead& read : reads)
      if (read.fieldTypeID == fieldTypeID && entryOf(read.groupID, fieldTypeID) && given(read)) return true;
    // One the operation reads only while it simulates counts as the group holds it.
    return storedFieldGiven(step, groupID, fieldTypeID);
  };

  for (const FieldRead& read : reads) {
    // An alternative named with an earlier field is judged with it.
    if (!judgedFields_.insert({read.groupID, read.fieldTypeID}).second) continue;
    const OperationFieldEntry* entry = entryOf(read.groupID, read.fieldTypeID);
    if (!entry) {
      if (unlistedFieldObserved())
        if (const auto owner = owners.find(read.groupID); owner != owners.end() && owner->second.operationID == getId())
          notifyUnlistedField(operationType, owner->second.groupTypeID, read.fieldTypeID, read.groupID);
      continue;
    }
    if (!notGiven(read, *entry) || entry->means == NotGivenMeans::Meaning) continue;
    bool used = entry->whenGiven.empty();
    for (long other : entry->whenGiven) used = used || givenInGroup(read.groupID, other);
    bool alternativeGiven = false;
    for (long other : entry->unlessGiven) alternativeGiven = alternativeGiven || givenInGroup(read.groupID, other);
    if (!used || alternativeGiven) continue;
    // The alternatives not given either are this one fault, named with it.
    std::string field = fieldLabel(read.fieldTypeID, read.groupID);
    std::string alternatives;
    for (long other : entry->unlessGiven) {
      judgedFields_.insert({read.groupID, other});
      alternatives += (alternatives.empty() ? "" : ", ") + std::to_string(other);
    }
    if (!alternatives.empty()) field += " (or " + alternatives + ")";
    needed = needed || entry->means == NotGivenMeans::Needed;
    if (entry->means == NotGivenMeans::Needed)
      noteDataFault(kNeededNotGiven, field, shownNotGiven(read.state),
                    read.state == FieldReadState::Empty ? "and the operation needs one" : "and the operation needs a value");
    else
      noteDataFault(kDefaultTaken, field, shownNotGiven(read.state), entry->taken, false);
  }
  for (const FieldRead& entry : entriesReadAsZero) {
    // Entries are kept apart from the fields by their row, negated.
    if (!judgedFields_.insert({entry.groupID, -entry.fieldID}).second) continue;
    noteDataFault(kDefaultTaken, fieldLabel(entry.fieldTypeID, entry.groupID) + ", entry " +
                                     std::to_string(entry.subGroupIndex), "no value", "0 for the entry", false);
  }
  return needed;
}

}  // namespace bw
