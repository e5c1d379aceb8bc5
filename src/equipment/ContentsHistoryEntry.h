#pragma once
// One use of a batch equipment unit: when it started and ended (s), what the unit held at
// the start and at the end, and the operation, unit procedure, step and batch of the use.
// The entry owns nothing: the contents belong to the unit's snapshot list, the operation,
// unit procedure and step to the recipe. The interleaved batch number is the one the
// operation's chart element handed over (0 = none).

#include "foundation/neighbours.h"

namespace bw {

class Contents;
class Utf16TextStream;

class ContentsHistoryEntry {
 public:
  ContentsHistoryEntry() = default;

  double getStartTime() const { return startTime_; }
  double getEndTime() const { return endTime_; }
  Contents* getContentsAtStart() const { return contentsAtStart_; }
  Contents* getContentsAtEnd() const { return contentsAtEnd_; }
  IOperation* getOperation() const { return operation_; }
  IUnitProcedure* getUnitProcedure() const { return unitProcedure_; }
  IStep* getStep() const { return step_; }
  int getBatchNumber() const { return batchNumber_; }
  int getInterleavedBatchNumber() const { return interleavedBatchNumber_; }

  void setStartTime(double t) { startTime_ = t; }
  void setEndTime(double t) { endTime_ = t; }
  void setBatchNumber(int batch) { batchNumber_ = batch; }
  void setInterleavedBatchNumber(int batch) { interleavedBatchNumber_ = batch; }

  // Start time = the time of c (0 without c), end time 0, the contents at start and the
  // use's operation, unit procedure, step and batch; with an operation, the interleaved
  // batch number is the operation's element batch number.
  void setStart(Contents* c, IOperation* op, IUnitProcedure* up, IStep* step, int batch);
  // End time = the time of c (0 without c), the contents at end and the same use data; the
  // start is not touched.
  void setEnd(Contents* c, IOperation* op, IUnitProcedure* up, IStep* step, int batch);
  // Points the two contents elsewhere (a copied unit's own snapshots).
  void setContents(Contents* atStart, Contents* atEnd) {
    contentsAtStart_ = atStart;
    contentsAtEnd_ = atEnd;
  }

  // The batch a result row shows: the interleaved number when positive, the batch number
  // when there is none; null (an empty column) for a negative interleaved number.
  bool hasShownBatch() const { return interleavedBatchNumber_ >= 0; }
  int getShownBatchNumber() const { return interleavedBatchNumber_ > 0 ? interleavedBatchNumber_ : batchNumber_; }

  // Appends the block of the contents at end to the run's contents file; nothing while the
  // file is closed or when the use has no contents at end.
  void writeToContentsFile() const;
  void writeBlock(Utf16TextStream& out) const;

 private:
  void setUse(IOperation* op, IUnitProcedure* up, IStep* step, int batch);

  double startTime_ = 0.0;
  double endTime_ = 0.0;
  Contents* contentsAtStart_ = nullptr;
  Contents* contentsAtEnd_ = nullptr;
  IOperation* operation_ = nullptr;
  IUnitProcedure* unitProcedure_ = nullptr;
  IStep* step_ = nullptr;
  int batchNumber_ = 0;
  int interleavedBatchNumber_ = 0;
};

}  // namespace bw
