/*
 * Keeps the run history of one batch unit: a list of contents snapshots that the unit owns and a
 * table of uses whose entries point into that list, with a second such pair for the bed. A reset
 * leaves one initial snapshot and entry; after that startUse opens a use and recordUse completes
 * it in the table's last entry. Lookups by operation and batch go through an index built on
 * demand, which must be forgotten when entries are removed or renumbered. Occupancy, idle times
 * and allowed shifts are worked out from the table when asked, in table order or sorted by end
 * time. Catalog sizing compares the volume a batch size needs with the items of the unit's class,
 * and drops the history when the unit becomes another item.
 */
#include "equipment/BatchEquipmentUnit.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <utility>

#include "foundation/EquipmentClassNames.h"
#include "database/CatalogEquipmentSets.h"
#include "database/EquipmentDatabaseSets.h"
#include "database/MaterialReferences.h"
#include "database/OperationDefaultsSet.h"
#include "database/SimulationOptionSet.h"
#include "equipment/AssociatedUnits.h"
#include "foundation/Contents.h"
#include "foundation/MaterialHelpers.h"
#include "foundation/Stream.h"
#include "foundation/TextHelpers.h"
#include "foundation/UnitsOfMeasure.h"

namespace bw {

namespace {

constexpr long kInitialGasId = 117;     // material id; 0 means air
constexpr long kDefaultPressureId = 43;  // Pa

// An exact match against the marker. NaN passes as given, so callers that compute with the figure
// test isfinite as well.
bool isGiven(double value) { return value != EquipmentUnit::kNotGiven; }

// Compares by value, not by address, so that a copy of an entry can be found in the table again.
// Two entries that agree in times, operation, batch and step count as one use.
bool sameUse(const ContentsHistoryEntry& a, const ContentsHistoryEntry& b) {
  return a.getStartTime() == b.getStartTime() && a.getEndTime() == b.getEndTime() &&
         a.getOperation() == b.getOperation() && a.getBatchNumber() == b.getBatchNumber() && a.getStep() == b.getStep();
}

// The positions of `times` in ascending order; equal times keep their order.
std::vector<std::size_t> orderByEndTime(const std::vector<double>& times) {
  // Sorting positions leaves the caller's own list untouched: times 5, 3, 5 give positions 1, 0,
  // 2.
  std::vector<std::size_t> order(times.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return times[a] < times[b]; });
  return order;
}

// Room for n more elements at once: an Array grows by 10 at a time otherwise.
template <class T>
void reserveFor(Array<T>& list, std::size_t n) {
  // Expands only when the free room is too small: capacity 10 with 4 elements is left alone for n
  // = 6.
  const int wanted = static_cast<int>(n);
  if (list.getCapacity() - list.getCount() < wanted) list.expand(wanted);
}

// Null when the operation is null or has no unit procedure.
IStep* stepOf(const IOperation* operation) {
  const IUnitProcedure* up = operation ? operation->getUnitProcedure() : nullptr;
  return up ? up->getStep() : nullptr;
}

}  // namespace

// --- Construction ----------------------------------------------------------------------

BatchEquipmentUnit::BatchEquipmentUnit(CActualEquipmentUnitSet* row, int addAssociated) : EquipmentUnit(row) {
  // Runs once the base has been built from the row, and only on request; readAssociatedUnit passes
  // 0.
  if (addAssociated != 0) readAssociatedUnits();
}

BatchEquipmentUnit::BatchEquipmentUnit(CEquipmentUnitSet* row) : EquipmentUnit(row) {}

// A deep copy of the history: the lists start empty here and copyHistoryFrom appends to them. The
// simulation pointer is shared with the other unit, and the entry index is not copied but built on
// the first lookup.
BatchEquipmentUnit::BatchEquipmentUnit(const BatchEquipmentUnit& other)
    : EquipmentUnit(other), simulation_(other.simulation_) {
  copyHistoryFrom(other);
}

// Unlike the copy constructor, assignment takes over only the base part. This unit's own history
// and sweep stream are dropped, the other's are not copied, and simulation_ stays as it was.
// Without the self check, assigning a unit to itself would erase its history.
BatchEquipmentUnit& BatchEquipmentUnit::operator=(const BatchEquipmentUnit& other) {
  if (this == &other) return *this;
  EquipmentUnit::operator=(other);
  deleteContentsTableEntries();
  return *this;
}

BatchEquipmentUnit::~BatchEquipmentUnit() { deleteContentsTableEntries(); }

void BatchEquipmentUnit::copyHistoryFrom(const BatchEquipmentUnit& other) {
  // Each table's entries point into the copy's own snapshot list.
  auto copyHistory = [](const std::vector<std::unique_ptr<Contents>>& fromList,
                        const std::vector<std::unique_ptr<ContentsHistoryEntry>>& fromTable,
                        std::vector<std::unique_ptr<Contents>>& toList,
                        std::vector<std::unique_ptr<ContentsHistoryEntry>>& toTable) {
    // Maps an old snapshot to its copy, so that entries sharing one snapshot still share one
    // afterwards, such as the initial entry, whose start and end are the same object.
    std::unordered_map<const Contents*, Contents*> copies;
    for (const auto& c : fromList) {
      toList.push_back(std::make_unique<Contents>(*c));
      copies[c.get()] = toList.back().get();
    }
    // A pointer that is not in the source list becomes null; kept as it is, it would tie the copy
    // to a snapshot the copy does not own.
    auto mapped = [&](Contents* c) -> Contents* {
      if (!c) return nullptr;
      auto it = copies.find(c);
      return it == copies.end() ? nullptr : it->second;
    };
    for (const auto& e : fromTable) {
      toTable.push_back(std::make_unique<ContentsHistoryEntry>(*e));
      toTable.back()->setContents(mapped(e->getContentsAtStart()), mapped(e->getContentsAtEnd()));
    }
  };
  copyHistory(other.contents_, other.table_, contents_, table_);
  copyHistory(other.bedContents_, other.bedTable_, bedContents_, bedTable_);
  if (other.sweepStream_) sweepStream_ = std::make_unique<Stream>(*other.sweepStream_);
}

// --- Resetting and cutting -------------------------------------------------------------

void BatchEquipmentUnit::resetForRun(ISimulation* simulation) {
  // Fills the unit with the default gas at the default pressure. Unlike the clearing in
  // resetHistory, this also drops the sweep stream.
  deleteContentsTableEntries();
  COperationDefaultsSet* defaults = COperationDefaultsSet::Instance();
  auto initial = std::make_unique<Contents>(defaultGas(kInitialGasId));
  // The gas only fills the unit: its name would stay on the liquid that comes in.
  initial->setName(std::string());
  // The id is what findUseEndingWithContents and findFullestUse later match snapshots by.
  initial->setContentsID();
  initial->setEquipmentUnit(this);

  double volume = getCapacity();
  // For a packed column the capacity is divided by the fill factor, so a capacity of 80 at 0.8
  // counts as a volume of 100. A factor of 0 or less leaves the capacity as it is.
  if (getClassRoles() & class_role::kPackedColumn) {
    const double f = getMaximumFillFactor();
    if (f > 0.0) volume /= f;
  }
  // Without a defaults object the pressure is 0, and so are the moles.
  const double pressure = defaults ? defaults->getDefault(kDefaultPressureId) : 0.0;
  const double temperature = initial->getTemperature();
  double moles = 0.0;
  // The ideal gas law, n = PV / (RT). The moles stay 0 when the temperature is not positive, which
  // also rules out a division by zero, or when the volume or pressure here equals the marker or is
  // not finite.
  if (temperature > 0.0 && isGiven(volume) && isGiven(pressure) && std::isfinite(volume) && std::isfinite(pressure))
    moles = pressure * volume / (temperature * kGasConstant);
  initial->setMoles(moles);
  resetHistory(simulation, std::move(initial));
}

