#pragma once
// Equipment that material flows through: the unit of a continuous filter, dryer, extractor,
// reactor, column, crystallizer, decanter, fermenter or transfer. Its class's equipment type
// is "Continuous" and its capacity a volumetric flow rate (m3/s). It keeps no contents
// snapshots: every stream recorded against it is an entry of its stream table, and its
// occupancy, end times, schedule and result rows follow from the stream times (s).

#include <string>
#include <vector>

#include "equipment/EquipmentUnit.h"
#include "equipment/StreamTable.h"
#include "foundation/Contents.h"

namespace bw {

class CREquipmentContentsSet;

// One (operation, batch) whose streams leave the unit: from the earliest inflow of the
// batch seen before its first outflow to the latest outflow of that operation and batch.
struct OccupancyRecord {
  int batchNumber = 0;
  long operationId = EquipmentUnit::kMissingId;
  double startTime = 0.0;
  double endTime = 0.0;
  // The stream that set the end; an entry's copy, owned by the unit.
  Stream* stream = nullptr;
};

class ContEquipmentUnit : public EquipmentUnit {
 public:
  // Reads the unit at the row's current record, and its associated units when asked.
  ContEquipmentUnit(CActualEquipmentUnitSet* row, bool withAssociatedUnits);
  // Identity and properties of another unit; empty tables.
  explicit ContEquipmentUnit(const EquipmentUnit& unit);
  // The base's copy with deep copies of the entries and the time grid.
  ContEquipmentUnit(const ContEquipmentUnit& other);
  // The base's assignment; the tables start empty.
  ContEquipmentUnit& operator=(const ContEquipmentUnit& other);
  ~ContEquipmentUnit() override;

  void resetForRun(ISimulation* simulation) override;
  // Keeps a copy of the stream unless an entry already holds one with the same source and
  // destination units, start and end time and creating operation. The contents and the
  // operation are not used.
  void recordUse(Contents* atStart, Contents* atEnd, Stream* stream, IOperation* operation,
                 IUnitProcedure* unitProcedure, IStep* step, int batch, int direction) override;
  // A "Batch" class gives a batch unit, a "Continuous" class a continuous unit; others none.
  void addAssociatedUnit(long equipmentId) override;
  void readCatalogEquipment(CCatalogEquipmentUnitSet* row) override;
  void readActualEquipment(CActualEquipmentUnitSet* row) override;
  // Cuts the stream table at the first use by a re-simulated operation, and the states
  // from the batch of its first use that belongs to a batch.
  void truncateHistory(const Array<long>& operationIds, int first) override;
  // Deletes every entry; the time grid stays.
  void clearHistory() override;
  // One [EquipmentSchedule] row per occupancy record; 1 when every row was written, 0 when
  // the set did not open or a row failed.
  int writeScheduleResults() override;
  void rereadActualEquipment() override;
  double getOccupiedTime() const override;
  // A continuous unit has no contents history to write.
  void writeHistory() override {}
  // Not meaningful for a continuous unit: two error lines to the run's log, and null.
  IUnitProcedure* getLastUP() const override;
  IStep* getLastStep() const override;
  double getLastEndTime() const override;
  double getLastEndTimeOfBatch(int batch) const override;
  double getLatestEndTime() const override;
  // 0 when the operation's vents use an emission condenser on this unit.
  double getEndTimeBeforeOperation(IOperation* operation, int batch) const override;
  int getLastBatchNumber() const override;
  std::string getUnitType() const override { return "Continuous"; }
  bool isInUse() const override { return !table_.isEmpty(); }
  // One [EquipmentContentsDetail] row per occupancy record: its end as batch time, its
  // length as operation time, the volume and mass columns empty. 1, or 0 when the set did
  // not open or a row failed.
  int writeContentsDetailRows();
  // When [EquipmentContents] holds no row of this unit: one row of a new empty holdup
  // (batch 0). 1, or 0 when the set did not open or the row failed.
  int writeEmptyContentsRow();
  // The iteration's own empty holdup: its [EquipmentContents] row, then the
  // [DesignEquipmentContents] row that names it. 1, or 0 as above.
  int writeDesignContentsRows(int designIteration);
  // Builds the time grid, then one line per interval that has an active stream.
  void writeScheduleChartEntries(Utf16TextStream& out, int& lineCount, int unitNumber) override;
  // Only for the capacity basis "VolumeFlowRate".
  void writeDescription(Utf16TextStream& out) override;
  // Both arguments are ignored: over every entry that has a step.
  double getStepOccupancyTime(IStep* step, int batch) const override;
  double getBatchOccupancyTime(IStep* step, int batch) const override;
  // Largest volumetric flow (m3/s) of the streams with no destination or with this unit's tag
  // as destination, and the operation that created it; 0 and null for another basis.
  double getMaximumVolume(IOperation** reachedBy) const override;
  // "Capacity" := largest flow / maximum fill factor.
  void sizeToMaximumVolume() override;
  // Smallest such flow of the operations that check the minimum batch size; 1e35 for
  // another basis or none.
  double getMinimumVolume() const override;
  bool selectCatalogSize(long, double) override { return false; }
  bool selectCatalogSizeVariant(long, double) override { return false; }
  double getVolumeForBatchSize(long, double) const override { return 0.0; }
  double getUsableCapacity() const override { return 0.0; }
  // Deletes every entry and empties the time grid.
  void deleteContentsTableEntries() override;

