// Running a step's batch: unit procedures in chart order with their hand-over times, the
// return codes, the controller's edit notice, and shifting a simulated batch.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "database/EquipmentDatabaseSets.h"
#include "engine/Simulation.h"
#include "equipment/ContEquipmentUnit.h"
#include "foundation/RunFiles.h"
#include "foundation/Stream.h"
#include "recipe/SfcElement.h"
#include "recipe/UnitProcedure.h"
#include "support/ContinuousUnitsSupport.h"
#include "support/MaterialTestData.h"
#include "support/NeighbourFakes.h"
#include "support/ScriptedContOperation.h"
#include "support/StepFixture.h"
#include "support/StepRunDriver.h"
#include "support/TestEquipmentUnit.h"

namespace bw {
namespace {

using test::ScriptedOperation;
using test::StepFixture;

// A step of the fixture's row whose unit procedures (ids 21, 22, ...) each hold START and
// one scripted operation (ids 201, 202, ...) of the given duration (s). The test joins the
// unit-procedure elements; element 0 is the START unit procedure's.
struct ChartStep {
  // The indices follow from the order of creation: elements[0] is the START unit procedure and
  // elements[n] is UPn, whose operation is work[n - 1]. So with durations {3600, 5400, 100}, UP2
  // is elements[2] and its 5400 s operation is work[1].
  explicit ChartStep(const std::vector<double>& durations) : step(StepFixture::readStep()) {
    Step& s = *step;
    UnitProcedure* start = test::addUnitProcedure(s, 20, "START");
    elements.push_back(test::addUnitProcedureElement(s, start));
    // The START operations last 0 s, so they do not delay the first real operation of a unit
    // procedure.
    test::connectInSeries(s, {test::addOperationElement(s, *start, test::addScriptedOperation(s, *start, 1, "START", 0))});
    for (size_t i = 0; i < durations.size(); ++i) {
      const long n = static_cast<long>(i) + 1;
      UnitProcedure* up = test::addUnitProcedure(s, 20 + n, "UP" + std::to_string(n));
      elements.push_back(test::addUnitProcedureElement(s, up));
      SfcElement* first = test::addOperationElement(s, *up, test::addScriptedOperation(s, *up, 1, "START", 0));
      work.push_back(test::addScriptedOperation(s, *up, 200 + n, "Work", durations[i]));
      test::connectInSeries(s, {first, test::addOperationElement(s, *up, work.back())});
    }
  }
  // The numbers are indices into elements. Several on one side make a split or a join, and an
  // empty second list gives the elements no successor.
  void connect(const std::vector<int>& from, const std::vector<int>& to) {
    std::vector<SfcElement*> a, b;
    for (int i : from) a.push_back(elements[static_cast<size_t>(i)]);
    for (int i : to) b.push_back(elements[static_cast<size_t>(i)]);
    test::connect(*step, a, b, true);
  }
  // Changes are detected first, then the batch start is set, and batch 1 is simulated last. The
  // tests go through this method so that the three calls stay in that order.
  int run(double batchStart) {
    test::detectChanges(*step);
    step->startBatch(batchStart);
    return step->simulate(1);
  }

