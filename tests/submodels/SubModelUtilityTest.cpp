// The utility sub-model: candidate order, the tests a utility must pass, the return
// temperature by calculation case and the messages of each failure.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "equipment/AvailableUtilities.h"
#include "foundation/Contents.h"
#include "foundation/TextHelpers.h"
#include "submodels/heat/SubModelUtility.h"
#include "support/ContentsTestSupport.h"
#include "support/HostDoubles.h"
#include "support/NeighbourFakes.h"
#include "support/TestEquipmentUnit.h"
#include "support/UtilityFixture.h"

namespace bw {
namespace {

constexpr long kWater = 11450;

class SubModelUtilityTest : public ::testing::Test {
 protected:
  SubModelUtilityTest() { fixture.fillAvailableUtilities(); }

  // A vessel of water at t (K).
  static Contents vessel(double t) { return test::makeContents({{LIQUID1, kWater, 10.0}}, t); }
  // A vessel at processT (K) to bring to target (K) with the duty (J) over the duration (s).
  static void prepare(SubModelUtility& sub, double processT, double target, double duty, double duration = 0.0) {
    sub.setContents(vessel(processT));
    sub.setTargetTemperature(target);
    sub.setHeatDuty(duty);
    sub.setDuration(duration);
  }
  // The available utility of that material id.
  static const Utility& available(long id) {
    for (const Utility& u : getAvailableUtilityList())
      if (u.getMaterialId() == id) return u;
    ADD_FAILURE() << "no utility " << id;
    return getAvailableUtilityList()[0];
  }
  static std::vector<long> ids(const Array<Utility>& list) {
    std::vector<long> result;
    for (const Utility& u : list) result.push_back(u.getMaterialId());
    return result;
  }
  static std::vector<long> codes(const SubModelUtility& sub) {
    return std::vector<long>(sub.getMessageCodes()->begin(), sub.getMessageCodes()->end());
  }

