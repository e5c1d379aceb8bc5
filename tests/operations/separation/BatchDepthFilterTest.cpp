// The depth filter on a real step database: its groups, the data it needs, scaling of its
// feed charge, and runs through the frame (which checks every unit's balance).
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "equipment/BatchEquipmentUnit.h"
#include "foundation/Stream.h"
#include "operations/separation/BatchDepthFilter.h"
#include "support/DepthFilterFixture.h"
#include "support/HeatTestMedia.h"
#include "support/InvalidDataLine.h"

namespace bw {
namespace {

using test::DepthFilterFixture;

constexpr long kOp = 94;

// 10 kmol of Test Liquid 18 and 2 kmol of Test Medium 18 as liquid, 3 kmol of Test Medium
// 18 as solid, cells of 1 kmol (CELL1) and 0.5 kmol (CELL2).
Contents polishFeed() {
  // 16.5 kmol condensed in all, so a charge of 50 percent moves 8.25 kmol, the figure the run
  // below is checked against.
  Contents feed = test::componentContents(test::kTestLiquidID, LIQUID1, 10.0);
  feed += test::componentContents(test::kSiblingMediumID, LIQUID1, 2.0);
  feed += test::componentContents(test::kSiblingMediumID, SOLID, 3.0);
  feed += test::componentContents(test::kTestLiquidID, CELL1, 1.0);
  feed += test::componentContents(test::kSiblingMediumID, CELL2, 0.5);
  return feed;
}

class BatchDepthFilterTest : public ::testing::Test {
 protected:
  // Needs the full description, final full stop included, and returns the first match or nullptr.
  // The streams belong to the fixture's step.
  const Stream* stream(const std::string& description) const {
    for (int i = 0; i < fixture.step.getStreamCount(); ++i)
      if (fixture.step.getStream(i)->getDescription() == description) return fixture.step.getStream(i);
    return nullptr;
  }
  // The whole set-up: units, a feed charge of `amount` in `unit` over 10 min through the
  // pass-through vessel, the filtrate to V-886, Test Medium 18 passing 30 %, CELL1 80 %.
  std::unique_ptr<BatchDepthFilter> polish(double amount, const std::string& unit) {
    fixture.addOperation(kOp, 58, "Polish");
    fixture.addDepthUnits(kOp);
    const long charge = fixture.addGroup(kOp, 200004);
    fixture.addValue(charge, 100004, amount, unit);
    // The 10 min reappear as the 600 s between the operation's start and end; the text added below
    // becomes the user label of the feed stream.
    fixture.addValue(charge, 100068, 10.0, "min");
    fixture.addId(charge, 100078, test::kDepthPassThroughId);
    fixture.addText(charge, 100033, "To filter");
    fixture.addFiltrateTransfer(kOp, test::kFiltrateReceiverId, "Filtrate");
    const long components = fixture.addGroup(kOp, 200001);
    fixture.addId(components, 100041, test::kSiblingMediumID);
    fixture.addValue(components, 100047, 30.0, "percent");
    // The text names one phase, yet the expected filtrate applies the 30 % to the solid of Test
    // Medium 18 too, so it does not narrow the percent.
    fixture.addText(components, 100050, "LIQUID1");
    const long cells = fixture.addGroup(kOp, 200076);
    // Id 1 is read back as the phase name CELL1. CELL2 gets no row on purpose, so it must stay in
    // the filter.
    fixture.addId(cells, 100153, 1);
    fixture.addValue(cells, 100047, 80.0);
    // Built last, once the groups it reads have been entered.
    return fixture.make<BatchDepthFilter>(kOp, "Polish", 58);
  }
  // Reads the state the unit was left in, so call it only after a simulate that has touched the
  // unit. Vapour is excluded because vessels exchange gas through vents.
  static double condensed(const BatchEquipmentUnit* unit) { return unit->getLastContentsAtEnd()->getNonVaporMoles(); }

