/*
 * Follows a continuous unit through the streams that pass it rather than through vessel contents.
 * recordUse feeds the stream table, and occupancy times, sizing, chart lines and schedule rows are
 * read back from it. Material received or left unprocessed goes into a separate list of kept
 * streams, whose total is recomputed after each change. Reading equipment data, resetting for a
 * run and assignment empty both stores, while truncateHistory cuts them back for a list of
 * operations.
 */
#include "equipment/ContEquipmentUnit.h"

#include <algorithm>

#include "database/RDesignEquipmentContentsSet.h"
#include "database/REqContentsDetailSet.h"
#include "database/REquipmentContentsSet.h"
#include "database/REquipmentScheduleSet.h"
#include "equipment/AssociatedUnits.h"
#include "equipment/ContinuousReports.h"
#include "foundation/Contents.h"
#include "foundation/RunFiles.h"
#include "foundation/Stream.h"
#include "foundation/TextHelpers.h"

namespace bw {

namespace cr = continuous_reports;

namespace {

long operationIdOf(const Stream& s) { return s.getOperation() ? s.getOperation()->getId() : EquipmentUnit::kMissingId; }

IUnitProcedure* unitProcedureOf(const IOperation* op) { return op ? op->getUnitProcedure() : nullptr; }

IStep* stepOf(const IOperation* op) {
  IUnitProcedure* up = unitProcedureOf(op);
  return up ? up->getStep() : nullptr;
}

}  // namespace

ContEquipmentUnit::ContEquipmentUnit(CActualEquipmentUnitSet* row, bool withAssociatedUnits) : EquipmentUnit(row) {
  if (withAssociatedUnits) readAssociatedUnits();
}

ContEquipmentUnit::ContEquipmentUnit(const EquipmentUnit& unit) : EquipmentUnit(unit) {}

ContEquipmentUnit::ContEquipmentUnit(const ContEquipmentUnit& other)
    : EquipmentUnit(other), table_(other.table_), keptStreams_(other.keptStreams_), kept_(other.kept_) {}

// Copies the equipment data but leaves the target with an empty table and no kept material,
// whereas the copy constructor takes both along. The self-check keeps an object from emptying its
// own history.
ContEquipmentUnit& ContEquipmentUnit::operator=(const ContEquipmentUnit& other) {
  if (this == &other) return *this;
  EquipmentUnit::operator=(other);
  deleteContentsTableEntries();
  return *this;
}

ContEquipmentUnit::~ContEquipmentUnit() = default;

void ContEquipmentUnit::resetForRun(ISimulation* simulation) {
  deleteContentsTableEntries();
  setSelectionPriority(0);
  EquipmentUnit::resetForRun(simulation);
}

// Only the stream identifies a use here; the contents and operation arguments are ignored. A
// stream the table already holds is skipped, whereas appendStreamTableEntry adds without that
// check.
void ContEquipmentUnit::recordUse(Contents*, Contents*, Stream* stream, IOperation*, IUnitProcedure* unitProcedure,
                                  IStep* step, int batch, int direction) {
  if (!stream || table_.holdsSameStream(*stream)) return;
  table_.append(*stream, unitProcedure, step, batch, direction);
}

void ContEquipmentUnit::appendStreamTableEntry(const Stream& s, IUnitProcedure* unitProcedure, IStep* step, int batch,
                                               int direction) {
  table_.append(s, unitProcedure, step, batch, direction);
}

void ContEquipmentUnit::addAssociatedUnit(long equipmentId) {
  if (std::unique_ptr<EquipmentUnit> unit = readAssociatedUnit(equipmentId)) adoptAssociatedUnit(std::move(unit));
}

// Recorded streams and kept material belong to the earlier equipment data, so they are dropped
// after each such read.
void ContEquipmentUnit::readCatalogEquipment(CCatalogEquipmentUnitSet* row) {
  EquipmentUnit::readCatalogEquipment(row);
  deleteContentsTableEntries();
}

void ContEquipmentUnit::readActualEquipment(CActualEquipmentUnitSet* row) {
  EquipmentUnit::readActualEquipment(row);
  deleteContentsTableEntries();
}

void ContEquipmentUnit::rereadActualEquipment() {
  EquipmentUnit::rereadActualEquipment();
  deleteContentsTableEntries();
}

// Copies the stream's material and sets its moles to the stream's total, so the entry holds the
// whole amount carried. kept_ is left stale here: callers must run sumKept after their last
// addKept.
void ContEquipmentUnit::addKept(const Stream& stream, long holderId) {
  Contents material(static_cast<const Material&>(stream));
  material.setMoles(stream.getTotalMoles());
  keptStreams_.push_back({holderId, operationIdOf(stream), material});
}

void ContEquipmentUnit::keepReceived(const Stream& stream, long holderId) {
  addKept(stream, holderId);
  sumKept();
}

// Replaces the earlier streams that have no holder instead of adding to them: after a call with
// three streams and another with one, one remains. Streams under other holder ids are untouched.
void ContEquipmentUnit::keepUnprocessed(const std::vector<const Stream*>& streams) {
  std::erase_if(keptStreams_, [](const KeptStream& k) { return k.holderId == kMissingId; });
  for (const Stream* stream : streams) addKept(*stream, kMissingId);
  sumKept();
}

// Starts again from empty contents, so removed streams leave no remainder in the total.
void ContEquipmentUnit::sumKept() {
  kept_ = Contents();
  for (const KeptStream& k : keptStreams_) kept_ += k.material;
}

// Takes back what the operations from index first onward did here. With ids 4, 7, 9 and first 1,
// only 7 and 9 count. A kept stream goes if either its holder or its sender is listed.
void ContEquipmentUnit::truncateHistory(const Array<long>& operationIds, int first) {
  const auto listed = [&](long id) {
    for (int k = std::max(first, 0); k < operationIds.getCount(); ++k)
      if (operationIds[k] == id) return true;
    return false;
  };
  std::erase_if(keptStreams_, [&](const KeptStream& k) { return listed(k.holderId) || listed(k.senderId); });
  sumKept();
  // Read before the table is cut, because the entries that tell the batch may be gone after the
  // next call.
  const int batch = table_.firstBatchUsedBy(operationIds, first);
  table_.truncateAtFirstUseBy(operationIds, first);
  if (batch > 0) truncateStateHistory(batch);
  EquipmentUnit::truncateHistory(operationIds, first);
}

void ContEquipmentUnit::clearHistory() { table_.clearEntries(); }

void ContEquipmentUnit::deleteContentsTableEntries() {
  table_.clear();
  keptStreams_.clear();
  kept_ = Contents();
}

double ContEquipmentUnit::getOccupiedTime() const { return table_.getOccupiedTime(); }

// Not answered for a continuous unit: the call is logged if a log is open and returns null, so
// callers must cope with null.
IUnitProcedure* ContEquipmentUnit::getLastUP() const {
  if (Utf16TextStream* log = logResultFile())
    *log << "ERROR: Called ContEquipmentUnit::getLastUP"
         << "\r\n"
         << "Returning pointer 0"
         << "\r\n";
  return nullptr;
}

IStep* ContEquipmentUnit::getLastStep() const { return table_.getLastStep(); }

double ContEquipmentUnit::getLastEndTime() const { return table_.getLatestEndTime(); }

double ContEquipmentUnit::getLastEndTimeOfBatch(int batch) const { return table_.getLatestEndTimeOfBatch(batch); }

double ContEquipmentUnit::getLatestEndTime() const { return table_.getLatestEndTime(); }

// For an operation that uses this unit as its emission condenser the answer is 0, whatever streams
// the table holds.
double ContEquipmentUnit::getEndTimeBeforeOperation(IOperation* operation, int batch) const {
  // The query names the unit; it does not change it.
  if (operation && operation->usesEmissionCondenser(const_cast<ContEquipmentUnit*>(this))) return 0.0;
  return table_.getEndTimeBeforeOperation(operation, batch);
}

int ContEquipmentUnit::getLastBatchNumber() const { return table_.getLastBatchNumber(); }

double ContEquipmentUnit::getStepOccupancyTime(IStep*, int) const { return table_.getStepOccupancyTime(); }

double ContEquipmentUnit::getBatchOccupancyTime(IStep* step, int batch) const {
  return table_.getBatchOccupancyTime(step, batch);
}

// A stream with no destination also counts as passing through. Units are compared by tag, so a
// copy of the unit matches too.
bool ContEquipmentUnit::flowsThrough(const Stream& s) const {
  const IEquipmentUnit* to = s.getToUnit();
  return !to || to->getTag() == getTag();
}

// The volume here is the largest volume flow rate through the unit; other capacity bases give 0.
// On a tie the first stream wins: flows of 2, 5 and 5 return 5 and the operation of the second.
// reachedBy is optional and stays null when no flow exceeds 0.
double ContEquipmentUnit::getMaximumVolume(IOperation** reachedBy) const {
  if (reachedBy) *reachedBy = nullptr;
  if (!equalsIgnoreCase(getCapacityBasis(), "VolumeFlowRate")) return 0.0;
  double largest = 0.0;
  for (int j = 0; j < table_.getCount(); ++j) {
    const Stream* s = table_.getEntry(j)->getStream();
    if (!s || !flowsThrough(*s) || s->getVolumeFlowRate() <= largest) continue;
    largest = s->getVolumeFlowRate();
    if (reachedBy) *reachedBy = s->getOperation();
  }
  return largest;
}

void ContEquipmentUnit::sizeToMaximumVolume() { sizeCapacityToVolume(getMaximumVolume(nullptr)); }

// Considers only streams whose operation asks for the minimum batch size check. kNotGiven is both
// the starting value and the answer when none qualifies, which relies on it being larger than any
// real flow rate.
double ContEquipmentUnit::getMinimumVolume() const {
  if (!equalsIgnoreCase(getCapacityBasis(), "VolumeFlowRate")) return kNotGiven;
  double smallest = kNotGiven;
  for (int j = 0; j < table_.getCount(); ++j) {
    const Stream* s = table_.getEntry(j)->getStream();
    if (!s || !flowsThrough(*s) || !s->getOperation() || !s->getOperation()->getCheckMinimumBatchSize()) continue;
    smallest = std::min(smallest, s->getVolumeFlowRate());
  }
  return smallest;
}

// Searches from the end for the operation's last row in the batch, as source or destination, and
// measures to the start of the next row, whatever its batch. If the operation ends at 5 and that
// row starts at 8, the result is 3. With no stream after it, the stream's own end time is used.
double ContEquipmentUnit::getIdleTimeAfterOperation(IOperation* op, int batch) const {
  if (!op) return kNotGiven;
  for (int j = table_.getCount() - 1; j >= 0; --j) {
    const StreamTableEntry* entry = table_.getEntry(j);
    const Stream* s = entry->getStream();
    if (!s || entry->getBatchNumber() != batch || (s->getOperation() != op && s->getToOperation() != op)) continue;
    const Stream* after = j + 1 < table_.getCount() ? table_.getEntry(j + 1)->getStream() : nullptr;
    const double next = after ? after->getStartTime() : s->getEndTime();
    return next - getLastEndTimeOfOperation(op, batch);
  }
  return kNotGiven;
}

// Moves a batch's streams by dt, keeping their lengths: a stream from 2 to 4 with dt 1.5 runs from
// 3.5 to 5.5. The first loop handles feeds arriving at the operation, the second the streams it
// sends out.
void ContEquipmentUnit::shiftStreams(IOperation* op, int batch, double dt) {
  // A semi-continuous operation running in a continuous unit takes along the feeds it
  // receives here from semi-continuous operations that charge them.
  const auto* continuous = dynamic_cast<const IContOperation*>(op);
  const auto* runsIn = continuous ? dynamic_cast<const EquipmentUnit*>(continuous->getCurrentUnit()) : nullptr;
  if (op && equalsIgnoreCase(op->getOperationMode(), "Semi-Continuous") && runsIn &&
      equalsIgnoreCase(runsIn->getUnitType(), "Continuous")) {
    for (int j = 0; j < table_.getCount(); ++j) {
      Stream* s = table_.getEntry(j)->getStream();
      if (!s || s->getBatchNumber() != batch || s->getToOperation() != op) continue;
      const IOperation* feeder = s->getOperation();
      if (!feeder || !equalsIgnoreCase(feeder->getOperationMode(), "Semi-Continuous") || feeder->getChargeCount() < 1)
        continue;
      const auto* destination = dynamic_cast<const EquipmentUnit*>(s->getToUnit());
      if (!destination || destination->getId() != getId()) continue;
      s->setEndTime(s->getEndTime() + dt);
      s->setStartTime(s->getStartTime() + dt);
    }
  }
  for (int j = 0; j < table_.getCount(); ++j) {
    StreamTableEntry* entry = table_.getEntry(j);
    Stream* s = entry->getStream();
    if (!s || s->getOperation() != op || entry->getBatchNumber() != batch) continue;
    s->setEndTime(s->getEndTime() + dt);
    s->setStartTime(s->getStartTime() + dt);
  }
}

// Gives one record per operation and batch with outflow from this unit. Outflows of one operation
// from 2 to 4 and 3 to 6 merge into 2 to 6; an inflow of the batch starting at 1 then stretches
// that to 1 to 6. Inflows alone give no record.
std::vector<OccupancyRecord> ContEquipmentUnit::buildOccupancyRecords() const {
  const IEquipmentUnit* self = this;
  std::vector<OccupancyRecord> records;
  // Group the streams that leave the unit by operation and batch.
  for (int j = 0; j < table_.getCount(); ++j) {
    Stream* s = table_.getEntry(j)->getStream();
    if (!s || s->getFromUnit() != self) continue;
    const long opId = operationIdOf(*s);
    auto match = std::find_if(records.begin(), records.end(), [&](const OccupancyRecord& r) {
      return r.operationId == opId && r.batchNumber == s->getBatchNumber();
    });
    if (match != records.end()) {
      match->startTime = std::min(match->startTime, s->getStartTime());
      match->endTime = std::max(match->endTime, s->getEndTime());
    } else {
      records.push_back({s->getBatchNumber(), opId, s->getStartTime(), s->getEndTime(), s});
    }
  }
  // Extend each record back to the batch's inflow and on to its latest outflow.
  int resume = 0;
  for (OccupancyRecord& record : records) {
    bool inflow = false, outflow = false;
    // The scan starts at the last row matched for the record before and stops once one inflow and
    // one outflow are found, so it counts on the table listing batches in order.
    for (int j = resume; j < table_.getCount() && !(inflow && outflow); ++j) {
      Stream* s = table_.getEntry(j)->getStream();
      if (!s || s->getBatchNumber() != record.batchNumber) continue;
      resume = j;
      if (s->getToUnit() == self) {
        record.startTime = record.startTime == 0.0 ? s->getStartTime() : std::min(record.startTime, s->getStartTime());
        inflow = true;
      }
      if (s->getFromUnit() == self && operationIdOf(*s) == record.operationId) {
        outflow = true;
        if (s->getEndTime() > record.endTime) {
          record.endTime = s->getEndTime();
          record.stream = s;
        }
      }
    }
  }
  return records;
}

// A record without an operation still gets its row, with kMissingId for step and unit procedure.
// The first failing row ends the method with 0.
int ContEquipmentUnit::writeScheduleResults() {
  CREquipmentScheduleSet* set = CREquipmentScheduleSet::Instance();
  if (!set->OpenSet()) return 0;
  const std::string timeUnit = getDisplayUnit("Time");
  for (const OccupancyRecord& record : buildOccupancyRecords()) {
    const IOperation* op = record.stream ? record.stream->getOperation() : nullptr;
    const IUnitProcedure* up = unitProcedureOf(op);
    const IStep* step = stepOf(op);
    if (!cr::addRow(*set, [&] {
          set->m_StepID = step ? step->getId() : kMissingId;
          set->m_UnitProcedureID = up ? up->getId() : kMissingId;
          set->m_OperationID = record.operationId;
          set->m_BatchNumber = record.batchNumber;
          set->m_EquipmentID = getId();
          set->m_StartTime = toDisplayUnits(timeUnit, record.startTime);
          set->m_TimeUOM = timeUnit;
          set->m_EndTime = toDisplayUnits(timeUnit, record.endTime);
        }))
      return 0;
  }
  return 1;
}

// Stores times but no masses or volumes. A record from 1 to 6 gives batch time 6, its end, and
// operation time 5, its length.
int ContEquipmentUnit::writeContentsDetailRows() {
  CREqContentsDetailSet* set = CREqContentsDetailSet::Instance();
  if (!set->OpenSet()) return 0;
  const std::string timeUnit = getDisplayUnit("Time");
  for (const OccupancyRecord& record : buildOccupancyRecords()) {
    const IStep* step = stepOf(record.stream ? record.stream->getOperation() : nullptr);
    if (!cr::addRow(*set, [&] {
          // In MFC a null argument sets every field of the recordset to null. The list handed to
          // keepColumns must name each column assigned here.
          set->SetFieldNull(nullptr);
          set->m_EquipmentID = getId();
          set->m_OperationID = record.operationId;
          set->m_BatchTime = toDisplayUnits(timeUnit, record.endTime);
          set->m_BatchTimeUOM = timeUnit;
          set->m_OperationTime = toDisplayUnits(timeUnit, record.endTime - record.startTime);
          set->m_OperationTimeUOM = timeUnit;
          set->m_StepID = step ? step->getId() : kMissingId;
          set->m_BatchNumber = record.batchNumber;
          cr::keepColumns(*set, {&set->m_EquipmentID, &set->m_OperationID, &set->m_BatchTime, &set->m_BatchTimeUOM,
                                 &set->m_OperationTime, &set->m_OperationTimeUOM, &set->m_StepID, &set->m_BatchNumber});
        }))
      return 0;
  }
  return 1;
}

// If the equipment already has a contents row, that counts as success and nothing is added, so
// repeated calls do not pile up empty rows.
int ContEquipmentUnit::writeEmptyContentsRow() {
  CREquipmentContentsSet* set = CREquipmentContentsSet::Instance();
  if (!set->OpenSet()) return 0;
  bool found = false;
  if (!guardDao([&] { found = set->findByEquipment(getId()); })) return 0;
  if (found) return 1;
  Contents empty;
  empty.setContentsID();
  return addEmptyContentsRow(*set, empty.getContentsID());
}

int ContEquipmentUnit::addEmptyContentsRow(CREquipmentContentsSet& set, int contentsId) {
  return cr::addRow(set,
                    [&] {
                      set.SetFieldNull(nullptr);
                      set.m_ContentsID = contentsId;
                      set.m_EquipmentID = getId();
                      set.m_BatchNumber = 0;
                      cr::keepColumns(set, {&set.m_ContentsID, &set.m_EquipmentID, &set.m_BatchNumber});
                    })
             ? 1
             : 0;
}

// Unlike writeEmptyContentsRow, this adds a fresh empty row at each call, so every iteration has
// its own contents id.
int ContEquipmentUnit::writeDesignContentsRows(int designIteration) {
  // The iteration's own empty holdup, its row first: the design row names a row that exists.
  CREquipmentContentsSet* set = CREquipmentContentsSet::Instance();
  if (!set->OpenSet()) return 0;
  Contents empty;
  empty.setContentsID();
  if (addEmptyContentsRow(*set, empty.getContentsID()) == 0) return 0;
  CRDesignEquipmentContentsSet design;
  if (!design.OpenSet()) return 0;
  const bool written = cr::addRow(design, [&] {
    design.m_DesignIteration = designIteration;
    design.m_ContentsID = empty.getContentsID();
  });
  design.CloseSet();
  return written ? 1 : 0;
}

// Writes at most one line per time interval: the first active entry with direction 1 or -1 speaks
// for it, and break skips the others. Two streams running side by side give one line, not two.
void ContEquipmentUnit::writeScheduleChartEntries(Utf16TextStream& out, int& lineCount, int unitNumber) {
  // The interval count, the bounds and isActive below read the grid, so it has to be built first.
  table_.buildTimeGrid();
  for (int i = 0; i < table_.getIntervalCount(); ++i) {
    for (int j = 0; j < table_.getCount(); ++j) {
      const StreamTableEntry* entry = table_.getEntry(j);
      if (!table_.isActive(i, j) || (entry->getDirection() != 1 && entry->getDirection() != -1)) continue;
      const IOperation* op = entry->getStream()->getOperation();
      const IStep* step = stepOf(op);
      cr::writeChartLine(out, unitNumber, table_.getIntervalStart(i), table_.getIntervalEnd(i),
                         op ? op->getName() : std::string(), getTag(),
                         "," + std::to_string(step ? step->getId() : kMissingId));
      ++lineCount;
      break;
    }
  }
}

// Lists the streams bound for this unit with their share of the usable flow. Streams without a
// destination are left out, though flowsThrough counts them for sizing.
void ContEquipmentUnit::writeDescription(Utf16TextStream& out) {
  if (!equalsIgnoreCase(getCapacityBasis(), "VolumeFlowRate")) return;
  const ReportReads reported(*this);
  const double flowFactor = getMaximumFlowFactor();
  cr::writeDescriptionHead(*this, out, "VolumeFlowRate", flowFactor);
  out << "\r\n";
  const std::string timeUnit = getDisplayUnit("Time");
  const std::string flowUnit = getDisplayUnit("VolumeFlowRate");
  cr::writeTableLine(out, {"Start Time", "End Time", "Throughput", "Percent"});
  cr::writeTableLine(out, {" ", " ", " ", "Utilized"});
  cr::writeTableLine(out, {" ", " ", flowUnit});
  // Capacity 10 with flow factor 0.9 makes 9 usable, against which each throughput is measured in
  // internal units.
  const double usable = getCapacity() * flowFactor;
  for (int j = 0; j < table_.getCount(); ++j) {
    const Stream* s = table_.getEntry(j)->getStream();
    const IEquipmentUnit* to = s ? s->getToUnit() : nullptr;
    if (!to || to->getTag() != getTag()) continue;
    cr::writeTableLine(out, {formatGeneral(toDisplayUnits(timeUnit, s->getStartTime())),
                             formatGeneral(toDisplayUnits(timeUnit, s->getEndTime())),
                             formatGeneral(toDisplayUnits(flowUnit, s->getVolumeFlowRate())),
                             cr::percentText(s->getVolumeFlowRate(), usable)});
  }
}

}  // namespace bw
