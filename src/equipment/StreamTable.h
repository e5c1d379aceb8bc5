#pragma once
// The streams recorded against a continuous unit or a buffer tank, in recording order, and
// the time grid over them. The table owns its entries (each with its own stream copy);
// copies of the table are deep.
//
// Time grid: the time points are the distinct stream start and end times (compared
// exactly, no tolerance) plus any points set from outside, sorted ascending; interval i
// runs from point i to point i+1; entry j is active in interval i when its stream starts at
// or before the interval's start and ends at or after its end. Every stream start and end is
// a point, so a stream covers an interval wholly or not at all, and a stream whose start
// equals its end adds a point but is active nowhere.
//
// The occupancy and end-time queries shared by both kinds live here too; all times in s.

#include <memory>
#include <vector>

#include "equipment/StreamTableEntry.h"
#include "foundation/Array.h"
#include "foundation/neighbours.h"

namespace bw {

class Stream;

class StreamTable {
 public:
  StreamTable();
  StreamTable(const StreamTable& other);
  StreamTable& operator=(const StreamTable& other);
  ~StreamTable();

  int getCount() const { return static_cast<int>(entries_.size()); }
  bool isEmpty() const { return entries_.empty(); }
  // Entry j; outside 0..count-1 the array's bounds message and null.
  StreamTableEntry* getEntry(int j) const;
  // Null when empty.
  StreamTableEntry* getLastEntry() const { return entries_.empty() ? nullptr : entries_.back().get(); }

  // Appends an entry holding a copy of s.
  void append(const Stream& s, IUnitProcedure* unitProcedure, IStep* step, int batch, int direction);
  // True when an entry's stream has the same current source and destination units, the
  // same start and end time (exactly) and the same creating operation as s.
  bool holdsSameStream(const Stream& s) const;
  // Deletes the first entry whose stream an operation listed at position `first` or later
  // of `operationIds` created, and every entry after it; nothing when there is none.
  void truncateAtFirstUseBy(const Array<long>& operationIds, int first);
  // The batch of the first entry, in recording order, whose stream an operation listed at
  // position `first` or later created and that belongs to a batch (a draw from a tank,
  // batch 0, belongs to none); 0 when there is none.
  int firstBatchUsedBy(const Array<long>& operationIds, int first) const;
  // Deletes every entry; the time grid stays.
  void clearEntries();
  // Deletes every entry and empties the time grid.
  void clear();

  // The time grid, built in these steps.
  void addTimePoint(double t);
  void addStreamTimePoints();
  void sortTimePoints();
  void buildIntervals();
  void buildActivityMatrix();
  // All four steps, over the points present and those of the streams.
  void buildTimeGrid();
  void setTimePoints(const Array<double>& points) { timePoints_ = points; }

  int getTimePointCount() const { return timePoints_.getCount(); }
  // 0 outside 0..count-1.
  double getTimePoint(int j) const;
  const Array<double>& getTimePoints() const { return timePoints_; }
  int getIntervalCount() const { return intervalStarts_.getCount(); }
  // Outside 0..intervals-1 the array's bounds message and 0.
  double getIntervalStart(int i) const { return intervalStarts_[i]; }
  double getIntervalEnd(int i) const { return intervalEnds_[i]; }
  // Activity of entry j in interval i as the last buildActivityMatrix left it.
  bool isActive(int i, int j) const;
  const Array<int>& getActivityRow(int i) const { return activity_[i]; }

  // New lists of the entries (the caller owns the list, not the entries).
  Array<StreamTableEntry*> getEntriesOfBatch(int batch) const;
  // Entries whose stream `op` created and whose stream's interleaved batch is `interleavedBatch`.
  Array<StreamTableEntry*> getEntriesOfOperation(IOperation* op, int interleavedBatch) const;

  // Latest stream end minus earliest stream start; 0 when empty.
  double getOccupiedTime() const;
  // The same over the entries that have a step; 0 when none has.
  double getStepOccupancyTime() const;
  // From the earliest start to the latest end of the entries of that step (not null) and batch.
  double getBatchOccupancyTime(IStep* step, int batch) const;
  // End of the entry before the first entry of (op, batch): 0 when that is the first entry,
  // the last entry's end when there is none.
  double getEndTimeBeforeOperation(IOperation* op, int batch) const;
  // Largest stream end (from 0) over every entry, or over the entries of a batch number.
  double getLatestEndTime() const;
  double getLatestEndTimeOfBatch(int batch) const;
  // Largest stream end (from 0) over the entries of `op`'s streams with that batch number.
  double getLastEndTimeOfOperation(IOperation* op, int batch) const;
  IStep* getLastStep() const;
  int getLastBatchNumber() const;

 private:
  std::vector<std::unique_ptr<StreamTableEntry>> entries_;
  Array<double> timePoints_;
  Array<double> intervalStarts_;
  Array<double> intervalEnds_;
  Array<Array<int>> activity_;
};

}  // namespace bw