  // Members are built in the order of their declaration, so the fixture has to stand before step:
  // its databases must exist when the constructor reads the step row.
  StepFixture fixture;  // the databases the step row comes from
  std::unique_ptr<Step> step;
  std::vector<SfcElement*> elements;
  std::vector<ScriptedOperation*> work;
};

// The operation's code has to come back unchanged through the unit procedure and the step. The
// element counts as simulated for code 0 alone; 3 and 1 leave it open.
TEST(StepRunTest, OneUnitProcedureStartsAtTheBatchStartAndItsResultIsReturned) {
  for (int code : {0, 3, 1}) {
    SCOPED_TRACE(code);
    ChartStep c({600});
    ASSERT_TRUE(c.step);
    c.connect({0}, {1});
    c.connect({1}, {});
    c.work[0]->results = {code};
    EXPECT_EQ(c.run(1000), code);
    EXPECT_EQ(c.work[0]->starts, std::vector<double>{1000});
    EXPECT_EQ(c.elements[1]->isSimulated(), code == 0);
  }
}

// Both branches start at 0 and end at 3600 and 5400. The unit procedure after the join waits for
// the later one and so runs from 5400 to 5400 + 100 = 5500.
TEST(StepRunTest, AfterASplitAndJoinTheNextUnitProcedureStartsAtTheLaterBranchEnd) {
  ChartStep c({3600, 5400, 100});
  ASSERT_TRUE(c.step);
  c.connect({0}, {1, 2});
  c.connect({1, 2}, {3});
  c.connect({3}, {});
  EXPECT_EQ(c.run(0), 0);
  EXPECT_EQ(c.work[0]->starts, std::vector<double>{0});
  EXPECT_EQ(c.work[1]->starts, std::vector<double>{0});
  EXPECT_EQ(c.work[2]->starts, std::vector<double>{5400});
  EXPECT_DOUBLE_EQ(c.elements[3]->getStartTime(), 5400);
  EXPECT_DOUBLE_EQ(c.elements[3]->getEndTime(), 5500);
  EXPECT_DOUBLE_EQ(c.step->chart().getLatestEndTime(1), 5500);
}

TEST(StepRunTest, ACancelInTheFirstUnitProcedureEndsTheRunBeforeTheSecond) {
  StepFixture f;
  f.build();
  ASSERT_TRUE(f.step);
  // The second operation of the first unit procedure returns 2, so neither the transfer behind it
  // nor the next unit procedure may be called.
  f.heat->results = {2};
  EXPECT_EQ(test::runInControllerOrder(*f.step), 2);
  EXPECT_EQ(f.transfer->calls, 0);
  EXPECT_EQ(f.filter->calls, 0);
  EXPECT_FALSE(f.up1Element->isSimulated());
  EXPECT_FALSE(f.up2Element->isSimulated());
}

// The breakpoint on unit procedure 12 ends the first run with 4, after the transfer and before the
// filter. The second run must pick up there: finished operations keep their single call, and the
// remaining two get their first.
TEST(StepRunTest, AContinuedRunAfterAUnitProcedureBreakpointSkipsTheFinishedOperations) {
  StepFixture f("INSERT INTO TextRecipe (StepID, ID, Kind, Breakpoint) VALUES (7, 12, 'Unit Procedure', 1);");
  f.build();
  ASSERT_TRUE(f.step);
  EXPECT_EQ(test::runInControllerOrder(*f.step), 4);
  EXPECT_EQ(f.transfer->calls, 1);
  EXPECT_EQ(f.filter->calls, 0);

  EXPECT_EQ(test::runInControllerOrder(*f.step), 0);
  for (ScriptedOperation* done : {f.charge, f.heat, f.transfer}) EXPECT_EQ(done->calls, 1);
  for (ScriptedOperation* resumed : {f.filter, f.dry}) EXPECT_EQ(resumed->calls, 1);
  EXPECT_TRUE(f.up2Element->isSimulated());
}

TEST(StepRunTest, TheDiagnosticsLineNamesTheStep) {
  StepFixture f("UPDATE Step SET StepName = 'Step A' WHERE StepID = 7;");
  std::unique_ptr<Step> step = StepFixture::readStep();
  ASSERT_TRUE(step);
  // The diagnostics file must be open before simulate is called, or the line would have nowhere to
  // go. Its text is read before the file is closed again.
  Utf16TextStream* dbg = openRunFileInMemory(RunFile::DBG);
  EXPECT_EQ(step->simulate(1), 0) << "an empty chart has nothing to run";
  const std::string text = test::writtenText(dbg);
  closeRunFile(RunFile::DBG);
  EXPECT_EQ(text, "\tSimulating Step... Step A\r\n");
}

// A unit of the step that records how its history was cut.
struct HistoryUnit : test::TestEquipmentUnit {
  using TestEquipmentUnit::TestEquipmentUnit;
  // The override notes its arguments and cuts nothing, so a test can check what the step asked
  // for.
  void truncateHistory(const Array<long>& ids, int first) override {
    cutIds = std::vector<long>(ids.begin(), ids.end());
    cutFrom = first;
  }
  std::vector<long> cutIds;
  // The initial -1 keeps "never called" apart from a cut that starts at 0, the value the test
  // expects.
  int cutFrom = -1;
};

class EditNoticeTest : public ::testing::Test {
 protected:
  EditNoticeTest() {
    f.build();
    step = f.step.get();
    // A constructor cannot use the ASSERT macros, so it returns early here and leaves step null.
    // Each test then checks the pointer itself.
    if (!step) return;
    CActualEquipmentUnitSet row;
    if (row.OpenSet(101) && !row.IsEOF()) unit = std::make_unique<HistoryUnit>(&row);
    row.CloseSet();
    if (unit) {
      step->addEquipmentUnit(unit.get());
      // This ties the transfer to unit 101, so that an edit of operation 103 has a unit whose
      // history needs cutting. The test checks the unit count before relying on it.
      f.transfer->getEquipmentUnits(101, "Batch");
    }
    // From here on the simulation owns the step and f.step is empty. The tests have to use the
    // plain pointer step, which was saved before the move.
    sim.addStep(std::move(f.step), std::make_unique<SfcElement>(step));
  }
  // Four of the five operations get a stream, one each; the last one, dry, has none. Counting the
  // streams therefore shows how far back an edit has cut.
  void addStreams() {
    for (ScriptedOperation* op : {f.charge, f.heat, f.transfer, f.filter}) {
      auto stream = std::make_unique<Stream>();
      stream->setOperation(op);
      step->addStream(std::move(stream));
    }
  }

