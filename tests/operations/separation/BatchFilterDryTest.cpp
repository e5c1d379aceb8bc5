// The filter-dryer operation on a real step database: which stages its groups switch on,
// the wash solvent of a material or of a vessel, scaling, its specific values, the kept
// stage results and streams, and the dry cake volume the unit's maximum counts.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "equipment/BatchEquipmentUnit.h"
#include "foundation/MaterialHelpers.h"
#include "foundation/Stream.h"
#include "operations/separation/BatchFilterDry.h"
#include "support/CakeFilterFixture.h"
#include "support/HeatTestMedia.h"
#include "support/InvalidDataLine.h"

namespace bw {
namespace {

using test::CakeFilterFixture;
using test::kTestLiquidID;

constexpr long kOp = 99;
// Must equal the equipment id in the rows inserted below, which the groups and the vessel lookup
// refer to.
constexpr long kFilterDryerId = 351;
constexpr long kSolventVesselId = 104;
constexpr long kStoreId = 901;
constexpr long kCondenserId = 701;
// All solids are kept through the cycle, so this is also the solid mass of the final dry cake.
constexpr double kSolidKg = 100.0;
constexpr double kCakeBulkDensity = 400.0;  // kg/m3

// FD-351, of the class whose maximum volume counts the filter-dryer's own dry cake volume.
const char* const kFilterDryerSql = R"sql(
INSERT INTO EquipmentClass (EquipmentClassID, ClassName, EquipmentType) VALUES (51, 'Filter - Dryer', 'Batch');
INSERT INTO ActualEquipment (ActualEquipmentID, EquipmentClassID, PlantID, VNTag, Pool) VALUES (351, 51, 1, 'FD-351', 0);
INSERT INTO ActualEquipmentProperty (ActualEquipmentID, EquipmentPropertyID, PropertyName, ValueUOM, DoubleValue,
    TextValue) VALUES
  (351, 1, 'Surface Area', 'Square m', 2, NULL), (351, 2, 'Capacity', 'Cubic m', 5, NULL),
  (351, 3, 'Clearance between Agitator Lower Limit/Base Plate', 'm', 0.01, NULL);
)sql";

// Each test writes the groups of the stages it wants into the step database and only then builds
// the operation, which reads them when made. The helpers below each add one stage's groups, and
// run() fills the vessels and simulates.
class BatchFilterDryTest : public ::testing::Test {
 protected:
  BatchFilterDryTest() {
    // The unit has to be in the equipment database before a vessel or an operation asks for it by
    // id.
    fixture.runSql(fixture.equipmentPath(), kFilterDryerSql);
    fixture.addOperation(kOp, 81, "Filter-dry");
    fixture.fillAvailableUtilities();
  }

  // V-1104's slurry into FD-351, every solid kept at 20 % moisture, the filtrate to V-863.
  void filtrationGroups() {
    const long units = fixture.addGroup(kOp, 200132);
    fixture.addId(units, 100019, test::kSlurryVesselId);
    fixture.addId(units, 100345, kFilterDryerId);
    const long times = fixture.addGroup(kOp, 200133);
    fixture.addValue(times, 100068, 10.0, "min");
    fixture.addValue(times, 100346, 5.0, "min");
    // The group id is kept so that the scaling test can change this amount afterwards.
    slurryGroup = fixture.addSlurryGroup(kOp, 100.0, "Percent");
    fixture.addValue(slurryGroup, 100068, 10.0, "min");
    const long filtrate = fixture.addGroup(kOp, 200009, 300019);
    fixture.addId(filtrate, 100069, test::kFiltrateReceiverId);
    const long cake = fixture.addGroup(kOp, 200158, 300053);
    fixture.addValue(cake, 100048, 20.0, "percent");
    fixture.addValue(cake, 100049, 100.0, "percent");
  }
  // One displacement wash of 2 kmol of Test Liquid 18, the spent wash to V-863.
  void washGroups() {
    const long wash = fixture.addGroup(kOp, 200134);
    fixture.addValue(wash, 100045, 1.0);
    fixture.addText(wash, 100073, "Displacement");
    // Kept as well, for the test that replaces the material by a vessel within the same group.
    washGroup = fixture.addCharge(kOp, kTestLiquidID, 2.0, "kmole", 300056);
    fixture.addValue(washGroup, 100068, 10.0, "min");
    const long spent = fixture.addGroup(kOp, 200009, 300055);
    fixture.addId(spent, 100069, test::kFiltrateReceiverId);
  }
  // The two flags write separate groups, so a test can give either one alone. The value 1e35
  // stands for a percent that is not given, and then its field is left out rather than written.
  void dryingGroups(bool withConditions, bool withRecord, double evaporatedPercent = 1e35) {
    if (withConditions) {
      const long drying = fixture.addGroup(kOp, 200135);
      fixture.addValue(drying, 100065, 350.0, "K");
      fixture.addValue(drying, 100051, 50000.0, "Pa");
      fixture.addValue(drying, 100068, 60.0, "min");
      if (evaporatedPercent != 1e35) fixture.addValue(drying, 100047, evaporatedPercent, "percent");
    }
    if (withRecord) {
      const long record = fixture.addGroup(kOp, 200158, 300058);
      // The record's final moisture and bulk density determine the dry cake volume checked in the
      // whole cycle.
      fixture.addValue(record, 100048, 1.0, "percent");
      fixture.addValue(record, 100039, kCakeBulkDensity, "kg/Cubic m");
    }
  }
  void dischargeGroup() {
    // Without this group the cake stays in the filter-dryer at the end.
    const long discharge = fixture.addGroup(kOp, 200009, 300004);
    fixture.addId(discharge, 100069, kStoreId);
    fixture.addValue(discharge, 100018, 360.0, "kg/h");
  }

