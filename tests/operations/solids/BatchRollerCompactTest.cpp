// The roller compaction operation: its groups read from a real step database, its run
// through the frame (which checks the balance of every unit), its invalid data, its scaling
// and the engine building it by type.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "engine/OperationFactory.h"
#include "entry/EngineEntry.h"
#include "equipment/BatchEquipmentUnit.h"
#include "foundation/Stream.h"
#include "operations/framework/TransferSpec.h"
#include "operations/solids/BatchRollerCompact.h"
#include "support/InvalidDataLine.h"
#include "support/PressingFixture.h"

namespace bw {
namespace {

using test::PressingFixture;

// Takes a BatchRollerCompact from database rows to a finished run. groups() writes the rows,
// fixture.make builds the operation and has it read them, and simulate moves the contents the
// vessels were given, after which streams are found in fixture.step and end states on the units.
// Rows have to be written before make, and vessel contents set before simulate. No compaction time
// is written, so the run's length follows from the feed mass and the throughput. The last test
// does without rows and builds the operation from the engine's table.
constexpr long kCompactOp = 95;
constexpr long kCompactPassUnitId = 1104;  // V-1104, which the feed passes

class BatchRollerCompactTest : public ::testing::Test {
 protected:
  BatchRollerCompactTest() { fixture.addOperation(kCompactOp, 84, "Compact"); }

  // Group 200145 (RC-885 fed from V-1101 at 30 kg/min, 98 %), two size classes at 2 and 2,
  // the feed transfer of `amount` in `unit` and the product transfer to V-801. 0 leaves a
  // unit out.
  void groups(long compactor, long source, double amount = 6.0, const std::string& unit = "kg") {
    const long group = fixture.addGroup(kCompactOp, 200145);
    if (compactor) fixture.addId(group, 100094, compactor);
    if (source) fixture.addId(group, 100019, source);
    // 30 kg/min reads back as 0.5 kg/s, which makes the 6 kg feed last 12 s.
    fixture.addValue(group, 100370, 30.0, "kg/min");
    fixture.addValue(group, 100047, 98.0, "percent");
    const long sizes = fixture.addGroup(kCompactOp, 200100);
    // Record i spans (i - 1) * 100 to i * 100 micron: 0-100 and 100-200. The two fractions of 2
    // sum to 4, so each reads back as 0.5.
    for (int i = 1; i <= 2; ++i) {
      fixture.addValue(sizes, 100238, (i - 1) * 100.0, "micron", i);
      fixture.addValue(sizes, 100239, i * 100.0, "micron", i);
      fixture.addValue(sizes, 100240, 2.0, "", i);
    }
    const long feed = fixture.addGroup(kCompactOp, 200009, 300032);
    fixture.addValue(feed, 100004, amount, unit);
    fixture.addText(feed, 100033, "Blend");
    fixture.addId(feed, 100078, kCompactPassUnitId);
    const long product = fixture.addGroup(kCompactOp, 200009, 300046);
    fixture.addId(product, 100069, test::kReceiverId);
    fixture.addText(product, 100033, "Ribbons");
  }
  // Gives the first stream of that description or null, so it is of use only once simulate has
  // filled the step.
  const Stream* stream(const std::string& description) const {
    for (int i = 0; i < fixture.step.getStreamCount(); ++i)
      if (fixture.step.getStream(i)->getDescription() == description) return fixture.step.getStream(i);
    return nullptr;
  }
  // Moles are in kmol and the molecular weight in kg/kmol, so the product is in kg.
  static double kg(const Stream& s) { return s.getTotalMoles() * s.getMolecularWeight(); }