  StepFixture f;
  std::unique_ptr<HistoryUnit> unit;
  Step* step = nullptr;
  Simulation sim;
};

// An edit of 103 throws away the results of 103 and of what follows it: the streams of 103 and 104
// go, leaving two of four. The next run repeats the transfer, the filter and the drying, while the
// charge and the heating keep their one call.
TEST_F(EditNoticeTest, AnEditedOperationRunsAgainFromItsPlaceAndItsResultsAreCutBack) {
  ASSERT_TRUE(step);
  ASSERT_TRUE(unit);
  ASSERT_EQ(f.transfer->getEquipmentUnitCount(), 1);
  EXPECT_EQ(test::runInControllerOrder(*step), 0);
  addStreams();
  // Both flags are set by hand, so that the notice can be seen to clear the flag of the edited
  // operation and to leave its neighbour's alone.
  f.transfer->setDataRead(true);
  f.heat->setDataRead(true);

  sim.operationModified(103, 1);
  EXPECT_FALSE(f.transfer->isDataRead()) << "the parameters are read again";
  EXPECT_TRUE(f.heat->isDataRead());
  EXPECT_EQ(step->getStreamCount(), 2) << "the streams of 101 and 102 stay";
  EXPECT_EQ(unit->cutIds, std::vector<long>{103});
  EXPECT_EQ(unit->cutFrom, 0);
  EXPECT_FALSE(f.transfer->hasSimulatedBatch(1)) << "its own results are reset";

  EXPECT_EQ(test::runInControllerOrder(*step), 0);
  for (ScriptedOperation* kept : {f.charge, f.heat}) EXPECT_EQ(kept->calls, 1);
  for (ScriptedOperation* again : {f.transfer, f.filter, f.dry}) EXPECT_EQ(again->calls, 2);

  // A notice without a parameter change keeps the read parameters.
  sim.operationModified(105, 0);
  EXPECT_TRUE(f.dry->isDataRead());
  // Even without a parameter change, the operation has to be simulated again.
  EXPECT_FALSE(step->isOperationSimulated(105));
}

TEST_F(EditNoticeTest, AnUnknownOperationOrARunWithoutStepsChangesNothing) {
  ASSERT_TRUE(step);
  EXPECT_EQ(test::runInControllerOrder(*step), 0);
  addStreams();
  sim.operationModified(999, 1);
  EXPECT_EQ(step->getStreamCount(), 4);
  EXPECT_TRUE(step->isOperationSimulated(103));

  // This simulation has no steps. The notice must pass without effect, also on the step held by
  // the other simulation.
  Simulation empty;
  empty.operationModified(103, 1);
  EXPECT_TRUE(step->isOperationSimulated(103));
}

// The fixture's step after one run in the controller's order.
class RanStepTest : public ::testing::Test {
 protected:
  RanStepTest() {
    f.build();
    if (f.step) firstRun = test::runInControllerOrder(*f.step);
  }
  StepFixture f;
  // The -1 remains when the step could not be read, so checking firstRun for 0 covers a missing
  // step as well as a failed run.
  int firstRun = -1;
};
// The two empty classes give the re-run and the shift tests their own suite names on the same
// setup.
class StepRerunTest : public RanStepTest {};
class StepShiftTest : public RanStepTest {};

// The new operation is linked in after 101, so 101 keeps its result and everything from 106
// onwards runs. The sample starts at 600, where the charge ended.
TEST_F(StepRerunTest, AnOperationInsertedInTheChartRunsWithEverythingAfterIt) {
  ASSERT_EQ(firstRun, 0);
  Step& s = *f.step;

  // 106 goes between 101 and 102: the operation chart is read again with it.
  ScriptedOperation* inserted = test::addScriptedOperation(s, *f.up1, 106, "Sample", 60);
  SfcElement* added = test::addOperationElement(s, *f.up1, inserted);
  std::vector<SfcElement*> elements;
  // The element pointers are collected before the chart is cleared, because the links are rebuilt
  // from them by position.
  for (int i = 0; i < s.getOperationElementCount(); ++i) elements.push_back(s.getOperationElement(i));
  // Reading order: START, 101, 102, 103, START, 104, 105, START, then 106.
  ASSERT_EQ(elements.size(), 9u);
  s.clearOperationChart();
  // Positions 0 to 3 are START, 101, 102 and 103, so this order puts 106 between 101 and 102. The
  // other two chains are linked as they were.
  test::connectInSeries(s, {elements[0], elements[1], added, elements[2], elements[3]});
  test::connectInSeries(s, {elements[4], elements[5], elements[6]});
  test::connectInSeries(s, {elements[7]});

  EXPECT_EQ(test::detectChanges(s), 3);
  EXPECT_EQ(s.simulate(1), 0);
  EXPECT_EQ(f.charge->calls, 1);
  EXPECT_EQ(inserted->calls, 1);
  for (ScriptedOperation* again : {f.heat, f.transfer, f.filter, f.dry}) EXPECT_EQ(again->calls, 2);
  EXPECT_EQ(inserted->starts, std::vector<double>{600});
}

// --- Shifting a batch ---

std::vector<double> times(const Operation& op) { return {op.getStartTime(), op.getEndTime()}; }

// A positive shift moves the batch to an earlier time: with 600 the charge goes from 0..600 to
// -600..0, and the batch end from 5100 to 4500. Times below zero are kept and not cut off.
TEST_F(StepShiftTest, ShiftingABatchMovesEveryOperationAndBothBatchTimes) {
  ASSERT_EQ(firstRun, 0);
  Step& s = *f.step;
  // The batch times are brought up to date first, so the checks after the shift start from known
  // values.
  s.refreshBatchTimes(1);
  ASSERT_DOUBLE_EQ(s.getLastBatchStartTime(), 0);
  ASSERT_DOUBLE_EQ(s.getLastBatchEndTime(), 5100);
  const std::vector<double> filterBefore = times(*f.filter);

  s.shiftBatch(600, 1, false);
  EXPECT_EQ(times(*f.filter), (std::vector<double>{filterBefore[0] - 600, filterBefore[1] - 600}));
  EXPECT_EQ(times(*f.charge), (std::vector<double>{-600, 0}));
  EXPECT_DOUBLE_EQ(s.getLastBatchStartTime(), -600);
  EXPECT_DOUBLE_EQ(s.getLastBatchEndTime(), 4500);
  EXPECT_DOUBLE_EQ(f.up2Element->getEndTime(), 4500);
}

TEST_F(StepShiftTest, APlanShiftMovesOnlyTheOperationsOfTheBatchElements) {
  ASSERT_EQ(firstRun, 0);
  Step& s = *f.step;
  for (int i = 0; i < s.getOperationElementCount(); ++i) {
    SfcElement* element = s.getOperationElement(i);
    // Just the drying belongs to plan batch 2. A shift of that batch must therefore leave the
    // charge where it was.
    element->setBatchKey(element->getOperation() == f.dry ? 2 : 1);
  }
  const std::vector<double> charge = times(*f.charge);
  const std::vector<double> dry = times(*f.dry);
  s.shiftPlanBatch(600, 2, false);
  EXPECT_EQ(times(*f.charge), charge);
  EXPECT_EQ(times(*f.dry), (std::vector<double>{dry[0] - 600, dry[1] - 600}));
}

// The draw stays when three things hold: the caller asks for it, the source is a buffer tank, and
// the previous batch still uses the tank. Batch 1 draws until 1000, so a start at 800 overlaps and
// one at 1200 does not. Each further case takes away one condition.
TEST(StepBufferTankShiftTest, ADrawFromABufferTankStillHoldingThePreviousBatchStaysWhenAsked) {
  struct Case {
    const char* name;
    bool keep;
    const char* sourceClass;
    double batch2Start;
    bool stays;
  };
  const Case cases[] = {
      {"overlap kept", true, "Buffer Tank", 800, true},
      {"overlap but not asked", false, "Buffer Tank", 800, false},
      {"no overlap", true, "Buffer Tank", 1200, false},
      {"not a buffer tank", true, "Vessel - Reactor", 800, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StepFixture f;
    test::ComponentLibrary library{true};
    std::unique_ptr<Step> step = StepFixture::readStep();
    ASSERT_TRUE(step);
    UnitProcedure* up = test::addUnitProcedure(*step, 11, "UP1");
    auto draw = std::make_unique<test::ScriptedContOperation>(301, "Draw", up, 500);
    // The plain pointer is kept because the step takes ownership of the operation in the next
    // line.
    test::ScriptedContOperation* cont = draw.get();
    step->addOperation(std::move(draw));
    ScriptedOperation* batchOp = test::addScriptedOperation(*step, *up, 302, "Heat", 500);

    test::FakeEquipmentUnit tank{4.0, "TK-601"};
    tank.className = c.sourceClass;
    ContEquipmentUnit filter{test::TestEquipmentUnit("Filter - Continuous", "Continuous")};
    cont->setUnits(&tank, &filter);
    // The filter's history gets a draw for each batch, from 0 to 1000 and from the case's start to
    // 3000. The overlap is found from these records, so they must exist before the shift.
    for (const auto& [batch, start, end] : {std::tuple{1, 0.0, 1000.0}, std::tuple{2, c.batch2Start, 3000.0}}) {
      Stream flow = test::makeFlow({test::kWaterID, start, end, 0.1, &tank, &filter, cont, batch});
      filter.recordUse(nullptr, nullptr, &flow, cont, up, step.get(), batch, 1);
    }
    for (Operation* op : std::vector<Operation*>{cont, batchOp}) {
      op->setStartTime(c.batch2Start);
      op->simulate(2);
    }

    step->shiftBatch(600, 2, c.keep);
    // For a start at 800 the draw stays at 800..1300 when kept and otherwise moves to 200..700.
    const double contStart = c.stays ? c.batch2Start : c.batch2Start - 600;
    EXPECT_EQ(times(*cont), (std::vector<double>{contStart, contStart + 500}));
    // The batch operation moves in every case, even when the draw beside it in the same unit
    // procedure stays.
    EXPECT_EQ(times(*batchOp), (std::vector<double>{c.batch2Start - 600, c.batch2Start - 100}));
  }
}

}  // namespace
}  // namespace bw
