// The condenser: the condensing duty of the driven-off material, its row, the condenser
// pressure and temperature, and the cooling utility chosen for it.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "equipment/AvailableUtilities.h"
#include "submodels/heat/SubModelCondenser.h"
#include "support/ContentsTestSupport.h"
#include "support/HeatSubModelFixture.h"
#include "support/NeighbourFakes.h"
#include "platform/material/PropertyFunctions.h"

namespace bw {
namespace {

constexpr long kWater = 11450;
constexpr double kCp = test::kTestMediumHeatCapacity;
constexpr double kLatent = test::kTestMediumLatentHeat;
constexpr double kStart = 500.0;  // s, the material's time

class SubModelCondenserTest : public ::testing::Test {
 protected:
  // The cooling water becomes entry 0 of the available utilities, which a later test relies on
  // when it removes that entry. The material's time is the start of the recorded utility use.
  SubModelCondenserTest() {
    fixture.useWaterThenSteam();
    material.setTime(kStart);
  }

  // The material condenses at tc (K) over the duration (s) in the condenser.
  void prepare(SubModelCondenser& sub, double tc, double duration = 3600.0) {
    sub.setCondenserUnit(condenser.get());
    // 1e35 means that no value is given; the condenser then works at the material's own pressure.
    sub.setCondenserPressure(1e35);
    sub.setCondenserTemperature(tc);
    sub.setDuration(duration);
  }

