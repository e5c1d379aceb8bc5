// The continuous still as an operation: what it reads, that the factory builds it, and one
// batch through the frame (whose conservation check fails the test on a fault).

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "database/OperationComponentSpec.h"
#include "engine/OperationFactory.h"
#include "equipment/Utility.h"
#include "foundation/Stream.h"
#include "operations/continuous/ContinuousDistillation.h"
#include "operations/continuous/ContinuousOperations.h"
#include "operations/framework/TransferSpec.h"
#include "support/ContentsTestSupport.h"
#include "support/HostDoubles.h"
#include "support/MaterialTestData.h"
#include "support/ReactFixture.h"

namespace bw {
namespace {

// Writes the rows of one operation into a test fixture, builds a ContinuousDistillation from them
// and compares what it holds or produces with those rows. The shared helper groups() supplies the
// minimum feed, outlet and split data; a test adds further rows before make, because the new
// operation is checked straight away without a separate read. The read test then changes the
// stored rows and calls readData on the same object, while the batch test fills R-101 and runs
// simulate.
constexpr long kOp = 4204;
constexpr long kReactor = 101;
constexpr long kBufferTank = 601;  // the continuous unit the still runs in
constexpr long kStore = 501;

class ContinuousDistillationTest : public ::testing::Test {
 protected:
  // R-101 into TK-601 at 500 kg/h with a reflux ratio of 1; the distillate to INV-501,
  // the bottoms without a destination; water 60 % overhead.
  void groups() {
    const long data = fixture.addGroup(kOp, 200058);
    fixture.addId(data, 100019, kReactor);
    fixture.addId(data, 100094, kBufferTank);
    fixture.addValue(data, 100018, 500.0, "kg/h");
    fixture.addValue(data, 100062, 1.0);
    // Both outlets use group type 200009, so only the third argument tells them apart; the
    // different labels would expose a swap.
    const long distillate = fixture.addGroup(kOp, 200009, 300020);
    fixture.addId(distillate, 100069, kStore);
    fixture.addText(distillate, 100033, "Wet");
    // With no 100069 row the bottoms have no receiving unit, which is why the stream description
    // later ends at TK-601 without a "to" part.
    const long bottoms = fixture.addGroup(kOp, 200009, 300021);
    fixture.addText(bottoms, 100033, "Dry");
    const long split = fixture.addGroup(kOp, 200001);
    fixture.addId(split, 100041, test::kWaterID);
    fixture.addValue(split, 100047, 60.0, "Percent");
    fixture.addText(split, 100050, "Overhead");
    fixture.addText(split, 100099, "Bottoms");
  }

