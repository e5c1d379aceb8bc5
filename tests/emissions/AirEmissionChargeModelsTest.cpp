// The models of a vessel that receives a charge (clean, filter) and of a dryer: the event
// they correct from the unit's history, on operations that really ran.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "emissions/AirEmissionSingleEventModels.h"
#include "operations/solids/BatchDry.h"
#include "operations/vessel/BatchClean.h"
#include "support/CleaningFixture.h"
#include "support/DryerFixture.h"
#include "support/EmissionEventFixture.h"
#include "support/NameDomainExpectation.h"
#include "support/UtilityFixture.h"

namespace bw {
namespace {

// The same id goes to the rows added in the fixture and to the operation made from them, so the
// two must agree.
constexpr long kCleanEventOp = 176;
constexpr long kDryEventOp = 198;
constexpr double kCleanStart = 100.0;  // s

// The code picks the calculation method, and one model class treats its final state differently by
// code: here 1 is a displacement, 3 is not, and 7 is the drying method.
AirEmissionRecord recordOf(long unitID, int code) {
  AirEmissionRecord record;
  record.chosenUnitId = unitID;
  record.airEmissionModelID = code;
  return record;
}

// R-1 (4 m3, 0.1 kmol of nitrogen) cleaned for 30 min with 0.5 of its volume of the test
// medium: the charge takes less than the cleaning time and all of it drains again.
class CleanEventTest : public ::testing::Test {
 protected:
  // The operation's rows, its group values and its charge are all added before make builds the
  // BatchClean, which comes last.
  CleanEventTest() {
    fixture.addOperation(kCleanEventOp, 2, "Clean");
    vessel = fixture.vessel(test::kCleanedVesselId);
    vessel->disableDefaultPressure();
    // The starting contents need the vessel itself, so it is fetched first and then asked for
    // again with its contents. They start at 100 s rather than 0, which shows whether the model
    // adds the charge duration to the start time.
    fixture.vessel(test::kCleanedVesselId, test::CleaningFixture::mediumUnderNitrogen(0.0, vessel, kCleanStart));
    const long group = fixture.addGroup(kCleanEventOp, 200028);
    fixture.addId(group, 100094, test::kCleanedVesselId);
    fixture.addValue(group, 100068, 30.0, "min");
    fixture.addCharge(kCleanEventOp, test::kTestMediumID, 0.5, "Vessel-Volume", 300001);
    op = fixture.make<BatchClean>(kCleanEventOp, "Clean", 2);
  }

