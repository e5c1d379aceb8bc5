// Filtration in place on a real step database: its groups read, a run through the frame
// into V-863, and invalid data.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "equipment/BatchEquipmentUnit.h"
#include "foundation/Stream.h"
#include "operations/separation/BatchFilterInPlace.h"
#include "support/CakeFilterFixture.h"
#include "support/HeatTestMedia.h"
#include "support/InvalidDataLine.h"

namespace bw {
namespace {

using test::CakeFilterFixture;

// Writes the groups of a filtration-in-place operation into a step database, builds the operation
// from them and checks both what it read and what simulate() does with it. drainGroups() supplies
// a complete valid set, to which tests add further groups. These must be written before
// fixture.make(), since the operation has its data from then on. Contents are given to the units
// afterwards, and simulate() leaves its results in the units, in the operation and in the streams
// of fixture.step.
constexpr long kOp = 98;

class BatchFilterInPlaceTest : public ::testing::Test {
 protected:
  // V-1104 made a Nutsche filter: the cake stays in a unit that filters.
  BatchFilterInPlaceTest() {
    // Both the operation's record and the unit's class must be in place before a test makes the
    // operation.
    fixture.addOperation(kOp, 21, "Drain");
    fixture.setUnitClass(test::kSlurryVesselId, "Filter - Nutsche");
  }

  // Returns the first stream of that exact description, or null, so a caller has to check before
  // using it. The step owns the stream.
  const Stream* stream(const std::string& description) const {
    for (int i = 0; i < fixture.step.getStreamCount(); ++i)
      if (fixture.step.getStream(i)->getDescription() == description) return fixture.step.getStream(i);
    return nullptr;
  }
  // V-1104 filtered for 10 min at 20 % moisture, every solid kept, the mother liquor to
  // V-863 at 7.2 m3/h (0.002 m3/s).
  void drainGroups() {
    // Values are stored in the user's units and converted on reading: 10 min becomes 600 s, and
    // 7.2 m3/h divided by 3600 becomes 0.002 m3/s.
    const long units = fixture.addGroup(kOp, 200013);
    fixture.addId(units, 100016, test::kSlurryVesselId);
    fixture.addValue(units, 100068, 10.0, "min");
    const long outlet = fixture.addOutletGroup(kOp, test::kFiltrateReceiverId);
    fixture.addValue(outlet, 100018, 7.2, "Cubic m/h");
    const long cake = fixture.addGroup(kOp, 200158);
    fixture.addValue(cake, 100048, 20.0, "percent");
    fixture.addValue(cake, 100049, 100.0, "percent");
  }

