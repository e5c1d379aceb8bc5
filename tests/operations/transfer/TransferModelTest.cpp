/*
 * Drives BatchTransferModel directly, without an operation or stored step data. Each test takes
 * its model from the test class, which puts contents into a source and a destination vessel and
 * hands the model what the vessels hold at the end; the test then sets parameters, runs the model
 * and reads states, streams, message codes and result rows. States come in pairs, before and
 * after, with the source at 0 and 1 and the destination last; a filter puts its own pair between
 * them. Parameters have to be set before the run, and the results are read only after it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "database/OperationDefaultsSet.h"
#include "foundation/Stream.h"
#include "operations/framework/ConservationCheck.h"
#include "operations/transfer/BatchTransferModel.h"
#include "support/ChargeTransferFixture.h"
#include "support/ContentsTestSupport.h"
#include "support/HeatTestMedia.h"
#include "support/HostDoubles.h"
#include "support/ProjectDefaults.h"

namespace bw {
namespace {

using test::ChargeTransferFixture;

constexpr long kTransferModelSource = 101;
constexpr long kDestination = 1104;  // V-1104, 10 m3

// A run can record several codes, so the tests ask whether one is present and leave order and
// number open.
bool hasCode(const Model& m, long code) {
  return std::find(m.getMessageCodes()->begin(), m.getMessageCodes()->end(), code) != m.getMessageCodes()->end();
}

// The value of the last row of that description; -1 when none.
double rowValue(const Model& m, const std::string& description) {
  // Descriptions and values are parallel arrays: the index found in the one is used in the other.
  // The search runs backwards, so a repeated description yields its latest value.
  const Array<std::string>& rows = *m.getResultDescriptions();
  for (int i = rows.getCount() - 1; i >= 0; --i)
    if (rows[i] == description) return (*m.getResultValues())[i];
  // Tests also use a result >= 0.0 as proof that the row exists. That works only for quantities
  // that cannot be negative themselves.
  return -1.0;
}

void expectConserved(const BatchTransferModel& m) { test::expectMaterialBalance(m); }

// Supplies a fresh fixture for each test and builds models on its two vessels. The destination's
// pointer is kept because some checks need the unit itself, not just the contents the model was
// given; it is null until model() has been called.
class TransferModelTest : public ::testing::Test {
 protected:
  // The model on the source's and destination's contents at time 0.
  std::unique_ptr<BatchTransferModel> model(const Contents& source, const Contents& destination = Contents()) {
    // Both vessels need contents before the model is made, because the results of
    // getLastContentsAtEnd are dereferenced without a check. A destination left out of the call is
    // an empty one.
    BatchEquipmentUnit* from = fixture.vessel(kTransferModelSource, source);
    BatchEquipmentUnit* to = fixture.vessel(kDestination, destination);
    destinationUnit = to;
    auto m = std::make_unique<BatchTransferModel>(*from->getLastContentsAtEnd(), *to->getLastContentsAtEnd());
    return m;
  }
  // What left the source's liquid (the vent streams move only gas).
  static double movedMoles(const BatchTransferModel& m) {
    // Reads the source's pair of states, so it is meaningful only after a run. Leaving vapor out
    // keeps gas that enters or leaves through a vent from counting as transferred.
    const Array<Contents>& states = *m.getContentsStates();
    return states[0].getNonVaporMoles() - states[1].getNonVaporMoles();
  }

  ChargeTransferFixture fixture;
  BatchEquipmentUnit* destinationUnit = nullptr;
  test::MessageCapture shown;
};

// The source holds 10 kmol in every case, so 60 percent is 6 kmol. Each case gives a different mix
// of amount, time and flow and names the time, the message and the default row that must come out
// of it.
TEST_F(TransferModelTest, AmountAndTimeRules) {
  const double q = ChargeTransferFixture::defaultValue(36);          // m3/s
  const double minimum = ChargeTransferFixture::defaultValue(112);   // s
  const double rho = test::kSiblingDensity;                          // kmol/m3 of Test Liquid 18
  ASSERT_GT(q, 0.0);
  ASSERT_GT(minimum, 0.0);
  // Time for 6 kmol at the default flow: the volumetric rate times the molar density is kmol/s.
  // The assertion below keeps this time above the minimum; otherwise the default-flow cases would
  // end up testing the minimum time instead.
  const double defaultTime = 6.0 / (q * rho);
  ASSERT_GT(defaultTime, minimum);
  struct Case {
    const char* name;
    // A 0 in one of these columns stands for a parameter that is not given, although its setter is
    // still called with it.
    double percent, amount, time, flow;
    double moles, seconds;
    long message;            // 0: none expected
    const char* defaultRow;  // row of the defaults used, or ""
  };
  // Flow is in kmol/s, so 6 kmol at 0.02 take 300 s. Given together, 600 s and 0.02 contradict
  // each other, and the expected time is that of the default flow. An estimate of 10 s is raised
  // to the minimum time, and 15 kmol asked of a source with 10 are cut to 10. With no amount at
  // all, the default percentage decides.
  const Case cases[] = {
      {"percent, neither time nor flow", 60, 0, 0, 0, 6, defaultTime, 0, "Volumetric Flow Rate"},
      {"time alone", 60, 0, 600, 0, 6, 600, 0, ""},
      {"flow alone", 60, 0, 0, 0.02, 6, 300, 0, ""},
      {"time and flow", 60, 0, 600, 0.02, 6, defaultTime, 0, "Volumetric Flow Rate"},
      {"below the minimum", 60, 0, 10, 0, 6, minimum, 10000150, "Minimum Transfer Time"},
      {"amount above what is there", 0, 15, 600, 0, 10, 600, 10000210, ""},
      {"nothing given", 0, 0, 600, 0, 10 * ChargeTransferFixture::defaultValue(59) / 100, 600, 10000144,
       "Transfer Percent"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto m = model(test::testLiquidContents(10.0));
    m->setPercent(c.percent);
    m->setAmount(c.amount);
    m->setTransferTime(c.time);
    m->setFlowRate(c.flow);
    m->run();
    EXPECT_NEAR(movedMoles(*m), c.moles, 1e-9);
    // The tolerance is relative to the expected time, since the times in the table differ widely
    // in size.
    EXPECT_NEAR(m->getTransferTime(), c.seconds, 1e-9 * c.seconds);
    EXPECT_NEAR(m->getFlowRate(), c.moles / c.seconds, 1e-9);
    EXPECT_NEAR(m->getDuration(), c.seconds, 1e-9 * c.seconds);
    if (c.message != 0) { EXPECT_TRUE(hasCode(*m, c.message)); }
    // An empty string marks a case without a default row, so its first character is tested before
    // the row is looked up.
    if (*c.defaultRow) { EXPECT_GE(rowValue(*m, c.defaultRow), 0.0); }
    // The row keeps the 10 s that were asked for, while getTransferTime returns the minimum that
    // replaced them.
    if (c.message == 10000150) { EXPECT_DOUBLE_EQ(rowValue(*m, "Estimated Transfer Time"), 10.0); }
    ASSERT_GE(m->getStreams()->getCount(), 1);
    const Stream& transfer = (*m->getStreams())[0];
    EXPECT_NEAR(transfer.getTotalMoles(), c.moles, 1e-9);
    EXPECT_EQ(transfer.getDescription(), "Transfer stream from R-101 to V-1104.");
    expectConserved(*m);
    const Array<Contents>& states = *m->getContentsStates();
    // State 3 is the destination afterwards. It started empty, so it must hold exactly what left
    // the source.
    EXPECT_NEAR(states[3].getNonVaporMoles(), c.moles, 1e-9);
    // The contents start at time 0, so the end state's time equals the transfer time.
    EXPECT_DOUBLE_EQ(states[1].getTime(), c.seconds);
  }
}

// With a filter the material goes through two streams: source to filter, then filter to
// destination. The 60 s lead and the 600 s transfer make 660 s in all; the filtrate starts 60 s
// late and runs for 600 s, so both streams end together.
TEST_F(TransferModelTest, AFilterKeepsItsCakeAndPassesTheFiltrateAfterTheLeadTime) {
  BatchEquipmentUnit* filter = fixture.vessel(test::kFilterId);
  auto m = model(test::makeContents({{LIQUID1, test::kTestLiquidID, 10.0}, {SOLID, test::kSodiumChlorideID, 1.0}},
                                    test::kFixtureAmbient));
  m->setFilterContents(*filter->getLastContentsAtEnd());
  m->setPercent(100);
  m->setTransferTime(600);
  m->setLeadTime(60);
  m->run();
  EXPECT_DOUBLE_EQ(m->getDuration(), 660.0);
  // No percentages given: the defaults, with their rows.
  EXPECT_DOUBLE_EQ(rowValue(*m, "Percent Solids Separated in Cake"), ChargeTransferFixture::defaultValue(52));
  EXPECT_DOUBLE_EQ(rowValue(*m, "Percent Moisture in Cake"), ChargeTransferFixture::defaultValue(12));
  ASSERT_GE(m->getStreams()->getCount(), 2);
  const Stream& transfer = (*m->getStreams())[0];
  const Stream& filtrate = (*m->getStreams())[1];
  EXPECT_EQ(transfer.getToUnit(), filter);
  EXPECT_DOUBLE_EQ(transfer.getEndTime() - transfer.getStartTime(), 660.0);
  EXPECT_DOUBLE_EQ(filtrate.getStartTime(), transfer.getStartTime() + 60.0);
  EXPECT_DOUBLE_EQ(filtrate.getEndTime() - filtrate.getStartTime(), 600.0);
  EXPECT_EQ(filtrate.getFromUnit(), filter);
  // States: source, filter (the cake), destination (the filtrate).
  const Array<Contents>& states = *m->getContentsStates();
  // Three units with a state before and after each. The fixed indexes below rely on this count,
  // which is why it is asserted and not just expected.
  ASSERT_EQ(states.getCount(), 6);
  EXPECT_EQ(states[2].getEquipmentUnit(), filter);
  const PureComponent salt(test::kSodiumChlorideID);
  // The source held 1 kmol of salt, so the kmol left in the cake equal the default separation
  // percentage divided by 100.
  const double keptSalt = states[3].getComponentMoles(salt);
  EXPECT_NEAR(keptSalt, ChargeTransferFixture::defaultValue(52) / 100.0, 1e-9);
  // The destination began empty and may receive the filtrate only, not the whole stream that left
  // the source.
  EXPECT_NEAR(states[5].getNonVaporMoles(), filtrate.getTotalMoles(), 1e-9);
  expectConserved(*m);
}

// A pipe and an elevation are given but no time or flow. A liquid source then needs no default
// flow, while a source that is half solid gets message 10000146 and falls back on the default.
TEST_F(TransferModelTest, GravityFlowNeedsALiquidSource) {
  EquipmentUnit* pipe = fixture.vessel(test::kPipeId);
  struct Case {
    const char* name;
    double saltKmol;  // NaCl 58.44 kg/kmol beside 10 kmol (180.15 kg) of liquid
    bool gravity;
  };
  // 180.15 / 58.44 is about 3.08 kmol of salt, which weighs 180.15 kg, as much as the liquid. That
  // puts the solid share at exactly one half by mass.
  const Case cases[] = {{"liquid", 0.0, true}, {"half solid by mass", 180.15 / 58.44, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<test::PhaseAmount> amounts{{LIQUID1, test::kTestLiquidID, 10.0}};
    // Zero leaves the salt out altogether, so the liquid case has no solid entry at all.
    if (c.saltKmol > 0) amounts.push_back({SOLID, test::kSodiumChlorideID, c.saltKmol});
    auto m = model(test::makeContents(amounts, test::kFixtureAmbient));
    m->setPercent(100);
    m->setPipingUnit(pipe);
    m->setElevation(2.0);
    m->runCase(50);
    EXPECT_EQ(hasCode(*m, 10000146), !c.gravity);
    // The default flow row is the sign of the fallback: it must be there exactly when gravity is
    // not used.
    EXPECT_EQ(rowValue(*m, "Volumetric Flow Rate") >= 0.0, !c.gravity);
    EXPECT_GT(m->getTransferTime(), 0.0);
    expectConserved(*m);
  }
}

// The amount is worked out from what the destination already holds: a target of 5 kmol with 2
// there moves 3, and with 5 there moves nothing and reports 10000541.
TEST_F(TransferModelTest, ATargetAmountMovesOnlyWhatTheDestinationLacks) {
  struct Case {
    const char* name;
    double held, target, moved;
  };
  const Case cases[] = {{"short of it", 2.0, 5.0, 3.0}, {"reached", 5.0, 5.0, 0.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto m = model(test::testLiquidContents(10.0), test::testLiquidContents(c.held));
    m->setTargetAmount(c.target, "kmole");
    m->setTransferTime(600);
    m->run();
    EXPECT_NEAR(movedMoles(*m), c.moved, 1e-9);
    const bool reached = c.moved == 0.0;
    EXPECT_EQ(hasCode(*m, 10000541), reached);
    if (reached) {
      // The message for a reached target is expected last, and it has to name the unit and the
      // operation.
      const std::string& last = (*m->getMessages())[m->getMessages()->getCount() - 1];
      EXPECT_NE(last.find("V-1104"), std::string::npos);
      EXPECT_NE(last.find("transfer"), std::string::npos);
      // Searching backwards from position 0 makes this a prefix test. Other streams may exist, but
      // none whose description begins with Transfer.
      for (const Stream& s : *m->getStreams()) EXPECT_EQ(s.getDescription().rfind("Transfer", 0), std::string::npos);
      // The 600 s set above do not count when nothing moves; the step then lasts the default
      // minimum time.
      EXPECT_DOUBLE_EQ(m->getDuration(), ChargeTransferFixture::defaultValue(112));
    }
    expectConserved(*m);
  }
}

// The source is all salt and the filter keeps 100 percent of solids and moisture, so however much
// were sent, the destination would gain nothing. The model has to report this and move nothing,
// not try for an amount that cannot exist.
TEST_F(TransferModelTest, AFilterThatKeepsEverythingReachesNoTarget) {
  BatchEquipmentUnit* filter = fixture.vessel(test::kFilterId);
  auto m = model(test::componentContents(test::kSodiumChlorideID, SOLID, 2.0));
  m->setFilterContents(*filter->getLastContentsAtEnd());
  m->setPercentSolidsInCake(100);
  m->setPercentMoistureInCake(100);
  m->setTargetAmount(1.0, "kmole");
  m->run();
  EXPECT_TRUE(hasCode(*m, 10000541));
  EXPECT_EQ(movedMoles(*m), 0.0);
  expectConserved(*m);
}

TEST_F(TransferModelTest, TheVapourStaysUnlessItIsToMove) {
  for (const int include : {0, 1}) {
    SCOPED_TRACE(include);
    auto m = model(test::makeContents({{LIQUID1, test::kTestLiquidID, 10.0}, {VAPOR, test::kNitrogenID, 0.1}},
                                      test::kFixtureAmbient));
    m->setPercent(100);
    m->setTransferTime(600);
    m->setIncludeVapor(include);
    m->run();
    const Stream& transfer = (*m->getStreams())[0];
    const PureComponent nitrogen(test::kNitrogenID);
    EXPECT_NEAR(transfer.getComponentMoles(nitrogen), include ? 0.1 : 0.0, 1e-9);
    // What the source keeps, before its vent makes up the pressure.
    if (!include) { EXPECT_GE((*m->getContentsStates())[1].getComponentMoles(nitrogen), 0.1 - 1e-9); }
    expectConserved(*m);
  }
}

// An empty source still gives a full set of four states and a duration, so later steps find a
// valid end time, but it produces no streams.
TEST_F(TransferModelTest, NothingToMoveTakesTheMinimumTime) {
  auto m = model(Contents());
  m->setPercent(50);
  m->run();
  EXPECT_TRUE(hasCode(*m, 10000145));
  EXPECT_EQ(m->getStreams()->getCount(), 0);
  expectConserved(*m);
  EXPECT_DOUBLE_EQ(m->getDuration(), ChargeTransferFixture::defaultValue(112));
  ASSERT_EQ(m->getContentsStates()->getCount(), 4);
  EXPECT_DOUBLE_EQ((*m->getContentsStates())[3].getTime(), m->getDuration());
}

// Without a default flow and with a minimum time of 0 the transfer would take no time: no
// stream could carry what moves, so nothing does, and no utility heats the destination.
TEST_F(TransferModelTest, OverNoTimeNothingMovesAndNoUtilityIsSized) {
  // The defaults are held in a singleton. It is destroyed and created again after the SQL, so that
  // the run sees the two zeros and not values loaded earlier.
  fixture.runSql(fixture.projectPath(), test::defaultsSql({{36, 0.0, "Cubic m/h"}, {112, 0.0, "min"}}));
  COperationDefaultsSet::Destroy();
  COperationDefaultsSet::Instance();
  auto m = model(test::testLiquidContents(10.0));
  m->setPercent(60);
  m->setFinalTemperature(330.0);
  m->run();
  for (long code : {10000070L, 10000004L, 10000912L}) EXPECT_TRUE(hasCode(*m, code)) << code;
  EXPECT_EQ(m->getDuration(), 0.0);
  EXPECT_EQ(m->getStreams()->getCount(), 0);
  EXPECT_EQ(movedMoles(*m), 0.0);
  EXPECT_EQ((*m->getContentsStates())[3].getNonVaporMoles(), 0.0);
  EXPECT_TRUE(findConservationFaults(*m->getContentsStates(), *m->getStreams(), m->getReactingUnits()).empty());
  EXPECT_EQ(m->getUtilities()->getCount(), 0);
}

TEST_F(TransferModelTest, ADestinationOffItsDefaultPressureIsNoted) {
  auto m = model(test::testLiquidContents(10.0));
  // destinationUnit is set by model(), so this can only follow it. As the model already exists
  // here, the check also requires the run to look at the unit's setting at that moment.
  destinationUnit->disableDefaultPressure();
  m->setPercent(50);
  m->setTransferTime(600);
  m->run();
  EXPECT_TRUE(hasCode(*m, 10000618));
}

TEST_F(TransferModelTest, AFinalTemperatureHeatsTheDestinationWithAUtility) {
  struct Case {
    const char* name;
    double offset;  // K above the mixed temperature
    bool heated;
  };
  // The first offset lies below the 1e-9 K threshold and must cause no duty, utility or message;
  // the second lies clearly above it.
  const Case cases[] = {{"within 1e-9 K", 5e-10, false}, {"20 K", 20.0, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto m = model(test::testLiquidContents(10.0));
    m->setPercent(100);
    m->setTransferTime(600);
    m->setFinalTemperature(test::kFixtureAmbient + c.offset);
    m->run();
    EXPECT_EQ(m->getHeatDuty() != 0.0, c.heated);
    EXPECT_EQ(m->getUtilities()->getCount(), c.heated ? 1 : 0);
    EXPECT_EQ(hasCode(*m, 10000394), c.heated);
    // 10 kmol times a heat capacity of 75300 times 20 K gives 15,060,000, checked to one part in a
    // million.
    if (c.heated) { EXPECT_NEAR(m->getHeatDuty(), 10.0 * 75300.0 * 20.0, 1e-6 * 10.0 * 75300.0 * 20.0); }
    // This holds for the unheated case too. The comparison is much finer than 5e-10 K, so the
    // destination must take on the requested temperature even when no heat is supplied.
    EXPECT_DOUBLE_EQ((*m->getContentsStates())[3].getTemperature(), test::kFixtureAmbient + c.offset);
  }
}

}  // namespace
}  // namespace bw
