// The extrusion operation: its groups read from a real step database, its run through the
// frame (which checks the balance of every unit) with charges that outlast the extrusion,
// a run without a feed unit, its invalid data, its scaling and the engine building it.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "engine/OperationFactory.h"
#include "entry/EngineEntry.h"
#include "equipment/BatchEquipmentUnit.h"
#include "foundation/Stream.h"
#include "operations/framework/TransferSpec.h"
#include "operations/solids/BatchExtrude.h"
#include "support/InvalidDataLine.h"
#include "support/SolidsProcessFixture.h"

namespace bw {
namespace {

using test::SolidsProcessFixture;

// Runs BatchExtrude as the engine does: group data are written to a step database, the operation
// reads them, and simulate() leaves its streams in the step and its contents in the vessels. The
// groups() helper writes one standard recipe, which each test varies through its arguments, and
// longCharge() adds a charge lasting longer than the extrusion. Data and vessels are set up before
// the operation is made, because making it already reads them. Streams can be looked up only after
// simulate().
constexpr long kOp = 96;

bool has(const Array<long>& ids, long id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

class BatchExtrudeTest : public ::testing::Test {
 protected:
  BatchExtrudeTest() { fixture.addOperation(kOp, 71, "Extrude"); }

  // Group 200105 (`extruder` fed from `feed` for 1 h, 90 %; 0 leaves a unit out), size
  // classes of fractions 1, 1, 2, the feed transfer of `amount` in `unit`, the product to
  // V-801, a heat loss of -100 W and a heat effect of 5e4 J/kg.
  void groups(long extruder, long feed, double amount = 50.0, const std::string& unit = "percent") {
    const long main = fixture.addGroup(kOp, 200105);
    if (extruder) fixture.addId(main, 100094, extruder);
    if (feed) fixture.addId(main, 100019, feed);
    fixture.addValue(main, 100068, 1.0, "h");
    fixture.addValue(main, 100047, 90.0, "percent");
    const long sizes = fixture.addGroup(kOp, 200100);
    // The fractions add to 4, not 1, to show that reading normalizes them. The index i + 1 ties
    // the three fields of one size class together and counts from 1.
    const double lower[] = {0.0, 100.0, 200.0}, upper[] = {100.0, 200.0, 400.0}, fraction[] = {1.0, 1.0, 2.0};
    for (int i = 0; i < 3; ++i) {
      fixture.addValue(sizes, 100238, lower[i], "micron", i + 1);
      fixture.addValue(sizes, 100239, upper[i], "micron", i + 1);
      fixture.addValue(sizes, 100240, fraction[i], "", i + 1);
    }
    // The feed and product transfers are groups of the same type, 200009; only the last argument,
    // 300032 or 300046, tells them apart.
    const long transfer = fixture.addGroup(kOp, 200009, 300032);
    fixture.addValue(transfer, 100004, amount, unit);
    const long product = fixture.addGroup(kOp, 200009, 300046);
    fixture.addId(product, 100069, test::kReceiverId);
    fixture.addText(product, 100033, "Strands");
    fixture.addValue(fixture.addGroup(kOp, 200085), 100184, -100.0, "J/s");
    fixture.addValue(fixture.addGroup(kOp, 200007), 100132, 5e4, "J/kg");
  }
  // 50 kg of water charged over 2 h.
  void longCharge() {
    const long charge = fixture.addCharge(kOp, test::kWaterID, 50.0, "kg", 300011);
    fixture.addValue(charge, 100068, 2.0, "h");
  }
  // Searches the step's streams, not the operation's, so a match also shows that simulate() handed
  // the stream over. Returns null when there is none.
  const Stream* stream(const std::string& description) const {
    for (int i = 0; i < fixture.step.getStreamCount(); ++i)
      if (fixture.step.getStream(i)->getDescription() == description) return fixture.step.getStream(i);
    return nullptr;
  }
  static double kg(const Stream& s) { return s.getTotalMoles() * s.getMolecularWeight(); }

  SolidsProcessFixture fixture;
};

TEST_F(BatchExtrudeTest, ReadsItsGroupsAndLetsLongerChargesSetTheDuration) {
  groups(test::kExtruderId, test::kPowderVesselId);
  longCharge();
  BatchEquipmentUnit* feed = fixture.vessel(test::kPowderVesselId, SolidsProcessFixture::testSolid(1000.0));
  BatchEquipmentUnit* receiver = fixture.vessel(test::kReceiverId);
  fixture.vessel(test::kExtruderId);
  std::unique_ptr<BatchExtrude> op = fixture.make<BatchExtrude>(kOp, "Extrude", 71);
  op->readData(nullptr);  // twice: the second read equals the first
  ASSERT_TRUE(op->isDataValid());
  EXPECT_EQ(op->getFeedUnit(), feed);
  EXPECT_DOUBLE_EQ(op->getExtrusionTime(), 3600.0);
  EXPECT_DOUBLE_EQ(op->getProductPercent(), 90.0);
  EXPECT_DOUBLE_EQ(op->getHeatLossRate(), -100.0);
  EXPECT_DOUBLE_EQ(op->getSpecificHeatEffect(), 5e4);
  // Still one charge after two reads: reading again must replace the list, not add to it.
  EXPECT_EQ(op->getCharges().getCount(), 1);
  const Array<SizeDistributionElement>& sizes = op->getSizeDistribution();
  ASSERT_EQ(sizes.getCount(), 3);
  // The entered 1, 1 and 2 are divided by their sum of 4.
  EXPECT_DOUBLE_EQ(sizes[0].fraction, 0.25);
  EXPECT_DOUBLE_EQ(sizes[1].fraction, 0.25);
  EXPECT_DOUBLE_EQ(sizes[2].fraction, 0.5);
  EXPECT_NEAR(sizes[2].upper, 400e-6, 1e-18);

  ASSERT_EQ(op->simulate(1), 0);
  EXPECT_FALSE(has(op->getMessageIDs(), 10000900));
  EXPECT_TRUE(has(op->getMessageIDs(), 10000006));
  // The longer of the two times counts: 1 h of extrusion against 2 h of charging gives 7200 s.
  EXPECT_NEAR(op->getEndTime() - op->getStartTime(), 7200.0, 1e-9);
  // Half the feed leaves over the hour; the product over the charges' two hours.
  const Stream* transfer = stream("Transfer stream from V-1101 to EX-861.");
  ASSERT_NE(transfer, nullptr);
  EXPECT_NEAR(kg(*transfer), 500.0, 1e-9 * 500.0);
  EXPECT_NEAR(transfer->getEndTime() - transfer->getStartTime(), 3600.0, 1e-9);
  const Stream* product = stream("Product stream from EX-861 to V-801.");
  ASSERT_NE(product, nullptr);
  EXPECT_EQ(product->getUserLabel(), "Strands");
  EXPECT_NEAR(product->getEndTime() - product->getStartTime(), 7200.0, 1e-9);
  // The percent applies to feed and charge together: 500 kg from the vessel and 50 kg of water
  // make 550 kg, split into 495 kg of product and 55 kg of loss.
  EXPECT_NEAR(kg(*product), 0.9 * 550.0, 1e-9 * 550.0);
  const Stream* loss = stream("Product loss stream from EX-861.");
  ASSERT_NE(loss, nullptr);
  EXPECT_NEAR(kg(*loss), 0.1 * 550.0, 1e-9 * 550.0);
  // The water goes straight to the extruder, so the feed vessel changes only by the 500 kg drawn
  // from it.
  EXPECT_NEAR(feed->getLastContentsAtEnd()->getNonVaporMass(), 500.0, 1e-9 * 500.0);
  EXPECT_NEAR(receiver->getLastContentsAtEnd()->getNonVaporMass(), 495.0, 1e-9 * 500.0);
}

TEST_F(BatchExtrudeTest, WithoutAFeedUnitOnlyTheChargesAreExtruded) {
  groups(test::kExtruderId, 0);
  longCharge();
  // The powder vessel is present and full although the operation does not name it, and the 50
  // percent feed transfer is still in the data. Without a feed unit neither may have an effect, so
  // no stream may mention V-1101.
  fixture.vessel(test::kPowderVesselId, SolidsProcessFixture::testSolid(1000.0));
  BatchEquipmentUnit* receiver = fixture.vessel(test::kReceiverId);
  fixture.vessel(test::kExtruderId);
  std::unique_ptr<BatchExtrude> op = fixture.make<BatchExtrude>(kOp, "Extrude", 71);
  ASSERT_TRUE(op->isDataValid());
  ASSERT_EQ(op->simulate(1), 0);
  EXPECT_FALSE(has(op->getMessageIDs(), 10000900));
  for (int i = 0; i < fixture.step.getStreamCount(); ++i)
    EXPECT_EQ(fixture.step.getStream(i)->getDescription().find("V-1101"), std::string::npos);
  const Stream* product = stream("Product stream from EX-861 to V-801.");
  ASSERT_NE(product, nullptr);
  // 90 % of the 50 kg of water alone.
  EXPECT_NEAR(kg(*product), 45.0, 1e-9 * 50.0);
  EXPECT_NEAR(receiver->getLastContentsAtEnd()->getNonVaporMass(), 45.0, 1e-9 * 50.0);
}

TEST_F(BatchExtrudeTest, WithoutAnExtruderTheDataAreInvalid) {
  groups(0, test::kPowderVesselId);
  fixture.vessel(test::kPowderVesselId, SolidsProcessFixture::testSolid(1000.0));
  std::unique_ptr<BatchExtrude> op = fixture.make<BatchExtrude>(kOp, "Extrude", 71);
  EXPECT_FALSE(op->isDataValid());
  // Invalid data do not make simulate() fail: it still returns 0. The refusal shows in the closing
  // line of the sequence text and in the absence of streams.
  EXPECT_EQ(op->simulate(1), 0);
  EXPECT_TRUE(test::endsWithInvalidData(fixture.sequenceText()));
  EXPECT_TRUE(op->getStreams().isEmpty());
}

TEST_F(BatchExtrudeTest, ScalingMultipliesTheFeedAmountButNotAPercentOrTheCharges) {
  for (const auto& [unit, scaled] : {std::pair<std::string, double>{"kg", 100.0}, {"percent", 50.0}}) {
    SCOPED_TRACE(unit);
    // Both passes share one step database. Without this clearing, the second pass would add its
    // groups to those of the first and the operation would read a mixture.
    fixture.runSql(fixture.stepPath(7), "DELETE FROM TblGroupData; DELETE FROM TblFieldData;");
    groups(test::kExtruderId, test::kPowderVesselId, 50.0, unit);
    longCharge();
    std::unique_ptr<BatchExtrude> op = fixture.make<BatchExtrude>(kOp, "Extrude", 71);
    // Taken before scale(), since the charge is compared with its own earlier value.
    const double charged = op->getCharges()[0].getSpecifiedAmount();
    op->scale(2.0);
    // 50 kg doubles to 100 kg, while 50 percent stays 50, being a share of whatever the vessel
    // holds. The extrusion time is not scaled either.
    EXPECT_DOUBLE_EQ(op->getFeedTransfer()->getAmount(), scaled);
    EXPECT_DOUBLE_EQ(op->getCharges()[0].getSpecifiedAmount(), charged);
    EXPECT_DOUBLE_EQ(op->getExtrusionTime(), 3600.0);
  }
}

TEST_F(BatchExtrudeTest, TheEngineBuildsItByType) {
  EngineEntry entry;
  const OperationClassRow* row = findOperationClass(71);
  ASSERT_NE(row, nullptr);
  // Stops the test here if the class has no creator, since the next step calls through this
  // pointer.
  ASSERT_NE(row->create, nullptr);
  std::unique_ptr<Operation> op = row->create(kOp, "Op", &fixture.unitProcedure);
  // The creator returns the base type, so the cast is what proves that type 71 yields a
  // BatchExtrude.
  EXPECT_NE(dynamic_cast<BatchExtrude*>(op.get()), nullptr);
}

}  // namespace
}  // namespace bw
