// The fields an operation's readers looked up, judged by the step's record of what each
// operation type reads: a value not given is one case whether its row is absent or empty, and
// what it means is the record's say, not each reader's.
#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "database/DatabaseLocator.h"
#include "database/OperationDefaultsSet.h"
#include "database/FieldDataRows.h"
#include "database/FieldListEntries.h"
#include "database/OperationFields.h"
#include "foundation/TextHelpers.h"
#include "foundation/UnitsOfMeasure.h"
#include "operations/framework/Operation.h"

namespace bw {

namespace {

constexpr long kNeededNotGiven = 10000931;
constexpr long kDefaultTaken = 10001293;
constexpr long kGroupNotHeld = 10001450;
// The field type of a record row that stands for its group itself (at every index; at index N
// alone, field type -N).
constexpr long kTheGroupItself = 0;

// A field type as a list of alternatives names it: "flow rate (field 100018)", or its number.
std::string namedType(const OperationFields& record, long groupTypeID, long fieldTypeID) {
  const std::string name = record.fieldName(groupTypeID, fieldTypeID);
  return name.empty() ? std::to_string(fieldTypeID) : name + " (field " + std::to_string(fieldTypeID) + ")";
}

// What a field not given holds, as an error that it holds it tells it.
std::string shownNotGiven(FieldReadState state) {
  switch (state) {
    case FieldReadState::Absent: return "no row";
    case FieldReadState::Zero: return "0, which stands for not given";
    default: return "no value";
  }
}

}  // namespace

std::string Operation::fieldLabel(long fieldTypeID, long groupID) const {
  dao::Database* step = getStepId() >= 0 ? getStepDB(static_cast<unsigned long>(getStepId())) : nullptr;
  const OperationFields* record = OperationFields::of(step, getOperationTypeId());
  const std::string number = "field " + std::to_string(fieldTypeID) + " of group " + std::to_string(groupID);
  if (!record) return number;
  const std::map<long, GroupOwner> owners = groupOwners(step, {groupID});
  const auto owner = owners.find(groupID);
  return record->fieldLabel(owner == owners.end() ? 0 : owner->second.groupTypeID, fieldTypeID, groupID);
}

bool Operation::judgeFieldsRead(const std::vector<FieldRead>& lookedUp, const std::vector<FieldRead>& entriesReadAsZero) {
  bool needed = false;
  // What a simulate looks up again was judged by the read: a plan's batches pay nothing more.
  std::vector<FieldRead> reads;
  for (const FieldRead& read : lookedUp)
    if (!judgedFields_.contains({read.groupID, read.fieldTypeID})) reads.push_back(read);
  // A list's later entries not given, but those read as 0 by the list's own rule.
  std::vector<FieldRead> laterEntries;
  for (const FieldRead& entry : takeLaterEntriesNotGiven()) {
    bool readAsZero = false;
    for (const FieldRead& zero : entriesReadAsZero) readAsZero = readAsZero || zero.fieldID == entry.fieldID;
    if (!readAsZero && !judgedFields_.contains({entry.groupID, -entry.fieldID})) laterEntries.push_back(entry);
  }
  if (reads.empty() && entriesReadAsZero.empty() && laterEntries.empty()) return needed;
  dao::Database* step = getStepId() >= 0 ? getStepDB(static_cast<unsigned long>(getStepId())) : nullptr;
  // Without a record nothing is judged: the run's check of its data names the record missing.
  const OperationFields* record = OperationFields::of(step, getOperationTypeId());
  if (!record) return needed;
  // Only the groups of the fields read are asked for, and only once a field needs its entry.
  std::optional<std::map<long, GroupOwner>> owners;
  const auto ownerOf = [&](long groupID) -> const GroupOwner* {
    if (!owners) {
      std::vector<long> ids;
      ids.reserve(reads.size());
      for (const FieldRead& read : reads) ids.push_back(read.groupID);
      std::sort(ids.begin(), ids.end());
      owners = groupOwners(step, std::set<long>(ids.begin(), std::unique(ids.begin(), ids.end())));
    }
    const auto owner = owners->find(groupID);
    return owner == owners->end() ? nullptr : &owner->second;
  };
  const long operationType = getOperationTypeId();
  // Each read's entry, looked up when first needed: null where the record lists none.
  std::vector<std::optional<const OperationFieldEntry*>> entries(reads.size());
  const auto entryOf = [&](std::size_t index) -> const OperationFieldEntry* {
    std::optional<const OperationFieldEntry*>& entry = entries[index];
    if (!entry) {
      const FieldRead& read = reads[index];
      const GroupOwner* owner = ownerOf(read.groupID);
      // A group of another operation (one a field names) is its own operation's to judge.
      entry = owner && owner->operationID == getId()
                  ? record->find(operationType, owner->groupTypeID, read.fieldTypeID)
                  : nullptr;
    }
    return *entry;
  };
  const auto notGiven = [](const FieldRead& read, const OperationFieldEntry& entry) {
    return read.state == FieldReadState::Absent || read.state == FieldReadState::Empty ||
           (read.state == FieldReadState::Zero && entry.zeroNotGiven);
  };
  const auto given = [&](std::size_t index) {
    const FieldRead& read = reads[index];
    const OperationFieldEntry* entry = entryOf(index);
    return !(entry ? notGiven(read, *entry)
                   : read.state == FieldReadState::Absent || read.state == FieldReadState::Empty);
  };
  // What a field put to use by another holds: given, and not the value its absence means (a
  // filter of unit 0 is no filter, and its cake moisture is not used).
  const auto meaningOf = [&](long groupID, long fieldTypeID) {
    const GroupOwner* owner = ownerOf(groupID);
    const OperationFieldEntry* entry = owner ? record->find(operationType, owner->groupTypeID, fieldTypeID) : nullptr;
    return entry && entry->means == NotGivenMeans::Meaning ? entry->meaningValue : std::string();
  };
  const auto putToUse = [&](std::size_t index) {
    if (!given(index)) return false;
    const std::string meaning = meaningOf(reads[index].groupID, reads[index].fieldTypeID);
    return meaning.empty() || storedFieldGiven(step, reads[index].groupID, reads[index].fieldTypeID, meaning);
  };
  // A field of the same group; one the group's reader does not read counts where another group
  // of the operation gives it (an in-line filter named with the transfer, its cake apart).
  const auto givenInGroup = [&](long groupID, long fieldTypeID) {
    // Each (group, field type) is read once: a scan of the few reads beats building an index.
    for (std::size_t i = 0; i < reads.size(); ++i)
      if (reads[i].groupID == groupID && reads[i].fieldTypeID == fieldTypeID) return putToUse(i);
    for (std::size_t i = 0; i < reads.size(); ++i)
      if (reads[i].fieldTypeID == fieldTypeID && entryOf(i) && putToUse(i)) return true;
    // One the operation reads only while it simulates counts as the group holds it.
    return storedFieldGiven(step, groupID, fieldTypeID, meaningOf(groupID, fieldTypeID));
  };
  // A value given tells nothing unless an observer asks about the fields the record does not list.
  const bool observed = unlistedFieldObserved();

  for (std::size_t index = 0; index < reads.size(); ++index) {
    const FieldRead& read = reads[index];
    // An alternative named with an earlier field is judged with it.
    if (!judgedFields_.insert({read.groupID, read.fieldTypeID})) continue;
    if (read.state == FieldReadState::Given && !observed) continue;
    const OperationFieldEntry* entry = entryOf(index);
    if (!entry) {
      if (observed)
        if (const GroupOwner* owner = ownerOf(read.groupID); owner && owner->operationID == getId())
          notifyUnlistedField(operationType, owner->groupTypeID, read.fieldTypeID, read.groupID);
      continue;
    }
    if (!notGiven(read, *entry) || entry->means == NotGivenMeans::Meaning) continue;
    bool used = entry->whenGiven.empty();
    for (long other : entry->whenGiven) used = used || givenInGroup(read.groupID, other);
    bool alternativeGiven = false;
    for (long other : entry->unlessGiven) alternativeGiven = alternativeGiven || givenInGroup(read.groupID, other);
    if (!used || alternativeGiven) continue;
    // The alternatives not given either are this one fault, named with it.
    const GroupOwner* owner = ownerOf(read.groupID);
    std::string field = record->fieldLabel(owner ? owner->groupTypeID : 0, read.fieldTypeID, read.groupID);
    std::string alternatives;
    for (long other : entry->unlessGiven) {
      judgedFields_.insert({read.groupID, other});
      alternatives += (alternatives.empty() ? "" : ", ") + namedType(*record, owner ? owner->groupTypeID : 0, other);
    }
    if (!alternatives.empty()) field += " (or " + alternatives + ")";
    needed = needed || entry->means == NotGivenMeans::Needed;
    if (entry->means == NotGivenMeans::Needed)
      noteDataFault(kNeededNotGiven, field, shownNotGiven(read.state),
                    read.state == FieldReadState::Empty ? "and the operation needs one" : "and the operation needs a value");
    else
      noteDataFault(kDefaultTaken, field, shownNotGiven(read.state), withOperationDefaultValues(entry->taken), false);
  }
  // A later entry of a list is judged as its first row: needed, or a default taken. A list's
  // meaning is that of no rows at all; an entry of a list given is needed.
  if (!laterEntries.empty()) {
    std::vector<long> ids;
    for (const FieldRead& entry : laterEntries) ids.push_back(entry.groupID);
    std::sort(ids.begin(), ids.end());
    const std::map<long, GroupOwner> entryOwners =
        groupOwners(step, std::set<long>(ids.begin(), std::unique(ids.begin(), ids.end())));
    for (const FieldRead& entry : laterEntries) {
      const auto owner = entryOwners.find(entry.groupID);
      if (owner == entryOwners.end() || owner->second.operationID != getId()) continue;
      const OperationFieldEntry* listed = record->find(operationType, owner->second.groupTypeID, entry.fieldTypeID);
      if (!listed || (entry.state == FieldReadState::Zero && !listed->zeroNotGiven)) continue;
      if (!judgedFields_.insert({entry.groupID, -entry.fieldID})) continue;
      const std::string field = record->fieldLabel(owner->second.groupTypeID, entry.fieldTypeID, entry.groupID) +
                                ", entry " + std::to_string(entry.subGroupIndex);
      if (listed->means == NotGivenMeans::Default) {
        noteDataFault(kDefaultTaken, field, shownNotGiven(entry.state), withOperationDefaultValues(listed->taken), false);
      } else {
        needed = true;
        noteDataFault(kNeededNotGiven, field, shownNotGiven(entry.state), "and the list needs a value in every entry");
      }
    }
  }
  for (const FieldRead& entry : entriesReadAsZero) {
    // Entries are kept apart from the fields by their row, negated.
    if (!judgedFields_.insert({entry.groupID, -entry.fieldID})) continue;
    noteDataFault(kDefaultTaken, fieldLabel(entry.fieldTypeID, entry.groupID) + ", entry " +
                                     std::to_string(entry.subGroupIndex), "no value", "0 for the entry", false);
  }
  return needed;
}

void Operation::judgeGroupsNotHeld() {
  if (groupsNotHeld_.empty() && entryRecordsNotHeld_.empty()) return;
  dao::Database* step = getStepId() >= 0 ? getStepDB(static_cast<unsigned long>(getStepId())) : nullptr;
  const OperationFields* record = OperationFields::of(step, getOperationTypeId());
  if (!record) return;
  const long operationType = getOperationTypeId();
  // What the absence of a group means is the record's at its index or at every index; the
  // fields of a type not given are judged once, named with the first index without a meaning.
  const auto meaningful = [&](long type, long fieldType) {
    const OperationFieldEntry* group = record->find(operationType, type, fieldType);
    return group && group->means == NotGivenMeans::Meaning;
  };
  // `entry`: the list entry of that group lost the record; -1: the operation holds none.
  const auto judge = [&](long type, long index, long entry) {
    const std::string where =
        " of group type " + std::to_string(type) + (index >= 0 ? ", index " + std::to_string(index) : std::string()) +
        (entry >= 0 ? ", which the entry of group " + std::to_string(entry) + " does not hold,"
                    : ", which the operation does not hold,");
    const std::vector<std::pair<long, const OperationFieldEntry*>> fields = record->fieldsOfGroupType(operationType, type);
    std::set<long> named;
    bool told = false;
    for (const auto& [fieldType, listed] : fields) {
      // Nothing of the group is given: a field put to use by another one is not used.
      if (listed->means == NotGivenMeans::Meaning || !listed->whenGiven.empty() || named.contains(fieldType)) continue;
      std::string field = namedType(*record, type, fieldType);
      if (field.find(' ') == std::string::npos) field = "field " + field;
      std::string alternatives;
      for (long other : listed->unlessGiven) {
        named.insert(other);
        alternatives += (alternatives.empty() ? "" : ", ") + namedType(*record, type, other);
      }
      if (!alternatives.empty()) field += " (or " + alternatives + ")";
      field += where;
      told = true;
      if (entry >= 0 && listed->means == NotGivenMeans::Needed) {
        // The entry is read: what it needs of the record it cannot go without.
        noteDataFault(kNeededNotGiven, field, "no row", "and the entry needs a value");
        continue;
      }
      // A field needed where its group is held: without the group the reader goes without
      // it, and the operation's own checks refuse what it cannot run without. An optional
      // group the record has not yet given a meaning is then told, not refused.
      noteDataFault(kDefaultTaken, field, "no row",
                    listed->means == NotGivenMeans::Needed ? std::string("no value: the operation goes without the group")
                                                           : withOperationDefaultValues(listed->taken),
                    false);
    }
    // A group whose fields all have a meaning is still one the operation went without: the
    // record gives that absence no meaning of its own.
    if (!told && !fields.empty())
      noteDataFault(kGroupNotHeld, std::to_string(type),
                    (index >= 0 ? " (index " + std::to_string(index) + ")" : std::string()) +
                        (entry >= 0 ? " for the entry of group " + std::to_string(entry) : std::string()),
                    {}, false);
  };
  std::map<long, long> types;
  for (const auto& [type, index] : groupsNotHeld_)
    if (!meaningful(type, kTheGroupItself) && !(index >= 0 && meaningful(type, -index))) types.emplace(type, index);
  for (const auto& [type, index] : types) judge(type, index, -1);
  for (const auto& [type, entry] : entryRecordsNotHeld_)
    if (!meaningful(type, kTheGroupItself)) judge(type, -1, entry);
}

}  // namespace bw
