// Sterilizing, QC testing and utilizing: the sterilization cycle with its defaults, duties,
// utilities and yield step; the QC sample and its stream; the units a utilize occupies; and
// the operations' parameters.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "equipment/AvailableUtilities.h"
#include "foundation/Stream.h"
#include "operations/vessel/BatchQCTest.h"
#include "operations/vessel/BatchQCTestModel.h"
#include "operations/vessel/BatchSterilize.h"
#include "operations/vessel/BatchSterilizeModel.h"
#include "operations/vessel/BatchUtilize.h"
#include "operations/vessel/BatchUtilizeModel.h"
#include "support/CleaningFixture.h"
#include "support/ContentsTestSupport.h"
#include "support/HeatSubModelFixture.h"
#include "support/HeatTestMedia.h"
#include "support/HostDoubles.h"
#include "support/UtilityFixture.h"

namespace bw {
namespace {

using test::CleaningFixture;

constexpr long kVesselServiceOp = 78;
constexpr double kStart = 100.0;  // s

// Counts repeats too, because some tests depend on how often a code was raised and not just on its
// presence.
long count(const std::vector<long>& codes, long code) { return std::count(codes.begin(), codes.end(), code); }

// Shared ground for the sterilize, QC and utilize models, all working on the vessel R-1. The
// helpers build contents that already know their unit and start at kStart. As that start is not
// zero, an end time mistaken for a duration fails the checks.
class VesselServiceTest : public ::testing::Test {
 protected:
  VesselServiceTest() {
    vessel = fixture.vessel(test::kCleanedVesselId);
    // The gas stays as it is: no vent obscures what the model moves.
    vessel->disableDefaultPressure();
  }
  // `kmol` of the test medium alone at 298.15 K in R-1.
  Contents pureMedium(double kmol) const {
    Contents contents = test::makeContents({{LIQUID1, test::kTestMediumID, kmol}}, 298.15);
    contents.setEquipmentUnit(vessel);
    // The models count their end times and utility windows from this, so a cycle of 3600 s would
    // end at 3700 s.
    contents.setTime(kStart);
    return contents;
  }
  // `kmol` of the test medium at t (K) in R-1, under 0.1 kmol of nitrogen.
  Contents held(double kmol, double t = 298.15) const {
    return CleaningFixture::mediumUnderNitrogen(kmol, vessel, kStart, t);
  }
  // States come in pairs for each unit: 0 and 1 are the start and end of the first, 2 and 3 those
  // of the second. The reference points into the model's own array, so the model must outlive it.
  static const Contents& state(const Model& model, int i) { return (*model.getContentsStates())[i]; }
  static double rowValue(const Model& model, const std::string& description) {
    return CleaningFixture::resultValue(model, description);
  }

