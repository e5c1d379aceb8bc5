// Which result values the results sets store, and which they refuse to.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "database/ResultValueChecks.h"

namespace bw::test {
namespace {

TEST(ResultValueChecksTest, ValuesNotFiniteOfNoReachableSizeOrNegativeAmountsAreRefused) {
  const struct {
    const char* field;
    double value;
    const char* reason;  // empty: stored
  } cases[] = {
      {"HeatDuty", std::numeric_limits<double>::quiet_NaN(), "not a finite number"},
      {"HeatDuty", -std::numeric_limits<double>::infinity(), "not a finite number"},
      {"HeatDuty", 1e301, "of magnitude 1e30 or more"},
      {"HeatDuty", -1e30, "of magnitude 1e30 or more"},
      {"Mass", 2.2e300, "of magnitude 1e30 or more"},
      {"HeatDuty", -9.9e29, ""},
      {"Value", 1e35, ""},  // not computed
      {"Value", -1e35, "of magnitude 1e30 or more"},
      {"Mass", -5.0, "a negative amount"},
      {"OperationMass", -5.0, ""},  // a change
      {"VolumetricFlowRate", -1.0, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.field) + " " + std::to_string(c.value));
    EXPECT_EQ(refusedResultReason(c.field, c.value), c.reason);
  }
}

}  // namespace
}  // namespace bw::test
