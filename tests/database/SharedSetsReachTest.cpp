#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "database/UOMDefaultsSet.h"
#include "foundation/neighbours.h"
#include "support/HostDoubles.h"
#include "support/ProjectFixture.h"

namespace bw::test {
namespace {

// Lower layers (stream dumps, usage records) reach the run's display unit set.
TEST(SharedSetsReachTest, LowerLayersSeeTheRunsDisplayUnitSet) {
  ProjectFixture fixture(
      "INSERT INTO TblUOMSet VALUES (2, 'Plant');"
      "INSERT INTO TblUOMSetDetail (UOMSetID, UOMType, Unit) VALUES (2, 'Time', 'h'), (2, 'Temperature', 'C');");
  fixture.connect();
  MessageCapture messages;
  CUOMDefaultsSet::Destroy();
  CUOMDefaultsSet* run = CUOMDefaultsSet::Instance(2);
  EXPECT_EQ(getDisplayUnitsSet(), run);
  EXPECT_EQ(getDisplayUnit("time"), "h");
  EXPECT_DOUBLE_EQ(toDisplayUnits(getDisplayUnit("Temperature"), 298.15), 25.0);
  EXPECT_TRUE(messages.messages().empty());

  // Without a run's set, lower layers get the empty one that -1 makes, as every other user.
  CUOMDefaultsSet::Destroy();
  EXPECT_EQ(getDisplayUnit("Time"), "");
  EXPECT_EQ(messages.messages(), std::vector<std::string>{"Could not find requested Unit String in UOM Set"});
  EXPECT_EQ(CUOMDefaultsSet::Instance(2)->getUomSetId(), CUOMDefaultsSet::kNoUnitSet);
  CUOMDefaultsSet::Destroy();
}

}  // namespace
}  // namespace bw::test
