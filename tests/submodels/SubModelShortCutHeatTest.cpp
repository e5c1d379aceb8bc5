// Short-cut heating: the duty to the final temperature with the vessel wall, the utility
// chosen and sized over the time, or the time worked out from the utility's flow.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "equipment/AvailableUtilities.h"
#include "submodels/heat/SubModelShortCutHeat.h"
#include "support/HeatSubModelFixture.h"

namespace bw {
namespace {

// Exercises the short-cut heating model by loading one batch of the test medium, running the model
// and reading back its duty, utility, duration, messages and profiles. prepare() sets the job the
// tests share; a duration of 0.0 there leaves the time open, because the setter ignores it. With a
// time given, the model turns the duty into a utility flow; without one, it turns the utility's
// flow into a time. The results are read after run(), and fillProfiles() also follows it, since
// run() may still settle the duration.
constexpr double kCp = test::kTestMediumHeatCapacity;
constexpr double kLatent = test::kTestMediumLatentHeat;
constexpr double kMediumDuty = 10.0 * kCp * 60.0;  // 10 kmol from 293.15 to 353.15 K: 45.18 MJ
constexpr double kStart = 100.0;                   // s, the contents' time

// GoogleTest builds a new fixture object for each test, so the constructor sets up the utilities
// again even after a test that empties the list.
class SubModelShortCutHeatTest : public ::testing::Test {
 protected:
  SubModelShortCutHeatTest() { fixture.useWaterThenSteam(); }

  // 10 kmol of the medium at 293.15 K to heat to 353.15 K, held by the unit (when given).
  static void prepare(SubModelShortCutHeat& sub, EquipmentUnit* unit, double duration) {
    Contents contents = test::siblingLiquid(10.0, 293.15);
    // Starting at 100 s instead of 0 shows whether the contents' time is carried into the results:
    // a one-hour use must end at 3700 s.
    contents.setTime(kStart);
    // The unit goes in as a raw pointer, so a caller's vessel has to outlive the model; nullptr
    // stands for contents outside a vessel.
    contents.setEquipmentUnit(unit);
    sub.setContents(contents);
    sub.setFinalTemperature(353.15);
    sub.setDuration(duration);
  }

