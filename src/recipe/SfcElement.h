#pragma once
// One element of a sequential function chart: an operation in a unit procedure's chart, a
// unit procedure in a step's chart, or a step in a plan's list of steps. It keeps the times
// (s of the run's time axis) of its object's last simulate, its run flags, the transitions
// leaving it (not owned) and what it hands to its operation before each simulate.
//
// Times: a stored 1e35 is kept as 0 by the setters, and the end time, 1e35 until set, reads
// as 0.

#include <string>

#include "foundation/Array.h"
#include "foundation/neighbours.h"

namespace bw {

class Operation;
class SfcTransition;
class Step;
class UnitProcedure;

class SfcElement : public ISfcElement {
 public:
  enum class Kind { Operation, UnitProcedure, Step };

  explicit SfcElement(Operation* operation);
  explicit SfcElement(UnitProcedure* unitProcedure);
  explicit SfcElement(Step* step);
  SfcElement(const SfcElement&) = delete;
  SfcElement& operator=(const SfcElement&) = delete;

  Kind getKind() const { return kind_; }
  // The object as its kind; null for another kind.
  Operation* getOperation() const { return operation_; }
  UnitProcedure* getUnitProcedure() const { return unitProcedure_; }
  Step* getStep() const { return step_; }
  // The object's display name; its id; its mode ("BATCH" for unit procedures and steps).
  std::string getName() const;
  long getObjectId() const;
  std::string getOperationMode() const;

  // 0 done, 1 error, 2 cancelled, 3 the operation stopped at its breakpoint, 4 a unit
  // procedure stopped at its own. Answers 0 at once once a simulate has answered 0. A step
  // element starts the step's batch at its start time, runs it and takes the batch's times
  // (not after 1 or 2).
  int simulate(int batch);
  // The element takes its object's start and end times again (a step's: its last batch's).
  void refreshTimes(int batch);
  // A unit-procedure element of the batch (its batch key; with key 0 the batch it last ran
  // for): the unit procedure recomputes its times for the batch and the element takes them;
  // nothing otherwise.
  void refreshUnitProcedureTimes(int batch);

  double getStartTime() const { return startTime_; }
  double getEndTime() const override { return endTime_ == kNotSet ? 0.0 : endTime_; }
  void setStartTime(double time) { startTime_ = time == kNotSet ? 0.0 : time; }
  void setEndTime(double time) { endTime_ = time == kNotSet ? 0.0 : time; }

  bool isActive() const { return active_ != 0; }
  void setActive(bool on) { active_ = on ? 1 : 0; }
  bool isDone() const { return done_ != 0; }
  void setDone(bool on) { done_ = on ? 1 : 0; }
  bool isSimulated() const { return simulated_ != 0; }
  void setSimulated(bool on) { simulated_ = on ? 1 : 0; }
  int getSimulatedBatch() const { return simulatedBatch_; }

  // What the element hands to its operation: the batch number (0 = none) and the
  // interleave flag; the batch the element stands for, which the step's lookups compare.
  int getBatchNumber() const override { return batchNumber_; }
  void setBatchNumber(int number) { batchNumber_ = number; }
  bool isInterleaved() const override { return interleaved_ != 0; }
  // The batch number handed over when the element is interleaved with another batch.
  int getInterleavedBatchNumber() const override { return batchNumber_; }
  void setInterleaved(bool on) { interleaved_ = on ? 1 : 0; }
  int getBatchKey() const override { return batchKey_; }
  void setBatchKey(int key) { batchKey_ = key; }
  // The plan batch the element's object belongs to (another than the key when interleaved).
  int getOwnBatch() const { return ownBatch_; }
  void setOwnBatch(int batch) { ownBatch_ = batch; }

  // An operation asks during its simulate to be simulated once more.
  void setSecondPassRequest(bool on) override { secondPassRequest_ = on ? 1 : 0; }
  bool isSecondPassRequested() const override { return secondPassRequest_ != 0; }
  bool isInSecondPass() const override { return secondPassRunning_ != 0; }

  // What the chart's evaluation notes of the element while it runs: whether it visited it,
  // the transition that last put it on the active list, and the one that closed the loop
  // in which it was visited again. Cleared at the start of each evaluation.
  struct EvaluationMarks {
    bool visited = false;
    SfcTransition* ledBy = nullptr;
    SfcTransition* loopClosedBy = nullptr;
  };
  EvaluationMarks& evaluationMarks() { return marks_; }
  const EvaluationMarks& evaluationMarks() const { return marks_; }

  void addTransition(SfcTransition* transition) { transitions_.add(transition); }
  int getTransitionCount() const override { return transitions_.getCount(); }
  // j in 0..count-1; otherwise the bounds message and null.
  ISfcTransition* getTransition(int j) const override;
  // The leaving transitions themselves, for the chart's own bookkeeping.
  const Array<SfcTransition*>& getTransitions() const { return transitions_; }
  // Forgets the transitions (they are not deleted).
  void removeTransitions() { transitions_.removeAll(); }

 private:
  static constexpr double kNotSet = 1e35;

  Kind kind_;
  Operation* operation_ = nullptr;
  UnitProcedure* unitProcedure_ = nullptr;
  Step* step_ = nullptr;
  double startTime_ = 0;
  double endTime_ = kNotSet;
  unsigned char active_ = 0;
  unsigned char done_ = 0;
  unsigned char simulated_ = 0;
  int simulatedBatch_ = 0;
  int batchNumber_ = 0;
  unsigned char interleaved_ = 0;
  int batchKey_ = 0;
  int ownBatch_ = 0;
  unsigned char secondPassRequest_ = 0;
  unsigned char secondPassRunning_ = 0;
  Array<SfcTransition*> transitions_;
  EvaluationMarks marks_;
};

// The name of the step a step element holds; empty for any other element or null.
std::string getElementStepName(const ISfcElement* element);

}  // namespace bw