  test::ReactFixture fixture;
  test::MessageCapture shown;
};

TEST_F(ContinuousDistillationTest, TheFactoryBuildsItForType38) {
  // Registration has to come before the lookup, since findOperationClass is expected to find the
  // row it adds.
  registerContinuousOperations();
  const OperationClassRow* row = findOperationClass(38);
  ASSERT_NE(row, nullptr);
  ASSERT_NE(row->create, nullptr);
  const std::unique_ptr<Operation> op = row->create(kOp, "Still", &fixture.unitProcedure);
  // The cast checks the concrete class; a non-null Operation alone would also pass for another
  // type.
  EXPECT_NE(dynamic_cast<ContinuousDistillation*>(op.get()), nullptr);
  EXPECT_EQ(op->getOperationMode(), "SEMI-CONTINUOUS");
}

TEST_F(ContinuousDistillationTest, ItReadsItsGroupsAndForgetsConditionsThatWereRemoved) {
  groups();
  // The ids of this group and the condenser's are kept because the DELETE below needs them. The
  // two groups hold different temperatures and pressures, so values read from the wrong group
  // would fail.
  const long bottoms = fixture.addGroup(kOp, 200029);
  fixture.addValue(bottoms, 100065, 380.0, "K");
  fixture.addValue(bottoms, 100051, 2e5, "Pa");
  const long condenser = fixture.addGroup(kOp, 200031);
  fixture.addValue(condenser, 100046, 330.0, "K");
  fixture.addValue(condenser, 100051, 1.5e5, "Pa");
  fixture.addUnitOfClass(191, "CD-191", "Condenser");
  fixture.addId(condenser, 100012, 191);
  // As with the outlets, the two utility groups share a type and differ by index: 300014 must end
  // up as the reboiler's utility and 300015 as the condenser's.
  const long steam = fixture.addGroup(kOp, 200011, 300014);
  fixture.addId(steam, 100090, 30003);
  const long water = fixture.addGroup(kOp, 200011, 300015);
  fixture.addId(water, 100090, 30001);
  fixture.addCharge(kOp, test::kWaterID, 10.0, "kg", 300001);

  auto still = fixture.make<ContinuousDistillation>(kOp, 38);
  ASSERT_TRUE(still->isDataValid());
  EXPECT_EQ(still->getFeedRate(), 500.0);
  EXPECT_EQ(still->getRefluxRatio(), 1.0);
  EXPECT_EQ(still->getChargeCount(), 1);
  ASSERT_NE(still->getProcessingUnit(), nullptr);
  EXPECT_EQ(still->getProcessingUnit()->getTag(), "TK-601");
  ASSERT_TRUE(still->getDistillateOutlet() && still->getBottomsOutlet());
  EXPECT_EQ(still->getDistillateOutlet()->getStreamLabel(), "Wet");
  EXPECT_EQ(still->getBottomsOutlet()->getStreamLabel(), "Dry");
  ASSERT_NE(still->getSplitRecord(), nullptr);
  EXPECT_EQ(still->getSplitRecord()->getText100099(), "Bottoms");
  EXPECT_EQ(still->getBottomsTemperature(), 380.0);
  EXPECT_EQ(still->getBottomsPressure(), 2e5);
  EXPECT_EQ(still->getCondenserTemperature(), 330.0);
  EXPECT_EQ(still->getCondenserPressure(), 1.5e5);
  ASSERT_NE(still->getCondenserUnit(), nullptr);
  EXPECT_EQ(still->getCondenserUnit()->getTag(), "CD-191");
  ASSERT_TRUE(still->getReboilerUtility() && still->getCondenserUtility());
  EXPECT_EQ(still->getReboilerUtility()->getMaterialId(), 30003);
  EXPECT_EQ(still->getCondenserUtility()->getMaterialId(), 30001);

  // Removes only the field rows of the bottoms and condenser groups; the charge stays, so the
  // second read meets it again.
  fixture.runSql(fixture.stepPath(7), "DELETE FROM TblFieldData WHERE GroupID IN (" + std::to_string(bottoms) + ", " +
                                          std::to_string(condenser) + ");");
  // Reading into the same object is the point: a field that is set only when its row exists would
  // still hold 380 K or 330 K from the first read.
  still->readData(nullptr);
  for (double value : {still->getBottomsTemperature(), still->getBottomsPressure(),
                       still->getCondenserTemperature(), still->getCondenserPressure()})
    EXPECT_EQ(value, kNotGiven);
  EXPECT_EQ(still->getCondenserUnit(), nullptr);
  // A read that appended without clearing its list first would give 2 here.
  EXPECT_EQ(still->getChargeCount(), 1) << "read again, not added again";
}

// 10 kmol of water at 300 K through the still: 6 kmol leave overhead for INV-501, 4 kmol
// as bottoms to no unit, and R-101 is empty.
TEST_F(ContinuousDistillationTest, OneBatchSplitsTheFeedThroughTheFrame) {
  groups();
  // The feed has to be in R-101 before simulate, which draws it from there.
  BatchEquipmentUnit* reactor = fixture.vessel(kReactor, test::makeContents({{LIQUID1, test::kWaterID, 10.0}}, 300.0));
  auto still = fixture.make<ContinuousDistillation>(kOp, 38);
  ASSERT_EQ(still->simulate(1), 0);

  const Stream* distillate = nullptr;
  const Stream* bottoms = nullptr;
  for (const Stream* s : still->getStreams()) {
    // Streams are picked by how their description starts, so the test doesn't depend on their
    // order; rfind with position 0 matches only at the beginning.
    if (s->getDescription().rfind("Distillate stream", 0) == 0) distillate = s;
    if (s->getDescription().rfind("Bottoms stream", 0) == 0) bottoms = s;
  }
  ASSERT_TRUE(distillate && bottoms);
  EXPECT_EQ(distillate->getDescription(), "Distillate stream from TK-601 to INV-501.");
  EXPECT_EQ(bottoms->getDescription(), "Bottoms stream from TK-601.");
  EXPECT_EQ(distillate->getIconLocation(), "1-Top");
  EXPECT_EQ(bottoms->getIconLocation(), "2-Bottom");
  EXPECT_EQ(distillate->getUserLabel(), "Wet");
  EXPECT_EQ(bottoms->getUserLabel(), "Dry");
  // 60 % of 10 kmol is 6 kmol overhead, and the remaining 4 kmol must appear in the bottoms.
  EXPECT_NEAR(distillate->getTotalMoles(), 6.0, 1e-9);
  EXPECT_NEAR(bottoms->getTotalMoles(), 4.0, 1e-9);
  ASSERT_NE(reactor->getLastContentsAtEnd(), nullptr);
  EXPECT_NEAR(reactor->getLastContentsAtEnd()->getNonVaporMoles(), 0.0, 1e-9);
}

}  // namespace
}  // namespace bw