  DepthFilterFixture fixture;
};

TEST_F(BatchDepthFilterTest, ValidOnlyWithSourceAndFilter) {
  struct Case {
    long source, filter;
    bool valid;
  };
  // A 0 stands for a unit left out. Only the row with both units may be valid.
  for (const Case& c : {Case{1104, 885, true}, Case{0, 885, false}, Case{1104, 0, false}}) {
    // The sum tells the cases apart in a failure report: 1989 with both units, 885 without source,
    // 1104 without filter.
    SCOPED_TRACE(c.source + c.filter);
    // The fixture lives through the whole loop, so the rows of the previous case are cleared
    // before the same operation number is entered again.
    fixture.runSql(fixture.stepPath(7), "DELETE FROM TblGroupData; DELETE FROM TblFieldData; DELETE FROM Operation;");
    fixture.addOperation(kOp, 58, "Polish");
    fixture.addDepthUnits(kOp, c.source, c.filter);
    auto op = fixture.make<BatchDepthFilter>(kOp, "Polish", 58);
    EXPECT_EQ(op->isDataValid(), c.valid);
    if (!c.valid) {
      // The source is filled, so an empty vessel cannot be the cause of the refusal. Even then
      // simulate returns 0; the refusal shows in the sequence text.
      fixture.vessel(test::kDepthSourceId, polishFeed());
      EXPECT_EQ(op->simulate(1), 0);
      EXPECT_TRUE(test::endsWithInvalidData(fixture.sequenceText())) << fixture.sequenceText();
    }
  }
}

TEST_F(BatchDepthFilterTest, ReadsItsGroupsAndScalesTheFeedCharge) {
  auto op = polish(7.0, "");
  ASSERT_TRUE(op->isDataValid());
  EXPECT_EQ(op->getSourceUnit()->getId(), test::kDepthSourceId);
  EXPECT_EQ(op->getFilterUnit()->getId(), test::kDepthFilterId);
  ASSERT_NE(op->getFeedCharge(), nullptr);
  EXPECT_EQ(op->getFeedCharge()->getContentsUnit100078()->getId(), test::kDepthPassThroughId);
  ASSERT_NE(op->getFiltrateTransfer(), nullptr);
  EXPECT_EQ(op->getFiltrateTransfer()->getStreamLabel(), "Filtrate");
  EXPECT_EQ(op->getComponentSpec()->getComponentCount(), 1);
  ASSERT_EQ(op->getCellPhases().getCount(), 1);
  EXPECT_EQ(op->getCellPhases()[0], "CELL1");
  EXPECT_DOUBLE_EQ(op->getCellPercents()[0], 80.0);

  // Taken before scaling and compared as a ratio, so the check does not depend on the unit in
  // which the charge keeps its amount.
  const double amount = op->getFeedCharge()->getAmount();
  op->scale(2.0);
  EXPECT_NEAR(op->getFeedCharge()->getAmount(), 2.0 * amount, 1e-12);
}

// Follows one charge from V-1104 by way of the pass-through vessel and the filter to V-886.
// Contents are set before simulate, and the figures are read from the last state of each vessel.
TEST_F(BatchDepthFilterTest, FiltersAPercentOfTheSourceIntoTheReceiver) {
  auto op = polish(50.0, "Percent");
  BatchEquipmentUnit* source = fixture.vessel(test::kDepthSourceId, polishFeed());
  BatchEquipmentUnit* filter = fixture.vessel(test::kDepthFilterId);
  BatchEquipmentUnit* receiver = fixture.vessel(test::kFiltrateReceiverId);
  BatchEquipmentUnit* passThrough = fixture.vessel(test::kDepthPassThroughId);
  ASSERT_EQ(op->simulate(1), 0);

  // Half of each: 5 kmol liquid passes whole, Test Medium 18 30 % (0.3 + 0.45), CELL1 80 %.
  const double passed = 5.0 + 0.3 * (1.0 + 1.5) + 0.8 * 0.5;
  EXPECT_NEAR(op->getEndTime() - op->getStartTime(), 600.0, 1e-9);
  EXPECT_NEAR(condensed(source), 8.25, 1e-9);
  EXPECT_NEAR(condensed(receiver), passed, 1e-9);
  // Held back are 0.7 + 1.05 kmol of Test Medium 18, 0.1 of CELL1 and 0.25 of CELL2, 2.1 kmol in
  // all; the other 6.15 reach the receiver.
  EXPECT_NEAR(condensed(filter), 8.25 - passed, 1e-9);
  EXPECT_NEAR(filter->getLastContentsAtEnd()->getPhaseMoles(CELL2), 0.25, 1e-9);
  // The pass-through vessel ends without condensed material, and the count of two below shows that
  // it adds no transfer stream of its own.
  EXPECT_NEAR(condensed(passThrough), 0.0, 1e-12);
  int transfers = 0;  // the vents aside
  for (int i = 0; i < fixture.step.getStreamCount(); ++i)
    transfers += fixture.step.getStream(i)->getDescription().rfind("Transfer stream", 0) == 0;
  EXPECT_EQ(transfers, 2);
  const Stream* feed = stream("Transfer stream from V-1104 to DF-885.");
  ASSERT_NE(feed, nullptr);
  EXPECT_EQ(feed->getUserLabel(), "To filter");
  EXPECT_NEAR(feed->getMoleFlowRate(), 8.25 / 600.0, 1e-12);
  const Stream* filtrate = stream("Transfer stream from DF-885 to V-886.");
  ASSERT_NE(filtrate, nullptr);
  EXPECT_EQ(filtrate->getUserLabel(), "Filtrate");
}

// The charge still asks for 50 percent, but the source is set up without contents. The run
// succeeds, reports the empty source and ends at its start time.
TEST_F(BatchDepthFilterTest, AnEmptySourceIsReportedAndTakesNoTime) {
  auto op = polish(50.0, "Percent");
  fixture.vessel(test::kDepthSourceId);
  fixture.vessel(test::kDepthFilterId);
  fixture.vessel(test::kFiltrateReceiverId);
  ASSERT_EQ(op->simulate(1), 0);
  const Array<long> ids = op->getMessageIDs();
  EXPECT_NE(std::find(ids.begin(), ids.end(), 10000316), ids.end());
  EXPECT_EQ(op->getEndTime(), op->getStartTime());
  // Only transfer streams are ruled out; other streams, such as vents, may still be in the step.
  for (int i = 0; i < fixture.step.getStreamCount(); ++i)
    EXPECT_NE(fixture.step.getStream(i)->getDescription().rfind("Transfer stream", 0), 0u);
}

}  // namespace
}  // namespace bw
