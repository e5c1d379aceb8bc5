// The age operation and its model: the defaults of a missing time and temperature, the
// phase change and its percentages, the heat effect and the duty that takes it back out,
// the utility choice, and the operation's parameters and invalid data.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "equipment/AvailableUtilities.h"
#include "operations/vessel/BatchAge.h"
#include "operations/vessel/BatchAgeModel.h"
#include "support/ChargeTransferFixture.h"
#include "support/ContentsTestSupport.h"
#include "support/HeatSubModelFixture.h"
#include "support/HostDoubles.h"
#include "support/MaterialTestData.h"
#include "support/UtilityFixture.h"
#include "support/InvalidDataLine.h"

namespace bw {
namespace {

using test::ChargeTransferFixture;

constexpr long kAgeOp = 75;
constexpr long kVessel = 1104;  // V-1104, 10 m3
// Not 0, so that a time counted from the start of the age cannot pass for an absolute one: an age
// of 1800 s has to end at 1840 s.
constexpr double kStart = 40.0;  // s

bool has(const std::vector<long>& codes, long code) { return std::find(codes.begin(), codes.end(), code) != codes.end(); }

// Most of what is tested here goes straight to BatchAgeModel with the slurry; the operation
// registered in the constructor serves the tests that go through stored groups.
class BatchAgeTest : public ::testing::Test {
 protected:
  BatchAgeTest() { fixture.addOperation(kAgeOp, 1, "Age"); }

  // 50 kmol of Test Liquid 18 and 10 kmol of its solid at 293.15 K in V-1104.
  Contents slurry() {
    // Liquid and solid are the same component, so dissolving only shifts moles between two phases
    // and the total stays at 60 kmol.
    Contents contents = test::makeContents(
        {{LIQUID1, test::kTestLiquidID, 50.0}, {SOLID, test::kTestLiquidID, 10.0}}, test::kFixtureAmbient);
    // The model is built from these contents alone, so the unit and the start time have to be
    // attached to them here.
    contents.setEquipmentUnit(fixture.vessel(kVessel));
    contents.setTime(kStart);
    return contents;
  }
  static double valueOf(const Model& model, const std::string& description) {
    // A missing row gives index -1, which must not be used on the values; the caller then gets
    // -1.0 instead.
    const int i = test::findResultRow(model, description);
    return i >= 0 ? (*model.getResultValues())[i] : -1.0;
  }
  static int rowCount(const Model& model, const std::string& description) {
    // Counts instead of searching, so a test can also notice a row that was written twice.
    const Array<std::string>& rows = *model.getResultDescriptions();
    return static_cast<int>(std::count(rows.begin(), rows.end(), description));
  }