  PressingFixture fixture;
};

// 6 kg of the 12 kg at 0.5 kg/s: 12 s; 98 % of it to V-801; V-1104, which the feed passes,
// keeps what it held.
TEST_F(BatchRollerCompactTest, ReadsItsGroupsAndCompactsThroughTheFrame) {
  groups(test::kRollerCompactorId, test::kPowderVesselId);
  BatchEquipmentUnit* source = fixture.vessel(test::kPowderVesselId, PressingFixture::testSolid(12.0));
  BatchEquipmentUnit* receiver = fixture.vessel(test::kReceiverId);
  BatchEquipmentUnit* compactor = fixture.vessel(test::kRollerCompactorId);
  // V-1104 holds 2 kg of its own, so that solid gained or lost by passing the feed through would
  // show against a mass that is not zero.
  BatchEquipmentUnit* passed = fixture.vessel(kCompactPassUnitId, PressingFixture::testSolid(2.0));
  std::unique_ptr<BatchRollerCompact> op = fixture.make<BatchRollerCompact>(kCompactOp, "Compact", 84);
  op->readData(nullptr);  // twice: the second read equals the first
  ASSERT_TRUE(op->isDataValid());
  EXPECT_EQ(op->getCompactorUnit(), compactor);
  EXPECT_EQ(op->getSourceUnit(), source);
  // groups() writes no time field; 1e35 is what the absent time reads back as, and the 0.5 kg/s
  // sets the duration instead.
  EXPECT_DOUBLE_EQ(op->getCompactionTime(), 1e35);
  EXPECT_DOUBLE_EQ(op->getMassThroughput(), 0.5);
  EXPECT_DOUBLE_EQ(op->getProductPercent(), 98.0);
  ASSERT_EQ(op->getSizeDistribution().getCount(), 2);
  EXPECT_DOUBLE_EQ(op->getSizeDistribution()[0].fraction, 0.5);
  EXPECT_DOUBLE_EQ(op->getSizeDistribution()[1].upper, 200e-6);
  ASSERT_NE(op->getFeedTransfer(), nullptr);
  ASSERT_NE(op->getProductTransfer(), nullptr);

  ASSERT_EQ(op->simulate(1), 0);
  const Array<long>& codes = op->getMessageIDs();
  // simulate returns 0 for invalid data too, so the absence of this message is checked on its own.
  EXPECT_EQ(std::find(codes.begin(), codes.end(), 10000900), codes.end());
  EXPECT_NEAR(op->getEndTime() - op->getStartTime(), 12.0, 1e-9);
  const Stream* fed = stream("Transfer stream from V-1101 to RC-885.");
  ASSERT_NE(fed, nullptr);
  EXPECT_NEAR(kg(*fed), 6.0, 1e-9);
  EXPECT_EQ(fed->getUserLabel(), "Blend");
  ASSERT_NE(stream("Product stream from RC-885 to V-801."), nullptr);
  // 2 % of the 6 kg fed is 0.12 kg, which leaves 5.88 kg for V-801; V-1101 keeps 6 of its 12 kg.
  EXPECT_NEAR(kg(*stream("Product loss stream from RC-885.")), 0.12, 1e-9);
  EXPECT_NEAR(receiver->getLastContentsAtEnd()->getNonVaporMass(), 5.88, 1e-9);
  EXPECT_NEAR(source->getLastContentsAtEnd()->getNonVaporMass(), 6.0, 1e-9);
  EXPECT_NEAR(passed->getLastContentsAtStart()->getNonVaporMass(), 2.0, 1e-9);
  EXPECT_NEAR(passed->getLastContentsAtEnd()->getNonVaporMass(), 2.0, 1e-9);
  // The passed unit still gets a start and an end state, as far apart as the run is long, even
  // though its mass does not change.
  EXPECT_NEAR(passed->getLastContentsAtEnd()->getTime() - passed->getLastContentsAtStart()->getTime(), 12.0, 1e-9);
}

TEST_F(BatchRollerCompactTest, WithoutACompactorOrASourceTheDataAreInvalid) {
  for (const auto& [compactor, source] : {std::pair<long, long>{0, test::kPowderVesselId},
                                          std::pair<long, long>{test::kRollerCompactorId, 0}}) {
    SCOPED_TRACE(compactor);
    fixture.runSql(fixture.stepPath(7), "DELETE FROM TblGroupData; DELETE FROM TblFieldData;");
    groups(compactor, source);
    fixture.vessel(test::kPowderVesselId, PressingFixture::testSolid(12.0));
    std::unique_ptr<BatchRollerCompact> op = fixture.make<BatchRollerCompact>(kCompactOp, "Compact", 84);
    // make has already read the rows, so the data are known to be invalid before simulate is
    // called; simulate then returns 0 and leaves no stream.
    EXPECT_FALSE(op->isDataValid());
    EXPECT_EQ(op->simulate(1), 0);
    EXPECT_TRUE(test::endsWithInvalidData(fixture.sequenceText()));
    EXPECT_TRUE(op->getStreams().isEmpty());
  }
}

TEST_F(BatchRollerCompactTest, ScalingMultipliesAnAmountButNotAPercent) {
  for (const auto& [unit, scaled] : {std::pair<std::string, double>{"kg", 12.0}, {"percent", 6.0}}) {
    SCOPED_TRACE(unit);
    fixture.runSql(fixture.stepPath(7), "DELETE FROM TblGroupData; DELETE FROM TblFieldData;");
    groups(test::kRollerCompactorId, test::kPowderVesselId, 6.0, unit);
    std::unique_ptr<BatchRollerCompact> op = fixture.make<BatchRollerCompact>(kCompactOp, "Compact", 84);
    op->scale(2.0);
    EXPECT_DOUBLE_EQ(op->getFeedTransfer()->getAmount(), scaled);
    // The throughput is a rate and stays as it is, so twice the feed takes twice the time: 12 kg
    // would need 24 s.
    EXPECT_DOUBLE_EQ(op->getMassThroughput(), 0.5);
  }
}

TEST_F(BatchRollerCompactTest, TheEngineBuildsItByType) {
  EngineEntry entry;
  const OperationClassRow* row = findOperationClass(84);
  ASSERT_NE(row, nullptr);
  ASSERT_NE(row->create, nullptr);
  // The result is held as an Operation; the cast is what proves that type 84 yields a
  // BatchRollerCompact.
  std::unique_ptr<Operation> op = row->create(kCompactOp, "Op", &fixture.unitProcedure);
  EXPECT_NE(dynamic_cast<BatchRollerCompact*>(op.get()), nullptr);
}

}  // namespace
}  // namespace bw