  test::UtilityFixture fixture;
};

TEST_F(SubModelUtilityTest, DefaultsAndSettersThatIgnoreWhatIsNotGiven) {
  SubModelUtility sub;
  EXPECT_EQ(sub.getTargetTemperature(), test::kTargetDefault);
  EXPECT_EQ(sub.getMinimumApproach(), test::kMinimumApproachDefault);
  EXPECT_EQ(sub.getDuration(), 0.0);
  for (double bad : {0.0, -5.0, 1e35}) sub.setTargetTemperature(bad);
  EXPECT_EQ(sub.getTargetTemperature(), test::kTargetDefault);

  // The unit's "DeltaT" when it is usable, else default 16.
  struct Case {
    bool hasDeltaT;
    double deltaT;
    double approach;
  };
  const Case cases[] = {{true, 5.0, 5.0},
                        {false, 0.0, test::kMinimumApproachDefault},
                        {true, 0.0, test::kMinimumApproachDefault},
                        {true, -3.0, test::kMinimumApproachDefault},
                        {true, 1e35, test::kMinimumApproachDefault}};
  for (const Case& c : cases) {
    test::TestEquipmentUnit unit("Reactor", "Batch");
    if (c.hasDeltaT) unit.addNumeric("DeltaT", c.deltaT);
    sub.setEquipmentUnit(&unit);
    EXPECT_EQ(sub.getMinimumApproach(), c.approach) << c.deltaT;
  }
  sub.setEquipmentUnit(nullptr);
  EXPECT_EQ(sub.getMinimumApproach(), test::kMinimumApproachDefault);
}

TEST_F(SubModelUtilityTest, CandidateOrderFollowsTheDutyAndTheProcessSide) {
  const std::vector<long> stored{test::kCoolingWaterID, test::kBrineID, test::kSteamID, test::kHotOilID};
  const std::vector<long> reversed(stored.rbegin(), stored.rend());
  Stream flowing;
  flowing.setMoleFlowRate(1.0);
  flowing.setMassFlowRate(18.0);
  struct Case {
    const char* what;
    bool mass;
    bool flow;
    double duty;
    std::vector<long> order;
  };
  const Case cases[] = {
      {"heating a vessel", true, false, 1e6, reversed},
      {"cooling a vessel", true, false, -1e6, stored},
      {"no duty", true, false, 0.0, stored},
      {"a duty at the dead band", true, false, 1e-9, stored},
      {"heating a flow", false, true, 1e6, reversed},
      {"heating nothing", false, false, 1e6, stored},
  };
  for (const Case& c : cases) {
    SubModelUtility sub;
    sub.setContents(c.mass ? vessel(298.15) : Contents());
    if (c.flow) sub.setStream(flowing);
    sub.setHeatDuty(c.duty);
    sub.setTargetTemperature(353.15);
    sub.run();
    EXPECT_EQ(ids(sub.getCandidates()), c.order) << c.what;
  }

  // Heating 298 -> 353 K: from the last, the hot oil serves at once; cooling 353 -> 320 K:
  // from the first, the cooling water serves.
  SubModelUtility heat;
  prepare(heat, 298.15, 353.15, 1e6);
  EXPECT_EQ(heat.run(), 0);
  EXPECT_EQ(ids(*heat.getUtilities()), std::vector<long>{test::kHotOilID});
  SubModelUtility cool;
  prepare(cool, 353.15, 320.0, -1e6);
  EXPECT_EQ(cool.run(), 0);
  EXPECT_EQ(ids(*cool.getUtilities()), std::vector<long>{test::kCoolingWaterID});
  EXPECT_EQ(cool.getUtilities()->getAt(0).getServiceType(), 1);
  // The list searched is left as it was.
  EXPECT_EQ(ids(getAvailableUtilityList()), stored);
  EXPECT_EQ(getAvailableUtilityList()[0].getServiceType(), 0);
}

TEST_F(SubModelUtilityTest, EmptyListAnswersZeroAndAcceptsNothing) {
  getAvailableUtilityList().removeAll();
  SubModelUtility sub;
  sub.setContents(vessel(298.15));
  sub.setHeatDuty(1e6);
  EXPECT_EQ(sub.run(), 0);
  EXPECT_TRUE(sub.getUtilities()->isEmpty());
  EXPECT_TRUE(sub.getMessages()->isEmpty());
}

// One trial with its code and the messages its explanation adds.
struct Trial {
  const char* what;
  long utility;
  double processT;
  double target;
  double duty;
  double duration;
  int optionCode;     // -1: the utility's own
  double returnT;     // 0: the utility's own
  int code;
  std::vector<long> messages;
};

TEST_F(SubModelUtilityTest, FailuresAndTheirExplanations) {
  const Trial trials[] = {
      {"cooling water to heat", test::kCoolingWaterID, 298.15, 353.15, 1e6, 0.0, -1, 0.0, 3, {10000579}},
      {"steam to cool", test::kSteamID, 353.15, 313.15, -1e6, 0.0, -1, 0.0, 4, {10000579}},
      {"a duty against the temperatures", test::kHotOilID, 298.15, 353.15, -1e6, 0.0, -1, 0.0, 4, {10000579}},
      {"a fixed return at the supply", test::kHotOilID, 298.15, 353.15, 1e6, 0.0, 1, 0.0, 8, {10000584}},
      {"a return below the target", test::kHotOilID, 298.15, 423.0, 1e6, 100.0, -1, 0.0, 2, {10000578, 10000615}},
      {"a fixed return below the target", test::kHotOilID, 298.15, 423.0, 1e6, 100.0, 1, 400.0, 2, {10000614}},
      {"steam returning below the process", test::kSteamID, 410.0, 415.0, 1e6, 0.0, 2, 400.0, 2, {10000578, 10000615}},
  };
  for (const Trial& t : trials) {
    SubModelUtility sub;
    prepare(sub, t.processT, t.target, t.duty, t.duration);
    Utility u = available(t.utility);
    if (t.optionCode >= 0) u.setOptionCode(t.optionCode);
    if (t.returnT > 0.0) u.setReturnTemperature(t.returnT);
    EXPECT_EQ(sub.tryUtility(u), t.code) << t.what;
    EXPECT_TRUE(sub.getUtilities()->isEmpty()) << t.what;
    EXPECT_TRUE(sub.getMessages()->isEmpty()) << t.what;
    sub.reportFailure(t.code, u.getName());
    EXPECT_EQ(codes(sub), t.messages) << t.what;
    for (const std::string& text : *sub.getMessages()) EXPECT_NE(text.find("Warning: "), std::string::npos);
  }
}

TEST_F(SubModelUtilityTest, ACrossingNamesTheSupplyTemperatureThatWouldServe) {
  test::ScopedDisplayUnits units{{{"Temperature", "C"}}};
  SubModelUtility sub;
  prepare(sub, 298.15, 423.0, 1e6, 100.0);
  const Utility& oil = available(test::kHotOilID);
  ASSERT_EQ(sub.tryUtility(oil), 2);
  sub.reportFailure(2, oil.getName());
  // The oil takes up -1e4 W at its default flow: it returns below the target.
  const double flow = oil.getMolarFlowRate();
  const double tr = 423.15 - 1e4 / (flow * test::kTestMediumHeatCapacity);
  const double required = 423.0 + (423.15 - tr) + test::kMinimumApproachDefault;
  auto celsius = [](double t) { return formatFixed(t - 273.15, 1) + " C"; };
  ASSERT_EQ(sub.getMessages()->getCount(), 2);
  EXPECT_NE((*sub.getMessages())[0].find("Hot Oil"), std::string::npos);
  EXPECT_NE((*sub.getMessages())[0].find(celsius(required)), std::string::npos) << (*sub.getMessages())[0];
  const std::string& temperatures = (*sub.getMessages())[1];
  for (double t : {423.15, tr, 298.15, 423.0})
    EXPECT_NE(temperatures.find(celsius(t)), std::string::npos) << temperatures << " lacks " << celsius(t);
}

TEST_F(SubModelUtilityTest, ApproachWarningsKeepTheUtility) {
  test::ScopedDisplayUnits units{{{"Temperature", "C"}}};
  // Steam to 415 K: 415 + 12 passes its supply temperature.
  SubModelUtility steam;
  prepare(steam, 298.15, 415.0, 1e6);
  EXPECT_EQ(steam.tryUtility(available(test::kSteamID)), 0);
  EXPECT_EQ(codes(steam), std::vector<long>{10000586});
  EXPECT_NE((*steam.getMessages())[0].find("Steam"), std::string::npos);
  EXPECT_NE((*steam.getMessages())[0].find("150.0 C"), std::string::npos) << (*steam.getMessages())[0];
  EXPECT_EQ(steam.getLimitTemperature(), 423.15);
  ASSERT_EQ(steam.getUtilities()->getCount(), 1);
  EXPECT_EQ(steam.getUtilities()->getAt(0).getReturnTemperature(), 423.15);

  // Hot oil to 415 K over 100 s: it returns just below its supply, within 12 K of the target.
  SubModelUtility oil;
  prepare(oil, 298.15, 415.0, 1e6, 100.0);
  EXPECT_EQ(oil.tryUtility(available(test::kHotOilID)), 0);
  ASSERT_EQ(oil.getUtilities()->getCount(), 1);
  const double tr = oil.getUtilities()->getAt(0).getReturnTemperature();
  EXPECT_LT(tr, 423.15);
  EXPECT_EQ(codes(oil), std::vector<long>{10000585});
  EXPECT_EQ(oil.getLimitTemperature(), tr);
  EXPECT_NE((*oil.getMessages())[0].find(formatFixed(tr - 273.15, 1) + " C"), std::string::npos);
}

TEST_F(SubModelUtilityTest, AForcedUtilityIsAcceptedWithItsReturnWorkedOut) {
  SubModelUtility sub;
  prepare(sub, 298.15, 353.15, 1e6);
  sub.setForced(true);
  EXPECT_EQ(sub.tryUtility(available(test::kCoolingWaterID)), 0);
  ASSERT_EQ(sub.getUtilities()->getCount(), 1);
  const Utility& accepted = sub.getUtilities()->getAt(0);
  EXPECT_EQ(accepted.getServiceType(), 1);
  // Worked out as for cooling: target - approach.
  EXPECT_DOUBLE_EQ(accepted.getReturnTemperature(), 353.15 - test::kMinimumApproachDefault);
}

TEST_F(SubModelUtilityTest, ForcingNeverTakesAUtilityOnTheWrongSideOfTheProcess) {
  // Process at the target: the duty alone says which way the heat must go.
  struct Case {
    const char* name;
    double t, duty;
    long utility;
    int code;
  };
  const Case cases[] = {{"water colder than a process it heats", 353.15, 1e6, test::kCoolingWaterID, 3},
                        {"oil hotter than a process it cools", 298.15, -1e6, test::kHotOilID, 4},
                        {"oil hotter than a process it heats", 353.15, 1e6, test::kHotOilID, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SubModelUtility sub;
    prepare(sub, c.t, c.t, c.duty, 3600.0);
    sub.setForced(true);
    EXPECT_EQ(sub.tryUtility(available(c.utility)), c.code);
    EXPECT_EQ(sub.getUtilities()->getCount(), c.code == 0 ? 1 : 0);
  }
}

// Giving up 1e9 J in one second would take the oil below 1 K: no return temperature exists,
// so the trial fails with the use not worked out, and no made-up temperature is handed on.
TEST_F(SubModelUtilityTest, AReturnTemperatureThatCannotBeReachedFailsTheTrial) {
  test::MessageCapture capture;
  const Utility& oil = available(test::kHotOilID);
  SubModelUtility sub;
  prepare(sub, 298.15, 353.15, 1e9, 1.0);
  EXPECT_EQ(sub.tryUtility(oil), 1);
  EXPECT_TRUE(sub.getUtilities()->isEmpty());
  EXPECT_EQ(capture.messages().size(), 1u);  // the material library's report
  sub.reportFailure(1, oil.getName());
  EXPECT_EQ(codes(sub), std::vector<long>{10000577});

  SubModelUtility forced;
  prepare(forced, 298.15, 353.15, 1e9, 1.0);
  forced.setForced(true);
  EXPECT_EQ(forced.tryUtility(oil), 0);
  ASSERT_EQ(forced.getUtilities()->getCount(), 1);
  EXPECT_EQ(forced.getUtilities()->getAt(0).getReturnTemperature(), oil.getReturnTemperature());
}

class ReturnTemperatureTest : public SubModelUtilityTest {
 protected:
  // The hot oil at 0.05 kmol/s into a sub-model of U 500 W/(m2 K) and 5 m2 heating to 353.15 K.
  SubModelUtility& configure(int calculationCase) {
    sub.setCalculationCase(calculationCase);
    sub.setLiquidServiceU(500.0);
    sub.setArea(5.0);
    prepare(sub, 298.15, 353.15, 1e6);
    oil.setMolarFlowRate(0.05);
    return sub;
  }
  // A process stream of the test medium at 298.15 K.
  static Stream processStream(double moleFlow) {
    Stream s(test::makeContents({{LIQUID1, test::kTestMediumID, 1.0}}, 298.15));
    s.setMoleFlowRate(moleFlow);
    return s;
  }
  double accepted() const {
    EXPECT_EQ(sub.getUtilities()->getCount(), 1);
    return sub.getUtilities()->isEmpty() ? 0.0 : sub.getUtilities()->getAt(0).getReturnTemperature();
  }

  SubModelUtility sub;
  Utility oil = available(test::kHotOilID);
};

TEST_F(ReturnTemperatureTest, JacketOrCoil) {
  for (int c : {33, 36}) {
    SubModelUtility& s = configure(c);
    EXPECT_EQ(s.tryUtility(oil), 0);
    EXPECT_NEAR(accepted(), 389.185, 0.001) << c;
    s.getUtilities()->removeAll();
  }
  // No flow: the medium leaves at the target.
  configure(33);
  oil.setMolarFlowRate(0.0);
  EXPECT_EQ(sub.tryUtility(oil), 0);
  EXPECT_EQ(accepted(), 353.15);
}

TEST_F(ReturnTemperatureTest, ExternalExchangerAtEqualAndNearlyEqualCapacityRates) {
  configure(35);
  sub.setStream(processStream(0.05));
  EXPECT_EQ(sub.tryUtility(oil), 0);
  EXPECT_NEAR(accepted(), 395.217, 0.001);

  SubModelUtility near;
  near.setCalculationCase(35);
  near.setLiquidServiceU(500.0);
  near.setArea(5.0);
  near.setTargetTemperature(353.15);
  near.setHeatDuty(1e6);
  near.setStream(processStream(0.05 / 1.001));
  EXPECT_EQ(near.tryUtility(oil), 0);
  ASSERT_EQ(near.getUtilities()->getCount(), 1);
  EXPECT_NEAR(near.getUtilities()->getAt(0).getReturnTemperature(), 395.217, 0.01);
}

TEST_F(ReturnTemperatureTest, ExternalExchangerWithoutACapacityRate) {
  configure(35);
  sub.setStream(processStream(0.0));
  sub.setForced(true);
  EXPECT_EQ(sub.tryUtility(oil), 0);
  EXPECT_EQ(accepted(), 423.15);  // no process capacity: the supply temperature
  oil.setMolarFlowRate(0.0);
  sub.getUtilities()->removeAll();
  EXPECT_EQ(sub.tryUtility(oil), 0);
  EXPECT_EQ(accepted(), 353.15);  // no utility capacity: the target
}

TEST_F(ReturnTemperatureTest, InLineExchangerTakesTheStreamsHeatRate) {
  configure(6);
  sub.setStream(processStream(0.01));
  EXPECT_EQ(sub.tryUtility(oil), 0);
  // The stream needs 0.01 * 75300 * 55 W; the oil gives it up at 0.05 kmol/s.
  EXPECT_NEAR(accepted(), 423.15 - 0.01 * 55.0 / 0.05, 1e-6);
}

TEST_F(ReturnTemperatureTest, ByApproachWithAndWithoutADuration) {
  configure(20);
  EXPECT_EQ(sub.tryUtility(oil), 0);
  EXPECT_DOUBLE_EQ(accepted(), 353.15 + test::kMinimumApproachDefault);
  SubModelUtility timed;
  prepare(timed, 298.15, 353.15, 1.5e5, 100.0);
  EXPECT_EQ(timed.tryUtility(oil), 0);
  ASSERT_EQ(timed.getUtilities()->getCount(), 1);
  EXPECT_NEAR(timed.getUtilities()->getAt(0).getReturnTemperature(),
              423.15 - 1.5e3 / (0.05 * test::kTestMediumHeatCapacity), 1e-6);
  // A condensing medium returns at its supply temperature.
  SubModelUtility condensing;
  prepare(condensing, 298.15, 353.15, 1e6);
  Utility steam = available(test::kSteamID);
  steam.setReturnTemperature(400.0);
  EXPECT_EQ(condensing.tryUtility(steam), 0);
  EXPECT_EQ(condensing.getUtilities()->getAt(0).getReturnTemperature(), 423.15);
}

}  // namespace
}  // namespace bw
