// U-based heating through an external exchanger: the heating time against the
// effectiveness-NTU solution of a circulated, well-mixed batch, level heating, the condensing
// coefficient a small utility flow allows, and the utility flow worked out from a fixed
// return temperature against a brute-force root of the exchanger's energy balance.
//
// Fixture: 100 kmol of Test Liquid 18 (75300 J/(kmol K)) at 293.15 K circulated at 0.2 kmol/s
// (Cw = 15060 W/K) through an exchanger of 5 m2, to 353.15 K.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "database/OperationDefaultsSet.h"
#include "equipment/AvailableUtilities.h"
#include "submodels/heat/SubModelHeatExchangerUBased.h"
#include "support/HeatSubModelFixture.h"
#include "support/NeighbourFakes.h"

namespace bw {
namespace {

using Exchanger = SubModelHeatExchangerUBased;

constexpr double kCp = 75300.0;
constexpr double kLatent = 4.0e7;
constexpr double kMoles = 100.0;
constexpr double kT1 = 293.15, kTf = 353.15;
constexpr double kCirculation = 0.2;        // kmol/s
constexpr double kCw = kCirculation * kCp;  // 15060 W/K
constexpr double kStart = 20.0;             // s

// Effectiveness-NTU of one exchanger (Incropera, table 11.3), on the smaller capacity rate.
double effectivenessOnMinimum(bool coCurrent, double c1, double c2, double ua) {
  const double cmin = std::min(c1, c2), r = cmin / std::max(c1, c2), ntu = ua / cmin;
  if (coCurrent) return (1.0 - std::exp(-ntu * (1.0 + r))) / (1.0 + r);
  if (std::fabs(r - 1.0) < 1e-12) return ntu / (1.0 + ntu);
  const double e = std::exp(-ntu * (1.0 - r));
  return (1.0 - e) / (1.0 - r * e);
}

// The utility flow F (kmol/s) at which the exchanger moves F cu |Ts - Tr|, found by bisection
// on the energy balance F cu |Ts - Tr| = eps Cmin |Ts - T| over 1e-9..1e3 kmol/s.
double bruteForceFlow(bool coCurrent, double ts, double tr, double cu, double cp, double t, double w, double ua) {
  const double cw = cp * w;
  const auto balance = [&](double f) {
    return f * cu * std::fabs(ts - tr) -
           effectivenessOnMinimum(coCurrent, f * cu, cw, ua) * std::min(f * cu, cw) * std::fabs(ts - t);
  };
  double lo = 1e-9, hi = 1e3;
  for (int i = 0; i < 300; ++i) {
    const double mid = 0.5 * (lo + hi);
    (balance(mid) < 0.0 ? lo : hi) = mid;
  }
  return 0.5 * (lo + hi);
}

class SubModelHeatExchangerUBasedTest : public ::testing::Test {
 protected:
  SubModelHeatExchangerUBasedTest() { fixture.useWaterThenSteam(); }

  void prepare(Exchanger& sub, const std::string& arrangement, EquipmentUnit* unit = nullptr) {
    Contents contents = test::testLiquid(kMoles, kT1);
    contents.setTime(kStart);
    contents.setEquipmentUnit(unit ? unit : vessel.get());
    sub.setContents(contents);
    sub.setFinalTemperature(kTf);
    sub.setCalculationCase(35);
    sub.setLiquidServiceU(500.0);
    sub.setCondensingServiceU(1000.0);
    sub.setHeatExchangerUnit(exchanger.get());
    sub.setCirculationRate(kCirculation);
    sub.setFlowArrangement(arrangement);
    sub.setOwnerCalculationCase(35);
  }

  // Level heating: contents at t (K) and no final temperature, so only the extra heat (J)
  // moves, counter-current.
  void prepareLevel(Exchanger& sub, double t, double extraHeat) {
    Contents contents = test::testLiquid(kMoles, t);
    contents.setTime(kStart);
    contents.setEquipmentUnit(vessel.get());
    sub.setContents(contents);
    sub.setLiquidServiceU(500.0);
    sub.setCondensingServiceU(1000.0);
    sub.setHeatExchangerUnit(exchanger.get());
    sub.setCirculationRate(kCirculation);
    sub.setFlowArrangement("CounterCurrent");
    sub.setExtraHeat(extraHeat);
  }

