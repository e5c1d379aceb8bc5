/*
 * Keeps stream entries in the order they were recorded and answers questions about them by walking
 * that list. Some answers depend on recording order, such as truncation and the end time before an
 * operation, while others take the earliest start and latest end wherever they lie. The time grid
 * is a separate snapshot: points are gathered and sorted, neighbours become intervals, and each
 * interval gets a row with one column per entry. Changing the entries does not update the grid, so
 * it has to be rebuilt before its rows match them again.
 */
#include "equipment/StreamTable.h"

#include <algorithm>

#include "foundation/Stream.h"
#include "platform/host/MessageSink.h"

namespace bw {

namespace {

// A missing stream never matches, but a null operation matches a stream that has no operation.
bool createdBy(const Stream* s, const IOperation* op) { return s && s->getOperation() == op; }

// The entry's stream was created by an operation listed at position `first` or later.
bool createdByListed(const StreamTableEntry& entry, const Array<long>& operationIds, int first) {
  const Stream* s = entry.getStream();
  const IOperation* op = s ? s->getOperation() : nullptr;
  if (!op) return false;
  // A negative position counts as 0, and one past the end matches nothing. With ids 4, 7, 9 and
  // position 1, streams of 7 and 9 match and those of 4 do not.
  for (int k = std::max(first, 0); k < operationIds.getCount(); ++k)
    if (operationIds[k] == op->getId()) return true;
  return false;
}

}  // namespace

StreamTable::StreamTable() = default;

StreamTable::StreamTable(const StreamTable& other)
    : timePoints_(other.timePoints_),
      intervalStarts_(other.intervalStarts_),
      intervalEnds_(other.intervalEnds_),
      activity_(other.activity_) {
  entries_.reserve(other.entries_.size());
  // Entries are held by unique pointers, so each is cloned; the two tables then share no entry and
  // either can be changed or destroyed alone.
  for (const auto& entry : other.entries_) entries_.push_back(std::make_unique<StreamTableEntry>(*entry));
}

StreamTable& StreamTable::operator=(const StreamTable& other) {
  if (this == &other) return *this;
  // The clones are made before this table is touched, so a failure while cloning leaves it as it
  // was. After the swap the old entries belong to the local copy and die with it, which
  // invalidates entry pointers taken earlier.
  StreamTable copy(other);
  entries_.swap(copy.entries_);
  timePoints_ = other.timePoints_;
  intervalStarts_ = other.intervalStarts_;
  intervalEnds_ = other.intervalEnds_;
  activity_ = other.activity_;
  return *this;
}

StreamTable::~StreamTable() = default;

StreamTableEntry* StreamTable::getEntry(int j) const {
  if (j < 0 || j >= getCount()) {
    showMessage(kArrayOutOfBoundsText);
    return nullptr;
  }
  return entries_[static_cast<std::size_t>(j)].get();
}

void StreamTable::append(const Stream& s, IUnitProcedure* unitProcedure, IStep* step, int batch, int direction) {
  auto entry = std::make_unique<StreamTableEntry>();
  entry->setStream(s);
  entry->set(unitProcedure, step, batch, direction);
  // The entry is filled before it joins the list, which then owns it. The grid does not know it
  // until the next build.
  entries_.push_back(std::move(entry));
}

// The entry's unit procedure, step, batch number and direction play no part in the comparison.
bool StreamTable::holdsSameStream(const Stream& s) const {
  for (const auto& entry : entries_) {
    const Stream* held = entry->getStream();
    if (held && held->getFromUnit() == s.getFromUnit() && held->getToUnit() == s.getToUnit() &&
        held->getStartTime() == s.getStartTime() && held->getEndTime() == s.getEndTime() &&
        held->getOperation() == s.getOperation())
      return true;
  }
  return false;
}

void StreamTable::truncateAtFirstUseBy(const Array<long>& operationIds, int first) {
  for (std::size_t e = 0; e < entries_.size(); ++e) {
    if (createdByListed(*entries_[e], operationIds, first)) {
      // Later entries go even if other operations created them: with creators 3, 7, 3, 9 and only
      // 7 listed, just the first entry stays. Pointers to the removed entries become invalid.
      entries_.resize(e);
      return;
    }
  }
}

int StreamTable::firstBatchUsedBy(const Array<long>& operationIds, int first) const {
  for (const auto& entry : entries_)
    if (entry->getBatchNumber() > 0 && createdByListed(*entry, operationIds, first)) return entry->getBatchNumber();
  return 0;
}

// Activity rows keep the columns of the deleted entries until the matrix is built again.
void StreamTable::clearEntries() { entries_.clear(); }

void StreamTable::clear() {
  entries_.clear();
  timePoints_.removeAll();
  intervalStarts_.removeAll();
  intervalEnds_.removeAll();
  activity_.removeAll();
}

void StreamTable::addTimePoint(double t) {
  // A repeated point would yield an interval of zero length, so equal times are kept once.
  if (!timePoints_.contains(t)) timePoints_.add(t);
}

// Adds to the points already present, so times of streams since removed stay in the grid until the
// points are cleared or replaced.
void StreamTable::addStreamTimePoints() {
  for (const auto& entry : entries_) {
    if (const Stream* s = entry->getStream()) {
      addTimePoint(s->getStartTime());
      addTimePoint(s->getEndTime());
    }
  }
}

void StreamTable::sortTimePoints() { timePoints_.sort(1); }

void StreamTable::buildIntervals() {
  intervalStarts_.removeAll();
  intervalEnds_.removeAll();
  // Neighbouring points are paired as they stand, so they must be sorted by now. Points 0, 10, 25
  // give the intervals 0 to 10 and 10 to 25; fewer than two points give none.
  for (int i = 0; i + 1 < timePoints_.getCount(); ++i) {
    intervalStarts_.add(timePoints_[i]);
    intervalEnds_.add(timePoints_[i + 1]);
  }
}

void StreamTable::buildActivityMatrix() {
  activity_.removeAll();
  for (int i = 0; i < intervalStarts_.getCount(); ++i) {
    Array<int> row;
    for (const auto& entry : entries_) {
      const Stream* s = entry->getStream();
      const bool active = s && s->getStartTime() <= intervalStarts_[i] && s->getEndTime() >= intervalEnds_[i];
      // An entry without a stream still gets a 0, which keeps column j in step with entry j. For
      // intervals 0 to 10 and 10 to 25, a stream from 0 to 10 gets 1 then 0, and one from 0 to 25
      // gets 1 in both.
      row.add(active ? 1 : 0);
    }
    activity_.add(row);
  }
}

// The order matters, since each step reads what the one before it left.
void StreamTable::buildTimeGrid() {
  addStreamTimePoints();
  sortTimePoints();
  buildIntervals();
  buildActivityMatrix();
}

double StreamTable::getTimePoint(int j) const { return j < 0 || j >= timePoints_.getCount() ? 0.0 : timePoints_[j]; }

bool StreamTable::isActive(int i, int j) const {
  if (i < 0 || i >= activity_.getCount()) return false;
  const Array<int>& row = activity_[i];
  // An entry appended after the last build has no column yet and so reads as inactive.
  return j >= 0 && j < row.getCount() && row[j] == 1;
}

Array<StreamTableEntry*> StreamTable::getEntriesOfBatch(int batch) const {
  Array<StreamTableEntry*> list;
  for (const auto& entry : entries_)
    if (entry->getBatchNumber() == batch) list.add(entry.get());
  return list;
}

Array<StreamTableEntry*> StreamTable::getEntriesOfOperation(IOperation* op, int interleavedBatch) const {
  Array<StreamTableEntry*> list;
  for (const auto& entry : entries_) {
    const Stream* s = entry->getStream();
    // The batch compared is the stream's interleaved one, not the batch number of the entry.
    if (s && s->getInterleavedBatchNumber() == interleavedBatch && s->getOperation() == op) list.add(entry.get());
  }
  return list;
}

double StreamTable::getOccupiedTime() const {
  double earliest = 1e35, latest = 0.0;
  bool any = false;
  for (const auto& entry : entries_) {
    const Stream* s = entry->getStream();
    if (!s) continue;
    earliest = std::min(earliest, s->getStartTime());
    latest = std::max(latest, s->getEndTime());
    any = true;
  }
  return any ? latest - earliest : 0.0;
}

// Gaps count as occupied: streams from 5 to 20 and from 30 to 40 give 35. The first entry that
// qualifies sets both ends, so the starting zeros never enter the result.
double StreamTable::getStepOccupancyTime() const {
  double start = 0.0, end = 0.0;
  bool any = false;
  for (const auto& entry : entries_) {
    const Stream* s = entry->getStream();
    if (!s || !entry->getStep()) continue;
    start = any ? std::min(start, s->getStartTime()) : s->getStartTime();
    end = any ? std::max(end, s->getEndTime()) : s->getEndTime();
    any = true;
  }
  return end - start;
}

double StreamTable::getBatchOccupancyTime(IStep* step, int batch) const {
  // Without this, a null step would match the entries that have no step.
  if (!step) return 0.0;
  double start = 0.0, end = 0.0;
  bool any = false;
  for (const auto& entry : entries_) {
    const Stream* s = entry->getStream();
    if (!s || entry->getStep() != step || entry->getBatchNumber() != batch) continue;
    start = any ? std::min(start, s->getStartTime()) : s->getStartTime();
    end = std::max(end, s->getEndTime());
    any = true;
  }
  return end - start;
}

double StreamTable::getEndTimeBeforeOperation(IOperation* op, int batch) const {
  double before = 0.0;
  for (const auto& entry : entries_) {
    const Stream* s = entry->getStream();
    if (createdBy(s, op) && entry->getBatchNumber() == batch) return before;
    // This follows recording order, not the largest end: if the entries before the operation end
    // at 10, 25 and 18, the answer is 18. Entries without a stream leave the value unchanged.
    if (s) before = s->getEndTime();
  }
  return before;
}

double StreamTable::getLatestEndTime() const {
  double latest = 0.0;
  for (const auto& entry : entries_)
    if (const Stream* s = entry->getStream()) latest = std::max(latest, s->getEndTime());
  return latest;
}

double StreamTable::getLatestEndTimeOfBatch(int batch) const {
  double latest = 0.0;
  for (const auto& entry : entries_) {
    const Stream* s = entry->getStream();
    if (s && entry->getBatchNumber() == batch) latest = std::max(latest, s->getEndTime());
  }
  return latest;
}

// Takes the largest end among the matching entries, which need not be the one recorded last.
double StreamTable::getLastEndTimeOfOperation(IOperation* op, int batch) const {
  double latest = 0.0;
  for (const auto& entry : entries_) {
    const Stream* s = entry->getStream();
    if (createdBy(s, op) && entry->getBatchNumber() == batch) latest = std::max(latest, s->getEndTime());
  }
  return latest;
}

// Null also when the last entry was recorded without a step, so null does not prove the table
// empty.
IStep* StreamTable::getLastStep() const { return entries_.empty() ? nullptr : entries_.back()->getStep(); }

int StreamTable::getLastBatchNumber() const { return entries_.empty() ? 0 : entries_.back()->getBatchNumber(); }

}  // namespace bw
