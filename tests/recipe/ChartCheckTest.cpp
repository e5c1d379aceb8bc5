// The check of a step's charts before they are evaluated, and what the evaluation itself
// tells: charts drawn as a unit procedure of a real step, each element an operation that
// lasts 10 s.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "recipe/ChartCheck.h"
#include "support/HostDoubles.h"
#include "support/RecordingStatus.h"
#include "support/ScriptedOperation.h"
#include "support/StepFixture.h"
#include "support/StepRunDriver.h"

namespace bw {
namespace {

using test::connect;

// The fixture's step (its own charts are sound) with one more unit procedure, 13 "UP3",
// whose chart the case draws: START first, then one operation per letter, 301, 302, ...
class DrawnChart {
 public:
  explicit DrawnChart(const std::string& letters) : letters_(letters) {
    fixture.build();
    step = fixture.step.get();
    up = test::addUnitProcedure(*step, 13, "UP3");
    start = add("START", 1);
    for (const char letter : letters) elements_.push_back(add(std::string(1, letter), 301 + elements_.size()));
  }

  // The element of the letter.
  SfcElement* operator[](char letter) const { return elements_.at(letters_.find(letter)); }
  SfcTransition* link(const std::vector<SfcElement*>& from, const std::vector<SfcElement*>& to) {
    return connect(*step, from, to);
  }

  // The faults the step tells before a run, in order.
  std::vector<std::string> readFaults() {
    test::MessageCapture messages;
    step->reportReadFaults();
    return messages.messages();
  }
  // The letters of an evaluation of UP3's chart.
  std::string evaluate() {
    up->resetActiveList();
    up->resetTransitionTokens();
    up->evaluateOperationSequence(1);
    std::string text;
    for (SfcElement* visited : up->getSfcTable().getSequence())
      text += (text.empty() ? "" : " ") + visited->getOperation()->getLabel();
    return text;
  }

  // A step that names its key components, so that it tells only its charts' faults.
  test::StepFixture fixture{"UPDATE Step SET KeyInputIntermediateID = 40, KeyOutputIntermediateID = 41;"};
  Step* step = nullptr;
  UnitProcedure* up = nullptr;
  SfcElement* start = nullptr;

