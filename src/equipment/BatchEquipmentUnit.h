#pragma once
// An equipment unit that operations occupy one after another (vessel, filter, dryer,
// column, inventory location): equipment type "Batch". Besides the base's identity and
// properties it keeps the run's usage history: one entry per use (entry 0 the run's initial
// state) pointing into the list of contents snapshots the unit owns, a second history for
// the bed of a chromatography column, and the sweep-gas stream of a running sweep.
//
// Volumes are m3 and non-vapour (liquid, solid and cell phases); times are s of the run.
// The initial contents of a run are an ideal gas filling the unit: n = P V / (R T), with P
// operation default 43, R = 8314.4 J/(kmol K), T the gas's temperature and V the capacity
// (divided by the maximum fill factor for a packed column, class 134).

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "equipment/ContentsHistoryEntry.h"
#include "equipment/EquipmentUnit.h"
#include "foundation/Array.h"

namespace bw {

class BatchEquipmentUnit : public EquipmentUnit {
 public:
  // Reads the unit at the row's current record; with addAssociated, also the units the
  // database associates with it (built without associated units of their own).
  BatchEquipmentUnit(CActualEquipmentUnitSet* row, int addAssociated);
  // A unit of the older equipment table, with an empty history.
  explicit BatchEquipmentUnit(CEquipmentUnitSet* row);
  // A deep copy: the copy's entries point into its own snapshots.
  BatchEquipmentUnit(const BatchEquipmentUnit& other);
  // The base fields; the history of the assigned unit is empty afterwards.
  BatchEquipmentUnit& operator=(const BatchEquipmentUnit& other);

  // 0
  ~BatchEquipmentUnit() override;
  // 1: a new history holding only the default initial contents.
  void resetForRun(ISimulation* simulation) override;
  // 2: completes the last entry with the use's contents at start and end. stream and
  // direction are not used by this kind.
  void recordUse(Contents* atStart, Contents* atEnd, Stream* stream, IOperation* operation,
                 IUnitProcedure* unitProcedure, IStep* step, int batch, int direction) override;
  // 3: reads a "Batch" or "Continuous" unit and adds it to the associated units; nothing
  // for a missing row, class or another type.
  void addAssociatedUnit(long equipmentId) override;
  // 4, 5: the base's readers, then the history is deleted.
  void readCatalogEquipment(CCatalogEquipmentUnitSet* row) override;
  void readActualEquipment(CActualEquipmentUnitSet* row) override;
  // 6: cuts both histories back to before the first use (after entry 0) by an operation of
  // operationIds[first..], then the base's cut.
  void truncateHistory(const Array<long>& operationIds, int first) override;
  // 7: deletes every entry and snapshot of both histories; the sweep stream stays.
  void clearHistory() override;
  // 8: one [EquipmentSchedule] row per use by an operation. 1 when all were stored; 0 when
  // the set did not open or a row failed (shown once; the caller must not commit).
  int writeScheduleResults() override;
  // 9
  void rereadActualEquipment() override;
  // 10: s, from the earliest start to the latest end of the uses by operations, less the
  // gaps after uses that leave only vapour; 0 for an inventory location.
  double getOccupiedTime() const override;
  // 11: the history as text in the run's contents file; nothing for an inventory location.
  void writeHistory() override;
  // 12 to 14, 18: of the last entry; null or 0 when the table is empty.
  IUnitProcedure* getLastUP() const override;
  IStep* getLastStep() const override;
  double getLastEndTime() const override;
  // 15: the end of the last entry of the batch; 0 when none.
  double getLastEndTimeOfBatch(int batch) const override;
  // 16: the largest end time of all entries; 0 when empty.
  double getLatestEndTime() const override;
  // 17: the end of the use before the operation's use in the batch (the last entry's end
  // when it has none); 0 for a "Buffer Tank" or a unit the operation vents through an
  // emission condenser.
  double getEndTimeBeforeOperation(IOperation* operation, int batch) const override;
  int getLastBatchNumber() const override;
  // 19: "Batch".
  std::string getUnitType() const override { return "Batch"; }
  // 20: used, and not an inventory location.
  bool isInUse() const override;
  // 21: the use and idle lines of the schedule chart.
  void writeScheduleChartEntries(Utf16TextStream& out, int& lineCount, int unitNumber) override;
  // 22: the equipment report's block; nothing unless the capacity basis is "Volume".
  void writeDescription(Utf16TextStream& out) override;
  // 23, 24: s, occupancy of the step (and batch).
  double getStepOccupancyTime(IStep* step, int batch) const override;
  double getBatchOccupancyTime(IStep* step, int batch) const override;
  // 25: the largest non-vapour volume held and the operation that reached it.
  double getMaximumVolume(IOperation** reachedBy) const override;
  // The use whose contents reached that volume, at its end (`atEnd`) or, contents none left,
  // at its start; null when the unit held nothing, or when its largest volume is an
  // operation's own.
  const ContentsHistoryEntry* findFullestUse(bool& atEnd) const;
  // 26: "Capacity" = largest volume / maximum fill factor (a fill factor not above 0 leaves
  // the capacity unchanged).
  void sizeToMaximumVolume() override;
  // 27: the smallest volume at start or end of the uses whose operation checks the minimum
  // batch size; 1e35 when none, or when the capacity basis is not "Volume".
  double getMinimumVolume() const override;
  // 28, 29: re-read the unit as the smallest fitting (the largest matching) catalog item of
  // its class; true when the unit changed. stepId is not read.
  bool selectCatalogSize(long stepId, double batchSize) override;
  bool selectCatalogSizeVariant(long stepId, double batchSize) override;
  // 30: volume per batch size x batch size; 0 for an inventory location.
  double getVolumeForBatchSize(long stepId, double batchSize) const override;
  // 31: capacity x maximum fill factor (the capacity for a chromatography column, whose
  // capacity holds the factor); 0 for an inventory location.
  double getUsableCapacity() const override;
  // 32: deletes both histories and the sweep stream.
  void deleteContentsTableEntries() override;
  // 33: entry j, 0 <= j < count; null outside.
  virtual ContentsHistoryEntry* getContentsTableEntry(int j) const;
  // 34
  virtual int getContentsTableCount() const;
  // 35, 36: of the last entry; null when the table is empty.
  virtual Contents* getLastContentsAtEnd() const;
  virtual Contents* getLastContentsAtStart() const;

