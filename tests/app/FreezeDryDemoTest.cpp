// The demo's freeze drying (step 3's last unit procedure), in process on the project the build
// made from db/demo: T-765's retentate pumped into the freeze dryer LY-790 and freeze-dried
// there, its water sublimed to WASTE; the step as written and scaled up by 2 through the host.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "Host.h"
#include "entry/EngineEntry.h"
#include "equipment/BatchEquipmentUnit.h"
#include "foundation/MaterialHelpers.h"
#include "foundation/Stream.h"
#include "recipe/Step.h"
#include "DemoStepTest.h"
#include "support/DbFiles.h"
#include "support/DemoProject.h"
#include "support/DemoStepUse.h"
#include "support/HostDoubles.h"

namespace bw {
namespace {

constexpr long kFreezeDryStep = 3;
constexpr long kFillDryer = 3601;
constexpr long kFreezeDry = 3602;
constexpr long kDemoWater = 11450;
constexpr long kDemoBiomass = 11700;
constexpr long kDemoLysozyme = 11710;
constexpr double kShippedHeatOfSublimation = 2838e3;  // J/kg

// kg of a component in every phase of the contents.
double freezeDryDemoKg(const Contents& contents, long component) {
  double kg = 0.0;
  for (PHASE phase : {LIQUID1, LIQUID2, SOLID, VAPOR, CELL1, CELL2}) kg += test::demoKg(contents, phase, component);
  return kg;
}

class FreezeDryDemoTest : public test::DemoStepTest {
 protected:
  FreezeDryDemoTest() : DemoStepTest(kFreezeDryStep) {}
};

TEST_P(FreezeDryDemoTest, TheFillMovesAllOfT765sRetentateIntoLy790) {
  const auto [tankBefore, tankAfter] = test::demoUse(*step, "T-765", kFillDryer);
  const auto [dryerBefore, dryerAfter] = test::demoUse(*step, "LY-790", kFillDryer);
  const double held = tankBefore.getNonVaporMass();
  // The concentrated lysate: all of the released lysozyme, a tenth of the water.
  EXPECT_NEAR(freezeDryDemoKg(tankBefore, kDemoLysozyme), 2.565 * factor(), 1e-9 * held);
  EXPECT_NEAR(freezeDryDemoKg(tankBefore, kDemoWater), 31.635 * factor(), 1e-9 * held);
  EXPECT_NEAR(tankAfter.getNonVaporMass(), 0.0, 1e-9 * held);
  EXPECT_NEAR(dryerAfter.getNonVaporMass() - dryerBefore.getNonVaporMass(), held, 1e-9 * held);
  for (const auto& [id, n] : test::demoImbalance(*step, kFillDryer, {"T-765", "LY-790"}))
    EXPECT_NEAR(n, 0.0, 1e-9 * tankBefore.getMoles()) << id;
}

// 2 h + 20 h + 6 h; the cake keeps the lysozyme and the biomass with 2 % water, the rest of
// the water leaves as vapour to WASTE, sublimed at the shipped 2838 kJ/kg.
TEST_P(FreezeDryDemoTest, TheFreezeDryerLeavesTheEnzymeAtTwoPercentMoisture) {
  const Operation* op = step->findOperation(kFreezeDry);
  ASSERT_NE(op, nullptr);
  EXPECT_NEAR(op->getEndTime() - op->getStartTime(), 100800.0, 1e-9 * 100800.0);

  const auto [before, after] = test::demoUse(*step, "LY-790", kFreezeDry);
  const double held = before.getNonVaporMass();
  ASSERT_GT(held, 0.0);
  for (long id : {kDemoLysozyme, kDemoBiomass}) {
    SCOPED_TRACE(id);
    const double kg = freezeDryDemoKg(before, id);
    ASSERT_GT(kg, 0.0);
    EXPECT_NEAR(test::demoKg(after, SOLID, id), kg, 1e-9 * held);
  }
  const double water = freezeDryDemoKg(removeVaporPhase(after), kDemoWater);
  EXPECT_NEAR(water, 0.02 * after.getNonVaporMass(), 1e-9 * held);

  const Stream* vapour = test::demoStream(*step, kFreezeDry, "Evaporated liquid stream from LY-790 to WASTE");
  ASSERT_NE(vapour, nullptr);
  const Contents removed = createContentsFromStream(*vapour);
  const double removedKg = freezeDryDemoKg(removeVaporPhase(before), kDemoWater) - water;
  EXPECT_NEAR(test::demoKg(removed, VAPOR, kDemoWater), removedKg, 1e-9 * held);
  EXPECT_NEAR(removed.getMass(), removedKg, 1e-9 * held);
  EXPECT_EQ(vapour->getUserLabel(), "Water vapour");

  const std::string results = demo.stepRunFile("MDB", kFreezeDryStep);
  const double sublimation = std::stod(test::queryText(
      results, "SELECT Value FROM OperationDetails WHERE OperationID = 3602 AND Result = 'Sublimation energy requirement'"));
  EXPECT_NEAR(sublimation, removedKg * kShippedHeatOfSublimation, 1e-9 * removedKg * kShippedHeatOfSublimation);
  for (const auto& [id, n] : test::demoImbalance(*step, kFreezeDry, {"LY-790"}))
    EXPECT_NEAR(n, 0.0, 1e-9 * before.getMoles()) << id;
}

// LY-790 holds the batch's retentate, twice the demo's after the scale-up, within its
// usable volume.
TEST_P(FreezeDryDemoTest, TheFreezeDryerHoldsTheBatch) {
  const BatchEquipmentUnit* dryer = test::demoUnit(*step, "LY-790");
  ASSERT_NE(dryer, nullptr);
  const double most = dryer->getMaximumVolume(nullptr);
  EXPECT_GT(most, 0.03 * factor());
  EXPECT_LE(most, dryer->getUsableCapacity());
}

INSTANTIATE_TEST_SUITE_P(AsWrittenAndScaledByTwo, FreezeDryDemoTest, ::testing::Bool());

}  // namespace
}  // namespace bw