// Material id 0 falls back to the default gas and ignores the amount. For another id the amount is
// taken directly as moles, without regard to volume or pressure.
void BatchEquipmentUnit::resetForRunWithMaterial(ISimulation* simulation, double amount, long materialId) {
  if (materialId == 0) {
    resetForRun(simulation);
    return;
  }
  Material material;
  material.createFromMaterialID(materialId, -1);
  auto initial = std::make_unique<Contents>(material);
  initial->setContentsID();
  initial->setEquipmentUnit(this);
  initial->setMoles(amount);
  resetHistory(simulation, std::move(initial));
}

// Where both resets end. It takes ownership of the initial contents; a null pointer leaves the
// tables empty.
void BatchEquipmentUnit::resetHistory(ISimulation* simulation, std::unique_ptr<Contents> initial) {
  simulation_ = simulation;
  table_.clear();
  forgetEntryIndex();
  contents_.clear();
  bedTable_.clear();
  bedContents_.clear();
  setSelectionPriority(0);
  if (initial) {
    Contents* c = initial.get();
    contents_.push_back(std::move(initial));
    auto entry = std::make_unique<ContentsHistoryEntry>();
    // The initial entry has batch 0 and no operation, and it starts and ends with the same
    // snapshot. It gives the first startUse contents to copy from. truncateHistory looks for its
    // cut from position 1, so this entry survives a cut.
    entry->setStart(c, nullptr, nullptr, nullptr, 0);
    entry->setEnd(c, nullptr, nullptr, simulation ? simulation->getFirstStep() : nullptr, 0);
    table_.push_back(std::move(entry));
  }
  // The qualified name matters: a plain resetForRun would call this class's own version, which
  // comes back here without end.
  EquipmentUnit::resetForRun(simulation);
}

// Cuts at the first use made by one of the operations listed from position `first` on (a negative
// one counts as 0). That entry goes together with the later ones, whichever operation made them:
// in a table of initial, A, B, C with B listed, initial and A remain. Entries without an operation
// never start a cut.
void BatchEquipmentUnit::truncateHistory(const Array<long>& operationIds, int first) {
  const int from = std::max(first, 0);
  auto isCut = [&](const ContentsHistoryEntry& e) {
    const IOperation* op = e.getOperation();
    if (!op) return false;
    for (int i = from; i < operationIds.getCount(); ++i)
      if (operationIds[i] == op->getId()) return true;
    return false;
  };
  // The table's size stands for no cut, and the callers below then leave that table alone.
  auto cutPoint = [&](const std::vector<std::unique_ptr<ContentsHistoryEntry>>& table, std::size_t start) {
    for (std::size_t i = start; i < table.size(); ++i)
      if (isCut(*table[i])) return i;
    return table.size();
  };
  // How many snapshots the entries before `cut` still need: up to the last one that the
  // entry before the cut points to, and never fewer than any kept entry points to.
  auto kept = [](const std::vector<std::unique_ptr<Contents>>& list,
                 const std::vector<std::unique_ptr<ContentsHistoryEntry>>& table, std::size_t cut) {
    if (cut == 0) return std::size_t{0};
    std::unordered_map<const Contents*, std::size_t> position;
    for (std::size_t k = 0; k < list.size(); ++k) position[list[k].get()] = k;
    // Answers whether the entry points into the list at all, and how many snapshots from the front
    // that takes: a pointer to position 3 needs 4.
    auto last = [&](const ContentsHistoryEntry& e) {
      std::size_t n = 0;
      bool any = false;
      for (const Contents* c : {e.getContentsAtStart(), e.getContentsAtEnd()}) {
        auto it = position.find(c);
        if (c && it != position.end()) {
          n = std::max(n, it->second + 1);
          any = true;
        }
      }
      return std::make_pair(any, n);
    };
    // The entry before the cut sets the count; if neither of its pointers is in the list, the
    // whole list stays. The loop then raises the count for earlier entries that point further back
    // in the list, as dropping their snapshots would leave them dangling.
    const auto [found, count] = last(*table[cut - 1]);
    std::size_t keep = found ? count : list.size();
    for (std::size_t i = 0; i + 1 < cut; ++i) keep = std::max(keep, last(*table[i]).second);
    return keep;
  };

  const std::size_t c = cutPoint(table_, 1);
  if (c < table_.size()) {
    // Read before the resize, which destroys entry c; truncateStateHistory needs the number
    // afterwards.
    const int batch = table_[c]->getBatchNumber();
    const std::size_t k = kept(contents_, table_, c);
    table_.resize(c);
    forgetEntryIndex();
    contents_.resize(std::min(k, contents_.size()));
    truncateStateHistory(batch);
  }
  // A reset gives the bed table no initial entry, so the search starts at 0. A cut there empties
  // both bed lists, as `kept` answers 0 for it.
  const std::size_t b = cutPoint(bedTable_, 0);
  if (b < bedTable_.size()) {
    const std::size_t k = kept(bedContents_, bedTable_, b);
    bedTable_.resize(b);
    bedContents_.resize(std::min(k, bedContents_.size()));
  }
  EquipmentUnit::truncateHistory(operationIds, first);
}

// Leaves the sweep stream and the simulation pointer alone; deleteContentsTableEntries is the
// variant that drops the stream too.
void BatchEquipmentUnit::clearHistory() {
  table_.clear();
  forgetEntryIndex();
  bedTable_.clear();
  contents_.clear();
  bedContents_.clear();
}

void BatchEquipmentUnit::deleteContentsTableEntries() {
  clearHistory();
  sweepStream_.reset();
}

// --- Reading ---------------------------------------------------------------------------

void BatchEquipmentUnit::addAssociatedUnit(long equipmentId) {
  // An id for which no unit can be built adds nothing and reports nothing.
  if (std::unique_ptr<EquipmentUnit> unit = readAssociatedUnit(equipmentId)) adoptAssociatedUnit(std::move(unit));
}

// This and the next two reads replace the unit's data and then drop history and sweep stream, so
// figures needed from the last run must be taken before the call.
void BatchEquipmentUnit::readCatalogEquipment(CCatalogEquipmentUnitSet* row) {
  EquipmentUnit::readCatalogEquipment(row);
  deleteContentsTableEntries();
}

void BatchEquipmentUnit::readActualEquipment(CActualEquipmentUnitSet* row) {
  EquipmentUnit::readActualEquipment(row);
  deleteContentsTableEntries();
}

void BatchEquipmentUnit::rereadActualEquipment() {
  EquipmentUnit::rereadActualEquipment();
  deleteContentsTableEntries();
}

// --- Recording -------------------------------------------------------------------------

