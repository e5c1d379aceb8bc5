#pragma once
// The buffer tank between the batch part of a process and its continuous operations. Batch
// steps fill it with streams (+1), continuous operations draw from it (-1); it records every
// stream and computes its holdup over time on request.
//
// Holdup: on the time grid of its streams (see StreamTable) every active stream flows at its
// constant mole rate for the whole of an interval, so over interval i of length dt (s)
//   H(t_i+1) = H(t_i) + sum_in F_j dt - sum_out F_j dt      (F in kmol/s, H in kmol)
// component by component, no component below zero. The holdup is piecewise linear and exact
// at the time points; holdup 0 is empty, holdup k (k >= 1) is the tank's contents at point k.
// Outflows draw in the order they were recorded: one that asks for more than the tank holds
// over an interval has its flow cut to what is left (every component of every phase held),
// an error of its step (10000955) naming the tank, the interval and what the cut took off
// the streams (kmol).

#include <memory>
#include <string>
#include <vector>

#include "equipment/EquipmentUnit.h"
#include "equipment/StreamTable.h"
#include "foundation/Contents.h"

namespace bw {

class ContinuousStorage : public EquipmentUnit {
 public:
  // Reads the unit at the row's current record, and its associated units when asked.
  ContinuousStorage(CActualEquipmentUnitSet* row, bool withAssociatedUnits);
  // Identity and properties of another unit; empty tables.
  explicit ContinuousStorage(const EquipmentUnit& unit);
  // The base's copy with deep copies of the tables; the stored value starts at 0.
  ContinuousStorage(const ContinuousStorage& other);
  // The base's assignment; the tables start empty.
  ContinuousStorage& operator=(const ContinuousStorage& other);
  ~ContinuousStorage() override;

  void resetForRun(ISimulation* simulation) override;
  // Appends a copy of the stream; the same stream twice gives two entries. The contents and
  // the operation are not used.
  void recordUse(Contents* atStart, Contents* atEnd, Stream* stream, IOperation* operation,
                 IUnitProcedure* unitProcedure, IStep* step, int batch, int direction) override;
  void addAssociatedUnit(long equipmentId) override;
  void readCatalogEquipment(CCatalogEquipmentUnitSet* row) override;
  void readActualEquipment(CActualEquipmentUnitSet* row) override;
  // The stream table is not cut: the tank is loaded afresh by each continuous pass. The
  // states are cut from the batch of the first inflow of a re-simulated operation.
  void truncateHistory(const Array<long>& operationIds, int first) override;
  void clearHistory() override {}
  // One [EquipmentSchedule] row per active stream per interval of the last holdup grid;
  // 1 when every row was written, 0 when the set did not open or a row failed.
  int writeScheduleResults() override;
  void rereadActualEquipment() override;
  double getOccupiedTime() const override { return table_.getOccupiedTime(); }
  // The holdup list as text in the run's contents file.
  void writeHistory() override;
  IUnitProcedure* getLastUP() const override;
  IStep* getLastStep() const override { return table_.getLastStep(); }
  // End of the last entry's stream; 0 when empty.
  double getLastEndTime() const override;
  // End of the last entry (searching backwards) of that batch; 0 when none.
  double getLastEndTimeOfBatch(int batch) const override;
  double getLatestEndTime() const override { return table_.getLatestEndTime(); }
  double getEndTimeBeforeOperation(IOperation* operation, int batch) const override {
    return table_.getEndTimeBeforeOperation(operation, batch);
  }
  int getLastBatchNumber() const override { return table_.getLastBatchNumber(); }
  std::string getUnitType() const override { return "ContinuousStorage"; }
  bool isInUse() const override { return !table_.isEmpty(); }
  // Uses the grid of the last computeHoldup.
  void writeScheduleChartEntries(Utf16TextStream& out, int& lineCount, int unitNumber) override;
  // Only for the capacity basis "Volume".
  void writeDescription(Utf16TextStream& out) override;
  double getStepOccupancyTime(IStep*, int) const override { return table_.getStepOccupancyTime(); }
  double getBatchOccupancyTime(IStep* step, int batch) const override {
    return table_.getBatchOccupancyTime(step, batch);
  }
  // Largest non-vapour holdup volume (m3) for the capacity basis "Volume", else 0; never an
  // operation.
  double getMaximumVolume(IOperation** reachedBy) const override;
  // "Capacity" := largest holdup volume / maximum fill factor.
  void sizeToMaximumVolume() override;
  double getMinimumVolume() const override { return kNotGiven; }
  bool selectCatalogSize(long, double) override { return false; }
  bool selectCatalogSizeVariant(long, double) override { return false; }
  double getVolumeForBatchSize(long, double) const override { return 0.0; }
  double getUsableCapacity() const override { return 0.0; }
  // Deletes the entries and composite streams, empties the grid and holdups, stored value 0.
  void deleteContentsTableEntries() override;
  virtual void setStoredValue(double value) { storedValue_ = value; }
  virtual double getStoredValue() const { return storedValue_; }