  ChargeTransferFixture fixture;
  test::MessageCapture shown;
};

// 1e35 stands for a time or temperature that is not given. The time then comes from the defaults
// and is marked so in its row, while the temperature stays where it was, which leaves no duty and
// no utility.
TEST_F(BatchAgeTest, WithoutTimeOrTemperatureTheContentsRestForTheDefaultTime) {
  const Contents before = slurry();
  BatchAgeModel model(before, 1e35);
  model.setTemperature(1e35);
  ASSERT_EQ(model.run(), 0);
  // Compares the whole list, so a further message would fail the test as well as a missing one.
  EXPECT_EQ(test::messageCodes(model), std::vector<long>{10000007});
  const double ageTime = ChargeTransferFixture::defaultValue(1);
  ASSERT_GT(ageTime, 0.0);
  EXPECT_EQ(rowCount(model, "Age Time"), 1);
  EXPECT_EQ((*model.getResultBases())[test::findResultRow(model, "Age Time")], "Default");
  EXPECT_EQ(model.getDuration(), ageTime);
  EXPECT_EQ(model.getHeatDuty(), 0.0);
  EXPECT_TRUE(model.getUtilities()->isEmpty());
  ASSERT_EQ(model.getContentsStates()->getCount(), 2);
  const Contents& after = (*model.getContentsStates())[1];
  EXPECT_EQ(after.getTime(), kStart + ageTime);
  EXPECT_EQ(after.getTemperature(), test::kFixtureAmbient);
  test::expectMaterialBalance(model);
}

TEST_F(BatchAgeTest, AHeatEffectWithoutATemperatureIsTakenBackOutByTheUtility) {
  // 1 MJ/kg on the whole contents warms them; the duty brings them back where they were.
  const Contents before = slurry();
  BatchAgeModel model(before, 1800.0);
  model.setHeatEffectBasis("TotalContents");
  model.setSpecificHeatEffect(1000.0);
  ASSERT_EQ(model.run(), 0);
  ASSERT_GT(model.getHeatEffect(), 0.0);
  // The duty has the opposite sign of the heat effect and the same size, because the end
  // temperature has to equal the starting one.
  EXPECT_NEAR(model.getHeatDuty(), -model.getHeatEffect(), 1e-6 * model.getHeatEffect());
  EXPECT_NEAR(valueOf(model, "Heat Effect"), model.getHeatEffect(), 1e-6);
  ASSERT_EQ(model.getUtilities()->getCount(), 1);
  const Utility& coolant = (*model.getUtilities())[0];
  EXPECT_EQ(coolant.getServiceType(), 1);
  // The utility runs for the whole age in absolute time, from 40 s to 1840 s.
  EXPECT_EQ(coolant.getStartTime(), kStart);
  EXPECT_EQ(coolant.getEndTime(), kStart + 1800.0);
  EXPECT_NEAR(coolant.getHeatDuty(), model.getHeatDuty(), 1e-6);
  const Contents& after = (*model.getContentsStates())[1];
  EXPECT_EQ(after.getTemperature(), test::kFixtureAmbient);
  EXPECT_EQ(after.getTime(), kStart + 1800.0);
  test::expectMaterialBalance(model);
}

TEST_F(BatchAgeTest, TheSolidsDissolveByTheGivenShare) {
  struct Case {
    const char* name;
    double percent;
    bool components;  // a component table of 30 %
    double solidLeft;
    std::vector<std::string> defaultRows;
  };
  // Of 10 kmol of solid, 40 percent dissolves and leaves 6, which makes 54 kmol of liquid. 0
  // counts as given: nothing dissolves, yet the default row for gas appears as it does for 40. At
  // 150 nothing dissolves and no such row is written, as if no percentage had been given. The
  // component table dissolves 30 percent and leaves 7.
  const Case cases[] = {
      {"a flat 40 %", 40.0, false, 6.0, {"Percent Gas Dissolved"}},
      {"0 % is a percentage", 0.0, false, 10.0, {"Percent Gas Dissolved"}},
      {"150 % is none", 150.0, false, 10.0, {}},
      {"by component", 1e35, true, 7.0, {}},
  };
  for (const Case& c : cases) {
    const Contents before = slurry();
    BatchAgeModel model(before, 600.0);
    if (c.components) {
      Array<PureComponent> components;
      components.add(PureComponent(test::kTestLiquidID));
      Array<double> percents;
      percents.add(30.0);
      model.setComponentPercents(components, percents);
    }
    // In the component case this passes 1e35, not given, so the table alone decides.
    model.setPercentSolidsDissolved(c.percent);
    ASSERT_EQ(model.run(), 0) << c.name;
    const Contents& after = (*model.getContentsStates())[1];
    EXPECT_NEAR(after.getPhaseMoles(SOLID), c.solidLeft, 1e-9) << c.name;
    EXPECT_NEAR(after.getPhaseMoles(LIQUID1), 60.0 - c.solidLeft, 1e-9) << c.name;
    // None of the cases may fall back on a default for the solids, not even the one with 150
    // percent.
    EXPECT_EQ(rowCount(model, "Percent Solids Dissolved"), 0) << c.name;
    for (const std::string& row : {std::string("Percent Gas Dissolved")}) {
      // The gas row must appear once in the cases that list it and not at all in the others.
      const bool expected = std::find(c.defaultRows.begin(), c.defaultRows.end(), row) != c.defaultRows.end();
      EXPECT_EQ(rowCount(model, row), expected ? 1 : 0) << c.name << ": " << row;
    }
    EXPECT_EQ(model.getContentsStates()->getCount(), 2) << c.name;
    test::expectMaterialBalance(model);
  }
}

// An age takes in no feed, so a heat effect per feed has nothing to multiply. The model reports
// 10000196, leaves the effect at 0 and writes no row for it, but the given temperature must still
// be reached.
TEST_F(BatchAgeTest, AFeedBasedHeatEffectHasNoFeedToActOn) {
  const Contents before = slurry();
  BatchAgeModel model(before, 600.0);
  model.setTemperature(320.0);
  model.setHeatEffectBasis("feed");
  model.setSpecificHeatEffect(5000.0);
  ASSERT_EQ(model.run(), 0);
  const std::vector<long> codes = test::messageCodes(model);
  EXPECT_TRUE(has(codes, 10000196));
  EXPECT_EQ(model.getHeatEffect(), 0.0);
  EXPECT_EQ(test::findResultRow(model, "Heat Effect"), -1);
  // The heating to the age temperature still takes place.
  EXPECT_NEAR(model.getHeatDuty(), before.getMoles() * before.getHeatPerMole(test::kFixtureAmbient, 320.0), 1e-6);
  EXPECT_EQ((*model.getContentsStates())[1].getTemperature(), 320.0);
}

TEST_F(BatchAgeTest, AUtilityThatCannotServeGivesWayToTheSearch) {
  // Brine cannot heat to 340 K: its failure is reported and steam is found.
  const Contents before = slurry();
  BatchAgeModel model(before, 600.0);
  model.setTemperature(340.0);
  model.setUtility(Utility(test::kBrineID));
  ASSERT_EQ(model.run(), 0);
  const std::vector<long> codes = test::messageCodes(model);
  // Has to be an assertion: without the code the search below would return the end, and stepping
  // past that is undefined.
  ASSERT_TRUE(has(codes, 10000080));
  const auto failed = std::find(codes.begin(), codes.end(), 10000080);
  ASSERT_NE(failed + 1, codes.end()) << "the reason follows";
  EXPECT_TRUE(has(codes, 10000394));
  // Only the utility that serves is listed; the brine that was asked for leaves its messages but
  // no entry.
  ASSERT_EQ(model.getUtilities()->getCount(), 1);
  const Utility& steam = (*model.getUtilities())[0];
  EXPECT_EQ(steam.getMaterialId(), test::kSteamID);
  // The steam's flow is sized for the 600 s of the age: molar flow times latent heat times
  // duration has to give the whole duty.
  EXPECT_NEAR(steam.getMolarFlowRate() * steam.getLatentHeat() * 600.0, model.getHeatDuty(), 1e-9 * model.getHeatDuty());
  EXPECT_EQ((*model.getContentsStates())[1].getTemperature(), 340.0);
}

// Follows the stored groups through the operation into the model and back to the vessel. The
// getters are checked first, so a value that was read wrongly shows up before the simulation mixes
// it with the others.
TEST_F(BatchAgeTest, TheOperationAgesTheVesselItNames) {
  BatchEquipmentUnit* vessel = fixture.vessel(kVessel, slurry());
  const long group = fixture.addGroup(kAgeOp, 200018);
  fixture.addId(group, 100094, kVessel);
  // Stored in minutes and expected back in seconds: 30 min become 1800 s.
  fixture.addValue(group, 100068, 30.0, "min");
  fixture.addValue(group, 100065, 313.15, "K");
  const long phases = fixture.addGroup(kAgeOp, 200003);
  // Half of the 10 kmol of solid dissolves, so 5 kmol must be left in the vessel at the end.
  fixture.addValue(phases, 100049, 50.0);
  const long utility = fixture.addGroup(kAgeOp, 200011, 300041);
  fixture.addId(utility, 100090, test::kSteamID);
  fixture.addValue(utility, 100065, 423.15, "K");
  fixture.addValue(utility, 100051, 3e5, "Pa");
  const long effect = fixture.addGroup(kAgeOp, 200007);
  fixture.addText(effect, 100022, "KeyComponent");
  fixture.addValue(effect, 100132, 100.0, "J/kg");
  fixture.addId(effect, 100031, test::kTestLiquidID);
  std::unique_ptr<BatchAge> op = fixture.make<BatchAge>(kAgeOp, "Age", 1);
  ASSERT_TRUE(op->isDataValid());
  EXPECT_EQ(op->getVessel(), vessel);
  EXPECT_EQ(op->getAgeTime(), 1800.0);
  EXPECT_EQ(op->getAgeTemperature(), 313.15);
  ASSERT_NE(op->getUtility(), nullptr);
  EXPECT_EQ(op->getUtility()->getName(), "Steam");
  ASSERT_NE(op->getKeyComponent(), nullptr);
  EXPECT_EQ(op->getKeyComponent()->getComponentID(), test::kTestLiquidID);
  EXPECT_EQ(op->getHeatEffectBasis(), "KeyComponent");
  EXPECT_EQ(op->getSpecificHeatEffect(), 100.0);

  ASSERT_EQ(op->simulate(1), 0);
  EXPECT_NE(fixture.sequenceText().find(" with model Age model...done\r\n"), std::string::npos);
  const Contents* after = vessel->getLastContentsAtEnd();
  ASSERT_NE(after, nullptr);
  EXPECT_EQ(after->getTemperature(), 313.15);
  EXPECT_NEAR(after->getPhaseMoles(SOLID), 5.0, 1e-9);
  // Compares the length of the step and not its end, so the check holds whatever the start time
  // is.
  EXPECT_NEAR(op->getEndTime() - op->getStartTime(), 1800.0, 1e-9);
}

TEST_F(BatchAgeTest, WithoutItsGroupOrItsVesselTheDataAreInvalid) {
  // The order matters, as the group added in the second round stays in the fixture. The first
  // round has no group; the second has one with a time but no vessel, which must be just as
  // invalid.
  for (bool withGroup : {false, true}) {
    if (withGroup) fixture.addValue(fixture.addGroup(kAgeOp, 200018), 100068, 600.0, "s");
    std::unique_ptr<BatchAge> op = fixture.make<BatchAge>(kAgeOp, "Age", 1);
    EXPECT_FALSE(op->isDataValid()) << withGroup;
    // The sequence text grows over both rounds. Cutting off what was there before leaves only what
    // this simulate wrote, so the notice of the first round cannot satisfy the second.
    const std::string before = fixture.sequenceText();
    EXPECT_EQ(op->simulate(1), 0) << withGroup;
    const std::string written = fixture.sequenceText().substr(before.size());
    EXPECT_TRUE(test::endsWithInvalidData(written)) << withGroup << ": " << written;
    // The text must show that no model was started, and the step must have gained no stream.
    EXPECT_EQ(written.find("with model"), std::string::npos) << withGroup;
    EXPECT_EQ(fixture.step.getStreamCount(), 0) << withGroup;
  }
}

}  // namespace
}  // namespace bw