void BatchEquipmentUnit::startUse(double time, int batch) {
  // Opens a use. If the last snapshot has exactly this time it serves as the start; otherwise a
  // copy of it is stamped with the new time and appended, so a last snapshot at 10 and a start at
  // 12 give a second snapshot at 12. The entry has no operation until recordUse supplies one.
  auto entry = std::make_unique<ContentsHistoryEntry>();
  Contents* start = nullptr;
  if (!contents_.empty() && contents_.back()->getTime() == time) {
    start = contents_.back().get();
  } else {
    // Without a snapshot yet, the use starts from an empty unit.
    auto copy = contents_.empty() ? std::make_unique<Contents>() : std::make_unique<Contents>(*contents_.back());
    if (contents_.empty()) copy->setEquipmentUnit(this);
    copy->setTime(time);
    // The raw pointer outlives the move into contents_ and later growth of the vector, since only
    // the owning pointers move, not the snapshot itself.
    start = copy.get();
    contents_.push_back(std::move(copy));
  }
  entry->setStart(start, nullptr, nullptr, nullptr, batch);
  table_.push_back(std::move(entry));
}

// Completes the last entry instead of adding one, so a second call without a startUse in between
// overwrites the first. The contents passed in are copied and stay with the caller.
void BatchEquipmentUnit::recordUse(Contents* atStart, Contents* atEnd, Stream* /*stream*/, IOperation* operation,
                                   IUnitProcedure* unitProcedure, IStep* step, int batch, int /*direction*/) {
  // A use recorded without a started one still gets its own entry.
  if (table_.empty()) table_.push_back(std::make_unique<ContentsHistoryEntry>());
  ContentsHistoryEntry& entry = *table_.back();
  Contents* start = entry.getContentsAtStart();
  // A start snapshot with the same time is kept and `atStart` ignored, even if the two differ
  // otherwise; a different time adds a copy of `atStart` as the new start.
  if (atStart && !(start && atStart->getTime() == start->getTime())) {
    contents_.push_back(std::make_unique<Contents>(*atStart));
    start = contents_.back().get();
  }
  // Without `atEnd` the entry gets a null end, so readers of the end contents must test for it.
  Contents* end = nullptr;
  if (atEnd) {
    contents_.push_back(std::make_unique<Contents>(*atEnd));
    end = contents_.back().get();
  }
  // Giving the last entry a new operation and batch does not call for forgetEntryIndex, because
  // followEntries leaves the last entry out.
  entry.setStart(start, operation, unitProcedure, step, batch);
  entry.setEnd(end, operation, unitProcedure, step, batch);
}

// Moves the use by dt in the main table and in the bed table, wherever it is found; neither table
// is reordered. The result is the bed use alone, so null does not mean that nothing was shifted.
ContentsHistoryEntry* BatchEquipmentUnit::shiftUse(IOperation* operation, int batch, double dt) {
  if (ContentsHistoryEntry* e = findContentsTableEntry(operation, batch)) {
    e->setStartTime(e->getStartTime() + dt);
    e->setEndTime(e->getEndTime() + dt);
  }
  ContentsHistoryEntry* bed = findBedUse(operation, batch);
  if (bed) {
    bed->setStartTime(bed->getStartTime() + dt);
    bed->setEndTime(bed->getEndTime() + dt);
  }
  return bed;
}

// Entries whose interleaved number is 0 or less keep their batch number. The index is keyed by
// batch number, so it has to go once the numbers change.
void BatchEquipmentUnit::applyInterleavedBatchNumbers() {
  for (auto& e : table_)
    if (e->getInterleavedBatchNumber() > 0) e->setBatchNumber(e->getInterleavedBatchNumber());
  forgetEntryIndex();
}

// Removes the snapshot only. An entry that still points to it must go too, through discardLastUse,
// before anyone reads its contents.
void BatchEquipmentUnit::discardLastSnapshot() {
  if (!contents_.empty()) contents_.pop_back();
}

void BatchEquipmentUnit::discardLastUse() {
  if (!table_.empty()) table_.pop_back();
  // The entry before the removed one is now the last and may be changed again, yet the index may
  // already hold it.
  forgetEntryIndex();
}

// As with discardLastSnapshot, a bed use that ends with this snapshot must be discarded along with
// it.
void BatchEquipmentUnit::discardLastBedContents() {
  if (!bedContents_.empty()) bedContents_.pop_back();
}

void BatchEquipmentUnit::discardLastBedUse() {
  if (!bedTable_.empty()) bedTable_.pop_back();
}

// Appends a copy of the bed and an entry with only its end side set. A null bed records nothing;
// without an operation the entry has neither unit procedure nor step.
void BatchEquipmentUnit::recordBedUse(const Contents* bed, int batch, IOperation* operation) {
  if (!bed) return;
  bedContents_.push_back(std::make_unique<Contents>(*bed));
  IUnitProcedure* up = operation ? operation->getUnitProcedure() : nullptr;
  auto entry = std::make_unique<ContentsHistoryEntry>();
  entry->setEnd(bedContents_.back().get(), operation, up, up ? up->getStep() : nullptr, batch);
  bedTable_.push_back(std::move(entry));
}

Contents* BatchEquipmentUnit::getLastBedContents() const {
  return bedContents_.empty() ? nullptr : bedContents_.back().get();
}

// Gives the first match in the order of recording; the bed table has no index, so this walks it
// from the front.
ContentsHistoryEntry* BatchEquipmentUnit::findBedUse(IOperation* operation, int batch) const {
  for (const auto& e : bedTable_)
    if (e->getOperation() == operation && e->getBatchNumber() == batch) return e.get();
  return nullptr;
}

// A position outside the list gives null.
Contents* BatchEquipmentUnit::getContentsListItem(int j) const {
  return j >= 0 && j < getContentsListCount() ? contents_[static_cast<std::size_t>(j)].get() : nullptr;
}

void BatchEquipmentUnit::setSweepStream(const Stream& stream) { sweepStream_ = std::make_unique<Stream>(stream); }

// Overwrites `out` in either case: with no sweep stream set, it becomes a default-constructed one.
void BatchEquipmentUnit::getSweepStream(Stream& out) const { out = sweepStream_ ? *sweepStream_ : Stream(); }

void BatchEquipmentUnit::clearSweepStream() { sweepStream_.reset(); }

// --- Ordering --------------------------------------------------------------------------

void BatchEquipmentUnit::getEntriesSortedByEndTime(Array<ContentsHistoryEntry>& out) const {
  // Hands out copies of the entries, so moving a time in one does not move it in the table.
  std::vector<double> times;
  for (const auto& e : table_) times.push_back(e->getEndTime());
  out.removeAll();
  reserveFor(out, table_.size());
  for (std::size_t i : orderByEndTime(times)) out.add(*table_[i]);
}

// A null entry sorts as if it ended at 0 and is kept in the result.
void BatchEquipmentUnit::sortByEndTime(const Array<ContentsHistoryEntry*>& in, Array<ContentsHistoryEntry*>& out) {
  std::vector<double> times;
  for (const ContentsHistoryEntry* e : in) times.push_back(e ? e->getEndTime() : 0.0);
  // Collected in a separate array first, so `in` and `out` may be the same one.
  Array<ContentsHistoryEntry*> sorted;
  reserveFor(sorted, times.size());
  for (std::size_t i : orderByEndTime(times)) sorted.add(in[static_cast<int>(i)]);
  out = sorted;
}

