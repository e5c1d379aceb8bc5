/*
 * Runs BatchPressureTransfer from database rows to finished batches: the rows describe the
 * transfer, the operation reads them, and simulate() works on vessels held by the fixture. The
 * test class's constructor fills the vessels and writes the groups the tests share; a test then
 * adds its transfer amount and makes the operation, which reads the rows as they stand at that
 * moment. Later edits by SQL reach an existing operation through readData(). Checked are the
 * states and the vent stream kept after a run, the default times of the pressure steps, and
 * scaling.
 */
#include <gtest/gtest.h>

#include <algorithm>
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

constexpr long kPressureTransferOperationOp = 95;

class PressureTransferOperationTest : public ::testing::Test {
 protected:
  // Writes the rows the tests share. The IDs of three groups are kept so that a test can add
  // fields to them or edit them by SQL. The group in spec stays empty here, so a test has to add
  // the transfer amount before it calls make().
  PressureTransferOperationTest() {
    fixture.addOperation(kPressureTransferOperationOp, 76, "Press");
    fillVessels();
    const long units = fixture.addGroup(kPressureTransferOperationOp, 200110);
    fixture.addId(units, 100019, test::kMidVessel);
    fixture.addId(units, 100069, test::kLargeVessel);
    before = fixture.addGroup(kPressureTransferOperationOp, 200111);
    fixture.addValue(before, 100256, 3e5, "Pa");
    fixture.addValue(before, 100257, 1e5, "Pa");
    fixture.addId(before, 100019, test::kGasSupply);
    after = fixture.addGroup(kPressureTransferOperationOp, 200112);
    // The vent-through switch is on although its value is 0: the row's presence counts, and the
    // tests turn it off by deleting the row.
    fixture.addId(after, 100417, 0);
    fixture.addId(after, 100019, test::kExhaust);
    spec = fixture.addGroup(kPressureTransferOperationOp, 200009);
  }
  // 10 kmol of liquid under nitrogen at 1 bar into the large vessel's nitrogen at 1 bar.
  void fillVessels() {
    // The liquid takes 10 kmol divided by its molar density, and the nitrogen gets what is left of
    // 3 m3.
    Contents source = test::testLiquidContents(10.0, 300.0);
    source += test::nitrogenAt(1e5, 3.0 - 10.0 / test::kSiblingDensity, 300.0);
    fixture.vessel(test::kMidVessel, source);
    fixture.vessel(test::kLargeVessel, test::nitrogenAt(1e5, 25.0, 300.0));
    fixture.vessel(test::kGasSupply);
    fixture.vessel(test::kExhaust);
  }
  std::unique_ptr<BatchPressureTransfer> make() { return fixture.make<BatchPressureTransfer>(kPressureTransferOperationOp, "Press", 76, 87); }

  PressureTransferFixture fixture;
  long before = 0, after = 0, spec = 0;
  test::MessageCapture shown;
};

TEST_F(PressureTransferOperationTest, KeepsTheLatestTransferAndItsVentThrough) {
  fixture.addValue(spec, 100004, 50.0, "Percent");
  std::unique_ptr<BatchPressureTransfer> op = make();
  ASSERT_TRUE(op->isDataValid());
  ASSERT_TRUE(op->ventsThroughDestination());
  // Batch 1 takes half of the 10 kmol and leaves 5, batch 2 takes half of those and leaves 2.5.
  // The difference of 2.5 kmol below therefore identifies batch 2.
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
  // Still two after a third run: a run replaces the states kept before and does not append to
  // them.
  EXPECT_EQ(op->getSourceContentsList().getCount(), 2);

  // A refused transfer keeps no states.
  fixture.runSql(fixture.stepPath(7), "UPDATE TblFieldData SET DoubleValue = 4e5 WHERE GroupID = " +
                                          std::to_string(before) + " AND FieldTypeID = 100257;");
  // Field 100257 is now 4e5 Pa, above the 3e5 Pa of field 100256. simulate() still returns 0, so
  // the empty lists are what shows the refusal.
  op->readData(nullptr);
  ASSERT_EQ(op->simulate(4), 0);
  EXPECT_EQ(op->getSourceContentsList().getCount(), 0);
  EXPECT_EQ(op->getDestinationContentsList().getCount(), 0);
}

// A pressure step given 0 s would move its gas over no time: it takes its default time.
TEST_F(PressureTransferOperationTest, APressureStepGivenNoTimeTakesItsDefaultTime) {
  struct Case {
    const char* name;
    bool after;
    const char* stream;
    long defaultTime;
  };
  for (const Case& c : {Case{"before: 1 to 3 bar", false, "Charge stream to V-1203.", 182},
                        Case{"after: 3 to 1 bar", true, "Exhaust stream from V-1203.", 183}}) {
    SCOPED_TRACE(c.name);
    fixture.runSql(fixture.stepPath(7), "DELETE FROM TblFieldData WHERE GroupID = " + std::to_string(after) +
                                            " AND FieldTypeID = 100417;");
    fixture.addValue(spec, 100004, 50.0, "Percent");
    if (c.after) {
      fixture.addValue(after, 100256, 1e5, "Pa");
      fixture.addValue(after, 100259, 0.0, "s");
    } else {
      fixture.addValue(before, 100258, 0.0, "s");
    }
    fillVessels();
    // The step outlives a pass of the loop, so the streams of the previous case are dropped before
    // the scan below.
    fixture.step.streams.removeAll();
    fixture.step.ownedStreams.clear();
    std::unique_ptr<BatchPressureTransfer> op = make();
    ASSERT_EQ(op->simulate(1), 0);
    const Array<long> ids = op->getMessageIDs();
    EXPECT_NE(std::find(ids.begin(), ids.end(), 10000911L), ids.end());
    const Stream* gas = nullptr;
    for (int i = 0; i < fixture.step.getStreamCount(); ++i)
      if (fixture.step.getStream(i)->getDescription() == c.stream && !gas) gas = fixture.step.getStream(i);
    ASSERT_NE(gas, nullptr);
    EXPECT_NEAR(gas->getEndTime() - gas->getStartTime(), test::ChargeTransferFixture::defaultValue(c.defaultTime),
                1e-9);
    EXPECT_GT(gas->getTotalMoles(), 0.1);
    // Takes out what this case added. Field 100256 goes only from the after group, since the
    // before group's row of that type holds the 3e5 Pa the next case needs.
    fixture.runSql(fixture.stepPath(7), "DELETE FROM TblFieldData WHERE FieldTypeID IN (100004, 100258, 100259) OR "
                                        "(FieldTypeID = 100256 AND GroupID = " + std::to_string(after) + ");");
  }
}

TEST_F(PressureTransferOperationTest, ScalingDoublesOnlyAnAmount) {
  fixture.addValue(spec, 100004, 50.0, "kg");
  std::unique_ptr<BatchPressureTransfer> op = make();
  op->scale(2.0);
  EXPECT_DOUBLE_EQ(op->getTransferSpec()->getAmount(), 100.0);
  EXPECT_DOUBLE_EQ(op->getSourcePressure(), 3e5);
  fixture.runSql(fixture.stepPath(7), "UPDATE TblFieldData SET UOM = 'PERCENT' WHERE GroupID = " +
                                          std::to_string(spec) + ";");
  // Reading again brings back the stored 50, as scaling changed only the operation in memory. As a
  // percentage it must then stay 50.
  op->readData(nullptr);
  op->scale(2.0);
  EXPECT_DOUBLE_EQ(op->getTransferSpec()->getAmount(), 50.0);
}

}  // namespace
}  // namespace bw
