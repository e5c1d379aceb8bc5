// The demo's solvent recovery (step 4) warms its feed in V-410 before the filter: a custom
// step calculated in the program brings the liquors from 298.15 to 313.15 K in an hour, the
// demo's steam supplying the duty. As written and scaled up by 2 (twice the charge takes
// twice the duty over the same hour).
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "Host.h"
#include "entry/EngineEntry.h"
#include "foundation/Contents.h"
#include "foundation/Stream.h"
#include "foundation/Utf16TextStream.h"
#include "operations/framework/Operation.h"
#include "recipe/Step.h"
#include "app/DemoStepTest.h"
#include "support/DbFiles.h"
#include "support/DemoProject.h"
#include "support/DemoStepUse.h"
#include "support/HostDoubles.h"

namespace bw {
namespace {

constexpr long kRecoveryStep = 4;
constexpr long kWarmFeed = 4102;
constexpr double kWarmDutyJ = 16.15e6;  // 555 kg of liquors from 25 to 40 C

class WarmFeedDemoTest : public test::DemoStepTest {
 protected:
  WarmFeedDemoTest() : DemoStepTest(kRecoveryStep) {}
};

TEST_P(WarmFeedDemoTest, SteamWarmsV410To313KInAnHourAndTheLiquorsStay) {
  const double f = factor();
  const Operation* warm = step->findOperation(kWarmFeed);
  ASSERT_NE(warm, nullptr);
  EXPECT_DOUBLE_EQ(warm->getEndTime() - warm->getStartTime(), 3600.0);

  const auto [before, after] = test::demoUse(*step, "V-410", kWarmFeed);
  EXPECT_NEAR(before.getTemperature(), 298.15, 1e-9);
  EXPECT_NEAR(after.getTemperature(), 313.15, 1e-9);
  // The liquors stay; only headspace gas that the warming expands may vent, by a stream.
  EXPECT_NEAR(before.getNonVaporMass(), 555.0 * f, 1e-9 * 555.0 * f);
  EXPECT_NEAR(after.getNonVaporMass(), before.getNonVaporMass(), 1e-9 * 555.0 * f);
  for (int i = 0; i < step->getStreamCount(); ++i) {
    const Stream* s = step->getStream(i);
    if (s->getOperation() != warm) continue;
    ASSERT_NE(s->getFromUnit(), nullptr);
    EXPECT_EQ(s->getFromUnit()->getTag(), "V-410");
    EXPECT_EQ(s->getToUnit(), nullptr);
    EXPECT_NEAR(s->getPhaseFraction(VAPOR), 1.0, 1e-12);
  }
  for (const auto& [component, kmol] : test::demoImbalance(*step, kWarmFeed, {"V-410"}))
    EXPECT_NEAR(kmol, 0.0, 1e-9 * before.getMoles()) << component;

  // The whole sensible heat of V-410's contents, booked on the steam.
  const double heat = before.getMoles() * before.getHeatPerMole(298.15, 313.15);
  EXPECT_NEAR(heat, kWarmDutyJ * f, 0.005 * kWarmDutyJ * f);
  const std::string results = demo.stepRunFile("MDB", kRecoveryStep);
  const std::string ofWarm = " FROM UtilitySummary WHERE OperationID = 4102";
  EXPECT_EQ(test::queryLong(results, "SELECT COUNT(*)" + ofWarm), 1);
  EXPECT_EQ(test::queryText(results, "SELECT UtilityName" + ofWarm), "Steam");
  EXPECT_EQ(test::queryText(results, "SELECT HeatDutyUOM" + ofWarm), "J");
  EXPECT_NEAR(std::stod(test::queryText(results, "SELECT HeatDuty" + ofWarm)), heat, 1e-9 * heat);

  const std::string seq = utf16leToUtf8(test::readFile(demo.stepRunFile("SEQ", kRecoveryStep)).substr(2));
  EXPECT_NE(seq.find("1.2. Warm feed with model Custom Calculation...done\r\n"), std::string::npos) << seq;
}

INSTANTIATE_TEST_SUITE_P(AsWrittenAndScaledByTwo, WarmFeedDemoTest, ::testing::Bool());

}  // namespace
}  // namespace bw
