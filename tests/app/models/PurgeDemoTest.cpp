// The demo's Purge of V-100 end to end: after the inerting's evacuation and pressurizing, three
// nitrogen purges between 3 bar and 1 atm before the charge.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/DemoHostRun.h"
#include "Host.h"
#include "entry/EngineEntry.h"
#include "engine/Simulation.h"
#include "equipment/BatchEquipmentUnit.h"
#include "equipment/ContentsHistoryEntry.h"
#include "foundation/Stream.h"
#include "recipe/Step.h"
#include "support/DbFiles.h"
#include "support/DemoProject.h"
#include "support/HostDoubles.h"
#include "support/MaterialTestData.h"

namespace bw {
namespace {

constexpr long kPurge = 114;
constexpr long kPressurize = 106;
constexpr long kCharge = 101;

double oxygenFraction(const Contents& c) {
  return c.getComponentMolesInPhase(VAPOR, PureComponent(test::kOxygenID)) / c.getPhaseMoles(VAPOR);
}

// V-100's state at the start or end of an operation's use of it.
const Contents* stateOf(const BatchEquipmentUnit& unit, long operation, bool atEnd) {
  for (int j = 0; j < unit.getContentsTableCount(); ++j) {
    const ContentsHistoryEntry* entry = unit.getContentsTableEntry(j);
    if (entry->getOperation() && entry->getOperation()->getId() == operation)
      return atEnd ? entry->getContentsAtEnd() : entry->getContentsAtStart();
  }
  return nullptr;
}

TEST(PurgeDemoTest, ThreePurgesFollowTheInertingAndPrecedeTheCharge) {
  test::DemoCopy demo;
  test::MessageCapture shown;
  {
    EngineEntry entry;
    Step* step = test::simulateDemoStep(demo, entry, 1);
    ASSERT_NE(step, nullptr);
    const BatchEquipmentUnit* v100 = nullptr;
    for (int i = 0; i < step->getEquipmentUnitCount(); ++i)
      if (step->getEquipmentUnit(i)->getTag() == "V-100")
        v100 = dynamic_cast<const BatchEquipmentUnit*>(step->getEquipmentUnit(i));
    ASSERT_NE(v100, nullptr);
    const Contents* inerted = stateOf(*v100, kPressurize, true);
    const Contents* purged = stateOf(*v100, kPurge, true);
    const Contents* charging = stateOf(*v100, kCharge, false);
    ASSERT_TRUE(inerted && purged && charging);
    EXPECT_LE(purged->getTime(), charging->getTime()) << "the purge runs before the charge";
    // The first fill starts from the 1.1 bar the pressurizing left, the two others from 1 atm.
    EXPECT_NEAR(inerted->getPressure(), 110000.0, 1e-6);
    const double expected = oxygenFraction(*inerted) * (110000.0 / 3e5) * (101325.0 / 3e5) * (101325.0 / 3e5);
    EXPECT_GT(expected, 0.0);
    EXPECT_NEAR(oxygenFraction(*purged), expected, 1e-6 * expected);
    // The purge leaves V-100 venting again: the charge pushes nitrogen out.
    EXPECT_EQ(v100->isDefaultPressureEnabled(), 1);
    double displaced = 0.0;
    for (int i = 0; i < step->getStreamCount(); ++i) {
      const Stream* s = step->getStream(i);
      if (s->getOperation() && s->getOperation()->getId() == kCharge && s->getFromUnit() == v100)
        displaced += s->getComponentMoles(PureComponent(test::kNitrogenID));
    }
    EXPECT_GT(displaced, 0.0);
  }

  const test::HostRun run = test::runDemoCommand(demo, {"simulate", "1"});
  ASSERT_EQ(run.code, 0) << run.err;
  const std::string results = demo.stepRunFile("MDB");
  EXPECT_EQ(test::queryLong(results, "SELECT COUNT(*) FROM StreamSummary WHERE BatchNumber = 1 AND OperationID = 114 "
                                     "AND FromEquipmentID = 1100 AND ToEquipmentID IS NULL AND StreamCategoryID = -5"),
            3);
  EXPECT_EQ(test::queryLong(results, "SELECT COUNT(*) FROM StreamSummary WHERE BatchNumber = 1 AND OperationID = 114 "
                                     "AND ToEquipmentID = 1100 AND FromEquipmentID IS NULL"),
            1);
}

}  // namespace
}  // namespace bw