  test::HeatSubModelFixture fixture;
  test::ScopedDisplayUnits units{{}};
  std::unique_ptr<test::TestEquipmentUnit> vessel = test::makeFiveSquareMetreVessel();
  std::unique_ptr<test::TestEquipmentUnit> exchanger = test::makeFiveSquareMetreExchanger();
};

TEST_F(SubModelHeatExchangerUBasedTest, HeatingTimesFollowTheEffectivenessOfEachArrangement) {
  // Hot liquid at 0.5 kmol/s (Cu = 37650 W/K), Ul 500: G = exp(Ul A (1/Cu - 1/Cw)) = 0.905198.
  // Steam at 413.15 K, Uc 1000.
  struct Case {
    const char* arrangement;
    long service;
    double flow;
    double duration;
    std::vector<long> messages;
  };
  const Case cases[] = {
      {"CounterCurrent", test::kHotLiquidID, 0.5, 2082.75, {}},
      {"cocurrent", test::kHotLiquidID, 0.5, 2089.59, {}},
      {"CounterCurrent", test::kMediumSteam140ID, 0.02, 1226.74, {}},
      {"", test::kHotLiquidID, 0.5, 2082.75, {10000477}},  // default 283: CounterCurrent
  };
  for (const Case& c : cases) {
    Exchanger sub;
    prepare(sub, c.arrangement);
    sub.setUtility(test::utilityWithFlow(c.service, c.flow));
    sub.run();
    EXPECT_NEAR(sub.getDuration(), c.duration, 0.01) << c.arrangement << " " << c.service;
    EXPECT_EQ(test::messageCodes(sub), c.messages) << c.arrangement;
    EXPECT_NEAR(sub.getHeatDuty(), kMoles * kCp * (kTf - kT1), 1e-3);
    EXPECT_EQ(sub.getHeatTransferArea(), 5.0);
    const Array<double> T = sub.getTemperatureProfile();
    ASSERT_EQ(T.getCount(), 21);
    EXPECT_EQ(T[0], kT1);
    EXPECT_NEAR(T[20], kTf, 1e-6);
    // The loop: out of the vessel at T1 and W, back at Tf; the utility booked on the exchanger.
    ASSERT_EQ(sub.getStreams()->getCount(), 2);
    const Stream& out = (*sub.getStreams())[0];
    const Stream& back = (*sub.getStreams())[1];
    EXPECT_NEAR(out.getMoleFlowRate(), kCirculation, 1e-12);
    EXPECT_EQ(out.getTemperature(), kT1);
    EXPECT_EQ(out.getFromUnit(), vessel.get());
    EXPECT_EQ(out.getToUnit(), exchanger.get());
    EXPECT_EQ(back.getTemperature(), kTf);
    EXPECT_EQ(back.getFromUnit(), exchanger.get());
    EXPECT_EQ(back.getToUnit(), vessel.get());
    EXPECT_NEAR(back.getEndTime(), kStart + sub.getDuration(), 1e-9);
    ASSERT_EQ(sub.getUtilities()->getCount(), 1);
    test::expectRecordedUse((*sub.getUtilities())[0], sub.getHeatDuty(), kStart, kStart + sub.getDuration(),
                            exchanger.get());
  }
  // The medium leaves counter-current at Ts - (Ts - T)(G - 1) R / (G R - 1), R = Cw / Cu.
  Exchanger counter;
  prepare(counter, "CounterCurrent");
  counter.setUtility(test::utilityWithFlow(test::kHotLiquidID, 0.5));
  counter.run();
  const double G = 0.905198, R = kCw / (0.5 * kCp);
  const Array<double> back = counter.getUtilityReturnTemperatureProfile();
  ASSERT_EQ(back.getCount(), 21);
  EXPECT_NEAR(back[0], 423.15 - 130.0 * (G - 1.0) * R / (G * R - 1.0), 1e-4);
  const int area = test::findResultRow(counter, "Heat Exchanger Area");
  ASSERT_GE(area, 0);
  EXPECT_EQ((*counter.getResultBases())[area], "Defined");
}

TEST_F(SubModelHeatExchangerUBasedTest, AnArrangementOtherThanCoCurrentIsCounterCurrentThroughout) {
  fixture.project().runSql(
      fixture.project().projectPath(),
      "UPDATE [PREFER-OperationDefaults] SET CurrentValueUOM = 'Parallel' WHERE OPDefaultID = 283;");
  COperationDefaultsSet::Destroy();
  Exchanger timed;
  prepare(timed, "");
  timed.setUtility(test::utilityWithFlow(test::kHotLiquidID, 0.5));
  timed.run();
  EXPECT_EQ(timed.getFlowArrangement(), "Parallel");
  EXPECT_EQ(test::messageCodes(timed), std::vector<long>{10000477});
  EXPECT_NE((*timed.getMessages())[0].find("Parallel"), std::string::npos);
  EXPECT_NEAR(timed.getDuration(), 2082.75, 0.01);

  // The worked-out flow too: the hot liquid returning at 383.15 K.
  Utility hot = test::utilityWithFlow(test::kHotLiquidID, 0.5, 1);
  hot.setReturnTemperature(383.15);
  Exchanger workedOut;
  prepare(workedOut, "");
  workedOut.setUtility(hot);
  workedOut.run();
  const Array<double> F = workedOut.getUtilityFlowProfile();
  const Array<double> T = workedOut.getTemperatureProfile();
  ASSERT_EQ(F.getCount(), 9);
  for (int i = 0; i <= 8; i += 4)
    EXPECT_NEAR(F[i], bruteForceFlow(false, 423.15, 383.15, kCp, kCp, T[i], kCirculation, 2500.0), 1e-5 * F[i]) << i;
  // The booked flow carries the duty: F cu (Ts - Tr) t = Q (within the trapezoid rules on 8
  // intervals, in time for the flow and in temperature for the time).
  ASSERT_EQ(workedOut.getUtilities()->getCount(), 1);
  EXPECT_NEAR((*workedOut.getUtilities())[0].getMolarFlowRate(),
              workedOut.getHeatDuty() / (kCp * 40.0 * workedOut.getDuration()),
              5e-3 * (*workedOut.getUtilities())[0].getMolarFlowRate());
}

TEST_F(SubModelHeatExchangerUBasedTest, LevelHeatingMovesOnlyTheExtraHeat) {
  // No final temperature: the contents stay at T1 and 10 MJ cross at eps Cw (Ts - T1).
  const double extra = 1e7;
  const double G = std::exp(2500.0 * (1.0 / (0.5 * kCp) - 1.0 / kCw)), R = kCw / (0.5 * kCp);
  struct Case {
    long service;
    double flow;
    double effectiveness, supply;
  };
  const Case cases[] = {
      {test::kHotLiquidID, 0.5, (1.0 - G) / (1.0 - G * R), 423.15},
      {test::kMediumSteam140ID, 0.02, 1.0 - std::exp(-1000.0 * 5.0 / kCw), 413.15},
  };
  for (const Case& c : cases) {
    Exchanger sub;
    prepareLevel(sub, kT1, extra);
    sub.setUtility(test::utilityWithFlow(c.service, c.flow));
    sub.run();
    EXPECT_NEAR(sub.getHeatDuty(), extra, 1e-6) << c.service;
    EXPECT_NEAR(sub.getDuration(), extra / (c.effectiveness * kCw * (c.supply - kT1)), 1e-6) << c.service;
    for (double T : sub.getTemperatureProfile()) EXPECT_EQ(T, kT1);
  }
  // Steam whose flow is worked out: a steady eps Cw (Ts - T1) / L over E / (eps Cw (Ts - T1)).
  Exchanger steam;
  Contents contents = test::testLiquid(kMoles, kT1);
  contents.setEquipmentUnit(vessel.get());
  steam.setContents(contents);
  steam.setCondensingServiceU(1000.0);
  steam.setHeatExchangerUnit(exchanger.get());
  steam.setCirculationRate(kCirculation);
  steam.setExtraHeat(extra);
  steam.setUtility(test::utilityWithFlow(test::kMediumSteam140ID, 0.001, 1));
  steam.run();
  const double eps = 1.0 - std::exp(-1000.0 * 5.0 / kCw);
  EXPECT_NEAR(steam.getDuration(), extra / (eps * kCw * 120.0), 1e-6);
  for (double T : steam.getTemperatureProfile()) EXPECT_EQ(T, kT1);
  for (double F : steam.getUtilityFlowProfile()) EXPECT_NEAR(F, eps * kCw * 120.0 / kLatent, 1e-12);
  ASSERT_EQ(steam.getUtilities()->getCount(), 1);
  EXPECT_NEAR((*steam.getUtilities())[0].getMolarFlowRate() * kLatent * steam.getDuration(), extra, 1e-3);
}

// Contents held at the utility's own supply temperature leave no temperature difference to
// move the extra heat across: the utility cannot serve (steam no warmer than the contents
// counts as cooling; water returning no warmer than it came runs against its supply), so
// with nothing else available (10000081) the time is 0 and nothing is booked, never infinite.
TEST_F(SubModelHeatExchangerUBasedTest, LevelHeatingAtTheSupplyTemperatureTakesNoTime) {
  getAvailableUtilityList().removeAll();
  struct Case {
    long service;
    double supply;     // K
    double extraHeat;  // J
    long refusal;      // why the utility cannot serve
  };
  const Case cases[] = {
      {test::kMediumSteam140ID, 413.15, 1e7, 10000579},
      {test::kCoolingWaterID, 303.15, -1e7, 10000584},
  };
  for (const Case& c : cases) {
    Exchanger sub;
    prepareLevel(sub, c.supply, c.extraHeat);
    sub.setUtility(test::utilityWithFlow(c.service, 0.5));
    EXPECT_EQ(sub.run(), 0) << c.service;
    EXPECT_EQ(sub.getDuration(), 0.0) << c.service;
    EXPECT_EQ(sub.getUtilities()->getCount(), 0) << c.service;
    EXPECT_EQ(test::messageCodes(sub), (std::vector<long>{10000080, c.refusal, 10000081})) << c.service;
    EXPECT_TRUE(sub.getTimeProfile().isEmpty()) << c.service;
  }
}

TEST_F(SubModelHeatExchangerUBasedTest, AnExchangerTooWeakForTheFixedReturnBooksNoFlowAndNoTime) {
  // Ul A = 5e-4 W/K: co-current, no flow returns the medium at 383.15 K; the times between
  // points of no flow add nothing rather than without bound.
  Utility hot = test::utilityWithFlow(test::kHotLiquidID, 0.5, 1);
  hot.setReturnTemperature(383.15);
  Exchanger sub;
  prepare(sub, "CoCurrent");
  sub.setLiquidServiceU(1e-4);
  sub.setUtility(hot);
  sub.run();
  for (double F : sub.getUtilityFlowProfile()) EXPECT_EQ(F, 0.0);
  EXPECT_EQ(sub.getDuration(), 0.0);
  for (double t : sub.getTimeProfile()) EXPECT_EQ(t, kStart);
  ASSERT_EQ(sub.getUtilities()->getCount(), 1);
  EXPECT_EQ((*sub.getUtilities())[0].getMolarFlowRate(), 0.0);
}

TEST_F(SubModelHeatExchangerUBasedTest, ASmallCondensingUtilityLowersTheCoefficientToItsFlow) {
  // At 0.005 kmol/s the steam carries 200 kW, less than eps Cw (Ts - T1) = 510 kW at Uc 1000.
  const double flow = 0.005;
  Exchanger sub;
  prepare(sub, "CounterCurrent");
  sub.setUtility(test::utilityWithFlow(test::kMediumSteam140ID, flow));
  sub.run();
  EXPECT_EQ(test::messageCodes(sub), std::vector<long>{10000161});
  const double uc = std::log(120.0 / (120.0 - kLatent * flow / kCw)) * kCw / 5.0;
  EXPECT_NEAR(sub.getCondensingServiceU(), uc, 1e-9);
  // With it the exchanger takes exactly the steam's heat at the start.
  EXPECT_NEAR((1.0 - std::exp(-uc * 5.0 / kCw)) * kCw * 120.0, kLatent * flow, 1e-6);
  EXPECT_NEAR(sub.getDuration(), kMoles * std::log(2.0) / ((1.0 - std::exp(-uc * 5.0 / kCw)) * kCirculation), 1e-6);
  EXPECT_GT(sub.getDuration(), 1226.74);
}

TEST_F(SubModelHeatExchangerUBasedTest, FlowSolversMatchABruteForceRootOfTheEnergyBalance) {
  // Heating from 423.15 K and cooling from 283.15 K; Ul A = 2500 W/K; W = 0.2 kmol/s.
  struct Case {
    double ts, tr, t;
  };
  const Case cases[] = {
      {423.15, 418.0, 293.15}, {423.15, 410.0, 330.0},  {423.15, 393.15, 293.15}, {423.15, 393.15, 350.0},
      {423.15, 360.0, 350.0},  {423.15, 300.0, 293.15}, {283.15, 320.0, 350.0},   {283.15, 349.0, 360.0},
  };
  for (const Case& c : cases) {
    for (bool coCurrent : {false, true}) {
      const double expected = bruteForceFlow(coCurrent, c.ts, c.tr, kCp, kCp, c.t, kCirculation, 2500.0);
      const double solved = coCurrent
                                ? Exchanger::coCurrentUtilityFlow(c.ts, c.tr, kCp, kCp, c.t, kCirculation, 2500.0)
                                : Exchanger::counterCurrentUtilityFlow(c.ts, c.tr, kCp, kCp, c.t, kCirculation, 2500.0);
      EXPECT_NEAR(solved, expected, 1e-5 * expected) << (coCurrent ? "co " : "counter ") << c.tr << " " << c.t;
    }
  }
  // The counter-current residual also vanishes where both capacity rates are equal (0.2
  // kmol/s here), whatever the return temperature; that flow returns the medium at 404.6 K,
  // not at 393.15 K, and is not taken.
  EXPECT_NEAR(Exchanger::utilityFlowResidual(kCirculation, 423.15, 393.15, kCp, kCp, 293.15, kCirculation, 2500.0), 0.0,
              1e-12);
  EXPECT_NEAR(Exchanger::counterCurrentUtilityFlow(423.15, 393.15, kCp, kCp, 293.15, kCirculation, 2500.0), 0.117392,
              1e-6);
  // A co-current Newton that finds no flow (a medium asked to leave warmer than the contents
  // it cools) answers the size of its start value, 0.5 / ((0 - 1/Cw) cu), never a negative flow.
  EXPECT_NEAR(Exchanger::coCurrentUtilityFlow(283.15, 300.0, kCp, kCp, 293.15, 0.01, 1e5), 0.005, 1e-15);
  EXPECT_NEAR(Exchanger::coCurrentUtilityFlow(283.15, 300.0, kCp, kCp, 293.15, 0.2, 2500.0), 0.1, 1e-15);
  // No data, no flow.
  EXPECT_EQ(Exchanger::coCurrentUtilityFlow(423.15, 423.15, kCp, kCp, 293.15, kCirculation, 2500.0), 0.0);
  EXPECT_EQ(Exchanger::counterCurrentUtilityFlow(423.15, 393.15, 0.0, kCp, 293.15, kCirculation, 2500.0), 0.0);
}

TEST_F(SubModelHeatExchangerUBasedTest, TheWallCountsForItsOwnCaseAndAnEmptyVesselDoesNothing) {
  const auto walled = test::makeFiveSquareMetreVessel(2000.0, 50.0, 500.0);
  for (int owner : {35, 33, 20}) {
    Exchanger sub;
    prepare(sub, "CounterCurrent", walled.get());
    sub.setOwnerCalculationCase(owner);
    sub.setUtility(test::utilityWithFlow(test::kMediumSteam140ID, 0.1));
    sub.run();
    const double wall = owner == 35 ? 0.5 * 2000.0 * 500.0 * 60.0 : 0.0;
    EXPECT_NEAR(sub.getHeatDuty(), kMoles * kCp * 60.0 + wall, 1e-3) << owner;
  }
  Exchanger empty;
  prepare(empty, "CounterCurrent");
  empty.setContents(Contents());
  empty.setUtility(test::utilityWithFlow(test::kMediumSteam140ID, 0.1));
  empty.run();
  EXPECT_TRUE(empty.getStreams()->isEmpty());
  EXPECT_TRUE(empty.getMessages()->isEmpty());
  EXPECT_EQ(empty.getDuration(), 0.0);

  // No utility anywhere: the loop is built but not booked.
  getAvailableUtilityList().removeAll();
  Exchanger none;
  prepare(none, "CounterCurrent");
  none.run();
  EXPECT_EQ(test::messageCodes(none), std::vector<long>{10000078});
  EXPECT_TRUE(none.getStreams()->isEmpty());
  EXPECT_TRUE(none.getUtilities()->isEmpty());
}

}  // namespace
}  // namespace bw
