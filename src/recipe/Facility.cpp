/*
 * Holds one plant's equipment units and usage records in two owning vectors and turns them into
 * result rows, contents text and schedule chart lines. Lookups by equipment id scan a vector and
 * hand back a position, which removal uses to erase. The contents writers share a template that
 * chooses a callable by the unit's dynamic type, while schedule rows and history go straight to
 * the unit's own methods. Active operations are plain pointers, listed here while
 * SFCTable::evaluate walks a chart.
 */
#include "recipe/Facility.h"

#include "database/PlantSet.h"
#include "equipment/BatchEquipmentUnit.h"
#include "equipment/ContEquipmentUnit.h"
#include "equipment/ContinuousStorage.h"
#include "equipment/EquipmentUnit.h"
#include "equipment/EquipmentUsageRecord.h"
#include "foundation/RunFiles.h"
#include "foundation/TextHelpers.h"
#include "foundation/Utf16TextStream.h"
#include "operations/framework/Operation.h"
#include "platform/host/MessageSink.h"

namespace bw {

namespace {

constexpr char kResourceAttributes[] = "2,,,,,22,c0c0c0,000000,Arial,75,FALSE,FALSE";

// A null operation or one without a step yields an empty name, so in addActiveOperation two such
// operations count as the same step and the operation id alone tells them apart.
std::string stepNameOf(const Operation* operation) {
  const IStep* step = operation ? operation->getStep() : nullptr;
  return step ? step->getName() : std::string();
}

// Lets each unit write by its kind; 1 when every writer answered 1, else 0 (all still write).
template <class Batch, class Storage, class Continuous>
int writeUnits(const std::vector<std::unique_ptr<EquipmentUnit>>& units, Batch batch, Storage storage,
               Continuous continuous) {
  int result = 1;
  for (const auto& unit : units) {
    // Starts at 1 so that a unit of none of the three kinds, for which nothing is written, does
    // not turn the result into 0.
    int written = 1;
    if (auto* batchUnit = dynamic_cast<BatchEquipmentUnit*>(unit.get())) {
      written = batch(*batchUnit);
    } else if (auto* storageUnit = dynamic_cast<ContinuousStorage*>(unit.get())) {
      written = storage(*storageUnit);
    } else if (auto* continuousUnit = dynamic_cast<ContEquipmentUnit*>(unit.get())) {
      written = continuous(*continuousUnit);
    }
    if (written != 1) result = 0;
  }
  return result;
}

}  // namespace

Facility::Facility(const CPlantSet& row) : Facility(row.m_PlantID, row.m_PlantName, row.m_CalendarID) {}

Facility::Facility(long plantID, std::string plantName, long calendarID)
    : plantID_(plantID), calendarID_(calendarID), plantName_(std::move(plantName)) {}

Facility::~Facility() = default;

EquipmentUnit* Facility::getEquipmentUnit(int i) const {
  // The range is tested on the signed value, since a negative i cast to size_t would become a huge
  // index.
  if (i < 0 || i >= getEquipmentUnitCount()) {
    showMessage(kArrayOutOfBoundsText);
    return nullptr;
  }
  return units_[static_cast<size_t>(i)].get();
}

void Facility::addEquipmentUnit(std::unique_ptr<EquipmentUnit> unit) {
  // A null pointer is dropped here, which lets the loops over units_ dereference each entry
  // without a test.
  if (unit) units_.push_back(std::move(unit));
}

// Erasing destroys the unit and the record, so pointers got earlier from getEquipmentUnit or
// getUsageRecord must not be used afterwards. The two searches are independent: index is set anew
// by the second one before it is used on the other vector.
void Facility::removeEquipmentUnit(long equipmentID) {
  int index = 0;
  if (findEquipmentUnit(equipmentID, index)) units_.erase(units_.begin() + index);
  if (findUsageRecord(equipmentID, index)) usageRecords_.erase(usageRecords_.begin() + index);
}

// On a miss index keeps its old value, so callers must look at the answer before using it.
bool Facility::findEquipmentUnit(long equipmentID, int& index) const {
  for (size_t i = 0; i < units_.size(); ++i) {
    if (units_[i]->getId() != equipmentID) continue;
    index = static_cast<int>(i);
    return true;
  }
  return false;
}

bool Facility::findUsageRecord(long equipmentID, int& index) const {
  for (size_t i = 0; i < usageRecords_.size(); ++i) {
    if (usageRecords_[i]->getEquipmentId() != equipmentID) continue;
    index = static_cast<int>(i);
    return true;
  }
  return false;
}

void Facility::addUsageRecord(std::unique_ptr<EquipmentUsageRecord> record) {
  if (record) usageRecords_.push_back(std::move(record));
}

EquipmentUsageRecord* Facility::getUsageRecord(int i) const {
  if (i < 0 || i >= getUsageRecordCount()) {
    showMessage(kArrayOutOfBoundsText);
    return nullptr;
  }
  return usageRecords_[static_cast<size_t>(i)].get();
}

// The array holds borrowed pointers, each valid only while its record stays in this facility.
Array<EquipmentUsageRecord*> Facility::getUsageRecords() const {
  Array<EquipmentUsageRecord*> records;
  for (const auto& record : usageRecords_) records.add(record.get());
  return records;
}

void Facility::addActiveOperation(Operation* operation) {
  if (!operation) return;
  const std::string stepName = stepNameOf(operation);
  // An evaluation that goes round a loop offers the same continuous operation at each visit; this
  // search keeps it listed once.
  for (const Operation* listed : activeOperations_) {
    if (equalsIgnoreCase(stepNameOf(listed), stepName) && listed->getId() == operation->getId()) return;
  }
  activeOperations_.add(operation);
}

void Facility::removeOperationUsage(const Operation* operation) {
  for (const auto& record : usageRecords_) record->removeOperation(operation);
}

void Facility::removeOperationUsageEntries(const Operation* operation) {
  for (const auto& record : usageRecords_) record->removeOperationEntries(operation);
}

void Facility::applyInterleavedBatchNumbers() {
  for (const auto& unit : units_) {
    if (!equalsIgnoreCase(unit->getUnitType(), "Batch")) continue;
    if (auto* batchUnit = dynamic_cast<BatchEquipmentUnit*>(unit.get())) batchUnit->applyInterleavedBatchNumbers();
  }
}

int Facility::writeEquipmentContents() {
  return writeUnits(
      units_, [](BatchEquipmentUnit& unit) { return unit.writeContentsProfileResults(); },
      [](ContinuousStorage& unit) { return unit.writeContentsRows(); },
      [](ContEquipmentUnit& unit) { return unit.writeEmptyContentsRow(); });
}

int Facility::writeEquipmentContentsDetails() {
  // Storage keeps no per-use detail.
  return writeUnits(
      units_, [](BatchEquipmentUnit& unit) { return unit.writeContentsDetailResults(); },
      [](ContinuousStorage&) { return 1; }, [](ContEquipmentUnit& unit) { return unit.writeContentsDetailRows(); });
}

int Facility::writeEquipmentResults() {
  int result = 1;
  for (const auto& unit : units_) {
    // A unit not in use is skipped without lowering the result; the writer is not called for it.
    if (unit->isInUse() && unit->writeScheduleResults() != 1) result = 0;
  }
  for (const auto& record : usageRecords_) {
    if (record->writeScheduleResults() != 1) result = 0;
  }
  return result;
}

int Facility::writeDesignEquipmentContents(long designIteration) {
  const int iteration = static_cast<int>(designIteration);
  return writeUnits(
      units_, [&](BatchEquipmentUnit& unit) { return unit.writeDesignContentsResults(designIteration); },
      [&](ContinuousStorage& unit) { return unit.writeDesignContentsRows(iteration); },
      [&](ContEquipmentUnit& unit) { return unit.writeDesignContentsRows(iteration); });
}

void Facility::writeContents() {
  // Without an open contents file just the heading is left out; writeHistory is still called on
  // each unit.
  if (Utf16TextStream* con = contentsResultFile()) *con << "For Facility: " << plantName_ << "\r\n\r\n";
  for (const auto& unit : units_) unit->writeHistory();
}

void Facility::writeScheduleChart(Utf16TextStream& res, Utf16TextStream& ops) {
  int number = 0;
  for (const auto& unit : units_) {
    if (!unit->isInUse()) continue;
    res << number++ << ", \"" << unit->getTag() << "\", " << kResourceAttributes << "\r\n";
  }
  // The second pass must skip the same units as the first, or the bars would land under another
  // unit's number. With units A in use, B idle and C in use, A is 0 and C is 1 in both passes.
  number = 0;
  int lineCount = 0;
  for (const auto& unit : units_) {
    if (!unit->isInUse()) continue;
    const std::string type = unit->getUnitType();
    if (type == "Batch" || type == "ContinuousStorage" || type == "Continuous") {
      unit->writeScheduleChartEntries(ops, lineCount, number);
    }
    // Counts on for a unit in use of another type too, because the first pass gave it a number and
    // a line as well.
    ++number;
  }
}

}  // namespace bw