  // Time grid and holdup.
  void computeHoldup();
  // The grid's time points become these; intervals and holdups stay until computeHoldup.
  void setTimePoints(const Array<double>& points) { table_.setTimePoints(points); }
  int getTimePointCount() const { return table_.getTimePointCount(); }
  // 0 outside 0..count-1.
  double getTimePoint(int j) const { return table_.getTimePoint(j); }
  Array<double> getTimePoints() const { return table_.getTimePoints(); }
  // Interval j, 0 <= j < points - 1; outside it the array's bounds message and 0.
  double getStartTimeMatrix(int j) const { return table_.getIntervalStart(j); }
  double getEndTimeMatrix(int j) const { return table_.getIntervalEnd(j); }
  int getContentsCount() const { return holdups_.getCount(); }
  // A copy of holdup j; outside the list the array's bounds message and empty contents.
  Contents getContentsList(int j) const { return holdups_[j]; }
  // Holdup 0 and the last holdup, in place; null when the list is empty.
  Contents* getFirstContents();
  Contents* getLastContents();
  // The holdup at the start of the interval that ends where a stream of the batch ends:
  // for each entry of the batch in table order and each interval ending exactly at its
  // stream's end, the first holdup whose time is that interval's start. Null when none.
  Contents* getContentsAtBatchEnd(int batch);
  // The holdup at the earliest stream start among the entries of the batch; null when the
  // batch has no entry or no holdup was computed at that time.
  Contents* getHoldupAtBatchStart(int batch);
  // Largest end of op's streams with that batch number; 0 when none.
  double getLastEndTimeOfOperation(IOperation* op, int batch) const {
    return table_.getLastEndTimeOfOperation(op, batch);
  }

  // Empties the tank (resetForRun with the step's run controller), then records every stream
  // of the step whose current destination is this tank as an inflow of its batch.
  void reloadFromStep(IStep* step);
  // The same without the reset: the step's inflows join what the tank holds, so a pass can
  // take in the streams of every step of a run.
  void addStepStreams(IStep* step);
  Array<StreamTableEntry*> getStreamTableEntriesOfBatch(int batch) const { return table_.getEntriesOfBatch(batch); }
  Array<StreamTableEntry*> getStreamTableEntriesOfOperation(IOperation* op, int interleavedBatch) const {
    return table_.getEntriesOfOperation(op, interleavedBatch);
  }
  // Result rows are never removed or edited from here.
  void clearContentsResults() {}
  void addCompositeStream(const Stream& s);
  int getCompositeStreamCount() const { return static_cast<int>(compositeStreams_.size()); }
  void appendStreamTableEntry(const Stream& s, IUnitProcedure* unitProcedure, IStep* step, int batch, int direction);
  int getStreamTableCount() const { return table_.getCount(); }
  // Null when empty.
  Stream* getLastStream() const;
  // Entry j; outside 0..count-1 the array's bounds message and null.
  StreamTableEntry* getStreamTableEntry(int j) const { return table_.getEntry(j); }
  bool isActive(int interval, int entry) const { return table_.isActive(interval, entry); }

  // One [EquipmentContents] row per holdup, appended (batch 0 on the first only), each
  // followed by the holdup's composition rows. 1, or 0 when the set did not open or a row
  // failed.
  int writeContentsRows();
  // One [DesignEquipmentContents] row of the iteration per holdup, then writeContentsRows.
  int writeDesignContentsRows(int designIteration);

  // Diagnostics (DBG) and holdup (DATA) texts; nothing while the file is closed.
  void writeIntervalTable();
  // One line per time point: time (s), ",", holdup moles (kmol).
  void writeHoldupCsv(Utf16TextStream* out) const;
  // The activity of every entry per interval; answers the number of intervals.
  int writeIncidenceMatrix();
  void writeTimeList();

 private:
  void logLine(const std::string& text) const;
  // One pass over the intervals; false when it limited a stream that flowed before the
  // interval, so the holdups must be computed again (never on the last pass).
  bool settleHoldups(Array<Contents>& holdups, bool lastPass);
  void reportOverdraw(double start, double end, double shortfall, IStep* step) const;

  double storedValue_ = 0.0;
  StreamTable table_;
  Array<Contents> holdups_;
  std::vector<std::unique_ptr<Stream>> compositeStreams_;
};

}  // namespace bw