 private:
  SfcElement* add(const std::string& label, long id) {
    return test::addOperationElement(*step, *up, test::addScriptedOperation(*step, *up, id, label, 10));
  }
  std::string letters_;
  std::vector<SfcElement*> elements_;
};

// START, A, B and D, where each pass through A's split fires the join back to A: a chart
// the check cannot tell never ends. Answers the join.
SfcTransition* drawJoinLoop(DrawnChart& c) {
  c.link({c.start}, {c['A']});
  c.link({c['A']}, {c['B'], c['D']});
  return c.link({c['B'], c['D']}, {c['A']});
}

struct ChartCase {
  const char* name;
  const char* letters;
  void (*draw)(DrawnChart&);
  int count;  // faults told
  // What they say, in order; nothing for a sound chart.
  std::vector<std::string> faults;
  const char* sequence;
};

const ChartCase kCases[] = {
    {"START without a transition", "A", [](DrawnChart&) {},
     1,
     {"no path of transitions from START reaches operation 301 (1.301. A) (no transition leads to it);"},
     "START"},
    {"an element no path reaches, and what follows it", "ABD",
     [](DrawnChart& c) {
       c.link({c.start}, {c['A']});
       c.link({c['B']}, {c['D']});
     },
     1,
     {"no path of transitions from START reaches operation 302 (1.302. B) (no transition leads to it), nor what "
      "follows it: operation 303 (1.303. D);"},
     "START A"},
    {"a join that waits for an element only it leads to", "ABD",
     [](DrawnChart& c) {
       c.link({c.start}, {c['A']});
       c.link({c['A'], c['D']}, {c['B']});
       c.link({c['B']}, {c['D']});
     },
     1,
     {"no path of transitions from START reaches operation 302 (1.302. B) (OperationTransition T",
      " leads to it from operation 301 (1.301. A) and operation 303 (1.303. D) together, and operation 303 (1.303. D) "
      "is not reached), nor what follows it: operation 303 (1.303. D);"},
     "START A"},
    {"a transition without from-elements", "AB",
     [](DrawnChart& c) {
       c.link({c.start}, {c['A']});
       c.link({}, {c['B']});
     },
     2,
     {"has no from-element, so no element takes it (it leads to operation 302 (1.302. B))",
      "no path of transitions from START reaches operation 302 (1.302. B) (OperationTransition T",
      " leads to it but has no from-element);"},
     "START A"},
    {"a self-loop", "A",
     [](DrawnChart& c) {
       c.link({c.start}, {c['A']});
       c.link({c['A']}, {c['A']});
     },
     1,
     {" leads from operation 301 (1.301. A) back to operation 301 (1.301. A) and closes a loop that no transition "
      "leaves"},
     "START A"},
    {"a two-element cycle with no way out", "AB",
     [](DrawnChart& c) {
       c.link({c.start}, {c['A']});
       c.link({c['A']}, {c['B']});
       c.link({c['B']}, {c['A']});
     },
     1,
     {" leads from operation 302 (1.302. B) back to operation 301 (1.301. A) and closes a loop"},
     "START A B"},
    {"a parallel branch that ends is no way out of a loop", "ABD",
     [](DrawnChart& c) {
       c.link({c.start}, {c['A']});
       c.link({c['A']}, {c['B'], c['D']});
       c.link({c['B']}, {c['A']});
     },
     1,
     {" leads from operation 302 (1.302. B) back to operation 301 (1.301. A) and closes a loop"},
     "START A B D"},
    {"a loop with a way out runs as drawn", "ABD",
     [](DrawnChart& c) {
       c.link({c.start}, {c['A']});
       c.link({c['A']}, {c['B']});  // first visit
       c.link({c['A']}, {c['D']});  // second visit
       c.link({c['B']}, {c['A']});
     },
     0,
     {},
     "START A B A D"},
    {"an alternative block whose second branch the batch does not take", "PXYZ",
     [](DrawnChart& c) {
       c.link({c.start}, {c['P']});
       c.link({c['P']}, {c['X']});
       c.link({c['P']}, {c['Y']});
       c.link({c['X']}, {c['Z']});
       c.link({c['Y']}, {c['Z']});
     },
     0,
     {},
     "START P X Z"},
};

TEST(ChartCheckTest, EachChartFaultIsNamedBeforeTheRunAndTheChartStillEnds) {
  for (const ChartCase& chartCase : kCases) {
    SCOPED_TRACE(chartCase.name);
    DrawnChart chart(chartCase.letters);
    chartCase.draw(chart);
    checkStepCharts(*chart.step);
    const std::vector<std::string> told = chart.readFaults();
    std::string all;
    for (const std::string& text : told) all += text + "\n";
    ASSERT_EQ(told.size(), static_cast<std::size_t>(chartCase.count)) << all;
    std::size_t at = 0;
    for (const std::string& expected : chartCase.faults) {
      const std::size_t found = all.find(expected, at);
      EXPECT_NE(found, std::string::npos) << expected << "\n" << all;
      if (found != std::string::npos) at = found + expected.size();
    }
    EXPECT_EQ(chart.step->getErrorCount(), static_cast<short>(told.size()));
    EXPECT_EQ(chart.evaluate(), chartCase.sequence);
  }
}

struct LoopCase {
  const char* name;
  const char* letters;
  SfcTransition* (*draw)(DrawnChart&);  // answers the transition that closes the loop
  const char* sequence;
  const char* backTo;
  const char* again;  // the operations visited again
};

const LoopCase kLoops[] = {
    {"once round", "ABD",
     [](DrawnChart& c) {
       c.link({c.start}, {c['A']});
       c.link({c['A']}, {c['B']});  // first visit
       c.link({c['A']}, {c['D']});  // second visit
       return c.link({c['B']}, {c['A']});
     },
     "START A B A D", "operation 301 (1.301. A)", "operation 301 (1.301. A)"},
    {"twice round", "ABD",
     [](DrawnChart& c) {
       c.link({c.start}, {c['A']});
       c.link({c['A']}, {c['B']});
       c.link({c['A']}, {c['B']});
       c.link({c['A']}, {c['D']});
       return c.link({c['B']}, {c['A']});
     },
     "START A B A B A D", "operation 301 (1.301. A)", "operation 301 (1.301. A) and operation 302 (1.302. B)"},
    {"back to START", "AB",
     [](DrawnChart& c) {
       c.link({c.start}, {c['A']});
       SfcTransition* back = c.link({c['A']}, {c.start});
       c.link({c['A']}, {c['B']});
       return back;
     },
     "START A START A B", "operation 1 (1.1. START)", "operation 301 (1.301. A)"},
};

// A loop with a way out is taken as drawn, but the run simulates what it visits again only
// once, START never: a warning, told once per reading of the step, names the transition
// that closes the loop and the operations not simulated again.
TEST(ChartCheckTest, ALoopWithAWayOutIsTakenOnceAndTheRunSaysWhatItDidNotSimulateAgain) {
  for (const LoopCase& loop : kLoops) {
    SCOPED_TRACE(loop.name);
    DrawnChart chart(loop.letters);
    const SfcTransition* closing = loop.draw(chart);
    checkStepCharts(*chart.step);
    EXPECT_TRUE(chart.readFaults().empty());
    EXPECT_EQ(chart.evaluate(), loop.sequence);
    test::MessageCapture messages;
    reportChartEvaluationFaults(*chart.step);
    reportChartEvaluationFaults(*chart.step);
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(messages.messages()[0],
              "Warning: Step Coupling: OperationTransition " + closing->getLabel() + " leads back to " + loop.backTo +
                  " and closes a loop that the chart leaves later; the loop is taken, but what it visits again is not "
                  "simulated again: " + loop.again + ".");
    EXPECT_EQ(chart.step->getWarningCount(), 1);
    EXPECT_EQ(chart.step->getErrorCount(), 0);

    chart.up->setStartTime(0);
    EXPECT_EQ(chart.up->simulate(1), 0);
    for (int i = 0; i < chart.up->chart().getElementCount(); ++i) {
      const auto* operation =
          dynamic_cast<const test::ScriptedOperation*>(chart.up->chart().getElementAt(i)->getOperation());
      ASSERT_NE(operation, nullptr);
      EXPECT_EQ(operation->calls, i == 0 ? 0 : 1) << operation->getLabel();
    }
  }
}

// The same at the level of unit procedures: UP2 leads back to UP1 once, then ends the chart.
// UP1's last operation has no transition, as the recipes draw it, so UP1's run goes on
// through its second visit. Each operation of both runs once, neither START; the warning
// names them all.
TEST(ChartCheckTest, AUnitProcedureVisitedAgainRunsItsOperationsOnce) {
  test::StepFixture fixture;
  fixture.build();
  Step& step = *fixture.step;
  fixture.up1->chart().getElementAt(fixture.up1->chart().getElementCount() - 1)->removeTransitions();
  SfcTransition* back = connect(step, {fixture.up2Element}, {fixture.up1Element}, true);
  std::vector<SfcTransition*> order{back};
  for (SfcTransition* transition : fixture.up2Element->getTransitions())
    if (transition != back) order.push_back(transition);
  fixture.up2Element->removeTransitions();
  for (SfcTransition* transition : order) fixture.up2Element->addTransition(transition);
  checkStepCharts(step);

  test::MessageCapture messages;
  EXPECT_EQ(test::runInControllerOrder(step), 0);
  ASSERT_EQ(messages.messages().size(), 1u) << ::testing::PrintToString(messages.messages());
  EXPECT_EQ(messages.messages()[0],
            "Warning: Step Coupling: UnitProcedureTransition " + back->getLabel() +
                " leads back to unit procedure 11 (UP1) and closes a loop that the chart leaves later; the loop is "
                "taken, but what it visits again is not simulated again: operation 101 (1.101. Charge), operation 102 "
                "(1.102. Heat), operation 103 (1.103. Transfer), operation 104 (1.104. Filter) and operation 105 "
                "(1.105. Dry).");
  EXPECT_EQ(step.getWarningCount(), 1);
  for (const test::ScriptedOperation* operation :
       {fixture.charge, fixture.heat, fixture.transfer, fixture.filter, fixture.dry})
    EXPECT_EQ(operation->calls, 1) << operation->getLabel();
  for (UnitProcedure* up : {fixture.up1, fixture.up2})
    EXPECT_EQ(dynamic_cast<const test::ScriptedOperation*>(up->chart().getElementAt(0)->getOperation())->calls, 0);
}

TEST(ChartCheckTest, AnEvaluationThatGoesRoundPastItsBoundStopsAndIsToldOnce) {
  DrawnChart chart("ABD");
  const SfcTransition* join = drawJoinLoop(chart);
  checkStepCharts(*chart.step);
  ASSERT_TRUE(chart.readFaults().empty());

  chart.up->resetTransitionTokens();
  EXPECT_EQ(chart.up->evaluateOperationSequence(1), ChartEnd::Stopped);
  // Nothing of a chart that could not be followed is left to run, at either level.
  EXPECT_EQ(chart.up->getSfcTable().getSequence().getCount(), 0);
  EXPECT_EQ(chart.up->chart().getOperationIds().getCount(), 0);
  test::MessageCapture messages;
  reportChartEvaluationFaults(*chart.step);
  chart.up->evaluateOperationSequence(1);
  reportChartEvaluationFaults(*chart.step);
  ASSERT_EQ(messages.messages().size(), 1u);
  EXPECT_NE(messages.messages()[0].find("the chart of unit procedure 13 (UP3) did not come to an end: after " +
                                        std::to_string(SFCTable::kCyclesPerElement * 4) +
                                        " visits it was still going round at operation 303 (1.303. D), along "
                                        "OperationTransition " + join->getLabel()),
            std::string::npos)
      << messages.messages()[0];
  EXPECT_EQ(chart.step->getErrorCount(), 1);
}

// Nothing of a step's chart runs when one of its unit procedures' charts stops at its bound.
TEST(ChartCheckTest, AStepWhoseUnitProcedureStopsAtItsBoundRunsNothing) {
  DrawnChart chart("ABD");
  drawJoinLoop(chart);
  SfcElement* up3 = test::addUnitProcedureElement(*chart.step, chart.up);
  const SfcTransition* toUp3 = connect(*chart.step, {chart.fixture.up2Element}, {up3}, true);
  chart.step->resetTransitionTokens();
  for (SfcTransition* transition : chart.fixture.up2Element->getTransitions()) transition->setToken(transition == toUp3);
  EXPECT_EQ(chart.step->chart().evaluate(1, true), ChartEnd::Stopped);
  EXPECT_EQ(chart.step->chart().getSequence().getCount(), 0);
  EXPECT_EQ(chart.step->chart().getOperationIds().getCount(), 0);
}

TEST(ChartCheckTest, AnElementWhoseTransitionsHoldNoTokenEndsItsBranchWithAnError) {
  DrawnChart chart("AB");
  chart.link({chart.start}, {chart['A']});
  SfcTransition* onward = chart.link({chart['A']}, {chart['B']});
  chart.up->resetTransitionTokens();
  onward->setToken(false);
  EXPECT_EQ(chart.up->evaluateOperationSequence(1), ChartEnd::Ended);
  test::MessageCapture messages;
  reportChartEvaluationFaults(*chart.step);
  ASSERT_EQ(messages.messages().size(), 1u);
  EXPECT_NE(messages.messages()[0].find("operation 301 (1.301. A) has transitions, but none of them holds the token"),
            std::string::npos)
      << messages.messages()[0];
}

TEST(ChartCheckTest, TheUsersCancelStopsAnEvaluationThatGoesOn) {
  DrawnChart chart("ABD");
  drawJoinLoop(chart);
  test::RecordingStatus status;
  status.cancelRequested = true;
  const test::ScopedCurrentStatus running(&status);
  test::ScriptedPrompt prompt;
  prompt.queue(true);
  chart.up->resetTransitionTokens();
  EXPECT_EQ(chart.up->evaluateOperationSequence(1), ChartEnd::Cancelled);
  EXPECT_EQ(chart.up->chart().getOperationIds().getCount(), 0);
  EXPECT_EQ(prompt.questions(), std::vector<std::string>{"Are you sure you want to Cancel?"});
  EXPECT_EQ(status.count("checkCancel"), 1);
}

}  // namespace
}  // namespace bw
