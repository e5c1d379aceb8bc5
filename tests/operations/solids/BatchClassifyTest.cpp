// The classification operation: its groups read from a real step database, its run through
// the frame (which checks the balance of every unit) with a classifying gas, the data it
// refuses, its scaling and the engine building it.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "engine/OperationFactory.h"
#include "entry/EngineEntry.h"
#include "equipment/BatchEquipmentUnit.h"
#include "foundation/Stream.h"
#include "operations/framework/TransferSpec.h"
#include "operations/solids/BatchClassify.h"
#include "support/ClassifierFixture.h"
#include "support/InvalidDataLine.h"

namespace bw {
namespace {

using test::ClassifierFixture;

// Writes the rows of one classification into a step database, builds a BatchClassify from them and
// checks what it read, what it moved and what it refuses. The fixture adds the operation's row
// before a test starts; a test then writes the groups, places the vessels it needs and calls make,
// which already reads the data, so the groups have to be there first. After simulate the results
// come from the fixture's step, by stream description, and from the last contents of the vessels.
constexpr long kOp = 97;

bool has(const Array<long>& ids, long id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

class BatchClassifyTest : public ::testing::Test {
 protected:
  BatchClassifyTest() { fixture.addOperation(kOp, 68, "Classify"); }

  // Group 200102 (`classifier` fed from `feed` for 1 h, `percent` to `outlet`; 0 leaves a
  // unit out, 1e35 the percent), overflow classes of fractions 1, 1, 2 um 0-10-20-40, the
  // feed transfer of `amount` in `unit`, the overflow to V-801, the underflow to V-901, air
  // from V-1104 at 36 m3/h and 320 K, its outlet to no unit.
  void groups(long classifier, long feed, double percent = 40.0, const std::string& outlet = "Overflow Stream",
              double amount = 50.0, const std::string& unit = "percent") {
    const long main = fixture.addGroup(kOp, 200102);
    if (classifier) fixture.addId(main, 100094, classifier);
    if (feed) fixture.addId(main, 100019, feed);
    if (percent != 1e35) fixture.addValue(main, 100047, percent, "percent");
    fixture.addText(main, 100159, outlet);
    fixture.addValue(main, 100068, 1.0, "h");
    const long sizes = fixture.addGroup(kOp, 200100, 300042);
    // The fractions add up to 4 and not to 1, so the reader has to normalise them: the last class
    // becomes 2 / 4 = 0.5, which the first test checks.
    const double lower[] = {0.0, 10.0, 20.0}, upper[] = {10.0, 20.0, 40.0}, fraction[] = {1.0, 1.0, 2.0};
    for (int i = 0; i < 3; ++i) {
      fixture.addValue(sizes, 100238, lower[i], "micron", i + 1);
      fixture.addValue(sizes, 100239, upper[i], "micron", i + 1);
      fixture.addValue(sizes, 100240, fraction[i], "", i + 1);
    }
    // Four transfers share group type 200009 and differ by index: none for the feed, 300042 for
    // the overflow, 300043 for the underflow and 300050 for the gas outlet.
    fixture.addValue(fixture.addGroup(kOp, 200009), 100004, amount, unit);
    const long over = fixture.addGroup(kOp, 200009, 300042);
    fixture.addId(over, 100069, test::kReceiverId);
    fixture.addText(over, 100033, "Coarse");
    fixture.addId(fixture.addGroup(kOp, 200009, 300043), 100069, test::kUnderflowVesselId);
    const long gas = fixture.addGroup(kOp, 200098);
    fixture.addId(gas, 100041, test::kAirMaterialID);
    fixture.addId(gas, 100030, test::kGasSourceVesselId);
    // 36 m3/h over 3600 s is the 0.01 m3/s the tests expect from getGasFlowRate.
    fixture.addValue(gas, 100080, 36.0, "Cubic m/h");
    fixture.addValue(gas, 100065, 320.0, "K");
    fixture.addText(fixture.addGroup(kOp, 200009, 300050), 100033, "Exhaust");
  }
  // Compares the whole description, closing full stop included, and gives the first match or null.
  const Stream* stream(const std::string& description) const {
    for (int i = 0; i < fixture.step.getStreamCount(); ++i)
      if (fixture.step.getStream(i)->getDescription() == description) return fixture.step.getStream(i);
    return nullptr;
  }
  // A missing stream weighs 0 kg, so a check against a non-zero mass fails instead of reading
  // through null.
  static double kg(const Stream* s) { return s ? s->getTotalMoles() * s->getMolecularWeight() : 0.0; }

  ClassifierFixture fixture;
};

// The masses follow from 200 kg in V-1101: the 50 percent transfer feeds 100 kg, 40 percent of
// that leaves as 40 kg of overflow, and the other 60 kg are the underflow.
TEST_F(BatchClassifyTest, ReadsItsGroupsAndClassifiesHalfTheFeed) {
  groups(test::kClassifierId, test::kPowderVesselId);
  BatchEquipmentUnit* feed = fixture.vessel(
      test::kPowderVesselId, ClassifierFixture::sizedFeed(200.0, ClassifierFixture::classes(0.2, 0.3, 0.5)));
  BatchEquipmentUnit* over = fixture.vessel(test::kReceiverId);
  BatchEquipmentUnit* under = fixture.vessel(test::kUnderflowVesselId);
  fixture.vessel(test::kClassifierId);
  fixture.vessel(test::kGasSourceVesselId);
  std::unique_ptr<BatchClassify> op = fixture.make<BatchClassify>(kOp, "Classify", 68);
  op->readData(nullptr);  // twice: the second read equals the first
  ASSERT_TRUE(op->isDataValid());
  EXPECT_EQ(op->getFeedUnit(), feed);
  EXPECT_DOUBLE_EQ(op->getSplitPercent(), 40.0);
  EXPECT_DOUBLE_EQ(op->getClassifyTime(), 3600.0);
  EXPECT_NEAR(op->getGasFlowRate(), 0.01, 1e-15);
  ASSERT_NE(op->getGasMaterial(), nullptr);
  ASSERT_NE(op->getFeedTransfer(), nullptr);
  EXPECT_DOUBLE_EQ(op->getFeedTransfer()->getAmount(), 50.0);
  EXPECT_EQ(op->getOverflowTransfer()->getStreamLabel(), "Coarse");
  EXPECT_EQ(op->getGasOutletTransfer()->getStreamLabel(), "Exhaust");
  const Array<SizeDistributionElement>& sizes = op->getOverflowSizeDistribution();
  ASSERT_EQ(sizes.getCount(), 3);
  EXPECT_DOUBLE_EQ(sizes[2].fraction, 0.5);
  EXPECT_NEAR(sizes[2].upper, 40e-6, 1e-18);
  // The class group was written under index 300042, the overflow's; nothing was written for the
  // underflow.
  EXPECT_TRUE(op->getUnderflowSizeDistribution().isEmpty());

  ASSERT_EQ(op->simulate(1), 0);
  EXPECT_FALSE(has(op->getMessageIDs(), 10000900));
  EXPECT_FALSE(has(op->getMessageIDs(), 10000555));
  EXPECT_NEAR(op->getEndTime() - op->getStartTime(), 3600.0, 1e-9);
  EXPECT_NEAR(kg(stream("Transfer stream from V-1101 to CL-871.")), 100.0, 1e-9);
  const Stream* overflow = stream("Overflow stream from CL-871 to V-801.");
  ASSERT_NE(overflow, nullptr);
  EXPECT_EQ(overflow->getUserLabel(), "Coarse");
  EXPECT_NEAR(kg(overflow), 40.0, 1e-9);
  EXPECT_NEAR(kg(stream("Underflow stream from CL-871 to V-901.")), 60.0, 1e-9);
  const Stream* gasIn = stream("Classify gas stream from V-1104 to CL-871.");
  const Stream* gasOut = stream("Classify gas stream from CL-871.");
  ASSERT_NE(gasIn, nullptr);
  ASSERT_NE(gasOut, nullptr);
  EXPECT_EQ(gasOut->getUserLabel(), "Exhaust");
  EXPECT_GT(gasIn->getTotalMoles(), 0.0);
  // The half that was not transferred stays: 200 - 100 = 100 kg.
  EXPECT_NEAR(feed->getLastContentsAtEnd()->getNonVaporMass(), 100.0, 1e-9);
  EXPECT_NEAR(over->getLastContentsAtEnd()->getNonVaporMass(), 40.0, 1e-9);
  EXPECT_NEAR(under->getLastContentsAtEnd()->getNonVaporMass(), 60.0, 1e-9);
}

// Each refused case spoils one input of an otherwise complete set. The first row is the accepted
// one and covers two limits: the outlet name matches whatever its case, and 100 percent is still
// allowed while 120 is not.
TEST_F(BatchClassifyTest, DataWithoutItsUnitsOrAValidSplitAreRefused) {
  struct Case {
    const char* name;
    long classifier, feed;
    double percent;
    const char* outlet;
    bool valid;
  };
  const Case cases[] = {
      {"lower-case outlet", test::kClassifierId, test::kPowderVesselId, 100.0, "underflow stream", true},
      {"no classifier", 0, test::kPowderVesselId, 40.0, "Overflow Stream", false},
      {"no feed vessel", test::kClassifierId, 0, 40.0, "Overflow Stream", false},
      {"another outlet", test::kClassifierId, test::kPowderVesselId, 40.0, "Middle Stream", false},
      {"above 100 percent", test::kClassifierId, test::kPowderVesselId, 120.0, "Overflow Stream", false},
      {"no percent", test::kClassifierId, test::kPowderVesselId, 1e35, "Overflow Stream", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // groups() adds rows without removing old ones, so the previous case's rows go first;
    // otherwise two cases would be read together.
    fixture.runSql(fixture.stepPath(7), "DELETE FROM TblGroupData; DELETE FROM TblFieldData;");
    groups(c.classifier, c.feed, c.percent, c.outlet);
    fixture.vessel(test::kPowderVesselId, ClassifierFixture::sizedFeed(100.0, {}));
    fixture.vessel(test::kReceiverId);
    fixture.vessel(test::kUnderflowVesselId);
    std::unique_ptr<BatchClassify> op = fixture.make<BatchClassify>(kOp, "Classify", 68);
    EXPECT_EQ(op->isDataValid(), c.valid);
    // The sequence text grows over the cases; its length before the run marks where this case's
    // own lines begin.
    const std::string before = fixture.sequenceText();
    // Refused data are no error to the caller: simulate still returns 0, and the refusal shows as
    // a closing line in the text and as no streams.
    EXPECT_EQ(op->simulate(1), 0);
    EXPECT_EQ(test::endsWithInvalidData(fixture.sequenceText().substr(before.size())), !c.valid);
    EXPECT_EQ(op->getStreams().isEmpty(), !c.valid);
  }
}

// An absolute 50 kg doubles to 100 kg, while 50 percent stays 50 because it already follows the
// size of the feed. The split and the gas flow stay as read in both cases.
TEST_F(BatchClassifyTest, ScalingMultipliesTheFeedAmountButNotAPercent) {
  for (const auto& [unit, scaled] : {std::pair<std::string, double>{"kg", 100.0}, {"percent", 50.0}}) {
    SCOPED_TRACE(unit);
    fixture.runSql(fixture.stepPath(7), "DELETE FROM TblGroupData; DELETE FROM TblFieldData;");
    groups(test::kClassifierId, test::kPowderVesselId, 40.0, "Overflow Stream", 50.0, unit);
    std::unique_ptr<BatchClassify> op = fixture.make<BatchClassify>(kOp, "Classify", 68);
    op->scale(2.0);
    EXPECT_DOUBLE_EQ(op->getFeedTransfer()->getAmount(), scaled);
    EXPECT_DOUBLE_EQ(op->getSplitPercent(), 40.0);
    EXPECT_NEAR(op->getGasFlowRate(), 0.01, 1e-15);
  }
}

TEST_F(BatchClassifyTest, TheEngineBuildsItByType) {
  EngineEntry entry;
  const OperationClassRow* row = findOperationClass(68);
  ASSERT_NE(row, nullptr);
  ASSERT_NE(row->create, nullptr);
  std::unique_ptr<Operation> op = row->create(kOp, "Op", &fixture.unitProcedure);
  // The cast gives null for another class and for a null pointer, so this also fails when create
  // returns nothing.
  EXPECT_NE(dynamic_cast<BatchClassify*>(op.get()), nullptr);
}

}  // namespace
}  // namespace bw
