// The part of an operation's parameters that every operation has: schedule constraints,
// labour, measured properties, other costs, power, and its model type and name.

#include <utility>

#include "database/ConditionalLogicSets.h"
#include "database/CostCategorySets.h"
#include "database/FieldDataSet.h"
#include "database/GroupDataSet.h"
#include "database/ModelsLibrarySet.h"
#include "database/RecipeChartSets.h"
#include "foundation/TextHelpers.h"
#include "foundation/UnitsOfMeasure.h"
#include "operations/framework/FieldRows.h"
#include "operations/framework/Operation.h"
#include "platform/host/MessageSink.h"

namespace bw {

namespace {

// The constants ending in Group are group types, used to find a group of the step; the others are
// field types, looked up inside that group.
constexpr long kLaborGroup = 200070;
constexpr long kLaborGrade = 100157;
constexpr long kOperators = 100045;
constexpr long kLaborStartDelay = 100006;
constexpr long kLaborDuration = 100014;
constexpr long kMeasuredGroup = 200081;
constexpr long kMeasuredEquipment = 100094;
constexpr long kMeasuredKind = 100168;
constexpr long kMeasuredValue = 100167;
constexpr long kOtherCostGroup = 200082;
constexpr long kCostItem = 100179;
constexpr long kCost = 100180;
constexpr long kPowerGroup = 200094;
constexpr long kPower = 100223;

// A stored value in its unit, converted to internal units; not given stays not given.
double toInternal(const std::string& unit, double value) {
  // The marker must skip the conversion, since a converted marker would no longer compare equal to
  // kNotGiven in later tests.
  if (value == op::kNotGiven) return value;
  return convertUserToInternalUnits(unit, value, 1.0, 1.0);
}

// Cost per s of a labour grade; 0 when the grade is missing or its cost is not positive.
double laborCostRate(long gradeID) {
  CLaborCategorySet grade;
  double rate = 0;
  // The order matters: the cost is looked at only after the set has opened on a row and the field
  // is known not to be null.
  if (grade.OpenSet(gradeID) && !grade.IsEOF() && !grade.IsFieldNull(&grade.m_Cost) && grade.m_Cost > 0 &&
      grade.m_Cost != op::kNotGiven)
    rate = toInternal(grade.m_CostUOM, grade.m_Cost);
  grade.CloseSet();
  return rate;
}

// The list slot of a row's SubGroupIndex; null, after the out-of-bounds message, outside 1..n.
template <class Record>
Record* slotOf(Array<Record>& records, long subGroupIndex) {
  // Stored indexes count from 1. With 3 records, index 1 gives element 0 and index 3 gives element
  // 2, while 0 or 4 gives the message and null.
  if (subGroupIndex < 1 || subGroupIndex > records.getCount()) {
    showMessage(kArrayOutOfBoundsText);
    return nullptr;
  }
  return &records[static_cast<int>(subGroupIndex - 1)];
}

// The rows of one group's list-valued field types, put into records by SubGroupIndex.
class GroupRows {
 public:
  GroupRows(CFieldDataSet* set, long stepID, long groupID) : set_(set), stepID_(stepID), groupID_(groupID) {}

  // As many fresh records as the field type has rows; false when it has none or the set
  // cannot be opened.
  template <class Record>
  bool makeRecords(long fieldTypeID, Array<Record>* records) const {
    int count = 0;
    // The row count alone sets the list's size, so this must run before fill. Rows with indexes 1,
    // 2 and 4 make 3 records: index 4 then falls outside the list, and the third record keeps its
    // fresh values. On false, the caller's list is untouched.
    if (!forEachRow(set_, stepID_, groupID_, fieldTypeID, true, [&](const CFieldDataSet&) { ++count; }) || count == 0)
      return false;
    records->removeAll();
    for (int i = 0; i < count; ++i) records->add(Record());
    return true;
  }
  // Calls fill(record, row) for each row of the field type on the record of its index.
  template <class Record, class Fill>
  void fill(long fieldTypeID, bool convert, Array<Record>& records, Fill&& fill) const {
    forEachRow(set_, stepID_, groupID_, fieldTypeID, convert, [&](const CFieldDataSet& row) {
      // Rows without a slot are skipped. When two rows share an index, both write to the same
      // record and the later one wins.
      if (Record* record = slotOf(records, row.m_SubGroupIndex)) fill(*record, row);
    });
  }

