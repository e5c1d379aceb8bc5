// Discharging the cake from the filter-dryer: the rate, the time or the default mass flow,
// the stream and the states of the filter, the receiver and the specified unit.

#include <gtest/gtest.h>

#include <vector>

#include "submodels/material/SubModelCakeDischarge.h"
#include "support/ContentsTestSupport.h"
#include "support/FilterDryerFixture.h"
#include "support/HeatSubModelFixture.h"
#include "support/TestEquipmentUnit.h"

namespace bw {
namespace {

using test::FilterDryerFixture;
using test::kConstantCpLiquidID;

// Not zero, so that the checks can tell a time counted from the cake's own clock from one counted
// from 0.
constexpr double kCakeTime = 3000.0;  // s

// Holds the three contents a discharge works on: the cake in the filter-dryer, and the receiver
// and the specified unit, which start without material. Tests change the members first and then
// call prepare(), which hands them to the model.
class SubModelCakeDischargeTest : public ::testing::Test {
 protected:
  SubModelCakeDischargeTest() {
    // 2 kmol of Test Oil (100 kg/kmol) as the cake, under a little nitrogen.
    cake = test::makeContents({{LIQUID1, kConstantCpLiquidID, 2.0}, {VAPOR, test::kNitrogenID, 0.01}}, 300.0);
    cake.setEquipmentUnit(fixture.filterDryer);
    cake.setTime(kCakeTime);
    receiver.setEquipmentUnit(fixture.receiver);
    specified.setEquipmentUnit(fixture.storage);
  }

  // Sets neither a rate nor a time, so a model run straight after this falls back on the default
  // mass flow.
  void prepare(SubModelCakeDischarge& model) {
    model.setOperation(&fixture.reader);
    model.setCakeContents(cake);
    model.setReceiverContents(receiver);
    model.setDischargeSpecifiedContents(specified);
  }

