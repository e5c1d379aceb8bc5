// The run's reading of the demo's data, stopped before anything simulates: the demo as built
// reads with no error, and an edit the read refuses is named by the run's own lines. The
// sweeps of this folder push every row, value and unit of the demo through the same read.
#include <gtest/gtest.h>

#include "support/DbFiles.h"
#include "support/DemoDataCheck.h"
#include "support/DemoProject.h"

namespace bw {
namespace {

TEST(DemoDataReadTest, EveryStepAsBuiltReadsWithNoErrorAndStopsBeforeSimulating) {
  const test::DemoCopy demo(test::sweepCopyParent());
  for (long step : {1L, 2L, 3L, 4L}) {
    SCOPED_TRACE(step);
    const test::DataCheck check = test::checkDemoData(demo, step);
    EXPECT_EQ(check.result, 2) << check.shown();
    EXPECT_TRUE(check.errors().empty()) << check.shown();
  }
}

TEST(DemoDataReadTest, AnOperationsFaultFoundByTheReadIsALineOfTheCheck) {
  const test::DemoCopy demo(test::sweepCopyParent());
  test::runSql(demo.stepPath(4), "UPDATE TblFieldData SET DoubleValue = NULL WHERE GroupID = 41012 AND FieldTypeID = 100004;");
  const test::DataCheck check = test::checkDemoData(demo, 4);
  EXPECT_EQ(check.result, 2);
  EXPECT_NE(check.lineNaming({"Error: ", "Charge feed", "100004 of group 41012"}), "") << check.shown();
}

}  // namespace
}  // namespace bw
