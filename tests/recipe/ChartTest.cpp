// Chart evaluation and run of one unit procedure, on charts of scripted operations.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/RunFiles.h"
#include "recipe/SFCTable.h"
#include "recipe/SfcElement.h"
#include "recipe/SfcTransition.h"
#include "recipe/UnitProcedure.h"
#include "support/ScriptedOperation.h"
#include "support/StepFixture.h"

namespace bw {
namespace {

using test::ScriptedOperation;

// A unit procedure without step whose chart the test draws: element 0 is START, and the
// others are named by single letters with a duration of 10 s each.
class Chart {
 public:
  // START is drawn first, so it takes id 1 and position 0 in the unit procedure; elements added by
  // a test follow it.
  Chart() { start_ = element("START", 0); }

  // Ids are the one-based drawing order, so after START the first element gets 2. The operation
  // points back at up, the element points at the operation, and up receives a bare element
  // pointer. The chart keeps ownership through unique_ptr, so those addresses stay valid when the
  // vectors grow.
  SfcElement* element(const std::string& label, double duration = 10) {
    operations_.push_back(std::make_unique<ScriptedOperation>(static_cast<long>(operations_.size() + 1), label,
                                                              &up, duration));
    elements_.push_back(std::make_unique<SfcElement>(operations_.back().get()));
    up.addOperationElement(elements_.back().get());
    byName_.push_back({label, elements_.back().get()});
    return elements_.back().get();
  }
  SfcElement* start() const { return start_; }
  // The cast holds because element() creates nothing but ScriptedOperation objects. A label that
  // was not drawn gives nullptr, so callers must pass one they added themselves.
  ScriptedOperation* operation(const std::string& label) const {
    for (const auto& [name, element] : byName_) {
      if (name == label) return static_cast<ScriptedOperation*>(element->getOperation());
    }
    return nullptr;
  }
  // Transitions are named T1, T2 and so on in call order. They are attached to the elements passed
  // in and not handed to up, so the elements are the evaluation's way to them. An empty to list
  // makes a transition that ends the chart. The order of link() calls matters when several
  // transitions leave the same element.
  SfcTransition* link(const std::vector<SfcElement*>& from, const std::vector<SfcElement*>& to) {
    transitions_.push_back(std::make_unique<SfcTransition>("T" + std::to_string(transitions_.size() + 1)));
    for (SfcElement* element : from) transitions_.back()->addFromElement(element);
    for (SfcElement* element : to) transitions_.back()->addToElement(element);
    return transitions_.back().get();
  }
  // The labels of the evaluated sequence.
  std::string sequence() const {
    std::string text;
    // Elements are matched by address rather than label, and an element visited twice is printed
    // twice, as A is in "START A B A D".
    for (SfcElement* element : up.getSfcTable().getSequence()) {
      for (const auto& [name, candidate] : byName_) {
        if (candidate == element) text += (text.empty() ? "" : " ") + name;
      }
    }
    return text;
  }
  void evaluate() {
    // Tokens left by an earlier evaluation would change which transitions fire, so they are reset
    // first.
    up.resetTransitionTokens();
    up.evaluateOperationSequence(1);
  }

  // Declared before the containers, so it is destroyed after the operations that point to it.
  UnitProcedure up{1, "UP-1", nullptr};

 private:
  std::vector<std::unique_ptr<ScriptedOperation>> operations_;
  std::vector<std::unique_ptr<SfcElement>> elements_;
  std::vector<std::unique_ptr<SfcTransition>> transitions_;
  std::vector<std::pair<std::string, SfcElement*>> byName_;
  SfcElement* start_;
};

// The LOG file's text while the test holds it open in memory.
class LogCapture {
 public:
  LogCapture() : log_(openRunFileInMemory(RunFile::LOG)) {}
  ~LogCapture() { closeRunFile(RunFile::LOG); }
  // The first two bytes are skipped because UTF-16LE text begins with its byte order mark there.
  std::string text() const { return utf16leToUtf8(log_->memoryBytes().substr(2)); }
  int lines() const {
    const std::string all = text();
    int count = 0;
    // Counts line ends, so text after the last "\r\n" is not counted: "a\r\nb" gives 1. Stepping
    // by 2 moves past the pair just found.
    for (size_t at = all.find("\r\n"); at != std::string::npos; at = all.find("\r\n", at + 2)) ++count;
    return count;
  }