  CleaningFixture fixture;
  test::MessageCapture shown;
  BatchEquipmentUnit* vessel = nullptr;
};

TEST_F(VesselServiceTest, OnlyASterilizationTemperatureTakesEveryOtherDefault) {
  fixture.fillAvailableUtilities();
  BatchSterilizeModel model;
  model.setContents(pureMedium(10.0));
  // The one input besides the contents; the three times, the final temperature and the utilities
  // are left for the model to fill in.
  model.setSterilizationTemperature(394.15);
  ASSERT_EQ(model.run(), 0);
  const std::vector<long> codes = test::messageCodes(model);
  // Raised once for each time that was not given. The loop below looks for the three phases by
  // name, so three messages about the same phase would not pass.
  EXPECT_EQ(count(codes, 10000398), 3);
  EXPECT_EQ(count(codes, 10000409), 1);
  const Array<std::string>& texts = *model.getMessages();
  for (const char* phase : {"The heat-up", "The hold", "The cool-down"})
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [&](const std::string& t) { return t.find(phase) != std::string::npos; }))
        << phase;
  // Read from the defaults rather than written as numbers, so the checks follow the data if a
  // default changes.
  const double heatUp = CleaningFixture::defaultValue(137);
  const double hold = CleaningFixture::defaultValue(138);
  const double coolDown = CleaningFixture::defaultValue(139);
  EXPECT_NEAR(model.getDuration(), heatUp + hold + coolDown, 1e-9);
  EXPECT_NEAR(rowValue(model, "Hold Time"), hold, 1e-9);
  // 10 kmol at 75300 J/(kmol K) through 96 K, and back to where it started.
  EXPECT_NEAR(model.getHeatingDuty(), 72.288e6, 1e-6 * 72.288e6);
  // Cooling counts as negative. It is as large as the heating here because the final temperature
  // falls back to the starting 298.15 K.
  EXPECT_NEAR(model.getCoolingDuty(), -72.288e6, 1e-6 * 72.288e6);
  EXPECT_NEAR(state(model, 1).getTemperature(), 298.15, 1e-9);
  EXPECT_NEAR(state(model, 1).getTime(), kStart + model.getDuration(), 1e-9);
  // Heating then cooling, each over its window and each named in 10000412.
  ASSERT_EQ(model.getUtilities()->getCount(), 2);
  // Heating comes first in the list. No utility is booked over the hold, so cooling begins only at
  // kStart + heatUp + hold.
  const Utility& heating = (*model.getUtilities())[0];
  const Utility& cooling = (*model.getUtilities())[1];
  EXPECT_NEAR(heating.getStartTime(), kStart, 1e-9);
  EXPECT_NEAR(heating.getEndTime(), kStart + heatUp, 1e-9);
  EXPECT_NEAR(cooling.getStartTime(), kStart + heatUp + hold, 1e-9);
  EXPECT_NEAR(cooling.getEndTime(), kStart + heatUp + hold + coolDown, 1e-9);
  EXPECT_EQ(count(codes, 10000412), 2);
  test::expectMaterialBalance(model);
}

TEST_F(VesselServiceTest, SteamOverTheHeatUpTimeCondensesAtTheDutyOverTheTime) {
  fixture.fillAvailableUtilities();
  BatchSterilizeModel model;
  model.setContents(pureMedium(10.0));
  model.setSterilizationTemperature(394.15);
  model.setFinalTemperature(313.15);
  model.setHeatUpTime(1800.0);
  // Zero is a value given, not a missing one: the default hold time is not taken, no message is
  // raised for it, and the result has no "Hold Time" row.
  model.setHoldTime(0.0);
  model.setCoolDownTime(1800.0);
  model.setHeatingUtility(Utility(test::kMediumSteamID));
  ASSERT_EQ(model.run(), 0);
  EXPECT_EQ(count(test::messageCodes(model), 10000398), 0);
  EXPECT_EQ(test::findResultRow(model, "Hold Time"), -1);
  EXPECT_NEAR(model.getHeatingDuty(), 72.288e6, 1e-6 * 72.288e6);
  // Cooling stops at 313.15 K, so it covers 81 K against 96 K of heating: 10 x 75300 x 81 = 60.993
  // MJ, with a negative sign.
  EXPECT_NEAR(model.getCoolingDuty(), 10.0 * 75300.0 * (313.15 - 394.15), 1e-6 * 60.993e6);
  EXPECT_NEAR(rowValue(model, "Heating Duty"), 72.288e6, 1e-6 * 72.288e6);
  // Only the steam entry is checked, so the number of further utilities is left open.
  ASSERT_GE(model.getUtilities()->getCount(), 1);
  const Utility& steam = (*model.getUtilities())[0];
  EXPECT_EQ(steam.getMaterialId(), test::kMediumSteamID);
  // The steam gives up 4.0e7 J for each kmol condensed: 72.288e6 J over 1800 s needs 1.004e-3
  // kmol/s.
  EXPECT_NEAR(steam.getMolarFlowRate(), 72.288e6 / (4.0e7 * 1800.0), 1e-6 * 1.004e-3);
  EXPECT_NEAR(model.getDuration(), 3600.0, 1e-9);
}

