// A library correlation that a check by samples lets pass but that dips below 0 where a run
// evaluates it: toluene's liquid heat capacity 1000 (T - 296) (T - 298.5) J/(kmol K), below 0
// between 296 and 298.5 K, where step 4's toluene stands. The run names the material and the
// property as errors and writes no heat capacity below 0.
#include <gtest/gtest.h>

#include <string>

#include "app/DemoHostRun.h"
#include "support/DbFiles.h"
#include "support/DemoProject.h"

namespace bw {
namespace {

TEST(DemoCorrelationFaultTest, ADippingHeatCapacityIsAnErrorNamingMaterialAndPropertyAndReachesNoResult) {
  const test::DemoCopy demo;
  test::runSql(demo.databaseDir() + "materials.db",
               "UPDATE ActualMaterialProperty SET DoubleValue = CASE MaterialPropertyID WHEN 94 THEN 88356000 "
               "WHEN 95 THEN -594500 WHEN 96 THEN 1000 ELSE 0 END WHERE MaterialID = 11530 AND "
               "MaterialPropertyID BETWEEN 94 AND 98");
  const test::HostRun run = test::simulateDemo(demo, 4);
  EXPECT_EQ(run.code, host::kExitErrors) << run.out << run.err;
  const std::string seq = test::runFileText(demo.stepRunFile("SEQ", 4));
  EXPECT_NE((run.err + seq).find("the liquid heat capacity of Toluene (material 11530) from its correlation"),
            std::string::npos)
      << run.err << seq;
  const std::string results = demo.stepRunFile("MDB", 4);
  EXPECT_EQ(test::queryLong(results, "SELECT COUNT(*) FROM StreamSummary WHERE AverageHeatCapacity < 0"), 0);
}

}  // namespace
}  // namespace bw
