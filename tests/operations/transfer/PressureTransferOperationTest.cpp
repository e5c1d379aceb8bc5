#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "foundation/Stream.h"
#include "operations/transfer/BatchPressureTransfer.h"
#include "support/ContentsTestSupport.h"
#include "support/HeatTestMedia.h"
#include "support/HostDoubles.h"
#include "support/PressureTransferFixture.h"

namespace bw {
namespace {

using test::PressureTransferFixture;

constexpr long kOp = 95;

class PressureTransferOperationTest : public ::testing::Test {
 protected:
  PressureTransferOperationTest() {
    fixture.addOperation(kOp, 76, "Press");
    Contents source = test::testLiquidContents(10.0, 300.0);
    source += test::nitrogenAt(1e5, 3.0 - 10.0 / test::kSiblingDensity, 300.0);
    fixture.vessel(test::kMidVessel, source);
    fixture.vessel(test::kLargeVessel, test::nitrogenAt(1e5, 25.0, 300.0));
    fixture.vessel(test::kGasSupply);
    fixture.vessel(test::kExhaust);
    const long units = fixture.addGroup(kOp, 200110);
    fixture.addId(units, 100019, test::kMidVessel);
    fixture.addId(units, 100069, test::kLargeVessel);
    before = fixture.addGroup(kOp, 200111);
    fixture.addValue(before, 100256, 3e5, "Pa");
    fixture.addValue(before, 100257, 1e5, "Pa");
    fixture.addId(before, 100019, test::kGasSupply);
    after = fixture.addGroup(kOp, 200112);
    fixture.addId(after, 100417, 0);
    fixture.addId(after, 100019, test::kExhaust);
    spec = fixture.addGroup(kOp, 200009);
  }
  std::unique_ptr<BatchPressureTransfer> make() { return fixture.make<BatchPressureTransfer>(kOp, "Press", 76, 87); }

  PressureTransferFixture fixture;
  long before = 0, after = 0, spec = 0;
  test::MessageCapture shown;
};

TEST_F(PressureTransferOperationTest, KeepsTheLatestTransferAndItsVentThrough) {
  fixture.addValue(spec, 100004, 50.0, "Percent");
  std::unique_ptr<BatchPressureTransfer> op = make();
  ASSERT_TRUE(op->isDataValid());
  ASSERT_TRUE(op->ventsThroughDestination());
  ASSERT_EQ(op->simulate(1), 0);
  ASSERT_EQ(op->simulate(2), 0);
  const double start = op->getStartTime();
  EXPECT_GT(start, 0.0);
  const Array<Contents*> sources = op->getSourceContentsList();
  const Array<Contents*> destinations = op->getDestinationContentsList();
  ASSERT_EQ(sources.getCount(), 2);
  ASSERT_EQ(destinations.getCount(), 2);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(sources[i]->getEquipmentUnit()->getTag(), "V-1203");
    EXPECT_EQ(destinations[i]->getEquipmentUnit()->getTag(), "V-1204");
    EXPECT_GE(sources[i]->getTime(), start) << "batch 2's";
  }
  EXPECT_LT(sources[0]->getTime(), sources[1]->getTime());
  EXPECT_NEAR(sources[0]->getNonVaporMoles() - sources[1]->getNonVaporMoles(), 2.5, 1e-9) << "half of batch 2's 5";
  ASSERT_NE(op->getVentThroughStream(), nullptr);
  EXPECT_EQ(op->getVentThroughStream()->getToUnit()->getTag(), "V-1204");

  // The switch edited off: no vent-through stream is kept any more.
  fixture.runSql(fixture.stepPath(7), "DELETE FROM TblFieldData WHERE GroupID = " + std::to_string(after) +
                                          " AND FieldTypeID = 100417;");
  op->readData(nullptr);
  EXPECT_FALSE(op->ventsThroughDestination());
  ASSERT_EQ(op->simulate(3), 0);
  EXPECT_EQ(op->getVentThroughStream(), nullptr);
  EXPECT_EQ(op->getSourceContentsList().getCount(), 2);

  // A refused transfer keeps no states.
  fixture.runSql(fixture.stepPath(7), "UPDATE TblFieldData SET DoubleValue = 4e5 WHERE GroupID = " +
                                          std::to_string(before) + " AND FieldTypeID = 100257;");
  op->readData(nullptr);
  ASSERT_EQ(op->simulate(4), 0);
  EXPECT_EQ(op->getSourceContentsList().getCount(), 0);
  EXPECT_EQ(op->getDestinationContentsList().getCount(), 0);
}

TEST_F(PressureTransferOperationTest, ScalingDoublesOnlyAnAmount) {
  fixture.addValue(spec, 100004, 50.0, "kg");
  std::unique_ptr<BatchPressureTransfer> op = make();
  op->scale(2.0);
  EXPECT_DOUBLE_EQ(op->getTransferSpec()->getAmount(), 100.0);
  EXPECT_DOUBLE_EQ(op->getSourcePressure(), 3e5);
  fixture.runSql(fixture.stepPath(7), "UPDATE TblFieldData SET UOM = 'PERCENT' WHERE GroupID = " +
                                          std::to_string(spec) + ";");
  op->readData(nullptr);
  op->scale(2.0);
  EXPECT_DOUBLE_EQ(op->getTransferSpec()->getAmount(), 50.0);
}

}  // namespace
}  // namespace bw