  // Declared first and so destroyed last: the contents below point to its equipment units.
  FilterDryerFixture fixture;
  test::ScopedDisplayUnits units{{{"MassFlowRate", "kg/s"}}};
  Contents cake;
  Contents receiver;
  Contents specified;
};

// A rate or a time counts only when it is given alone; with both or neither the default flow is
// used and reported. 360 kg/h is 0.1 kg/s, or 0.001 kmol/s at 100 kg/kmol, so 2 kmol take 2000 s.
// A time of 500 s gives 2 / 500 = 0.004 kmol/s.
TEST_F(SubModelCakeDischargeTest, ARateATimeOrTheDefaultMassFlow) {
  const double defaultFlow = FilterDryerFixture::kDischargeMassFlow / 100.0;  // kmol/s
  struct Case {
    const char* name;
    double rate;  // kg/h; 0 not given
    double time;  // s; 0 not given
    double moleFlow;
    bool defaulted;
  };
  const std::vector<Case> cases{
      {"rate", 360.0, 0.0, 0.001, false},
      {"time", 0.0, 500.0, 2.0 / 500.0, false},
      {"both", 360.0, 500.0, defaultFlow, true},
      {"neither", 0.0, 0.0, defaultFlow, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SubModelCakeDischarge model;
    prepare(model);
    model.setDischargeRate(c.rate);
    model.setDischargeRateUnit("kg/h");
    model.setDischargeTime(c.time);
    EXPECT_EQ(model.run(), 0);
    ASSERT_EQ(model.getStreams()->getCount(), 1);
    const Stream& stream = (*model.getStreams())[0];
    EXPECT_NEAR(stream.getMoleFlowRate(), c.moleFlow, 1e-12);
    // The whole cake leaves in every case; the rate changes only how long that takes.
    EXPECT_NEAR(stream.getTotalMoles(), 2.0, 1e-9);
    EXPECT_NEAR(model.getDuration(), 2.0 / c.moleFlow, 1e-6);
    EXPECT_EQ(test::messageCodes(model), c.defaulted ? std::vector<long>{10000214} : std::vector<long>{});
    // The result row appears only when the default was used, just like the message code.
    EXPECT_EQ(test::rowIndex(model, "Cake Discharge Mass flowrate") >= 0, c.defaulted);
    test::expectStageBalance(model);
  }
}

TEST_F(SubModelCakeDischargeTest, TheDefaultRowIsInTheUsersUnit) {
  // Takes the place of the fixture's kg/s for this test, so the row has to be converted from the
  // stored flow.
  test::ScopedDisplayUnits pounds{{{"MassFlowRate", "lb/h"}}};
  SubModelCakeDischarge model;
  prepare(model);
  // Giving both a rate and a time is what brings in the default flow here.
  model.setDischargeRate(100.0);
  model.setDischargeRateUnit("kg/h");
  model.setDischargeTime(600.0);
  model.run();
  ASSERT_EQ(test::rowDescriptionsOf(model), std::vector<std::string>{"Cake Discharge Mass flowrate"});
  EXPECT_EQ((*model.getResultBases())[0], "Default");
  EXPECT_EQ((*model.getResultUnits())[0], "lb/h");
  // 1 lb/h = 0.45359237 kg / 3600 s.
  EXPECT_NEAR((*model.getResultValues())[0], FilterDryerFixture::kDischargeMassFlow * 3600.0 / 0.45359237, 1e-4);
}

// At 360 kg/h the 2 kmol take 2000 s, which is the step between the start and end times below. The
// label fields must reach the stream unchanged.
TEST_F(SubModelCakeDischargeTest, TheStreamAndTheStatesInAFilterDryer) {
  SubModelCakeDischarge model;
  prepare(model);
  model.setDischargeRate(360.0);
  model.setDischargeRateUnit("kg/h");
  model.setDischargeStreamFields(-999999999, "Cake", "CK-1");
  model.run();
  const Stream& stream = (*model.getStreams())[0];
  EXPECT_EQ(stream.getDescription(), "Cake discharge stream from FD-301.");
  EXPECT_EQ(stream.getStreamCategoryID(), -999999999);
  EXPECT_EQ(stream.getUserLabel(), "Cake");
  EXPECT_EQ(stream.getCompanyCode(), "CK-1");
  EXPECT_EQ(stream.getToUnit(), fixture.receiver);
  EXPECT_DOUBLE_EQ(stream.getStartTime(), kCakeTime);
  EXPECT_NEAR(stream.getEndTime(), kCakeTime + 2000.0, 1e-6);
  // The nitrogen above the cake is not discharged with it.
  EXPECT_EQ(stream.getPhaseFraction(VAPOR), 0.0);

  const Array<Contents>& states = *model.getContentsStates();
  // Three pairs of before and after: the filter at 0 and 1, the receiver at 2 and 3, the specified
  // unit at 4 and 5.
  ASSERT_EQ(states.getCount(), 6);
  // Only the vapour stays in the filter.
  EXPECT_NEAR(states[1].getMoles(), 0.01, 1e-12);
  EXPECT_NEAR(states[1].getTime(), kCakeTime + 2000.0, 1e-6);
  EXPECT_EQ(states[2].getEquipmentUnit(), fixture.receiver);
  EXPECT_NEAR(states[3].getMoles(), 2.0, 1e-12);
  EXPECT_EQ(states[4].getEquipmentUnit(), fixture.storage);
  // The specified unit gains no material here; only its clock moves on by the discharge time.
  EXPECT_EQ(states[5].getMoles(), states[4].getMoles());
  EXPECT_NEAR(states[5].getTime() - states[4].getTime(), 2000.0, 1e-6);
  test::expectStageBalance(model);
}

TEST_F(SubModelCakeDischargeTest, AUnitOfAnotherClassRecordsOnlyTheCake) {
  // The filter-dryer is known by its name in any case; a class of the plant's own is another.
  test::TestEquipmentUnit press("Filter - Press", "Batch");
  test::TestEquipmentUnit lowerCase("filter - dryer", "Batch");
  test::TestEquipmentUnit filterDryer("Filter - Dryer", "Batch");
  // Changes the fixture's cake on each call, before prepare() passes it on. It returns the number
  // of states, where 2 means the pair of the cake alone.
  const auto states = [&](IEquipmentUnit* unit) {
    cake.setEquipmentUnit(unit);
    SubModelCakeDischarge model;
    prepare(model);
    model.setDischargeTime(100.0);
    model.run();
    EXPECT_EQ(model.getStreams()->getCount(), 1) << unit->getClassName();
    return model.getContentsStates()->getCount();
  };
  EXPECT_EQ(states(fixture.storage), 2);
  EXPECT_EQ(states(&press), 2);
  EXPECT_GT(states(&filterDryer), 2);
  // Comparing the two counts shows that the class name is matched without regard to case.
  EXPECT_EQ(states(&lowerCase), states(&filterDryer));
}

TEST_F(SubModelCakeDischargeTest, WithoutAUsableDefaultTheCakeStaysInTheFilter) {
  // The stored default becomes 0 before the defaults are loaded afresh, so the run finds no flow
  // it could use.
  fixture.runSql(fixture.projectPath(), test::defaultsSql({{116, 0.0, "kg/h"}}));
  test::FreshDefaults reload;
  SubModelCakeDischarge model;
  prepare(model);
  model.run();
  // The fallback to the default is still reported, although it leads to no stream.
  EXPECT_EQ(test::messageCodes(model), std::vector<long>{10000214});
  EXPECT_TRUE(model.getStreams()->isEmpty());
  EXPECT_EQ(model.getDuration(), 0.0);
  const Array<Contents>& states = *model.getContentsStates();
  ASSERT_EQ(states.getCount(), 4);  // the cake, and the specified unit
  EXPECT_NEAR(states[1].getMoles(), cake.getMoles(), 1e-12);
  // With a duration of 0 the clock of the cake does not move either.
  EXPECT_EQ(states[1].getTime(), kCakeTime);
  test::expectStageBalance(model);
}

TEST_F(SubModelCakeDischargeTest, AnEmptyCakeMakesNoStream) {
  // Replaces the whole object, so the equipment unit has to be set again. With vapour alone there
  // is nothing to discharge.
  cake = test::makeContents({{VAPOR, test::kNitrogenID, 0.01}}, 300.0);
  cake.setEquipmentUnit(fixture.filterDryer);
  SubModelCakeDischarge model;
  prepare(model);
  model.run();
  EXPECT_TRUE(model.getStreams()->isEmpty());
  // No rate or time is given, yet the default is not reported: without cake no flow is needed.
  EXPECT_TRUE(model.getMessageCodes()->isEmpty());
  EXPECT_EQ(model.getDuration(), 0.0);
  EXPECT_EQ(model.getContentsStates()->getCount(), 4);  // no receiver pair
}

}  // namespace
}  // namespace bw
