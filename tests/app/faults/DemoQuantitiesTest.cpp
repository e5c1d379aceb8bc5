// Values the demo's data may hold that no run can compute with, on copies of the demo: a value
// given without its unit past its field type's quantity, an operation its own figures would
// make last longer than any time, a plan start the batches' clock cannot hold, and a value
// that makes a model fail. Each is an error the run counts (exit 3) or that stops it before
// anything runs (exit 1), in a line naming the field (or the row and column) and the value;
// no conservation error follows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/DemoHostRun.h"
#include "foundation/Utf16TextStream.h"
#include "support/DbFiles.h"
#include "support/DemoProject.h"
#include "support/RunStepFixture.h"

namespace bw {
namespace {

using test::HostRun;

constexpr char kNotConserved[] = "does not conserve mass";

std::string setValue(long group, long fieldType, const std::string& value, const std::string& unit) {
  return "UPDATE TblFieldData SET DoubleValue = " + value + ", UOM = " + unit +
         " WHERE GroupID = " + std::to_string(group) + " AND FieldTypeID = " + std::to_string(fieldType) + ";";
}

// What the run printed on standard error and wrote to the step's sequence file.
std::string reportsOf(const test::DemoCopy& demo, const HostRun& run, long step) {
  const std::string seq = test::readFile(demo.stepRunFile("SEQ", step));
  return run.err + (seq.size() > 2 ? utf16leToUtf8(seq.substr(2)) : std::string());
}

// A value given without its unit holds its field type's quantity in its internal unit.
TEST(DemoQuantitiesTest, AValueWithoutItsUnitIsBoundedByItsFieldTypesQuantity) {
  struct Case {
    long step;
    std::string sql;
    std::vector<std::string> named;
  };
  const Case cases[] = {
      {1,
       setValue(1061, 100051, "1e12", "NULL") + setValue(1024, 100068, "-1", "NULL") +
           setValue(1101, 100065, "0", "NULL"),
       {"Operation 1.2. Pressurize: field 100051 of group 1061 holds 1e+12, a pressure above 1e9 Pa; the "
        "operation's data are invalid",
        "Operation 1.6. React: field 100068 of group 1024 holds -1, a time below 0; the operation's data are invalid",
        "field 100065 of group 1101 holds 0, a temperature below 1 K"}},
      {2,
       setValue(25032, 100040, "2e6", "''") + setValue(24011, 100244, "1e7", "''"),
       {"field 100040 of group 25032 holds 2e+06, a flow above 1e6 kg/s",
        "field 100244 of group 24011 holds 1e+07, a speed above 1e6 rad/s"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("step " + std::to_string(c.step));
    test::DemoCopy demo;
    test::runSql(demo.stepPath(c.step), c.sql);
    const HostRun run = test::simulateDemo(demo, c.step);
    EXPECT_EQ(run.code, host::kExitErrors) << run.out << run.err;
    for (const std::string& named : c.named)
      EXPECT_NE(test::fieldsByNumber(run.err).find(named), std::string::npos) << named << "\n" << run.err;
    EXPECT_EQ(reportsOf(demo, run, c.step).find(kNotConserved), std::string::npos);
  }
}

TEST(DemoQuantitiesTest, AStepDatabaseWithoutItsFieldTypesQuantitiesIsNoCleanRun) {
  test::DemoCopy demo;
  test::runSql(demo.stepPath(1), "DROP TABLE FieldTypeQuantity;");
  const HostRun run = test::simulateDemo(demo, 1);
  EXPECT_EQ(run.code, host::kExitErrors) << run.out << run.err;
  EXPECT_NE(run.err.find("The field types' quantities (FieldTypeQuantity) could not be read: the step database holds "
                         "none that can be read"),
            std::string::npos)
      << run.err;
}

constexpr char kNearestValue[] =
    ", the value of its fields nearest the end of its range that makes it slowest (0 decades from it)";

// The values the fields admit at the end of their ranges that makes an operation slowest (the
// smallest rates and speeds, the largest resistance, the smallest tablet) make operations of
// 1e9 s to 1e15 s: each is refused, naming the value, and moves nothing, so the operations
// after it keep their clocks.
TEST(DemoQuantitiesTest, AnOperationItsValuesWouldMakeLastLongerThanAnyTimeIsRefusedNamingTheValue) {
  struct Case {
    const char* name;
    long step;
    std::string sql;
    const char* operation;
    const char* value;
  };
  const Case cases[] = {
      {"the pump-out at the smallest flow", 4, setValue(42091, 100018, "1e-12", "'kg/s'"), "2.5. To tank farm",
       "field 100018 of group 42091 holds 1e-12 kg/s"},
      {"the continuous filter at the smallest flow", 4, setValue(42011, 100018, "1e-12", "'kg/s'"), "2.1. Filter fines",
       "field 100018 of group 42011 holds 1e-12 kg/s"},
      {"the column's equilibration at the smallest rate", 3, setValue(34022, 100183, "1e-9", "'Bed Volume/s'"),
       "5.2. Equilibrate", "field 100183 of group 34022 holds 1e-09 Bed Volume/s"},
      {"the harvest's transfer at the smallest flow", 3, setValue(31022, 100018, "1e-12", "'kg/s'"), "1.2. Harvest",
       "field 100018 of group 31022 holds 1e-12 kg/s"},
      {"the press at the smallest speed", 2, setValue(24011, 100244, "1e-6", "'rad/s'"), "4.1. Press",
       "field 100244 of group 24011 holds 1e-06 rad/s"},
      {"the press making the smallest tablets", 2, setValue(24011, 100242, "1e-9", "'kg'"), "4.1. Press",
       "field 100242 of group 24011 holds 1e-09 kg"},
      {"the filter's cake at the largest resistance", 1, setValue(4024, 100008, "1e20", "'m/kg'"), "4.2. Filter",
       "field 100008 of group 4024 holds 1e+20 m/kg"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::DemoCopy demo;
    test::runSql(demo.stepPath(c.step), c.sql);
    const HostRun run = test::simulateDemo(demo, c.step);
    EXPECT_EQ(run.code, host::kExitErrors) << run.out << run.err;
    const std::string error = std::string("Error: Operation ") + c.operation + " would last ";
    const std::size_t at = run.err.find(error);
    ASSERT_NE(at, std::string::npos) << run.err;
    EXPECT_NE(run.err.find(std::string(", longer than the 1e9 s a time may last: ") + c.value + kNearestValue, at),
              std::string::npos)
        << run.err;
    EXPECT_EQ(reportsOf(demo, run, c.step).find(kNotConserved), std::string::npos);
    EXPECT_EQ(
        test::queryLong(demo.stepRunFile("MDB", c.step), "SELECT COUNT(*) FROM OperationSchedule WHERE EndTime > 1e9"),
        0);
  }
}

// A batch's operations end within the time a result may hold (999999999.9999999 s): one its
// values would end past it is refused, naming them, where it starts and how long it would
// last; a value the results cannot hold (a contents' mass past 1e9 kg) is an error counted
// with the line that says its results are in error, naming the value and what filled the unit.
TEST(DemoQuantitiesTest, AResultPastWhatAResultHoldsIsACountedErrorAndAnOperationEndsWithinIt) {
  struct Case {
    const char* name;
    long step;
    std::string sql;
    std::vector<std::string> named;
  };
  const Case cases[] = {
      {"dry granules' time at its bound, after what ran before it", 2, setValue(23022, 100068, "1e9", "'s'"),
       {"Error: Operation 3.1. Dry granules would end at 1000005820 s on the run's clock, past the 999999999.9999999 "
        "s a result's time may hold: it starts at 5820 s and would last 1e+09 s (31.7 years): field 100068 of group "
        "23022 holds 1e+09 s"}},
      {"React's charge at 1e9 kg", 1, setValue(1025, 100004, "1e9", "'kg'"),
       {"Error: Operation 1.6. React: its contents results are in error: the mass, 1000001407.2 kg, lies outside the "
        "0 to 999999999.9999999 a result may hold, in V-100, which 1.2. Pressurize, 1.3. Purge, 1.4. Charge and 1.6. "
        "React (field 100004 of group 1025 holds 1e+09 kg, 0 decades from the end of its range) filled."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::DemoCopy demo;
    test::runSql(demo.stepPath(c.step), c.sql);
    const HostRun run = test::simulateDemo(demo, c.step);
    EXPECT_EQ(run.code, host::kExitErrors) << run.out << run.err;
    const std::string reports = reportsOf(demo, run, c.step);
    for (const std::string& named : c.named) EXPECT_NE(reports.find(named), std::string::npos) << named << "\n" << reports;
    test::expectOutcomeCountsWhatTheHistorySays(demo, run, c.step);
    EXPECT_EQ(test::queryLong(demo.stepRunFile("MDB", c.step),
                              "SELECT COUNT(*) FROM OperationSchedule WHERE EndTime > 999999999.9999999"),
              0);
  }
}

// A batch's clock past 1e9 s holds its streams' masses no longer to the balances' precision:
// a start later than that, or a date no date can be, stops the plan naming the row.
TEST(DemoQuantitiesTest, APlanStartLaterThanTheClockHoldsOrOutsideAnyDateIsRefused) {
  test::DemoCopy demo;
  test::runSql(demo.projectPath(),
               "UPDATE ProductionPlanDetail SET EarliestStartTime = '9999-06-01 00:00:00' WHERE LineItemID = 2;"
               "UPDATE ProductionPlanDetail SET EarliestStartTime = '0001-01-01 00:00:00' WHERE LineItemID = 3;");
  const HostRun run = test::runDemoCommand(demo, {"plan", "1"});
  EXPECT_EQ(run.code, host::kExitFailed) << run.out << run.err;
  EXPECT_NE(run.err.find("Plan 1 is not simulated: ProductionPlanDetail row 2, column EarliestStartTime, holds "
                         "\"9999-06-01 00:00:00\", a start later than the engine admits: at most 1e9 s (31.7 years) "
                         "after the run starts, "),
            std::string::npos)
      << run.err;
  EXPECT_NE(run.err.find("Plan 1 is not simulated: ProductionPlanDetail row 3, column EarliestStartTime, holds "
                         "\"0001-01-01 00:00:00\", not a date of the years 100 to 9999."),
            std::string::npos)
      << run.err;
}

// A value the field admits that makes a model fail: the model's error names the field and
// its value, and nothing is moved that the balances could not carry.
TEST(DemoQuantitiesTest, AValueThatMakesAModelFailIsNamedInItsError) {
  struct Case {
    const char* name;
    long step;
    std::string sql;
    const char* named;
  };
  const Case cases[] = {
      {"a coat spray of 1e6 kg/s", 2, setValue(25032, 100040, "1e6", "'kg/s'"),
       "Stage 1 would spray its solution in 2.772e-05 s, at the spray rate of field 100040 of group 25032, 1e+06 kg/s"},
      {"a harvest charge of 1e9 kg", 3, setValue(31012, 100004, "1e9", "'kg'"),
       "The number of drops, 2.47932e+06, is not a finite number of at most 1000: the slurry of field 100004 of group "
       "31022 (100 Percent of HT-700, which 1.1. Charge broth (field 100004 of group 31012 holds 1e+09 kg, 0 decades "
       "from the end of its range) filled: 991727 m3) in CB-710's capacity of 0.4 m3 makes it so."},
      {"an eluent of 1e-9 bed volumes", 3, setValue(34051, 100271, "1e-9", "''"),
       "The eluent does not suffice for the fraction cuts and the gaps between them: the cuts and the stretches "
       "before and between them (fields 100273 and 100004 of group 34055) take 6 bed volumes, more than the 1e-09 bed "
       "volumes of field 100271 of group 34051 and the 0.36 of the column's hold-up; nothing is eluted."},
      {"a cut of 1e4 bed volumes", 3, setValue(34055, 100004, "1e4", "'Bed Volume'"),
       "The eluent does not suffice for the fraction cuts and the gaps between them: the cuts and the stretches "
       "before and between them (fields 100273 and 100004 of group 34055) take 10004 bed volumes, more than the 10 "
       "bed volumes of field 100271 of group 34051 and the 0.36 of the column's hold-up; nothing is eluted."},
      {"a cut starting at 1e4 bed volumes", 3, setValue(34055, 100273, "1e4", "'Bed Volume'"),
       "The eluent does not suffice for the fraction cuts and the gaps between them: the cuts and the stretches "
       "before and between them (fields 100273 and 100004 of group 34055) take 10002 bed volumes, more than the 10 "
       "bed volumes of field 100271 of group 34051 and the 0.36 of the column's hold-up; nothing is eluted."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::DemoCopy demo;
    test::runSql(demo.stepPath(c.step), c.sql);
    const HostRun run = test::simulateDemo(demo, c.step);
    EXPECT_EQ(run.code, host::kExitErrors) << run.out << run.err;
    const std::string reports = reportsOf(demo, run, c.step);
    EXPECT_NE(reports.find(std::string("Error: ") + c.named), std::string::npos) << reports;
    EXPECT_EQ(reports.find(kNotConserved), std::string::npos) << reports;
  }
}

}  // namespace
}  // namespace bw
