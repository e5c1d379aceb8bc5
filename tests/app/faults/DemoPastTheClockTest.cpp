// A batch pushed past the latest time a result may hold names what pushed it: the field of an
// earlier operation that lasts almost as long as any time may (not the operations it pushed,
// nor a field of theirs), or the plan row whose interval starts a batch past the clock (one
// error, not one for each of the batch's operations), never a field of its own far from the
// end of its range.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/DemoHostRun.h"
#include "support/DbFiles.h"
#include "support/DemoProject.h"

namespace bw {
namespace {

std::vector<std::string> errorLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);)
    if (line.rfind("Error: ", 0) == 0) lines.push_back(line);
  return lines;
}

TEST(DemoPastTheClockTest, OperationsAReactionPushesPastTheClockNameTheReactionsTime) {
  const test::DemoCopy demo;
  // React's 2 h made 999980000 s: it ends inside the clock, what follows it does not.
  test::runSql(demo.stepPath(1),
               "UPDATE TblFieldData SET DoubleValue = 999980000, UOM = 's' WHERE GroupID = 1024 AND FieldTypeID = 100068");
  const test::HostRun run = test::simulateDemo(demo, 1);
  EXPECT_EQ(run.code, host::kExitErrors) << run.out << run.err;
  const std::vector<std::string> errors = errorLines(run.err);
  int pushed = 0;
  for (const std::string& line : errors) {
    if (line.find("past the 999999999.9999999 s a result's time may hold") == std::string::npos) continue;
    ++pushed;
    EXPECT_NE(line.find("it starts after 1.6. React"), std::string::npos) << line;
    EXPECT_NE(line.find("field 100068 of group 1024 holds"), std::string::npos) << line;
  }
  EXPECT_GT(pushed, 0) << run.err;
}

TEST(DemoPastTheClockTest, APlanIntervalPastTheClockIsOneErrorNamingItsRow) {
  const test::DemoCopy demo;
  test::runSql(demo.projectPath(), "UPDATE ProductionPlanDetail SET BatchTimeInterval = 1e9, BatchTimeIntervalUOM = 's' "
                                   "WHERE LineItemID = 2");
  const test::HostRun run = test::runDemoCommand(demo, {"plan", "1"});
  EXPECT_EQ(run.code, host::kExitErrors) << run.out << run.err;
  const std::vector<std::string> errors = errorLines(run.err);
  ASSERT_EQ(errors.size(), 1u) << run.err;
  EXPECT_NE(errors[0].find("ProductionPlanDetail row 2: BatchTimeInterval holds 1e+09 s, which would start batch 2"),
            std::string::npos)
      << errors[0];
}

TEST(DemoPastTheClockTest, AFollowOnErrorOfAHugeChargeNamesTheChargeNotAFieldOfItsOwn) {
  const test::DemoCopy demo;
  // React's aniline charge at 1e9 kg: React lasts for years and the filter downstream ends past
  // the clock for it, not for its medium resistance (field 100170 of its group 4021).
  test::runSql(demo.stepPath(1), "UPDATE TblFieldData SET DoubleValue = 1e9 WHERE GroupID = 1025 AND FieldTypeID = 100004");
  const test::HostRun run = test::simulateDemo(demo, 1);
  EXPECT_EQ(run.code, host::kExitErrors) << run.out << run.err;
  std::string filter;
  for (const std::string& line : errorLines(run.err))
    if (line.rfind("Error: Operation 4.2. Filter", 0) == 0) filter = line;
  EXPECT_NE(filter.find("field 100004 of group 1025 holds 1e+09 kg"), std::string::npos) << run.err;
  EXPECT_EQ(filter.find("100170"), std::string::npos) << filter;
}

}  // namespace
}  // namespace bw