TEST_F(VesselServiceTest, WaterHeatedTo121CNeedsWhatTheSteamTablesSay) {
  // 1000 kg of water from 25 C to 121 C: 1000 x (508.1 - 104.8) kJ = 403.2 MJ by the tables.
  fixture.fillAvailableUtilities();
  // Amounts are in kmol: 1000 kg over 18.015 kg/kmol is 55.51 kmol.
  Contents water = test::makeContents({{LIQUID1, 11450, 1000.0 / 18.015}}, 298.15);
  water.setEquipmentUnit(vessel);
  water.setTime(kStart);
  BatchSterilizeModel model;
  model.setContents(water);
  model.setSterilizationTemperature(394.15);
  // Ending at the sterilization temperature leaves no cooling to do, so the test is about the
  // heating alone.
  model.setFinalTemperature(394.15);
  ASSERT_EQ(model.run(), 0);
  // The band of 1 %, about 4 MJ, leaves room for the difference between the model's property data
  // and the tables.
  EXPECT_NEAR(model.getHeatingDuty(), 403.2e6, 0.01 * 403.2e6);
}

TEST_F(VesselServiceTest, TwoYieldComponentsRedistributeAndOneDoesNot) {
  // With one component listed there is nothing to share the mass with, and the contents stay as
  // they are. With two, their mass is split by the fractions.
  for (int listed : {1, 2}) {
    Array<PureComponent> components;
    Array<std::string> phases;
    Array<double> fractions;
    // The three arrays run in parallel: entry i of each describes the same component, so they must
    // be filled together.
    components.add(PureComponent(test::kTestMediumID));
    phases.add("Liquid1");
    fractions.add(0.5);
    if (listed == 2) {
      components.add(PureComponent(test::kSiblingMediumID));
      phases.add("Liquid1");
      fractions.add(0.5);
    }
    BatchSterilizeModel model;
    model.setContents(held(10.0));
    model.setComponentYields(components, phases, fractions);
    // Both temperatures equal the starting one, so the cycle moves no heat and only the yield step
    // can change the contents.
    model.setSterilizationTemperature(298.15);
    model.setFinalTemperature(298.15);
    ASSERT_EQ(model.run(), 0);
    const double converted = state(model, 1).getComponentMoles(PureComponent(test::kSiblingMediumID));
    // Both weigh 18 kg/kmol within 0.1 %: half of the mass, near half of the moles.
    if (listed == 2)
      EXPECT_NEAR(converted, 5.0 * 18.0 / 18.015, 1e-6);
    else
      EXPECT_EQ(converted, 0.0);
    // Checks mass and not moles: after the split, 10 kmol have become 5 + 4.9958 = 9.9958 kmol
    // while the 180 kg are unchanged.
    test::expectMassBalance(model);
  }
}

TEST_F(VesselServiceTest, TheSterilizeOperationReadsItsGroups) {
  // Fills the vessel before the operation runs, since the simulation starts from the unit's last
  // contents.
  fixture.vessel(test::kCleanedVesselId, held(10.0));
  fixture.addOperation(kVesselServiceOp, 60, "Sterilize");
  const long group = fixture.addGroup(kVesselServiceOp, 200080);
  fixture.addId(group, 100094, test::kCleanedVesselId);
  fixture.addValue(group, 100065, 394.15, "K");
  fixture.addValue(group, 100164, 313.15, "K");
  fixture.addValue(group, 100162, 30.0, "min");
  fixture.addValue(group, 100163, 20.0, "min");
  // An explicit zero has to arrive as zero and not be replaced by the default hold time.
  fixture.addValue(group, 100029, 0.0, "min");
  fixture.addYieldGroup(kVesselServiceOp);
  // Names a heating utility only, which is why the cooling utility is expected to be null below.
  fixture.addId(fixture.addGroup(kVesselServiceOp, 200011, 300036), 100090, test::kSteamID);
  fixture.fillAvailableUtilities();
  std::unique_ptr<BatchSterilize> op = fixture.make<BatchSterilize>(kVesselServiceOp, "Sterilize", 60);
  ASSERT_TRUE(op->isDataValid());
  EXPECT_EQ(op->getHoldTime(), 0.0);
  // Stored in seconds: the 30 min in the data become 1800.
  EXPECT_EQ(op->getHeatUpTime(), 1800.0);
  EXPECT_EQ(op->getComponents().getCount(), 2);
  ASSERT_NE(op->getHeatingUtility(), nullptr);
  EXPECT_EQ(op->getCoolingUtility(), nullptr);
  ASSERT_EQ(op->simulate(1), 0);
  const Contents* after = vessel->getLastContentsAtEnd();
  ASSERT_NE(after, nullptr);
  EXPECT_NEAR(after->getTemperature(), 313.15, 1e-9);
  // 1800 s of heating, no hold and 1200 s of cooling.
  EXPECT_NEAR(op->getEndTime() - op->getStartTime(), 3000.0, 1e-9);
}

