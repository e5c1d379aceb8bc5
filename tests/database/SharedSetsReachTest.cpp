/*
 * Checks that free functions and classes of lower layers read the same shared unit and default
 * sets as the run. Each test connects a project, destroys any set left over, and compares what the
 * lower layer answers with the project's rows. The shared sets keep what they loaded, so
 * destroying them is what makes the next user load again.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "database/OperationDefaultsSet.h"
#include "database/UOMDefaultsSet.h"
#include "foundation/Contents.h"
#include "foundation/neighbours.h"
#include "platform/material/AmbientConditions.h"
#include "support/NeighbourFakes.h"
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
  // Stored as Time and asked for as time: the lookup ignores case.
  EXPECT_EQ(getDisplayUnit("time"), "h");
  // 298.15 K less 273.15 gives 25 degrees C.
  EXPECT_DOUBLE_EQ(toDisplayUnits(getDisplayUnit("Temperature"), 298.15), 25.0);
  EXPECT_TRUE(messages.messages().empty());

  // Without a run's set, lower layers get the empty one that -1 makes, as every other user.
  CUOMDefaultsSet::Destroy();
  EXPECT_EQ(getDisplayUnit("Time"), "");
  EXPECT_EQ(messages.messages(), std::vector<std::string>{"Could not find requested Unit String in UOM Set"});
  // The lookup above already made the shared set without a unit set, so the 2 passed here has no
  // effect until the set is destroyed.
  EXPECT_EQ(CUOMDefaultsSet::Instance(2)->getUomSetId(), CUOMDefaultsSet::kNoUnitSet);
  CUOMDefaultsSet::Destroy();
}

// Contents, streams and equipment reach the run's operation defaults.
TEST(SharedSetsReachTest, LowerLayersSeeTheRunsOperationDefaults) {
  ProjectFixture fixture(
      "DELETE FROM [PREFER-OperationDefaults];"
      "INSERT INTO [PREFER-OperationDefaults] (OPDefaultID, OPDefaultName, CurrentDefaultValue, CurrentValueUOM) "
      "VALUES (43, 'Ambient pressure', 1.5, 'bar'), (82, 'Vessel capacity', 4, 'Cubic m');");
  fixture.connect();
  MessageCapture messages;
  COperationDefaultsSet::Destroy();
  EXPECT_EQ(getOperationDefaultsSet(), COperationDefaultsSet::Instance());
  // Defaults come back in base units: 1.5 bar is 150000 Pa, while cubic metres stay as they are.
  EXPECT_DOUBLE_EQ(getOperationDefault(43), 150000.0);
  EXPECT_DOUBLE_EQ(getOperationDefault(82), 4.0);
  // An unknown number answers 0 without a message.
  EXPECT_EQ(getOperationDefault(999), 0.0);

  FakeEquipmentUnit unit(2.0);
  Contents empty;
  empty.setEquipmentUnit(&unit);
  // Contents holding nothing take the ambient pressure, default 43.
  EXPECT_DOUBLE_EQ(empty.getPressure(), 150000.0);
  EXPECT_TRUE(messages.messages().empty());
  COperationDefaultsSet::Destroy();
}

// A project's defaults end with its fixture: the next test, on another project or none,
// never sees them.
TEST(SharedSetsReachTest, AProjectsDefaultsEndWithItsFixture) {
  MessageCapture messages;
  {
    ProjectFixture fixture(
        "DELETE FROM [PREFER-OperationDefaults];"
        "INSERT INTO [PREFER-OperationDefaults] (OPDefaultID, OPDefaultName, CurrentDefaultValue, CurrentValueUOM) "
        "VALUES (43, 'Ambient pressure', 1.5, 'bar'), (217, 'Maximum Fill Factor', 80, 'percent');");
    fixture.connect();
    EXPECT_DOUBLE_EQ(getOperationDefault(217), 80.0);
    EXPECT_DOUBLE_EQ(CAmbientConditions::Instance()->getPressure(), 150000.0);
  }
  // With the project gone the pressure is back at one standard atmosphere, not the 150000 Pa read
  // inside the scope.
  EXPECT_DOUBLE_EQ(CAmbientConditions::Instance()->getPressure(), 101325.0);
  ProjectFixture other("DELETE FROM [PREFER-OperationDefaults];");
  other.connect();
  // The second project has no such row; 80 here would be left over from the first.
  EXPECT_EQ(getOperationDefault(217), 0.0);
  COperationDefaultsSet::Destroy();
}

}  // namespace
}  // namespace bw::test