  // Expects valid data, so groups for both units must already be written. The checks do not stop
  // the function on failure, because a fatal assertion is not allowed in one that returns a value.
  std::unique_ptr<BatchFilterDry> run() {
    fixture.vessel(test::kSlurryVesselId, test::cakeSlurry(kSolidKg, 100.0));
    fixture.vessel(kFilterDryerId);
    fixture.vessel(test::kFiltrateReceiverId);
    fixture.vessel(kStoreId);
    auto op = fixture.make<BatchFilterDry>(kOp, "Filter-dry", 81);
    EXPECT_TRUE(op->isDataValid());
    // The slurry stream is a result of the simulation, so it is null until then.
    EXPECT_EQ(op->getSlurryStream(), nullptr);
    EXPECT_EQ(op->simulate(1), 0);
    return op;
  }

  CakeFilterFixture fixture;
  long slurryGroup = 0;
  long washGroup = 0;
};

TEST_F(BatchFilterDryTest, ValidOnlyWithBothUnits) {
  // An id of 0 stands for leaving the filter-dryer's field out of the group.
  for (long dryer : {kFilterDryerId, 0L}) {
    SCOPED_TRACE(dryer);
    // The cases share one step database, so the previous case's groups are deleted first;
    // otherwise they would be read again.
    fixture.runSql(fixture.stepPath(7), "DELETE FROM TblGroupData; DELETE FROM TblFieldData;");
    const long units = fixture.addGroup(kOp, 200132);
    fixture.addId(units, 100019, test::kSlurryVesselId);
    if (dryer != 0) fixture.addId(units, 100345, dryer);
    auto op = fixture.make<BatchFilterDry>(kOp, "Filter-dry", 81);
    EXPECT_EQ(op->isDataValid(), dryer != 0);
    if (dryer == 0) {
      // Invalid data is not reported through the return value, which stays 0, but as the line that
      // ends the sequence text.
      EXPECT_EQ(op->simulate(1), 0);
      EXPECT_TRUE(test::endsWithInvalidData(fixture.sequenceText())) << fixture.sequenceText();
    }
  }
}

TEST_F(BatchFilterDryTest, GroupsSwitchTheDryingAndHeatingStages) {
  struct Case {
    const char* name;
    bool conditions, record, heating;
  };
  // Covers each drying group alone as well as both together, since either is enough to switch the
  // stage on.
  for (const Case& c : {Case{"no drying groups", false, false, false}, Case{"conditions only", true, false, false},
                        Case{"record only", false, true, false}, Case{"heating", true, true, true}}) {
    SCOPED_TRACE(c.name);
    fixture.runSql(fixture.stepPath(7), "DELETE FROM TblGroupData; DELETE FROM TblFieldData;");
    filtrationGroups();
    washGroups();
    dryingGroups(c.conditions, c.record);
    if (c.heating) {
      const long heating = fixture.addGroup(kOp, 200136);
      fixture.addValue(heating, 100065, 290.0, "K");
      fixture.addValue(heating, 100068, 30.0, "min");
    }
    auto op = run();
    // The same flag decides the checks below in both directions: with drying, time passes and
    // material leaves; without it, neither may change.
    const bool dries = c.conditions || c.record;
    EXPECT_EQ(op->getDryingFlag(), dries);
    const Contents& washed = *op->getContentsAfterWashing();
    const Contents& dried = *op->getContentsAfterDrying();
    const Contents& heated = *op->getContentsAfterHeating();
    // An empty cake would skip the later stages and make the comparisons meaningless.
    ASSERT_GT(washed.getMoles(), 0.0);
    EXPECT_EQ(dried.getTime() > washed.getTime(), dries);
    EXPECT_EQ(dried.getMoles() < washed.getMoles(), dries);
    if (c.heating) {
      EXPECT_NEAR(heated.getTemperature(), 290.0, 1e-6);
      EXPECT_GT(heated.getTime(), dried.getTime());
    } else {
      // Without a heating group the dried cake is passed on unchanged, so the values are compared
      // exactly.
      EXPECT_EQ(heated.getTime(), dried.getTime());
      EXPECT_EQ(heated.getTemperature(), dried.getTemperature());
    }
    // Without the drying conditions the pressure during drying is 0.
    EXPECT_EQ(op->getSpecificValue2(), c.conditions ? 50000.0 : 0.0);
  }
}

TEST_F(BatchFilterDryTest, TheWashSolventOfAMaterialOrOfAVessel) {
  // The vessel holds Test Liquid 18 alone, so its 90 kg divided by the molecular weight is the
  // expected amount in kmol.
  const double vesselKmol = 90.0 / test::kSiblingMolecularWeight;
  for (bool fromVessel : {false, true}) {
    SCOPED_TRACE(fromVessel);
    fixture.runSql(fixture.stepPath(7), "DELETE FROM TblGroupData; DELETE FROM TblFieldData;");
    filtrationGroups();
    washGroups();
    if (fromVessel) {
      // The same group without its material, 90 kg drawn from R-102.
      fixture.runSql(fixture.stepPath(7), "DELETE FROM TblFieldData WHERE GroupID = " + std::to_string(washGroup) +
                                              " AND FieldTypeID IN (100041, 100004);");
      fixture.addId(washGroup, 100019, kSolventVesselId);
      fixture.addValue(washGroup, 100004, 90.0, "kg");
      // The vessel is filled before run() builds and simulates the operation; its 10 kmol is the
      // stock the wash is drawn from.
      fixture.vessel(kSolventVesselId, test::componentContents(kTestLiquidID, LIQUID1, 10.0));
    }
    auto op = run();
    const Array<Stream> washes = op->getWashStreams();
    ASSERT_EQ(washes.getCount(), 1);
    // Both ways of naming the solvent must lead to one wash stream into FD-351, and only the
    // amount differs.
    EXPECT_NEAR(washes[0].getTotalMoles(), fromVessel ? vesselKmol : 2.0, 1e-9);
    EXPECT_EQ(washes[0].getToUnit()->getTag(), "FD-351");
  }
}

TEST_F(BatchFilterDryTest, ScalingDoublesTheSlurryAndTheWashSolventOnly) {
  filtrationGroups();
  washGroups();
  // Turns the charge from 100 percent of the vessel into a fixed 50 kg, an amount that scaling can
  // double to 100 kg.
  fixture.runSql(fixture.stepPath(7), "UPDATE TblFieldData SET DoubleValue = 50, UOM = 'kg' WHERE GroupID = " +
                                          std::to_string(slurryGroup) + " AND FieldTypeID = 100004;");
  dryingGroups(true, true);
  auto op = fixture.make<BatchFilterDry>(kOp, "Filter-dry", 81);
  // Values are read before scaling, as scale() changes the operation in place. No simulation is
  // needed for this.
  const double slurry = op->getSlurryCharge()->getAmount();
  const double solvent = op->getWashCharge()->getAmount();
  const double pressure = op->getSpecificValue2();
  op->scale(2.0);
  EXPECT_DOUBLE_EQ(op->getSlurryCharge()->getAmount(), 2.0 * slurry);
  EXPECT_DOUBLE_EQ(op->getWashCharge()->getAmount(), 2.0 * solvent);
  // A pressure is a condition and not a quantity, so a larger batch leaves it as it was.
  EXPECT_EQ(op->getSpecificValue2(), pressure);
}

TEST_F(BatchFilterDryTest, TheCondenserTemperatureIsTheFirstSpecificValue) {
  for (bool given : {false, true}) {
    SCOPED_TRACE(given);
    fixture.runSql(fixture.stepPath(7), "DELETE FROM TblGroupData; DELETE FROM TblFieldData;");
    filtrationGroups();
    const long condenser = fixture.addGroup(kOp, 200031);
    fixture.addId(condenser, 100012, kCondenserId);
    if (given) fixture.addValue(condenser, 100046, 280.0, "K");
    auto op = fixture.make<BatchFilterDry>(kOp, "Filter-dry", 81);
    // A temperature that is not given reads as 1e35, not 0, while the condenser itself is found in
    // both cases.
    EXPECT_EQ(op->getSpecificValue1(), given ? 280.0 : 1e35);
    EXPECT_EQ(op->getCondenserUnit()->getId(), kCondenserId);
  }
}

TEST_F(BatchFilterDryTest, AWholeCycleKeepsItsResultsAndItsDryCakeVolume) {
  filtrationGroups();
  washGroups();
  dryingGroups(true, true);
  // The discharge matters for the volume check below: once the cake is gone, the final contents
  // cannot account for the unit's maximum.
  dischargeGroup();
  auto op = run();

  ASSERT_NE(op->getSlurryStream(), nullptr);
  EXPECT_EQ(op->getSlurryStream()->getFromUnit()->getTag(), "V-1104");
  // The dry cake: every solid and 1 % moisture, at the given bulk density.
  const Contents dryCake = removeVaporPhase(*op->getContentsAfterDrying());
  // With 1 % moisture the solids are 99 % of the cake, so 100 kg of them give 100 / 0.99, about
  // 101.01 kg. At 400 kg/m3 this is about 0.2525 m3.
  EXPECT_NEAR(dryCake.getMass(), kSolidKg / 0.99, 1e-6);
  const double volume = dryCake.getMass() / kCakeBulkDensity;
  EXPECT_NEAR(op->getFilterDryVolume(), volume, 1e-9);
  // The operation returns the general unit interface, and the maximum volume belongs to the batch
  // unit, hence the cast and the null check.
  auto* dryer = dynamic_cast<BatchEquipmentUnit*>(op->getFilterDryerUnit());
  ASSERT_NE(dryer, nullptr);
  // Discharged, the unit holds at most gas; its maximum volume is the cake's.
  IOperation* by = nullptr;
  // The call also reports through its argument which operation caused the maximum, here this one.
  EXPECT_NEAR(dryer->getMaximumVolume(&by), volume, 1e-9);
  EXPECT_EQ(by, op.get());
}

// The drying group's evaporated percent bounds what the drying takes from the washed cake:
// the dried cake keeps the rest of its liquid and every solid, and no product is lost.
TEST_F(BatchFilterDryTest, TheEvaporatedPercentBoundsTheDryingAndLosesNoProduct) {
  filtrationGroups();
  washGroups();
  // The record still asks for 1 % moisture, so both limits are given and the evaporated percent is
  // the one that must decide.
  dryingGroups(true, true, 40.0);
  auto op = run();
  // Both liquid phases are summed, so the result does not depend on which of them holds the cake's
  // liquid.
  const auto liquid = [](const Contents& c) { return c.getPhaseMass(LIQUID1) + c.getPhaseMass(LIQUID2); };
  const Contents washed = removeVaporPhase(*op->getContentsAfterWashing());
  const Contents dried = removeVaporPhase(*op->getContentsAfterDrying());
  ASSERT_GT(liquid(washed), 0.0);
  // With 40 % evaporated, 0.6 of the washed cake's liquid remains: 10 kg would become 6 kg.
  EXPECT_NEAR(liquid(dried), 0.6 * liquid(washed), 1e-9);
  EXPECT_NEAR(dried.getPhaseMass(SOLID), washed.getPhaseMass(SOLID), 1e-9);
  // Searching from position 0 only tests whether the description begins with that text, so npos
  // means it does not.
  for (const Stream* s : op->getStreams())
    EXPECT_EQ(s->getDescription().rfind("Product loss stream", 0), std::string::npos) << s->getDescription();
}

}  // namespace
}  // namespace bw
