// pH adjustment: one reaction data set, the react model's shortcut whatever the variant,
// and the values it reads as stored.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "equipment/BatchEquipmentUnit.h"
#include "operations/reaction/BatchpHAdjust.h"
#include "properties/ReactionDataSetText.h"
#include "support/ContentsTestSupport.h"
#include "support/ReactFixture.h"

namespace bw {
namespace {

// Stores a pH adjustment's rows in a fixture, makes the operation and checks what it reads, what a
// run leaves in the vessel, what scaling touches and what happens without a vessel. Two of the
// tests start from a common group and add their own rows to it, which they do before the operation
// is made.
constexpr long kPHAdjustOp = 80;
constexpr long kVessel = 1104;

bool hasCode(const Array<long>& codes, long code) { return std::find(codes.begin(), codes.end(), code) != codes.end(); }

class BatchpHAdjustTest : public ::testing::Test {
 protected:
  // Stores just the vessel and the reaction set. The group number is returned so that a test can
  // add a time, a temperature or a heat mode before it makes the operation.
  long adjustGroup() {
    const long group = fixture.addGroup(kPHAdjustOp, 200055);
    fixture.addId(group, 100094, kVessel);
    fixture.addId(group, 100057, test::kExothermSet);
    return group;
  }
  test::ReactFixture fixture;
};

TEST_F(BatchpHAdjustTest, ATimeNotGivenTakesTheDefaultAndTheShortcutRunsForAnyVariant) {
  const long group = adjustGroup();
  // The getter hands 1e35 back as stored; only the run replaces it, with default value 31, as the
  // end time minus the start time shows below.
  fixture.addValue(group, 100068, 1e35, "s");
  fixture.addText(group, 100058, "Isothermal");
  BatchEquipmentUnit* vessel = fixture.vessel(kVessel, test::makeContents({{LIQUID1, test::kReactantX, 10.0}}));
  auto op = fixture.make<BatchpHAdjust>(kPHAdjustOp, 35, 94);
  ASSERT_TRUE(op->isDataValid());
  EXPECT_EQ(op->getReactionTime(), 1e35);
  // A missing temperature row reads as 0.0, unlike the time above, whose row is present and holds
  // 1e35.
  EXPECT_EQ(op->getFinalTemperature(), 0.0) << "no row";
  EXPECT_EQ(op->getReactions().getCount(), 1);

  ASSERT_EQ(op->simulate(1), 0);
  EXPECT_TRUE(hasCode(op->getMessageIDs(), 10000129));
  EXPECT_DOUBLE_EQ(op->getEndTime() - op->getStartTime(), test::ReactFixture::defaultValue(31));
  // Isothermal at the initial temperature: 1 kmol of Y, cooled back to 298.15 K.
  const Contents* after = vessel->getLastContentsAtEnd();
  ASSERT_NE(after, nullptr);
  EXPECT_NEAR(after->getComponentMoles(PureComponent(test::kProductY)), 1.0, 1e-12);
  EXPECT_NEAR(after->getTemperature(), 298.15, 1e-9);
  EXPECT_FALSE(hasCode(op->getMessageIDs(), 10000089)) << "no heat-transfer time base";

  // Its reaction text is that of its one set.
  ASSERT_TRUE(op->writeOperationDetails());
  // The query spells out 80, so it has to change together with kPHAdjustOp. The details must have
  // been written before it is run.
  EXPECT_EQ(fixture.resultText("SELECT Remarks FROM OperationDetails WHERE OperationID = 80 AND Type = 'Reaction Text'"),
            getReactionDataSetText(test::kExothermSet));
}

TEST_F(BatchpHAdjustTest, ScalingDoublesTheChargesOnly) {
  const long group = adjustGroup();
  fixture.addValue(group, 100068, 1800.0, "s");
  fixture.addValue(group, 100065, 310.0, "K");
  fixture.addCharge(kPHAdjustOp, 11450, 50.0, "kg", 300001);
  fixture.vessel(kVessel);
  auto op = fixture.make<BatchpHAdjust>(kPHAdjustOp, 35);
  ASSERT_EQ(op->getChargeCount(), 1);
  const double amount = op->getCharges()[0].getAmount();
  op->scale(2.0);
  EXPECT_DOUBLE_EQ(op->getCharges()[0].getAmount(), 2.0 * amount);
  EXPECT_EQ(op->getReactionTime(), 1800.0);
  EXPECT_EQ(op->getFinalTemperature(), 310.0);
}

// The reaction set is given, so the missing 100094 row is what makes the data invalid. simulate
// still returns 0, so the sequence text has to show the refusal.
TEST_F(BatchpHAdjustTest, WithoutAVesselNothingRuns) {
  const long group = fixture.addGroup(kPHAdjustOp, 200055);
  fixture.addId(group, 100057, test::kExothermSet);
  auto op = fixture.make<BatchpHAdjust>(kPHAdjustOp, 35);
  EXPECT_FALSE(op->isDataValid());
  EXPECT_EQ(op->simulate(1), 0);
  EXPECT_NE(fixture.sequenceText().find("...invalid data\r\n"), std::string::npos);
  EXPECT_TRUE(op->getStreams().isEmpty());
}

}  // namespace
}  // namespace bw