 private:
  // Borrowed from the caller; this class neither closes nor frees it.
  CFieldDataSet* set_;
  long stepID_;
  long groupID_;
};

}  // namespace

// False means the groups could not be read. True with kMissingId means they were read and none of
// this type exists, a difference the labour and measured property readers depend on.
bool Operation::openGroup(long groupTypeID, long* groupID) const {
  bool readable = true;
  *groupID = singleGroup(groupTypeID, -1, &readable);
  return readable;
}

long Operation::singleGroup(long groupTypeID, long groupIndex, bool* readable) const {
  CGroupDataSet* groups = groupDataSet_ ? groupDataSet_ : CGroupDataSet::Instance();
  const long stepID = getStepId();
  // Set to false up front so that the early return reports failure; it turns true only once the
  // set has opened.
  if (readable) *readable = false;
  if (!groups || stepID < 0 ||
      !groups->OpenSet(static_cast<unsigned long>(stepID), operationID_, groupTypeID, groupIndex, -1))
    return op::kMissingId;
  if (readable) *readable = true;
  const long first = groups->m_GroupID;
  if (first == op::kMissingId || groups->IsEOF()) {
    if (noteGroupsNotHeld_) groupsNotHeld_.insert({groupTypeID, groupIndex});
    return first;
  }
  // Groups of one type that differ in index are different records (a cake's and a wash's).
  const auto indexOf = [&] { return groups->IsFieldNull(&groups->m_GroupIndex) ? op::kMissingId : groups->m_GroupIndex; };
  // Only a different group with the first one's index counts as a second. For groups 7, 8 and 9
  // with indexes 0, 1 and 0, group 8 is passed over and the pair 7 and 9 is noted. The first group
  // is returned either way.
  const long firstIndex = indexOf();
  for (groups->MoveNext(); !groups->IsEOF(); groups->MoveNext())
    if (!groups->IsFieldNull(&groups->m_GroupID) && groups->m_GroupID != first && indexOf() == firstIndex) {
      secondGroups_.insert({groupTypeID, first, groups->m_GroupID});
      break;
    }
  return first;
}

std::vector<Operation::ListedGroup> Operation::groupsOfType(long groupTypeID, bool* readable, bool bySequence) const {
  std::vector<ListedGroup> listed;
  CGroupDataSet* groups = groupDataSet_ ? groupDataSet_ : CGroupDataSet::Instance();
  const long stepID = getStepId();
  if (readable) *readable = false;
  if (!groups || stepID < 0) return listed;
  // The set may be shared with other readers, so its sort is put back after the rows are copied,
  // before the failure return as well. Otherwise later listings would inherit the sequence order.
  const std::string previousSort = groups->getSort();
  if (bySequence) groups->setSort("SequenceNumber");
  const bool opened = groups->OpenSet(static_cast<unsigned long>(stepID), operationID_, groupTypeID, -1, -1);
  if (opened)
    for (; !groups->IsEOF(); groups->MoveNext())
      if (!groups->IsFieldNull(&groups->m_GroupID) && groups->m_GroupID != op::kMissingId)
        listed.push_back({groups->m_GroupID,
                          groups->IsFieldNull(&groups->m_GroupIndex) ? op::kMissingId : groups->m_GroupIndex,
                          groups->m_SequenceNumber});
  if (bySequence) groups->setSort(previousSort);
  if (!opened) return listed;
  if (readable) *readable = true;
  if (listed.empty() && noteGroupsNotHeld_) groupsNotHeld_.insert({groupTypeID, -1});
  return listed;
}

std::vector<Operation::ListedGroup> Operation::entryRecords(long groupTypeID, long entryGroupID,
                                                            const std::function<bool(const ListedGroup&)>& ofEntry) const {
  // Noting is off during the listing so that an empty type is not recorded for the operation as a
  // whole. It is back on, if it was before, by the time the result is tested, and the gap is then
  // recorded against this one entry. A charge without a utility, for example, is noted under its
  // own group ID.
  const bool noting = std::exchange(noteGroupsNotHeld_, false);
  bool readable = true;
  std::vector<ListedGroup> records = groupsOfType(groupTypeID, &readable);
  noteGroupsNotHeld_ = noting;
  std::erase_if(records, [&](const ListedGroup& group) { return !ofEntry(group); });
  // The readable test keeps a failed read from being recorded as an absent record.
  if (records.empty() && readable && noteGroupsNotHeld_) entryRecordsNotHeld_.insert({groupTypeID, entryGroupID});
  return records;
}

// Looks a group up without recording its absence, for callers to whom a missing group is no gap. A
// second group with the same index is still noted by singleGroup.
long Operation::heldGroup(long groupTypeID, long groupIndex) const {
  const bool noting = std::exchange(noteGroupsNotHeld_, false);
  const long group = singleGroup(groupTypeID, groupIndex);
  noteGroupsNotHeld_ = noting;
  return group;
}

void Operation::readCommonData() {
  fieldDataSet_ = CFieldDataSet::Instance();
  groupDataSet_ = CGroupDataSet::Instance(0);

  // Everything collected by an earlier read is dropped before the readers run, because the group
  // lookups add to these sets as they go; clearing later would lose their notes.
  requestedIDs_.removeAll();
  secondGroups_.clear();
  groupsNotHeld_.clear();
  entryRecordsNotHeld_.clear();
  equipmentUnits_.removeAll();
  usedUnitCount_ = 0;
  dataValid_ = false;
  dataFaults_.clear();

  readScheduleConstraints();
  readVents();
  readEmissionControlPaths();
  readLaborRequirements();
  readMeasuredProperties();
  readOtherCosts();
  readPower();

  const long stepID = getStepId();
  COperationSet row;
  modelTypeID_ = 0;
  if (stepID >= 0 && row.OpenSet(static_cast<unsigned long>(stepID), operationID_) && !row.IsEOF() &&
      !row.IsFieldNull(&row.m_ModelTypeID))
    modelTypeID_ = row.m_ModelTypeID;
  row.CloseSet();
  CModelsLibrarySet model;
  modelName_ = model.OpenSet(modelTypeID_) && !model.IsEOF() ? model.m_ModelName : std::string();
  model.CloseSet();
  checkReferences();
}

void Operation::readScheduleConstraints() {
  scheduleConstraints_.removeAll();
  IStep* step = getStep();
  if (!step) return;
  ISimulation* simulation = step->getSimulation();
  COperationConditionalLogicParameterSet set;
  if (!set.OpenSet(static_cast<unsigned long>(step->getId()))) return;
  for (; !set.IsEOF(); set.MoveNext()) {
    if (set.IsFieldNull(&set.m_CurrentOperationID) || set.IsFieldNull(&set.m_OperationParameterID)) continue;
    const long current = set.m_CurrentOperationID;
    const long parameter = set.m_OperationParameterID;
    ScheduleConstraint constraint;
    // The two kinds are stored from opposite sides. For operation 12, a Starts-After row with
    // current 12 and parameter 9 gives a constraint on 9, while a Parallel-To row with current 15
    // and parameter 12 gives one on 15.
    if (equalsIgnoreCase(set.m_ConditionalLogic, "Starts-After")) {
      if (current != operationID_) continue;
      // The operation to start after may lie in another step of the simulation; a parallel one
      // must be in this step.
      const bool known = step->findOperation(parameter) || (simulation && simulation->findOperationInSteps(parameter));
      if (!known) continue;
      constraint.type = "Starts-After";
      constraint.otherOperationId = parameter;
    } else if (equalsIgnoreCase(set.m_ConditionalLogic, "Parallel-To")) {
      if (parameter != operationID_ || !step->findOperation(current)) continue;
      constraint.type = "Parallel-To";
      constraint.otherOperationId = current;
    } else {
      continue;
    }
    if (!set.IsFieldNull(&set.m_Delay)) {
      constraint.delayUnit = set.IsFieldNull(&set.m_DelayUOM) ? std::string() : set.m_DelayUOM;
      constraint.delay = toInternal(constraint.delayUnit, set.m_Delay);
    }
    scheduleConstraints_.add(constraint);
  }
  set.CloseSet();
}

bool Operation::hasStartsAfter() const {
  for (const ScheduleConstraint& constraint : scheduleConstraints_) {
    if (equalsIgnoreCase(constraint.type, "Starts-After")) return true;
  }
  return false;
}

// An unreadable group set leaves the list as it was, while a readable one without a labour group
// empties it.
void Operation::readLaborRequirements() {
  long groupID = 0;
  if (!openGroup(kLaborGroup, &groupID)) return;
  if (groupID == op::kMissingId) {
    laborRequirements_.removeAll();
    return;
  }
  const GroupRows rows(fieldDataSet_, getStepId(), groupID);
  // Filled locally and assigned at the end, so the member is not changed by a read that stops
  // early.
  Array<LaborRequirement> records;
  if (!rows.makeRecords(kLaborGrade, &records)) return;
  // The grade rows decide how many records there are; operators, delays and durations only fill in
  // records that a grade row made room for.
  rows.fill(kLaborGrade, true, records, [](LaborRequirement& record, const CFieldDataSet& row) {
    record.laborGradeId = row.m_LongValue;
    record.costRate = laborCostRate(row.m_LongValue);
  });
  rows.fill(kOperators, false, records,
            [](LaborRequirement& record, const CFieldDataSet& row) { record.operators = row.m_DoubleValue; });
  rows.fill(kLaborStartDelay, true, records, [](LaborRequirement& record, const CFieldDataSet& row) {
    record.startDelay = toInternal(row.m_UOM, row.m_DoubleValue);
    record.startDelayUnit = row.m_UOM;
  });
  rows.fill(kLaborDuration, true, records, [](LaborRequirement& record, const CFieldDataSet& row) {
    record.duration = toInternal(row.m_UOM, row.m_DoubleValue);
  });
  laborRequirements_ = records;
}

void Operation::readMeasuredProperties() {
  long groupID = 0;
  if (!openGroup(kMeasuredGroup, &groupID)) return;
  if (groupID == op::kMissingId) {
    measuredProperties_.removeAll();
    return;
  }
  const GroupRows rows(fieldDataSet_, getStepId(), groupID);
  Array<MeasuredProperty> records;
  if (!rows.makeRecords(kMeasuredKind, &records)) return;
  rows.fill(kMeasuredEquipment, true, records, [](MeasuredProperty& record, const CFieldDataSet& row) {
    record.equipmentId = row.m_LongValue;
    record.requestedId = op::kMissingId;
  });
  rows.fill(kMeasuredKind, true, records,
            [](MeasuredProperty& record, const CFieldDataSet& row) { record.kind = row.m_LongValue; });
  // The value stays in its stored unit, which is kept beside it, unlike the labour times, which
  // are converted here.
  rows.fill(kMeasuredValue, false, records, [](MeasuredProperty& record, const CFieldDataSet& row) {
    record.value = row.m_DoubleValue;
    record.unit = row.m_UOM;
  });
  measuredProperties_ = records;
}

void Operation::readOtherCosts() {
  long groupID = 0;
  if (!openGroup(kOtherCostGroup, &groupID) || groupID == op::kMissingId) return;
  const GroupRows rows(fieldDataSet_, getStepId(), groupID);
  Array<OtherCostItem> records;
  // One record is made per item row, so a cost row whose index is beyond the item count is
  // dropped.
  if (!rows.makeRecords(kCostItem, &records)) return;
  rows.fill(kCostItem, true, records,
            [](OtherCostItem& record, const CFieldDataSet& row) { record.item = row.m_StringValue; });
  rows.fill(kCost, true, records, [](OtherCostItem& record, const CFieldDataSet& row) {
    record.cost = row.m_DoubleValue;
    record.costUnit = row.m_UOM;
  });
  otherCosts_ = records;
}

void Operation::readPower() {
  // Set first so that each early return, as well as a value marked not given, leaves the power at
  // 0. The field set must already have been assigned by readCommonData.
  power_ = 0;
  long groupID = 0;
  if (!openGroup(kPowerGroup, &groupID) || groupID == op::kMissingId) return;
  if (!fieldDataSet_->OpenSet(static_cast<unsigned long>(getStepId()), groupID, kPower)) return;
  if (fieldDataSet_->m_DoubleValue != op::kNotGiven) power_ = fieldDataSet_->m_DoubleValue;
}

}  // namespace bw
