// The crystallization model: the short-cut's time and duty, the crystallize step, cooling
// by a coolant of fixed flow against the textbook solution, cooling along a rate against the
// heat balance of the coolant, the choice of the coolant, and the evaporative road's split,
// times and condenser.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "equipment/AvailableUtilities.h"
#include "operations/thermal/BatchCrystallizeModel.h"
#include "support/ChargeTransferFixture.h"
#include "support/ContentsTestSupport.h"
#include "support/CrystallizerMedia.h"
#include "support/HeatSubModelFixture.h"
#include "support/ModelRows.h"
#include "support/NeighbourFakes.h"

namespace bw {
namespace {

// Runs the crystallization model on small contents whose answers can be worked out by hand, and
// compares durations, duties, profiles, messages and states with those numbers. A test builds
// contents in a 5 m2 vessel, sets the inputs, calls run with a type and only then reads the
// results. Called without a type the run takes the short-cut; type 65 cools with a coolant and
// type 64 evaporates, and both can end in the short-cut when their temperatures do not allow the
// detailed calculation. Two free functions, for the cooling time and for the coolant outlet, are
// also tested without a model.
constexpr double kCp = 75300.0;  // J/(kmol K), the test medium
constexpr double kTs = test::kTestCoolantTemperature;

bool has(const std::vector<long>& codes, long code) { return std::find(codes.begin(), codes.end(), code) != codes.end(); }

class BatchCrystallizeModelTest : public ::testing::Test {
 protected:
  // Offers steam and the test coolant to the models by default. A test that needs another choice
  // calls useServices again before it runs its model, as the one without a suitable coolant does.
  BatchCrystallizeModelTest() { fixture.useServices({test::kSteamID, test::kTestCoolantID}); }

  // kmol of the test medium as liquid at t (K) in the 5 m2 vessel at time 100 s.
  Contents medium(double kmol, double t) {
    Contents contents = test::makeContents({{LIQUID1, test::kTestMediumID, kmol}}, t);
    contents.setEquipmentUnit(vessel.get());
    contents.setTime(100.0);
    return contents;
  }
  // Gives -1 for a row that is not there, a number none of the tests expects, so a missing row
  // fails the comparison instead of indexing with a negative position.
  static double valueOf(const Model& model, const std::string& description) {
    const int i = test::findResultRow(model, description);
    return i >= 0 ? (*model.getResultValues())[i] : -1.0;
  }
  static std::string basisOf(const Model& model, const std::string& description) {
    const int i = test::findResultRow(model, description);
    return i >= 0 ? (*model.getResultBases())[i] : std::string();
  }
  // Reads the second state without a check of its own, so the run must have left at least two.
  static const Contents& finalState(const Model& model) { return (*model.getContentsStates())[1]; }
  // Cooling of 20 kmol at 350 K to 320 K through 5 m2 at U 500 (model 65).
  static void coolingInputs(BatchCrystallizeModel& model) {
    // The heat to remove is 20 kmol x 75300 J/(kmol K) x 30 K = 45.18e6 J, the figure behind the
    // duties of the cooling tests. Setting a cooling rate in addition turns the run from a coolant
    // of fixed flow to cooling along that rate.
    model.setFinalTemperature(320.0);
    model.setLiquidServiceU(500.0);
  }

