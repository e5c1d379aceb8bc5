// The demo's freeze drying (step 3's last unit procedure), in process on the project the build
// made from db/demo: the product cut the column's elution collected in V-780 pumped into the
// freeze dryer LY-790 and freeze-dried there, its water sublimed to WASTE; the step as written
// and scaled up by 2 through the host.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "Host.h"
#include "entry/EngineEntry.h"
#include "equipment/BatchEquipmentUnit.h"
#include "foundation/MaterialHelpers.h"
#include "foundation/Stream.h"
#include "foundation/Utf16TextStream.h"
#include "recipe/Step.h"
#include "app/DemoStepTest.h"
#include "support/DbFiles.h"
#include "support/DemoProject.h"
#include "support/DemoStepUse.h"
#include "support/HostDoubles.h"

namespace bw {
namespace {

constexpr long kFreezeDryStep = 3;
constexpr long kElute = 3405;
constexpr long kFillDryer = 3601;
constexpr long kFreezeDry = 3602;
constexpr long kDemoWater = 11450;
constexpr long kDemoSalt = 11600;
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

TEST_P(FreezeDryDemoTest, TheFillMovesAllOfV780sCutIntoLy790) {
  const auto [tankBefore, tankAfter] = test::demoUse(*step, "V-780", kFillDryer);
  const auto [dryerBefore, dryerAfter] = test::demoUse(*step, "LY-790", kFillDryer);
  const double held = tankBefore.getNonVaporMass();
  // V-780 holds the product cut: 90 % of the 95 % of the concentrate's lysozyme the column
  // bound, in the water and buffer B of the cut.
  const Stream* eluate = test::demoStream(*step, kElute, "Cut stream from COL-400 to V-780.");
  ASSERT_NE(eluate, nullptr);
  const Contents returned = createContentsFromStream(*eluate);
  EXPECT_NEAR(freezeDryDemoKg(tankBefore, kDemoLysozyme), 0.9 * 0.95 * 2.565 * factor(), 1e-9 * held);
  for (long id : {kDemoLysozyme, kDemoWater, kDemoSalt})
    EXPECT_NEAR(freezeDryDemoKg(tankBefore, id), freezeDryDemoKg(returned, id), 1e-9 * held) << id;
  EXPECT_NEAR(tankAfter.getNonVaporMass(), 0.0, 1e-9 * held);
  EXPECT_NEAR(dryerAfter.getNonVaporMass() - dryerBefore.getNonVaporMass(), held, 1e-9 * held);
  for (const auto& [id, n] : test::demoImbalance(*step, kFillDryer, {"V-780", "LY-790"}))
    EXPECT_NEAR(n, 0.0, 1e-9 * tankBefore.getMoles()) << id;
}

// 2 h + 20 h + 6 h; the cake keeps the lysozyme and buffer B's salt with 2 % water, the rest of
// the water leaves as vapour to WASTE, sublimed at the shipped 2838 kJ/kg.
TEST_P(FreezeDryDemoTest, TheFreezeDryerLeavesTheEnzymeAtTwoPercentMoisture) {
  const Operation* op = step->findOperation(kFreezeDry);
  ASSERT_NE(op, nullptr);
  EXPECT_NEAR(op->getEndTime() - op->getStartTime(), 100800.0, 1e-9 * 100800.0);

  const auto [before, after] = test::demoUse(*step, "LY-790", kFreezeDry);
  const double held = before.getNonVaporMass();
  ASSERT_GT(held, 0.0);
  for (long id : {kDemoLysozyme, kDemoSalt}) {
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

// Prefreezing to the default -40 C freezes the cut's water: the figure is the contents'
// sensible heat down there less the water's heat of fusion at -40 C, by hand 6.01 kJ/mol at
// 0 C (CRC Handbook) less 40 K of liquid water's heat capacity (4.22 kJ/(kg K)) over ice's
// (1.94 on average down to -40 C): 4.37 MJ/kmol, some 3e7 J for the cut's water. No warning
// says it is left out.
TEST_P(FreezeDryDemoTest, ThePrefreezingTakesTheWatersHeatOfFusion) {
  constexpr double kWaterWeight = 18.01528;
  constexpr double kPrefreezing = 233.15;  // K, default 185
  const double fusion = 6.01e6 - 40.0 * (4.22e3 - 1.94e3) * kWaterWeight;  // J/kmol at 233.15 K
  const auto [before, after] = test::demoUse(*step, "LY-790", kFreezeDry);
  const double water = test::demoKg(before, LIQUID1, kDemoWater) / kWaterWeight;
  ASSERT_GT(water, 1.0);
  const double sensible = before.getMoles() * before.getHeatPerMole(before.getTemperature(), kPrefreezing);
  const std::string results = demo.stepRunFile("MDB", kFreezeDryStep);
  const double total = std::stod(test::queryText(
      results, "SELECT Value FROM OperationDetails WHERE OperationID = 3602 AND Result = 'Total prefreezing energy "
               "requirement'"));
  EXPECT_NEAR(total, sensible - water * fusion, 0.01 * water * fusion);
  const std::string seq = utf16leToUtf8(test::readFile(demo.stepRunFile("SEQ", kFreezeDryStep)).substr(2));
  EXPECT_EQ(seq.find("counts only the sensible heat"), std::string::npos);
}

// LY-790 holds the batch's eluate within its usable volume, as written and scaled up: the
// lysozyme in it doubles with the batch, the two bed volumes of the cut that carry it do not.
TEST_P(FreezeDryDemoTest, TheFreezeDryerHoldsTheBatch) {
  const BatchEquipmentUnit* dryer = test::demoUnit(*step, "LY-790");
  ASSERT_NE(dryer, nullptr);
  const double most = dryer->getMaximumVolume(nullptr);
  const double eluate = removeVaporPhase(test::demoUse(*step, "V-780", kFillDryer).first).getVolume();
  EXPECT_GT(eluate, 0.1);
  EXPECT_GE(most, eluate * (1.0 - 1e-9));
  EXPECT_LE(most, dryer->getUsableCapacity());
}

INSTANTIATE_TEST_SUITE_P(AsWrittenAndScaledByTwo, FreezeDryDemoTest, ::testing::Bool());

}  // namespace
}  // namespace bw
