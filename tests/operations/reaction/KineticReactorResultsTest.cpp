// The kinetic reactor's results read back from a scripted dynamic run: the reactor's final
// state in each phase mode, the feeds as charged, the media, the vent and distillate
// streams with their receivers, and the profiles.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "equipment/BatchEquipmentUnit.h"
#include "equipment/Utility.h"
#include "external/dynamic/DravenorResults.h"
#include "foundation/EquipmentUnitList.h"
#include "operations/framework/ConservationCheck.h"
#include "support/ContentsTestSupport.h"
#include "support/ReactFixture.h"
#include "support/RecordingDravenorDriver.h"

namespace bw {
namespace {

// Scripts a driver with named variables and profiles, reads a finished run back through it and
// checks the result structure. The fixture sets up a reactor with 10 kmol of X, starting at 100 s,
// and a run of 2 h; a test then fills the driver, calls read and looks at run, which supplies the
// inputs and also receives the results. Because read changes run in place, inputs needed again
// must be put back before a second read. The driver's hours, degrees Celsius, bar and GJ end up as
// seconds, kelvin, pascal and joule.
constexpr long kReactor = 1104;  // V-1104
constexpr long kReceiver = 1101;  // V-1101
constexpr long kSource = 1102;    // V-1102
constexpr long kCoolingWater = 30001;
constexpr long kSteam = 30003;

class KineticReactorResultsTest : public ::testing::Test {
 protected:
  KineticReactorResultsTest() {
    std::string x = "X", y = "Y";
    // The driver knows the components as X and Y, and these names return inside the quotes of its
    // variables, as in R1.Mc("X"). run.components lists the same two in the same order.
    driver.AddComponent(test::kReactantX, x);
    driver.AddComponent(test::kProductY, y);
    run.components.add(PureComponent(test::kReactantX));
    run.components.add(PureComponent(test::kProductY));
    reactor = fixture.vessel(kReactor, test::makeContents({{LIQUID1, test::kReactantX, 10.0}}));
    run.vessel = *reactor->getLastContentsAtStart();
    // A start other than zero shows that the duration is added to the vessel's time: 100 + 7200 =
    // 7300 s.
    run.vessel.setTime(100.0);
    driver.hours = 2.0;
  }
  void read() { readDravenorResults(driver, run); }
  double held(PHASE phase, long id) const { return run.vessel.getComponentMolesInPhase(phase, PureComponent(id)); }