  test::HeatSubModelFixture fixture{test::kCrystallizerMediaSql};
  // The result rows are read back as plain numbers, so the display units are set to the SI units
  // in which the expected values are worked out.
  test::ScopedDisplayUnits units{{{"Time", "s"}, {"Temperature", "K"}, {"Energy", "J"}, {"Area", "Square m"},
                                  {"HeatTransferCoefficient", "J/sqm-s-K"}}};
  // The fixture owns the vessel and the contents get only a raw pointer to it, so it has to live
  // as long as the contents and models of a test. Its 5 m2 enter the expected values as U A = 500
  // x 5 = 2500 W/K.
  std::unique_ptr<test::TestEquipmentUnit> vessel = test::makeFiveSquareMetreVessel();
};

// A given time wins over a rate. With a rate alone the time is the temperature drop over the rate,
// (350 - 330) K / 0.5 K/s = 40 s, and with neither it is the default of 4 h, or 14400 s.
TEST_F(BatchCrystallizeModelTest, TheShortCutTakesItsTimeFromTheRateTheDefaultOrTheGivenTime) {
  struct Case {
    const char* name;
    double time, rate, finalTemperature;
    double duration;  // s, expected
    const char* basis;
    long message;  // 0: none of the three
  };
  const double defaultTime = 4.0 * 3600.0;  // the shipped default 4
  const Case cases[] = {
      {"rate, no time", 0.0, 0.5, 330.0, 40.0, "Calculated", 0},
      {"neither", 0.0, 0.0, 330.0, defaultTime, "Default", 10000232},
      {"both", 600.0, 0.5, 330.0, 600.0, "", 10000467},
      {"no final temperature", 600.0, 0.0, 0.0, 600.0, "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BatchCrystallizeModel model(medium(10.0, 350.0), {}, {});
    model.setCrystallizationTime(c.time);
    model.setCoolingRate(c.rate);
    model.setFinalTemperature(c.finalTemperature);
    // The coolant is specified in all four cases, so the empty utility list in the case without a
    // final temperature comes from there being no duty, not from a missing utility.
    model.setUtility(test::utilityWithFlow(test::kTestCoolantID, 0.1));
    ASSERT_EQ(model.run(), 0);
    EXPECT_DOUBLE_EQ(model.getDuration(), c.duration);
    EXPECT_EQ(basisOf(model, "Crystallization Time"), c.basis);
    const std::vector<long> codes = test::messageCodes(model);
    // Both codes are checked in each case: the one the case names must be there and the other must
    // not. A case with 0 expects neither.
    for (long m : {10000232L, 10000467L}) EXPECT_EQ(has(codes, m), m == c.message) << m;
    ASSERT_GE(model.getContentsStates()->getCount(), 2);
    const Contents& after = finalState(model);
    EXPECT_DOUBLE_EQ(after.getTime(), 100.0 + c.duration);
    if (c.finalTemperature > 0.0) {
      // n cp (Tf - T): 10 kmol x 75300 J/(kmol K) x -20 K.
      EXPECT_NEAR(model.getHeatDuty(), -15.06e6, 1e-9 * 15.06e6);
      EXPECT_NEAR(valueOf(model, "Crystallization Utility Duty"), -15.06e6, 1e-9 * 15.06e6);
      EXPECT_EQ(after.getTemperature(), 330.0);
      ASSERT_NE(model.getChosenUtility(), nullptr);
      // The use of the coolant starts at the time of the contents, 100 s, and lasts as long as the
      // crystallization, so it has to move with both.
      EXPECT_EQ(model.getChosenUtility()->getStartTime(), 100.0);
      EXPECT_DOUBLE_EQ(model.getChosenUtility()->getEndTime(), 100.0 + c.duration);
      ASSERT_EQ(model.getUtilities()->getCount(), 1);
    } else {
      // Without a final temperature nothing is cooled: the contents keep their 350 K, and the duty
      // row is left out rather than shown as zero.
      EXPECT_EQ(after.getTemperature(), 350.0);
      EXPECT_EQ(model.getHeatDuty(), 0.0);
      EXPECT_EQ(test::findResultRow(model, "Crystallization Utility Duty"), -1);
      EXPECT_TRUE(model.getUtilities()->isEmpty());
    }
    test::expectMaterialBalance(model);
  }
}

// Finding nothing to crystallize is no failure of the run: it returns 0, tells of it by a message
// and leaves the states, streams and utilities empty. Callers therefore cannot take a return of 0
// as proof that there is a state to read.
TEST_F(BatchCrystallizeModelTest, VapourAloneIsNoMaterialToCrystallize) {
  Contents vapour = test::makeContents({{VAPOR, test::kTestMediumID, 1.0}}, 350.0);
  vapour.setEquipmentUnit(vessel.get());
  for (long type : {11L, 65L}) {
    BatchCrystallizeModel model(vapour, {}, {});
    // Type 65 runs without a final temperature here, and the message about the material must still
    // be given.
    model.setFinalTemperature(type == 65 ? 0.0 : 330.0);
    model.setCrystallizationTime(600.0);
    ASSERT_EQ(model.run(type), 0);
    EXPECT_TRUE(has(test::messageCodes(model), 10000002)) << type;
    EXPECT_TRUE(model.getContentsStates()->isEmpty()) << type;
    EXPECT_TRUE(model.getStreams()->isEmpty()) << type;
    EXPECT_TRUE(model.getUtilities()->isEmpty()) << type;
  }
}

TEST_F(BatchCrystallizeModelTest, TheCrystallizeStepTurnsTheShareOfEachLiquidIntoSolidAtItsTemperature) {
  Contents liquor = test::makeContents({{LIQUID1, test::kTestMediumID, 10.0},
                                        {LIQUID1, test::kTestSoluteID, 2.0},
                                        {LIQUID2, test::kTestSoluteID, 1.0}},
                                       340.0);
  liquor.setEquipmentUnit(vessel.get());
  const PureComponent solute(test::kTestSoluteID), absent(test::kWaterID);
  // Components and percentages pair by position, so the two arrays must be filled in the same
  // order: 30 goes with the solute and 50 with the water that the liquor does not hold.
  Array<PureComponent> listed;
  listed.add(solute);
  listed.add(absent);
  Array<double> percents;
  percents.add(30.0);
  percents.add(50.0);
  BatchCrystallizeModel model(liquor, listed, percents);
  model.setCrystallizationTime(600.0);
  ASSERT_EQ(model.run(), 0);
  const std::vector<long> codes = test::messageCodes(model);
  EXPECT_EQ(std::count(codes.begin(), codes.end(), 10000231L), 1) << "only the component without liquid";
  const Contents& after = finalState(model);
  EXPECT_NEAR(after.getComponentMolesInPhase(SOLID, solute), 0.3 * 3.0, 1e-12);
  EXPECT_NEAR(after.getComponentMolesInPhase(LIQUID1, solute), 1.4, 1e-12);
  EXPECT_NEAR(after.getComponentMolesInPhase(LIQUID2, solute), 0.7, 1e-12);
  EXPECT_NEAR(after.getComponentMolesInPhase(LIQUID1, PureComponent(test::kTestMediumID)), 10.0, 1e-12);
  // No final temperature was set, so the step changes phases only and the temperature is the one
  // the liquor came with.
  EXPECT_EQ(after.getTemperature(), 340.0);
  test::expectMaterialBalance(model);
}

TEST_F(BatchCrystallizeModelTest, UtilityLimitedCoolingMeetsTheTextbookBatchCoolingTime) {
  // Batch cooling by a non-isothermal medium: theta = (M / W) K1 / (K1 - 1) ln((T1 - t1) /
  // (T2 - t1)), K1 = exp(U A / W).
  const double m = 20.0 * kCp, w = 0.1 * kCp, k1 = std::exp(500.0 * 5.0 / w);
  const double theta = m / w * k1 / (k1 - 1.0) * std::log((350.0 - kTs) / (320.0 - kTs));
  // Pins the formula itself to a number, so that a changed test constant shows up here and not as
  // a fault of the model.
  EXPECT_NEAR(theta, 490.695, 1e-3);
  BatchCrystallizeModel model(medium(20.0, 350.0), {}, {});
  coolingInputs(model);
  model.setUtility(test::utilityWithFlow(test::kTestCoolantID, 0.1));
  ASSERT_EQ(model.run(65), 0);
  EXPECT_NEAR(model.getDuration(), theta, 1e-9 * theta);
  EXPECT_NEAR(valueOf(model, "Heat Transfer Area"), 5.0, 1e-9);
  EXPECT_EQ(basisOf(model, "Heat Transfer Coefficient - Liquid"), "Defined");
  const Array<double>& T = model.getTemperatureProfile();
  const Array<double>& x = model.getUtilityOutletTemperatureProfile();
  const Array<double>& t = model.getTimeProfile();
  // Eleven points are ten equal steps with both ends included, so index 5 is half the time and
  // index 10 the end.
  ASSERT_EQ(T.getCount(), 11);
  ASSERT_EQ(x.getCount(), 11);
  EXPECT_EQ(t[0], 100.0);
  EXPECT_NEAR(t[10], 100.0 + theta, 1e-9);
  // The difference to the supply decays exponentially from 60 K to 30 K, so at half the time it is
  // 60 / sqrt(2) = 42.426 K above 290 K.
  EXPECT_NEAR(T[5], 332.426, 1e-3);
  EXPECT_NEAR(T[10], 320.0, 1e-9);
  // The coolant closes the share 1 - exp(-2500 / 7530) = 0.2825 of the difference to the contents,
  // at the end 0.2825 x 30 K = 8.475 K above the supply.
  EXPECT_NEAR(x[10], 298.475, 1e-3);
  // The flow is an input on this road and stays at 0.1 kmol/s, so there is no profile of it. Only
  // cooling along a rate fills one.
  EXPECT_TRUE(model.getUtilityFlowProfile().isEmpty());
  ASSERT_NE(model.getChosenUtility(), nullptr);
  const Utility& coolant = *model.getChosenUtility();
  EXPECT_EQ(coolant.getReturnTemperature(), x[10]);
  // A duty is negative when heat leaves the contents, here -45.18e6 J.
  test::expectRecordedUse(coolant, 20.0 * kCp * -30.0, 100.0, 100.0 + model.getDuration(), vessel.get());
  EXPECT_EQ(finalState(model).getTemperature(), 320.0);
  test::expectMaterialBalance(model);
}

TEST_F(BatchCrystallizeModelTest, AHeatEffectLengthensTheCoolingOrIsDropped) {
  // 1 kJ/kg released (or taken up) by 360 kg over the cooling time.
  const double m = 20.0 * kCp, w = 0.1 * kCp, e = std::exp(-2500.0 / w), k = (1.0 - e) * w;
  const double plain = m / k * std::log(2.0);
  for (double q : {1000.0, -1000.0}) {
    BatchCrystallizeModel model(medium(20.0, 350.0), {}, {});
    coolingInputs(model);
    model.setUtility(test::utilityWithFlow(test::kTestCoolantID, 0.1));
    model.setHeatEffectBasis("TotalContents");
    model.setSpecificHeatEffect(q);
    ASSERT_EQ(model.run(65), 0);
    // The contents weigh 20 kmol x 18 kg/kmol = 360 kg, so the effect is 360000 J up or down,
    // small beside the 45.18e6 J of cooling. A positive value is heat released, which the coolant
    // has to remove as well.
    const double heat = q * 20.0 * 18.0;
    ASSERT_FALSE(has(test::messageCodes(model), 10000239)) << q;
    EXPECT_EQ(q > 0.0, model.getDuration() > plain) << q;
    // The heat is released over the time, from the contents as they were at 350 K.
    double t = 0.0;
    // The differences are passed as supply minus contents, -60 K at the start and -30 K at the
    // end, so both are negative. As this compares the model with the function it may itself use,
    // the heat balance further down serves as the independent check.
    ASSERT_TRUE(utilityLimitedCoolingTime(m, k, kTs - 350.0, kTs - 320.0, heat, t));
    EXPECT_NEAR(model.getDuration(), t, 1e-9 * t);
    const Array<double>& T = model.getTemperatureProfile();
    const Array<double>& x = model.getUtilityOutletTemperatureProfile();
    ASSERT_EQ(x.getCount(), 11);
    EXPECT_NEAR(T[0], 350.0, 1e-9);
    EXPECT_NEAR(T[10], 320.0, 1e-3);
    // What the coolant takes up over the time, W (x - Ts) by Simpson's rule on the profile,
    // is the sensible heat of 30 K plus the heat effect once.
    const double removed = 20.0 * kCp * 30.0 + heat;
    double uptake = 0.0;
    // The weights are 1 at the ends, 4 at odd points and 2 at the even ones between. Simpson's
    // rule needs an even number of steps, which the ten steps of the profile give.
    for (int i = 0; i <= 10; ++i) uptake += (i == 0 || i == 10 ? 1.0 : i % 2 ? 4.0 : 2.0) * w * (x[i] - kTs);
    uptake *= model.getDuration() / 10.0 / 3.0;
    // The uptake must come to 45.54e6 J with heat released and 44.82e6 J with heat taken up. An
    // effect left out or counted twice would miss by nearly one percent, far more than this
    // tolerance.
    EXPECT_NEAR(uptake, removed, 1e-5 * removed) << q;
    ASSERT_NE(model.getChosenUtility(), nullptr);
    EXPECT_NEAR(model.getChosenUtility()->getHeatDuty(), -removed, 1e-9 * removed) << q;
    test::expectMaterialBalance(model);
  }
}

// Without a heat effect the answer is ln(60 / 30) x 1e6 / 5000, about 138.6 s, and the comparison
// is exact, so this case must not come out of an iteration that stops at a tolerance.
TEST(CrystallizeCoolingTimeTest, WithoutAHeatEffectTheTimeIsTheLogarithmExactly) {
  double t = 0.0;
  ASSERT_TRUE(utilityLimitedCoolingTime(1.0e6, 5000.0, -60.0, -30.0, 0.0, t));
  EXPECT_EQ(t, std::log(2.0) * 1.0e6 / 5000.0);
  // A heat effect the coolant cannot carry away: the bracket never closes.
  EXPECT_FALSE(utilityLimitedCoolingTime(1.0e6, 5000.0, -60.0, -30.0, 1e300, t));
  // A failed call leaves the output as it was: t still holds the time of the call before.
  EXPECT_EQ(t, std::log(2.0) * 1.0e6 / 5000.0);
}

TEST_F(BatchCrystallizeModelTest, RateControlledCoolingSizesTheCoolantByItsHeatBalance) {
  BatchCrystallizeModel model(medium(20.0, 350.0), {}, {});
  coolingInputs(model);
  model.setCoolingRate(0.01);
  model.setUtility(test::utilityWithFlow(test::kTestCoolantID, 0.1));
  ASSERT_EQ(model.run(65), 0);
  EXPECT_DOUBLE_EQ(model.getDuration(), 3000.0);
  const Array<double>& T = model.getTemperatureProfile();
  const Array<double>& x = model.getUtilityOutletTemperatureProfile();
  const Array<double>& F = model.getUtilityFlowProfile();
  const Array<double>& t = model.getTimeProfile();
  ASSERT_EQ(F.getCount(), 11);
  EXPECT_EQ(t[0], 100.0);
  EXPECT_EQ(T[0], 350.0);
  EXPECT_DOUBLE_EQ(t[10], 3100.0);
  EXPECT_NEAR(T[10], 320.0, 1e-9);
  // At the end the coolant leaves only 0.214 K below the contents, because so small a flow has
  // nearly the full 30 K to warm up in.
  EXPECT_NEAR(x[10], 319.786, 1e-3);
  // The coolant takes up n cp |r| = 15060 W at every point (the process at one temperature).
  double integral = 0.0;
  for (int i = 0; i <= 10; ++i) {
    EXPECT_NEAR(F[i] * kCp * (x[i] - kTs), 15060.0, 1e-4 * 15060.0) << i;
    // Trapezoids over the ten steps of 300 s. Divided by the 3000 s they give the time average
    // that the chosen utility must carry as its flow.
    if (i > 0) integral += (F[i - 1] + F[i]) / 2.0 * 300.0;
  }
  ASSERT_NE(model.getChosenUtility(), nullptr);
  const Utility& coolant = *model.getChosenUtility();
  EXPECT_NEAR(coolant.getMolarFlowRate(), integral / 3000.0, 1e-15);
  EXPECT_NEAR(coolant.getMolarFlowRate(), 4.633e-3, 5e-7);
  EXPECT_EQ(coolant.getReturnTemperature(), x[10]);
  test::expectRecordedUse(coolant, 20.0 * kCp * -30.0, 100.0, 3100.0, vessel.get());
  EXPECT_TRUE(has(test::messageCodes(model), 10000238)) << "the outlet comes within 5 K of 320 K";
  test::expectMaterialBalance(model);
}

TEST(CrystallizeOutletTest, TheOutletSolvesTheJacketBalanceOrFallsBackToTheSupply) {
  // n cp r = -15060 W, U A = 2500 W/K, supply 290 K, process 320 K.
  const double x = coolantOutletTemperature(290.0, 320.0, 0.0, 20.0, kCp, -0.01, 500.0, 5.0);
  // Puts the outlet back into the balance instead of comparing it with a stored number. With x
  // near 319.786 K the exponential is about 0.0071, and times -30 K it gives the -0.214 K on the
  // left.
  EXPECT_NEAR((x - 320.0) - std::exp(-(290.0 - x) * 2500.0 / -15060.0) * (290.0 - 320.0), 0.0, 1e-8);
  // No heat to carry: nothing to solve.
  EXPECT_EQ(coolantOutletTemperature(290.0, 320.0, 0.0, 20.0, kCp, 0.0, 500.0, 5.0), 290.0);
}

// The coolant is needed for the profiles and the duty row but not for the time or the end state,
// which follow from the rate alone: 30 K / 0.01 K/s = 3000 s at 320 K.
TEST_F(BatchCrystallizeModelTest, WithoutASuitableCoolantTheRateRoadStillEndsAtItsTemperature) {
  // Replaces the services set by the fixture's constructor and leaves only steam, which cannot
  // cool.
  fixture.useServices({test::kSteamID});
  BatchCrystallizeModel model(medium(20.0, 350.0), {}, {});
  coolingInputs(model);
  model.setCoolingRate(0.01);
  ASSERT_EQ(model.run(65), 0);
  EXPECT_TRUE(has(test::messageCodes(model), 10000236));
  EXPECT_TRUE(model.getTemperatureProfile().isEmpty());
  EXPECT_TRUE(model.getUtilityFlowProfile().isEmpty());
  EXPECT_EQ(test::findResultRow(model, "Crystallization Utility Duty"), -1);
  EXPECT_EQ(model.getChosenUtility(), nullptr);
  EXPECT_DOUBLE_EQ(model.getDuration(), 3000.0);
  EXPECT_EQ(finalState(model).getTemperature(), 320.0);
  test::expectMaterialBalance(model);
}

TEST_F(BatchCrystallizeModelTest, TheCoolantIsTheSpecifiedOneWhenItServesElseTheFirstThatDoes) {
  struct Case {
    const char* name;
    long specified;  // 0: none
    int optionCode;
    double finalTemperature;
    std::vector<long> expected;
    std::vector<long> absent;
  };
  // The last two columns list the messages that must be given and those that must not. A specified
  // coolant that is refused gives 10000235 and 10000237 together, while option code 1 gives
  // 10000017 without either of them.
  const Case cases[] = {
      {"a passing specified coolant", test::kTestCoolantID, 0, 320.0, {}, {10000235, 10000237}},
      {"steam cannot cool", test::kSteamID, 0, 320.0, {10000235, 10000237}, {}},
      {"option code 1", test::kTestCoolantID, 1, 320.0, {10000017}, {10000235, 10000237}},
      {"not below the contents", test::kTestCoolantID, 0, 350.0, {10000234}, {10000235}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BatchCrystallizeModel model(medium(20.0, 350.0), {}, {});
    model.setFinalTemperature(c.finalTemperature);
    model.setLiquidServiceU(500.0);
    model.setCoolingRate(0.01);
    // The time matters only in the last case, which falls back to the short-cut, where a given
    // time wins over the rate. The others end after the 3000 s of their rate.
    model.setCrystallizationTime(600.0);
    if (c.specified) model.setUtility(test::utilityWithFlow(c.specified, 0.1, c.optionCode));
    ASSERT_EQ(model.run(65), 0);
    const std::vector<long> codes = test::messageCodes(model);
    for (long m : c.expected) EXPECT_TRUE(has(codes, m)) << m;
    for (long m : c.absent) EXPECT_FALSE(has(codes, m)) << m;
    if (c.finalTemperature < 350.0) {
      ASSERT_NE(model.getChosenUtility(), nullptr);
      // The test coolant is expected in the steam case too: the refused choice is replaced by the
      // first service that can cool.
      EXPECT_EQ(model.getChosenUtility()->getMaterialId(), test::kTestCoolantID);
      EXPECT_EQ(model.getTemperatureProfile().getCount(), 11);
    } else {
      // The short-cut's result: the given time, no profile.
      EXPECT_EQ(model.getDuration(), 600.0);
      EXPECT_TRUE(model.getTemperatureProfile().isEmpty());
      EXPECT_EQ(test::findResultRow(model, "Heat Transfer Area"), -1);
    }
    test::expectMaterialBalance(model);
  }
}

// 10 kmol of the sibling medium (boils near 373 K, 4e7 J/kmol) at the given evaporation
// temperature of 373.15 K in the 5 m2 vessel, heated by the medium's steam at 413.15 K.
class EvaporativeCrystallizeTest : public BatchCrystallizeModelTest {
 protected:
  // The solute replaces part of the medium, so the total stays at 10 kmol. The contents start at
  // the evaporation temperature and need no heating up to it.
  Contents boiling(double soluteKmol = 0.0) {
    Contents contents = test::makeContents(
        {{LIQUID1, test::kSiblingMediumID, 10.0 - soluteKmol}, {LIQUID1, test::kTestSoluteID, soluteKmol}}, 373.15);
    contents.setEquipmentUnit(vessel.get());
    contents.setTime(100.0);
    return contents;
  }
  // An evaporation temperature of 0: none given, the contents' bubble point serves.
  void inputs(BatchCrystallizeModel& model, double steamFlow, double evaporationTemperature = 373.15) {
    // Leaves the setter uncalled for 0, so the model sees a temperature that was never given.
    if (evaporationTemperature > 0.0) model.setEvaporationTemperature(evaporationTemperature);
    model.setCondensingServiceU(1000.0);
    model.setLiquidServiceU(500.0);
    model.setUtility(test::utilityWithFlow(test::kMediumSteam140ID, steamFlow));
    model.setReceiverContents(receiver);
  }
  // Must be declared before the receiver: members are initialized in the order of declaration, and
  // the receiver's initializer takes the pointer to this unit.
  std::unique_ptr<test::TestEquipmentUnit> receiverUnit = test::makeFiveSquareMetreVessel();
  Contents receiver = [this] {
    // The receiver starts without material but has a unit, whose tag the description of the
    // condensate stream needs.
    Contents empty;
    empty.setEquipmentUnit(receiverUnit.get());
    return empty;
  }();
};

TEST_F(EvaporativeCrystallizeTest, TheVapourPartBoilsOffInTheTimeOfTheHeatingMedium) {
  struct Case {
    double steamFlow;  // kmol/s
    double time;       // s: n dHv / (Uv A (Ts - Tb)), Uv capped at F L / (A (Ts - Tb))
  };
  // Evaporating 2 kmol takes 8e7 J. With ample steam the vessel limits the heat, 1000 x 5 x 40 =
  // 2e5 W, giving 400 s. At 1e-3 kmol/s the steam limits it to 4e4 W, giving 2000 s.
  for (const Case& c : {Case{0.1, 400.0}, Case{1e-3, 2000.0}}) {
    SCOPED_TRACE(c.steamFlow);
    BatchCrystallizeModel model(boiling(), {}, {});
    inputs(model, c.steamFlow);
    ASSERT_EQ(model.run(64), 0);
    const std::vector<long> codes = test::messageCodes(model);
    EXPECT_TRUE(has(codes, 10000242)) << "default 135 of the liquid";
    // No components and percentages were given, so a default share of 20 % applies: 2 of the 10
    // kmol go up.
    EXPECT_NEAR(valueOf(model, "Percent Liquid Evaporated"), 20.0, 1e-12);
    EXPECT_NEAR(valueOf(model, "Time Required for Evaporation"), c.time, 1e-6 * c.time);
    EXPECT_EQ(test::findResultRow(model, "Time Required to Heat to the Bubble Point"), -1)
        << "contents at the bubble point are heated over the last kelvin uncounted";
    EXPECT_NEAR(model.getDuration(), c.time, 1e-6 * c.time);
    // 2 kmol condensed: -8e7 J, into the receiver.
    EXPECT_NEAR(model.getCondenserDuty(), -8.0e7, 1e-6 * 8.0e7);
    ASSERT_NE(model.getCondensateStream(), nullptr);
    const Stream& condensate = *model.getCondensateStream();
    EXPECT_NEAR(condensate.getTotalMoles(), 2.0, 1e-9);
    // The leading blank belongs to the description and is compared with the rest.
    EXPECT_EQ(condensate.getDescription(), " Condensate Stream From " + vessel->getTag() + " To " +
                                               receiverUnit->getTag());
    const Array<Contents>& states = *model.getContentsStates();
    ASSERT_GE(states.getCount(), 4);
    // The liquid; the vent gas the level change draws in aside.
    EXPECT_NEAR(states[1].getNonVaporMoles(), 8.0, 1e-9);
    // States 2 and 3 show the receiver before and after, so their difference must be the 2 kmol
    // that state 1 has lost from the initial 10.
    EXPECT_NEAR(states[3].getNonVaporMoles() - states[2].getNonVaporMoles(), 2.0, 1e-9);
    test::expectMaterialBalance(model);
  }
}

// The percentage is the share that goes to the destination named, so 30 % to the bottoms sends 70
// % up, 5.6 of 8 kmol, and 30 % overhead sends 2.4 kmol up. The solute has no row and follows the
// remainder text as a whole. Upper and lower case make no difference in either text.
TEST_F(EvaporativeCrystallizeTest, RowsAndTheRemainderTextSayWhatGoesUp) {
  const PureComponent medium(test::kSiblingMediumID);
  struct Case {
    const char* destination;
    const char* remainder;
    double mediumUp, soluteUp;  // kmol
  };
  // 8 kmol of the medium, 2 of the solute; the row is the medium's, 30 %.
  const Case cases[] = {
      {"Bottoms", "Bottoms", 0.7 * 8.0, 0.0},
      {"overhead", "Bottoms", 0.3 * 8.0, 0.0},
      {"Bottoms", "OVERHEAD", 0.7 * 8.0, 2.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.destination) + " / " + c.remainder);
    BatchCrystallizeModel model(boiling(2.0), {}, {});
    inputs(model, 0.1);
    Array<PureComponent> components;
    components.add(medium);
    Array<double> percents;
    percents.add(30.0);
    Array<std::string> destinations;
    destinations.add(c.destination);
    model.setEvaporationComponents(components, percents, destinations);
    model.setEvaporationRemainderText(c.remainder);
    ASSERT_EQ(model.run(64), 0);
    ASSERT_NE(model.getCondensateStream(), nullptr);
    const std::map<long, double> up = test::componentTotals(*model.getCondensateStream());
    // A component that does not go up may have no entry in the stream's totals, which counts as
    // zero here.
    EXPECT_NEAR(up.count(test::kSiblingMediumID) ? up.at(test::kSiblingMediumID) : 0.0, c.mediumUp, 1e-9);
    EXPECT_NEAR(up.count(test::kTestSoluteID) ? up.at(test::kTestSoluteID) : 0.0, c.soluteUp, 1e-9);
    test::expectMaterialBalance(model);
  }
}

// Neither the evaporation temperature nor a bubble point is known, so the run reports it, leaves
// the two bubble point rows out and still completes with balanced material.
TEST_F(EvaporativeCrystallizeTest, ContentsWithoutABubblePointKeepTheirTemperature) {
  // Test Liquid 18 does not boil: no bubble point for the contents nor for what goes up.
  Contents liquid = test::makeContents({{LIQUID1, test::kTestLiquidID, 10.0}}, 350.0);
  liquid.setEquipmentUnit(vessel.get());
  liquid.setTime(100.0);
  BatchCrystallizeModel model(liquid, {}, {});
  inputs(model, 0.1, 0.0);
  ASSERT_EQ(model.run(64), 0);
  const std::vector<long> codes = test::messageCodes(model);
  EXPECT_TRUE(has(codes, 10000240));
  EXPECT_TRUE(has(codes, 10000557));
  EXPECT_EQ(test::findResultRow(model, "Bubble Point Temperature - Final Mixture"), -1);
  EXPECT_EQ(test::findResultRow(model, "Bubble Point Temperature-Condenser Mixture"), -1);
  EXPECT_EQ((*model.getContentsStates())[1].getTemperature(), 350.0);
  test::expectNoValueNotComputed(model);
  test::expectMaterialBalance(model);
}

TEST_F(EvaporativeCrystallizeTest, AnEvaporationTemperatureBelowTheContentsTakesTheShortCut) {
  BatchCrystallizeModel model(boiling(), {}, {});
  inputs(model, 0.1);
  // Has to follow inputs, which sets 373.15 K first. The 350 K now lies below the contents, so
  // nothing can evaporate at it.
  model.setEvaporationTemperature(350.0);
  model.setCrystallizationTime(600.0);
  ASSERT_EQ(model.run(64), 0);
  EXPECT_TRUE(has(test::messageCodes(model), 10000241));
  EXPECT_EQ(model.getCondensateStream(), nullptr);
  // The short-cut takes the given 600 s, and no condensate stream exists to be read.
  EXPECT_EQ(model.getDuration(), 600.0);
  test::expectMaterialBalance(model);
}

}  // namespace
}  // namespace bw
