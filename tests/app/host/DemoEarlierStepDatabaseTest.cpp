// A step database made by an earlier version of the engine, on copies of the demo: it lacks
// tables the engine keeps in it now (the quantities of field types, the record of operation
// fields, a table of the user's), or holds them as they were then. A run refuses it
// and names the one call that brings it up to date; after that call the step runs cleanly.
#include <gtest/gtest.h>

#include <string>

#include "app/DemoHostRun.h"
#include "support/DbFiles.h"
#include "support/DemoProject.h"

namespace bw {
namespace {

using test::HostRun;

// As a step database of the version before these tables were kept in it.
constexpr char kEarlierVersion[] =
    "DROP TABLE FieldTypeQuantity; DROP TABLE OperationField; DROP TABLE ScalingUndoField;"
    "DELETE FROM ColumnReference WHERE rowid % 3 = 0;"
    "DELETE FROM QueryDefs WHERE rowid % 2 = 0;";

TEST(DemoEarlierStepDatabaseTest, IsRefusedNamingTheCallThatBringsItUpToDate) {
  test::DemoCopy demo;
  test::runSql(demo.stepPath(1), kEarlierVersion);
  const HostRun refused = test::simulateDemo(demo, 1);
  EXPECT_NE(refused.code, host::kExitOk) << refused.err;
  for (const char* table : {"(FieldTypeQuantity)", "(OperationField)"})
    EXPECT_NE(refused.err.find(std::string(table) + " could not be read: the step database holds none that can be "
                               "read (a step database of an earlier version: `upgrade 1` brings it up to date)"),
              std::string::npos)
        << table << "\n"
        << refused.err;

  const HostRun upgraded = test::runDemoCommand(demo, {"upgrade", "1"});
  ASSERT_EQ(upgraded.code, host::kExitOk) << upgraded.err;
  EXPECT_NE(upgraded.out.find("step 1: its database was brought up to date"), std::string::npos) << upgraded.out;
  EXPECT_EQ(test::queryLong(demo.stepPath(1), "SELECT count(*) FROM ScalingUndoField"), 0);

  const HostRun run = test::simulateDemo(demo, 1);
  EXPECT_EQ(run.code, host::kExitOk) << run.err;
  EXPECT_NE(run.out.find("Step 1 Amidation (1.0): simulated"), std::string::npos) << run.out;

  // Up to date, the call changes nothing.
  const test::DemoFiles before = test::filesOf(demo);
  const HostRun again = test::runDemoCommand(demo, {"upgrade", "1"});
  EXPECT_EQ(again.code, host::kExitOk) << again.err;
  EXPECT_NE(again.out.find("step 1: its database is up to date"), std::string::npos) << again.out;
  EXPECT_EQ(test::changedFiles(before, test::filesOf(demo)), "");
}

// The user's rows are the user's: the call keeps them and adds the columns their tables lack
// (a step row then reads again), and a table of the user's it cannot mend (a column its rows
// must hold and the file lacks) leaves the file as it was.
TEST(DemoEarlierStepDatabaseTest, KeepsTheUsersRowsAndChangesNothingItCannotMend) {
  test::DemoCopy demo;
  test::runSql(demo.stepPath(1), std::string(kEarlierVersion) +
                                     "ALTER TABLE Step DROP COLUMN UndoPrevScalingDone;"
                                     "DROP TABLE ScalingUndo; CREATE TABLE ScalingUndo (StepID INTEGER PRIMARY KEY);");
  const test::DemoFiles before = test::filesOf(demo);
  const HostRun failed = test::runDemoCommand(demo, {"upgrade", "1"});
  EXPECT_EQ(failed.code, host::kExitNotWritten) << failed.err;
  EXPECT_NE(failed.err.find("The column [Factor] of table [ScalingUndo]"), std::string::npos) << failed.err;
  EXPECT_EQ(test::changedFiles(before, test::filesOf(demo)), "");

  test::runSql(demo.stepPath(1), "DROP TABLE ScalingUndo;");
  const auto rows = [&](const char* table) {
    return test::queryRows(demo.stepPath(1), std::string("SELECT * FROM ") + table + " ORDER BY 1, 2");
  };
  const auto groups = rows("TblGroupData");
  const auto fields = rows("TblFieldData");
  ASSERT_EQ(test::runDemoCommand(demo, {"upgrade", "1"}).code, host::kExitOk);
  EXPECT_EQ(rows("TblGroupData"), groups);
  EXPECT_EQ(rows("TblFieldData"), fields);
  EXPECT_EQ(test::queryLong(demo.stepPath(1), "SELECT count(*) FROM ScalingUndo"), 0);
  EXPECT_EQ(test::queryLong(demo.stepPath(1), "SELECT count(*) FROM Step WHERE UndoPrevScalingDone = 0"), 1);
  EXPECT_EQ(test::runDemoCommand(demo, {"batch-size", "1"}).code, host::kExitOk);
}

}  // namespace
}  // namespace bw