  test::HeatSubModelFixture fixture;
  test::ScopedDisplayUnits units{{{"Energy", "J"}, {"Temperature", "K"}}};
  std::unique_ptr<test::TestEquipmentUnit> condenser = test::makeExchanger();
  // 2 kmol of the medium driven off at 350 K.
  Contents material = test::siblingLiquid(2.0, 350.0);
};

// A negative duty is heat taken out. Condensing 2 kmol releases 8e7 J. Cooling it from 350 K to
// 330 K adds 3.012e6 J to that, while a condenser at 360 K reduces it by 1.506e6 J.
TEST_F(SubModelCondenserTest, TheDutyIsTheLatentHeatWithTheSensibleHeatToTheCondenser) {
  struct Case {
    double tc;
    double duty;
  };
  for (const Case& c : {Case{350.0, -2.0 * kLatent}, Case{350.0 + 1e-10, -2.0 * kLatent},
                        Case{330.0, -2.0 * kLatent - 2.0 * kCp * 20.0}, Case{360.0, -2.0 * kLatent + 2.0 * kCp * 10.0}}) {
    // The sub-model holds a pointer to the shared material, so the runs follow one another on the
    // same contents. The expected duties hold only if a run leaves the 2 kmol and the 350 K as
    // they were.
    SubModelCondenser sub(&material);
    prepare(sub, c.tc);
    EXPECT_EQ(sub.run(), 0);
    EXPECT_NEAR(sub.getHeatDuty(), c.duty, 1e-4) << c.tc;
    EXPECT_EQ(sub.getCondenserTemperature(), c.tc);
  }
  SubModelCondenser sub(&material);
  prepare(sub, 330.0);
  sub.run();
  // A literal value, 2 * 4e7 + 2 * 75300 * 20, so that a changed medium constant shows up here
  // although the table above would follow it.
  EXPECT_NEAR(sub.getHeatDuty(), -8.3012e7, 1.0);
}

TEST_F(SubModelCondenserTest, TheDutyRowIsInTheUsersEnergyUnit) {
  // Hides the fixture's units of the same name for this test, so the row is written in KJ: -8e7 J
  // becomes -80000.
  test::ScopedDisplayUnits units{{{"Energy", "KJ"}}};
  SubModelCondenser sub(&material);
  prepare(sub, 350.0);
  sub.run();
  ASSERT_EQ(sub.getResultDescriptions()->getCount(), 1);
  EXPECT_EQ((*sub.getResultDescriptions())[0], "Heat Duty In Condenser");
  EXPECT_EQ((*sub.getResultBases())[0], "Calculated");
  EXPECT_EQ((*sub.getResultUnits())[0], "KJ");
  EXPECT_NEAR((*sub.getResultValues())[0], -80000.0, 1e-6);
}

TEST_F(SubModelCondenserTest, TheCondenserPressureIsAtMostTheVessels) {
  material.setPressure(101325.0);
  struct Case {
    double given;
    double taken;
    std::vector<long> codes;
  };
  // A pressure above the vessel's is cut back with message 10000619. A missing (1e35) or negative
  // one becomes the vessel's without a message.
  const Case cases[] = {{5.0e4, 5.0e4, {}},
                        {101325.0, 101325.0, {}},
                        {2.0e5, 101325.0, {10000619}},
                        {1e35, 101325.0, {}},
                        {-10.0, 101325.0, {}}};
  for (const Case& c : cases) {
    SubModelCondenser sub(&material);
    sub.setCondenserPressure(c.given);
    // No run is needed: the setter has already settled the pressure and raised its message.
    EXPECT_EQ(sub.getCondenserPressure(), c.taken) << c.given;
    EXPECT_EQ(test::messageCodes(sub), c.codes) << c.given;
  }
  // Without a vessel pressure every value gives it.
  SubModelCondenser unpressed(nullptr);
  unpressed.setCondenserPressure(5.0e4);
  EXPECT_EQ(unpressed.getCondenserPressure(), 0.0);
  EXPECT_TRUE(unpressed.getMessageCodes()->isEmpty());
}

TEST_F(SubModelCondenserTest, NoTemperatureMeansTheBubblePoint) {
  Contents water = test::makeContents({{LIQUID1, kWater, 2.0}}, 380.0);
  water.setPressure(101325.0);
  SubModelCondenser sub(&water);
  // The pressure is settled first, since the bubble point depends on it: 101325 Pa gives 373.15 K
  // for water.
  sub.setCondenserPressure(1e35);
  sub.setCondenserTemperature(1e35);
  EXPECT_NEAR(sub.getCondenserTemperature(), 373.15, 0.1);
  EXPECT_TRUE(sub.getMessageCodes()->isEmpty());

  // A liquid that does not boil has no bubble point: it condenses at its own temperature.
  Contents heavy = test::testLiquid(2.0, 380.0);
  heavy.setPressure(101325.0);
  SubModelCondenser without(&heavy);
  without.setCondenserPressure(1e35);
  without.setCondenserTemperature(1e35);
  EXPECT_EQ(without.getCondenserTemperature(), 380.0);
  // Falling back to the liquid's own temperature is reported, whereas taking the bubble point
  // above is silent.
  EXPECT_EQ(test::messageCodes(without), std::vector<long>{10000557});
}

TEST_F(SubModelCondenserTest, NothingToCondense) {
  Contents empty;
  SubModelCondenser sub(&empty);
  prepare(sub, 330.0);
  sub.run();
  // With empty contents the run ends with this message and leaves the duty at zero, no result row
  // and no utility, although a condenser was prepared.
  EXPECT_EQ(test::messageCodes(sub), std::vector<long>{10000263});
  EXPECT_EQ(sub.getHeatDuty(), 0.0);
  EXPECT_TRUE(sub.getResultDescriptions()->isEmpty());
  EXPECT_EQ(sub.getUtility(), nullptr);

  SubModelCondenser none(nullptr);
  // A null material counts as nothing to condense, also when no setter has been called.
  none.run();
  EXPECT_EQ(test::messageCodes(none), std::vector<long>{10000263});
}

TEST_F(SubModelCondenserTest, TheSearchChoosesACoolantInTheCondenser) {
  SubModelCondenser sub(&material);
  prepare(sub, 330.0);
  sub.run();
  // The run moves the material into the condenser unit, through the pointer given to the
  // constructor.
  EXPECT_EQ(material.getEquipmentUnit(), condenser.get());
  EXPECT_EQ(test::messageCodes(sub), std::vector<long>{10000601});
  EXPECT_NE((*sub.getMessages())[0].find("Cooling Water"), std::string::npos);
  ASSERT_NE(sub.getUtility(), nullptr);
  EXPECT_EQ(sub.getUtility()->getMaterialId(), test::kCoolingWaterID);
  // Service type 1 is cooling; the heating test at the end of this file expects 0.
  EXPECT_EQ(sub.getUtility()->getServiceType(), 1);
  test::expectRecordedUse(*sub.getUtility(), sub.getHeatDuty(), kStart, kStart + 3600.0, condenser.get());
}

TEST_F(SubModelCondenserTest, ANamedCoolantWithAFixedReturnIsSized) {
  Utility water(test::kCoolingWaterID);
  water.setOptionCode(1);
  water.setReturnTemperature(313.15);
  SubModelCondenser sub(&material);
  prepare(sub, 330.0);
  sub.setUtility(water);
  sub.run();
  // This message alone means that the named utility served and no search was made, which would
  // have added 10000601.
  EXPECT_EQ(test::messageCodes(sub), std::vector<long>{10000026});
  ASSERT_NE(sub.getUtility(), nullptr);
  const Utility& used = *sub.getUtility();
  const double cp = getAveragedProperty(*water.getSupplyStream(), "HeatCapacity", 313.15, 303.15);
  // The flow carries the duty over the water's rise from 303.15 K to 313.15 K, 10 K, during 3600
  // s. The heat capacity is averaged over the same span.
  EXPECT_NEAR(used.getMolarFlowRate(), -sub.getHeatDuty() / (cp * 10.0 * 3600.0), 1e-12);
  test::expectRecordedUse(used, sub.getHeatDuty(), kStart, kStart + 3600.0, condenser.get());

  // Over no time no flow is worked out.
  SubModelCondenser instant(&material);
  prepare(instant, 330.0, 0.0);
  instant.setUtility(water);
  instant.run();
  // A zero duration would put a zero in the flow's divisor, so the flow stays 0. The duty is still
  // recorded, with start and end both at kStart.
  EXPECT_TRUE(instant.getMessageCodes()->isEmpty());
  ASSERT_NE(instant.getUtility(), nullptr);
  EXPECT_EQ(instant.getUtility()->getMolarFlowRate(), 0.0);
  test::expectRecordedUse(*instant.getUtility(), instant.getHeatDuty(), kStart, kStart, condenser.get());
}

TEST_F(SubModelCondenserTest, ANamedUtilityThatFailsGivesWayToTheSearchesChoice) {
  SubModelCondenser sub(&material);
  prepare(sub, 330.0);
  sub.setUtility(Utility(test::kMediumSteamID));  // heats where cooling is needed
  sub.run();
  // The order tells the story: two messages for the named steam that cannot cool, then the
  // search's choice.
  EXPECT_EQ(test::messageCodes(sub), (std::vector<long>{10000025, 10000579, 10000601}));
  // The utility in use is the one that serves, not the one that failed.
  ASSERT_NE(sub.getUtility(), nullptr);
  EXPECT_EQ(sub.getUtility()->getMaterialId(), test::kCoolingWaterID);
  EXPECT_DOUBLE_EQ(sub.getUtility()->getHeatDuty(), sub.getHeatDuty());

  // None serves: no utility.
  getAvailableUtilityList().removeAt(0);  // the cooling water
  SubModelCondenser none(&material);
  prepare(none, 330.0);
  none.setUtility(Utility(test::kMediumSteamID));
  none.run();
  // The failed steam is reported as before, but 10000028 takes the place of the search's choice.
  EXPECT_EQ(test::messageCodes(none), (std::vector<long>{10000025, 10000579, 10000028}));
  EXPECT_EQ(none.getUtility(), nullptr);
}

TEST_F(SubModelCondenserTest, AHeatingUtilityForAPositiveDutyIsNoted) {
  // The sensible heat from 300 K to 900 K outweighs the latent heat.
  Contents cold = test::siblingLiquid(2.0, 300.0);
  Utility hot(test::kHotOilID);
  // Hotter than the 900 K condenser, so the oil can give off heat there. It is also the one
  // candidate left in the list.
  hot.setSupplyTemperature(1000.0);
  hot.setReturnTemperature(1000.0);
  getAvailableUtilityList().removeAll();
  getAvailableUtilityList().add(hot);
  SubModelCondenser sub(&cold);
  prepare(sub, 900.0);
  sub.run();
  // 2 * (75300 * 600 - 4e7) = 1.036e7 J, a positive duty, so the condenser has to be heated.
  EXPECT_NEAR(sub.getHeatDuty(), 2.0 * (kCp * 600.0 - kLatent), 1e-4);
  // The choice is reported first, then the note that a heating utility was taken.
  EXPECT_EQ(test::messageCodes(sub), (std::vector<long>{10000601, 10000027}));
  ASSERT_NE(sub.getUtility(), nullptr);
  EXPECT_EQ(sub.getUtility()->getServiceType(), 0);
}

}  // namespace
}  // namespace bw