  // Declared first and so destroyed last, after op. The vessel pointer is not owned here.
  test::CleaningFixture fixture;
  BatchEquipmentUnit* vessel = nullptr;
  std::unique_ptr<BatchClean> op;
};

TEST_F(CleanEventTest, ADisplacementEndsWhenTheChargeDoesHoldingAllThatCameIn) {
  // The unit's contents at start and end are read only after this run, because the models work
  // from that history.
  ASSERT_EQ(op->simulate(1), 0);
  const Contents start = *vessel->getLastContentsAtStart();
  const Contents end = *vessel->getLastContentsAtEnd();
  ASSERT_GT(op->getChargeDuration(), 0.0);
  // The charge has to end strictly before the unit's use does. If both ended together, the time
  // checks could not tell a rebuilt state from the recorded end.
  ASSERT_LT(start.getTime() + op->getChargeDuration(), end.getTime());
  ASSERT_NEAR(end.getNonVaporMoles(), 0.0, 1e-12) << "the wash has drained";

  AirEmissionModelClean displacement;
  displacement.setUp(op.get(), vessel, recordOf(test::kCleanedVesselId, 1), 1);
  const PureComponent medium(test::kTestMediumID);
  const PureComponent nitrogen(test::kNitrogenID);
  double charged = 0.0, gasIn = 0.0;
  // Nitrogen is summed along with the medium, since the inlet streams may bring gas that the
  // rebuilt state must hold too.
  for (const Stream& stream : displacement.getInletStreams()) {
    charged += stream.getComponentMoles(medium);
    gasIn += stream.getComponentMoles(nitrogen);
  }
  // 0.5 x 4 m3 = 2 m3, and 2 x 55 = 110 kmol.
  EXPECT_NEAR(charged, 2.0 * 55.0, 1e-9 * charged) << "half of 4 m3 at 55 kmol/m3";
  const Contents rebuilt = displacement.getFinalState();
  EXPECT_DOUBLE_EQ(rebuilt.getTime(), start.getTime() + op->getChargeDuration());
  EXPECT_DOUBLE_EQ(rebuilt.getPressure(), start.getPressure());
  // The recorded end holds no liquid any more, so this amount can only come from the start
  // contents plus the inlet streams.
  EXPECT_NEAR(rebuilt.getComponentMoles(medium), charged, 1e-9 * charged);
  // The balance has no outlet term: the rebuilt state keeps the starting gas and adds what came
  // in.
  EXPECT_NEAR(rebuilt.getComponentMoles(nitrogen), start.getComponentMoles(nitrogen) + gasIn, 1e-12);
  EXPECT_DOUBLE_EQ(displacement.getInitialState().getTime(), start.getTime());

  // A method that is no displacement keeps the end of the unit's use, with what came in.
  AirEmissionModelClean sweep;
  sweep.setUp(op.get(), vessel, recordOf(test::kCleanedVesselId, 3), 1);
  // Code 3 changes only the time. The medium is still the whole charge, although the vessel had
  // drained by then.
  EXPECT_DOUBLE_EQ(sweep.getFinalState().getTime(), end.getTime());
  EXPECT_NEAR(sweep.getFinalState().getComponentMoles(medium), charged, 1e-9 * charged);
}

// Only a unit whose class name starts with "Filter", in that case, receives as a filter.
TEST(FilterEventTest, TheClassNameDecidesWhetherTheEndStateIsRebuilt) {
  // 'filter - plate' is a class of the plant's own: its name is not judged.
  test::EmissionEventFixture fixture;
  // The three units have the same capacity and differ in class name: one starts with 'Filter', one
  // starts with it in lower case, and one has the word at its end.
  fixture.runSql(fixture.equipmentPath(), R"sql(
INSERT INTO EquipmentClass (EquipmentClassID, ClassName, EquipmentType) VALUES
  (61, 'Filter - Dryer', 'Batch'), (62, 'filter - plate', 'Batch'), (63, 'Vessel - Filter', 'Batch');
INSERT INTO ActualEquipment (ActualEquipmentID, EquipmentClassID, PlantID, VNTag, Pool) VALUES
  (1261, 61, 1, 'FD-1261', 0), (1262, 62, 1, 'F-1262', 0), (1263, 63, 1, 'V-1263', 0);
INSERT INTO ActualEquipmentProperty (ActualEquipmentID, EquipmentPropertyID, PropertyName, ValueUOM, DoubleValue,
    TextValue) VALUES (1261, 1, 'Capacity', 'Cubic m', 2, NULL), (1262, 1, 'Capacity', 'Cubic m', 2, NULL),
  (1263, 1, 'Capacity', 'Cubic m', 2, NULL);
)sql");
  // Start and end differ in amount, temperature, pressure and time, so each check below shows
  // which state a value was taken from.
  const Contents start = test::EmissionEventFixture::state({{LIQUID1, test::kSolventID, 2.0}}, 300.0, 120000.0, 0.0);
  const Contents end = test::EmissionEventFixture::state({{LIQUID1, test::kSolventID, 0.5}}, 320.0, 101325.0, 900.0);
  struct Case {
    long unitID;
    bool rebuilt;
  };
  for (const Case& c : {Case{1261, true}, Case{1262, false}, Case{1263, false}}) {
    BatchEquipmentUnit* unit = fixture.event(c.unitID, start, end);
    // Puts the class name into the message of a failing check in this pass.
    SCOPED_TRACE(unit->getClassName());
    AirEmissionModelFilter model;
    model.setUp(&fixture.operation, unit, recordOf(c.unitID, 3), 1);
    const Contents final = model.getFinalState();
    // The end time holds in all three cases, so it does not tell a rebuilt state from a recorded
    // one.
    EXPECT_DOUBLE_EQ(final.getTime(), 900.0);
    // A rebuilt state carries the start's 2 kmol and 120000 Pa to the end time; otherwise the
    // recorded 0.5 kmol and 101325 Pa stay.
    EXPECT_NEAR(final.getComponentMoles(PureComponent(test::kSolventID)), c.rebuilt ? 2.0 : 0.5, 1e-12);
    EXPECT_DOUBLE_EQ(final.getPressure(), c.rebuilt ? 120000.0 : 101325.0);
  }
}

// FD-301 dries 40 kg of the test solid with 10 kg of water at 350 K for 2 h; the condenser
// group gives 90000 Pa.
class DryEventTest : public ::testing::Test {
 protected:
  // The cake starts at 330 K, below the drying temperature of 350 K, and the 2 h are 7200 s. As in
  // the cleaning fixture, the operation is made after its rows and the unit's contents are in
  // place.
  DryEventTest() {
    fixture.addOperation(kDryEventOp, 18, "Dry");
    const long dryer = fixture.addGroup(kDryEventOp, 200041);
    fixture.addId(dryer, 100094, test::kDryerId);
    fixture.addValue(dryer, 100065, 350.0, "K");
    fixture.addValue(dryer, 100068, 2.0, "h");
    const long moisture = fixture.addGroup(kDryEventOp, 200158);
    fixture.addValue(moisture, 100048, 5.0, "percent");
    fixture.addValue(fixture.addGroup(kDryEventOp, 200031), 100051, 90000.0, "Pa");
    unit = fixture.vessel(test::kDryerId, test::DryerFixture::wetCake(40.0, 10.0, 330.0));
    op = fixture.make<BatchDry>(kDryEventOp, "Dry", 18);
  }