// --- Lookups ---------------------------------------------------------------------------

void BatchEquipmentUnit::followEntries() const {
  // Extends the index up to, but not including, the last entry, which recordUse may still change.
  // Only entries added since the previous call are visited: with 4 entries and 1 already indexed,
  // positions 1 and 2 are added. A lookup must therefore test the last entry itself.
  const std::size_t n = table_.size();
  // The index normally covers fewer entries than the table has; if not, the table has shrunk and
  // the index starts over. A table that shrank and then grew again would pass this test, so code
  // that removes entries must still call forgetEntryIndex.
  if (indexedEntries_ >= n && indexedEntries_ > 0) forgetEntryIndex();
  for (; indexedEntries_ + 1 < n; ++indexedEntries_) {
    const ContentsHistoryEntry& e = *table_[indexedEntries_];
    // try_emplace keeps the position already stored for a key, so with repeated uses by one
    // operation in one batch the first one is found.
    entryIndex_.try_emplace(EntryKey{e.getOperation(), e.getBatchNumber()}, indexedEntries_);
    entriesOfBatch_[e.getBatchNumber()].push_back(indexedEntries_);
  }
}

// Can be const because the index is only a cache that followEntries rebuilds from the table.
void BatchEquipmentUnit::forgetEntryIndex() const {
  entryIndex_.clear();
  entriesOfBatch_.clear();
  indexedEntries_ = 0;
}

// Position of the first matching use, or -1. The indexed entries are asked before the last one,
// which keeps the answer the same as a walk from the front.
int BatchEquipmentUnit::findEntryIndex(const IOperation* operation, int batch) const {
  const std::size_t n = table_.size();
  if (n == 0) return -1;
  followEntries();
  if (const auto it = entryIndex_.find(EntryKey{operation, batch}); it != entryIndex_.end())
    return static_cast<int>(it->second);
  const ContentsHistoryEntry& last = *table_[n - 1];
  return last.getOperation() == operation && last.getBatchNumber() == batch ? static_cast<int>(n - 1) : -1;
}

ContentsHistoryEntry* BatchEquipmentUnit::findContentsTableEntry(const IOperation* operation, int batch) const {
  const int i = findEntryIndex(operation, batch);
  return i < 0 ? nullptr : table_[static_cast<std::size_t>(i)].get();
}

// Batch 0 means any batch and gives the operation's most recent use; another number gives the
// first use in that batch.
ContentsHistoryEntry* BatchEquipmentUnit::findUse(const IOperation* operation, int batch) const {
  if (batch != 0) return findContentsTableEntry(operation, batch);
  for (auto it = table_.rbegin(); it != table_.rend(); ++it)
    if ((*it)->getOperation() == operation) return it->get();
  return nullptr;
}

// The index does not cover interleaved numbers, so the table is walked.
ContentsHistoryEntry* BatchEquipmentUnit::findUseByInterleavedBatch(const IOperation* operation,
                                                                    int interleavedBatch) const {
  for (const auto& e : table_)
    if (e->getOperation() == operation && e->getInterleavedBatchNumber() == interleavedBatch) return e.get();
  return nullptr;
}

// When nothing matches, `out` is left untouched, so callers must test the result or set `out`
// beforehand.
bool BatchEquipmentUnit::findUseEndingWithContents(int contentsId, ContentsHistoryEntry*& out) const {
  for (const auto& e : table_) {
    if (e->getContentsAtEnd() && e->getContentsAtEnd()->getContentsID() == contentsId) {
      out = e.get();
      return true;
    }
  }
  return false;
}

// Pointers into the table, in table order; they hold only until the entries are removed.
Array<ContentsHistoryEntry*> BatchEquipmentUnit::getContentsTableEntriesOfBatch(int batch) const {
  Array<ContentsHistoryEntry*> out;
  if (table_.empty()) return out;
  followEntries();
  const auto it = entriesOfBatch_.find(batch);
  // One place more than the index knows of, for the last entry, which is tested separately.
  reserveFor(out, (it == entriesOfBatch_.end() ? 0 : it->second.size()) + 1);
  if (it != entriesOfBatch_.end())
    for (std::size_t i : it->second) out.add(table_[i].get());
  if (table_.back()->getBatchNumber() == batch) out.add(table_.back().get());
  return out;
}

// Goes by the batch number of the operation's chart element, not by the entry's own. Entries
// without an operation or an element are left out.
Array<ContentsHistoryEntry*> BatchEquipmentUnit::getEntriesOfElementBatch(int batchNumber) const {
  Array<ContentsHistoryEntry*> out;
  reserveFor(out, table_.size());
  for (const auto& e : table_) {
    const ISfcElement* element = e->getOperation() ? e->getOperation()->getSfcElement() : nullptr;
    if (element && element->getBatchNumber() == batchNumber) out.add(e.get());
  }
  return out;
}

Contents* BatchEquipmentUnit::getContentsAtStartOfBatch(int batch) const {
  // The batch's first use, through the kept index: a plan asks this for every batch.
  if (table_.empty()) return nullptr;
  followEntries();
  if (const auto it = entriesOfBatch_.find(batch); it != entriesOfBatch_.end() && !it->second.empty())
    return table_[it->second.front()]->getContentsAtStart();
  return table_.back()->getBatchNumber() == batch ? table_.back()->getContentsAtStart() : nullptr;
}

ContentsHistoryEntry* BatchEquipmentUnit::getLastContentsTableEntry() const {
  return table_.empty() ? nullptr : table_.back().get();
}

ContentsHistoryEntry* BatchEquipmentUnit::getContentsTableEntry(int j) const {
  return j >= 0 && j < getContentsTableCount() ? table_[static_cast<std::size_t>(j)].get() : nullptr;
}

int BatchEquipmentUnit::getContentsTableCount() const { return static_cast<int>(table_.size()); }

Contents* BatchEquipmentUnit::getLastContentsAtEnd() const {
  return table_.empty() ? nullptr : table_.back()->getContentsAtEnd();
}

Contents* BatchEquipmentUnit::getLastContentsAtStart() const {
  return table_.empty() ? nullptr : table_.back()->getContentsAtStart();
}

IUnitProcedure* BatchEquipmentUnit::getLastUP() const {
  return table_.empty() ? nullptr : table_.back()->getUnitProcedure();
}

IStep* BatchEquipmentUnit::getLastStep() const { return table_.empty() ? nullptr : table_.back()->getStep(); }

double BatchEquipmentUnit::getLastEndTime() const { return table_.empty() ? 0.0 : table_.back()->getEndTime(); }

int BatchEquipmentUnit::getLastBatchNumber() const { return table_.empty() ? 0 : table_.back()->getBatchNumber(); }

// Walks from the back, so this is the end of the batch's last recorded use, not necessarily its
// latest end time. A batch without uses gives 0.
double BatchEquipmentUnit::getLastEndTimeOfBatch(int batch) const {
  for (auto it = table_.rbegin(); it != table_.rend(); ++it)
    if ((*it)->getBatchNumber() == batch) return (*it)->getEndTime();
  return 0.0;
}