  // Resetting.
  // kmol of the material as the initial contents; material 0 takes resetForRun.
  void resetForRunWithMaterial(ISimulation* simulation, double amount, long materialId);
  // Takes `initial` as entry 0 of a new history (none without it), with the step being run.
  void resetHistory(ISimulation* simulation, std::unique_ptr<Contents> initial);

  // Recording (operations).
  // Opens a use at `time`: a new entry whose start is the latest snapshot, or a copy of it
  // re-timed when its time differs; recordUse completes it.
  void startUse(double time, int batch);
  // Moves the first use of (operation, batch) and its first bed use by dt; the snapshots keep
  // their times. Answers that bed use, null when none.
  ContentsHistoryEntry* shiftUse(IOperation* operation, int batch, double dt);
  // Every entry with an interleaved batch number above 0 takes it as its batch number.
  void applyInterleavedBatchNumbers();
  // An operation's second pass undoes its last record; nothing on an empty list.
  void discardLastSnapshot();
  void discardLastUse();
  void discardLastBedContents();
  void discardLastBedUse();

  // The bed history of a chromatography column.
  // Keeps a copy of the bed's contents as a use that has only an end; nothing without one.
  void recordBedUse(const Contents* bed, int batch, IOperation* operation);
  Contents* getLastBedContents() const;
  ContentsHistoryEntry* findBedUse(IOperation* operation, int batch) const;
  int getBedContentsTableCount() const { return static_cast<int>(bedTable_.size()); }
  int getContentsListCount() const { return static_cast<int>(contents_.size()); }
  int getBedContentsListCount() const { return static_cast<int>(bedContents_.size()); }
  Contents* getContentsListItem(int j) const;

  // The sweep-gas stream of a running sweep.
  void setSweepStream(const Stream& stream);
  bool hasSweepStream() const { return sweepStream_ != nullptr; }
  // A copy of the held stream, or of an empty stream.
  void getSweepStream(Stream& out) const;
  void clearSweepStream();

  // Ordering by end time; entries with equal end times keep their order.
  // Copies of the unit's entries.
  void getEntriesSortedByEndTime(Array<ContentsHistoryEntry>& out) const;
  // The given entries (not copied).
  static void sortByEndTime(const Array<ContentsHistoryEntry*>& in, Array<ContentsHistoryEntry*>& out);