  int getNumStreamTable() const { return table_.getCount(); }
  // Entry j; outside 0..count-1 the array's bounds message and null.
  StreamTableEntry* getStreamTableEntry(int j) const { return table_.getEntry(j); }
  Array<StreamTableEntry*> getStreamTableEntriesOfBatch(int batch) const { return table_.getEntriesOfBatch(batch); }
  Array<StreamTableEntry*> getStreamTableEntriesOfOperation(IOperation* op, int interleavedBatch) const {
    return table_.getEntriesOfOperation(op, interleavedBatch);
  }
  // Largest end of op's streams with that batch number; 0 when none.
  double getLastEndTimeOfOperation(IOperation* op, int batch) const {
    return table_.getLastEndTimeOfOperation(op, batch);
  }
  // How long op's use in the batch may be delayed: the start of the stream recorded after
  // op's last stream of the batch (its own end when it is the last) minus op's latest end
  // in the batch; 1e35 when op has no stream of the batch here.
  double getIdleTimeAfterOperation(IOperation* op, int batch) const;
  // Moves op's streams of the batch by dt (s); only the entries' copies change.
  void shiftStreams(IOperation* op, int batch, double dt);
  std::vector<OccupancyRecord> buildOccupancyRecords() const;
  // As recordUse without the duplicate check.
  void appendStreamTableEntry(const Stream& s, IUnitProcedure* unitProcedure, IStep* step, int batch, int direction);

  // What was sent to the unit while its operation was refused for bad data: the stream's
  // material stays in the unit, since nothing passed it on. `holderId` is the refused
  // operation's id. A reset, deleteContentsTableEntries and a history cut of either
  // operation drop it.
  void keepReceived(const Stream& stream, long holderId);
  // What was sent to the unit while no continuous operation ran on it stays in it, as
  // above with no holder; each call replaces what the last one kept so.
  void keepUnprocessed(const std::vector<const Stream*>& streams);
  // The sum of what the unit keeps; empty when nothing.
  const Contents& getKeptContents() const { return kept_; }

  // The time grid over the stream table.
  void addTimePoint(double t) { table_.addTimePoint(t); }
  void sortTimePoints() { table_.sortTimePoints(); }
  void buildIntervals() { table_.buildIntervals(); }
  void buildActivityMatrix() { table_.buildActivityMatrix(); }
  int getTimePointCount() const { return table_.getTimePointCount(); }
  double getTimePoint(int j) const { return table_.getTimePoint(j); }
  int getIntervalCount() const { return table_.getIntervalCount(); }
  double getIntervalStart(int i) const { return table_.getIntervalStart(i); }
  double getIntervalEnd(int i) const { return table_.getIntervalEnd(i); }
  bool isActive(int interval, int entry) const { return table_.isActive(interval, entry); }

 private:
  struct KeptStream {
    long holderId;
    long senderId;
    Contents material;
  };
  void addKept(const Stream& stream, long holderId);
  void sumKept();

  // Entries whose stream has no destination or this unit's tag (case-sensitive) as destination.
  bool flowsThrough(const Stream& s) const;
  // The [EquipmentContents] row of an empty holdup with that id.
  int addEmptyContentsRow(CREquipmentContentsSet& set, int contentsId);

  StreamTable table_;
  std::vector<KeptStream> keptStreams_;
  Contents kept_;
};

}  // namespace bw
