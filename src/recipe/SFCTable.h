#pragma once
// The chart of a unit procedure (elements are operations) or of a step (elements are unit
// procedures). Element 0 is the START element: never simulated, it carries the chart's
// start time.
//
// evaluate fixes the order of the elements without simulating them: starting from the
// active list (START when it is empty), it takes the first active element that is not done,
// appends it to the sequence (BATCH and SEMI-CONTINUOUS objects; a CONTINUOUS operation
// goes to the step's facility instead), marks it done and follows the transition holding
// its token; a transition fires when all its from-elements are active and done, moving the
// activity to its to-elements. The token moves on at every visit, so an element with
// several transitions takes them in turn. evaluate records the flags it started from;
// run restores them and replays the same transitions while it simulates the sequence, each
// element starting at the latest end of the elements that lead into it.
//
// The table does not own its elements: copies share them.

#include <string>
#include <vector>

#include "foundation/Array.h"

namespace bw {

class SfcElement;
class SfcTransition;

// How an evaluation ended: at the chart's end, by the user's confirmed cancel (nothing of
// the evaluation is to be used then), or stopped at its bound, its own or a unit
// procedure's (the sequence is then left empty: nothing of the chart runs).
enum class ChartEnd { Ended, Cancelled, Stopped };

// What kept the last evaluation from following the chart as drawn: it went round past its
// bound (`element` is where it was and `transition` the one it took), or an element with
// transitions had none holding the token and was taken as having none. Or what a loop with a
// way out visited again (Revisited): `element` was visited again after `transition` closed
// the loop, and `again` are the operations of that visit (the element's own, or those of a
// unit procedure's chart), which the run does not simulate again.
struct ChartEvaluationFault {
  enum class Kind { Unending, NoToken, Revisited };
  Kind kind;
  SfcElement* element;
  SfcTransition* transition;  // null for NoToken
  long visits;                // the evaluation's visits when it stopped or revisited
  std::vector<SfcElement*> again = {};
};

class SFCTable {
 public:
  // Evaluation stops after this many visits per element of the chart. A chart that loops
  // takes an element's transitions in turn, so one whose loops end visits an element a few
  // times; one that reaches the bound goes round without end.
  static constexpr int kCyclesPerElement = 100;
  // An evaluation asks for the user's cancel once in this many visits.
  static constexpr int kVisitsPerCancelPoint = 64;

  // Names the chart in the LOG line of an evaluation that could not finish.
  void setName(std::string name) { name_ = std::move(name); }
  const std::string& getName() const { return name_; }

  void addElement(SfcElement* element);
  // By value, the first occurrence; later elements move down.
  void removeElement(SfcElement* element);
  void addToActiveList(SfcElement* element);
  void removeFromActiveList(SfcElement* element);
  int getElementCount() const { return elementCount_; }
  int getActiveCount() const { return activeCount_; }
  // i in 0..count-1; otherwise the bounds message and null.
  SfcElement* getElementAt(int i) const { return elements_[i]; }
  Array<SfcElement*> getActiveList() const { return activeList_; }
  Array<SfcElement*> getSequence() const { return sequence_; }
  // The ids of the sequence's objects from the last evaluation.
  Array<long> getOperationIds() const { return operationIds_; }

  // At step level (expandUnitProcedures) each visited unit procedure evaluates its own
  // chart and the ids list takes the ids of that evaluation instead of its id. The user's
  // cancel is asked for every kVisitsPerCancelPoint visits.
  ChartEnd evaluate(int batch, bool expandUnitProcedures = false);
  // The faults of the last evaluation of this chart (not of the unit procedures' charts).
  const std::vector<ChartEvaluationFault>& getEvaluationFaults() const { return evaluationFaults_; }
  // 0 done (also when a transition without to-elements ends the chart); 1, 2, 3 or 4 from
  // an element, passed up at once. The hand-over time starts at 0 for every run. The START
  // element is never simulated, wherever the sequence holds it.
  int run(int batch);
  // s; over elements 1..count-1 whose simulated batch is the batch: the smallest start and
  // the largest end; 0 when none matches.
  double getEarliestStartTime(int batch) const;
  double getLatestEndTime(int batch) const;

  // Active count 0; active list, sequence and ids emptied; elements and snapshots kept.
  void resetActiveList();
  // Element 0's start and end time; nothing for an empty table.
  void setStartElementTimes(double time);

 private:
  void takeSnapshot();
  void restoreSnapshot();
  void logUnfinished(const char* why) const;
  // Empties what the evaluation gathered; answers `end`.
  ChartEnd abandon(ChartEnd end);

  std::string name_;
  int activeCount_ = 0;
  int elementCount_ = 0;
  Array<SfcElement*> elements_;
  Array<SfcElement*> activeList_;
  Array<SfcElement*> sequence_;
  Array<long> operationIds_;
  Array<unsigned char> doneFlags_;
  Array<unsigned char> activeFlags_;
  Array<unsigned char> enabledFlags_;
  Array<unsigned char> tokenFlags_;
  std::vector<ChartEvaluationFault> evaluationFaults_;
};

}  // namespace bw
