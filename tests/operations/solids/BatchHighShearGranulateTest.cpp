// The high-shear granulation operation: its groups read (twice) from a real step database,
// the discharge group's amount rules, its run through the frame (which checks the balance
// of every unit), the data it refuses, its scaling and the engine building it.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "engine/OperationFactory.h"
#include "entry/EngineEntry.h"
#include "equipment/BatchEquipmentUnit.h"
#include "foundation/Stream.h"
#include "foundation/UnitsOfMeasure.h"
#include "operations/framework/ChargeSpec.h"
#include "operations/solids/BatchHighShearGranulate.h"
#include "support/GranulatorFixture.h"
#include "support/InvalidDataLine.h"
#include "support/MaterialTestData.h"

namespace bw {
namespace {

using test::DryerFixture;

// The rows written by groups() are read by fixture.make, and the tests then check the getters, the
// effect of scale() or a full simulate(1). Unlike the other granulation operation, this one has no
// source: the material is already in the granulator, so that vessel must be filled before the run.
// The discharge group can be left out or given a percent besides its amount, and the tests cover
// what the operation makes of each form. The database is shared within a test, so a loop over
// cases clears it before writing again.
constexpr long kOp = 98;

bool has(const Array<long>& ids, long id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

class BatchHighShearGranulateTest : public ::testing::Test {
 protected:
  BatchHighShearGranulateTest() { fixture.addOperation(kOp, 80, "Granulate"); }

  // Group 200125 (`granulator`, 0 none), dry mixing 5 min at 200 Rev/min, wet mixing 10 min
  // at 400 Rev/min, a charge of 10 kg of water over 5 min, the product to V-801, classes
  // of fractions 1, 3 (0-10, 10-20 um); the discharge group only with `discharge`: 2 min,
  // 30 kg, and `percent` (0 none).
  void groups(long granulator, bool discharge = true, double percent = 0.0) {
    const long main = fixture.addGroup(kOp, 200125);
    // Zero writes no id at all, which gives the refusal test data without a granulator.
    if (granulator) fixture.addId(main, 100094, granulator);
    const long dry = fixture.addGroup(kOp, 200126);
    fixture.addValue(dry, 100068, 5.0, "min");
    fixture.addValue(dry, 100318, 200.0, "Rev/min");
    const long wet = fixture.addGroup(kOp, 200127);
    fixture.addValue(wet, 100068, 10.0, "min");
    fixture.addValue(wet, 100318, 400.0, "Rev/min");
    if (discharge) {
      const long out = fixture.addGroup(kOp, 200131);
      fixture.addValue(out, 100068, 2.0, "min");
      fixture.addValue(out, 100004, 30.0, "kg");
      // The percent is added beside the 30 kg and does not replace it in the database, so the
      // operation has to choose between the two.
      if (percent > 0.0) fixture.addValue(out, 100047, percent, "percent");
    }
    const long product = fixture.addGroup(kOp, 200009, 300046);
    fixture.addId(product, 100069, test::kReceiverId);
    const long sizes = fixture.addGroup(kOp, 200100);
    for (int i = 0; i < 2; ++i) {
      fixture.addValue(sizes, 100238, 10.0 * i, "micron", i + 1);
      fixture.addValue(sizes, 100239, 10.0 * (i + 1), "micron", i + 1);
      // The weights 1 and 3 sum to 4 and are expected back as 0.25 and 0.75. Unequal weights also
      // reveal classes read in the wrong order.
      fixture.addValue(sizes, 100240, i == 0 ? 1.0 : 3.0, "", i + 1);
    }
    const long charge = fixture.addCharge(kOp, test::kWaterID, 10.0, "kg", 300001);
    fixture.addValue(charge, 100068, 5.0, "min");
  }
  // Deletes the rows of all groups but not the operation itself, which the constructor adds only
  // once per test.
  void clearGroups() { fixture.runSql(fixture.stepPath(7), "DELETE FROM TblGroupData; DELETE FROM TblFieldData;"); }
  const Stream* stream(const std::string& description) const {
    for (int i = 0; i < fixture.step.getStreamCount(); ++i)
      if (fixture.step.getStream(i)->getDescription() == description) return fixture.step.getStream(i);
    return nullptr;
  }
  // A null stream gives 0 kg, so a missing product stream fails against the expected 30 kg without
  // a crash.
  static double kg(const Stream* s) { return s ? s->getTotalMoles() * s->getMolecularWeight() : 0.0; }

  test::GranulatorFixture fixture;
};

TEST_F(BatchHighShearGranulateTest, ReadsItsGroupsAndRunsTheTimeLine) {
  groups(test::kHighShearId);
  BatchEquipmentUnit* granulator = fixture.vessel(test::kHighShearId, DryerFixture::wetCake(100.0, 0.0, 298.15));
  BatchEquipmentUnit* receiver = fixture.vessel(test::kReceiverId);
  std::unique_ptr<BatchHighShearGranulate> op = fixture.make<BatchHighShearGranulate>(kOp, "Granulate", 80);
  // If the second read added to the first, the size classes would number four and their fractions
  // would no longer match.
  op->readData(nullptr);  // twice: the second read equals the first
  ASSERT_TRUE(op->isDataValid());
  EXPECT_EQ(op->getGranulatorUnit(), granulator);
  EXPECT_DOUBLE_EQ(op->getDryMixingTime(), 300.0);
  EXPECT_DOUBLE_EQ(op->getWetMixingTime(), 600.0);
  EXPECT_DOUBLE_EQ(op->getDischargeTime(), 120.0);
  EXPECT_NEAR(op->getWetImpellerSpeed(), convertUserToInternalUnits("Rev/min", 400.0, 0.0, 0.0), 1e-9);
  EXPECT_EQ(op->getDischargeAmountUnit(), "kg");
  const Array<SizeDistributionElement>& sizes = op->getSizeDistribution();
  ASSERT_EQ(sizes.getCount(), 2);
  EXPECT_DOUBLE_EQ(sizes[0].fraction, 0.25);
  EXPECT_DOUBLE_EQ(sizes[1].fraction, 0.75);

  ASSERT_EQ(op->simulate(1), 0);
  EXPECT_FALSE(has(op->getMessageIDs(), 10000900));
  // Dry 300 s, charge 300 s, wet 600 s, discharge 120 s.
  EXPECT_NEAR(op->getEndTime() - op->getStartTime(), 1320.0, 1e-9);
  EXPECT_NEAR(kg(stream("Product stream from HS-893 to V-801.")), 30.0, 1e-9);
  // The 100 kg held and the 10 kg of water charged make 110 kg; the discharge takes 30 kg and 80
  // kg remains. No percent retained is given, so nothing is lost.
  EXPECT_NEAR(granulator->getLastContentsAtEnd()->getNonVaporMass(), 80.0, 1e-9);
  EXPECT_NEAR(receiver->getLastContentsAtEnd()->getNonVaporMass(), 30.0, 1e-9);
  // The wet mixing's 400 Rev/min is above HS-893's 300.
  EXPECT_TRUE(has(op->getMessageIDs(), 10000490));
}

TEST_F(BatchHighShearGranulateTest, TheDischargeGroupSetsAmountAndUnit) {
  struct Case {
    const char* name;
    bool group;
    double percent;
    double amount;
    const char* unit;
    double time;
  };
  // A percent replaces both the amount and its unit, so 40 percent is used and the 30 kg is
  // ignored. Without the group everything stays at zero with an empty unit, which the model takes
  // as discharging all of the contents over the default time.
  const Case cases[] = {
      {"an amount in kg", true, 0.0, 30.0, "kg", 120.0},
      {"a percent wins over the amount", true, 40.0, 40.0, "percent", 120.0},
      {"no group", false, 0.0, 0.0, "", 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Rows left from the case before would give the last case a discharge group it must not have.
    clearGroups();
    groups(test::kHighShearId, c.group, c.percent);
    std::unique_ptr<BatchHighShearGranulate> op = fixture.make<BatchHighShearGranulate>(kOp, "Granulate", 80);
    EXPECT_DOUBLE_EQ(op->getDischargeAmount(), c.amount);
    EXPECT_EQ(op->getDischargeAmountUnit(), c.unit);
    EXPECT_DOUBLE_EQ(op->getDischargeTime(), c.time);
  }
}

TEST_F(BatchHighShearGranulateTest, DataWithoutAGranulatorAreRefused) {
  groups(0);
  std::unique_ptr<BatchHighShearGranulate> op = fixture.make<BatchHighShearGranulate>(kOp, "Granulate", 80);
  EXPECT_FALSE(op->isDataValid());
  const std::string before = fixture.sequenceText();
  // The return value is 0 for refused data too, so the refusal has to be read from the text added
  // by this call and from the empty stream list.
  EXPECT_EQ(op->simulate(1), 0);
  EXPECT_TRUE(test::endsWithInvalidData(fixture.sequenceText().substr(before.size())));
  EXPECT_TRUE(op->getStreams().isEmpty());
}

TEST_F(BatchHighShearGranulateTest, ScalingMultipliesTheChargesAndNothingElse) {
  groups(test::kHighShearId);
  std::unique_ptr<BatchHighShearGranulate> op = fixture.make<BatchHighShearGranulate>(kOp, "Granulate", 80);
  const double charged = op->getCharges()[0].getAmount();
  op->scale(2.0);
  // The charges double here, whereas the other granulation operation leaves its charges alone and
  // scales its feed.
  EXPECT_DOUBLE_EQ(op->getCharges()[0].getAmount(), 2.0 * charged);
  // The discharge amount stays at 30 even though it is an absolute amount in kg, so a scaled batch
  // leaves more behind in the granulator.
  EXPECT_DOUBLE_EQ(op->getDischargeAmount(), 30.0);
  EXPECT_DOUBLE_EQ(op->getDryMixingTime(), 300.0);
  EXPECT_DOUBLE_EQ(op->getDischargeTime(), 120.0);
}

TEST_F(BatchHighShearGranulateTest, TheEngineBuildsItByType) {
  EngineEntry entry;
  const OperationClassRow* row = findOperationClass(80);
  ASSERT_NE(row, nullptr);
  ASSERT_NE(row->create, nullptr);
  std::unique_ptr<Operation> op = row->create(kOp, "Op", &fixture.unitProcedure);
  // The cast is what ties type 80 to this class; the checks before it only show that some creator
  // is registered.
  EXPECT_NE(dynamic_cast<BatchHighShearGranulate*>(op.get()), nullptr);
}

}  // namespace
}  // namespace bw
