// The demo step's heating, read by a run of the demo project the build made from db/demo:
// operation 1.2 "Heat" of V-100 with its final temperature, steam and heating mode, and the
// default air-emission model of its vessel.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/Simulation.h"
#include "entry/EngineEntry.h"
#include "equipment/BatchEquipmentUnit.h"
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
  EXPECT_EQ(heat->getName(), "1.2. Heat");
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

  // Until the demo's charge is built V-100 enters the heating empty; given 1000 kg of water
  // at 25 C, the heating takes it to 60 C with steam.
  auto* vessel = dynamic_cast<BatchEquipmentUnit*>(heat->getVessel());
  ASSERT_NE(vessel, nullptr);
  Material water;
  water.createFromMaterialID(11450);
  water.setTemperature(298.15);
  auto held = std::make_unique<Contents>(water);
  held->setMoles(1000.0 / water.getMolecularWeight());
  held->setEquipmentUnit(vessel);
  vessel->resetHistory(simulation, std::move(held));
  simulation->openRunSingletons();
  heat->readCommonData();
  heat->readData(nullptr);
  ASSERT_EQ(heat->simulate(1), 0);
  Simulation::releaseRunSingletons();
  const Contents* after = vessel->getLastContentsAtEnd();
  ASSERT_NE(after, nullptr);
  EXPECT_EQ(after->getTemperature(), 333.15);
  // The vessel's mass: the water, and what the vents let in or out of its head space.
  double mass = 1000.0;
  for (int i = 0; i < step->getStreamCount(); ++i) {
    const Stream* stream = step->getStream(i);
    const double kg = stream->getTotalMoles() * stream->getMolecularWeight();
    if (stream->getToUnit() == vessel) mass += kg;
    if (stream->getFromUnit() == vessel) mass -= kg;
  }
  EXPECT_NEAR(after->getMass(), mass, 1e-9 * mass);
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
