// The in-line heat exchanger: the outlet stream, the duty over the stream's flow time and
// the utility chosen and sized for it.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "equipment/AvailableUtilities.h"
#include "submodels/heat/SubModelHeatExchanger.h"
#include "support/ContentsTestSupport.h"
#include "support/HeatSubModelFixture.h"

namespace bw {
namespace {

// Checks the in-line exchanger by giving it an inlet stream, a unit and an outlet temperature,
// running it and reading back the streams, duty, utility and messages. The duty is the moles that
// pass in the flow time, times heat capacity and temperature change; the utility flow is then
// sized to carry that duty over the same time. A utility set by the caller is tried before the
// available ones are searched. The expected codes are compared in order, and with the chosen
// material they show which path the run took.
constexpr double kCp = test::kTestMediumHeatCapacity;
constexpr double kLatent = test::kTestMediumLatentHeat;
// 6 kmol pass in 600 s and warm by 60 K, from 293.15 to 353.15 K. The figure holds for any start
// time as long as the flow lasts 600 s.
constexpr double kDuty = 0.01 * 600.0 * kCp * 60.0;  // 27.108 MJ

class SubModelHeatExchangerTest : public ::testing::Test {
 protected:
  // Members are built before this body runs, so the fixture is ready to be set up here, and a test
  // can still change the available utilities before its run.
  SubModelHeatExchangerTest() { fixture.useWaterThenSteam(); }

  // 0.01 kmol/s of the medium at 293.15 K from start to end, to leave at 353.15 K.
  void prepare(SubModelHeatExchanger& sub) {
    // The sub-model gets a plain pointer while the test keeps ownership, so the stream ends can
    // later be compared with the same address.
    sub.setHeatExchangerUnit(exchanger.get());
    sub.setOutletTemperature(353.15);
  }