TEST_F(VesselServiceTest, TheQCSampleLeavesAsProductLoss) {
  struct Case {
    const char* name;
    double retained;  // 1e35: not given
    bool noTime;
    double leaving;   // kmol
  };
  // What leaves is the part not retained: with 80 % retained, 10 x 0.2 = 2 kmol go. A missing
  // value and one above 100 both mean that nothing leaves, so the loss never turns negative.
  const Case cases[] = {
      {"all of it", 0.0, false, 10.0}, {"a fifth", 80.0, false, 2.0}, {"not given", 1e35, false, 0.0},
      {"all retained", 100.0, false, 0.0}, {"above 100", 120.0, false, 0.0}, {"no time", 0.0, true, 0.0},
  };
  for (const Case& c : cases) {
    BatchQCTestModel model;
    model.setContents(held(10.0));
    model.setTestTime(600.0);
    model.setPercentRetained(c.retained);
    // Takes precedence over the 600 s set above. The last case retains 0 %, which would otherwise
    // send out all 10 kmol.
    model.setNoTime(c.noTime);
    ASSERT_EQ(model.run(), 0) << c.name;
    const double duration = c.noTime ? 0.0 : 600.0;
    EXPECT_EQ(model.getDuration(), duration) << c.name;
    EXPECT_NEAR(state(model, 1).getTime(), kStart + duration, 1e-9) << c.name;
    // The sample is drawn from the liquid only; the 0.1 kmol of nitrogen stays even when the whole
    // liquid leaves.
    EXPECT_NEAR(state(model, 1).getPhaseMoles(VAPOR), 0.1, 1e-9) << c.name;
    if (c.leaving > 0.0) {
      ASSERT_EQ(model.getStreams()->getCount(), 1) << c.name;
      const Stream& loss = (*model.getStreams())[0];
      EXPECT_EQ(loss.getDescription(), "Product loss stream from R-1.") << c.name;
      EXPECT_NEAR(loss.getTotalMoles(), c.leaving, 1e-9) << c.name;
      // The loss is spread over the whole test and not taken at one moment.
      EXPECT_NEAR(loss.getEndTime() - loss.getStartTime(), 600.0, 1e-9) << c.name;
    } else {
      EXPECT_TRUE(model.getStreams()->isEmpty()) << c.name;
    }
    if (c.noTime) {
      // Compares the full list, so any additional message fails the case as well.
      ASSERT_EQ(test::messageCodes(model), std::vector<long>{10000505}) << c.name;
      EXPECT_NE((*model.getMessages())[0].find("R-1"), std::string::npos);
    }
    test::expectMaterialBalance(model);
  }
}

TEST_F(VesselServiceTest, TheQCTestOperationTakesTheDefaultTime) {
  fixture.vessel(test::kCleanedVesselId, held(10.0));
  fixture.addOperation(kVesselServiceOp, 3, "QC");
  const long group = fixture.addGroup(kVesselServiceOp, 200019);
  fixture.addId(group, 100094, test::kCleanedVesselId);
  // The group holds no test time, so the operation must take the default and say so once with
  // 10000121.
  fixture.addValue(group, 100047, 50.0, "percent");
  std::unique_ptr<BatchQCTest> op = fixture.make<BatchQCTest>(kVesselServiceOp, "QC", 3);
  ASSERT_TRUE(op->isDataValid());
  // A missing time is not the same as "no time": it gets the default and the sample still leaves.
  EXPECT_FALSE(op->hasNoTime());
  ASSERT_EQ(op->simulate(1), 0);
  const double testTime = CleaningFixture::defaultValue(54);
  EXPECT_NEAR(op->getEndTime() - op->getStartTime(), testTime, 1e-9);
  const Array<long> ids = op->getMessageIDs();
  EXPECT_EQ(std::count(ids.begin(), ids.end(), 10000121L), 1);
  // Half of the 10 kmol of liquid is retained.
  EXPECT_NEAR(vessel->getLastContentsAtEnd()->getNonVaporMoles(), 5.0, 1e-9);
}

