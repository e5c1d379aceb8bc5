// The demo's Reflux end to end, in process: between the reaction and the distillation V-100
// boils through the decanter trap DS-100; the overhead's water leaves for the store while the
// toluene stays, the separation after it sends on only the water the reflux left, and the
// results hold the reflux's reaction text and both its utilities.
#include <gtest/gtest.h>

#include <string>

#include "engine/Simulation.h"
#include "entry/EngineEntry.h"
#include "equipment/BatchEquipmentUnit.h"
#include "equipment/ContentsHistoryEntry.h"
#include "foundation/Stream.h"
#include "operations/framework/Operation.h"
#include "platform/material/PureComponent.h"
#include "recipe/Step.h"
#include "support/DbFiles.h"
#include "support/DemoProject.h"
#include "support/HostDoubles.h"

namespace bw {
namespace {

constexpr long kReflux = 111;
constexpr long kSeparate = 104;
constexpr long kWater = 11450;
constexpr long kToluene = 11530;

TEST(RefluxDemoTest, TheWaterLeavesThroughTheTrapAndTheTolueneStays) {
  test::DemoCopy demo;
  test::MessageCapture shown;
  EngineEntry entry;
  Step* step = test::simulateDemoStep(demo, entry);
  ASSERT_NE(step, nullptr);

  // V-100 just before and after the reflux, found by operation; the reaction uses V-100
  // before it, the distillation after it.
  const Contents* before = nullptr;
  const Contents* after = nullptr;
  int react = -1, reflux = -1, distil = -1;
  for (int i = 0; i < step->getEquipmentUnitCount(); ++i) {
    auto* unit = dynamic_cast<BatchEquipmentUnit*>(step->getEquipmentUnit(i));
    if (!unit || unit->getTag() != "V-100") continue;
    for (int j = 0; j < unit->getContentsTableCount(); ++j) {
      const ContentsHistoryEntry* entryOfUnit = unit->getContentsTableEntry(j);
      const long op = entryOfUnit->getOperation() ? entryOfUnit->getOperation()->getId() : 0;
      if (op == 102) react = j;
      if (op == kReflux && reflux < 0) reflux = j;
      if (op == 112 && distil < 0) distil = j;
      if (entryOfUnit->getOperation() && entryOfUnit->getOperation()->getId() == kReflux && !before) {
        before = entryOfUnit->getContentsAtStart();
        after = entryOfUnit->getContentsAtEnd();
      }
    }
  }
  ASSERT_NE(before, nullptr);
  ASSERT_NE(after, nullptr);
  EXPECT_LT(react, reflux);
  EXPECT_LT(reflux, distil);
  const double water = before->getComponentMoles(PureComponent(kWater));
  const double toluene = before->getComponentMoles(PureComponent(kToluene));
  ASSERT_GT(water, 0.0);
  ASSERT_GT(toluene, 0.0);
  // 90 % of the water went up and out; the toluene stayed.
  EXPECT_NEAR(after->getComponentMoles(PureComponent(kWater)), 0.1 * water, 1e-9 * water);
  EXPECT_NEAR(after->getComponentMoles(PureComponent(kToluene)), toluene, 1e-9 * toluene);

  double distilledWater = 0.0, distilledToluene = 0.0, separatedWater = 0.0;
  bool inlet = false;
  for (int i = 0; i < step->getStreamCount(); ++i) {
    const Stream* s = step->getStream(i);
    const long op = s->getOperation() ? s->getOperation()->getId() : 0;
    if (op == kReflux && s->getDescription() == "Distillate Stream From V-100 To STORE") {
      EXPECT_EQ(s->getFromUnit()->getTag(), "DS-100");
      distilledWater += s->getComponentMoles(PureComponent(kWater));
      distilledToluene += s->getComponentMoles(PureComponent(kToluene));
    }
    if (op == kReflux && s->getDescription() == "Decanter Inlet Stream From V-100 To DS-100") inlet = true;
    if (op == kSeparate && s->getDescription() == "Transfer stream from V-100 to STORE.")
      separatedWater += s->getComponentMoles(PureComponent(kWater));
  }
  EXPECT_NEAR(distilledWater, 0.9 * water, 1e-9 * water);
  EXPECT_NEAR(distilledToluene, 0.0, 1e-12);
  EXPECT_TRUE(inlet);
  // The separation sends on no more water than the reflux left in V-100.
  EXPECT_GT(separatedWater, 0.0);
  EXPECT_LE(separatedWater, 0.1 * water * (1.0 + 1e-9));

  // Its reaction text and both utilities are in the results.
  const std::string results = demo.stepRunFile("MDB");
  const std::string op = std::to_string(kReflux);
  EXPECT_EQ(test::queryLong(results, "SELECT COUNT(*) FROM OperationDetails WHERE Type = 'Reaction Text' AND "
                                     "OperationID = " + op),
            1);
  EXPECT_EQ(test::queryLong(results, "SELECT COUNT(*) FROM UtilitySummary WHERE OperationID = " + op +
                                         " AND UtilityName = 'Steam' AND HeatDuty > 0"),
            1);
  EXPECT_EQ(test::queryLong(results, "SELECT COUNT(*) FROM UtilitySummary WHERE OperationID = " + op +
                                         " AND UtilityName = 'Cooling Water' AND HeatDuty < 0"),
            1);
}

}  // namespace
}  // namespace bw