  test::ReactFixture fixture;
  test::RecordingDravenorDriver driver;
  // Declared after driver, so it is destroyed first and can't outlive the driver it was given.
  test::ScopedZendrixApp usesDriver{&driver};
  DravenorRunResults run;
  BatchEquipmentUnit* reactor = nullptr;
};

TEST_F(KineticReactorResultsTest, LiquidOnlyReplacesTheLiquidsByTheHoldupsAndKeepsTheVapour) {
  run.vessel.addComponentToPhase(LIQUID2, PureComponent(test::kProductY), 1.0);
  run.vessel.addComponentToPhase(VAPOR, PureComponent(test::kProductY), 0.5);
  // 80 C is 353.15 K and 2 bar is 2.0e5 Pa. The Mc values are kmol and go into LIQUID1 as they
  // are, taking the place of both liquids set up before.
  driver.variables = {{"R1.T", 80.0}, {"R1.P", 2.0}, {"R1.Mc(\"X\")", 6.0}, {"R1.Mc(\"Y\")", 4.0}};
  read();
  EXPECT_DOUBLE_EQ(run.duration, 7200.0);
  EXPECT_DOUBLE_EQ(run.vessel.getTime(), 7300.0);
  EXPECT_NEAR(run.vessel.getTemperature(), 353.15, 1e-9);
  EXPECT_NEAR(run.vessel.getPressure(), 2.0e5, 1e-6);
  EXPECT_NEAR(held(LIQUID1, test::kReactantX), 6.0, 1e-12);
  EXPECT_NEAR(held(LIQUID1, test::kProductY), 4.0, 1e-12);
  EXPECT_NEAR(held(LIQUID2, test::kProductY), 0.0, 1e-12);
  EXPECT_NEAR(held(VAPOR, test::kProductY), 0.5, 1e-12);
  EXPECT_EQ(run.vessel.getEquipmentUnit(), reactor);
  // No medium, no outlet.
  EXPECT_TRUE(run.utilities.isEmpty());
  EXPECT_TRUE(run.feedStreamList.isEmpty());
  EXPECT_TRUE(run.feedStates.isEmpty());
  EXPECT_TRUE(driver.callsStartingWith("GetVariable:R1Distillate").empty());
}

TEST_F(KineticReactorResultsTest, ThreePhaseModeSplitsTheHoldupsAndBuildsOnlyTheOutletsThatCarrySomething) {
  // 10 kmol of X end as 8 in the liquid, 1 in the vapour, 0.5 vented and 0.5 distilled: X and
  // Y have the same molecular weight, so the reactor keeps its mass.
  run.phaseMode = 3;
  BatchEquipmentUnit* receiver = fixture.vessel(kReceiver);
  // Outlet 0 belongs to the vent: its category, label and code must turn up on the vent stream,
  // and the receiver's contents give that stream its destination. The distillate gets no receiver
  // here, so its stream has no destination unit.
  run.outlets[0].receiver = *receiver->getLastContentsAtStart();
  run.outlets[0].streamCategoryId = 7;
  run.outlets[0].userLabel = "VENT-1";
  run.outlets[0].companyCode = "C-9";
  // Phase total times mole fraction gives the holdups: 8 x 0.75 = 6 kmol of X and 8 x 0.25 = 2
  // kmol of Y in the liquid, 1 x 0.5 = 0.5 kmol of each in the vapour. The second distillate has a
  // component amount but a total of 0, so it must give no stream.
  driver.variables = {{"R1.T", 60.0},
                      {"R1.P", 1.0},
                      {"R1.Ml", 8.0},
                      {"R1.Mv", 1.0},
                      {"R1.x(\"X\")", 0.75},
                      {"R1.x(\"Y\")", 0.25},
                      {"R1.y(\"X\")", 0.5},
                      {"R1.y(\"Y\")", 0.5},
                      {"R1Vent.SSensor(1).FCum", 0.5},
                      {"R1Vent.SSensor(1).FcCum(\"Y\")", 0.5},
                      {"R1Vent.SSensor(1).T", 40.0},
                      {"R1Distillate1.SSensor(1).FCum", 0.5},
                      {"R1Distillate1.SSensor(1).FcCum(\"X\")", 0.5},
                      {"R1Distillate1.SSensor(1).T", 30.0},
                      {"R1Distillate2.SSensor(1).FCum", 0.0},
                      {"R1Distillate2.SSensor(1).FcCum(\"X\")", 0.3}};
  // Copied first, since read overwrites run.vessel and the conservation check needs the state
  // before the run.
  const Contents start = run.vessel;
  read();
  EXPECT_NEAR(held(LIQUID1, test::kReactantX), 6.0, 1e-12);
  EXPECT_NEAR(held(LIQUID1, test::kProductY), 2.0, 1e-12);
  EXPECT_NEAR(held(VAPOR, test::kReactantX), 0.5, 1e-12);
  EXPECT_NEAR(held(VAPOR, test::kProductY), 0.5, 1e-12);

  ASSERT_EQ(run.feedStreamList.getCount(), 2);
  const Stream& vent = run.feedStreamList[0];
  EXPECT_EQ(vent.getDescription(), "Vent stream from V-1104.");
  EXPECT_EQ(vent.getFromUnit(), reactor);
  EXPECT_EQ(vent.getToUnit(), receiver);
  EXPECT_DOUBLE_EQ(vent.getStartTime(), 100.0);
  EXPECT_DOUBLE_EQ(vent.getEndTime(), 7300.0);
  EXPECT_NEAR(vent.getTotalMoles(), 0.5, 1e-12);
  EXPECT_NEAR(vent.getTemperature(), 313.15, 1e-9);
  EXPECT_EQ(vent.getIconLocation(), "1-Top");
  EXPECT_EQ(vent.getStreamCategoryID(), 7);
  EXPECT_EQ(vent.getUserLabel(), "VENT-1");
  EXPECT_EQ(vent.getCompanyCode(), "C-9");
  const Stream& distillate = run.feedStreamList[1];
  EXPECT_EQ(distillate.getDescription(), "Liquid 1 distillate stream from V-1104.");
  EXPECT_EQ(distillate.getToUnit(), nullptr);
  EXPECT_NEAR(distillate.getComponentMoles(PureComponent(test::kReactantX)), 0.5, 1e-12);
  EXPECT_NEAR(distillate.getPhaseFraction(LIQUID1), 1.0, 1e-12);
  // Only the held receiver has states: before, and after the vent came in.
  ASSERT_EQ(run.feedStates.getCount(), 2);
  EXPECT_NEAR(run.feedStates[0].getMoles(), 0.0, 1e-12);
  EXPECT_NEAR(run.feedStates[1].getComponentMoles(PureComponent(test::kProductY)), 0.5, 1e-12);

  Array<Contents> states;
  states.add(start);
  states.add(run.vessel);
  states.append(run.feedStates);
  EXPECT_TRUE(findConservationFaults(states, run.feedStreamList, {reactor}).empty());
}

TEST_F(KineticReactorResultsTest, AFeedFlowsAtWhatWasChargedAndItsSourceKeepsTheRest) {
  // Planned: 2 kmol of X over 1 h from V-1102 (5 kmol before, 3 after).
  BatchEquipmentUnit* source = fixture.vessel(kSource);
  struct Case {
    double charged;
    double start, end;
    double rate;        // kmol/s afterwards
    double sourceAfter;  // kmol
  };
  const double planned = 2.0 / 3600.0;
  // Charging 1 kmol instead of the planned 2 over 3600 s halves the rate and leaves 5 - 1 = 4 kmol
  // in the source. Charging the full 2 changes nothing. In the last case start and end are both 50
  // s, so there is no duration to divide by, and rate and source state stay as planned although 1
  // kmol was charged.
  for (const Case& c : {Case{1.0, 0.0, 3600.0, 1.0 / 3600.0, 4.0}, Case{2.0, 0.0, 3600.0, planned, 3.0},
                        Case{1.0, 50.0, 50.0, planned, 3.0}}) {
    // Built anew for each case, because read rewrites the stream's rate and the source's later
    // state. The first of the two states, before the feed, must stay at 5 kmol.
    Contents before = test::makeContents({{LIQUID1, test::kReactantX, 5.0}});
    before.setEquipmentUnit(source);
    Contents after = test::makeContents({{LIQUID1, test::kReactantX, 3.0}});
    after.setEquipmentUnit(source);
    run.feedStates.removeAll();
    run.feedStates.add(before);
    run.feedStates.add(after);
    Stream feed(static_cast<const Material&>(test::makeContents({{LIQUID1, test::kReactantX, 1.0}})));
    feed.setFromUnits(EquipmentUnitList(source));
    feed.setToUnits(EquipmentUnitList(reactor));
    feed.setStartTime(c.start);
    feed.setEndTime(c.end);
    feed.setMoleFlowRate(planned);
    run.feedStreamList.removeAll();
    run.feedStreamList.add(feed);
    run.feedStreams.removeAll();
    run.feedStreams.add(0);
    driver.variables = {{"R1Charge2.SSensor(1).FCum", c.charged}};
    read();
    EXPECT_DOUBLE_EQ(run.feedStreamList[0].getMoleFlowRate(), c.rate) << c.charged << " " << c.end;
    EXPECT_NEAR(run.feedStates[1].getMoles(), c.sourceAfter, 1e-12) << c.charged << " " << c.end;
    EXPECT_NEAR(run.feedStates[0].getMoles(), 5.0, 1e-12);
  }
}

TEST_F(KineticReactorResultsTest, MediaServeTheRunAndReturnAtTheirDutysTemperature) {
  const Utility coolingWater(kCoolingWater);
  const Utility steam(kSteam);
  ASSERT_EQ(steam.getServiceType(), 2);
  run.heatingUtility = &steam;
  run.coolingUtility = &coolingWater;
  // 100 kmol of the coolant take up 1 K: Q = -n cp (the reactor gives the heat away).
  const double mw = coolingWater.getSupplyStream()->getMolecularWeight();
  const double cp = coolingWater.getSupplyStream()->getHeatCapacity();
  ASSERT_GT(cp, 0.0);
  // The duties are in GJ and the medium amounts in kg: 0.5 becomes 0.5e9 J, and 90 kg of steam
  // divided by its molecular weight and by 7200 s gives the molar flow. For the coolant, 100 x cp
  // J taken up by 100 kmol means a rise of 1 K.
  driver.variables = {{"R1.QCum", 0.5},
                      {"R1.Fl_medCum", 90.0},
                      {"R1.QCoolCum", -100.0 * cp * 1e-9},
                      {"R1.FmCoolCum", 100.0 * mw}};
  read();
  ASSERT_EQ(run.utilities.getCount(), 2);
  const Utility& heating = run.utilities[0];
  EXPECT_DOUBLE_EQ(heating.getHeatDuty(), 0.5e9);
  EXPECT_DOUBLE_EQ(heating.getReturnTemperature(), steam.getSupplyTemperature());
  EXPECT_NEAR(heating.getMolarFlowRate(), 90.0 / steam.getSupplyStream()->getMolecularWeight() / 7200.0, 1e-15);
  const Utility& cooling = run.utilities[1];
  EXPECT_NEAR(cooling.getReturnTemperature(), coolingWater.getSupplyTemperature() + 1.0, 1e-9);
  EXPECT_NEAR(cooling.getMolarFlowRate(), 100.0 / 7200.0, 1e-12);
  EXPECT_DOUBLE_EQ(cooling.getStartTime(), 100.0);
  EXPECT_DOUBLE_EQ(cooling.getEndTime(), 7300.0);
  // No amount of coolant: it returns as it came.
  run.heatingUtility = nullptr;
  run.utilities.removeAll();
  driver.variables["R1.FmCoolCum"] = 0.0;
  read();
  ASSERT_EQ(run.utilities.getCount(), 1);
  EXPECT_DOUBLE_EQ(run.utilities[0].getReturnTemperature(), coolingWater.getSupplyTemperature());
}

// The first read has a condenser medium but no condenser unit: the variables are scripted, yet
// none of them is asked for. Giving the unit is the only change before the second read, which then
// adds the utility, with -0.2 GJ as -0.2e9 J.
TEST_F(KineticReactorResultsTest, TheCondenserIsServedOnlyWithItsUnit) {
  const Utility coolingWater(kCoolingWater);
  run.phaseMode = 2;
  run.condenserUtility = &coolingWater;
  driver.variables = {{"R1Condenser.QCum", -0.2}, {"R1Condenser.Fl_medCum", 50.0}};
  read();
  EXPECT_TRUE(run.utilities.isEmpty());
  EXPECT_TRUE(driver.callsStartingWith("GetVariable:R1Condenser").empty());
  run.condenserUnit = fixture.vessel(kReceiver);
  read();
  ASSERT_EQ(run.utilities.getCount(), 1);
  EXPECT_DOUBLE_EQ(run.utilities[0].getHeatDuty(), -0.2e9);
}

TEST_F(KineticReactorResultsTest, ProfilesAreReadAtTwentyOneTimesInTheEngineUnits) {
  const Utility coolingWater(kCoolingWater);
  run.coolingUtility = &coolingWater;
  std::vector<double> temperatures(21, 25.0);
  driver.profiles = {{"R1.T", temperatures},
                     {"R1.Mm", std::vector<double>(21, 1000.0)},
                     {"R1.z(\"X\")", std::vector<double>(21, 0.25)},
                     {"R1.z(\"Y\")", std::vector<double>(21, 0.75)},
                     {"R1.QCool", std::vector<double>(21, -3.6)}};
  read();
  const DravenorProfiles& profiles = run.profiles;
  ASSERT_EQ(profiles.time.getCount(), 21);
  for (int i = 0; i <= 20; ++i) EXPECT_DOUBLE_EQ(profiles.time[i], 360.0 * i);
  // Times go to the driver in hours and are kept in seconds: 2 h in 20 steps is 0.1 h, or 360 s, a
  // step.
  const std::vector<double>& hours = driver.profileTimes["R1.T"];
  ASSERT_EQ(hours.size(), 21u);
  EXPECT_DOUBLE_EQ(hours.back(), 2.0);
  EXPECT_NEAR(hours[1], 0.1, 1e-15);
  ASSERT_EQ(profiles.temperature.getCount(), 21);
  EXPECT_NEAR(profiles.temperature[0], 298.15, 1e-9);
  EXPECT_DOUBLE_EQ(profiles.mass[20], 1000.0);
  // Two components at 21 times, one component after the other: X fills 0 to 20 and Y starts at 21.
  ASSERT_EQ(profiles.composition.getCount(), 42);
  EXPECT_DOUBLE_EQ(profiles.composition[20], 0.25);
  EXPECT_DOUBLE_EQ(profiles.composition[21], 0.75);
  // -3.6 GJ/hr is -1 MW; no heating or condenser medium, no profile.
  ASSERT_EQ(profiles.coolingDuty.getCount(), 21);
  EXPECT_NEAR(profiles.coolingDuty[0], -1.0e6, 1e-6);
  EXPECT_TRUE(profiles.heatingDuty.isEmpty());
  EXPECT_TRUE(profiles.condenserDuty.isEmpty());
  EXPECT_EQ(driver.callsStartingWith("GetProfile:R1.QCool:"), std::vector<std::string>{"GetProfile:R1.QCool:GJ/hr"});
  EXPECT_EQ(driver.callsStartingWith("GetProfile:R1.z"),
            (std::vector<std::string>{"GetProfile:R1.z(\"X\"):", "GetProfile:R1.z(\"Y\"):"}));
}

// With zero hours there is no duration to divide by. The medium keeps the molar flow it had on its
// own, the vent stream is still made from its 1 kmol but with a rate of 0, and the 21 profile
// times shrink to the one at 0.
TEST_F(KineticReactorResultsTest, ARunOfNoTimeHasTheSingleProfileTimeZeroAndNoRates) {
  const Utility coolingWater(kCoolingWater);
  run.coolingUtility = &coolingWater;
  driver.hours = 0.0;
  driver.variables = {{"R1.QCoolCum", -0.1},
                      {"R1.FmCoolCum", 100.0},
                      {"R1Vent.SSensor(1).FCum", 1.0},
                      {"R1Vent.SSensor(1).FcCum(\"X\")", 1.0}};
  read();
  EXPECT_DOUBLE_EQ(run.duration, 0.0);
  ASSERT_EQ(run.profiles.time.getCount(), 1);
  EXPECT_DOUBLE_EQ(run.profiles.time[0], 0.0);
  ASSERT_EQ(run.utilities.getCount(), 1);
  EXPECT_DOUBLE_EQ(run.utilities[0].getMolarFlowRate(), coolingWater.getMolarFlowRate());
  ASSERT_EQ(run.feedStreamList.getCount(), 1);
  EXPECT_DOUBLE_EQ(run.feedStreamList[0].getMoleFlowRate(), 0.0);
}

}  // namespace
}  // namespace bw
