// The demo step's heating, read by a run of the demo project the build made from db/demo:
// operation 1.2 "Heat" of V-100 with its final temperature, steam and heating mode, and the
// default air-emission model of its vessel.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <regex>
#include <string>

#include "BuildPaths.h"
#include "engine/Simulation.h"
#include "entry/EngineEntry.h"
#include "equipment/BatchEquipmentUnit.h"
#include "equipment/ContentsHistoryEntry.h"
#include "equipment/EquipmentUnit.h"
#include "foundation/Contents.h"
#include "foundation/Stream.h"
#include "operations/thermal/BatchHeatTransfer.h"
#include "recipe/Step.h"
#include "support/DbFiles.h"
#include "support/HostDoubles.h"

namespace bw {
namespace {

namespace fs = std::filesystem;

constexpr long kStepId = 1;
constexpr long kHeat = 110;

TEST(DemoHeatTest, TheDemoStepHeatsV100To60CWithSteam) {
  // A copy of the built demo, so that the run's files stay out of the build tree.
  test::TempDir dir;
  const fs::path demo = fs::path(BW_BINARY_DIR) / "demo";
  fs::copy(demo, dir.path(), fs::copy_options::recursive);
  test::MessageCapture messages;
  EngineEntry entry;
  entry.Initialize((fs::path(dir.path()) / "Demo").string() + "/", (fs::path(dir.path()) / "databases").string() + "/");
  ASSERT_EQ(entry.simulateBatch(nullptr, kStepId), 0);
  Simulation* simulation = entry.getSimulationObject(kStepId);
  ASSERT_NE(simulation, nullptr);
  auto* step = dynamic_cast<Step*>(simulation->getStep(0));
  ASSERT_NE(step, nullptr);
  auto* heat = dynamic_cast<BatchHeatTransfer*>(step->findOperation(kHeat));
  ASSERT_NE(heat, nullptr) << "type 25 is built";
  EXPECT_TRUE(std::regex_match(heat->getName(), std::regex(R"(1\.\d+\. Heat)"))) << heat->getName();
  EXPECT_TRUE(heat->isDataValid());
  EXPECT_EQ(heat->getModelTypeId(), 20);
  EXPECT_EQ(heat->getModelName(), "Short-Cut");
  ASSERT_NE(heat->getVessel(), nullptr);
  EXPECT_EQ(heat->getVessel()->getTag(), "V-100");
  EXPECT_EQ(heat->getFinalTemperature(), 333.15);
  ASSERT_NE(heat->getSpecifiedUtility(), nullptr);
  EXPECT_EQ(heat->getSpecifiedUtility()->getName(), "Steam");
  EXPECT_EQ(heat->getSpecifiedUtility()->getServiceType(), 2);
  EXPECT_NEAR(heat->getSpecifiedUtility()->getSupplyTemperature(), 423.15, 1e-9);
  // The heating of a vessel emits by "MACT Heat(3)" unless the operation names a model.
  const Array<AirEmissionRecord> emissions = heat->getAirEmissions();
  ASSERT_EQ(emissions.getCount(), 1);
  EXPECT_EQ(emissions[0].airEmissionModelID, 33);
  EXPECT_EQ(emissions[0].chosenUnitId, 1100);

  // In the run, the heating takes what the charge left in V-100 to 60 C with steam; its mass
  // changes only by what its own streams carry in or out of the vessel's head space.
  auto* vessel = dynamic_cast<BatchEquipmentUnit*>(heat->getVessel());
  ASSERT_NE(vessel, nullptr);
  const ContentsHistoryEntry* use = vessel->findUse(heat, 1);
  ASSERT_NE(use, nullptr);
  ASSERT_NE(use->getContentsAtStart(), nullptr);
  ASSERT_NE(use->getContentsAtEnd(), nullptr);
  const double charged = use->getContentsAtStart()->getMass();
  EXPECT_GT(charged, 1299.0) << "the charge's water and toluene are in V-100";
  EXPECT_EQ(use->getContentsAtEnd()->getTemperature(), 333.15);
  double mass = charged;
  for (int i = 0; i < step->getStreamCount(); ++i) {
    const Stream* stream = step->getStream(i);
    if (stream->getOperation() != heat) continue;
    const double kg = stream->getTotalMoles() * stream->getMolecularWeight();
    if (stream->getToUnit() == vessel) mass += kg;
    if (stream->getFromUnit() == vessel) mass -= kg;
  }
  EXPECT_NEAR(use->getContentsAtEnd()->getMass(), mass, 1e-9 * mass);
  ASSERT_NE(heat->getUsedUtility(), nullptr);
  const Utility& steam = *heat->getUsedUtility();
  EXPECT_EQ(steam.getName(), "Steam");
  const double duration = heat->getEndTime() - heat->getStartTime();
  EXPECT_NEAR(steam.getMolarFlowRate() * steam.getLatentHeat() * duration, steam.getHeatDuty(),
              1e-9 * steam.getHeatDuty());
  EXPECT_EQ(heat->getTemperatureProfile().getCount(), 21);
}

}  // namespace
}  // namespace bw
