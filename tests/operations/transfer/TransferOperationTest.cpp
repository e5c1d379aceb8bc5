/*
 * Tests BatchTransfer from stored data to its effect on the step. A test writes groups and fields
 * for the operation into the step's database, builds the operation from them, and simulates it;
 * the outcome is then read from the step's streams, the units' end contents and the sequence text.
 * Stored data has to be complete before the operation is made, since it is read at that point and
 * again by a simulate.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "database/OperationComponentSpec.h"
#include "foundation/Stream.h"
#include "operations/transfer/BatchTransfer.h"
#include "support/ChargeTransferFixture.h"
#include "support/HeatTestMedia.h"
#include "support/HostDoubles.h"
#include "support/ProjectDefaults.h"
#include "support/UtilityFixture.h"

namespace bw {
namespace {

using test::ChargeTransferFixture;

constexpr long kTransferOperationOp = 90;
constexpr long kTransferOperationSource = 101;
constexpr long kDestination = 1104;  // V-1104
constexpr double kMw = test::kSiblingMolecularWeight;
constexpr double kRho = test::kSiblingDensity;

// Registers the operation in step 7 and offers helpers that write its groups. units() and spec()
// return the new group's ID, so a test can add further fields to the same group before it calls
// transfer().
class TransferOperationTest : public ::testing::Test {
 protected:
  TransferOperationTest() { fixture.addOperation(kTransferOperationOp, 7, "Transfer"); }

  // Group 200024 from the source to the destination.
  long units(long destination = kDestination) {
    const long group = fixture.addGroup(kTransferOperationOp, 200024);
    fixture.addId(group, 100019, kTransferOperationSource);
    fixture.addId(group, 100069, destination);
    return group;
  }
  // Group 200009 with the amount and, when given, the flow rate.
  long spec(double amount, const std::string& unit, double flow = 0, const std::string& flowUnit = "") {
    const long group = fixture.addGroup(kTransferOperationOp, 200009);
    fixture.addValue(group, 100004, amount, unit);
    // Without a unit no flow field is written at all, which differs from storing a flow of 0.
    if (!flowUnit.empty()) fixture.addValue(group, 100018, flow, flowUnit);
    return group;
  }
  std::unique_ptr<BatchTransfer> transfer() { return fixture.make<BatchTransfer>(kTransferOperationOp, "Transfer", 7); }
  // The one transfer stream the step took (beside the vent streams).
  const Stream& transferStream() {
    // The loop goes through all streams instead of stopping at the first match, so a second
    // transfer stream is reported too.
    const Stream* found = nullptr;
    for (int i = 0; i < fixture.step.getStreamCount(); ++i) {
      const Stream* s = fixture.step.getStream(i);
      if (s->getDescription().rfind("Transfer stream", 0) != 0) continue;
      EXPECT_EQ(found, nullptr) << "a second transfer stream";
      found = s;
    }
    // EXPECT_NE records a failure but does not leave the function, so a reference is still needed.
    // The empty static stream serves for that and lets the test go on without a null dereference.
    static const Stream none;
    EXPECT_NE(found, nullptr);
    return found ? *found : none;
  }

  ChargeTransferFixture fixture;
  test::MessageCapture shown;
};

TEST_F(TransferOperationTest, StoredAmountsAndFlowsConvertWithTheSourcesMaterial) {
  struct Case {
    const char* name;
    double amount;
    const char* unit;
    double flow;
    const char* flowUnit;
    double kmol, seconds;
  };
  // 90.075 kg at 360.3 kg/h take a quarter of an hour, 900 s. For 18 liter/min the volume flow is
  // 0.018 m3 in 60 s, and the density turns it into kmol/s. 50 percent of the 10 kmol in the
  // source is 5 kmol, timed by the default flow because none is stored.
  const Case cases[] = {
      {"kg and kg/h", 90.075, "kg", 360.3, "kg/h", 90.075 / kMw, 90.075 / (360.3 / 3600.0)},
      {"kg and liter/min", 90.075, "kg", 18.0, "liter/min", 90.075 / kMw, 90.075 / kMw / (0.018 / 60.0 * kRho)},
      {"PERCENT", 50.0, "PERCENT", 0.0, "", 5.0, 5.0 / (ChargeTransferFixture::defaultValue(36) * kRho)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ChargeTransferFixture& f = fixture;
    // All cases share one fixture. Without clearing the fields and the streams, a case would read
    // the groups of the one before, and transferStream() would find two matches.
    f.runSql(f.stepPath(7), "DELETE FROM TblGroupData; DELETE FROM TblFieldData;");
    f.step.ownedStreams.clear();
    f.step.streams.removeAll();
    BatchEquipmentUnit* source = f.vessel(kTransferOperationSource, test::testLiquidContents(10.0));
    BatchEquipmentUnit* destination = f.vessel(kDestination);
    units();
    spec(c.amount, c.unit, c.flow, c.flowUnit);
    std::unique_ptr<BatchTransfer> op = transfer();
    // simulate() returns 0 even for invalid data, so its result alone would not show that the
    // transfer was carried out.
    ASSERT_TRUE(op->isDataValid());
    ASSERT_EQ(op->simulate(1), 0);
    const Stream& moved = transferStream();
    EXPECT_NEAR(moved.getTotalMoles(), c.kmol, 1e-9 * c.kmol);
    EXPECT_NEAR(moved.getEndTime() - moved.getStartTime(), c.seconds, 1e-6 * c.seconds);
    EXPECT_NEAR(source->getLastContentsAtEnd()->getNonVaporMoles(), 10.0 - c.kmol, 1e-9);
    EXPECT_NEAR(destination->getLastContentsAtEnd()->getNonVaporMoles(), c.kmol, 1e-9);
  }
}

// The first half stores one of each kind of group and checks where its values arrive. The second
// half deletes some of them and reads again, so that values left over from the earlier read would
// show up.
TEST_F(TransferOperationTest, ReadingTakesEveryGroupAndSeesWhatWasRemoved) {
  const long group = units();
  fixture.addId(group, 100100, test::kPipeId);
  fixture.addValue(group, 100101, 2.0, "m");
  fixture.addValue(group, 100065, 330.0, "K");
  const long cake = fixture.addGroup(kTransferOperationOp, 200158);
  fixture.addValue(cake, 100048, 15.0);
  fixture.addValue(cake, 100049, 80.0);
  const long distribution = fixture.addGroup(kTransferOperationOp, 200003);
  fixture.addId(distribution, 100041, test::kSodiumChlorideID);
  fixture.addValue(distribution, 100047, 30.0);
  spec(100.0, "kg");
  const long utility = fixture.addGroup(kTransferOperationOp, 200011, 300041);
  fixture.addId(utility, 100090, test::kSteamID);

  std::unique_ptr<BatchTransfer> op = transfer();
  // Making the operation has already read the data once. Reading must replace and not append:
  // otherwise the distribution below would count two components for the one stored.
  op->readData(nullptr);  // twice
  EXPECT_TRUE(op->isDataValid());
  EXPECT_EQ(op->getSourceUnit()->getTag(), "R-101");
  EXPECT_EQ(op->getDestinationUnit()->getTag(), "V-1104");
  EXPECT_EQ(op->getPipingUnit()->getTag(), "PIPE-812");
  EXPECT_DOUBLE_EQ(op->getElevation(), 2.0);
  EXPECT_DOUBLE_EQ(op->getFinalTemperature(), 330.0);
  EXPECT_DOUBLE_EQ(op->getPercentMoistureInCake(), 15.0);
  EXPECT_DOUBLE_EQ(op->getPercentSolidsInCake(), 80.0);
  ASSERT_NE(op->getComponentDistribution(), nullptr);
  EXPECT_EQ(op->getComponentDistribution()->getComponentCount(), 1);
  ASSERT_NE(op->getTransferSpec(), nullptr);
  EXPECT_DOUBLE_EQ(op->getTransferSpec()->getAmount(), 100.0);
  ASSERT_NE(op->getUtility(), nullptr);
  EXPECT_EQ(op->getUtility()->getName(), "Steam");

  // Takes away the destination and the final temperature but leaves the source and piping in the
  // same group, and removes the cake and utility groups whole.
  fixture.runSql(fixture.stepPath(7), "DELETE FROM TblFieldData WHERE GroupID = " + std::to_string(group) +
                                          " AND FieldTypeID IN (100069, 100065); DELETE FROM TblGroupData WHERE "
                                          "GroupTypeID IN (200158, 200011);");
  op->readData(nullptr);
  EXPECT_FALSE(op->isDataValid());
  EXPECT_EQ(op->getDestinationUnit(), nullptr);
  // 1e35 is the value of a number that is not given, so a removed field has to bring it back.
  EXPECT_EQ(op->getFinalTemperature(), 1e35);
  EXPECT_EQ(op->getPercentSolidsInCake(), 1e35);
  EXPECT_EQ(op->getUtility(), nullptr);
  // Invalid data is no error for the caller: simulate() still returns 0, and the sequence text
  // carries the notice.
  ASSERT_EQ(op->simulate(1), 0);
  EXPECT_NE(fixture.sequenceText().find("...invalid data\r\n"), std::string::npos);
}

// Without a default flow and with a minimum time of 0 the transfer would take no time: no
// stream could carry what moves, so nothing does.
TEST_F(TransferOperationTest, ATransferThatWouldTakeNoTimeMovesNothing) {
  // With both defaults at 0 the 60 percent still determines an amount, 6 kmol, but nothing is left
  // that could give it a duration.
  fixture.runSql(fixture.projectPath(), test::defaultsSql({{36, 0.0, "Cubic m/h"}, {112, 0.0, "min"}}));
  test::FreshDefaults reload;
  BatchEquipmentUnit* source = fixture.vessel(kTransferOperationSource, test::testLiquidContents(10.0));
  BatchEquipmentUnit* destination = fixture.vessel(kDestination);
  units();
  spec(60.0, "percent");
  std::unique_ptr<BatchTransfer> op = transfer();
  ASSERT_EQ(op->simulate(1), 0);
  const Array<long> ids = op->getMessageIDs();
  EXPECT_NE(std::find(ids.begin(), ids.end(), 10000912L), ids.end());
  // Both ends are checked: the source keeps its 10 kmol, and the destination must not have gained
  // any.
  EXPECT_NEAR(source->getLastContentsAtEnd()->getNonVaporMoles(), 10.0, 1e-9);
  EXPECT_EQ(destination->getLastContentsAtEnd()->getMoles(), 0.0);
}

TEST_F(TransferOperationTest, ADestinationThatIsNoBatchUnitGetsTheStream) {
  BatchEquipmentUnit* source = fixture.vessel(kTransferOperationSource, test::testLiquidContents(10.0));
  units(601);  // TK-601, a continuous buffer tank
  spec(40.0, "percent");
  std::unique_ptr<BatchTransfer> op = transfer();
  ASSERT_TRUE(op->isDataValid());
  ASSERT_EQ(op->simulate(1), 0);
  const Stream& moved = transferStream();
  // Such a unit is checked through the stream that reaches it and not through batch contents. The
  // source still loses 40 percent of its 10 kmol and keeps 6.
  EXPECT_EQ(moved.getToUnit(), op->getDestinationUnit());
  EXPECT_NEAR(moved.getTotalMoles(), 4.0, 1e-9);
  EXPECT_NEAR(source->getLastContentsAtEnd()->getNonVaporMoles(), 6.0, 1e-9);
}

TEST_F(TransferOperationTest, ScalingTakesTheTargetElseTheAmountUntilTheNextSimulate) {
  struct Case {
    const char* name;
    double amount;
    const char* unit;
    double target;  // kg; 0: none
    double amountAfter, targetAfter;
  };
  // Scaling by 2 changes a single field. A target goes from 100 to 200 kg and leaves the amount at
  // 50; without a target the amount goes from 50 to 100. A percentage stays at 50, since it
  // already follows the size of the source.
  const Case cases[] = {
      {"target", 50.0, "kg", 100.0, 50.0, 200.0},
      {"amount", 50.0, "kg", 0.0, 100.0, 1e35},
      {"percent", 50.0, "percent", 0.0, 50.0, 1e35},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fixture.runSql(fixture.stepPath(7), "DELETE FROM TblGroupData; DELETE FROM TblFieldData;");
    units();
    const long group = spec(c.amount, c.unit);
    if (c.target > 0) fixture.addValue(group, 100406, c.target, "kg");
    std::unique_ptr<BatchTransfer> op = transfer();
    op->scale(2.0);
    EXPECT_DOUBLE_EQ(op->getTransferSpec()->getAmount(), c.amountAfter);
    EXPECT_DOUBLE_EQ(op->getTransferSpec()->getParameter100406(), c.targetAfter);
  }
  // The next simulate takes the stored amount again: 50 kg, not 100.
  fixture.step.ownedStreams.clear();
  fixture.step.streams.removeAll();
  fixture.vessel(kTransferOperationSource, test::testLiquidContents(10.0));
  fixture.vessel(kDestination);
  fixture.runSql(fixture.stepPath(7), "DELETE FROM TblGroupData; DELETE FROM TblFieldData;");
  units();
  spec(50.0, "kg");
  std::unique_ptr<BatchTransfer> op = transfer();
  op->scale(2.0);
  ASSERT_EQ(op->simulate(1), 0);
  EXPECT_NEAR(transferStream().getTotalMoles(), 50.0 / kMw, 1e-9);
}

}  // namespace
}  // namespace bw