  test::HeatSubModelFixture fixture;
};

TEST_F(SubModelShortCutHeatTest, TheDutyCountsTheVesselWallOnlyForItsOwnCase) {
  const double wall = 0.5 * 2000.0 * 500.0 * 60.0;  // 30 MJ
  // The two cases that fall back to defaults expect the same 30 MJ of wall duty as the first one.
  // That holds only while default 236 is 50 % and default 237 is 500, so the test stops here if
  // either differs.
  ASSERT_EQ(getOperationDefault(236), 50.0);
  ASSERT_EQ(getOperationDefault(237), 500.0);
  struct Case {
    double mass, percent, heatCapacity;  // 1e35: the vessel lacks it
    // Case 20 adds the wall to the duty, 45.18 + 30 = 75.18 MJ, while case 33 with the same vessel
    // stays at 45.18 MJ.
    int ownerCase;
    double duty;
    std::vector<long> defaultMessages;
  };
  // Zero is treated differently by field: a heat capacity of 0.0 is replaced by default 237, but a
  // percent of 0.0 is kept and removes the wall duty. A mass of 0.0 or 1e35 leaves no wall to
  // heat, whatever the other two fields hold.
  const Case cases[] = {
      {2000.0, 50.0, 500.0, 20, kMediumDuty + wall, {}},
      {2000.0, 50.0, 500.0, 33, kMediumDuty, {}},
      {2000.0, 1e35, 1e35, 20, kMediumDuty + wall, {10000323, 10000324}},  // defaults 236 and 237
      {2000.0, 50.0, 0.0, 20, kMediumDuty + wall, {10000324}},
      {2000.0, 0.0, 500.0, 20, kMediumDuty, {}},
      {0.0, 1e35, 1e35, 20, kMediumDuty, {}},
      {1e35, 1e35, 1e35, 20, kMediumDuty, {}},
  };
  for (const Case& c : cases) {
    // Declared before the model so that it is destroyed after it, as the contents point to this
    // vessel.
    const auto vessel = test::makeHeatedVessel(c.mass, c.percent, c.heatCapacity);
    SubModelShortCutHeat sub;
    prepare(sub, vessel.get(), 3600.0);
    sub.setOwnerCalculationCase(c.ownerCase);
    sub.run();
    EXPECT_NEAR(sub.getHeatDuty(), c.duty, 1e-4) << c.mass << " " << c.percent << " " << c.ownerCase;
    std::vector<long> leading = test::messageCodes(sub);
    // Messages about the utility follow those about the defaults, so the list is cut to the
    // expected length before comparing. If the model gives fewer codes than expected, the shorter
    // list still fails the comparison.
    leading.resize(std::min(leading.size(), c.defaultMessages.size()));
    EXPECT_EQ(leading, c.defaultMessages) << c.mass << " " << c.percent;
  }
  // Contents that no vessel holds: no wall, and the utility records no unit.
  SubModelShortCutHeat loose;
  prepare(loose, nullptr, 3600.0);
  loose.setOwnerCalculationCase(20);
  loose.run();
  EXPECT_NEAR(loose.getHeatDuty(), kMediumDuty, 1e-4);
  ASSERT_EQ(loose.getUtilities()->getCount(), 1);
  EXPECT_EQ((*loose.getUtilities())[0].getSupplyStream()->getToUnit(), nullptr);
}

TEST_F(SubModelShortCutHeatTest, OverAGivenTimeTheSearchChoosesSteamAndSizesIt) {
  const auto vessel = test::makeHeatedVessel(2000.0, 50.0, 500.0);
  SubModelShortCutHeat sub;
  prepare(sub, vessel.get(), 3600.0);
  sub.setOwnerCalculationCase(20);
  sub.run();
  const double duty = kMediumDuty + 30.0e6;
  // 10000083 appears when the flow is sized for a given time and 10000394 when the search picks
  // the medium; the tests below that lack one of these steps also lack its code.
  EXPECT_EQ(test::messageCodes(sub), (std::vector<long>{10000083, 10000394}));
  // Messages and codes run in parallel, so index 1 is the text for 10000394 and has to name the
  // chosen steam.
  EXPECT_NE((*sub.getMessages())[1].find("Medium Steam"), std::string::npos);
  ASSERT_EQ(sub.getUtilities()->getCount(), 1);
  const Utility& steam = (*sub.getUtilities())[0];
  EXPECT_EQ(steam.getMaterialId(), test::kMediumSteamID);
  // Steam gives up its latent heat, so the flow is the duty over time and latent heat: 75.18 MJ in
  // 3600 s is about 20.88 kW. The fixed figure on the next line also catches a change in the
  // shared constants.
  EXPECT_NEAR(steam.getMolarFlowRate(), duty / 3600.0 / kLatent, 1e-12);
  EXPECT_NEAR(steam.getMolarFlowRate(), 5.2208e-4, 1e-8);
  test::expectRecordedUse(steam, duty, kStart, kStart + 3600.0, vessel.get());
  EXPECT_EQ(sub.getDuration(), 3600.0);
}

TEST_F(SubModelShortCutHeatTest, ANamedSensibleMediumWithAFixedReturnIsSizedFromTheDuty) {
  Utility oil(test::kHotOilID);
  // With option code 1 the return temperature is fixed, and the flow follows from the 10 K between
  // supply and return: 12.55 kW / (kCp * 10 K) = 0.016667 kmol/s.
  oil.setOptionCode(1);
  oil.setSupplyTemperature(383.15);
  oil.setReturnTemperature(373.15);
  SubModelShortCutHeat sub;
  prepare(sub, nullptr, 3600.0);
  sub.setUtility(oil);
  sub.run();
  EXPECT_EQ(test::messageCodes(sub), std::vector<long>{10000083});  // no search
  ASSERT_EQ(sub.getUtilities()->getCount(), 1);
  const Utility& used = (*sub.getUtilities())[0];
  EXPECT_EQ(used.getMaterialId(), test::kHotOilID);
  EXPECT_NEAR(used.getMolarFlowRate(), kMediumDuty / 3600.0 / kCp / 10.0, 1e-12);
  EXPECT_NEAR(used.getMolarFlowRate(), 0.016667, 1e-6);
  test::expectRecordedUse(used, kMediumDuty, kStart, kStart + 3600.0, nullptr);
}

TEST_F(SubModelShortCutHeatTest, ANamedCondensingMediumLeavesAtItsSupplyTemperature) {
  Utility steam(test::kMediumSteamID);
  // The steam must already have option code 1 without a setter call, otherwise the return
  // temperature set next would not be a fixed one.
  ASSERT_EQ(steam.getOptionCode(), 1);
  // A return 10 K above the supply is impossible for a heating medium. The run is expected to
  // report 10000092, bring the return back to the supply temperature and size the flow on latent
  // heat alone.
  steam.setReturnTemperature(steam.getSupplyTemperature() + 10.0);
  SubModelShortCutHeat sub;
  prepare(sub, nullptr, 1800.0);
  sub.setUtility(steam);
  sub.run();
  EXPECT_EQ(test::messageCodes(sub), (std::vector<long>{10000092, 10000083}));
  ASSERT_EQ(sub.getUtilities()->getCount(), 1);
  const Utility& used = (*sub.getUtilities())[0];
  EXPECT_EQ(used.getReturnTemperature(), used.getSupplyTemperature());
  EXPECT_NEAR(used.getMolarFlowRate(), kMediumDuty / 1800.0 / kLatent, 1e-12);
}

TEST_F(SubModelShortCutHeatTest, WithoutATimeTheUtilityFlowGivesIt) {
  // The search's steam at its own flow (360 kg/h of the medium).
  SubModelShortCutHeat sub;
  // No time is given, so 10000083 is missing from the codes below: the flow is taken as it stands
  // and the duration is the unknown.
  prepare(sub, nullptr, 0.0);
  sub.run();
  EXPECT_EQ(test::messageCodes(sub), std::vector<long>{10000394});
  ASSERT_EQ(sub.getUtilities()->getCount(), 1);
  const Utility& steam = (*sub.getUtilities())[0];
  // 360 kg/h is 0.1 kg/s, divided by the molecular weight to give kmol/s.
  const double flow = 0.1 / test::kSiblingMolecularWeight;
  EXPECT_NEAR(steam.getMolarFlowRate(), flow, 1e-12);
  EXPECT_NEAR(sub.getDuration(), kMediumDuty / (kLatent * flow), 1e-6);
  test::expectRecordedUse(steam, kMediumDuty, kStart, kStart + sub.getDuration(), nullptr);

  // A named medium with a fixed return: the time from its flow before the trial.
  Utility oil(test::kHotOilID);
  oil.setOptionCode(1);
  oil.setSupplyTemperature(383.15);
  oil.setReturnTemperature(373.15);
  oil.setMolarFlowRate(0.05);
  SubModelShortCutHeat named;
  prepare(named, nullptr, 0.0);
  named.setUtility(oil);
  named.run();
  // 45.18 MJ / (0.05 * kCp * 10 K) = 1200 s. The flow must still be 0.05 afterwards, because it
  // was the input here and not the result.
  EXPECT_NEAR(named.getDuration(), kMediumDuty / (0.05 * kCp * 10.0), 1e-6);
  ASSERT_EQ(named.getUtilities()->getCount(), 1);
  EXPECT_NEAR((*named.getUtilities())[0].getMolarFlowRate(), 0.05, 1e-12);

  // A medium without flow gives no time.
  Utility still(test::kHotOilID);
  still.setMolarFlowRate(0.0);
  still.setOptionCode(1);
  still.setReturnTemperature(373.15);
  SubModelShortCutHeat none;
  prepare(none, nullptr, 0.0);
  none.setUtility(still);
  none.run();
  // Dividing the duty by a zero flow would give an infinite time; the duration has to stay 0.0
  // instead.
  EXPECT_EQ(none.getDuration(), 0.0);
}

TEST_F(SubModelShortCutHeatTest, NoUtilityFoundGivesTheDefaultTime) {
  SubModelShortCutHeat sub;
  prepare(sub, nullptr, 0.0);
  // Replaces the 353.15 K from prepare(), since a later valid value overrides an earlier one.
  sub.setFinalTemperature(500.0);  // above every supply
  sub.run();
  // 10000081 reports the failed search and 10000079 the default time. The second run below has its
  // own time and gets just the first code.
  EXPECT_EQ(test::messageCodes(sub), (std::vector<long>{10000081, 10000079}));
  EXPECT_EQ(sub.getDuration(), getOperationDefault(14));
  EXPECT_EQ(sub.getDuration(), 3600.0);
  EXPECT_TRUE(sub.getUtilities()->isEmpty());
  // The duty does not depend on finding a utility: 10 kmol over 206.85 K is about 155.76 MJ.
  EXPECT_NEAR(sub.getHeatDuty(), 10.0 * kCp * (500.0 - 293.15), 1e-4);

  // A given time stays.
  SubModelShortCutHeat timed;
  prepare(timed, nullptr, 600.0);
  timed.setFinalTemperature(500.0);
  timed.run();
  EXPECT_EQ(test::messageCodes(timed), std::vector<long>{10000081});
  EXPECT_EQ(timed.getDuration(), 600.0);
}

TEST_F(SubModelShortCutHeatTest, NoUtilityAvailableEndsAfterTheDuty) {
  // An empty list is a different outcome from a list without a match: the code is 10000078, and
  // the duration stays 0.0 instead of taking the 3600 s default.
  getAvailableUtilityList().removeAll();
  SubModelShortCutHeat sub;
  prepare(sub, nullptr, 0.0);
  sub.run();
  EXPECT_EQ(test::messageCodes(sub), std::vector<long>{10000078});
  EXPECT_NEAR(sub.getHeatDuty(), kMediumDuty, 1e-4);
  EXPECT_EQ(sub.getDuration(), 0.0);
  EXPECT_TRUE(sub.getUtilities()->isEmpty());

  // 21 equal times over no duration; the temperatures still run from start to end.
  sub.fillProfiles();
  const Array<double> times = sub.getTimeProfile();
  const Array<double> temperatures = sub.getTemperatureProfile();
  ASSERT_EQ(times.getCount(), 21);
  ASSERT_EQ(temperatures.getCount(), 21);
  for (double t : times) EXPECT_EQ(t, kStart);
  EXPECT_EQ(temperatures[0], 293.15);
  // The last point is compared with a rounding allowance, unlike the first, which must be the
  // start temperature exactly.
  EXPECT_DOUBLE_EQ(temperatures[20], 353.15);
}

TEST_F(SubModelShortCutHeatTest, ProfilesAreStraightLinesOverTheDuration) {
  SubModelShortCutHeat sub;
  prepare(sub, nullptr, 2000.0);
  sub.run();
  sub.fillProfiles();
  const Array<double> times = sub.getTimeProfile();
  const Array<double> temperatures = sub.getTemperatureProfile();
  ASSERT_EQ(times.getCount(), 21);
  // 21 points make 20 steps, so 2000 s gives 100 s a step and 60 K gives 3 K a step; point 20 lies
  // at 2100 s and 353.15 K.
  for (int i = 0; i <= 20; ++i) {
    EXPECT_DOUBLE_EQ(times[i], kStart + i * 100.0);
    EXPECT_NEAR(temperatures[i], 293.15 + 3.0 * i, 1e-9);
  }
  // Each fill appends.
  sub.fillProfiles();
  // 21 points from each of the two calls. A caller who wants one set of points must fill once.
  EXPECT_EQ(sub.getTimeProfile().getCount(), 42);
}

TEST_F(SubModelShortCutHeatTest, SettersIgnoreWhatIsNotGiven) {
  SubModelShortCutHeat sub;
  prepare(sub, nullptr, 1200.0);
  // Zero, negative numbers and the 1e35 marker count as not given, so the 1200 s and 353.15 K from
  // prepare() must survive all three rounds.
  for (double bad : {0.0, -5.0, 1e35}) {
    sub.setDuration(bad);
    sub.setFinalTemperature(bad);
  }
  sub.run();
  EXPECT_EQ(sub.getDuration(), 1200.0);
  EXPECT_NEAR(sub.getHeatDuty(), kMediumDuty, 1e-4);

  // No final temperature at all: nothing to heat.
  SubModelShortCutHeat unset;
  // prepare() is bypassed here because it would set a final temperature.
  unset.setContents(test::siblingLiquid(10.0, 293.15));
  unset.run();
  EXPECT_EQ(unset.getHeatDuty(), 0.0);
}

}  // namespace
}  // namespace bw
