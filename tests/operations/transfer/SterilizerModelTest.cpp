/*
 * Feeds a BatchTransferThroughSterilizerModel by hand, runs it and compares its duties,
 * temperatures, durations, streams, messages and contents states with figures worked out from heat
 * capacity and temperature differences. The fixture supplies the vessels, the sterilizer unit and
 * a project file of defaults. A test calls prepare or prepareAll first, overrides single inputs
 * after that, and calls run last, because the results are read from the model only once it has
 * run. Tests that depend on particular defaults rewrite them through reloadDefaults before they
 * read a default or run a model.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "database/OperationDefaultsSet.h"
#include "equipment/EquipmentUnit.h"
#include "foundation/Stream.h"
#include "operations/transfer/BatchTransferThroughSterilizerModel.h"
#include "support/ContentsTestSupport.h"
#include "support/HeatTestMedia.h"
#include "support/HostDoubles.h"
#include "support/ModelRows.h"
#include "support/NeighbourFakes.h"
#include "support/ProjectDefaults.h"
#include "support/SplitTransferFixture.h"
#include "support/UtilityFixture.h"

namespace bw {
namespace {

using test::hasMessageCode;
using test::messageTexts;
using test::SplitTransferFixture;

constexpr long kSterilizerModelSource = 101;
constexpr double kCp = 75300.0;  // J/(kmol K) of Test Liquid 18
constexpr double kSourceT = 298.15;
constexpr double kSterilizationT = 413.15;
constexpr double kPreheatedT = 373.15;
constexpr double kOutletT = 313.15;

// Looks up the last result row with this description. A missing row is recorded as a failure but
// does not stop the test: the caller gets 0.0 and its own comparison then usually fails as well,
// so look at the first message.
double rowValue(const Model& m, const std::string& description) {
  const std::optional<test::Row> row = test::lastRow(m, description);
  EXPECT_TRUE(row.has_value()) << description;
  return row ? row->value : 0.0;
}

class SterilizerModelTest : public ::testing::Test {
 protected:
  void reloadDefaults(const std::vector<test::DefaultRow>& rows) {
    fixture.runSql(fixture.projectPath(), test::defaultsSql(rows));
    // The defaults set is a shared singleton, so new rows in the project file count only once it
    // is built again. Keep the order: write the rows, drop the old set, then fetch a new one.
    COperationDefaultsSet::Destroy();
    COperationDefaultsSet::Instance();
  }
  // 10 kmol of Test Liquid 18 at 298.15 K in R-101 through ST-831 into an empty R-2, in 600 s.
  void prepare(BatchTransferThroughSterilizerModel& m) {
    m.setSourceContents(*fixture.vessel(kSterilizerModelSource, test::testLiquidContents(10.0, kSourceT))->getLastContentsAtEnd());
    m.setDestinationContents(*fixture.vessel(test::kReceiverIds[0])->getLastContentsAtEnd());
    m.setSterilizerUnit(fixture.addFacilityUnit(test::kSterilizerId));
    m.setTransferTime(600.0);
  }
  // prepare, then all of it sterilized at 413.15 K, preheated to `preheated` and out at 313.15 K.
  void prepareAll(BatchTransferThroughSterilizerModel& m, double preheated = kPreheatedT) {
    prepare(m);
    m.setPercent(100);
    m.setSterilizationTemperature(kSterilizationT);
    m.setPreheaterOutletTemperature(preheated);
    m.setOutletTemperature(kOutletT);
  }
  // kmol that left the source's liquid.
  static double moved(const Model& m) {
    // States 0 and 1 are the source before and after the transfer; state 3, used in other checks,
    // is the destination at the end. Vapour is left out, so gas in the source would not count as
    // moved.
    const Array<Contents>& states = *m.getContentsStates();
    return states[0].getNonVaporMoles() - states[1].getNonVaporMoles();
  }

  SplitTransferFixture fixture;
  // Declared after the fixture, so it is constructed after it and destroyed before it.
  test::MessageCapture shown;
};

TEST_F(SterilizerModelTest, TheRegenerativePreheaterBalancesTheHotAndColdStreams) {
  BatchTransferThroughSterilizerModel m;
  prepareAll(m);
  // A duty already recorded on the named utility does not bring it in a second time.
  Utility steam(test::kSteamID);
  steam.setHeatDuty(1.0);
  m.setHeatingUtility(steam);
  m.setCoolingUtility(Utility(test::kCoolingWaterID));
  m.run();

  const double n = 10.0;
  // The hot stream gives the cold one its preheat: T_S - T_ci = T_P - T_src.
  const double coolerInlet = kSterilizationT - (kPreheatedT - kSourceT);
  ASSERT_NEAR(coolerInlet, 338.15, 1e-9);
  EXPECT_NEAR(rowValue(m, "Cooler Inlet Temperature"), coolerInlet, 1e-6);
  EXPECT_NEAR(rowValue(m, "Cold Stream Preheater Outlet Temperature"), kPreheatedT, 1e-6);
  // With 75300 J/(kmol K) and 10 kmol, the 75 K preheat is 56.475 MJ, the remaining 40 K up to
  // sterilization is 30.12 MJ, and the 25 K drop from 338.15 to 313.15 is -18.825 MJ.
  const double preheat = n * kCp * (kPreheatedT - kSourceT);
  const double heat = n * kCp * (kSterilizationT - kPreheatedT);
  const double cool = n * kCp * (kOutletT - coolerInlet);
  EXPECT_NEAR(m.getPreheaterDuty(), preheat, 1e-6 * preheat);
  EXPECT_NEAR(m.getHeatingDuty(), heat, 1e-6 * heat);
  // The cooling duty is negative by convention, so its tolerance needs the absolute value; a
  // negative tolerance could never be met.
  EXPECT_NEAR(m.getCoolingDuty(), cool, 1e-6 * std::fabs(cool));
  EXPECT_NEAR(rowValue(m, "Preheater Duty"), preheat, 1e-6 * preheat);
  EXPECT_NEAR(rowValue(m, "Heating Duty"), heat, 1e-6 * heat);
  EXPECT_NEAR(rowValue(m, "Cooling Duty"), cool, 1e-6 * std::fabs(cool));

  // Each exchanger brings one utility, the one the operation names.
  ASSERT_EQ(m.getUtilities()->getCount(), 2);
  EXPECT_EQ((*m.getUtilities())[0].getName(), "Steam");
  EXPECT_EQ((*m.getUtilities())[1].getName(), "Cooling Water");
  // The message comes once for each exchanger, in the same order as the utilities, and names both
  // the utility and the job it does.
  const std::vector<std::string> served = messageTexts(m, 10000412);
  ASSERT_EQ(served.size(), 2u);
  const std::string& heatUp = served[0];
  const std::string& coolDown = served[1];
  EXPECT_NE(heatUp.find("Steam"), std::string::npos);
  EXPECT_NE(heatUp.find("the heat-up"), std::string::npos);
  EXPECT_NE(coolDown.find("Cooling Water"), std::string::npos);
  EXPECT_NE(coolDown.find("the cool-down"), std::string::npos);

  const Array<Stream>& streams = *m.getStreams();
  ASSERT_GE(streams.getCount(), 2);
  EXPECT_EQ(streams[0].getDescription(), "Transfer stream from R-101 to ST-831.");
  EXPECT_EQ(streams[1].getDescription(), "Transfer stream from ST-831 to R-2.");
  EXPECT_DOUBLE_EQ(streams[1].getTemperature(), kOutletT);
  EXPECT_NEAR(streams[1].getTotalMoles(), n, 1e-9);
  EXPECT_DOUBLE_EQ(m.getDuration(), 600.0);
  const Array<Contents>& states = *m.getContentsStates();
  EXPECT_NEAR(states[3].getTemperature(), kOutletT, 1e-9);
  EXPECT_DOUBLE_EQ(states[3].getTime(), 600.0);
  test::expectMaterialBalance(m);
}

TEST_F(SterilizerModelTest, TheApproachLimitsThePreheater) {
  // Default 147 is the smallest temperature difference allowed in the preheater. With 20 K the
  // cold stream may reach at most 413.15 - 20 = 393.15 K, so the 400 K asked for below is cut back
  // and message 10000416 appears.
  reloadDefaults({{147, 20.0, "K"}});
  ASSERT_DOUBLE_EQ(SplitTransferFixture::defaultValue(147), 20.0);
  for (const char* unit : {"", "F"}) {
    SCOPED_TRACE(unit);
    test::ScopedDisplayUnits units{{{"Temperature", unit}}};
    BatchTransferThroughSterilizerModel m;
    prepareAll(m, 400.0);
    m.run();
    EXPECT_TRUE(hasMessageCode(m, 10000416));
    const std::optional<test::Row> approach = test::lastRow(m, "Preheater approach temperature");
    ASSERT_TRUE(approach.has_value());
    EXPECT_EQ(approach->basis, "Default:");
    EXPECT_EQ(approach->unit, unit);
    // A temperature difference converts by the factor 1.8 alone, without the 32 degree offset: 20
    // K is shown as 36 F.
    EXPECT_NEAR(approach->value, *unit ? 36.0 : 20.0, 1e-9);
    // Rows carry values in the display unit while these literals are in kelvin, so they are
    // compared only in the pass that does not use F.
    if (!*unit) {
      EXPECT_NEAR(rowValue(m, "Cold Stream Preheater Outlet Temperature"), 393.15, 1e-6);
      EXPECT_NEAR(rowValue(m, "Cooler Inlet Temperature"), 318.15, 1e-6);
      // The cold stream gains 393.15 - 298.15 = 95 K and the hot one loses the same, ending at
      // 318.15 K. The heater then has only the last 20 K to supply.
      const double preheat = 10.0 * kCp * (kSterilizationT - 318.15);
      EXPECT_NEAR(m.getPreheaterDuty(), preheat, 1e-6 * preheat);
      EXPECT_NEAR(m.getHeatingDuty(), 10.0 * kCp * (kSterilizationT - 393.15), 1e-6 * preheat);
    }
    test::expectMaterialBalance(m);
  }
}

TEST_F(SterilizerModelTest, AmountTimeAndTemperatureRules) {
  reloadDefaults({{141, 60.0, "percent"}});
  const double byDefault = SplitTransferFixture::defaultValue(141);
  const double minimum = SplitTransferFixture::defaultValue(112);
  const double q = SplitTransferFixture::defaultValue(140);
  const double approach = SplitTransferFixture::defaultValue(147);
  // The table below rests on these defaults: 60 percent turns 10 kmol into 6, the minimum time
  // must exceed the 10 s of the quick case, and the default flow must be positive because it is a
  // divisor.
  ASSERT_DOUBLE_EQ(byDefault, 60.0);
  ASSERT_GT(approach, 0.0);
  ASSERT_GT(minimum, 10.0);
  ASSERT_GT(q, 0.0);
  constexpr double kNot = 0.0;  // not given
  // One row of inputs followed by the expected results. heatFrom and coolFrom are the temperatures
  // at which the heater and the cooler take over; 0 there means the exchanger must have no duty.
  struct Case {
    const char* name;
    double tS, tP, tC;
    double percent, amount, time, flow;
    std::vector<long> messages;
    double moved;       // kmol
    double duration;    // s
    double heatFrom;    // K; 0: no heater
    double coolFrom;    // K; 0: no cooler
    double outletT;     // K of the outlet stream
  };
  // When both a time and a flow rate are given, neither is used: the default flow sets the
  // duration, as 10 kmol divided by volume flow times molar density.
  const double viaDefault = 10.0 / (q * test::kSiblingDensity);
  const Case cases[] = {
      {"sterilized at the source temperature", kSourceT, kNot, 288.15, 100, 0, 600, 0, {10000417}, 10, 600, 0,
       kSourceT, 288.15},
      {"no preheater outlet temperature", kSterilizationT, kNot, kOutletT, 100, 0, 600, 0, {10000414}, 10, 600,
       kSourceT, kSterilizationT, kOutletT},
      {"preheater outlet below the source", kSterilizationT, 290.0, kOutletT, 100, 0, 600, 0, {10000420}, 10, 600,
       kSourceT, kSterilizationT, kOutletT},
      // Preheated to T_S, the hot stream would leave at T_src: the approach holds it back.
      {"preheater outlet above sterilization", kSterilizationT, 420.0, kOutletT, 100, 0, 600, 0,
       {10000415, 10000416, 10000419}, 10, 600, kSterilizationT - approach, 0, kOutletT},
      {"sterilization below the source", 290.0, kNot, 288.15, 100, 0, 600, 0, {10000413, 10000417}, 10, 600, 0,
       kSourceT, 288.15},
      {"no outlet temperature", kSterilizationT, kPreheatedT, kNot, 100, 0, 600, 0, {10000418, 10000419}, 10, 600,
       kPreheatedT, 0, 338.15},
      {"no amount", kSterilizationT, kPreheatedT, kOutletT, 0, 0, 600, 0, {}, 6, 600, kPreheatedT, 338.15, kOutletT},
      {"more than the source holds", kSterilizationT, kPreheatedT, kOutletT, 0, 15, 600, 0, {10000397}, 10, 600,
       kPreheatedT, 338.15, kOutletT},
      {"quicker than the minimum", kSterilizationT, kPreheatedT, kOutletT, 100, 0, 10, 0, {10000150}, 10, minimum,
       kPreheatedT, 338.15, kOutletT},
      {"time and flow rate", kSterilizationT, kPreheatedT, kOutletT, 100, 0, 600, 0.01, {}, 10, viaDefault,
       kPreheatedT, 338.15, kOutletT},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BatchTransferThroughSterilizerModel m;
    prepare(m);
    m.setTransferTime(c.time);
    m.setFlowRate(c.flow);
    m.setPercent(c.percent);
    m.setAmount(c.amount);
    m.setSterilizationTemperature(c.tS);
    m.setPreheaterOutletTemperature(c.tP);
    m.setOutletTemperature(c.tC);
    m.run();
    for (long code : c.messages) EXPECT_TRUE(hasMessageCode(m, code)) << code;
    EXPECT_NEAR(moved(m), c.moved, 1e-9);
    EXPECT_NEAR(m.getDuration(), c.duration, 1e-9 * c.duration);
    const double n = c.moved;
    const double heating = c.heatFrom > 0 ? n * kCp * (std::max(c.tS, kSourceT) - c.heatFrom) : 0.0;
    const double cooling = c.coolFrom > 0 ? n * kCp * (c.outletT - c.coolFrom) : 0.0;
    // The tolerance is scaled to a fixed 100 K span instead of the expected duty, since a row may
    // expect 0 and a relative tolerance would then shrink to nothing.
    EXPECT_NEAR(m.getHeatingDuty(), heating, 1e-6 * n * kCp * 100.0);
    EXPECT_NEAR(m.getCoolingDuty(), cooling, 1e-6 * n * kCp * 100.0);
    // An exchanger that is not needed must report exactly zero, not just a small number, and one
    // that is needed must not report zero.
    EXPECT_EQ(m.getHeatingDuty() == 0.0, c.heatFrom == 0);
    EXPECT_EQ(m.getCoolingDuty() == 0.0, c.coolFrom == 0);
    // Without a preheater outlet temperature, or with one below the source such as 290 against
    // 298.15 K, no heat is exchanged between the streams and the heater starts from the source
    // temperature.
    if (c.tP == kNot || c.tP < kSourceT) {
      EXPECT_EQ(m.getPreheaterDuty(), 0.0);
    }
    EXPECT_NEAR((*m.getStreams())[1].getTemperature(), c.outletT, 1e-6);
    // A time of 10 s marks the one row that is quicker than the minimum. The estimate keeps the
    // time asked for, while the duration is raised to default 112.
    if (c.time == 10) {
      EXPECT_DOUBLE_EQ(rowValue(m, "Estimated Transfer Time"), 10.0);
      EXPECT_DOUBLE_EQ(rowValue(m, "Minimum Transfer Time"), minimum);
    }
    if (c.flow > 0) {
      EXPECT_DOUBLE_EQ(rowValue(m, "Volumetric Flow Rate"), q);
    }
    test::expectMaterialBalance(m);
  }
}

TEST_F(SterilizerModelTest, AYieldSetOfMoreThanOneComponentReactsTheBrothOnItsWay) {
  const PureComponent medium(test::kSiblingMediumID);
  struct Case {
    int count;
    bool gas;  // the product is made as vapour
  };
  // A set with a single component is ignored and the broth passes unchanged; only two or more
  // components make the yield apply. The third pass has the product made as vapour.
  for (const Case c : {Case{1, false}, Case{2, false}, Case{2, true}}) {
    const int count = c.count;
    SCOPED_TRACE(std::to_string(count) + (c.gas ? " with a gas" : ""));
    Array<PureComponent> components = SplitTransferFixture::yieldComponents();
    Array<std::string> phases = SplitTransferFixture::yieldPhases();
    Array<double> values = SplitTransferFixture::yieldValues();
    // The three arrays are parallel, so each removal must take the same index from all of them.
    while (components.getCount() > count) {
      components.removeAt(count);
      phases.removeAt(count);
      values.removeAt(count);
    }
    if (c.gas) phases[1] = "Vapor";
    BatchTransferThroughSterilizerModel m;
    prepareAll(m);
    m.setYieldSpec(components, phases, values);
    m.run();
    // Test Medium 18 weighs as much as Test Liquid 18: 0.4 of the mass is 0.4 of the moles.
    if (!c.gas) {
      // With two components 0.4 of 10 kmol gives 4 kmol of the medium. The gas pass skips this
      // check of the destination's contents and relies on the outlet stream below.
      EXPECT_NEAR((*m.getContentsStates())[3].getComponentMoles(medium), count == 2 ? 4.0 : 0.0, 1e-9);
    }
    // What the sterilizer makes as gas goes on to the destination too.
    EXPECT_NEAR((*m.getStreams())[1].getComponentMoles(medium), count == 2 ? 4.0 : 0.0, 1e-9);
    // Mass holds in every pass, but a reaction turns one component into another, so the material
    // balance is checked only where nothing reacts.
    test::expectMassBalance(m);
    if (count == 1) {
      test::expectMaterialBalance(m);
    }
  }
}

TEST_F(SterilizerModelTest, WithoutADefaultFlowTheMinimumTimeServes) {
  // Time and flow rate given together hand the decision to the default flow, and a flow of zero
  // cannot yield a duration, so the minimum time is the fallback. No temperatures are set either,
  // yet all 10 kmol must still arrive.
  reloadDefaults({{140, 0.0, "Cubic m/h"}});
  BatchTransferThroughSterilizerModel m;
  prepare(m);
  m.setFlowRate(0.01);  // with the time: the default flow decides
  m.setPercent(100);
  m.run();
  EXPECT_TRUE(hasMessageCode(m, 10000070));
  EXPECT_TRUE(hasMessageCode(m, 10000004));
  EXPECT_DOUBLE_EQ(m.getDuration(), SplitTransferFixture::defaultValue(112));
  EXPECT_NEAR(moved(m), 10.0, 1e-9);
  EXPECT_NEAR((*m.getStreams())[1].getTotalMoles(), 10.0, 1e-9);
  test::expectMaterialBalance(m);
}

TEST_F(SterilizerModelTest, NothingToTransferTakesTheMinimumTime) {
  BatchTransferThroughSterilizerModel m;
  // The inputs are set one by one because prepare would fill the source with 10 kmol. Amount, time
  // and temperatures stay unset.
  m.setSourceContents(*fixture.vessel(kSterilizerModelSource)->getLastContentsAtEnd());
  m.setDestinationContents(*fixture.vessel(test::kReceiverIds[0])->getLastContentsAtEnd());
  m.setSterilizerUnit(fixture.addFacilityUnit(test::kSterilizerId));
  m.run();
  EXPECT_TRUE(hasMessageCode(m, 10000145));
  EXPECT_DOUBLE_EQ(m.getDuration(), SplitTransferFixture::defaultValue(112));
  // Even an empty transfer must produce all four contents states, with the destination's last one
  // placed at the end of the minimum time.
  ASSERT_EQ(m.getContentsStates()->getCount(), 4);
  EXPECT_DOUBLE_EQ((*m.getContentsStates())[3].getTime(), m.getDuration());
  // rfind with position 0 tests the start of the text only, so this demands that no stream
  // description begins with "Transfer".
  for (const Stream& s : *m.getStreams()) EXPECT_EQ(s.getDescription().rfind("Transfer", 0), std::string::npos);
  test::expectMaterialBalance(m);
}

}  // namespace
}  // namespace bw