  test::HeatSubModelFixture fixture;
  std::unique_ptr<test::TestEquipmentUnit> exchanger = test::makeExchanger();
  Stream inlet = test::siblingStream(0.01, 0.0, 600.0, 293.15);
};

TEST_F(SubModelHeatExchangerTest, TheStreamIsHeatedAndTheSearchedSteamSizedOverItsTime) {
  SubModelHeatExchanger sub(inlet);
  prepare(sub);
  EXPECT_EQ(sub.run(), 0);
  EXPECT_NEAR(sub.getHeatDuty(), kDuty, 1e-4);
  // In these tests 10000083 comes with a utility flow that was worked out and 10000394 with a
  // utility found by the search, so both appear here.
  EXPECT_EQ(test::messageCodes(sub), (std::vector<long>{10000083, 10000394}));

  ASSERT_EQ(sub.getStreams()->getCount(), 2);
  const Stream& in = (*sub.getStreams())[0];
  const Stream& out = (*sub.getStreams())[1];
  EXPECT_EQ(in.getTemperature(), 293.15);
  EXPECT_EQ(in.getToUnit(), exchanger.get());
  EXPECT_EQ(out.getTemperature(), 353.15);
  EXPECT_EQ(out.getFromUnit(), exchanger.get());
  EXPECT_DOUBLE_EQ(out.getMassFlowRate(), in.getMassFlowRate());
  EXPECT_EQ(out.getStartTime(), 0.0);
  EXPECT_EQ(out.getEndTime(), 600.0);
  test::expectBalance(test::componentTotals(out), test::componentTotals(in));

  ASSERT_EQ(sub.getUtilities()->getCount(), 1);
  const Utility& steam = (*sub.getUtilities())[0];
  EXPECT_EQ(steam.getMaterialId(), test::kMediumSteamID);
  // Condensing steam gives up its latent heat: 27.108 MJ / (4.0e7 J/kmol x 600 s) = 1.1295e-3
  // kmol/s.
  EXPECT_NEAR(steam.getMolarFlowRate(), kDuty / (kLatent * 600.0), 1e-12);
  EXPECT_NEAR(steam.getMolarFlowRate(), 1.1295e-3, 1e-7);
  test::expectRecordedUse(steam, sub.getHeatDuty(), 0.0, 600.0, exchanger.get());
}

TEST_F(SubModelHeatExchangerTest, AStreamPassedAsItsMaterialKeepsItsFlowAndTimes) {
  const Stream later = test::siblingStream(0.01, 1000.0, 1600.0, 293.15);
  // The declared type is the base, so the constructor chosen sees only a material, yet the run
  // must still find the stream's flow and times.
  const Material* material = &later;
  SubModelHeatExchanger sub(material);
  prepare(sub);
  sub.run();
  EXPECT_NEAR(sub.getHeatDuty(), kDuty, 1e-4);
  const Stream& in = (*sub.getStreams())[0];
  EXPECT_EQ(in.getMoleFlowRate(), 0.01);
  EXPECT_EQ(in.getStartTime(), 1000.0);
  EXPECT_EQ(in.getEndTime(), 1600.0);
  ASSERT_EQ(sub.getUtilities()->getCount(), 1);
  test::expectRecordedUse((*sub.getUtilities())[0], sub.getHeatDuty(), 1000.0, 1600.0, exchanger.get());

  // Unless told otherwise the outlet leaves at the inlet's temperature: no duty.
  SubModelHeatExchanger same(material);
  same.run();
  EXPECT_EQ(same.getOutletTemperature(), 293.15);
  EXPECT_EQ(same.getHeatDuty(), 0.0);
}

TEST_F(SubModelHeatExchangerTest, NoFlowTimeGivesNoDutyAndNoFlow) {
  const Stream instant = test::siblingStream(0.01, 600.0, 600.0, 293.15);
  SubModelHeatExchanger sub(instant);
  prepare(sub);
  sub.run();
  // Start and end are both 600 s, so sizing would divide a zero duty by a zero time. The flow is
  // reported as 0 instead, and the utility is still chosen and recorded.
  EXPECT_EQ(sub.getHeatDuty(), 0.0);
  EXPECT_EQ(test::messageCodes(sub), std::vector<long>{10000394});  // no flow worked out
  ASSERT_EQ(sub.getUtilities()->getCount(), 1);
  const Utility& steam = (*sub.getUtilities())[0];
  EXPECT_EQ(steam.getMolarFlowRate(), 0.0);
  test::expectRecordedUse(steam, 0.0, 600.0, 600.0, exchanger.get());
}

TEST_F(SubModelHeatExchangerTest, WithoutAnInletNothingHappens) {
  SubModelHeatExchanger sub;
  // The outlet temperature starts from operation default 42 only because there is no inlet to take
  // it from.
  EXPECT_EQ(sub.getOutletTemperature(), getOperationDefault(42));
  prepare(sub);
  EXPECT_EQ(sub.run(), 0);
  EXPECT_TRUE(sub.getStreams()->isEmpty());
  EXPECT_TRUE(sub.getUtilities()->isEmpty());
  EXPECT_TRUE(sub.getMessageCodes()->isEmpty());
  EXPECT_EQ(sub.getHeatDuty(), 0.0);
}

TEST_F(SubModelHeatExchangerTest, NoUtilityAnywhereLeavesTheStreamsAndDuty) {
  getAvailableUtilityList().removeAll();
  SubModelHeatExchanger sub(inlet);
  prepare(sub);
  sub.run();
  EXPECT_EQ(test::messageCodes(sub), std::vector<long>{10000078});
  // The duty comes from the stream alone, so it stands even when no utility can supply it.
  EXPECT_NEAR(sub.getHeatDuty(), kDuty, 1e-4);
  EXPECT_EQ(sub.getStreams()->getCount(), 2);
  EXPECT_TRUE(sub.getUtilities()->isEmpty());
}

TEST_F(SubModelHeatExchangerTest, ANamedUtilityIsTriedFirst) {
  struct Case {
    const char* what;
    Utility utility;
    std::vector<long> codes;
    long chosen;
  };
  Utility steam(test::kMediumSteamID);  // option code 1
  // A return 5 K above the supply makes no sense for steam giving up heat. The run reports
  // 10000092 but keeps this steam and still works out its flow.
  steam.setReturnTemperature(steam.getSupplyTemperature() + 5.0);
  Utility water(test::kCoolingWaterID);
  Utility oil(test::kHotOilID);
  oil.setOptionCode(1);
  oil.setReturnTemperature(393.15);
  const Case cases[] = {
      {"condensing, return above supply", steam, {10000092, 10000083}, test::kMediumSteamID},
      {"a coolant for heating", water, {10000080, 10000579, 10000083, 10000394}, test::kMediumSteamID},
      {"sensible with a fixed return", oil, {10000083}, test::kHotOilID},
  };
  for (const Case& c : cases) {
    SubModelHeatExchanger sub(inlet);
    prepare(sub);
    sub.setUtility(c.utility);
    sub.run();
    // The first two cases end with the same steam, so only the codes tell them apart: 10000394 is
    // missing where the given steam was used and present where the refused water led to a search.
    EXPECT_EQ(test::messageCodes(sub), c.codes) << c.what;
    ASSERT_EQ(sub.getUtilities()->getCount(), 1) << c.what;
    const Utility& used = (*sub.getUtilities())[0];
    EXPECT_EQ(used.getMaterialId(), c.chosen) << c.what;
    test::expectRecordedUse(used, sub.getHeatDuty(), 0.0, 600.0, exchanger.get());
  }
  // The sensible one: F = Q / (cp (T_supply - T_return) t).
  SubModelHeatExchanger sub(inlet);
  prepare(sub);
  sub.setUtility(oil);
  sub.run();
  // The oil cools by 30 K to its fixed return of 393.15 K, so 27.108 MJ / (75300 x 30 x 600) gives
  // 0.02 kmol/s.
  EXPECT_NEAR((*sub.getUtilities())[0].getMolarFlowRate(), kDuty / (kCp * 30.0 * 600.0), 1e-12);
}

TEST_F(SubModelHeatExchangerTest, SettersKeepOnlyWhatIsGiven) {
  SubModelHeatExchanger sub(inlet);
  EXPECT_EQ(sub.getFlowArrangement(), "CounterCurrent");  // operation default 283
  sub.setFlowArrangement("Parallel");
  EXPECT_EQ(sub.getFlowArrangement(), "CounterCurrent");
  // An accepted name is kept in the letter case it was given.
  sub.setFlowArrangement("cocurrent");
  EXPECT_EQ(sub.getFlowArrangement(), "cocurrent");
  sub.setOutletTemperature(330.0);
  // A good value is set first, so a refused one that fell back to the inlet's 293.15 K would be
  // noticed too.
  for (double bad : {0.0, -1.0, 1e35}) sub.setOutletTemperature(bad);
  EXPECT_EQ(sub.getOutletTemperature(), 330.0);
}

}  // namespace
}  // namespace bw
