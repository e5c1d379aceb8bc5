/*
 * Column packing is checked at two levels: the first test fills in the model by hand and runs it,
 * while the others write database rows, build the operation from them and simulate it. Results are
 * read back from the column unit, the contents states, the streams and the messages. The expected
 * figures rest on one balance: bed volume times (1 - void fraction) equals the resin's solid
 * volume. The resin holds 5 kmol per m3, and the column has 1 m3 and a void fraction of 0.35
 * unless a test changes them. A value of 1e35 means "not given".
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "foundation/MaterialHelpers.h"
#include "operations/columns/BatchPackColumn.h"
#include "operations/columns/BatchPackColumnModel.h"
#include "platform/material/Material.h"
#include "platform/material/PureComponent.h"
#include "support/ColumnFixture.h"
#include "support/InvalidDataLine.h"

namespace bw::test {
namespace {

constexpr long kPackOp = 88;

template <class T>
bool holds(const Array<T>& items, const T& item) {
  return std::find(items.begin(), items.end(), item) != items.end();
}

class PackColumnTest : public ::testing::Test, public ColumnFixture {
 protected:
  // The packing of C-1 with the resin 31720, its outlet to W-1.
  long packGroup(double compression = 1e35, double voidFraction = 1e35) {
    addOperation(kPackOp, 88, "Pack");
    const long group = addGroup(kPackOp, 200153);
    addId(group, 100094, kColumnId);
    addId(group, 100041, kResinID);
    if (compression != 1e35) addValue(group, 100047, compression, "percent");
    if (voidFraction != 1e35) addValue(group, 100344, voidFraction, "");
    addId(addGroup(kPackOp, 200009), 100069, kWasteTankId);
    return group;
  }
  // Matches the whole description; nullptr means that no such stream was made, which the excess
  // test below uses as a result in itself.
  const Stream* stream(const BatchPackColumn& op, const std::string& description) const {
    for (const Stream* s : op.getStreams())
      if (s->getDescription() == description) return s;
    return nullptr;
  }
};

// Without a resin charge the resin fills the column's solid volume at the loading-rate
// default; the void fraction comes from a compression of the resin's own, or as given.
TEST_F(PackColumnTest, VoidFractionFromCompressionOrGivenAndTheResinFillsTheColumn) {
  struct Case {
    const char* name;
    double compression, voidFraction, expected;
  };
  // Compression takes its share out of the voids: (0.4 - 0.2) / (1 - 0.2) = 0.25. At 40 % nothing
  // is left, (0.4 - 0.4) / 0.6 = 0, so the column's own 0.35 stands. A given 0.3 wins although a
  // compression is set as well.
  for (const Case& c : {Case{"20 % of 0.4", 0.2, 1e35, 0.25}, Case{"40 % of 0.4: none", 0.4, 1e35, 0.35},
                        Case{"given wins", 0.2, 0.3, 0.3}}) {
    SCOPED_TRACE(c.name);
    BatchEquipmentUnit* column = vessel(kColumnId, waterContents(5.0));
    // With the bed volume cleared, the 1.0 m3 expected below has to come from the run. The fill
    // factor is set again for each case because the run overwrites it.
    column->setBedVolume(1e35);
    column->setMaximumFillFactor(kColumnFillFactor);
    ChargeSpec resin;
    Material material;
    ASSERT_TRUE(material.createFromMaterialID(kResinID, -1));
    resin.setMaterial(material);
    BatchPackColumnModel model;
    model.setColumnContents(*column->getLastContentsAtStart());
    model.setResinComponentID(kResinID);
    model.setResinCharge(resin);
    // The charge names the resin but has no amount. With this flag off the model finds the amount
    // from the column: 0.75 * 1 m3 * 5 = 3.75 kmol in the first case, then 3.25 and 3.5.
    model.setResinChargeGiven(false);
    if (c.voidFraction != 1e35) model.setVoidFraction(c.voidFraction);
    model.setCompressionFraction(c.compression);
    ASSERT_EQ(model.run(), 0);

    // The void fraction that was used is written back to the unit as its maximum fill factor.
    EXPECT_NEAR(column->getMaximumFillFactor(), c.expected, 1e-12);
    EXPECT_NEAR(column->getBedVolume(), 1.0, 1e-12);
    const PureComponent bead(kResinID);
    EXPECT_NEAR(model.getPackingContents().getComponentMoles(bead), (1.0 - c.expected) * kResinMolarDensity, 1e-9);
    const Array<Contents>& states = *model.getContentsStates();
    // Guards the index below: states[1] is the column after the packing.
    ASSERT_GE(states.getCount(), 2);
    EXPECT_EQ(states[1].getPackingComponentID(), kResinID);
    EXPECT_NEAR(states[1].getComponentMoles(bead), (1.0 - c.expected) * kResinMolarDensity, 1e-9);
    // The water that was there goes out, and 10000395 says so; the rate is the default's.
    EXPECT_TRUE(holds(*model.getMessageCodes(), 10000395L));
    EXPECT_TRUE(holds(*model.getMessageCodes(), 10000611L));
    EXPECT_TRUE(holds(*model.getResultDescriptions(), std::string("Column Loading Rate (for Resin)")));
    EXPECT_NEAR(removeVaporPhase(states[1]).getComponentMoles(PureComponent(kWaterID)), 0.0, 1e-12);
    // Packing leaves one bed record on the unit, with nothing bound in it yet.
    ASSERT_EQ(column->getBedContentsListCount(), 1);
    EXPECT_DOUBLE_EQ(column->getLastBedContents()->getMoles(), 0.0);
    expectMaterialBalance(model);
  }
}

TEST_F(PackColumnTest, TheBedTakesTheResinVolumeAndTheExcessLeaves) {
  struct Case {
    double resinKmol, bed, wasteResin;
  };
  // 2.5 kmol is 0.5 m3 of solid and needs a bed of 0.5 / 0.65 = 0.77 m3, which fits. 3.5 kmol
  // would need 0.7 / 0.65 = 1.08 m3, so the bed stops at the column's 1 m3, holds 0.65 * 5 = 3.25
  // kmol and sends 0.25 on.
  for (const Case& c : {Case{2.5, 0.5 / 0.65, 0.0}, Case{3.5, 1.0, 0.25}}) {
    SCOPED_TRACE(c.resinKmol);
    // The cases share one step database, so the rows of the case before must go first, or its
    // charge would stand beside the new one.
    runSql(stepPath(kStepId), "DELETE FROM TblGroupData; DELETE FROM TblFieldData; DELETE FROM Operation;");
    packGroup();
    addCharge(kPackOp, kResinID, c.resinKmol, "kmole", 300073);
    auto op = make<BatchPackColumn>(kPackOp, "Pack", 88);
    ASSERT_TRUE(op->isDataValid());
    EXPECT_TRUE(op->isResinChargeGiven());
    BatchEquipmentUnit* column = vessel(kColumnId);
    column->setBedVolume(1e35);
    column->setMaximumFillFactor(kColumnFillFactor);
    BatchEquipmentUnit* waste = vessel(kWasteTankId);
    ASSERT_EQ(op->simulate(1), 0);

    EXPECT_NEAR(column->getBedVolume(), c.bed, 1e-5);
    const PureComponent bead(kResinID);
    EXPECT_NEAR(column->getLastContentsAtEnd()->getComponentMoles(bead), c.resinKmol - c.wasteResin, 1e-9);
    EXPECT_EQ(column->getLastContentsAtEnd()->getPackingComponentID(), kResinID);
    EXPECT_NEAR(waste->getLastContentsAtEnd()->getComponentMoles(bead), c.wasteResin, 1e-9);
    // The stream to W-1 exists only when there is an excess; a charge that fits must not leave an
    // empty stream behind.
    EXPECT_EQ(stream(*op, "Waste stream from C-1 to W-1.") != nullptr, c.wasteResin > 0.0);
    EXPECT_EQ(column->getBedContentsListCount(), 1);
    op->scale(2.0);
    EXPECT_DOUBLE_EQ(op->getResinCharge()->getAmount(), c.resinKmol) << "scaling changes nothing";
  }
}

TEST_F(PackColumnTest, ResinFromAVesselSizesTheBedByItsSolidShare) {
  // A 10 m3 column (6.5 m3 of solid room) takes the 2 m3 of 10 kmol of resin.
  runSql(equipmentPath(), "UPDATE ActualEquipmentProperty SET DoubleValue = 10 WHERE ActualEquipmentID = 1741 AND "
                          "PropertyName = 'Capacity';");
  packGroup();
  const long resin = addGroup(kPackOp, 200004, 300073, 300073);
  addId(resin, 100019, kColumnVesselId);
  // Drawing the whole vessel brings its water along with the resin, yet only the resin counts for
  // the bed: 10 kmol / 5 = 2 m3, and 2 / 0.65 = 3.08 m3.
  addValue(resin, 100004, 100.0, "percent");
  auto op = make<BatchPackColumn>(kPackOp, "Pack", 88);
  vessel(kColumnVesselId, componentContents(kResinID, SOLID, 10.0) + waterContents(40.0));
  BatchEquipmentUnit* column = vessel(kColumnId);
  column->setBedVolume(1e35);
  vessel(kWasteTankId);
  ASSERT_EQ(op->simulate(1), 0);
  EXPECT_NEAR(column->getBedVolume(), 2.0 / (1.0 - kColumnFillFactor), 1e-9);
  const Contents* packed = column->getLastContentsAtEnd();
  EXPECT_EQ(packed->getPackingComponentID(), kResinID) << "the packing contents' id, not the charge's";
  EXPECT_NEAR(packed->getComponentMoles(PureComponent(kResinID)), 10.0, 1e-9);
  EXPECT_GT(packed->getComponentMoles(PureComponent(kWaterID)), 0.0);
  EXPECT_EQ(column->getBedContentsListCount(), 1);

  // A vessel without the resin stops the packing at once: no time, no bed record.
  vessel(kColumnVesselId, waterContents(40.0));
  // The column is set up anew, without the bed record of the first run, so a count of 0 shows that
  // the stopped run added none.
  column = vessel(kColumnId);
  ASSERT_EQ(op->simulate(1), 0);
  EXPECT_TRUE(holds(op->getMessageIDs(), 10000620L));
  EXPECT_DOUBLE_EQ(op->getEndTime(), op->getStartTime());
  EXPECT_EQ(column->getBedContentsListCount(), 0);
}

TEST_F(PackColumnTest, WithoutAColumnTheOperationIsInvalid) {
  addOperation(kPackOp, 88, "Pack");
  // The packing group names the resin but leaves out field 100094, the column. simulate() still
  // returns 0, so the invalid data has to be seen in isDataValid() and at the end of the sequence
  // text.
  addId(addGroup(kPackOp, 200153), 100041, kResinID);
  auto op = make<BatchPackColumn>(kPackOp, "Pack", 88);
  EXPECT_FALSE(op->isDataValid());
  EXPECT_EQ(op->simulate(1), 0);
  EXPECT_TRUE(endsWithInvalidData(sequenceText())) << sequenceText();
}

}  // namespace
}  // namespace bw::test
