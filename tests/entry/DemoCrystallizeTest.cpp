// The demo step's crystallization, read by a run of the demo project the build made from
// db/demo: "Crystallize" turns 90 % of the reaction's acetanilide in V-100 into solid while
// the demo's brine cools the liquor to 5 C over 2 h, against what V-100 held before it.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "BuildPaths.h"
#include "engine/Simulation.h"
#include "entry/EngineEntry.h"
#include "equipment/BatchEquipmentUnit.h"
#include "equipment/ContentsHistoryEntry.h"
#include "foundation/Contents.h"
#include "foundation/Stream.h"
#include "operations/thermal/BatchCrystallize.h"
#include "recipe/Step.h"
#include "support/DbFiles.h"
#include "support/HostDoubles.h"

namespace bw {
namespace {

namespace fs = std::filesystem;

constexpr long kCrystallize = 113;
constexpr long kAcetanilide = 11398;

TEST(DemoCrystallizeTest, TheDemoCrystallizesNinetyPercentOfItsProductAtFiveDegrees) {
  test::TempDir dir;
  fs::copy(fs::path(BW_BINARY_DIR) / "demo", dir.path(), fs::copy_options::recursive);
  test::MessageCapture messages;
  EngineEntry entry;
  entry.Initialize((fs::path(dir.path()) / "Demo").string() + "/", (fs::path(dir.path()) / "databases").string() + "/");
  ASSERT_EQ(entry.simulateBatch(nullptr, 1), 0);
  auto* step = dynamic_cast<Step*>(entry.getSimulationObject(1)->getStep(0));
  ASSERT_NE(step, nullptr);
  auto* crystallize = dynamic_cast<BatchCrystallize*>(step->findOperation(kCrystallize));
  ASSERT_NE(crystallize, nullptr) << "type 15 is built";
  EXPECT_TRUE(crystallize->isDataValid());
  EXPECT_EQ(crystallize->getModelName(), "Short-Cut Crystallization");
  auto* vessel = dynamic_cast<BatchEquipmentUnit*>(crystallize->getVessel());
  ASSERT_NE(vessel, nullptr);
  EXPECT_EQ(vessel->getTag(), "V-100");

  const ContentsHistoryEntry* use = vessel->findUse(crystallize, 1);
  ASSERT_NE(use, nullptr);
  ASSERT_NE(use->getContentsAtStart(), nullptr);
  ASSERT_NE(use->getContentsAtEnd(), nullptr);
  const Contents& before = *use->getContentsAtStart();
  const Contents& after = *use->getContentsAtEnd();
  const PureComponent product(kAcetanilide);
  const double liquid =
      before.getComponentMolesInPhase(LIQUID1, product) + before.getComponentMolesInPhase(LIQUID2, product);
  ASSERT_GT(liquid, 0.9) << "the reaction's acetanilide is in the liquor";
  EXPECT_NEAR(after.getComponentMolesInPhase(SOLID, product),
              before.getComponentMolesInPhase(SOLID, product) + 0.9 * liquid, 1e-9 * liquid);
  EXPECT_EQ(after.getTemperature(), 278.15);
  const double start = crystallize->getStartTime();
  EXPECT_DOUBLE_EQ(crystallize->getEndTime(), start + 7200.0);

  // The duty: the liquor's enthalpy change from its temperature to 5 C with the product
  // crystallized, booked on the brine over the 2 h.
  Contents crystallized = before;
  for (PHASE phase : {LIQUID1, LIQUID2}) {
    const double moved = 0.9 * before.getComponentMolesInPhase(phase, product);
    crystallized.addComponentToPhase(phase, product, -moved);
    crystallized.addComponentToPhase(SOLID, product, moved);
  }
  crystallized.setTemperature(before.getTemperature());
  const double duty = crystallized.getMoles() * crystallized.getHeatPerMole(before.getTemperature(), 278.15);
  ASSERT_LT(duty, 0.0);
  const Utility* brine = crystallize->getUtility();
  ASSERT_NE(brine, nullptr);
  EXPECT_EQ(brine->getName(), "Brine");
  EXPECT_NEAR(brine->getHeatDuty(), duty, 1e-9 * -duty);
  EXPECT_EQ(brine->getStartTime(), start);
  EXPECT_DOUBLE_EQ(brine->getEndTime(), start + 7200.0);
  EXPECT_GT(brine->getMolarFlowRate(), 0.0);

  // V-100's mass changes only by what the operation's own streams carry.
  double mass = before.getMass();
  for (int i = 0; i < step->getStreamCount(); ++i) {
    const Stream* stream = step->getStream(i);
    if (stream->getOperation() != crystallize) continue;
    const double kg = stream->getTotalMoles() * stream->getMolecularWeight();
    if (stream->getToUnit() == vessel) mass += kg;
    if (stream->getFromUnit() == vessel) mass -= kg;
  }
  EXPECT_NEAR(after.getMass(), mass, 1e-9 * mass);
}

}  // namespace
}  // namespace bw
