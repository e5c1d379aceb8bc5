/*
 * Finds faults in a step's charts in two separate passes. Before evaluation, checkStepCharts
 * gathers the transitions of both levels, narrows them to one chart at a time, works out what
 * START reaches, notes what it does not reach, and then cuts endless loops one closing transition
 * at a time. After evaluation, reportChartEvaluationFaults reads the faults the tables recorded
 * and words them as messages. The first pass changes the elements' transition lists, so it has to
 * run before the evaluation that follows them. Elements and transitions are borrowed pointers
 * throughout.
 */
#include "recipe/ChartCheck.h"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "foundation/EngineeringHelpers.h"
#include "recipe/SFCTable.h"
#include "recipe/SfcElement.h"
#include "recipe/SfcTransition.h"
#include "recipe/Step.h"
#include "recipe/UnitProcedure.h"

namespace bw {

namespace {

// Message numbers for formatErrorMessage. The first three concern the chart as read, the next two
// an evaluation that went wrong, and the last is told as a warning.
constexpr long kUnreached = 10001010;
constexpr long kEndlessLoop = 10001011;
constexpr long kNoFromElement = 10001012;
constexpr long kUnending = 10001013;
constexpr long kNoToken = 10001014;
constexpr long kLoopTakenOnce = 10001100;

// One chart: its elements (START first) and the transitions of its level that touch them.
struct Chart {
  // The first element is taken as START by the walks below, so the table's order matters.
  std::vector<SfcElement*> elements;
  std::vector<SfcTransition*> transitions;
};

using ElementSet = std::set<const SfcElement*>;

// One shared element on either side is enough, so a transition without from-elements still belongs
// to the chart it leads into.
bool touches(const SfcTransition& transition, const ElementSet& elements) {
  for (int i = 0; i < transition.getFromCount(); ++i)
    if (elements.count(transition.getFromElement(i))) return true;
  for (int i = 0; i < transition.getToCount(); ++i)
    if (elements.count(transition.getToElement(i))) return true;
  return false;
}

// The level's list can span several charts, as the operation transitions of all unit procedures
// do; membership of the table's elements picks out the ones for this chart. An empty table gives
// an empty chart.
Chart chartOf(SFCTable& table, const std::vector<SfcTransition*>& levelTransitions) {
  Chart chart;
  for (int i = 0; i < table.getElementCount(); ++i) chart.elements.push_back(table.getElementAt(i));
  const ElementSet members(chart.elements.begin(), chart.elements.end());
  for (SfcTransition* transition : levelTransitions)
    if (touches(*transition, members)) chart.transitions.push_back(transition);
  return chart;
}

// Three elements read "a, b and c", two read "a and b", one stands alone, and an empty list gives
// an empty text.
std::string listed(const std::vector<const SfcElement*>& elements) {
  std::string text;
  for (std::size_t i = 0; i < elements.size(); ++i) {
    if (i > 0) text += i + 1 == elements.size() ? " and " : ", ";
    text += describeChartElement(*elements[i]);
  }
  return text;
}

// Whether a transition leads to the element.
bool leadsTo(const SfcTransition& transition, const SfcElement* element) {
  for (int i = 0; i < transition.getToCount(); ++i)
    if (transition.getToElement(i) == element) return true;
  return false;
}

// What START reaches: a transition leads on once every one of its from-elements is reached.
ElementSet reachedFromStart(const Chart& chart) {
  // Needs a chart with at least one element; checkChart returns early on an empty one.
  ElementSet reached{chart.elements.front()};
  // Passes repeat until one adds nothing, because the transitions come in no helpful order. If the
  // join A + B to C is listed before the transition that reaches B, the first pass skips it and
  // the second takes it. The set only grows, so this ends.
  for (bool grew = true; grew;) {
    grew = false;
    for (const SfcTransition* transition : chart.transitions) {
      // With no from-elements the test below would hold at once and mark the targets as reached,
      // though no element takes such a transition.
      if (transition->getFromCount() == 0) continue;
      bool passes = true;
      for (int i = 0; i < transition->getFromCount() && passes; ++i)
        passes = reached.count(transition->getFromElement(i)) != 0;
      if (!passes) continue;
      // The insert stands before the "or" so that it runs for every target; the other way round, a
      // true `grew` would skip it.
      for (int i = 0; i < transition->getToCount(); ++i)
        grew = reached.insert(transition->getToElement(i)).second || grew;
    }
  }
  return reached;
}

// Why the transitions that lead to `element` do not reach it.
std::string leadsIn(const Chart& chart, const SfcElement* element, const ElementSet& reached) {
  // Meant for an element that is not reached. Each transition into it that has from-elements then
  // has at least one in `missing`, since otherwise reachedFromStart would have passed it.
  std::string text;
  for (const SfcTransition* transition : chart.transitions) {
    if (!leadsTo(*transition, element)) continue;
    if (!text.empty()) text += "; ";
    text += describeTransition(*transition);
    if (transition->getFromCount() == 0) {
      text += " leads to it but has no from-element";
      continue;
    }
    std::vector<const SfcElement*> from;
    std::vector<const SfcElement*> missing;
    for (int i = 0; i < transition->getFromCount(); ++i) {
      from.push_back(transition->getFromElement(i));
      if (!reached.count(from.back())) missing.push_back(from.back());
    }
    text += " leads to it from " + listed(from);
    // A join names all its from-elements and then the ones that hold it up: "from operation 1 (A)
    // and operation 2 (B) together, and operation 2 (B) is not reached". A single from-element
    // reads "from operation 1 (A), which is not reached".
    if (from.size() > 1) text += " together, and " + listed(missing);
    else text += ", which";
    text += missing.size() > 1 ? " are not reached" : " is not reached";
  }
  return text.empty() ? "no transition leads to it" : text;
}

// The elements that, once entered, keep the evaluation going round: each takes its
// transitions in turn, and every one of them (a plain one, from that element alone) leads
// back into the set. Empty when every loop has a way out.
ElementSet endlessLoops(const Chart& chart, const ElementSet& reached) {
  // Starts with every element that might be caught and strikes out those that can leave, until
  // nothing changes. With START to A, A to B and B to A, all three stay, START too, as it can only
  // lead into the loop. If B also leads to C, which has no transitions, C is no candidate, so B
  // goes, then A, then START, and the set is empty.
  ElementSet loop;
  for (const SfcElement* element : chart.elements) {
    // An element without transitions ends the chart, so it counts as a way out for whatever leads
    // to it.
    if (!reached.count(element) || element->getTransitionCount() == 0) continue;
    bool plain = true;
    // A join depends on other elements too, and a transition without targets leads nowhere, so
    // either one keeps its element out of the set.
    for (const SfcTransition* transition : element->getTransitions())
      plain = plain && transition->getFromCount() == 1 && transition->getToCount() > 0;
    if (plain) loop.insert(element);
  }
  for (bool shrank = true; shrank;) {
    shrank = false;
    for (auto it = loop.begin(); it != loop.end();) {
      bool stays = true;
      for (const SfcTransition* transition : (*it)->getTransitions()) {
        bool back = false;
        // For a transition with several targets, one target in the set is enough to count as
        // leading back.
        for (int i = 0; i < transition->getToCount() && !back; ++i) back = loop.count(transition->getToElement(i)) != 0;
        stays = stays && back;
      }
      if (stays) {
        ++it;
      } else {
        // Striking out one element can free others already passed in this sweep, so another sweep
        // follows. erase returns the next position, which keeps the iteration valid.
        it = loop.erase(it);
        shrank = true;
      }
    }
  }
  return loop;
}

// A null transition means that none was found; the caller tests for it.
struct BackEdge {
  SfcElement* from = nullptr;
  SfcTransition* transition = nullptr;
  SfcElement* to = nullptr;
};

// The first transition, in a depth-first walk from START, that leads from an element of the
// loop back to one still open on the walk: the one that closes the loop.
BackEdge closingTransition(const Chart& chart, const ElementSet& loop) {
  // One element on the current path, with the positions of the next transition and the next target
  // to try. An explicit stack takes the place of recursion.
  struct Frame {
    SfcElement* element;
    int transition = 0;
    int to = 0;
  };
  // `seen` holds everything ever entered, `open` only the elements on the current path. Meeting a
  // seen element that is no longer open is just two paths joining, while meeting an open one
  // closes a loop.
  ElementSet seen{chart.elements.front()};
  ElementSet open{chart.elements.front()};
  std::vector<Frame> walk{{chart.elements.front()}};
  while (!walk.empty()) {
    Frame& frame = walk.back();
    if (frame.transition >= frame.element->getTransitionCount()) {
      // All its transitions are tried, so the element leaves the path but stays in `seen` and is
      // not entered again.
      open.erase(frame.element);
      walk.pop_back();
      continue;
    }
    SfcTransition* transition = frame.element->getTransitions()[frame.transition];
    if (frame.to >= transition->getToCount()) {
      ++frame.transition;
      frame.to = 0;
      continue;
    }
    // The target index moves on before push_back below, which may relocate the frames and leave
    // `frame` dangling; the next round fetches the top frame anew.
    SfcElement* next = transition->getToElement(frame.to++);
    if (open.count(next)) {
      // Both ends must be in the endless set. A back edge of a loop that has a way out is passed
      // over, and the walk goes on.
      if (loop.count(frame.element) && loop.count(next)) return {frame.element, transition, next};
      continue;
    }
    if (seen.insert(next).second) {
      open.insert(next);
      walk.push_back({next});
    }
  }
  return {};
}

void removeTransition(SfcElement& element, const SfcTransition* removed) {
  // The list is copied before it is cleared, and the remaining transitions go back in their old
  // order. Only the element's list changes: the transition object and its from- and to-elements
  // stay as they were.
  std::vector<SfcTransition*> kept;
  for (SfcTransition* transition : element.getTransitions())
    if (transition != removed) kept.push_back(transition);
  element.removeTransitions();
  for (SfcTransition* transition : kept) element.addTransition(transition);
}

// The elements START does not reach, in groups: each group's first element (one that no
// other unreached element leads to, else the first of an unreached loop), then, in chart
// order, what it leads to that is not reached either.
std::vector<std::vector<const SfcElement*>> unreachedGroups(const Chart& chart, const ElementSet& reached) {
  std::vector<const SfcElement*> unreached;
  for (const SfcElement* element : chart.elements)
    if (!reached.count(element)) unreached.push_back(element);
  const ElementSet left(unreached.begin(), unreached.end());
  // One unreached from-element is enough here, even for a join, and an element that leads to
  // itself counts as led to.
  const auto ledToFromLeft = [&](const SfcElement* element) {
    for (const SfcTransition* transition : chart.transitions) {
      if (!leadsTo(*transition, element)) continue;
      for (int i = 0; i < transition->getFromCount(); ++i)
        if (left.count(transition->getFromElement(i))) return true;
    }
    return false;
  };
  std::vector<const SfcElement*> heads;
  for (const SfcElement* element : unreached)
    if (!ledToFromLeft(element)) heads.push_back(element);
  // All unreached elements follow the true heads as a fallback. An unreached loop of D and E has
  // no head, so D, first in chart order, starts its group; elements already in a group are skipped
  // below.
  heads.insert(heads.end(), unreached.begin(), unreached.end());

  ElementSet covered;
  std::vector<std::vector<const SfcElement*>> groups;
  for (const SfcElement* head : heads) {
    if (!covered.insert(head).second) continue;
    ElementSet group{head};
    for (bool grew = true; grew;) {
      grew = false;
      for (const SfcTransition* transition : chart.transitions) {
        bool fromGroup = false;
        for (int i = 0; i < transition->getFromCount() && !fromGroup; ++i)
          fromGroup = group.count(transition->getFromElement(i)) != 0;
        if (!fromGroup) continue;
        for (int i = 0; i < transition->getToCount(); ++i) {
          const SfcElement* to = transition->getToElement(i);
          // An element goes to the first group that gets to it. With A and C both leading to B and
          // none of them reached, the groups are A with B, and C alone, so B is told once.
          if (left.count(to) && !covered.count(to) && group.insert(to).second) grew = true;
        }
      }
    }
    // `group` is ordered by pointer value, so the names are taken from `unreached` to keep chart
    // order in the message.
    std::vector<const SfcElement*> ordered{head};
    for (const SfcElement* element : unreached)
      if (element != head && group.count(element)) ordered.push_back(element);
    covered.insert(group.begin(), group.end());
    groups.push_back(std::move(ordered));
  }
  return groups;
}

void checkChart(Step& step, const Chart& chart) {
  if (chart.elements.empty()) return;
  // Worked out once and kept for the loop search: the transitions cut below lead back to elements
  // that the walk from START had already entered.
  const ElementSet reached = reachedFromStart(chart);
  for (const std::vector<const SfcElement*>& group : unreachedGroups(chart, reached)) {
    // The first element gets the explanation of what leads to it; the rest are only named as
    // following it, which gives one fault per group instead of one per element.
    const std::vector<const SfcElement*> following(group.begin() + 1, group.end());
    step.noteChartFault(formatErrorMessage(kUnreached, step.getName(), describeChartElement(*group.front()),
                                           leadsIn(chart, group.front(), reached),
                                           following.empty() ? std::string() : ", nor what follows it: " + listed(following)));
  }
  // The endless set is worked out again after each cut, since cutting one loop can give another a
  // way out. Each round takes one transition away, so the rounds end, and separate loops get a
  // fault each.
  for (ElementSet loop = endlessLoops(chart, reached); !loop.empty(); loop = endlessLoops(chart, reached)) {
    const BackEdge edge = closingTransition(chart, loop);
    if (!edge.transition) break;  // cannot be: a loop that START reaches is closed somewhere
    step.noteChartFault(formatErrorMessage(kEndlessLoop, step.getName(), describeTransition(*edge.transition),
                                           describeChartElement(*edge.from), describeChartElement(*edge.to)));
    removeTransition(*edge.from, edge.transition);
  }
}

// Runs over the whole level and not chart by chart: a transition with neither from- nor
// to-elements touches no chart and would otherwise go untold.
void noteTransitionsWithoutFrom(Step& step, const std::vector<SfcTransition*>& transitions) {
  for (const SfcTransition* transition : transitions) {
    if (transition->getFromCount() > 0) continue;
    std::vector<const SfcElement*> to;
    for (int i = 0; i < transition->getToCount(); ++i) to.push_back(transition->getToElement(i));
    step.noteChartFault(formatErrorMessage(kNoFromElement, step.getName(), describeTransition(*transition),
                                           to.empty() ? std::string("no element") : listed(to)));
  }
}

std::string chartName(const SFCTable& table, const UnitProcedure* unitProcedure) {
  // A null unit procedure stands for the step's own chart, and the table's name is then not used.
  if (unitProcedure) return "unit procedure " + std::to_string(unitProcedure->getId()) + " (" + table.getName() + ")";
  return "its unit procedures";
}

// One warning per loop the evaluation took: its closing transition, where that leads back
// to, and every operation visited again, each named once.
void reportLoopsTakenAgain(Step& step, const std::vector<ChartEvaluationFault>& faults) {
  // A vector searched by hand keeps the order in which the transitions were first met, which a set
  // of pointers would not.
  std::vector<const SfcTransition*> closing;
  for (const ChartEvaluationFault& fault : faults)
    if (fault.kind == ChartEvaluationFault::Kind::Revisited &&
        std::find(closing.begin(), closing.end(), fault.transition) == closing.end())
      closing.push_back(fault.transition);
  for (const SfcTransition* transition : closing) {
    std::vector<const SfcElement*> again;
    // Gathers the elements over all faults with the same closing transition. Two faults naming A,
    // B and B, C give one warning that lists A, B and C.
    for (const ChartEvaluationFault& fault : faults) {
      if (fault.kind != ChartEvaluationFault::Kind::Revisited || fault.transition != transition) continue;
      for (const SfcElement* element : fault.again)
        if (std::find(again.begin(), again.end(), element) == again.end()) again.push_back(element);
    }
    std::vector<const SfcElement*> to;
    for (int i = 0; i < transition->getToCount(); ++i) to.push_back(transition->getToElement(i));
    step.tellChartFault(formatErrorMessage(kLoopTakenOnce, step.getName(), describeTransition(*transition), listed(to),
                                           listed(again)),
                        StepMessageCounter::Warning);
  }
}

void reportEvaluation(Step& step, const SFCTable& table, const UnitProcedure* unitProcedure) {
  // Revisits are grouped by transition and told first; the loop below passes over them and tells
  // the other faults one by one.
  reportLoopsTakenAgain(step, table.getEvaluationFaults());
  for (const ChartEvaluationFault& fault : table.getEvaluationFaults()) {
    if (fault.kind == ChartEvaluationFault::Kind::Revisited) continue;
    if (fault.kind == ChartEvaluationFault::Kind::NoToken) {
      step.tellChartFault(formatErrorMessage(kNoToken, step.getName(), describeChartElement(*fault.element)));
      continue;
    }
    // What remains is an evaluation that did not end. Both the element and the transition are
    // dereferenced, so such a fault must carry both, whereas a missing token needs the element
    // alone.
    step.tellChartFault(formatErrorMessage(
        kUnending, step.getName(), chartName(table, unitProcedure), std::to_string(fault.visits),
        describeChartElement(*fault.element) + ", along " + describeTransition(*fault.transition)));
  }
}

}  // namespace

std::string describeChartElement(const SfcElement& element) {
  switch (element.getKind()) {
    case SfcElement::Kind::Operation:
      return "operation " + std::to_string(element.getObjectId()) + " (" + element.getName() + ")";
    case SfcElement::Kind::UnitProcedure:
      return "unit procedure " + std::to_string(element.getObjectId()) + " (" + element.getName() + ")";
    case SfcElement::Kind::Step:
      break;
  }
  return "step " + std::to_string(element.getObjectId()) + " (" + element.getName() + ")";
}

std::string describeTransition(const SfcTransition& transition) {
  // The transition is not asked for its table; the kind of its first from-element, or else of its
  // first to-element, decides. With neither, or with a step, the text stays "Transition".
  const SfcElement* any = transition.getFromCount() > 0 ? transition.getFromElement(0)
                          : transition.getToCount() > 0 ? transition.getToElement(0)
                                                        : nullptr;
  std::string table = "Transition";
  if (any && any->getKind() == SfcElement::Kind::UnitProcedure) table = "UnitProcedureTransition";
  if (any && any->getKind() == SfcElement::Kind::Operation) table = "OperationTransition";
  return table + " " + transition.getLabel();
}

void checkStepCharts(Step& step) {
  std::vector<SfcTransition*> unitProcedureLevel;
  for (int i = 0; i < step.getUnitProcedureTransitionCount(); ++i)
    unitProcedureLevel.push_back(step.getUnitProcedureTransition(i));
  std::vector<SfcTransition*> operationLevel;
  for (int i = 0; i < step.getOperationTransitionCount(); ++i)
    operationLevel.push_back(step.getOperationTransition(i));

  // Both levels are checked for missing from-elements before any chart is walked, so these faults
  // come first in the step's list.
  noteTransitionsWithoutFrom(step, unitProcedureLevel);
  noteTransitionsWithoutFrom(step, operationLevel);
  checkChart(step, chartOf(step.chart(), unitProcedureLevel));
  // Every unit procedure gets the full operation level, which chartOf narrows to its own
  // operations. A null unit procedure is skipped.
  for (int i = 0; i < step.getUnitProcedureCount(); ++i)
    if (UnitProcedure* unitProcedure = step.getUnitProcedure(i))
      checkChart(step, chartOf(unitProcedure->chart(), operationLevel));
}

void reportChartEvaluationFaults(Step& step) {
  // Reads what the last evaluation left in the tables, so it has to follow that evaluation. The
  // step's own chart comes first, with no unit procedure to name.
  reportEvaluation(step, step.chart(), nullptr);
  for (int i = 0; i < step.getUnitProcedureCount(); ++i)
    if (UnitProcedure* unitProcedure = step.getUnitProcedure(i))
      reportEvaluation(step, unitProcedure->chart(), unitProcedure);
}

}  // namespace bw