// With entries of batches 0, 1 and 3, asking for 2 gives the end of batch 1's use.
double BatchEquipmentUnit::getLastEndTimeUpToBatch(int batch) const {
  for (auto it = table_.rbegin(); it != table_.rend(); ++it)
    if ((*it)->getBatchNumber() <= batch) return (*it)->getEndTime();
  return 0.0;
}

// `any` lets the first entry set the value whatever its sign, so the starting 0 counts only for an
// empty table.
double BatchEquipmentUnit::getLatestEndTime() const {
  double latest = 0.0;
  bool any = false;
  for (const auto& e : table_) {
    if (!any || e->getEndTime() >= latest) latest = e->getEndTime();
    any = true;
  }
  return latest;
}

double BatchEquipmentUnit::getEndTimeBeforeLastUse() const {
  return table_.size() < 2 ? 0.0 : table_[table_.size() - 2]->getEndTime();
}

// A batch without uses gives kNotGiven here, where the end time lookups give 0.
double BatchEquipmentUnit::getStartTimeOfBatch(int batch) const {
  const std::size_t i = firstEntryOfBatch(batch, nullptr);
  return i < table_.size() ? table_[i]->getStartTime() : kNotGiven;
}

// A buffer tank, or a unit the operation uses as emission condenser, answers 0 whatever its
// history, so earlier uses do not hold the operation back.
double BatchEquipmentUnit::getEndTimeBeforeOperation(IOperation* operation, int batch) const {
  if (isBufferTankClassName(getClassName())) return 0.0;
  if (operation && operation->usesEmissionCondenser(const_cast<BatchEquipmentUnit*>(this))) return 0.0;
  // The end of the use before the operation's, else of the last use.
  if (table_.empty()) return 0.0;
  const int i = findEntryIndex(operation, batch);
  if (i < 0) return table_.back()->getEndTime();
  // Nothing comes before the first entry, hence 0; without this test the position would wrap below
  // zero.
  return i == 0 ? 0.0 : table_[static_cast<std::size_t>(i) - 1]->getEndTime();
}

// Position of the batch's first use in the given step, or in any step if `step` is null. The
// table's size means none, which getStartTimeOfBatch and spanFrom both test for.
std::size_t BatchEquipmentUnit::firstEntryOfBatch(int batch, const IStep* step) const {
  const std::size_t n = table_.size();
  if (n == 0) return n;
  followEntries();
  const auto accepts = [&](const ContentsHistoryEntry& e) { return !step || e.getStep() == step; };
  if (const auto it = entriesOfBatch_.find(batch); it != entriesOfBatch_.end())
    for (std::size_t i : it->second)
      if (accepts(*table_[i])) return i;
  const ContentsHistoryEntry& last = *table_[n - 1];
  return last.getBatchNumber() == batch && accepts(last) ? n - 1 : n;
}

// Falls back to the last entry when no use starts that late, so a result does not prove that its
// start is at or after `time`. Only an empty table gives null.
ContentsHistoryEntry* BatchEquipmentUnit::findFirstUseStartingFrom(double time) const {
  if (table_.empty()) return nullptr;
  for (const auto& e : table_)
    if (e->getStartTime() >= time) return e.get();
  return table_.back().get();
}

// The mirror case: if no use ends by `time`, the first entry is given.
ContentsHistoryEntry* BatchEquipmentUnit::findLastUseEndingBy(double time) const {
  if (table_.empty()) return nullptr;
  for (auto it = table_.rbegin(); it != table_.rend(); ++it)
    if ((*it)->getEndTime() <= time) return it->get();
  return table_.front().get();
}

bool BatchEquipmentUnit::isInUse() const { return !isInventoryLocation() && !table_.empty(); }

// --- Occupancy -------------------------------------------------------------------------

bool BatchEquipmentUnit::isSharedExclusive() const {
  // A unit that has not been reset with a simulation counts as not shared.
  return simulation_ && simulation_->isSharedExclusiveEquipment(getId());
}

// The time from the earliest start to the latest end among uses with an operation, less the gaps
// after uses that leave only vapour. Uses 0 to 4 and 6 to 10 give 10, or 8 if the first one ends
// with pure vapour.
double BatchEquipmentUnit::getOccupiedTime() const {
  if (isInventoryLocation() || table_.empty()) return 0.0;
  double start = kNotGiven;
  double end = 0.0;
  for (const auto& e : table_) {
    if (!e->getOperation()) continue;
    start = std::min(start, e->getStartTime());
    end = std::max(end, e->getEndTime());
  }
  // The marker is still there when no entry has an operation, as after a reset; subtracting it
  // would give a meaningless time.
  if (start == kNotGiven) return 0.0;
  double occupied = end - start;
  // A use that leaves only vapour frees the unit until the next use starts.
  for (std::size_t j = 0; j + 1 < table_.size(); ++j) {
    // The next entry in table order closes the gap, so the loop stops before the last one. The
    // vapour fraction must be exactly 1.
    const ContentsHistoryEntry& e = *table_[j];
    if (e.getOperation() && e.getContentsAtEnd() && e.getContentsAtEnd()->getPhaseFraction(VAPOR) == 1.0)
      occupied -= table_[j + 1]->getStartTime() - e.getEndTime();
  }
  return occupied;
}

namespace {

// From entry i, to the end of the last entry that follows it while `walk` accepts them; 0
// past the end, never negative.
template <class Entries, class Walk>
double spanFrom(const Entries& entries, std::size_t i, Walk walk) {
  if (i >= entries.size()) return 0.0;
  const double start = entries[i]->getStartTime();
  // Overwritten by each accepted entry, so the span runs to the end of the last one, not to the
  // latest end. Accepted uses 2 to 5 and 5 to 9 give 7; if `walk` rejects the very first entry,
  // end stays 0.
  double end = 0.0;
  for (std::size_t j = i; j < entries.size() && walk(*entries[j]); ++j) end = entries[j]->getEndTime();
  return std::max(end - start, 0.0);
}

// The same from the first entry that `found` accepts.
template <class Entries, class Found, class Walk>
double spanOf(const Entries& entries, Found found, Walk walk) {
  std::size_t i = 0;
  while (i < entries.size() && !found(*entries[i])) ++i;
  return spanFrom(entries, i, walk);
}

// The span templates reach elements through ->, as table_ offers them. These pointers refer into
// `entries`, which must outlive the result.
std::vector<const ContentsHistoryEntry*> pointersTo(const Array<ContentsHistoryEntry>& entries) {
  std::vector<const ContentsHistoryEntry*> out;
  out.reserve(static_cast<std::size_t>(entries.getCount()));
  for (const ContentsHistoryEntry& e : entries) out.push_back(&e);
  return out;
}

}  // namespace