  CakeFilterFixture fixture;
};

TEST_F(BatchFilterInPlaceTest, ValidOnlyWithAVessel) {
  for (bool withVessel : {true, false}) {
    SCOPED_TRACE(withVessel);
    // The step database outlives a pass of the loop. Without the deletion the second pass would
    // still find the vessel written by the first.
    fixture.runSql(fixture.stepPath(7), "DELETE FROM TblGroupData; DELETE FROM TblFieldData;");
    const long units = fixture.addGroup(kOp, 200013);
    if (withVessel) fixture.addId(units, 100016, test::kSlurryVesselId);
    auto op = fixture.make<BatchFilterInPlace>(kOp, "Drain", 21);
    EXPECT_EQ(op->isDataValid(), withVessel);
    if (!withVessel) {
      fixture.vessel(test::kSlurryVesselId, test::cakeSlurry(1.0, 10.0));
      // simulate() returns 0 even for invalid data. The refusal shows in the last line of the
      // sequence text, so the return value alone tells nothing.
      EXPECT_EQ(op->simulate(1), 0);
      EXPECT_TRUE(test::endsWithInvalidData(fixture.sequenceText())) << fixture.sequenceText();
    }
  }
}

// The operation is made and then read a second time. Lists that were appended to rather than
// rebuilt would show doubled counts below.
TEST_F(BatchFilterInPlaceTest, ReadsItsGroupsOnceWhateverTheReads) {
  drainGroups();
  // The component group replaces the cake record; the record's moisture stays.
  const long components = fixture.addGroup(kOp, 200001);
  fixture.addValue(components, 100049, 80.0, "percent");
  fixture.addId(components, 100041, test::kTestLiquidID);
  fixture.addText(components, 100050, "SOLID");
  fixture.addValue(components, 100047, 90.0, "percent");
  const long removal = fixture.addGroup(kOp, 200122);
  fixture.addValue(removal, 100004, 5.0, "kg");
  fixture.addText(removal, 100234, "cake");
  fixture.addText(removal, 100236, "mass");
  fixture.addId(removal, 100041, test::kTestLiquidID);
  const long sizes = fixture.addGroup(kOp, 200100);
  // The fractions sum to 4 and are scaled to 1 on reading, giving 0.25, 0.25 and 0.5.
  const double fractions[] = {1.0, 1.0, 2.0};
  for (long i = 0; i < 3; ++i) {
    // The last argument is the row number, counted from 1. It ties the bounds and the fraction of
    // one class together.
    fixture.addValue(sizes, 100238, 10.0 * i, "micron", i + 1);
    fixture.addValue(sizes, 100239, 10.0 * (i + 1), "micron", i + 1);
    fixture.addValue(sizes, 100240, fractions[i], "", i + 1);
  }
  const long cells = fixture.addGroup(kOp, 200076);
  // Type 2 reads as CELL2 and type 3 as an empty name. Such a row is kept, so that names and
  // percentages stay aligned by index.
  const long types[] = {3, 2, 3};
  for (long row = 0; row < 3; ++row) {
    fixture.addId(cells, 100153, types[row], row + 1);
    fixture.addValue(cells, 100047, 50.0, "", row + 1);
  }
  auto op = fixture.make<BatchFilterInPlace>(kOp, "Drain", 21);
  op->readData(nullptr);
  ASSERT_TRUE(op->isDataValid());
  EXPECT_EQ(op->getVesselUnit()->getId(), test::kSlurryVesselId);
  EXPECT_DOUBLE_EQ(op->getFiltrationTime(), 600.0);
  ASSERT_NE(op->getMotherLiquorTransfer(), nullptr);
  EXPECT_NEAR(op->getMotherLiquorTransfer()->getFlowRate(), 0.002, 1e-12);
  ASSERT_NE(op->getCakeRecord(), nullptr);
  // The 80 % comes from the component group and displaces the 100 % that drainGroups() wrote,
  // while the moisture from the same earlier group survives.
  EXPECT_DOUBLE_EQ(op->getCakeRecord()->getValue100049(), 80.0);
  EXPECT_EQ(op->getCakeRecord()->getComponentCount(), 1);
  EXPECT_DOUBLE_EQ(op->getMoisturePercent(), 20.0);
  EXPECT_DOUBLE_EQ(op->getRemovalRule().amount, 5.0);
  EXPECT_EQ(op->getRemovalRule().components.getCount(), 1);
  // The removal group names a component but gives no share for it, so the two lists differ in
  // length. Code that pairs them must not assume equal counts.
  EXPECT_EQ(op->getRemovalRule().shares.getCount(), 0);
  const Array<SizeDistributionElement>& classes = op->getSizeDistribution();
  ASSERT_EQ(classes.getCount(), 3);
  EXPECT_DOUBLE_EQ(classes[0].fraction, 0.25);
  EXPECT_DOUBLE_EQ(classes[1].fraction, 0.25);
  EXPECT_DOUBLE_EQ(classes[2].fraction, 0.5);
  const Array<std::string>& names = op->getCellNames();
  ASSERT_EQ(names.getCount(), 3);
  EXPECT_EQ(names[0], "");
  EXPECT_EQ(names[1], "CELL2");
  EXPECT_EQ(names[2], "");
  EXPECT_EQ(op->getCellPercents().getCount(), 3);
}

// No distribution is taken for the one refused: the operation does not run.
TEST_F(BatchFilterInPlaceTest, SizeFractionsSummingToZeroAreAnErrorThatStopsTheDrain) {
  // The groups are valid apart from the size classes, so the stop can come from nothing else.
  drainGroups();
  const long sizes = fixture.addGroup(kOp, 200100);
  fixture.addValue(sizes, 100238, 0.0, "micron");
  fixture.addValue(sizes, 100239, 10.0, "micron");
  fixture.addValue(sizes, 100240, 0.0, "");
  auto op = fixture.make<BatchFilterInPlace>(kOp, "Drain", 21);
  // A sum of 0 leaves nothing to divide the fractions by. The list stays empty and the fault marks
  // the whole operation as invalid.
  EXPECT_TRUE(op->getSizeDistribution().isEmpty());
  EXPECT_TRUE(op->hasInvalidatingDataFault());
  const auto faults = op->readFaultMessages();
  ASSERT_FALSE(faults.empty());
  EXPECT_EQ(faults[0].first, 10000931);
  fixture.vessel(test::kSlurryVesselId, test::cakeSlurry(10.0, 1002.5));
  fixture.vessel(test::kFiltrateReceiverId);
  // Both units are ready and the slurry could be filtered, yet no stream appears. As with a
  // missing vessel, the return value is still 0.
  ASSERT_EQ(op->simulate(1), 0);
  EXPECT_EQ(fixture.step.getStreamCount(), 0);
}

TEST_F(BatchFilterInPlaceTest, FiltersTheVesselThroughTheFrameAndScalesNothing) {
  drainGroups();
  auto op = fixture.make<BatchFilterInPlace>(kOp, "Drain", 21);
  // Doubling the scale must change neither the 600 s nor the liquor: the expectations below are
  // those of the unscaled groups, with 1002.5 - 2.5 = 1000 kg leaving.
  op->scale(2.0);
  BatchEquipmentUnit* vessel = fixture.vessel(test::kSlurryVesselId, test::cakeSlurry(10.0, 1002.5));
  BatchEquipmentUnit* receiver = fixture.vessel(test::kFiltrateReceiverId);
  ASSERT_EQ(op->simulate(1), 0);

  const double transfer = 1000.0 / test::kSiblingMolecularWeight / test::kSiblingDensity / 0.002;
  EXPECT_NEAR(op->getTransferTime(), transfer, 1e-6);
  // The operation's span covers filtration and transfer, whereas getTransferTime() covers the
  // second part alone.
  EXPECT_NEAR(op->getEndTime() - op->getStartTime(), 600.0 + transfer, 1e-6);
  const Contents* cake = vessel->getLastContentsAtEnd();
  ASSERT_NE(cake, nullptr);
  EXPECT_NEAR(cake->getPhaseMass(SOLID), 10.0, 1e-9);
  EXPECT_NEAR(cake->getPhaseMass(LIQUID1), 2.5, 1e-9);
  ASSERT_NE(receiver->getLastContentsAtEnd(), nullptr);
  EXPECT_NEAR(receiver->getLastContentsAtEnd()->getNonVaporMass(), 1000.0, 1e-9);
  const Stream* motherLiquor = stream("Mother liquor stream from V-1104.");
  ASSERT_NE(motherLiquor, nullptr);
  EXPECT_EQ(motherLiquor->getUserLabel(), "Filtrate");
  EXPECT_NEAR(motherLiquor->getTotalMoles() * test::kSiblingMolecularWeight, 1000.0, 1e-9);
  const Array<long> ids = op->getMessageIDs();
  // The list may hold other messages; only this code is ruled out.
  EXPECT_EQ(std::find(ids.begin(), ids.end(), 10000900L), ids.end());
}

}  // namespace
}  // namespace bw
