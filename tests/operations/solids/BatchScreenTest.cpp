// The screening operation: its groups read from a real step database, its run through the
// frame (which checks the balance of every unit) on a screen that holds its own material,
// the data it refuses, its scaling and the engine building it.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "engine/OperationFactory.h"
#include "entry/EngineEntry.h"
#include "equipment/BatchEquipmentUnit.h"
#include "foundation/Stream.h"
#include "operations/framework/TransferSpec.h"
#include "operations/solids/BatchScreen.h"
#include "support/InvalidDataLine.h"
#include "support/MillScreenFixture.h"

namespace bw {
namespace {

using test::ClassifierFixture;

// Writes an operation's groups into a step database, has the fixture build the operation from
// them, runs it and compares streams and vessel contents with hand-worked masses. The groups must
// be written before `make`, because the operation is read while it is made. A run leaves its
// streams in `fixture.step`, where the tests find them by description. The vessels are put into
// the fixture before the run, and their contents at its end are checked afterwards.
constexpr long kOp = 96;

// Linear search by value; an empty list gives false.
bool has(const Array<long>& ids, long id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

class BatchScreenTest : public ::testing::Test {
 protected:
  // Enters operation 96 as type 66 before a test body starts, so that `groups` has an operation to
  // attach its rows to.
  BatchScreenTest() { fixture.addOperation(kOp, 66, "Screen"); }

  // Group 200099 (`screen`, 0 none; `percent` to `outlet`, 1e35 none; 15 min), underflow
  // classes of fractions 2, 2 (0-10, 10-20 um), the feed from V-1101 of `amount` in `unit`
  // (no feed without a unit), the overflow to V-801 and the underflow to V-901.
  void groups(long screen, double percent = 30.0, const std::string& outlet = "Overflow Stream", double amount = 50.0,
              const std::string& unit = "percent") {
    const long main = fixture.addGroup(kOp, 200099);
    if (screen) fixture.addId(main, 100094, screen);
    if (percent != 1e35) fixture.addValue(main, 100047, percent, "percent");
    fixture.addText(main, 100159, outlet);
    // Given in minutes but read back in seconds: 15 min is 900 s in the tests below.
    fixture.addValue(main, 100068, 15.0, "min");
    const long sizes = fixture.addGroup(kOp, 200100, 300043);
    for (int i = 0; i < 2; ++i) {
      // The class number i + 1 ties the lower bound, upper bound and fraction of one class
      // together: i = 1 gives class 2, from 10 to 20 um.
      fixture.addValue(sizes, 100238, 10.0 * i, "micron", i + 1);
      fixture.addValue(sizes, 100239, 10.0 * (i + 1), "micron", i + 1);
      fixture.addValue(sizes, 100240, 2.0, "", i + 1);
    }
    if (!unit.empty()) {
      const long feed = fixture.addGroup(kOp, 200009, 300032);
      fixture.addId(feed, 100019, test::kPowderVesselId);
      fixture.addValue(feed, 100004, amount, unit);
    }
    const long over = fixture.addGroup(kOp, 200009, 300042);
    fixture.addId(over, 100069, test::kReceiverId);
    fixture.addText(over, 100033, "Coarse");
    // The same 300043 as the size classes above, but under group 200009: it marks both rows as
    // belonging to the underflow, once for its sizes and once for its transfer.
    fixture.addId(fixture.addGroup(kOp, 200009, 300043), 100069, test::kUnderflowVesselId);
  }
  // Returns the first stream with exactly this description, or null if the step has none. The text
  // carries the tags of the units, so a wrong source or destination also shows up as a missing
  // stream.
  const Stream* stream(const std::string& description) const {
    for (int i = 0; i < fixture.step.getStreamCount(); ++i)
      if (fixture.step.getStream(i)->getDescription() == description) return fixture.step.getStream(i);
    return nullptr;
  }
  // Moles times molecular weight give the mass. A null stream counts as 0 kg, so a stream that was
  // not found fails the comparison with its expected mass instead of crashing the test.
  static double kg(const Stream* s) { return s ? s->getTotalMoles() * s->getMolecularWeight() : 0.0; }

  test::MillScreenFixture fixture;
};

TEST_F(BatchScreenTest, ReadsItsGroupsAndScreensHalfTheSourceWithWhatItHolds) {
  groups(test::kScreenId);
  BatchEquipmentUnit* source = fixture.vessel(test::kPowderVesselId, ClassifierFixture::testSolid(200.0));
  BatchEquipmentUnit* over = fixture.vessel(test::kReceiverId);
  BatchEquipmentUnit* under = fixture.vessel(test::kUnderflowVesselId);
  // The 20 kg already on the screen are screened with the feed: 50 % of 200 kg is 100 kg, and 100
  // + 20 = 120 kg are split.
  BatchEquipmentUnit* screen = fixture.vessel(test::kScreenId, ClassifierFixture::testSolid(20.0));
  std::unique_ptr<BatchScreen> op = fixture.make<BatchScreen>(kOp, "Screen", 66);
  op->readData(nullptr);  // twice: the second read equals the first
  ASSERT_TRUE(op->isDataValid());
  EXPECT_EQ(op->getScreenUnit(), screen);
  EXPECT_DOUBLE_EQ(op->getSplitPercent(), 30.0);
  EXPECT_DOUBLE_EQ(op->getScreenTime(), 900.0);
  ASSERT_NE(op->getFeedTransfer(), nullptr);
  EXPECT_EQ(op->getOverflowTransfer()->getStreamLabel(), "Coarse");
  EXPECT_TRUE(op->getOverflowSizeDistribution().isEmpty());
  const Array<SizeDistributionElement>& sizes = op->getUnderflowSizeDistribution();
  // Still two classes after two reads: a read that appended to the earlier classes would give
  // four.
  ASSERT_EQ(sizes.getCount(), 2);
  // The stored fractions 2 and 2 are normalized by their sum: 2 / (2 + 2) = 0.5.
  EXPECT_DOUBLE_EQ(sizes[1].fraction, 0.5);

  ASSERT_EQ(op->simulate(1), 0);
  EXPECT_FALSE(has(op->getMessageIDs(), 10000900));
  EXPECT_NEAR(op->getEndTime() - op->getStartTime(), 900.0, 1e-9);
  EXPECT_NEAR(kg(stream("Transfer stream from V-1101 to SN-877.")), 100.0, 1e-9);
  // 30 % of the 120 kg on the screen, 36 kg, leave as overflow; the other 84 kg are the underflow.
  EXPECT_NEAR(kg(stream("Overflow stream from SN-877 to V-801.")), 36.0, 1e-9);
  EXPECT_NEAR(kg(stream("Underflow stream from SN-877 to V-901.")), 84.0, 1e-9);
  EXPECT_NEAR(source->getLastContentsAtEnd()->getNonVaporMass(), 100.0, 1e-9);
  EXPECT_NEAR(over->getLastContentsAtEnd()->getNonVaporMass(), 36.0, 1e-9);
  EXPECT_NEAR(under->getLastContentsAtEnd()->getNonVaporMass(), 84.0, 1e-9);
  EXPECT_NEAR(screen->getLastContentsAtEnd()->getNonVaporMass(), 0.0, 1e-9);
}

TEST_F(BatchScreenTest, DataWithoutAScreenOrAValidSplitAreRefused) {
  struct Case {
    const char* name;
    long screen;
    double percent;
    const char* outlet;
    bool valid;
  };
  // The valid case also fixes two limits of the check: the outlet's name is matched without regard
  // to case, and exactly 100 percent is still accepted.
  const Case cases[] = {
      {"lower-case outlet", test::kScreenId, 100.0, "underflow stream", true},
      {"no screen", 0, 40.0, "Overflow Stream", false},
      {"another outlet", test::kScreenId, 40.0, "Middle Stream", false},
      {"above 100 percent", test::kScreenId, 120.0, "Overflow Stream", false},
      {"no percent", test::kScreenId, 1e35, "Overflow Stream", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one database, so the rows of the previous case must go before `groups`
    // writes new ones; otherwise the operation would have two sets of groups.
    fixture.runSql(fixture.stepPath(7), "DELETE FROM TblGroupData; DELETE FROM TblFieldData;");
    groups(c.screen, c.percent, c.outlet);
    fixture.vessel(test::kPowderVesselId, ClassifierFixture::testSolid(100.0));
    fixture.vessel(test::kReceiverId);
    fixture.vessel(test::kUnderflowVesselId);
    // The screen's unit is present in every case, so "no screen" is refused for the id missing
    // from the group and not for a missing vessel.
    fixture.vessel(test::kScreenId);
    std::unique_ptr<BatchScreen> op = fixture.make<BatchScreen>(kOp, "Screen", 66);
    EXPECT_EQ(op->isDataValid(), c.valid);
    // The sequence text grows from case to case. Its length before the run lets the check below
    // look only at what this run added.
    const std::string before = fixture.sequenceText();
    // Refused data do not make the run return an error: the result is 0 either way, and the
    // refusal shows in the text and in the absence of streams.
    EXPECT_EQ(op->simulate(1), 0);
    EXPECT_EQ(test::endsWithInvalidData(fixture.sequenceText().substr(before.size())), !c.valid);
    EXPECT_EQ(op->getStreams().isEmpty(), !c.valid);
  }
}

TEST_F(BatchScreenTest, ScalingMultipliesTheFeedAmountButNotAPercent) {
  // Scaling by 2 turns 50 kg into 100 kg, while 50 percent stays 50, being a share of the source.
  // No vessels are set up, as nothing is simulated.
  for (const auto& [unit, scaled] : {std::pair<std::string, double>{"kg", 100.0}, {"percent", 50.0}}) {
    SCOPED_TRACE(unit);
    fixture.runSql(fixture.stepPath(7), "DELETE FROM TblGroupData; DELETE FROM TblFieldData;");
    groups(test::kScreenId, 30.0, "Overflow Stream", 50.0, unit);
    std::unique_ptr<BatchScreen> op = fixture.make<BatchScreen>(kOp, "Screen", 66);
    op->scale(2.0);
    EXPECT_DOUBLE_EQ(op->getFeedTransfer()->getAmount(), scaled);
    EXPECT_DOUBLE_EQ(op->getSplitPercent(), 30.0);
    EXPECT_DOUBLE_EQ(op->getScreenTime(), 900.0);
  }
}

TEST_F(BatchScreenTest, TheEngineBuildsItByType) {
  // Constructed before the class is looked up, and destroyed after the operation, since locals go
  // in reverse order.
  EngineEntry entry;
  const OperationClassRow* row = findOperationClass(66);
  ASSERT_NE(row, nullptr);
  ASSERT_NE(row->create, nullptr);
  std::unique_ptr<Operation> op = row->create(kOp, "Op", &fixture.unitProcedure);
  // The cast gives null for an operation of another class, so this checks the concrete type and
  // not just that something was made.
  EXPECT_NE(dynamic_cast<BatchScreen*>(op.get()), nullptr);
}

}  // namespace
}  // namespace bw
