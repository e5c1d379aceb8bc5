// The element through which the run controller runs a step for a batch.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "recipe/SfcElement.h"
#include "support/StepFixture.h"
#include "support/StepRunDriver.h"

namespace bw {
namespace {

using test::ScriptedOperation;
using test::StepFixture;

TEST(StepElementTest, AFinishedBatchIsNotRunAgain) {
  StepFixture f;
  f.build();
  ASSERT_TRUE(f.step);
  SfcElement element(f.step.get());
  element.setStartTime(1000);
  test::detectChanges(*f.step);

  EXPECT_EQ(element.simulate(1), 0);
  EXPECT_EQ(f.charge->starts, std::vector<double>{1000}) << "the batch starts at the element's start";
  EXPECT_DOUBLE_EQ(f.step->getLastBatchStartTime(), 1000);
  EXPECT_TRUE(element.isSimulated());
  EXPECT_EQ(element.getSimulatedBatch(), 1);
  EXPECT_DOUBLE_EQ(element.getStartTime(), 1000);
  EXPECT_DOUBLE_EQ(element.getEndTime(), f.step->getLastBatchEndTime());

  // The batch is already simulated, so the second call returns 0 without running it; each
  // operation's call count staying at 1 proves that.
  EXPECT_EQ(element.simulate(1), 0);
  for (ScriptedOperation* op : {f.charge, f.heat, f.transfer, f.filter, f.dry}) EXPECT_EQ(op->calls, 1);

  // The step's name comes back only for the element made from the step; the fixture's other
  // element and a null pointer both give an empty string.
  EXPECT_EQ(getElementStepName(&element), "Coupling");
  EXPECT_EQ(getElementStepName(f.up1Element), "");
  EXPECT_EQ(getElementStepName(nullptr), "");
}

TEST(StepElementTest, AfterABreakpointStopTheElementHoldsThePartialRunAndRunsAgain) {
  struct Case {
    const char* name;
    const char* stepSql;
    int heatResult;
    int expected;
  };
  // In the first case heat itself returns 3 and simulate passes it on. In the second heat returns
  // 0 and the 4 comes from the breakpoint stored for unit procedure 12.
  const Case cases[] = {
      {"an operation's breakpoint", "", 3, 3},
      {"a unit procedure's breakpoint",
       "INSERT INTO TextRecipe (StepID, ID, Kind, Breakpoint) VALUES (7, 12, 'Unit Procedure', 1);", 0, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StepFixture f(c.stepSql);
    f.build();
    ASSERT_TRUE(f.step);
    f.heat->results = {c.heatResult};
    SfcElement element(f.step.get());
    element.setStartTime(500);
    // The 77 is a marker: simulate must overwrite it with the end of the partial run, although the
    // batch is not finished.
    element.setEndTime(77);
    test::detectChanges(*f.step);

    EXPECT_EQ(element.simulate(1), c.expected);
    EXPECT_FALSE(element.isSimulated());
    EXPECT_EQ(element.getSimulatedBatch(), 1);
    EXPECT_DOUBLE_EQ(element.getStartTime(), 500);
    EXPECT_DOUBLE_EQ(f.step->getLastBatchStartTime(), 500);
    EXPECT_DOUBLE_EQ(element.getEndTime(), f.step->getLastBatchEndTime());
    EXPECT_EQ(f.filter->calls, 0);

    test::detectChanges(*f.step);
    EXPECT_EQ(element.simulate(1), 0);
    EXPECT_TRUE(element.isSimulated());
    // Charge ran before the stop and filter had not, so one call each over both runs shows that
    // the second run carries on from the stop instead of starting over.
    EXPECT_EQ(f.charge->calls, 1);
    EXPECT_EQ(f.filter->calls, 1);
  }
}

TEST(StepElementTest, ACancelledBatchKeepsTheElementTimes) {
  StepFixture f;
  f.build();
  ASSERT_TRUE(f.step);
  f.charge->results = {2};
  SfcElement element(f.step.get());
  element.setStartTime(500);
  // Unlike a breakpoint stop, a cancel leaves this marker alone: simulate returns charge's 2, the
  // end time stays 77 and no batch counts as simulated.
  element.setEndTime(77);
  test::detectChanges(*f.step);
  EXPECT_EQ(element.simulate(1), 2);
  EXPECT_DOUBLE_EQ(element.getStartTime(), 500);
  EXPECT_DOUBLE_EQ(element.getEndTime(), 77);
  EXPECT_EQ(element.getSimulatedBatch(), 0);
  EXPECT_FALSE(element.isSimulated());
}

}  // namespace
}  // namespace bw
