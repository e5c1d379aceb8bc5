// Every value of the demo that sets how long an operation takes, put at the end of what its
// field admits at which the operation takes longest (the longest time, the smallest flow,
// rate or speed, the largest resistance or amount): the run ends clean or with errors that
// name that field, and its outcome counts what its run history says, each result line "in
// error" with an error of its own.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/DemoHostRun.h"
#include "support/DbFiles.h"
#include "support/DemoProject.h"
#include "support/RunStepFixture.h"

namespace bw {
namespace {

// The demo's units of the quantities that set a duration, and the value at the slow end of
// each quantity's range, in a unit the engine knows.
struct SlowEnd {
  const char* unit;
  const char* value;
  const char* as;
};
constexpr SlowEnd kSlowEnds[] = {
    {"s", "1e9", "s"},           {"min", "1e9", "s"},         {"h", "1e9", "s"},
    {"kg/h", "1e-12", "kg/s"},   {"kg/s", "1e-12", "kg/s"},   {"Cubic m/s", "1e-12", "Cubic m/s"},
    {"Bed Volume/h", "1e-9", "Bed Volume/s"},                 {"liter/sqm-h", "3.6e-6", "liter/sqm-h"},
    {"Rev/min", "1e-6", "rad/s"}, {"1/m", "1e16", "1/m"},     {"m/kg", "1e20", "m/kg"},
    {"kg", "1e9", "kg"},         {"Cubic m", "1e9", "Cubic m"},
};

void sweepStep(long step) {
  const test::DemoCopy demo;
  std::string units;
  for (const SlowEnd& end : kSlowEnds) units += (units.empty() ? "'" : ", '") + std::string(end.unit) + "'";
  const std::string rows = test::queryText(
      demo.stepPath(step), "SELECT group_concat(FieldID || '|' || FieldTypeID || '|' || GroupID || '|' || UOM, ';') "
                           "FROM (SELECT * FROM TblFieldData WHERE DoubleValue IS NOT NULL AND UOM IN (" +
                               units + ") ORDER BY FieldID)");
  int swept = 0;
  for (std::size_t at = 0; at < rows.size();) {
    std::size_t next = rows.find(';', at);
    if (next == std::string::npos) next = rows.size();
    const std::string row = rows.substr(at, next - at);
    at = next + 1;
    const std::size_t a = row.find('|'), b = row.find('|', a + 1), c = row.find('|', b + 1);
    const std::string fieldID = row.substr(0, a), fieldType = row.substr(a + 1, b - a - 1);
    const std::string group = row.substr(b + 1, c - b - 1), unit = row.substr(c + 1);
    const SlowEnd* end = nullptr;
    for (const SlowEnd& known : kSlowEnds)
      if (unit == known.unit) end = &known;
    ASSERT_NE(end, nullptr) << unit;
    SCOPED_TRACE("field " + fieldType + " of group " + group + " at " + end->value + " " + end->as);
    ++swept;
    test::DemoCopy copy;
    test::runSql(copy.stepPath(step), std::string("UPDATE TblFieldData SET DoubleValue = ") + end->value +
                                          ", UOM = '" + end->as + "' WHERE FieldID = " + fieldID);
    const test::HostRun run = test::simulateDemo(copy, step);
    const std::string seq = test::runFileText(copy.stepRunFile("SEQ", step));
    EXPECT_TRUE(run.code == host::kExitOk || run.code == host::kExitErrors) << run.out << run.err;
    if (run.code == host::kExitErrors) {
      const std::string named = "field " + fieldType + " of group " + group;
      EXPECT_TRUE(run.err.find(named) != std::string::npos || seq.find(named) != std::string::npos)
          << run.err << seq;
    }
    test::expectOutcomeCountsWhatTheHistorySays(copy, run, step);
  }
  EXPECT_GT(swept, 0);
}

TEST(DemoSlowestValuesTest, Step1) { sweepStep(1); }
TEST(DemoSlowestValuesTest, Step2) { sweepStep(2); }
TEST(DemoSlowestValuesTest, Step3) { sweepStep(3); }
TEST(DemoSlowestValuesTest, Step4) { sweepStep(4); }

}  // namespace
}  // namespace bw