// On a unit that is not shared, the walk goes on through later batches of the same step; on a
// shared one it stops at another step or batch, in order of end time. Uses of one step at 0 to 3
// and 3 to 5 for batch 1 and 5 to 8 for batch 2 give batch 1 an occupancy of 8 or 5.
double BatchEquipmentUnit::getStepOccupancyTime(IStep* step, int batch) const {
  if (isInventoryLocation()) return 0.0;
  auto ofStepAndBatch = [&](const ContentsHistoryEntry& e) { return e.getStep() == step && e.getBatchNumber() == batch; };
  if (!isSharedExclusive())
    return spanFrom(table_, firstEntryOfBatch(batch, step), [&](const ContentsHistoryEntry& e) { return e.getStep() == step; });
  Array<ContentsHistoryEntry> sorted;
  getEntriesSortedByEndTime(sorted);
  return spanOf(pointersTo(sorted), ofStepAndBatch, ofStepAndBatch);
}

// Unlike getStepOccupancyTime, this stops at another batch on an unshared unit too, so the same
// uses give 5 in both cases.
double BatchEquipmentUnit::getBatchOccupancyTime(IStep* step, int batch) const {
  if (isInventoryLocation()) return 0.0;
  auto ofStepAndBatch = [&](const ContentsHistoryEntry& e) { return e.getStep() == step && e.getBatchNumber() == batch; };
  if (!isSharedExclusive()) return spanFrom(table_, firstEntryOfBatch(batch, step), ofStepAndBatch);
  // The range can hold uses of other batches that lie between this batch's own, and such a use
  // ends the walk.
  const Array<ContentsHistoryEntry> span = getBatchSpanInTable(getContentsTableEntriesOfBatch(batch));
  return spanOf(
      pointersTo(span), [&](const ContentsHistoryEntry& e) { return e.getStep() == step; }, ofStepAndBatch);
}

// Copies the table range from the first to the last given entry, with other batches' uses in
// between, sorted by end time. The given entries must be in table order, as a last one that lies
// before the first gives an empty result. If either end is not in the table, copies of the given
// entries come back in their own order.
Array<ContentsHistoryEntry> BatchEquipmentUnit::getBatchSpanInTable(
    const Array<ContentsHistoryEntry*>& batchEntries) const {
  Array<ContentsHistoryEntry> given;
  reserveFor(given, static_cast<std::size_t>(batchEntries.getCount()));
  for (const ContentsHistoryEntry* e : batchEntries) given.add(*e);
  if (batchEntries.isEmpty()) return given;
  // Found through sameUse, so the caller may pass pointers to copies.
  auto positionOf = [&](const ContentsHistoryEntry& wanted) {
    for (std::size_t i = 0; i < table_.size(); ++i)
      if (sameUse(*table_[i], wanted)) return static_cast<long>(i);
    return -1L;
  };
  const long first = positionOf(*batchEntries[0]);
  const long last = positionOf(*batchEntries[batchEntries.getCount() - 1]);
  if (first < 0 || last < 0) return given;
  std::vector<double> times;
  std::vector<const ContentsHistoryEntry*> range;
  for (long i = first; i <= last; ++i) {
    range.push_back(table_[static_cast<std::size_t>(i)].get());
    times.push_back(range.back()->getEndTime());
  }
  Array<ContentsHistoryEntry> out;
  reserveFor(out, range.size());
  for (std::size_t i : orderByEndTime(times)) out.add(*range[i]);
  return out;
}

// Sorts the whole table first and then takes the range, while getBatchSpanInTable takes the range
// first and then sorts. Sorted batches 1, 2, 1, 3 give the first three entries for batch 1; an
// unknown batch gives an empty result.
void BatchEquipmentUnit::getBatchSpanEntries(int batch, Array<ContentsHistoryEntry>& out) const {
  Array<ContentsHistoryEntry> sorted;
  getEntriesSortedByEndTime(sorted);
  out.removeAll();
  int first = -1;
  for (int i = 0; i < sorted.getCount() && first < 0; ++i)
    if (sorted[i].getBatchNumber() == batch) first = i;
  if (first < 0) return;
  reserveFor(out, static_cast<std::size_t>(sorted.getCount()));
  int last = first;
  // Position 0 need not be tested, since `last` already starts at `first`.
  for (int j = sorted.getCount() - 1; j >= 1; --j) {
    if (sorted[j].getBatchNumber() == batch) {
      last = std::max(j, first);
      break;
    }
  }
  for (int i = first; i <= last; ++i) out.add(sorted[i]);
}

// --- Idle times and shifts -------------------------------------------------------------

double BatchEquipmentUnit::getFirstIdleTime(int /*batch*/) const {
  // The end of the first use, by end time, that is followed by a gap: uses 0 to 3, 3 to 5 and 7 to
  // 9 give 5. Without a gap it is the start of the last use, so the first two alone give 3.
  // Entries of batch 0, such as the initial one, are not taken as the use before a gap.
  Array<ContentsHistoryEntry> sorted;
  getEntriesSortedByEndTime(sorted);
  if (sorted.isEmpty()) return 0.0;
  for (int i = 0; i + 1 < sorted.getCount(); ++i)
    if (sorted[i].getBatchNumber() != 0 && sorted[i].getEndTime() < sorted[i + 1].getStartTime())
      return sorted[i].getEndTime();
  return sorted[sorted.getCount() - 1].getStartTime();
}

// How much earlier the use could start: 0 for an unknown use, kNotGiven when it is the first and
// nothing limits it. A previous end at 5 and a start at 8 give 3.
double BatchEquipmentUnit::getIdleTimeBeforeUse(IOperation* operation, int batch) const {
  const int i = findEntryIndex(operation, batch);
  if (i < 0) return 0.0;
  if (i == 0) return kNotGiven;
  const double start = table_[static_cast<std::size_t>(i)]->getStartTime();
  // With a starts-after link the step's earliest allowed start is the limit instead of the
  // previous use: 6 in place of 5 leaves 2.
  if (operation && operation->hasStartsAfter()) {
    if (const IStep* step = stepOf(operation)) return start - step->getEarliestAllowedStart(batch, operation);
  }
  return start - table_[static_cast<std::size_t>(i) - 1]->getEndTime();
}

