// The capsule filling operation: its groups read from a real step database, its run
// through the frame (which checks the balance of every unit), its invalid data, its
// scaling and the engine building it by type.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "engine/OperationFactory.h"
#include "entry/EngineEntry.h"
#include "equipment/BatchEquipmentUnit.h"
#include "foundation/Stream.h"
#include "operations/framework/TransferSpec.h"
#include "operations/solids/BatchEncapsulate.h"
#include "support/InvalidDataLine.h"
#include "support/SolidsProcessFixture.h"

namespace bw {
namespace {

using test::SolidsProcessFixture;

// Takes the filling operation from database rows to the contents left in the vessels. The groups
// helper writes the rows, vessels may be given contents, and make builds the operation and reads
// it, so rows must be in place before make. simulate then runs the operation, leaving streams in
// the step and final contents in the units, where the tests look for them. Tests that loop over
// cases share one step database and clear its rows at the start of a pass.
constexpr long kOp = 97;

bool has(const Array<long>& ids, long id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

class BatchEncapsulateTest : public ::testing::Test {
 protected:
  BatchEncapsulateTest() { fixture.addOperation(kOp, 85, "Fill"); }

  // Group 200149 (EN-851 fed from V-1101 for 30 min at 60 Rev/min, 98 %), 200150 (Test
  // Shell, 0.0001 and 0.0005 kg), the powder transfer of `amount` in `unit` and the product
  // transfer to V-801. 0 leaves a unit out.
  void groups(long encapsulator, long source, double amount = 6.0, const std::string& unit = "kg") {
    const long machine = fixture.addGroup(kOp, 200149);
    // A 0 leaves the field out while the group stays, so the operation finds its machine group
    // without that unit.
    if (encapsulator) fixture.addId(machine, 100094, encapsulator);
    if (source) fixture.addId(machine, 100019, source);
    // Stored as 30 min and read as 1800 s; likewise 60 Rev/min is read as one turn per second,
    // about 6.2832 rad/s.
    fixture.addValue(machine, 100068, 30.0, "min");
    fixture.addValue(machine, 100244, 60.0, "Rev/min");
    fixture.addValue(machine, 100047, 98.0, "percent");
    const long capsule = fixture.addGroup(kOp, 200150);
    fixture.addId(capsule, 100041, test::kTestShellID);
    fixture.addValue(capsule, 100389, 0.0001, "kg");
    fixture.addValue(capsule, 100242, 0.0005, "kg");
    // The powder and product transfers have the same group type 200009; only the index, 300032 or
    // 300046, tells them apart.
    const long powder = fixture.addGroup(kOp, 200009, 300032);
    // The unit is stored with the amount and decides later whether scaling applies to it.
    fixture.addValue(powder, 100004, amount, unit);
    fixture.addText(powder, 100033, "Powder");
    const long product = fixture.addGroup(kOp, 200009, 300046);
    fixture.addId(product, 100069, test::kReceiverId);
    fixture.addText(product, 100033, "Capsules");
  }
  // Returns the first stream of the step with exactly this description, or null.
  const Stream* stream(const std::string& description) const {
    for (int i = 0; i < fixture.step.getStreamCount(); ++i)
      if (fixture.step.getStream(i)->getDescription() == description) return fixture.step.getStream(i);
    return nullptr;
  }
  // Streams hold moles, so their mass is derived with the mean molecular weight.
  static double kg(const Stream& s) { return s.getTotalMoles() * s.getMolecularWeight(); }

  SolidsProcessFixture fixture;
};

TEST_F(BatchEncapsulateTest, ReadsItsGroupsAndFillsCapsulesThroughTheFrame) {
  groups(test::kEncapsulatorId, test::kPowderVesselId);
  // The source holds 12 kg but the powder transfer asks for 6, so the run must leave half behind.
  BatchEquipmentUnit* source = fixture.vessel(test::kPowderVesselId, SolidsProcessFixture::testSolid(12.0));
  BatchEquipmentUnit* receiver = fixture.vessel(test::kReceiverId);
  fixture.vessel(test::kEncapsulatorId);
  std::unique_ptr<BatchEncapsulate> op = fixture.make<BatchEncapsulate>(kOp, "Fill", 85);
  // Reading must replace the records, not add to them, and the checks below are made on the second
  // result.
  op->readData(nullptr);  // twice: the second read equals the first
  ASSERT_TRUE(op->isDataValid());
  EXPECT_EQ(op->getEncapsulatorUnit()->getTag(), "EN-851");
  // Compared by address: the operation refers to the very unit the fixture filled, so the run
  // changes the contents seen through this pointer.
  EXPECT_EQ(op->getPowderSourceUnit(), source);
  EXPECT_DOUBLE_EQ(op->getEncapsulatingTime(), 1800.0);
  EXPECT_NEAR(op->getMachineSpeed(), 6.283185307179586, 1e-12);
  EXPECT_DOUBLE_EQ(op->getPercentProductRetained(), 98.0);
  EXPECT_DOUBLE_EQ(op->getEmptyCapsuleWeight(), 0.0001);
  EXPECT_DOUBLE_EQ(op->getFilledCapsuleWeight(), 0.0005);
  ASSERT_NE(op->getCapsuleMaterial(), nullptr);
  ASSERT_NE(op->getPowderTransfer(), nullptr);
  EXPECT_DOUBLE_EQ(op->getPowderTransfer()->getAmount(), 6.0);

  ASSERT_EQ(op->simulate(1), 0);
  EXPECT_FALSE(has(op->getMessageIDs(), 10000900));
  EXPECT_NEAR(op->getEndTime() - op->getStartTime(), 1800.0, 1e-9);
  const Stream* taken = stream("Transfer stream from V-1101 to EN-851.");
  ASSERT_NE(taken, nullptr);
  EXPECT_NEAR(kg(*taken), 6.0, 1e-9);
  // The label comes from the powder transfer, which shows that the two transfers were not mixed
  // up.
  EXPECT_EQ(taken->getUserLabel(), "Powder");
  // 15000 capsules: 1.5 kg of shells, 98 % of 7.5 kg to V-801.
  const Stream* product = stream("Product stream from EN-851 to V-801.");
  ASSERT_NE(product, nullptr);
  EXPECT_NEAR(kg(*product), 7.35, 1e-9);
  // V-801 started empty, so its final mass is the product alone; the 0.15 kg of loss goes
  // elsewhere.
  EXPECT_NEAR(receiver->getLastContentsAtEnd()->getNonVaporMass(), 7.35, 1e-9);
  EXPECT_NEAR(source->getLastContentsAtEnd()->getNonVaporMass(), 6.0, 1e-9);
}

TEST_F(BatchEncapsulateTest, WithoutAnEncapsulatorOrASourceTheDataAreInvalid) {
  // One unit is missing in each pass, which shows that either one alone is enough to make the data
  // invalid.
  for (const auto& [encapsulator, source] : {std::pair<long, long>{0, test::kPowderVesselId},
                                             std::pair<long, long>{test::kEncapsulatorId, 0}}) {
    SCOPED_TRACE(encapsulator);
    // Without this the groups of the first pass would still be there and the second would read
    // them too.
    fixture.runSql(fixture.stepPath(7), "DELETE FROM TblGroupData; DELETE FROM TblFieldData;");
    groups(encapsulator, source);
    fixture.vessel(test::kPowderVesselId, SolidsProcessFixture::testSolid(12.0));
    std::unique_ptr<BatchEncapsulate> op = fixture.make<BatchEncapsulate>(kOp, "Fill", 85);
    EXPECT_FALSE(op->isDataValid());
    // simulate returns 0 for invalid data as well; the refusal is seen in the sequence text and in
    // the empty stream list.
    EXPECT_EQ(op->simulate(1), 0);
    EXPECT_TRUE(test::endsWithInvalidData(fixture.sequenceText()));
    EXPECT_TRUE(op->getStreams().isEmpty());
  }
}

TEST_F(BatchEncapsulateTest, ScalingMultipliesAnAmountButNotAPercent) {
  // With a factor of 2, 6 kg become 12 kg, while 6 percent stay 6, being a share of the source and
  // not a quantity.
  for (const auto& [unit, scaled] : {std::pair<std::string, double>{"kg", 12.0}, {"percent", 6.0}}) {
    SCOPED_TRACE(unit);
    fixture.runSql(fixture.stepPath(7), "DELETE FROM TblGroupData; DELETE FROM TblFieldData;");
    groups(test::kEncapsulatorId, test::kPowderVesselId, 6.0, unit);
    std::unique_ptr<BatchEncapsulate> op = fixture.make<BatchEncapsulate>(kOp, "Fill", 85);
    op->scale(2.0);
    EXPECT_DOUBLE_EQ(op->getPowderTransfer()->getAmount(), scaled);
    // The encapsulating time is not an amount either and keeps its 1800 s in both passes.
    EXPECT_DOUBLE_EQ(op->getEncapsulatingTime(), 1800.0);
  }
}

TEST_F(BatchEncapsulateTest, TheEngineBuildsItByType) {
  EngineEntry entry;
  const OperationClassRow* row = findOperationClass(85);
  ASSERT_NE(row, nullptr);
  ASSERT_NE(row->create, nullptr);
  // create hands ownership to the caller. The result is held as the base type, so the cast below
  // is what proves the class behind type 85.
  std::unique_ptr<Operation> op = row->create(kOp, "Op", &fixture.unitProcedure);
  EXPECT_NE(dynamic_cast<BatchEncapsulate*>(op.get()), nullptr);
}

}  // namespace
}  // namespace bw
