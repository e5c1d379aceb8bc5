// The milling operation: its groups read from a real step database, its run through the
// frame (which checks the balance of every unit) with a mill that held material before, the
// data it refuses, its scaling and the engine building it.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "engine/OperationFactory.h"
#include "entry/EngineEntry.h"
#include "equipment/BatchEquipmentUnit.h"
#include "foundation/Stream.h"
#include "operations/framework/TransferSpec.h"
#include "operations/solids/BatchMill.h"
#include "support/InvalidDataLine.h"
#include "support/MillScreenFixture.h"

namespace bw {
namespace {

using test::ClassifierFixture;

// The operation's id in the step database. Its type, 65, is what the engine's table of operation
// classes is searched by.
constexpr long kOp = 95;

// Tells only whether the id occurs; neither its place nor how often it occurs matters to the
// caller.
bool has(const Array<long>& ids, long id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

// The constructor only enters the operation. A test then writes the groups and makes the BatchMill
// after that, because the making already reads them; a group written later is seen only by another
// `readData`.
class BatchMillTest : public ::testing::Test {
 protected:
  BatchMillTest() { fixture.addOperation(kOp, 65, "Mill"); }

  // Group 200097 (`mill`, 0 none; 10 min; 350 K; 90 % product), classes of fractions 2, 2
  // (0-10, 10-20 um) and a third lower bound without its upper size or fraction, the feed
  // from V-1101 of `amount` in `unit`, the product to V-801, a heat loss of 100 W over 2 m2
  // and a heat effect group without a key component.
  void groups(long mill, double amount = 50.0, const std::string& unit = "percent") {
    const long main = fixture.addGroup(kOp, 200097);
    // With 0 the field is not written at all, so the operation meets a group without a mill and
    // not one that names an unknown unit.
    if (mill) fixture.addId(main, 100094, mill);
    fixture.addValue(main, 100068, 10.0, "min");
    fixture.addValue(main, 100065, 350.0, "K");
    fixture.addValue(main, 100047, 90.0, "percent");
    const long sizes = fixture.addGroup(kOp, 200100);
    const double lower[] = {0.0, 10.0, 20.0}, upper[] = {10.0, 20.0}, fraction[] = {2.0, 2.0};
    // The last argument numbers the rows of the class table, so lower bound, upper bound and
    // fraction with the same number make one class. The third lower bound finds no partners.
    for (int i = 0; i < 3; ++i) fixture.addValue(sizes, 100238, lower[i], "micron", i + 1);
    for (int i = 0; i < 2; ++i) {
      fixture.addValue(sizes, 100239, upper[i], "micron", i + 1);
      fixture.addValue(sizes, 100240, fraction[i], "", i + 1);
    }
    // Feed and product are groups of the same type, 200009, and are told apart by the last
    // argument alone: 300032 for the feed, 300046 for the product.
    const long feed = fixture.addGroup(kOp, 200009, 300032);
    fixture.addId(feed, 100019, test::kPowderVesselId);
    fixture.addValue(feed, 100004, amount, unit);
    const long product = fixture.addGroup(kOp, 200009, 300046);
    fixture.addId(product, 100069, test::kReceiverId);
    fixture.addText(product, 100033, "Milled");
    const long loss = fixture.addGroup(kOp, 200085);
    fixture.addValue(loss, 100184, 100.0, "J/s");
    fixture.addValue(loss, 100190, 2.0, "Square m");
    // Only the basis is written. The specific effect is then expected to read as 0 and the key
    // component as null.
    fixture.addText(fixture.addGroup(kOp, 200007), 100022, "TotalContents");
  }
  // Searches the step and not the operation, so it finds only what the simulation handed on. Gives
  // null when no description matches.
  const Stream* stream(const std::string& description) const {
    for (int i = 0; i < fixture.step.getStreamCount(); ++i)
      if (fixture.step.getStream(i)->getDescription() == description) return fixture.step.getStream(i);
    return nullptr;
  }
  // A null stream weighs 0 kg, so an absent stream fails on its mass without a crash.
  static double kg(const Stream* s) { return s ? s->getTotalMoles() * s->getMolecularWeight() : 0.0; }

  test::MillScreenFixture fixture;
};

TEST_F(BatchMillTest, ReadsItsGroupsAndMillsHalfTheSource) {
  groups(test::kMillId);
  // 200 kg in the source, of which the feed takes 50 percent, 100 kg. The mill holds 5 kg
  // beforehand, which are milled along with it.
  BatchEquipmentUnit* source = fixture.vessel(test::kPowderVesselId, ClassifierFixture::testSolid(200.0));
  BatchEquipmentUnit* receiver = fixture.vessel(test::kReceiverId);
  BatchEquipmentUnit* mill = fixture.vessel(test::kMillId, ClassifierFixture::testSolid(5.0));
  // The contents are brought to 350 K, and the utilities have to be available before the run for
  // one to serve that.
  fixture.fillAvailableUtilities();
  std::unique_ptr<BatchMill> op = fixture.make<BatchMill>(kOp, "Mill", 65);
  op->readData(nullptr);  // twice: the second read equals the first
  ASSERT_TRUE(op->isDataValid());
  EXPECT_EQ(op->getMillUnit(), mill);
  EXPECT_DOUBLE_EQ(op->getMillTime(), 600.0);
  EXPECT_DOUBLE_EQ(op->getFinalTemperature(), 350.0);
  EXPECT_DOUBLE_EQ(op->getProductPercent(), 90.0);
  EXPECT_DOUBLE_EQ(op->getHeatLossRate(), 100.0);
  EXPECT_DOUBLE_EQ(op->getHeatLossReferenceArea(), 2.0);
  EXPECT_EQ(op->getSpecificHeatEffect(), 0.0);
  EXPECT_EQ(op->getKeyComponent(), nullptr);
  EXPECT_EQ(op->getUtility(), nullptr);
  ASSERT_NE(op->getFeedTransfer(), nullptr);
  EXPECT_DOUBLE_EQ(op->getFeedTransfer()->getAmount(), 50.0);
  EXPECT_EQ(op->getProductTransfer()->getStreamLabel(), "Milled");
  const Array<SizeDistributionElement>& sizes = op->getSizeDistribution();
  // Two classes: the incomplete third is dropped, and the second read has replaced the classes of
  // the first and not added to them. Their fractions of 2 and 2 come out as 0.5 each.
  ASSERT_EQ(sizes.getCount(), 2);
  EXPECT_DOUBLE_EQ(sizes[0].fraction, 0.5);
  EXPECT_DOUBLE_EQ(sizes[1].fraction, 0.5);
  // 20 micron from the database are kept in metres, hence the very small tolerance.
  EXPECT_NEAR(sizes[1].upper, 20e-6, 1e-18);

  ASSERT_EQ(op->simulate(1), 0);
  EXPECT_FALSE(has(op->getMessageIDs(), 10000900));
  EXPECT_NEAR(op->getEndTime() - op->getStartTime(), 600.0, 1e-9);
  EXPECT_NEAR(kg(stream("Transfer stream from V-1101 to ML-875.")), 100.0, 1e-9);
  // The mill's 5 kg leave with the feed's 100: 90 % to the receiver.
  EXPECT_NEAR(kg(stream("Product stream from ML-875 to V-801.")), 94.5, 1e-9);
  // 10 percent of the 105 kg. With the 94.5 kg that reach V-801 this accounts for all that was in
  // the mill.
  EXPECT_NEAR(kg(stream("Product loss stream from ML-875.")), 10.5, 1e-9);
  // The 200 kg less the 100 kg fed. This and the checks below read the units' own histories, which
  // shows that the run reached the vessels and not only the streams.
  EXPECT_NEAR(source->getLastContentsAtEnd()->getNonVaporMass(), 100.0, 1e-9);
  EXPECT_NEAR(receiver->getLastContentsAtEnd()->getNonVaporMass(), 94.5, 1e-9);
  EXPECT_NEAR(receiver->getLastContentsAtEnd()->getTemperature(), 350.0, 1e-6);
  EXPECT_NEAR(mill->getLastContentsAtEnd()->getNonVaporMass(), 0.0, 1e-9);
}

TEST_F(BatchMillTest, DataWithoutAMillAreRefused) {
  // Everything but the mill is given, so the refusal can only come from the mill.
  groups(0);
  fixture.vessel(test::kPowderVesselId, ClassifierFixture::testSolid(100.0));
  fixture.vessel(test::kReceiverId);
  std::unique_ptr<BatchMill> op = fixture.make<BatchMill>(kOp, "Mill", 65);
  EXPECT_FALSE(op->isDataValid());
  // The text so far is remembered so that only what `simulate` adds is examined, not lines that
  // were there before.
  const std::string before = fixture.sequenceText();
  // Refused data do not count as a failed simulation: the call returns 0, writes the invalid data
  // line and makes no streams.
  EXPECT_EQ(op->simulate(1), 0);
  EXPECT_TRUE(test::endsWithInvalidData(fixture.sequenceText().substr(before.size())));
  EXPECT_TRUE(op->getStreams().isEmpty());
}

TEST_F(BatchMillTest, ScalingMultipliesTheFeedAmountButNotAPercent) {
  // Scaled by 2, 50 kg become 100 kg. A percent stays at 50, as it is a share of a source that
  // grows with the batch; doubling it as well would count the scale twice.
  for (const auto& [unit, scaled] : {std::pair<std::string, double>{"kg", 100.0}, {"percent", 50.0}}) {
    SCOPED_TRACE(unit);
    // Each pass writes its groups anew. Without the deletion the second pass would find the kg
    // feed of the first beside its own.
    fixture.runSql(fixture.stepPath(7), "DELETE FROM TblGroupData; DELETE FROM TblFieldData;");
    groups(test::kMillId, 50.0, unit);
    std::unique_ptr<BatchMill> op = fixture.make<BatchMill>(kOp, "Mill", 65);
    op->scale(2.0);
    EXPECT_DOUBLE_EQ(op->getFeedTransfer()->getAmount(), scaled);
    // Scaling changes how much is milled, but neither the time nor the heat loss rate.
    EXPECT_DOUBLE_EQ(op->getMillTime(), 600.0);
    EXPECT_DOUBLE_EQ(op->getHeatLossRate(), 100.0);
  }
}

TEST_F(BatchMillTest, TheEngineBuildsItByType) {
  // Nothing below uses the object; what counts is that it is constructed before the table is
  // searched.
  EngineEntry entry;
  const OperationClassRow* row = findOperationClass(65);
  ASSERT_NE(row, nullptr);
  // A type can have a row without a function that builds it, so this is checked before the call.
  ASSERT_NE(row->create, nullptr);
  std::unique_ptr<Operation> op = row->create(kOp, "Op", &fixture.unitProcedure);
  // `create` returns the base class, and only the cast shows that the object behind it is a
  // BatchMill.
  EXPECT_NE(dynamic_cast<BatchMill*>(op.get()), nullptr);
}

}  // namespace
}  // namespace bw
