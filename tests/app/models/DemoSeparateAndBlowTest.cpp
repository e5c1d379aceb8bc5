// The demo's separate and line blow: the water layer leaves V-100 for the slurry tank V-310
// while the toluene stays for the transfer to the receivers, and nitrogen blows the V-202 to
// FD-300 line.
#include <gtest/gtest.h>

#include <string>

#include "engine/Simulation.h"
#include "entry/EngineEntry.h"
#include "foundation/Stream.h"
#include "platform/material/PureComponent.h"
#include "recipe/Step.h"
#include "support/DbFiles.h"
#include "support/DemoProject.h"
#include "support/HostDoubles.h"

namespace bw {
namespace {

constexpr long kWater = 11450;
constexpr long kToluene = 11530;
constexpr long kNitrogen = 11488;

TEST(DemoSeparateAndBlowTest, WaterReachesTheSlurryTankTolueneTheReceiverAndNitrogenClearsTheLine) {
  test::DemoCopy demo;
  test::MessageCapture shown;
  EngineEntry entry;
  Step* step = test::simulateDemoStep(demo, entry, 1);
  ASSERT_NE(step, nullptr);

  double toTankWater = 0.0, toTankToluene = 0.0, toReceiverToluene = 0.0, toReceiverWater = 0.0;
  const Stream* line = nullptr;
  for (int i = 0; i < step->getStreamCount(); ++i) {
    const Stream* s = step->getStream(i);
    const auto operation = s->getOperation();
    if (s->getDescription() == "Transfer stream from V-100 to V-310.") {
      ASSERT_NE(operation, nullptr);
      EXPECT_EQ(operation->getId(), 104);
      toTankWater += s->getComponentMoles(PureComponent(kWater));
      toTankToluene += s->getComponentMoles(PureComponent(kToluene));
    }
    if (s->getDescription() == "Transfer stream from V-100 to V-201.") {
      toReceiverToluene += s->getComponentMoles(PureComponent(kToluene));
      toReceiverWater += s->getComponentMoles(PureComponent(kWater));
    }
    if (s->getDescription() == "Line-Blow stream in the line between V-202 and FD-300.") line = s;
  }
  // Whatever the operations before it leave in V-100's liquid: the water layer goes to the
  // slurry tank, the toluene layer stays for the transfer to the receivers.
  EXPECT_GT(toTankWater, 0.0);
  EXPECT_GT(toReceiverToluene, 0.0);
  EXPECT_NEAR(toTankToluene, 0.0, 1e-9);
  EXPECT_LT(toReceiverWater, 0.01 * (toTankWater + toReceiverWater));

  ASSERT_NE(line, nullptr);
  ASSERT_NE(line->getOperation(), nullptr);
  EXPECT_EQ(line->getOperation()->getId(), 203);
  EXPECT_NEAR(line->getEndTime() - line->getStartTime(), 300.0, 1e-6);
  // 20 kg/h of nitrogen for 5 min.
  EXPECT_NEAR(line->getComponentMoles(PureComponent(kNitrogen)),
              20.0 / 3600.0 * 300.0 / PureComponent(kNitrogen).getMolecularWeight(), 1e-9);

  // The blow's exhaust label reaches the results on the gas that leaves FD-300, and only there.
  const std::string label = test::queryText(demo.stepPath(1), "SELECT f.StringValue FROM TblFieldData f JOIN "
                                                              "TblGroupData g USING (GroupID) WHERE g.OperationID = 203 "
                                                              "AND f.FieldTypeID = 100033");
  ASSERT_NE(label, "NULL");
  EXPECT_EQ(test::queryText(demo.projectDir() + "VNSTEP_1.MDB",
                            "SELECT group_concat(DISTINCT OperationID || '/' || FromEquipmentID) FROM StreamSummary "
                            "WHERE UserLabel = '" + label + "'"),
            "203/1300");
}

}  // namespace
}  // namespace bw
