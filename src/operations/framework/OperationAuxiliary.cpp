// The equipment an operation occupies beside its own units, and the reset of its results
// before it is simulated again (its parameters stay).

#include "database/EquipmentDatabaseSets.h"
#include "database/FieldReferenceRows.h"
#include "equipment/EquipmentUnit.h"
#include "equipment/EquipmentUsageRecord.h"
#include "foundation/EngineeringHelpers.h"
#include "foundation/UnitsOfMeasure.h"
#include "operations/framework/FieldRows.h"
#include "operations/framework/Operation.h"
#include "platform/siblings/SharedTextRecipeFunctions.h"

namespace bw {

namespace {

constexpr long kAuxiliaryGroup = 200089;
constexpr long kOwnUnitMessage = 10000571;

// The not-given mark passes through unconverted, so that a later comparison with op::kNotGiven
// still recognises it.
double toInternal(const std::string& unit, double value) {
  if (value == op::kNotGiven) return value;
  return convertUserToInternalUnits(unit, value, 1.0, 1.0);
}

// A field row of the step outside the auxiliary groups names the equipment: it is a unit
// of some operation's parameters.
bool isNamedByParameters(long stepID, long equipmentID) {
  // A negative step id skips the query and counts as not named. The loop tests named before it
  // reads again, so it stops at the first match.
  CTblFieldDataEquipment rows;
  bool named = false;
  if (stepID >= 0 && rows.OpenSet(static_cast<unsigned long>(stepID), -1)) {
    for (; !rows.IsEOF() && !named; rows.MoveNext())
      named = rows.m_GroupTypeID != kAuxiliaryGroup && rows.m_LongValue == equipmentID;
  }
  rows.CloseSet();
  return named;
}

// -1 would ask the query for any unit.
bool hasEquipmentRow(long equipmentID) {
  CActualEquipmentUnitSet row;
  return equipmentID != -1 && row.OpenSet(equipmentID) && !row.IsEOF();
}

}  // namespace

// Only this operation's entries go; the records stay with the facility, where other operations may
// have entries in them. Reading or resetting calls this first, so that a repeated run does not
// pile up entries.
void Operation::dropUsageEntriesInFacility() {
  if (IFacility* facility = getFacility()) {
    for (EquipmentUsageRecord* record : facility->getUsageRecords()) record->removeOperationEntries(this);
  }
}

// The old entries are dropped before the group is looked up, so an operation without auxiliary
// equipment ends with none. Found units are appended to auxiliaryUnits_, which the two resets
// empty and this method does not.
void Operation::readAuxiliaryEquipment() {
  storageUsageRecords_.removeAll();
  dropUsageEntriesInFacility();
  long groupID = 0;
  if (!openGroup(kAuxiliaryGroup, &groupID) || groupID == op::kMissingId || !hasFieldRow(groupID, 100094)) return;

  const long stepID = getStepId();
  Array<UsageInterval> intervals;
  // Each row of field 100094 makes one interval, with its start marked as not given until a row of
  // field 100006 supplies one.
  forEachRow(fieldDataSet_, stepID, groupID, 100094, true, [&](const CFieldDataSet&) {
    UsageInterval interval;
    interval.startOffset = op::kNotGiven;
    intervals.add(interval);
  });
  auto fill = [&](long fieldTypeID, auto&& set) {
    forEachRow(fieldDataSet_, stepID, groupID, fieldTypeID, true, [&](const CFieldDataSet& row) {
      // The sub-group index counts from 1 and ties the rows of the three fields together. With
      // three intervals, a row with index 2 sets intervals[1]; a row with index 0 or 4 is skipped.
      if (row.m_SubGroupIndex >= 1 && row.m_SubGroupIndex <= intervals.getCount())
        set(intervals[static_cast<int>(row.m_SubGroupIndex - 1)], row);
    });
  };
  fill(100094, [](UsageInterval& i, const CFieldDataSet& row) { i.equipmentId = row.m_LongValue; });
  fill(100006, [](UsageInterval& i, const CFieldDataSet& row) {
    i.startOffset = toInternal(row.m_UOM, row.m_DoubleValue);
    // The unit of measure is kept beside the converted value, because the usage entry built below
    // carries it as startOffsetUnit.
    i.text = row.m_UOM;
  });
  fill(100014, [](UsageInterval& i, const CFieldDataSet& row) { i.duration = toInternal(row.m_UOM, row.m_DoubleValue); });
  // The whole list is stored, including intervals that the loop below reports or passes over.
  auxiliaryUsageIntervals_ = intervals;

  IStep* step = getStep();
  IFacility* facility = getFacility();
  for (const UsageInterval& interval : intervals) {
    const long id = interval.equipmentId;
    int index = 0;
    if (id == op::kMissingId) continue;
    // The units in the facility are searched first, so the database is asked only about an id not
    // found there. An id unknown to both is noted and gets no usage entry.
    if (!findUnitInFacility(id, &index) && !hasEquipmentRow(id)) {
      noteUnitReference(100094, groupID, id, "which names no unit", id == 0);
      continue;
    }
    // A unit the operation already uses as its own is reported instead of being occupied a second
    // time. Text and id are added as a pair, which keeps the two message lists in step.
    if (findEquipmentUnitIndex(id, &index)) {
      messageTexts_.add(formatErrorMessage(kOwnUnitMessage, equipmentUnits_[index]->getTag()));
      messageIDs_.add(kOwnUnitMessage);
      continue;
    }
    // Equipment that parameters name, or that the facility already holds as a unit, is tracked as
    // a unit and gets no usage record. If the list has no current unit, nothing is added.
    if (isNamedByParameters(stepID, id) || findUnitInFacility(id, &index)) {
      const EquipmentUnitList units = getFieldEquipmentUnits(100094, groupID, id, kAnyUnitKind);
      if (IEquipmentUnit* current = units.getCurrentUnit()) auxiliaryUnits_.add(static_cast<EquipmentUnit*>(current));
      continue;
    }
    // Storage that only this kind of use occupies: the plant keeps one record per id.
    if (!facility) continue;
    EquipmentUsageRecord* record = nullptr;
    if (findUsageRecordInFacility(id, &index)) {
      record = facility->getUsageRecord(index);
    } else {
      auto created = std::make_unique<EquipmentUsageRecord>(id);
      // The raw pointer is taken before the move, because created may no longer hold the record
      // afterwards. The facility owns it; the step and this operation only refer to it.
      record = created.get();
      facility->addUsageRecord(std::move(created));
    }
    // The step lists a record once, even when several of its operations occupy the same storage.
    if (step && !findUsageRecordInStep(id, &index)) step->addEquipmentUsageRecord(record);
    EquipmentUsageEntry entry;
    // This pointer is what removeOperationEntries is given later, so an entry can be found again
    // only through the operation that made it.
    entry.operation = this;
    entry.equipmentId = id;
    entry.startOffset = interval.startOffset;
    entry.endOffset = EquipmentUsageEntry::endOffsetOf(interval.startOffset, interval.duration);
    entry.startOffsetUnit = interval.text;
    record->addEntry(entry);
    storageUsageRecords_.add(record);
  }
}

// The per-run lists both resets empty; the streams, utilities and services stay with the
// step, which owns them.
void Operation::clearRunLists() {
  streams_.removeAll();
  emissionStreams_.removeAll();
  utilities_.removeAll();
  equipmentServices_.removeAll();
  laborUsages_.removeAll();
  packagingMaterialHistory_.removeAll();
  simulatedBatches_.removeAll();
  batchUnitIDs_.removeAll();
  numberedUnitIDs_.removeAll();
  unitBatchNumbers_.removeAll();
  messageTexts_.removeAll();
  messageIDs_.removeAll();
  emissionMessageTexts_.removeAll();
  emissionMessageIDs_.removeAll();
  countedMessages_ = 0;
}

// The usage intervals are dropped here, while clearResults keeps them. If the description cannot
// be read, the operation keeps its present name.
void Operation::resetResults() {
  clearRunLists();
  clockTicks_.removeAll();
  auxiliaryUnits_.removeAll();
  auxiliaryUsageIntervals_.removeAll();
  dropUsageEntriesInFacility();
  std::string first;
  std::string second;
  if (CSharedTextRecipeFunctions::readDescription(getStepId(), operationID_, "Operation", first, second))
    name_ = first + " " + second;
}

// Besides the run lists, this forgets the chart element, the times and the detail columns. The
// name and the usage intervals stay as they are.
void Operation::clearResults() {
  clearRunLists();
  detailNames_.removeAll();
  detailTypes_.removeAll();
  detailUnits_.removeAll();
  detailValues_.removeAll();
  sfcElement_ = nullptr;
  parallelBlockStartTime_ = 0;
  startTime_ = 0;
  endTime_ = 0;
  // The units' histories must be cleared while the list still holds the pointers, so this loop
  // comes before removeAll.
  for (EquipmentUnit* unit : auxiliaryUnits_) {
    if (unit) unit->clearHistory();
  }
  auxiliaryUnits_.removeAll();
  dropUsageEntriesInFacility();
}

// This adds the present packaging materials to what earlier calls gathered; clearRunLists empties
// the history but not packagingMaterials_.
void Operation::appendPackagingHistory() { packagingMaterialHistory_.append(packagingMaterials_); }

}  // namespace bw