  // Destroyed after op, which is declared below it.
  test::DryerFixture fixture;
  BatchEquipmentUnit* unit = nullptr;
  std::unique_ptr<BatchDry> op;
};

TEST_F(DryEventTest, OnlyADryingMethodSeesTheDriedCake) {
  ASSERT_EQ(op->simulate(1), 0);
  // Makes sure that the condenser group's pressure reached the operation, because the displacement
  // below is expected to use it.
  ASSERT_DOUBLE_EQ(op->getSpecificValue2(), 90000.0);
  const Contents start = *unit->getLastContentsAtStart();
  const Contents end = *unit->getLastContentsAtEnd();
  const PureComponent water(test::kWaterID);
  // Water must really have left. With equal amounts at start and end, the two methods below would
  // give the same answer.
  ASSERT_LT(end.getComponentMoles(water), start.getComponentMoles(water));

  AirEmissionModelDry drying;
  // With code 7 the model leaves the recorded end as it is, with its reduced water and its own
  // pressure.
  drying.setUp(op.get(), unit, recordOf(test::kDryerId, 7), 1);
  EXPECT_NEAR(drying.getFinalState().getComponentMoles(water), end.getComponentMoles(water), 1e-12);
  EXPECT_DOUBLE_EQ(drying.getFinalState().getPressure(), end.getPressure());

  AirEmissionModelDry displacement;
  // With code 1 the final state is put together from three sources: the amounts of the start, the
  // time and temperature of the end, and the operation's 90000 Pa.
  displacement.setUp(op.get(), unit, recordOf(test::kDryerId, 1), 1);
  const Contents moved = displacement.getFinalState();
  EXPECT_NEAR(moved.getComponentMoles(water), start.getComponentMoles(water), 1e-12);
  // Equal total mass shows that nothing else in the cake was lost or added either, beyond the
  // water checked above.
  EXPECT_NEAR(moved.getMass(), start.getMass(), 1e-9);
  EXPECT_DOUBLE_EQ(moved.getTime(), end.getTime());
  EXPECT_DOUBLE_EQ(moved.getTemperature(), end.getTemperature());
  EXPECT_DOUBLE_EQ(moved.getPressure(), 90000.0);
  EXPECT_DOUBLE_EQ(displacement.getInitialState().getTime(), start.getTime());
}

}  // namespace
}  // namespace bw
