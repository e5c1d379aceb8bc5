// The step's active list and the services the change detection between two runs uses,
// driven in the controller's order over the coupling step of StepFixture.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "equipment/Utility.h"
#include "foundation/Stream.h"
#include "operations/framework/EquipmentServiceSpec.h"
#include "recipe/SfcElement.h"
#include "recipe/UnitProcedure.h"
#include "support/StepFixture.h"
#include "support/StepRunDriver.h"

namespace bw {
namespace {

using test::StepFixture;

// The START elements carry this id, so it turns up in the expected sequences next to 101 to 105.
// Being an ordinary id to the flag methods, it can be marked unsimulated like the others.
constexpr long kStartOperation = 1;

std::vector<long> toVector(const Array<long>& ids) { return std::vector<long>(ids.begin(), ids.end()); }

int detectChanges(StepFixture& f) { return test::detectChanges(*f.step, kStartOperation); }

// What a run leaves: every element simulated.
void simulateAll(Step& step) {
  for (int i = 0; i < step.getOperationElementCount(); ++i) step.getOperationElement(i)->setSimulated(true);
}

// Keeps the order of the ids passed in, so a result can be compared directly with a list literal.
// An id that no element carries counts as simulated and is therefore left out, not reported.
std::vector<long> unsimulated(const Step& step, const std::vector<long>& ids) {
  std::vector<long> out;
  for (long id : ids) {
    if (!step.isOperationSimulated(id)) out.push_back(id);
  }
  return out;
}

const std::vector<long> kOperations = {101, 102, 103, 104, 105};

// The step takes ownership and the raw pointer returned is borrowed from it, so it must not be
// used after the stream has been truncated or cleared. A null operation leaves the stream
// unassigned, which addRunResults needs for its second stream.
Stream* madeStream(Step& step, Operation* by) {
  auto stream = std::make_unique<Stream>();
  if (by) stream->setOperation(by);
  return step.addStream(std::move(stream));
}

void addAirEmission(Step& step, Operation* by) {
  auto stream = std::make_unique<Stream>();
  stream->setOperation(by);
  step.addAirEmissionStream(std::move(stream));
}

// A utility is tied to its operation through its supply stream, so the operation has to be set
// there for truncateResultsFrom to find the utility.
void addUtility(Step& step, Operation* by) {
  auto utility = std::make_unique<Utility>();
  utility->getSupplyStream()->setOperation(by);
  step.addUtility(std::move(utility));
}

// A service holds an operation id and not a pointer, which lets a test give it an id that belongs
// to no operation.
void addService(Step& step, long operationID) {
  auto service = std::make_unique<EquipmentServiceSpec>();
  service->setOperationId(operationID);
  step.addEquipmentService(std::move(service));
}

// Streams 101..105 (and one without an operation after 101), air emissions of 102 and 104,
// utilities of 101 and 103, services of 102, a missing id and 104.
void addRunResults(StepFixture& f) {
  // The order of insertion matters, because truncation cuts a list at a position. The streams end
  // up as 101, none, 102, 103, 104, 105 at indexes 0 to 5, and the counts expected by the tests
  // below are read off these positions.
  Step& s = *f.step;
  madeStream(s, f.charge);
  madeStream(s, nullptr);
  for (Operation* op : std::vector<Operation*>{f.heat, f.transfer, f.filter, f.dry}) madeStream(s, op);
  addAirEmission(s, f.heat);
  addAirEmission(s, f.filter);
  addUtility(s, f.charge);
  addUtility(s, f.transfer);
  addService(s, 102);
  addService(s, -999999999);
  addService(s, 104);
}

// The defaulted comparison lets one EXPECT_EQ check all four lists together. Literals fill the
// fields in declaration order, so reordering the fields would silently change the meaning of every
// expected row.
struct Counts {
  int streams, airEmissions, utilities, services;
  bool operator==(const Counts&) const = default;
};

Counts countsOf(const Step& s) {
  return {s.getStreamCount(), s.getAirEmissionStreamCount(), s.getUtilityCount(), s.getEquipmentServiceCount()};
}

TEST(StepActiveListTest, SequenceIsEveryUnitProcedureInChartOrderAndAccumulates) {
  StepFixture f;
  f.build();
  f.prepareRun();
  f.step->evaluateActiveList(1);
  // The leading 1 is START of the step chart. Each unit procedure then contributes its own START
  // followed by its operations: 1, 101, 102, 103 and 1, 104, 105.
  const std::vector<long> once = {1, 1, 101, 102, 103, 1, 104, 105};
  EXPECT_EQ(toVector(f.step->getOperationSequence()), once);
  EXPECT_EQ(toVector(f.step->getChartOperationIds()), once);

  // Without a reset the sequence grows by each evaluation, and a unit procedure evaluated
  // again adds the ids of that evaluation only, not those its earlier ones gathered.
  f.step->resetElementFlags();
  // The flags, tokens and active list have to go back to their initial state for the chart to be
  // walked again. None of these resets touches the gathered sequence, so the eight ids become
  // sixteen while the chart's own ids stay at eight.
  f.step->resetTransitionTokens();
  f.step->chart().resetActiveList();
  f.step->evaluateActiveList(1);
  std::vector<long> twice = once;
  twice.insert(twice.end(), once.begin(), once.end());
  EXPECT_EQ(toVector(f.step->getOperationSequence()), twice);
  EXPECT_EQ(toVector(f.step->getChartOperationIds()), once);
}

TEST(StepChangeDetectionTest, FirstRunUnchangedRunAndEditedOperation) {
  StepFixture f;
  f.build();
  Step& s = *f.step;
  f.step->resetActiveLists();

  // First run: nothing before, nothing simulated; e is the first operation after START.
  EXPECT_EQ(detectChanges(f), 2);
  EXPECT_EQ(unsimulated(s, kOperations), kOperations);
  EXPECT_EQ(countsOf(s), (Counts{0, 0, 0, 0}));

  // Stands in for a completed run. Without it the elements would still be unsimulated from the
  // first detection, and the next call could not report an unchanged step.
  simulateAll(s);
  addRunResults(f);
  const Counts full{6, 2, 2, 3};
  ASSERT_EQ(countsOf(s), full);

  // Unchanged: no position changes, nothing marked, nothing dropped.
  EXPECT_EQ(detectChanges(f), -1);
  EXPECT_TRUE(unsimulated(s, kOperations).empty());
  EXPECT_EQ(countsOf(s), full);

  // An edit of 103 clears its flag: 103 and everything after it run again, and the
  // results from 103's first on go while 101's and 102's stay.
  s.markOperationUnsimulated(103);
  // The result is a zero-based position in the sequence 1, 1, 101, 102, 103, 1, 104, 105, where
  // 103 stands at index 4. The first run gave 2 for 101 by the same count, and -1 means that no
  // position changed.
  EXPECT_EQ(detectChanges(f), 4);
  EXPECT_EQ(unsimulated(s, kOperations), (std::vector<long>{103, 104, 105}));
  // Each list is cut at its own first affected entry: streams at index 3 (103), air emissions at 1
  // (104), utilities at 1 (103) and services at 2 (104). The stream without an operation survives
  // because it stands before the cut.
  EXPECT_EQ(countsOf(s), (Counts{3, 1, 1, 2}));
  EXPECT_EQ(s.getStream(0)->getOperation(), f.charge);
  EXPECT_EQ(s.getStream(1)->getOperation(), nullptr);
  EXPECT_EQ(s.getStream(2)->getOperation(), f.heat);
}

// Each list is searched separately for its first result whose operation is in the sequence from
// the start index on, and is cut there. With {101, 104} and start 1 only 104 counts: streams keep
// 4, air emissions 1 and services 2, while the utilities, having none of 104, keep both.
TEST(StepChangeDetectionTest, TruncationPerListAndStart) {
  struct Case {
    const char* name;
    const char* stepSql;
    std::vector<long> sequence;
    int start;
    Counts expected;
  };
  const Case cases[] = {
      {"from the first operation", "", {101, 102}, 0, {0, 0, 0, 0}},
      {"only ids from start count", "", {101, 104}, 1, {4, 1, 2, 2}},
      {"an id of no result", "", {999}, 0, {6, 2, 2, 3}},
      {"start past the end", "", {101}, 1, {6, 2, 2, 3}},
      {"the missing id never matches", "", {-999999999}, 0, {6, 2, 2, 3}},
      {"a later operation keeps what came before", "", {105}, 0, {5, 2, 2, 3}},
      {"from 101", "", {101}, 0, {0, 2, 0, 3}},
      {"a step named start is cut back as any", "UPDATE Step SET StepName = 'start' WHERE StepID = 7", {101}, 0,
       {0, 2, 0, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Truncation removes results for good, so each case needs a fresh step with the full lists.
    StepFixture f(c.stepSql);
    f.build();
    ASSERT_TRUE(f.step);
    addRunResults(f);
    Array<long> sequence;
    for (long id : c.sequence) sequence.add(id);
    f.step->truncateResultsFrom(sequence, c.start);
    EXPECT_EQ(countsOf(*f.step), c.expected);
  }
}

TEST(StepChangeDetectionTest, SimulatedFlags) {
  StepFixture f;
  f.build();
  Step& s = *f.step;
  EXPECT_TRUE(s.isOperationSimulated(999)) << "an unknown id never counts as changed";
  EXPECT_FALSE(s.isOperationSimulated(101));

  simulateAll(s);
  // Several elements can share the START id, and marking clears the flag of each of them. The loop
  // checks this and also that no other element is touched.
  s.markOperationUnsimulated(kStartOperation);
  for (int i = 0; i < s.getOperationElementCount(); ++i) {
    const SfcElement* element = s.getOperationElement(i);
    EXPECT_EQ(element->isSimulated(), element->getOperation()->getId() != kStartOperation);
  }
  // The first element of the id answers.
  s.getOperationElement(0)->setSimulated(true);
  EXPECT_TRUE(s.isOperationSimulated(kStartOperation));

  s.markAllOperationsUnsimulated();
  EXPECT_EQ(unsimulated(s, kOperations), kOperations);

  // Unit procedure elements have flags of their own, set as a group in both directions.
  s.setUnitProcedureElementsSimulated(true);
  for (int i = 0; i < s.getUnitProcedureElementCount(); ++i) EXPECT_TRUE(s.getUnitProcedureElement(i)->isSimulated());
  s.setUnitProcedureElementsSimulated(false);
  for (int i = 0; i < s.getUnitProcedureElementCount(); ++i) EXPECT_FALSE(s.getUnitProcedureElement(i)->isSimulated());
}

TEST(StepChangeDetectionTest, FlagsFollowTheElementListAsItChanges) {
  StepFixture f;
  f.build();
  Step& s = *f.step;
  simulateAll(s);
  s.markOperationUnsimulated(f.heat->getId());
  ASSERT_FALSE(s.isOperationSimulated(f.heat->getId()));

  // Elements taken off the list no longer answer; an element added later does.
  s.clearOperationElements();
  EXPECT_TRUE(s.isOperationSimulated(f.heat->getId())) << "no element: counts as simulated";
  SfcElement* again = addOperationElement(s, *f.up1, f.heat);
  again->setSimulated(false);
  EXPECT_FALSE(s.isOperationSimulated(f.heat->getId()));

  // An operation whose id changes answers under its new id only.
  again->setSimulated(true);
  // The old id must be read before it is replaced. The checks after this show that marking and
  // asking both go by the id the operation has now, not by the one it had when its element was
  // added.
  const long oldId = f.heat->getId();
  f.heat->setOperationID(4242);
  s.markOperationUnsimulated(4242);
  EXPECT_FALSE(again->isSimulated());
  again->setSimulated(true);
  s.markOperationUnsimulated(oldId);
  EXPECT_TRUE(again->isSimulated());
  again->setSimulated(false);
  EXPECT_FALSE(s.isOperationSimulated(4242));
  EXPECT_TRUE(s.isOperationSimulated(oldId)) << "no element carries the old id any more";
}

TEST(StepChartClearingTest, ChartsElementsAndTable) {
  StepFixture f;
  f.build();
  Step& s = *f.step;
  // Counted before clearing, to show that clearing the chart removes transitions, both from the
  // step and from its elements, but leaves the elements in the list.
  const int operationElements = s.getOperationElementCount();

  s.clearOperationChart();
  EXPECT_EQ(s.getOperationTransitionCount(), 0);
  EXPECT_EQ(s.getOperationElementCount(), operationElements);
  for (int i = 0; i < operationElements; ++i) EXPECT_EQ(s.getOperationElement(i)->getTransitionCount(), 0);
  EXPECT_GT(s.getUnitProcedureTransitionCount(), 0) << "the step chart is another";

  s.clearUnitProcedureChart();
  EXPECT_EQ(s.getUnitProcedureTransitionCount(), 0);
  for (int i = 0; i < s.getUnitProcedureElementCount(); ++i) {
    EXPECT_EQ(s.getUnitProcedureElement(i)->getTransitionCount(), 0);
  }

  s.clearOperationElements();
  s.clearUnitProcedureElements();
  EXPECT_EQ(s.getOperationElementCount(), 0);
  EXPECT_EQ(s.getUnitProcedureElementCount(), 0);
  EXPECT_EQ(f.up1->getSfcTable().getElementCount(), 4) << "the unit procedures keep their elements";
}

TEST(StepChartClearingTest, EmptyChartTableClearsOperationsAndKeepsUnitProcedureCharts) {
  StepFixture f;
  f.build();
  Step& s = *f.step;
  ASSERT_EQ(f.up1->chart().run(1), 0);
  // The run must leave a nonzero end time, or the later check for 0 would pass without anything
  // having been cleared.
  ASSERT_GT(f.transfer->getEndTime(), 0);

  s.emptyChartTable();
  EXPECT_EQ(s.chart().getElementCount(), 0);
  EXPECT_EQ(s.chart().getActiveCount(), 0);
  EXPECT_EQ(f.transfer->getEndTime(), 0);
  EXPECT_EQ(f.up1->getSfcTable().getElementCount(), 4);

  // The lists are reset first so that an empty sequence can only mean that the emptied chart
  // contributed nothing.
  s.resetActiveLists();
  s.evaluateActiveList(1);
  EXPECT_EQ(s.getOperationSequence().getCount(), 0);
}

TEST(StepChangeDetectionTest, ClearRunResultsEmptiesTheListsAndTotals) {
  StepFixture f;
  f.build();
  addRunResults(f);
  f.step->clearRunResults();
  EXPECT_EQ(countsOf(*f.step), (Counts{0, 0, 0, 0}));
  EXPECT_EQ(f.step->getBatchTimes().getCount(), 0);
  EXPECT_EQ(f.step->getSimulatedBatchCount(), 0);
  EXPECT_EQ(f.step->getLastBatchStartTime(), 0);
  EXPECT_EQ(f.step->getCampaignTime(), 0);
}

}  // namespace
}  // namespace bw
