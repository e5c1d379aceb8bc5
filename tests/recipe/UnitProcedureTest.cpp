// Running unit procedures of the step fixture: return codes, breakpoints, second passes and
// Starts-After conditions.

#include <gtest/gtest.h>

#include <string>

#include "foundation/RunFiles.h"
#include "support/StepFixture.h"

namespace bw {
namespace {

// Builds the step once for each test. A derived class can pass SQL that changes the recipe data
// before the step is built from it.
class UnitProcedureRunTest : public ::testing::Test {
 protected:
  explicit UnitProcedureRunTest(const std::string& stepSql = "") : fixture(stepSql) {
    fixture.build();
  }
  // Runs batch 1 and returns its code: 0 when it finishes, 3 for a stop at an operation's
  // breakpoint, 4 for one at a unit procedure's. Calling it again after a stop continues the run.
  int runStep() { return fixture.step->chart().run(1); }

  test::StepFixture fixture;
};

TEST_F(UnitProcedureRunTest, ABreakpointStopOfAnOperationIsSimulatedAgainWhenTheRunContinues) {
  ASSERT_TRUE(fixture.step);
  // Only the first call of this operation is scripted to return 3; the second succeeds.
  fixture.heat->results = {3};
  EXPECT_EQ(runStep(), 3);
  EXPECT_EQ(fixture.charge->calls, 1);
  EXPECT_EQ(fixture.heat->calls, 1);
  EXPECT_EQ(fixture.transfer->calls, 0);
  // The times were taken up to the stop.
  EXPECT_DOUBLE_EQ(fixture.up1->getEndTime(), 1800);

  EXPECT_EQ(runStep(), 0);
  // The charge finished before the stop and is not repeated. Only the stopped operation runs a
  // second time, and then the rest follows.
  EXPECT_EQ(fixture.charge->calls, 1);
  EXPECT_EQ(fixture.heat->calls, 2);
  EXPECT_EQ(fixture.transfer->calls, 1);
  EXPECT_EQ(fixture.dry->calls, 1);
}

TEST(UnitProcedureCodesTest, CancelAndErrorStopTheRunAndKeepTheUnitProcedureTimes) {
  for (int code : {2, 1}) {
    SCOPED_TRACE(code);
    test::StepFixture local;
    local.build();
    ASSERT_TRUE(local.step);
    local.heat->results = {code};
    EXPECT_EQ(local.step->chart().run(1), code);
    // Unlike a breakpoint stop, these codes leave both times at 0, although the charge ahead of
    // the failing operation had already run.
    EXPECT_DOUBLE_EQ(local.up1->getStartTime(), 0);
    EXPECT_DOUBLE_EQ(local.up1->getEndTime(), 0);
    EXPECT_EQ(local.transfer->calls, 0);
    EXPECT_EQ(local.filter->calls, 0);
  }
}

TEST_F(UnitProcedureRunTest, ASecondPassRequestSimulatesTheOperationTwice) {
  ASSERT_TRUE(fixture.step);
  fixture.filter->requestSecondPass = true;
  EXPECT_EQ(runStep(), 0);
  // The two calls include the second pass. The flag is cleared afterwards, and the operation that
  // follows runs once.
  EXPECT_EQ(fixture.filter->calls, 2);
  EXPECT_EQ(fixture.filter->secondPassCalls, 1);
  EXPECT_FALSE(fixture.filter->isSecondPass());
  EXPECT_EQ(fixture.dry->calls, 1);
}

TEST_F(UnitProcedureRunTest, StartsAfterHoldsTheSecondUnitProcedureBackByTheDelay) {
  ASSERT_TRUE(fixture.step);
  ASSERT_EQ(fixture.up2->getConditions().getCount(), 1);
  EXPECT_DOUBLE_EQ(fixture.up2->getConditions()[0].delay, 300);
  EXPECT_TRUE(fixture.up2->hasStartsAfterCondition());
  EXPECT_FALSE(fixture.up1->hasStartsAfterCondition());
  EXPECT_EQ(runStep(), 0);
  EXPECT_DOUBLE_EQ(fixture.up1->getEndTime(), 2100);
  // The first unit procedure ends at 2100, and the delay of 300 gives 2400. Comparing the whole
  // list also proves that the filter started just once.
  EXPECT_EQ(fixture.filter->starts, std::vector<double>{2400});
  EXPECT_DOUBLE_EQ(fixture.up2->getStartTime(), 2400);
  EXPECT_DOUBLE_EQ(fixture.up2->getEndTime(), 2400 + 900 + 1800);
  // This value is 300, not 2400: the delay is added to a start of 0 and not to the end at 2100.
  EXPECT_DOUBLE_EQ(fixture.up2->getStartsAfterStartTime(), 0 + 300);
}

TEST_F(UnitProcedureRunTest, AConditionOnAnUnsimulatedUnitProcedureIsIgnored) {
  ASSERT_TRUE(fixture.step);
  fixture.up2->setStartTime(50);
  // The first unit procedure has not run for batch 1, so it has no end to wait for and the start
  // set above stays at 50.
  fixture.up2->applyStartsAfter(1);
  EXPECT_DOUBLE_EQ(fixture.up2->getStartTime(), 50);
  EXPECT_FALSE(fixture.up1->isSimulatedForBatch(1, true));
}

class ConditionRowsTest : public UnitProcedureRunTest {
 protected:
  // Unit procedure 12 is the second and 11 the first. Of these rows only the third is kept: it
  // names 10, and its kind matches in spite of the lower case. The others name 99, have another
  // kind, or lack one of the two unit procedures.
  ConditionRowsTest()
      : UnitProcedureRunTest(R"sql(
INSERT INTO UnitProcedureConditionalLogicParameter
  (StepID, CurrentUnitProcedureID, ConditionalLogic, UnitProcedureParameterID, Delay, DelayUOM) VALUES
  (7, 12, 'Starts-After', 99, 1, 'min'),
  (7, 12, 'Parallel-To', 11, 1, 'min'),
  (7, 12, 'starts-after', 10, NULL, NULL),
  (7, NULL, 'Starts-After', 11, 1, 'min'),
  (7, 11, 'Starts-After', NULL, 1, 'min');
)sql") {}
};

TEST_F(ConditionRowsTest, RowsOfOtherKindsOrNamingNoUnitProcedureOfTheStepAreDropped) {
  ASSERT_TRUE(fixture.step);
  const Array<ScheduleConstraint> conditions = fixture.up2->getConditions();
  // The two are the fixture's own condition on 11 and the added one on 10, whose null delay is
  // read as 0 with an empty unit.
  ASSERT_EQ(conditions.getCount(), 2);
  EXPECT_EQ(conditions[0].otherOperationId, 11);
  EXPECT_EQ(conditions[1].otherOperationId, 10);
  EXPECT_DOUBLE_EQ(conditions[1].delay, 0);
  EXPECT_EQ(conditions[1].delayUnit, "");
  EXPECT_EQ(fixture.up1->getConditions().getCount(), 0);
}

class BreakpointTest : public UnitProcedureRunTest {
 protected:
  BreakpointTest()
      : UnitProcedureRunTest("INSERT INTO TextRecipe (StepID, ID, Kind, Breakpoint) VALUES (7, 12, 'Unit Procedure', 1);") {}
};

TEST_F(BreakpointTest, AUnitProcedureBreakpointStopsTheFirstRunOnlyAndWritesTheSequenceLines) {
  ASSERT_TRUE(fixture.step);
  Utf16TextStream* seq = openRunFileInMemory(RunFile::SEQ);
  // The first unit procedure runs to its end, and the stop comes before any operation of the
  // second, so the filter has no calls yet.
  EXPECT_EQ(runStep(), 4);
  EXPECT_TRUE(fixture.up2->isStoppedAtBreakpoint());
  EXPECT_EQ(fixture.filter->calls, 0);
  EXPECT_EQ(utf16leToUtf8(seq->memoryBytes().substr(2)),
            "\r\n\t\tSimulating Unit Procedure: UP1\r\n"
            "\t\t\tUnit Procedure - done\r\n"
            "\r\n\t\tSimulation stopped at Unit Procedure: UP2\r\n");

  // The breakpoint does not stop the run again. The charge keeps its single call, which shows that
  // the first unit procedure is not repeated.
  EXPECT_EQ(runStep(), 0);
  EXPECT_EQ(fixture.charge->calls, 1);
  EXPECT_EQ(fixture.filter->calls, 1);
  // The file now holds the lines of both runs, so the new line is searched for instead of
  // comparing the whole text.
  const std::string text = utf16leToUtf8(seq->memoryBytes().substr(2));
  closeRunFile(RunFile::SEQ);
  EXPECT_NE(text.find("\r\n\t\tSimulating Unit Procedure: UP2\r\n"), std::string::npos) << text;
}

}  // namespace
}  // namespace bw