// The room between this use's end and the next entry's start, with kNotGiven when no entry
// follows. It is negative when the next use starts before this one ends.
double BatchEquipmentUnit::getIdleTimeAfterUse(IOperation* operation, int batch) const {
  const int found = findEntryIndex(operation, batch);
  if (found < 0) return 0.0;
  const auto i = static_cast<std::size_t>(found);
  if (i + 1 == table_.size()) return kNotGiven;
  const ContentsHistoryEntry& entry = *table_[i];
  const ContentsHistoryEntry& next = *table_[i + 1];
  const IStep* step = stepOf(operation);
  double result;
  // When a delayed start depends on this operation, the step's starts-after limit takes the place
  // of the next use.
  if (step && operation && step->hasDelayedStartsAfterDependent(operation->getId())) {
    result = step->getStartsAfterLimit(batch, operation) - entry.getEndTime();
  } else {
    const bool resimulating = simulation_ && simulation_->isResimulating();
    // The option is read only when it can matter: the shared options set holds the run's row.
    auto justInTime = [] { return CSimulationOptionSet::Instance()->m_JustInTimeSchedule; };
    // In a resimulation with just-in-time scheduling the room is set to 0 at the end of a batch.
    // On an unshared unit that is where the next entry has a higher batch number. On a shared one
    // batches may alternate, so the rest of the table must hold no further use of this batch: with
    // batches 1, 2, 1 the first entry keeps its gap.
    bool noLater = false;
    if (!isSharedExclusive()) {
      noLater = resimulating && next.getBatchNumber() > batch && justInTime();
    } else {
      bool lastOfBatch = true;
      for (std::size_t k = i + 1; k < table_.size() && lastOfBatch; ++k)
        if (table_[k]->getBatchNumber() == entry.getBatchNumber()) lastOfBatch = false;
      noLater = resimulating && lastOfBatch && justInTime();
    }
    result = noLater ? 0.0 : next.getStartTime() - entry.getEndTime();
  }
  // A vapour inventory location that only the last operation uses besides nothing else
  // waits for the step's batch units instead.
  if (i + 2 == table_.size() && step && equalsIgnoreCase(getClassName(), "Inventory Location - Vapor")) {
    const IOperation* last = table_.back()->getOperation();
    bool usesThis = false;
    if (last)
      for (int u = 0; u < last->getEquipmentUnitCount() && !usesThis; ++u) usesThis = last->getEquipmentUnit(u) == this;
    if (last && usesThis && last->countNonInventoryUnits() == 1) {
      // `any` separates a step without such units, where the result stands, from one whose units
      // have all ended at 0.
      bool any = false;
      double latest = 0.0;
      for (int u = 0; u < step->getEquipmentUnitCount(); ++u) {
        const EquipmentUnit* unit = step->getEquipmentUnit(u);
        if (!unit || !equalsIgnoreCase(unit->getUnitType(), "BATCH") || unit->isInventoryLocation()) continue;
        any = true;
        latest = std::max(latest, unit->getLastEndTime());
      }
      if (any) result = latest;
    }
  }
  return result;
}

// True only if exactly one use follows, it belongs to the same batch, and its operation has a
// single non-inventory unit, this one. `out` may be null and is written only on success.
bool BatchEquipmentUnit::findFollowingSingleUnitUse(IOperation* operation, int batch, IOperation** out) const {
  const int i = findEntryIndex(operation, batch);
  // With 5 entries the operation's use must be at position 3. The test for a negative position
  // comes first, as the cast would turn -1 into a huge number.
  if (i < 0 || static_cast<std::size_t>(i) + 2 != table_.size()) return false;
  const ContentsHistoryEntry& last = *table_.back();
  IOperation* following = last.getOperation();
  if (!following || following->countNonInventoryUnits() != 1 || last.getBatchNumber() != batch) return false;
  if (isInventoryLocation()) return false;
  for (int u = 0; u < following->getEquipmentUnitCount(); ++u) {
    if (following->getEquipmentUnit(u) == this) {
      if (out) *out = following;
      return true;
    }
  }
  return false;
}

double BatchEquipmentUnit::getAllowedLaterShift(IOperation* operation, int batch, double requested) const {
  return allowedShift(operation, batch, requested, true);
}

double BatchEquipmentUnit::getAllowedEarlierShift(IOperation* operation, int batch, double requested) const {
  return allowedShift(operation, batch, requested, false);
}

// Looks first at the neighbouring use of the same batch, by end time, then at uses of other
// batches that the requested shift would run into. Later shifts are positive and earlier ones
// negative: a use from 8 to 10 between neighbours ending at 5 and starting at 13 gives 3 for later
// and -3 for earlier. An unknown use gives `requested` back unchanged.
double BatchEquipmentUnit::allowedShift(IOperation* operation, int batch, double requested, bool later) const {
  Array<ContentsHistoryEntry*> uses;
  sortByEndTime(getContentsTableEntriesOfBatch(batch), uses);
  int i = -1;
  for (int k = 0; k < uses.getCount() && i < 0; ++k)
    if (uses[k]->getOperation() == operation && uses[k]->getBatchNumber() == batch) i = k;
  if (i < 0) return requested;
  // The batch's last use has no neighbour to limit a later shift, nor its first an earlier one;
  // the marker is returned before other batches are looked at.
  if (later ? i == uses.getCount() - 1 : i == 0) return kNotGiven;
  const ContentsHistoryEntry& use = *uses[i];
  double result = later ? uses[i + 1]->getStartTime() - use.getEndTime() : uses[i - 1]->getEndTime() - use.getStartTime();
  const double duration = use.getEndTime() - use.getStartTime();

  Array<ContentsHistoryEntry> all;
  // In a resimulation only uses within the batch's own span, by end time, are weighed; otherwise
  // the whole table is.
  if (simulation_ && simulation_->isResimulating()) getBatchSpanEntries(batch, all);
  else getEntriesSortedByEndTime(all);
  std::vector<const ContentsHistoryEntry*> others;
  // These pointers refer into `all`, which must not change from here on.
  for (const ContentsHistoryEntry& e : all)
    if (e.getBatchNumber() != batch) others.push_back(&e);
  const int n = static_cast<int>(others.size());
  auto at = [&](int k) -> const ContentsHistoryEntry& { return *others[static_cast<std::size_t>(k)]; };

  bool overlap = false;
  for (int g = n - 1; g >= 1; --g) {
    // Both comparisons include equality, so touching counts as overlap: a use from 4 to 6 shifted
    // by 3 becomes 7 to 9 and meets one from 9 to 12.
    if (!(at(g).getStartTime() <= use.getEndTime() + requested && use.getStartTime() + requested <= at(g).getEndTime()))
      continue;
    // From the overlapping use backwards, seeks a gap that holds the whole duration. For a later
    // shift of 5, a use from 4 to 6 meets another from 9 to 12; if the one before that ended at 3,
    // the gap is 6 and the result 3, so the use ends just where the other starts. The loop stops
    // at 1 because it reads at(k - 1).
    for (int k = g; k >= 1; --k) {
      double gap;
      if (later) gap = at(k).getStartTime() - at(k - 1).getEndTime();
      else gap = k < n - 1 ? at(k + 1).getStartTime() - at(k).getEndTime() : at(k).getStartTime() - at(k - 1).getEndTime();
      if (gap >= duration)
        return later ? at(k).getStartTime() - use.getEndTime() : at(k).getStartTime() - use.getStartTime();
    }
    overlap = true;
  }
  // The distance to the batch's own neighbour holds only if no overlap was found; an overlap
  // without a fitting gap gives the marker.
  return overlap ? kNotGiven : result;
}

// --- Volumes, capacity and catalog sizing ----------------------------------------------

double BatchEquipmentUnit::getMaximumVolume(IOperation** reachedBy) const {
  // Stays 0, with a null operation, unless the capacity basis is "Volume". The snapshots are
  // weighed first; after that, for some class roles, so are volumes the operations report
  // themselves.
  IOperation* by = nullptr;
  double result = 0.0;
  if (getCapacityBasis() == "Volume") {
    for (const auto& c : contents_) {
      const double v = c->getNonVaporVolume();
      // A tie keeps the earlier snapshot and its operation.
      if (v <= result) continue;
      result = v;
      ContentsHistoryEntry* entry = nullptr;
      if (findUseEndingWithContents(c->getContentsID(), entry)) by = entry->getOperation();
    }
    const bool multiDropClass = (getClassRoles() & class_role::kDropUnit) != 0;
    // Lets the dry volume of operations of the accepted types raise the maximum above the
    // snapshots: with 2.0 as the fullest snapshot, an operation reporting 2.5 gives 2.5 and
    // becomes the one that reached it.
    auto ownVolumes = [&](auto typeCounts) {
      for (const auto& e : table_) {
        IOperation* op = e->getOperation();
        if (!op || !typeCounts(op->getOperationTypeId())) continue;
        const double v = op->getFilterDryVolume();
        if (v > result) {
          result = v;
          by = op;
        }
      }
    };
    if (getClassRoles() & class_role::kDryingFilter) ownVolumes([](long type) { return type == 81; });
    if (multiDropClass) ownVolumes([](long type) { return type == 47 || type == 78; });
  }
  if (reachedBy) *reachedBy = by;
  return result;
}