  // Lookups; the entries stay the unit's.
  // The first entry of the operation and batch; null when none.
  ContentsHistoryEntry* findContentsTableEntry(const IOperation* operation, int batch) const;
  // As findContentsTableEntry; for batch 0 the operation's last entry.
  ContentsHistoryEntry* findUse(const IOperation* operation, int batch) const;
  ContentsHistoryEntry* findUseByInterleavedBatch(const IOperation* operation, int interleavedBatch) const;
  // The first entry whose contents at end carry the contents id.
  bool findUseEndingWithContents(int contentsId, ContentsHistoryEntry*& out) const;
  Array<ContentsHistoryEntry*> getContentsTableEntriesOfBatch(int batch) const;
  // The entries whose operation's chart element carries the batch number.
  Array<ContentsHistoryEntry*> getEntriesOfElementBatch(int batchNumber) const;
  // The contents at start of the batch's first entry; null when none.
  Contents* getContentsAtStartOfBatch(int batch) const;
  ContentsHistoryEntry* getLastContentsTableEntry() const;
  // The end of the last entry whose batch is at most `batch`; 0 when none.
  double getLastEndTimeUpToBatch(int batch) const;
  // The end of the entry before the last; 0 with fewer than two.
  double getEndTimeBeforeLastUse() const;
  // The start of the batch's first entry; 1e35 when none.
  double getStartTimeOfBatch(int batch) const;
  // The first entry starting at or after `time`, else the last; null when empty.
  ContentsHistoryEntry* findFirstUseStartingFrom(double time) const;
  // Scanning back, the first entry ending by `time`, else entry 0; null when empty.
  ContentsHistoryEntry* findLastUseEndingBy(double time) const;

  // Scheduling (s).
  // Over the entries by end time, the end of the first use of a batch after which the
  // unit stands idle; else the start of the last use; 0 when empty. `batch` is not read.
  double getFirstIdleTime(int batch) const;
  // Idle time before and after the first use of (operation, batch): 0 without such a use,
  // 1e35 before the first entry and after the last.
  double getIdleTimeBeforeUse(IOperation* operation, int batch) const;
  double getIdleTimeAfterUse(IOperation* operation, int batch) const;
  // The operation of the unit's last use when it follows the operation's use of the batch
  // as the second-to-last entry, belongs to the batch, and runs in this unit alone.
  bool findFollowingSingleUnitUse(IOperation* operation, int batch, IOperation** out) const;
  // How far the use of (operation, batch) may move later / earlier before it meets a use of
  // another batch: the request when the unit has no such use; 1e35 for no limit (the last /
  // first use of the batch, or no fitting gap).
  double getAllowedLaterShift(IOperation* operation, int batch, double requested) const;
  double getAllowedEarlierShift(IOperation* operation, int batch, double requested) const;
  // Copies of the entries by end time from the batch's first to its last, uses of other
  // batches between them included; empty when the batch has none.
  void getBatchSpanEntries(int batch, Array<ContentsHistoryEntry>& out) const;

  // Result rows; each answers 1 when all its rows were stored, 0 when a row failed (shown
  // once) or the set did not open. The argument is not used.
  int writeContentsProfileResults(int unused = 0);
  int writeContentsDetailResults(int unused = 0);
  // [DesignEquipmentContents] rows of the iteration, then the contents profile.
  int writeDesignContentsResults(long iteration);

 private:
  void copyHistoryFrom(const BatchEquipmentUnit& other);
  // The run's shared-exclusive list holds this unit.
  bool isSharedExclusive() const;
  // Index of the first entry of (operation, batch); -1 when none.
  int findEntryIndex(const IOperation* operation, int batch) const;
  // Indexes the entries added since, all but the last.
  void followEntries() const;
  // Index of the first entry of the batch (of the step; of any step for null); the table's
  // size when there is none.
  std::size_t firstEntryOfBatch(int batch, const IStep* step) const;
  // Every change of the table but an added entry or the last entry's use drops the index.
  void forgetEntryIndex() const;
  Array<ContentsHistoryEntry> getBatchSpanInTable(const Array<ContentsHistoryEntry*>& batchEntries) const;
  double allowedShift(IOperation* operation, int batch, double requested, bool later) const;
  // The unit's catalog pick; `largest`: the variant.
  bool selectCatalogItem(double batchSize, bool largest);

  ISimulation* simulation_ = nullptr;
  std::vector<std::unique_ptr<Contents>> contents_;
  std::vector<std::unique_ptr<ContentsHistoryEntry>> table_;
  // (operation, batch) -> its first entry, and batch -> its entries in table order, over
  // every entry but the last, which a use still completes: a plan's later batches find
  // their entries without walking the earlier ones.
  struct EntryKey {
    const IOperation* operation;
    int batch;
    bool operator==(const EntryKey&) const = default;
  };
  struct EntryKeyHash {
    std::size_t operator()(const EntryKey& key) const {
      return std::hash<const void*>()(key.operation) ^ (std::hash<int>()(key.batch) * 0x9e3779b97f4a7c15ULL);
    }
  };
  mutable std::unordered_map<EntryKey, std::size_t, EntryKeyHash> entryIndex_;
  mutable std::unordered_map<int, std::vector<std::size_t>> entriesOfBatch_;
  mutable std::size_t indexedEntries_ = 0;
  std::unique_ptr<Stream> sweepStream_;
  std::vector<std::unique_ptr<ContentsHistoryEntry>> bedTable_;
  std::vector<std::unique_ptr<Contents>> bedContents_;
};

}  // namespace bw