 private:
  Utf16TextStream* log_;
};

// A null sequence means that the order of the case is not checked. The drawing function is a plain
// pointer, so the lambdas in the table cannot capture anything.
struct ChartCase {
  const char* name;
  void (*draw)(Chart&);
  const char* sequence;
  int logLines;
};

const ChartCase kChartCases[] = {
    {"start only", [](Chart&) {}, "START", 0},
    {"series", [](Chart& c) {
       SfcElement* a = c.element("A");
       SfcElement* b = c.element("B");
       c.link({c.start()}, {a});
       c.link({a}, {b});
       c.link({b}, {});
     }, "START A B", 0},
    {"second transition on the second visit", [](Chart& c) {
       SfcElement* a = c.element("A");
       SfcElement* b = c.element("B");
       SfcElement* d = c.element("D");
       c.link({c.start()}, {a});
       c.link({a}, {b});  // first visit
       c.link({a}, {d});  // second visit
       c.link({b}, {a});
       c.link({d}, {});
     }, "START A B A D", 0},
    {"join with an unfinished branch does not fire", [](Chart& c) {
       SfcElement* a = c.element("A");
       SfcElement* b = c.element("B");
       SfcElement* d = c.element("D");
       c.link({c.start()}, {a});
       // No transition leads to B, so the join holds a token from A but none from B. The
       // evaluation stops after A and writes one log line.
       c.link({a, b}, {d});
       c.link({d}, {});
     }, "START A", 1},
    {"transition without to-elements ends the chart", [](Chart& c) {
       SfcElement* a = c.element("A");
       SfcElement* b = c.element("B");
       // Both branches are activated together. A comes first, and its transition without
       // to-elements ends the chart before B is reached.
       c.link({c.start()}, {a, b});
       c.link({a}, {});
       c.link({b}, {});
     }, "START A", 0},
    {"cycle without end", [](Chart& c) {
       SfcElement* a = c.element("A");
       SfcElement* b = c.element("B");
       c.link({c.start()}, {a});
       c.link({a}, {b});
       // B leads back to A and neither has another way out, so the case expects one log line and
       // leaves the sequence open.
       c.link({b}, {a});
     }, nullptr, 1},
};

TEST(ChartTest, EvaluationFollowsTheTokensAndTransitions) {
  for (const ChartCase& chartCase : kChartCases) {
    SCOPED_TRACE(chartCase.name);
    // The log is opened before the chart is drawn and, being declared first, closes after the
    // chart is gone.
    LogCapture log;
    Chart chart;
    chartCase.draw(chart);
    chart.evaluate();
    if (chartCase.sequence) {
      EXPECT_EQ(chart.sequence(), chartCase.sequence);
    }
    EXPECT_EQ(log.lines(), chartCase.logLines) << log.text();
    if (chartCase.logLines > 0) {
      EXPECT_NE(log.text().find("UP-1"), std::string::npos) << log.text();
    }
  }
}

TEST(ChartTest, ParallelBranchesJoinBeforeTheNextElementAndItStartsAtTheLaterEnd) {
  Chart chart;
  SfcElement* a = chart.element("A", 10);
  SfcElement* b = chart.element("B", 25);
  SfcElement* d = chart.element("D", 5);
  chart.link({chart.start()}, {a, b});
  chart.link({a, b}, {d});
  chart.link({d}, {});
  chart.evaluate();
  EXPECT_EQ(chart.sequence(), "START A B D");

  // START takes 0 s, so A runs 100 to 110 and B 100 to 125. The join waits for B, and D runs 125
  // to 130.
  chart.up.setStartTime(100);
  ASSERT_EQ(chart.up.simulate(1), 0);
  EXPECT_EQ(chart.operation("D")->starts, std::vector<double>{125});
  EXPECT_DOUBLE_EQ(chart.up.getStartTime(), 100);
  EXPECT_DOUBLE_EQ(chart.up.getEndTime(), 130);
}

TEST(ChartTest, StartOnlyRunsNothingAndHasZeroTimes) {
  Chart chart;
  chart.evaluate();
  // The start time of 50 is set to show that a run without operations reports 0 for both times
  // instead of keeping it.
  chart.up.setStartTime(50);
  EXPECT_EQ(chart.up.simulate(1), 0);
  EXPECT_DOUBLE_EQ(chart.up.getStartTime(), 0);
  EXPECT_DOUBLE_EQ(chart.up.getEndTime(), 0);
  EXPECT_EQ(chart.operation("START")->calls, 0);
}

TEST(ChartTest, AnEndingTransitionStopsTheRunToo) {
  Chart chart;
  SfcElement* a = chart.element("A");
  SfcElement* b = chart.element("B");
  chart.link({chart.start()}, {a, b});
  chart.link({a}, {});
  chart.link({b}, {});
  // The evaluated sequence is "START A", and the run must keep to it: B was activated beside A but
  // is not called.
  chart.evaluate();
  EXPECT_EQ(chart.up.simulate(1), 0);
  EXPECT_EQ(chart.operation("A")->calls, 1);
  EXPECT_EQ(chart.operation("B")->calls, 0);
}

TEST(ChartTest, EveryBatchReplaysTheEvaluatedTransitions) {
  Chart chart;
  SfcElement* a = chart.element("A");
  SfcElement* b = chart.element("B");
  SfcElement* d = chart.element("D");
  chart.link({chart.start()}, {a});
  chart.link({a}, {b});
  chart.link({a}, {d});
  chart.link({b}, {a});
  chart.link({d}, {});
  chart.evaluate();
  for (int batch = 1; batch <= 2; ++batch) {
    for (int i = 0; i < chart.up.getSfcTable().getElementCount(); ++i) {
      // The simulated flags outlast a batch. Without clearing them, the second batch would find
      // its operations already simulated and the counts below would stay at 1. The chart itself is
      // evaluated once, before the loop.
      chart.up.getSfcTable().getElementAt(i)->setSimulated(false);
    }
    chart.up.setStartTime(0);
    ASSERT_EQ(chart.up.simulate(batch), 0);
  }
  // Each batch takes A, B and, on A's second visit, D again; A's second visit finds it
  // simulated.
  EXPECT_EQ(chart.operation("A")->calls, 2);
  EXPECT_EQ(chart.operation("B")->calls, 2);
  EXPECT_EQ(chart.operation("D")->calls, 2);
}

TEST(ChartTest, ContinuousOperationsGoToTheFacilityOncePerStepNameAndId) {
  test::StepFixture fixture;
  LogCapture log;
  fixture.build();
  ASSERT_TRUE(fixture.step);
  // The mode is set before the run is prepared and evaluated. The second prepare and evaluate pair
  // offers the same operation again, which must not add a second entry to the facility.
  fixture.dry->mode = "CONTINUOUS";
  fixture.prepareRun();
  fixture.evaluate();
  fixture.prepareRun();
  fixture.evaluate();

  const Array<long> ids = fixture.up2->chart().getOperationIds();
  EXPECT_FALSE(ids.contains(105));
  EXPECT_TRUE(ids.contains(104));
  ASSERT_EQ(fixture.facility->getActiveOperationCount(), 1);
  EXPECT_EQ(fixture.facility->getActiveOperation(0), fixture.dry);
  const std::string text = log.text();
  EXPECT_NE(text.find("Found Continuous Operation during Simulation\r\n"), std::string::npos) << text;
}

}  // namespace
}  // namespace bw