TEST_F(VesselServiceTest, UtilizeBooksEachUnitForItsTime) {
  BatchEquipmentUnit* other = fixture.vessel(test::kReceiverIds[0]);
  Contents first = held(1.0);
  Contents second;
  // These contents have a unit but no material and no start time, so the checks below compare time
  // differences instead of absolute times.
  second.setEquipmentUnit(other);
  Array<Contents> contents;
  contents.add(first);
  contents.add(second);
  Array<double> times;
  // Entry i belongs to entry i of the contents list.
  times.add(3600.0);
  times.add(10800.0);
  BatchUtilizeModel model;
  model.setContentsList(contents);
  model.setTimes(times);
  ASSERT_EQ(model.run(), 0);
  ASSERT_EQ(model.getContentsStates()->getCount(), 4);
  // The units are occupied side by side: the duration is the longer time, 10800 s, and not the sum
  // of 14400 s.
  EXPECT_EQ(model.getDuration(), 10800.0);
  EXPECT_NEAR(state(model, 1).getTime() - state(model, 0).getTime(), 3600.0, 1e-9);
  EXPECT_NEAR(state(model, 3).getTime() - state(model, 2).getTime(), 10800.0, 1e-9);
  EXPECT_NEAR(state(model, 1).getMoles(), state(model, 0).getMoles(), 1e-12);
  test::expectMaterialBalance(model);

  // Nothing to utilize is not a failure: run() still returns 0, with one message, no states and no
  // duration.
  BatchUtilizeModel none;
  ASSERT_EQ(none.run(), 0);
  EXPECT_EQ(test::messageCodes(none), std::vector<long>{10000564});
  EXPECT_TRUE(none.getContentsStates()->isEmpty());
  EXPECT_EQ(none.getDuration(), 0.0);
}

TEST_F(VesselServiceTest, TheUtilizeOperationPairsUnitsAndTimesByRow) {
  fixture.vessel(test::kCleanedVesselId, held(1.0));
  fixture.vessel(test::kSourceVesselId);
  fixture.addOperation(kVesselServiceOp, 48, "Utilize");
  const long group = fixture.addGroup(kVesselServiceOp, 200023);
  fixture.addText(group, 100095, "Hold for inspection");
  fixture.addId(group, 100094, test::kCleanedVesselId, 1);
  fixture.addId(group, 100094, test::kSourceVesselId, 2);
  // Only row 1 has a time. The data is still valid with two units and one time, and the operation
  // lasts 3600 s, the single hour given.
  fixture.addValue(group, 100068, 1.0, "h", 1);
  std::unique_ptr<BatchUtilize> op = fixture.make<BatchUtilize>(kVesselServiceOp, "Utilize", 48);
  ASSERT_TRUE(op->isDataValid());
  ASSERT_EQ(op->getUnits().getCount(), 2);
  ASSERT_EQ(op->getTimes().getCount(), 1);
  ASSERT_EQ(op->simulate(1), 0);
  EXPECT_NEAR(op->getEndTime() - op->getStartTime(), 3600.0, 1e-9);
  EXPECT_NEAR(vessel->getLastContentsAtEnd()->getNonVaporMoles(), 1.0, 1e-9);

  fixture.runSql(fixture.stepPath(7), "DELETE FROM TblFieldData WHERE FieldTypeID = 100095;");
  // The operation keeps what it read earlier, so the deleted text shows only after a new read. The
  // units and the time are still in the data, which makes the missing text the reason it is no
  // longer valid.
  op->readData(nullptr);
  EXPECT_FALSE(op->isDataValid());
}

}  // namespace
}  // namespace bw
