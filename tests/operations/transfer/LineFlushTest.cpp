/*
 * Checks a line flush at two levels: through the operation, which reads database records and puts
 * its streams on the step, and directly on the model, which is handed contents and a charge. The
 * constructor records the operation and its line. Tests that simulate set up the vessels with
 * prepareUnits() and write any wash and spent wash records before they build the operation with
 * flush(). Streams are then found by the start of their description, and the vessels' end contents
 * show what was moved.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "foundation/Stream.h"
#include "operations/transfer/BatchLineFlush.h"
#include "operations/transfer/BatchLineFlushModel.h"
#include "platform/material/PureComponent.h"
#include "support/ChargeTransferFixture.h"
#include "support/ContentsTestSupport.h"
#include "support/HeatTestMedia.h"
#include "support/HostDoubles.h"
#include "support/ModelRows.h"

namespace bw {
namespace {

using test::ChargeTransferFixture;

constexpr long kLineFlushOp = 98;
constexpr long kLineStart = 901;  // V-901
constexpr long kLineEnd = 1104;   // V-1104
constexpr long kLineFlushSource = 101;
constexpr long kReceiver = 104;

class LineFlushTest : public ::testing::Test {
 protected:
  // Writes the records that the tests share: the operation and the group that names both ends of
  // its line. Wash and spent wash are left to the tests, because some of them run without these
  // records.
  LineFlushTest() {
    fixture.addOperation(kLineFlushOp, 46, "Flush line");
    const long line = fixture.addGroup(kLineFlushOp, 200022);
    fixture.addId(line, 100019, kLineStart);
    fixture.addId(line, 100069, kLineEnd);
  }
  // Group 200004 drawn from the source vessel, without a material of its own.
  long wash(double amount, const std::string& unit, double flow = 0.0) {
    const long group = fixture.addGroup(kLineFlushOp, 200004, 300001);
    fixture.addId(group, 100019, kLineFlushSource);
    fixture.addValue(group, 100004, amount, unit);
    // A flow of zero writes no record, so the wash counts as having no flow rate given rather than
    // a rate of zero.
    if (flow > 0) fixture.addValue(group, 100018, flow, "kmole/s");
    return group;
  }
  // Receiver and label share one group. The label comes back as the user label of the spent wash
  // stream, while the line flush stream keeps an empty one.
  void spentWashTo(long receiver) {
    const long group = fixture.addGroup(kLineFlushOp, 200009);
    fixture.addId(group, 100069, receiver);
    fixture.addText(group, 100033, "Spent wash");
  }
  // Each call builds a new operation, so a test can change the records between two calls and see
  // the effect.
  std::unique_ptr<BatchLineFlush> flush() { return fixture.make<BatchLineFlush>(kLineFlushOp, "Flush line", 46); }
  // The source holds that much Test Liquid 18 under 0.4 kmol of nitrogen; the others nothing.
  void prepareUnits(double sourceLiquid) {
    Contents source = test::testLiquidContents(sourceLiquid);
    source += test::makeContents({{VAPOR, 11488, 0.4}}, test::kFixtureAmbient);
    sourceUnit = fixture.vessel(kLineFlushSource, source);
    startUnit = fixture.vessel(kLineStart);
    endUnit = fixture.vessel(kLineEnd);
    receiverUnit = fixture.vessel(kReceiver);
  }
  // Returns the first stream on the step whose description begins with the prefix, or null when
  // there is none. Searching with rfind from position 0 can match only at the start, so the same
  // words further in do not count. Assert on null before reading the result.
  const Stream* stream(const std::string& prefix) const {
    for (int i = 0; i < fixture.step.getStreamCount(); ++i)
      if (fixture.step.getStream(i)->getDescription().rfind(prefix, 0) == 0) return fixture.step.getStream(i);
    return nullptr;
  }
  bool posted(const BatchLineFlush& op, long code) const {
    const Array<long> ids = op.getMessageIDs();
    return std::find(ids.begin(), ids.end(), code) != ids.end();
  }

  ChargeTransferFixture fixture;
  test::MessageCapture shown;
  // Null until prepareUnits() has run; each call points them at the vessels it has just set up.
  // The tests never delete them.
  BatchEquipmentUnit* sourceUnit = nullptr;
  BatchEquipmentUnit* startUnit = nullptr;
  BatchEquipmentUnit* endUnit = nullptr;
  BatchEquipmentUnit* receiverUnit = nullptr;
};

// Half of 10 kmol is 5 kmol, and at 0.01 kmol/s that takes 500 s. The line keeps nothing, so feed,
// line flush and spent wash must all show the same amount and time. Nitrogen must be absent from
// them because only the source's liquid is wash.
TEST_F(LineFlushTest, APercentOfTheSourcesLiquidFlushesTheLineIntoTheReceiver) {
  prepareUnits(10.0);
  wash(50.0, "percent", 0.01);
  spentWashTo(kReceiver);
  std::unique_ptr<BatchLineFlush> op = flush();
  ASSERT_TRUE(op->isDataValid());
  ASSERT_EQ(op->simulate(1), 0);

  const Stream* feed = stream("Feed stream to the line connecting V-901 to V-1104.");
  const Stream* line = stream("Line flush stream from V-901 to V-1104.");
  const Stream* spent = stream("Spent wash stream from the line connecting V-901 to V-1104.");
  ASSERT_NE(feed, nullptr);
  ASSERT_NE(line, nullptr);
  ASSERT_NE(spent, nullptr);
  for (const Stream* s : {feed, line, spent}) {
    EXPECT_NEAR(s->getTotalMoles(), 5.0, 1e-9);
    EXPECT_NEAR(s->getEndTime() - s->getStartTime(), 500.0, 1e-9);
    EXPECT_NEAR(s->getComponentMoles(PureComponent(11488)), 0.0, 1e-12);
  }
  EXPECT_EQ(feed->getFromUnit()->getTag(), "R-101");
  EXPECT_EQ(spent->getToUnit()->getTag(), "R-102");
  EXPECT_EQ(spent->getUserLabel(), "Spent wash");
  EXPECT_EQ(line->getUserLabel(), "");
  EXPECT_NEAR(sourceUnit->getLastContentsAtEnd()->getNonVaporMoles(), 5.0, 1e-9);
  EXPECT_NEAR(receiverUnit->getLastContentsAtEnd()->getNonVaporMoles(), 5.0, 1e-9);
}

TEST_F(LineFlushTest, TheModelKeepsTheBalanceAndLimitsTheFlushToTheSourcesLiquid) {
  struct Case {
    const char* name;
    double amount;
    const char* unit;
    double kmol, seconds;
    bool short_;
  };
  // Times follow from the moved amount over 0.01 kmol/s: 10 / 0.01 = 1000 s. In the last case a
  // limit taken from the whole contents, 10.4 kmol, would let all 10.2 kmol through in 1020 s and
  // post no message 10000314.
  const Case cases[] = {
      {"50 percent of 10 kmol", 50.0, "percent", 5.0, 500.0, false},
      {"15 kmol from 10", 15.0, "kmole", 10.0, 1000.0, true},
      // More than the liquid, less than the liquid and its gas: the gas is no wash.
      {"10.2 kmol from 10 under 0.4 of gas", 10.2, "kmole", 10.0, 1000.0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    prepareUnits(10.0);
    BatchLineFlushModel model;
    model.setLineStartContents(*startUnit->getLastContentsAtEnd());
    model.setLineEndContents(*endUnit->getLastContentsAtEnd());
    const Contents sourceContents = *sourceUnit->getLastContentsAtEnd();
    model.setSourceContents(sourceContents);
    model.setSpentWashDestinationContents(*receiverUnit->getLastContentsAtEnd());
    ChargeSpec charge;
    charge.setAmount(c.amount);
    charge.setAmountUnit(c.unit);
    charge.setFlowRate(0.01);
    // The charge gets the same snapshot as the model, so both describe the same 10 kmol under 0.4
    // kmol of gas.
    charge.setSourceContents(sourceContents);
    model.setChargeSpec(charge);
    ASSERT_EQ(model.run(), 0);
    EXPECT_NEAR(model.getDuration(), c.seconds, 1e-9);
    EXPECT_EQ(test::hasMessageCode(model, 10000314), c.short_);
    const Stream& feed = (*model.getStreams())[0];
    EXPECT_NEAR(feed.getTotalMoles(), c.kmol, 1e-9);
    EXPECT_DOUBLE_EQ(feed.getMoleFlowRate(), 0.01);
    test::expectMaterialBalance(model);
  }
}

// The spent wash is sent to the line's own end unit, so the wash stops there: 40 percent of 10
// kmol stays in V-1104 and 6 kmol remain in the source.
TEST_F(LineFlushTest, AReceiverAtTheLinesEndTakesTheWashWithoutASpentWashStream) {
  prepareUnits(10.0);
  wash(40.0, "percent", 0.01);
  spentWashTo(kLineEnd);
  std::unique_ptr<BatchLineFlush> op = flush();
  ASSERT_EQ(op->simulate(1), 0);
  EXPECT_EQ(stream("Spent wash stream"), nullptr);
  ASSERT_NE(stream("Line flush stream"), nullptr);
  EXPECT_NEAR(endUnit->getLastContentsAtEnd()->getNonVaporMoles(), 4.0, 1e-9);
  EXPECT_NEAR(sourceUnit->getLastContentsAtEnd()->getNonVaporMoles(), 6.0, 1e-9);
}

// Leaving out the 200009 group does not suppress the spent wash stream. It still carries its 2
// kmol, and code that reads it must be ready for a null destination unit.
TEST_F(LineFlushTest, WithoutASpentWashRecordTheSpentWashHasNoDestination) {
  prepareUnits(10.0);
  wash(20.0, "percent", 0.01);
  std::unique_ptr<BatchLineFlush> op = flush();
  ASSERT_EQ(op->simulate(1), 0);
  const Stream* spent = stream("Spent wash stream");
  ASSERT_NE(spent, nullptr);
  EXPECT_EQ(spent->getToUnit(), nullptr);
  EXPECT_NEAR(spent->getTotalMoles(), 2.0, 1e-9);
}

TEST_F(LineFlushTest, WithoutWashMaterialNothingFlows) {
  struct Case {
    const char* name;
    bool group;
    long source;
  };
  const Case cases[] = {{"no wash charge", false, kLineFlushSource}, {"a wash without material or source", true, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Fields go first because they are found through their groups. With the groups already deleted
    // the subquery would match nothing, and the field rows would stay behind.
    fixture.runSql(fixture.stepPath(7), "DELETE FROM TblFieldData WHERE GroupID IN (SELECT GroupID FROM TblGroupData "
                                        "WHERE GroupTypeID = 200004)");
    fixture.runSql(fixture.stepPath(7), "DELETE FROM TblGroupData WHERE GroupTypeID = 200004");
    // Both lists are emptied so that stream() cannot find a stream left by the case before.
    fixture.step.ownedStreams.clear();
    fixture.step.streams.removeAll();
    prepareUnits(10.0);
    if (c.group) fixture.addValue(fixture.addGroup(kLineFlushOp, 200004, 300001), 100004, 5.0, "kmole");
    std::unique_ptr<BatchLineFlush> op = flush();
    // Missing wash material is reported by message 10000109 and not by the return value:
    // simulate() still gives 0, and the source keeps its 10 kmol.
    ASSERT_EQ(op->simulate(1), 0);
    EXPECT_TRUE(posted(*op, 10000109));
    EXPECT_EQ(stream("Line flush stream"), nullptr);
    EXPECT_NEAR(sourceUnit->getLastContentsAtEnd()->getNonVaporMoles(), 10.0, 1e-9);
  }
}

// An amount of 3 kmole becomes 6, while 30 percent stays 30, since a percentage already follows
// the quantity it is taken from.
TEST_F(LineFlushTest, ScalingDoublesAWashAmountButNotAPercentage) {
  const long group = fixture.addGroup(kLineFlushOp, 200004, 300001);
  fixture.addId(group, 100041, test::kTestLiquidID);
  fixture.addValue(group, 100004, 3.0, "kmole");
  std::unique_ptr<BatchLineFlush> byAmount = flush();
  byAmount->scale(2.0);
  EXPECT_NEAR(byAmount->getWashCharge()->getAmount(), 6.0, 1e-12);

  fixture.runSql(fixture.stepPath(7), "UPDATE TblFieldData SET DoubleValue = 30, UOM = 'percent' WHERE FieldTypeID = 100004");
  std::unique_ptr<BatchLineFlush> byShare = flush();
  byShare->scale(2.0);
  EXPECT_DOUBLE_EQ(byShare->getWashCharge()->getAmount(), 30.0);
}

// The source has no liquid and the wash group names a material instead of a vessel, so the 2 kmol
// can only come from that material. No flow record is written, which makes the operation fall back
// on default 36 and post message 10000005.
TEST_F(LineFlushTest, AWashOfItsOwnMaterialFlowsAtTheDefaultVolumetricFlow) {
  prepareUnits(0.0);
  const long group = fixture.addGroup(kLineFlushOp, 200004, 300001);
  fixture.addId(group, 100041, test::kTestLiquidID);
  fixture.addValue(group, 100004, 2.0, "kmole");
  std::unique_ptr<BatchLineFlush> op = flush();
  ASSERT_EQ(op->simulate(1), 0);
  EXPECT_TRUE(posted(*op, 10000005));
  const Stream* feed = stream("Feed stream to the line");
  ASSERT_NE(feed, nullptr);
  EXPECT_NEAR(feed->getVolumeFlowRate(), ChargeTransferFixture::defaultValue(36), 1e-12);
  EXPECT_NEAR(feed->getTotalMoles(), 2.0, 1e-9);
}

}  // namespace
}  // namespace bw