// Prefers a use that ends with the fullest snapshot; failing that, it takes one that starts with
// it and sets atEnd to false. atEnd is written even when the result is null, where it says
// nothing.
const ContentsHistoryEntry* BatchEquipmentUnit::findFullestUse(bool& atEnd) const {
  atEnd = true;
  if (getCapacityBasis() != "Volume") return nullptr;
  const Contents* fullest = nullptr;
  double largest = 0.0;
  for (const auto& c : contents_) {
    const double v = c->getNonVaporVolume();
    if (v <= largest) continue;
    largest = v;
    fullest = c.get();
  }
  // A larger maximum came from an operation's own volume, so no snapshot shows it and no use is
  // named.
  if (!fullest || largest < getMaximumVolume(nullptr)) return nullptr;
  ContentsHistoryEntry* entry = nullptr;
  if (findUseEndingWithContents(fullest->getContentsID(), entry)) return entry;
  atEnd = false;
  for (const auto& e : table_)
    if (e->getContentsAtStart() && e->getContentsAtStart()->getContentsID() == fullest->getContentsID()) return e.get();
  return nullptr;
}

void BatchEquipmentUnit::sizeToMaximumVolume() { sizeCapacityToVolume(getMaximumVolume(nullptr)); }

// Counts only uses whose operation asks for the minimum batch size check, at their start and end.
// The marker serves as the starting value for std::min, which relies on it being above real
// volumes, and it comes back when nothing was counted.
double BatchEquipmentUnit::getMinimumVolume() const {
  if (getCapacityBasis() != "Volume") return kNotGiven;
  double result = kNotGiven;
  for (const auto& e : table_) {
    const IOperation* op = e->getOperation();
    if (!op || !op->getCheckMinimumBatchSize()) continue;
    for (const Contents* c : {e->getContentsAtStart(), e->getContentsAtEnd()})
      if (c) result = std::min(result, c->getNonVaporVolume());
  }
  return result;
}

// A fixed part plus a part that grows with the batch: 2 unscaled and 0.5 per unit of batch size
// give 7 for a batch of 10.
double BatchEquipmentUnit::getVolumeForBatchSize(long /*stepId*/, double batchSize) const {
  return isInventoryLocation() ? 0.0 : getUnscaledVolume() + getVolumePerBatchSize() * batchSize;
}

double BatchEquipmentUnit::getUsableCapacity() const {
  return isInventoryLocation() ? 0.0 : getUsableVolume();
}

bool BatchEquipmentUnit::selectCatalogSize(long /*stepId*/, double batchSize) {
  return selectCatalogItem(batchSize, false);
}

bool BatchEquipmentUnit::selectCatalogSizeVariant(long /*stepId*/, double batchSize) {
  return selectCatalogItem(batchSize, true);
}

// Picks the smallest item that holds the required volume or, with `largest`, the biggest
// candidate. With 7 required and capacities 5, 8 and 12 usable in full, that is 8 or 12. With
// `largest`, an unlined unit may get an item that is too small, while a lined one must fit either
// way. True means that the unit has become another item.
bool BatchEquipmentUnit::selectCatalogItem(double batchSize, bool largest) {
  // An inventory location is not sized, yet its history and sweep stream are dropped.
  if (isInventoryLocation()) {
    deleteContentsTableEntries();
    return false;
  }
  const double required = getVolumeForBatchSize(0, batchSize);
  // The ids are gathered and the class set closed before the property sets are opened item by
  // item.
  std::vector<long> items;
  {
    CCatalogEquipmentInClassSet inClass;
    if (inClass.OpenSet(getEquipmentClassId()))
      for (; !inClass.IsEOF(); inClass.MoveNext()) items.push_back(inClass.m_CatalogEquipmentID);
    inClass.CloseSet();
  }
  const std::string material = getMaterialOfConstruction();
  const std::string lining = getLiningMaterial();
  const bool lined = isGiven(getLiningThickness());

  long chosen = 0;
  double chosenCapacity = 0.0;
  for (long item : items) {
    NamedProperties itemProperties;
    CCatalogEquipmentPropertySet properties;
    if (properties.OpenSet(item)) itemProperties.readRows(properties);
    properties.CloseSet();
    // An item is judged as the unit it would become: without a capacity it is no candidate,
    // and without a fill factor it holds what the default one lets it (told once a unit
    // becomes it).
    const std::string name = "catalog item " + std::to_string(item);
    const double capacity = itemProperties.read("Capacity", FigureRule::choice(), name, nullptr);
    const double fill = itemProperties.read("Maximum Fill Factor (0 - 1)", FigureRule::choice(), name, nullptr);
    const double liningThickness = itemProperties.read("Lining Thickness", FigureRule::choice(), name, nullptr);
    const std::string itemMaterial = itemProperties.readText("Material Of Construction", name);
    const std::string itemLining = itemProperties.readText("Lining Material", name);
    if (!isGiven(capacity) || !std::isfinite(capacity)) continue;
    // The item holds what a unit re-read as it holds: at its own fill factor or the default.
    const bool fits = required <= usableVolume(getClassName(), capacity, maximumFillFactorOf(fill));
    bool candidate;
    // For an unlined unit an empty material on either side matches any other. For a lined one the
    // lining decides instead: the item needs a lining thickness, and its lining must match unless
    // the unit names none.
    if (!lined) {
      const bool matches = itemMaterial == material || material.empty() || itemMaterial.empty();
      candidate = matches && (largest || fits);
    } else {
      candidate = isGiven(liningThickness) && (itemLining == lining || lining.empty()) && fits;
    }
    if (!candidate) continue;
    // The strict comparisons keep the first of several items with equal capacity.
    if (chosen == 0 || (largest ? capacity > chosenCapacity : capacity < chosenCapacity)) {
      chosen = item;
      chosenCapacity = capacity;
    }
  }
  // If the best item is the one the unit already is, nothing is re-read and the history stays.
  if (chosen == 0 || chosen == getCatalogEquipmentId()) return false;

  CCatalogEquipmentUnitSet row;
  bool changed = false;
  if (row.OpenSet(chosen) && !row.IsEOF()) {
    // Carried across the re-read, so that getVolumeForBatchSize gives the same volume for a batch
    // size before and after the change. The re-read itself drops the history.
    const double volumePerBatchSize = getVolumePerBatchSize();
    const double unscaledVolume = getUnscaledVolume();
    readCatalogEquipment(&row);
    setVolumePerBatchSize(volumePerBatchSize);
    setUnscaledVolume(unscaledVolume);
    setReplaced(1);
    changed = true;
  }
  row.CloseSet();
  return changed;
}

}  // namespace bw
