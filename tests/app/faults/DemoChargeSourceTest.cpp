// A charge of a material whose source unit holds less than the charge takes: step 1's 800 kg
// water charge drawn from the receiver V-201, or from the receiver pool, which hold nothing
// when the step starts, ends in an error naming the field, the unit and both amounts, and the
// charge moves nothing (no balance fault follows).
#include <gtest/gtest.h>

#include <string>

#include "app/DemoHostRun.h"
#include "support/DbFiles.h"

namespace bw {
namespace {

constexpr long kWaterChargeGroup = 1012;
constexpr long kCharge = 101;

struct SourceCase {
  long unitID;
  const char* named;  // the unit the error names (a pool's member)
};

class DemoChargeSourceTest : public ::testing::TestWithParam<SourceCase> {};

TEST_P(DemoChargeSourceTest, AChargeFromAUnitHoldingTooLittleIsAnErrorAndChargesNothing) {
  test::DemoCopy demo;
  test::runSql(demo.stepPath(1), "INSERT INTO TblFieldData (GroupID, SubGroupIndex, FieldTypeID, LongValue) VALUES (" +
                                     std::to_string(kWaterChargeGroup) + ", 0, 100019, " +
                                     std::to_string(GetParam().unitID) + ")");
  const test::HostRun run = test::simulateDemo(demo, 1);
  const std::string printed = run.out + run.err;
  EXPECT_NE(run.code, 0) << printed;
  const std::string field = "field 100019 of group " + std::to_string(kWaterChargeGroup);
  std::string line;
  std::istringstream lines(printed);
  std::string named;
  while (std::getline(lines, line))
    if (line.find(field) != std::string::npos && line.find("Error") != std::string::npos) named = line;
  ASSERT_FALSE(named.empty()) << printed;
  EXPECT_NE(named.find(GetParam().named), std::string::npos) << named;
  EXPECT_NE(named.find("holds 0 kg where the charge takes 800 kg"), std::string::npos) << named;
  EXPECT_EQ(printed.find("balance"), std::string::npos) << printed;
  EXPECT_EQ(test::queryLong(demo.stepRunFile("MDB"),
                            "SELECT COUNT(*) FROM StreamSummary WHERE OperationID = " + std::to_string(kCharge) +
                                " AND Mass > 0"),
            0);
}

INSTANTIATE_TEST_SUITE_P(Sources, DemoChargeSourceTest,
                         ::testing::Values(SourceCase{1201, "V-201"}, SourceCase{1200, "V-20"}));

}  // namespace
}  // namespace bw
