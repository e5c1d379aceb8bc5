/*
 * Works out the order in which a chart's elements run by passing activity and tokens along its
 * transitions, then replays that order to simulate it. evaluate must come before run: it saves the
 * flags it found and fills the sequence that run walks through. Both move tokens with the same
 * helper and fire a transition under the same readiness test, so a change to one walk has to be
 * made in the other. The flags live in the shared elements and transitions, not in the table,
 * which keeps just the saved copy.
 */
#include "recipe/SFCTable.h"

#include <algorithm>
#include <string>
#include <unordered_set>
#include <vector>

#include "foundation/RunFiles.h"
#include "foundation/SimStatus.h"
#include "foundation/TextHelpers.h"
#include "operations/framework/DebugTrace.h"
#include "operations/framework/Operation.h"
#include "recipe/Facility.h"
#include "recipe/SfcElement.h"
#include "recipe/SfcTransition.h"
#include "recipe/UnitProcedure.h"

namespace bw {

namespace {

// Tested before most trace calls so that their texts are not put together when tracing is off.
bool tracing() { return debugTrace != 0; }

void trace(const std::string& text) { writeDebugTrace(text.c_str()); }

// The first transition holding the token; the token moves on to the next transition,
// wrapping to the first. Null when no transition holds it.
SfcTransition* takeTokenTransition(SfcElement* element) {
  const int count = element->getTransitionCount();
  for (int j = 0; j < count; ++j) {
    SfcTransition* transition = element->getTransitions()[j];
    if (!transition->hasToken()) continue;
    // Cleared before the next one is set, so that a single transition gets its token back: (0 + 1)
    // % 1 is 0. With three transitions the token goes from 2 back to 0.
    transition->setToken(false);
    element->getTransitions()[(j + 1) % count]->setToken(true);
    return transition;
  }
  return nullptr;
}

bool isReady(const SfcElement* element) { return element->isActive() && element->isDone(); }

void setTransitionsEnabled(SfcElement* element, bool on) {
  for (int j = 0; j < element->getTransitionCount(); ++j) {
    SfcTransition* transition = element->getTransitions()[j];
    if (transition->isEnabled() != on) {
      transition->setEnabled(on);
      if (on && tracing()) trace("Enable transition " + transition->getLabel());
    }
  }
}

// True for a transition without from-elements, which therefore fires whenever its token is taken.
bool fromElementsReady(const SfcTransition* transition) {
  for (int i = 0; i < transition->getFromCount(); ++i) {
    if (!isReady(transition->getFromElement(i))) return false;
  }
  return true;
}

// Whether a path of transitions leads from `from` to `to`.
bool leadsOn(const SfcElement* from, const SfcElement* to) {
  std::vector<const SfcElement*> open{from};
  // Each element is opened at most once, which ends the search on a chart with loops.
  std::unordered_set<const SfcElement*> seen{from};
  while (!open.empty()) {
    const SfcElement* at = open.back();
    open.pop_back();
    // An element leads to itself without any transition, so a transition from an element straight
    // back to it counts as closing a loop.
    if (at == to) return true;
    for (const SfcTransition* transition : at->getTransitions())
      for (int i = 0; i < transition->getToCount(); ++i)
        if (seen.insert(transition->getToElement(i)).second) open.push_back(transition->getToElement(i));
  }
  return false;
}

// A visit of the element by the evaluation: null for its first. Else the transition that
// closed the loop it is visited again in: the one it was led by when it leads back to where
// that came from, or, on a loop's pass again, the one that closed that loop. Null also when
// the element is visited again without a loop (two branches that lead to it).
SfcTransition* visit(SfcElement* element) {
  SfcElement::EvaluationMarks& marks = element->evaluationMarks();
  if (!marks.visited) {
    marks.visited = true;
    return nullptr;
  }
  SfcTransition* by = marks.ledBy;
  if (!by) return nullptr;
  // The inherited transition is looked for first. In A to B to C and back to A, the second visit
  // of A finds that C's transition closed the loop and marks A with it. B is then led by A's
  // transition, which B also leads back to, but takes the mark from A, so the whole pass names C's
  // transition.
  SfcTransition* closing = nullptr;
  for (int i = 0; i < by->getFromCount() && !closing; ++i)
    closing = by->getFromElement(i)->evaluationMarks().loopClosedBy;
  for (int i = 0; i < by->getFromCount() && !closing; ++i)
    if (leadsOn(element, by->getFromElement(i))) closing = by;
  if (closing) marks.loopClosedBy = closing;
  return closing;
}

}  // namespace

void SFCTable::addElement(SfcElement* element) {
  elements_.add(element);
  ++elementCount_;
}

void SFCTable::removeElement(SfcElement* element) {
  const int at = elements_.find(element);
  if (at < 0) return;
  elements_.removeAt(at);
  --elementCount_;
}

// An element may stand in the list more than once; removeFromActiveList takes out one entry per
// call.
void SFCTable::addToActiveList(SfcElement* element) {
  activeList_.add(element);
  ++activeCount_;
}

void SFCTable::removeFromActiveList(SfcElement* element) {
  const int at = activeList_.find(element);
  if (at < 0) return;
  activeList_.removeAt(at);
  --activeCount_;
}

// Needed before an evaluation that is to begin at START with an empty sequence, since evaluate
// itself goes on from whatever the active list holds.
void SFCTable::resetActiveList() {
  activeCount_ = 0;
  activeList_.removeAll();
  sequence_.removeAll();
  operationIds_.removeAll();
}

// The end time matters as much as the start: START is not simulated, so run hands its end time on
// to the elements that follow it.
void SFCTable::setStartElementTimes(double time) {
  if (elementCount_ == 0) return;
  elements_[0]->setStartTime(time);
  elements_[0]->setEndTime(time);
}

// Transition flags are stored flat, element after element. If the first element has one transition
// and the second has two, theirs are entry 0 and entries 1 and 2. restoreSnapshot has to walk in
// the same order.
void SFCTable::takeSnapshot() {
  doneFlags_.removeAll();
  activeFlags_.removeAll();
  enabledFlags_.removeAll();
  tokenFlags_.removeAll();
  for (SfcElement* element : elements_) {
    doneFlags_.add(element->isDone() ? 1 : 0);
    activeFlags_.add(element->isActive() ? 1 : 0);
    for (int j = 0; j < element->getTransitionCount(); ++j) {
      enabledFlags_.add(element->getTransitions()[j]->isEnabled() ? 1 : 0);
      tokenFlags_.add(element->getTransitions()[j]->hasToken() ? 1 : 0);
    }
  }
}

void SFCTable::restoreSnapshot() {
  // A chart rebuilt since the evaluation restores only the flags its snapshot holds.
  int e = 0;
  int t = 0;
  for (SfcElement* element : elements_) {
    if (e >= doneFlags_.getCount()) break;
    element->setDone(doneFlags_[e] != 0);
    element->setActive(activeFlags_[e] != 0);
    ++e;
    for (int j = 0; j < element->getTransitionCount() && t < tokenFlags_.getCount(); ++j, ++t) {
      element->getTransitions()[j]->setEnabled(enabledFlags_[t] != 0);
      element->getTransitions()[j]->setToken(tokenFlags_[t] != 0);
    }
  }
}

void SFCTable::logUnfinished(const char* why) const {
  if (Utf16TextStream* log = logResultFile()) {
    *log << "Evaluation of the chart of " << name_ << " ended early: " << why << "\r\n";
  }
  if (tracing()) trace(std::string("Evaluation ended early: ") + why);
}

ChartEnd SFCTable::evaluate(int batch, bool expandUnitProcedures) {
  // The ids and faults cover this evaluation alone, whereas sequence_ is not emptied here and
  // grows with each evaluation until resetActiveList or abandon clears it.
  operationIds_.removeAll();
  evaluationFaults_.clear();
  takeSnapshot();
  if (elementCount_ == 0) return ChartEnd::Ended;

  // Clears visits and loop marks of the previous evaluation, which would otherwise make a first
  // visit look like a repeated one.
  for (SfcElement* element : elements_) element->evaluationMarks() = {};
  SfcElement* current = nullptr;
  if (activeList_.getCount() == 0) {
    current = elements_[0];
    addToActiveList(current);
    current->setActive(true);
    setTransitionsEnabled(current, true);
  }
  // A chart of 5 elements may take 500 visits.
  const long visitLimit = static_cast<long>(kCyclesPerElement) * elementCount_;
  for (long visits = 0; activeList_.getCount() > 0; ++visits) {
    // Nothing else reports progress while a chart is evaluated: one that goes on for long
    // asks for the user's cancel here (a chart of the usual size ends before it asks).
    if ((visits + 1) % kVisitsPerCancelPoint == 0 && cancelConfirmed()) return abandon(ChartEnd::Cancelled);
    if (tracing()) {
      std::string names = "The Active List has: ";
      for (SfcElement* element : activeList_) names += element->getName() + "\t";
      trace(names);
    }
    if (!current) {
      // Elements that are done but wait for others at a joining transition stay in the list and
      // are passed over here.
      for (SfcElement* element : activeList_) {
        if (!element->isDone()) {
          current = element;
          break;
        }
      }
      // No element is left that could make a waiting transition ready, so searching on would never
      // end. What was gathered so far stays in the sequence.
      if (!current) {
        logUnfinished("every active element is done");
        return ChartEnd::Ended;
      }
      if (tracing()) trace("Found Step on ActiveList which is active and not done: " + current->getName());
    }
    SfcElement* element = current;
    current = nullptr;
    // A loop with a way out runs, but what it visits again is not simulated again.
    SfcTransition* closing = visit(element);
    std::vector<SfcElement*> again;

    const std::string mode = element->getOperationMode();
    UnitProcedure* unitProcedure = expandUnitProcedures ? element->getUnitProcedure() : nullptr;
    if (unitProcedure) {
      const SFCTable& operations = unitProcedure->chart();
      // The length before the inner evaluation marks where this visit's entries begin. If the
      // sequence held 4 and grows by 3, entries 4 to 6 belong to this visit, and those that are
      // not the inner START go into the fault's list when a loop led here.
      const int before = operations.sequence_.getCount();
      const ChartEnd end = unitProcedure->evaluateOperationSequence(batch);
      // An inner chart that was cancelled or stopped empties this chart's sequence as well, so no
      // part of the step is run.
      if (end != ChartEnd::Ended) return abandon(end);
      // This visit's ids only: the unit procedure's sequence holds every earlier visit's too.
      operationIds_.append(operations.getOperationIds());
      sequence_.add(element);
      for (int k = before; closing && k < operations.sequence_.getCount(); ++k)
        if (operations.sequence_[k] != operations.elements_[0]) again.push_back(operations.sequence_[k]);
    } else if (equalsIgnoreCase(mode, "BATCH") || equalsIgnoreCase(mode, "SEMI-CONTINUOUS")) {
      operationIds_.add(element->getObjectId());
      sequence_.add(element);
      // START is left out because run does not simulate it on any pass.
      if (closing && element != elements_[0]) again.push_back(element);
    } else if (equalsIgnoreCase(mode, "CONTINUOUS")) {
      if (Utf16TextStream* log = logResultFile()) *log << "Found Continuous Operation during Simulation\r\n";
      if (Operation* operation = element->getOperation()) {
        // An operation whose facility is null or of another class is not listed.
        if (auto* facility = dynamic_cast<Facility*>(operation->getFacility())) facility->addActiveOperation(operation);
      }
    }
    if (!again.empty())
      evaluationFaults_.push_back({ChartEvaluationFault::Kind::Revisited, element, closing, visits + 1, again});
    // Has to come before the transition is tested, because this element is one of the
    // from-elements that must be done.
    element->setDone(true);

    if (tracing()) {
      trace("Evaluate Transitions of: " + element->getName());
      trace("Found " + std::to_string(element->getTransitionCount()) + " transitions");
    }
    // The token moves on even if the transition turns out not to be ready below.
    SfcTransition* transition = takeTokenTransition(element);
    if (!transition) {
      // Without a transition holding the token the element counts as having none.
      if (element->getTransitionCount() > 0)
        evaluationFaults_.push_back({ChartEvaluationFault::Kind::NoToken, element, nullptr, visits + 1});
      if (tracing()) {
        trace("Step does not point to any Transitions");
        trace("Set " + element->getName() + " to Inactive ");
      }
      // Ends this branch only; other active elements are still followed.
      removeFromActiveList(element);
      element->setActive(false);
      element->setDone(false);
      continue;
    }
    // Tested after the exit for elements without a transition, so a branch that ends exactly at
    // the limit is not taken for an endless loop.
    if (visits + 1 >= visitLimit) {
      evaluationFaults_.push_back({ChartEvaluationFault::Kind::Unending, element, transition, visits + 1});
      logUnfinished("it loops without end");
      return abandon(ChartEnd::Stopped);
    }
    if (tracing()) {
      trace("Transition " + transition->getLabel() + " is true ");
      trace("Get its FromArray Steps...");
      trace("found " + std::to_string(transition->getFromCount()) + " FromArray Steps");
    }
    // Where B and C join, B is visited first, finds C not done and stays listed as active and
    // done. The visit of C then finds both ready and fires the transition for the two of them.
    if (!fromElementsReady(transition)) {
      if (tracing()) {
        trace("Found Step in FromArray which is not Active and Done");
        trace("Go back to the Active List");
      }
      continue;
    }
    if (tracing()) {
      trace("All FromArray Steps are Active and Done ");
      trace("Disable transition " + transition->getLabel());
    }
    transition->setEnabled(false);
    // The from-elements are cleared before the to-elements are set. An element that leads to
    // itself thus ends up active and not done, ready for its next visit; the other order would
    // leave it inactive.
    for (int i = 0; i < transition->getFromCount(); ++i) {
      SfcElement* from = transition->getFromElement(i);
      if (tracing()) trace("Remove " + from->getName() + " from the ActiveList");
      removeFromActiveList(from);
      from->setActive(false);
      from->setDone(false);
      setTransitionsEnabled(from, false);
    }
    if (tracing()) {
      trace("Get its ToArray Steps...");
      trace("found " + std::to_string(transition->getToCount()) + " ToArray Steps");
    }
    if (transition->getToCount() == 0) {
      if (tracing()) trace("Step does not have any ToArray Steps");
      // Ends the whole chart, even if other branches are still on the active list.
      return ChartEnd::Ended;
    }
    for (int i = 0; i < transition->getToCount(); ++i) {
      SfcElement* to = transition->getToElement(i);
      if (tracing()) {
        trace("Add " + to->getName() + " to Active List ");
        trace("Set its state to Active ");
        trace("It has " + std::to_string(to->getTransitionCount()) + " transitions");
      }
      addToActiveList(to);
      to->setActive(true);
      setTransitionsEnabled(to, true);
      // The latest transition to lead here replaces an earlier one; visit reads it when the
      // element's turn comes.
      to->evaluationMarks().ledBy = transition;
    }
  }
  return ChartEnd::Ended;
}

ChartEnd SFCTable::abandon(ChartEnd end) {
  // What an evaluation cancelled, or of a chart that cannot be followed, visited is no
  // recipe: none of it is to run, nor taken again.
  sequence_.removeAll();
  operationIds_.removeAll();
  // Revisits describe a sequence that no longer exists, so they go. The Unending and NoToken
  // faults stay for getEvaluationFaults to report.
  std::erase_if(evaluationFaults_,
                [](const ChartEvaluationFault& fault) { return fault.kind == ChartEvaluationFault::Kind::Revisited; });
  return end;
}

int SFCTable::run(int batch) {
  // Puts the tokens back where evaluate found them; left where the evaluation moved them, they
  // could send the replay down other transitions.
  restoreSnapshot();
  // A transition without from-elements hands over the time the last one with them found.
  double handOver = 0;
  const int count = sequence_.getCount();
  for (int k = 0; k < count; ++k) {
    SfcElement* element = sequence_[k];
    // A loop back to START holds it again; it is never simulated.
    if (k > 0 && element != elements_[0]) {
      const int result = element->simulate(batch);
      // Leaves at once with the flags as they stand; the next run resets them from the snapshot.
      if (result != 0) return result;
    }
    // Set here so that the readiness test below counts this element among the finished ones.
    element->setActive(true);
    element->setDone(true);

    SfcTransition* transition = takeTokenTransition(element);
    if (!transition) {
      element->setActive(false);
      element->setDone(false);
      continue;
    }
    const int fromCount = transition->getFromCount();
    if (fromCount > 0) {
      // Begins with the first from-element and rises to the latest end among those that are ready.
      // With B ending at 30 and C at 50, the pass for B stops at the readiness test, and the pass
      // for C hands over 50.
      handOver = transition->getFromElement(0)->getEndTime();
      for (int i = 0; i < fromCount; ++i) {
        const SfcElement* from = transition->getFromElement(i);
        if (isReady(from)) handOver = std::max(handOver, from->getEndTime());
      }
      if (!fromElementsReady(transition)) continue;
    }
    transition->setEnabled(false);
    for (int i = 0; i < fromCount; ++i) {
      SfcElement* from = transition->getFromElement(i);
      from->setActive(false);
      from->setDone(false);
      setTransitionsEnabled(from, false);
    }
    if (transition->getToCount() == 0) return 0;
    for (int i = 0; i < transition->getToCount(); ++i) {
      SfcElement* to = transition->getToElement(i);
      // Stored now because the element is simulated later, when the sequence reaches it.
      to->setStartTime(handOver);
      to->setActive(true);
      setTransitionsEnabled(to, true);
    }
  }
  return 0;
}

double SFCTable::getEarliestStartTime(int batch) const {
  // Tells the first match from the initial 0, which would otherwise beat every positive start.
  // Starts of 40 and 25 give 25.
  bool found = false;
  double earliest = 0;
  for (int i = 1; i < elementCount_; ++i) {
    const SfcElement* element = elements_[i];
    if (element->getSimulatedBatch() != batch) continue;
    if (!found || element->getStartTime() < earliest) earliest = element->getStartTime();
    found = true;
  }
  return earliest;
}

double SFCTable::getLatestEndTime(int batch) const {
  // Starting from 0 needs no such flag, as the largest end is wanted; the answer is never below 0.
  double latest = 0;
  for (int i = 1; i < elementCount_; ++i) {
    const SfcElement* element = elements_[i];
    if (element->getSimulatedBatch() == batch) latest = std::max(latest, element->getEndTime());
  }
  return latest;
}

}  // namespace bw
