// The air dry operation: its groups read from a real step database, its run through the
// frame (which checks the balance of every unit), the drying gas it hands on, its invalid
// data, reading again and scaling.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "engine/OperationFactory.h"
#include "entry/EngineEntry.h"
#include "equipment/BatchEquipmentUnit.h"
#include "foundation/Stream.h"
#include "operations/solids/BatchAirDry.h"
#include "support/AirDryerFixture.h"
#include "support/ContentsTestSupport.h"
#include "support/InvalidDataLine.h"
#include "support/UtilityFixture.h"

namespace bw {
namespace {

using test::AirDryerFixture;

// Fills an operation's data groups in a step database through the fixture, has the air dry
// operation built from them, and compares what it reads and what a run leaves in the step with the
// figures written. Each test picks the groups it needs, so a missing group is itself a test case.
// Groups must be written before the operation is made, because making it already reads them; a
// later change to the database shows only after another readData. Vessels get their contents
// before simulate, and streams, messages and end contents are looked at after it.
constexpr long kOp = 97;

// Linear search through the ids. Callers use it for the absence of a message as well as its
// presence, so a wrong id in an EXPECT_FALSE would pass unnoticed.
bool has(const Array<long>& ids, long id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

// GoogleTest builds a new object of this class for each test, so the operation row and dryer class
// set in the constructor are there before any test body adds groups to kOp.
class BatchAirDryTest : public ::testing::Test {
 protected:
  // D-1 made a fluid bed: air drying runs in a dryer.
  BatchAirDryTest() {
    fixture.addOperation(kOp, 72, "Air Dry");
    fixture.setUnitClass(test::kAirDryerId, "Dryer - Fluid Bed");
  }

  // Group 200106: D-1 (none for 0) at 1 atm for 1 h, 90 % recovered.
  void dryerGroup(long dryer = test::kAirDryerId) {
    const long group = fixture.addGroup(kOp, 200106);
    // For 0 the field is left out altogether, not written as 0, so the operation meets a group
    // that names no dryer.
    if (dryer != 0) fixture.addId(group, 100094, dryer);
    fixture.addValue(group, 100051, 101325.0, "Pa");
    fixture.addValue(group, 100068, 1.0, "h");
    fixture.addValue(group, 100047, 90.0, "percent");
  }
  // Group 200098: 100 m3/h of the material from GS-1, heated to 350 K, 0.01 kg/kg.
  void gasGroup(long material, const std::string& type) {
    // The material and the type text vary by test; the flow, temperature and humidity stay fixed,
    // so the tests can compare against 100, 350 and 0.01.
    const long group = fixture.addGroup(kOp, 200098);
    fixture.addId(group, 100041, material);
    fixture.addValue(group, 100080, 100.0, "Cubic m/h");
    fixture.addValue(group, 100046, 350.0, "K");
    fixture.addValue(group, 100245, 0.01);
    fixture.addText(group, 100264, type);
    fixture.addId(group, 100030, test::kGasSourceId);
  }
  // 100 W over 2 m2, the receiver R-1, a dry cake at 305 K, CD-701 at 283.15 K, steam.
  void otherGroups() {
    const long heat = fixture.addGroup(kOp, 200085);
    fixture.addText(heat, 100022, "Jacket");
    fixture.addValue(heat, 100184, 100.0, "J/s");
    fixture.addValue(heat, 100190, 2.0, "Square m");
    const long transfer = fixture.addGroup(kOp, 200009);
    fixture.addId(transfer, 100069, test::kAirReceiverId);
    fixture.addText(transfer, 100033, "Exhaust");
    const long moisture = fixture.addGroup(kOp, 200158);
    fixture.addValue(moisture, 100048, 0.0, "percent");
    fixture.addValue(moisture, 100065, 305.0, "K");
    const long condenser = fixture.addGroup(kOp, 200031);
    fixture.addId(condenser, 100012, test::kCondenserId);
    fixture.addValue(condenser, 100046, 283.15, "K");
    fixture.addValue(condenser, 100051, 90000.0, "Pa");
    // The inner addGroup runs first and returns the id of the new group, to which the steam id is
    // then attached.
    fixture.addId(fixture.addGroup(kOp, 200011, 300041), 100090, test::kSteamID);
  }
  // Finds the first stream of the step whose description matches exactly, or nullptr. The
  // descriptions hold unit names such as D-1 and R-1, so a changed name or wording shows up here
  // as a missing stream. Call it after simulate, which puts the streams there.
  const Stream* stream(const std::string& description) const {
    for (int i = 0; i < fixture.step.getStreamCount(); ++i)
      if (fixture.step.getStream(i)->getDescription() == description) return fixture.step.getStream(i);
    return nullptr;
  }

  AirDryerFixture fixture;
};

TEST_F(BatchAirDryTest, ReadsEveryGroupAndDriesTheCakeThroughTheFrame) {
  dryerGroup();
  gasGroup(test::kNitrogenID, "GAS");
  otherGroups();
  // 1 kg of water: the hour of 100 m3/h of gas at 350 K has the heat to carry it off.
  BatchEquipmentUnit* dryer = fixture.vessel(test::kAirDryerId, AirDryerFixture::wetCake(40.0, 1.0, 300.0));
  BatchEquipmentUnit* receiver = fixture.vessel(test::kAirReceiverId);
  fixture.vessel(test::kGasSourceId);
  // The first read happens inside make; the explicit readData after it is the second.
  std::unique_ptr<BatchAirDry> op = fixture.make<BatchAirDry>(kOp, "Air Dry", 72);
  op->readData(nullptr);  // twice: nothing doubles
  ASSERT_TRUE(op->isDataValid());
  EXPECT_EQ(op->getDryerUnit(), dryer);
  // Asking the fixture again for the same id gives the unit already made, so pointers can be
  // compared.
  EXPECT_EQ(op->getGasSourceUnit(), fixture.vessel(test::kGasSourceId));
  ASSERT_NE(op->getDryingGasMaterial(), nullptr);
  EXPECT_DOUBLE_EQ(op->getDryingGasMaterial()->getPhaseFraction(VAPOR), 1.0);
  // The flow stays in its user unit.
  EXPECT_DOUBLE_EQ(op->getGasFlowRate(), 100.0);
  EXPECT_EQ(op->getGasFlowRateUnit(), "Cubic m/h");
  EXPECT_DOUBLE_EQ(op->getHeatedGasTemperature(), 350.0);
  EXPECT_DOUBLE_EQ(op->getGasHumidity(), 0.01);
  EXPECT_EQ(op->getGasType(), "GAS");
  EXPECT_DOUBLE_EQ(op->getHeatInputRate(), 100.0);
  EXPECT_DOUBLE_EQ(op->getReferenceArea(), 2.0);
  // These two general-purpose values carry the condenser group's temperature and pressure, in that
  // order.
  EXPECT_DOUBLE_EQ(op->getSpecificValue1(), 283.15);
  EXPECT_DOUBLE_EQ(op->getSpecificValue2(), 90000.0);
  EXPECT_DOUBLE_EQ(op->getProductRecovery(), 90.0);

  // Fatal on failure, since the checks below look at streams and end contents that only a finished
  // run leaves.
  ASSERT_EQ(op->simulate(1), 0);
  EXPECT_FALSE(has(op->getMessageIDs(), 10000900));
  EXPECT_FALSE(has(op->getMessageIDs(), 10000308));
  // The 1 h of the dryer group, in seconds.
  EXPECT_NEAR(op->getEndTime() - op->getStartTime(), 3600.0, 1e-9);
  // "GAS" charges the nitrogen alone.
  const Stream* charge = stream("Charge stream to D-1.");
  ASSERT_NE(charge, nullptr);
  std::map<long, double> charged = test::componentTotals(*charge);
  // Uses count, because operator[] on the map would insert the missing oxygen with a zero and hide
  // whether it was there.
  EXPECT_EQ(charged.count(test::kOxygenID), 0u);
  EXPECT_GT(charged[test::kNitrogenID], 0.0);
  const Stream* condensed = stream("Condensed liquid stream from D-1 to R-1.");
  ASSERT_NE(condensed, nullptr);
  // The label comes from the text written to the transfer group in otherGroups.
  EXPECT_EQ(condensed->getUserLabel(), "Exhaust");
  EXPECT_NE(stream("Product loss stream from D-1."), nullptr);
  // The dryer keeps 90 % of the solid; the water leaves but for the headspace's share.
  const Contents* dried = dryer->getLastContentsAtEnd();
  // 90 % of the 40 kg charged is 36 kg; the other 4 kg go to the product loss stream looked up
  // above.
  EXPECT_NEAR(dried->getComponentMass(PureComponent(test::kTestSolidID)), 36.0, 1e-9);
  EXPECT_GT(receiver->getLastContentsAtEnd()->getComponentMass(PureComponent(test::kWaterID)), 0.95);
  bool steam = false;
  for (const auto& utility : fixture.step.utilities) steam = steam || utility->getName() == "Steam";
  EXPECT_TRUE(steam);
}

// Water as the drying gas is only reported: the run still returns 0 and goes on with a substitute.
TEST_F(BatchAirDryTest, AGasMaterialNotAllVapourIsRefused) {
  dryerGroup();
  gasGroup(test::kWaterID, "GAS");
  fixture.vessel(test::kAirDryerId, AirDryerFixture::wetCake(40.0, 10.0, 300.0));
  std::unique_ptr<BatchAirDry> op = fixture.make<BatchAirDry>(kOp, "Air Dry", 72);
  ASSERT_EQ(op->simulate(1), 0);
  EXPECT_TRUE(has(op->getMessageIDs(), 10000118));
  EXPECT_FALSE(has(op->getMessageIDs(), 10000900));
  // The default gas, nitrogen, is charged instead.
  const Stream* charge = stream("Charge stream to D-1.");
  ASSERT_NE(charge, nullptr);
  std::map<long, double> charged = test::componentTotals(*charge);
  EXPECT_GT(charged[test::kNitrogenID], 0.0);
  // The humidity is mass per mass while the totals compare as moles, so 0.01 kg/kg becomes 0.01 *
  // 28.0134 / 18.01528, about 0.01555 mol of water per mol of nitrogen.
  EXPECT_NEAR(charged[test::kWaterID] / charged[test::kNitrogenID], 0.01 * 28.0134 / 18.01528, 1e-4);
}

TEST_F(BatchAirDryTest, WithoutADryerTheDataAreInvalid) {
  dryerGroup(0);
  gasGroup(test::kNitrogenID, "GAS");
  std::unique_ptr<BatchAirDry> op = fixture.make<BatchAirDry>(kOp, "Air Dry", 72);
  EXPECT_FALSE(op->isDataValid());
  // Invalid data do not make simulate return an error; they show in the sequence text and in the
  // absence of streams.
  EXPECT_EQ(op->simulate(1), 0);
  EXPECT_TRUE(test::endsWithInvalidData(fixture.sequenceText()));
  EXPECT_TRUE(op->getStreams().isEmpty());
}

TEST_F(BatchAirDryTest, ReadingAgainWithoutTheGasGroupDropsTheMaterialAndScalingChangesNothing) {
  dryerGroup();
  gasGroup(test::kNitrogenID, "GAS");
  std::unique_ptr<BatchAirDry> op = fixture.make<BatchAirDry>(kOp, "Air Dry", 72);
  ASSERT_NE(op->getDryingGasMaterial(), nullptr);
  // A factor of 2 would turn 100 into 200 and 3600 into 7200 if flow or time were scaled.
  op->scale(2.0);
  EXPECT_DOUBLE_EQ(op->getGasFlowRate(), 100.0);
  EXPECT_DOUBLE_EQ(op->getDryingTime(), 3600.0);
  EXPECT_DOUBLE_EQ(op->getProductRecovery(), 90.0);

  const std::string dropped = "SELECT GroupID FROM TblGroupData WHERE GroupTypeID = 200098";
  // The fields go first: their groups are found through TblGroupData, so deleting the groups first
  // would leave the subquery empty and the fields behind.
  fixture.runSql(fixture.stepPath(7), "DELETE FROM TblFieldData WHERE GroupID IN (" + dropped +
                                          "); DELETE FROM TblGroupData WHERE GroupID IN (" + dropped + ");");
  op->readData(nullptr);
  // The material held from the first read must be cleared, not kept; the data stay valid, as the
  // gas group is optional.
  EXPECT_EQ(op->getDryingGasMaterial(), nullptr);
  EXPECT_TRUE(op->isDataValid());
}

TEST_F(BatchAirDryTest, TheEngineBuildsItByType) {
  EngineEntry entry;
  const OperationClassRow* row = findOperationClass(72);
  ASSERT_NE(row, nullptr);
  // Checked before the call below, which goes through this pointer.
  ASSERT_NE(row->create, nullptr);
  std::unique_ptr<Operation> op = row->create(kOp, "Op", &fixture.unitProcedure);
  EXPECT_NE(dynamic_cast<BatchAirDry*>(op.get()), nullptr);
  // This test adds no dryer group, so there is no dryer unit to find.
  EXPECT_EQ(dynamic_cast<BaseOPBatchDry*>(op.get())->getDryerUnit(), nullptr);
}

}  // namespace
}  // namespace bw
