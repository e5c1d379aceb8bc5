// The four liquid-pass operations on a packed column: their groups read from a real step
// database, their runs through the frame (which balances every unit), sizing in column
// volumes, scaling, the wash's retained amount over batches, validity, and the load's
// displaced gas as the air emission takes it.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "emissions/AirEmissionModel.h"
#include "engine/OperationFactory.h"
#include "entry/EngineEntry.h"
#include "equipment/BatchEquipmentUnit.h"
#include "foundation/MaterialHelpers.h"
#include "foundation/Stream.h"
#include "operations/columns/ColumnPassOperations.h"
#include "recipe/Step.h"
#include "support/ColumnFixture.h"
#include "support/HostDoubles.h"

namespace bw {
namespace {

using test::ColumnFixture;

// These are the ids of the four operations in the step database, not their types. The types, 11,
// 43, 44 and 13 in this order, go in separately when an operation is added and made.
constexpr long kLoadOp = 111;
constexpr long kEquilibrateOp = 143;
constexpr long kWashOp = 144;
constexpr long kRegenerateOp = 113;

class ColumnPassOperationsTest : public ::testing::Test {
 protected:
  ColumnPassOperationsTest() {
    fixture.addOperation(kLoadOp, 11, "Load");
    fixture.addOperation(kEquilibrateOp, 43, "Equilibrate");
    fixture.addOperation(kWashOp, 44, "Wash");
    fixture.addOperation(kRegenerateOp, 13, "Regenerate");
  }
  // The operation's own group naming the column; answers it.
  long columnGroup(long op, long groupType, long column) {
    // The group type goes with the operation: 200043 for the load, 200036 for the equilibration,
    // 200051 for the wash and 200047 for the regeneration. Callers keep the answered id to add
    // settings such as a hold time or removal percent.
    const long group = fixture.addGroup(op, groupType);
    fixture.addId(group, 100094, column);
    return group;
  }
  void outletTo(long op, long unit, const std::string& label) {
    const long outlet = fixture.addGroup(op, 200009);
    fixture.addId(outlet, 100069, unit);
    fixture.addText(outlet, 100033, label);
  }
  // Half of the solute binds.
  void bindSolute(long op) {
    const long bound = fixture.addGroup(op, 200001);
    fixture.addId(bound, 100041, test::kSoluteID);
    fixture.addValue(bound, 100047, 50.0, "percent");
  }
  // Looks through the streams of every operation run so far and answers the first match, or null.
  // The unit's tag in the description tells one column from another.
  const Stream* stream(const std::string& description) const {
    for (int i = 0; i < fixture.step.getStreamCount(); ++i)
      if (fixture.step.getStream(i)->getDescription() == description) return fixture.step.getStream(i);
    return nullptr;
  }
  static Contents water(double m3) {
    Contents liquid = test::waterContents(1.0);
    liquid.setVolume(m3);
    return liquid;
  }

  ColumnFixture fixture;
  test::MessageCapture shown;
};

TEST_F(ColumnPassOperationsTest, ChargesInColumnVolumesRunAtTheirLinearVelocity) {
  // 10 column volumes at 300 cm/h through D = 0.1 m: u A = 6.545e-6 m3/s, 15 CV/h, 2400 s.
  BatchEquipmentUnit* column = fixture.packedColumn(test::kSmallColumnId, water(0.35 * test::kSmallColumnVolume));
  columnGroup(kEquilibrateOp, 200036, test::kSmallColumnId);
  const long charge = fixture.addGroup(kEquilibrateOp, 200004);
  fixture.addId(charge, 100041, test::kWaterID);
  // The charge is sized by 100271, in column volumes, and paced by 100281, a linear velocity. The
  // cross-section is pi * 0.1^2 / 4 = 7.854e-3 m2 and 300 cm/h is 8.333e-4 m/s, which gives
  // 6.545e-6 m3/s. At 15 column volumes an hour, 10 of them take 10 / 15 h = 2400 s.
  fixture.addValue(charge, 100271, 10.0);
  fixture.addValue(charge, 100281, 300.0, "cm/h");
  outletTo(kEquilibrateOp, test::kWasteTankId, "Spent");
  auto op = fixture.make<BatchEquilibriateColumn>(kEquilibrateOp, "Equilibrate", 43);
  ASSERT_TRUE(op->isDataValid());
  ASSERT_EQ(op->simulate(1), 0);

  // 2400 s and 15 CV/h to the five figures of the column volume given.
  EXPECT_NEAR(op->getEndTime() - op->getStartTime(), 2400.0, 1e-2);
  const Stream* in = stream("Solvent stream to C-2.");
  ASSERT_NE(in, nullptr);
  EXPECT_NEAR(in->getVolumeFlowRate(), 6.545e-6, 1e-9);
  EXPECT_NEAR(in->getVolumeFlowRate() / test::kSmallColumnVolume * 3600.0, 15.0, 1e-3);
  const Stream* out = stream("Displaced-material stream from C-2.");
  ASSERT_NE(out, nullptr);
  ASSERT_NE(out->getToUnit(), nullptr);
  EXPECT_EQ(out->getToUnit()->getTag(), "W-1");
  EXPECT_EQ(column->getBedContentsListCount(), 2);
}

TEST_F(ColumnPassOperationsTest, LoadWashAndRegenerateFromAVesselToTheWasteTank) {
  // V-1 holds water with the solute; the load takes all of it and binds 95 % of the solute.
  Contents feed = water(0.5) + test::componentContents(test::kSoluteID, LIQUID1, 1.0);
  BatchEquipmentUnit* source = fixture.vessel(test::kColumnVesselId, feed);
  BatchEquipmentUnit* waste = fixture.vessel(test::kWasteTankId);
  BatchEquipmentUnit* column = fixture.packedColumn(test::kColumnId, water(0.35));

  columnGroup(kLoadOp, 200043, test::kColumnId);
  const long load = fixture.addGroup(kLoadOp, 200004);
  fixture.addId(load, 100019, test::kColumnVesselId);
  fixture.addValue(load, 100004, 100.0, "percent");
  fixture.addValue(load, 100068, 1.0, "h");
  const long bound = fixture.addGroup(kLoadOp, 200001);
  fixture.addId(bound, 100041, test::kSoluteID);
  fixture.addValue(bound, 100047, 95.0, "percent");
  outletTo(kLoadOp, test::kWasteTankId, "Flow-through");

  const long washGroup = columnGroup(kWashOp, 200051, test::kColumnId);
  // A removal of 0 percent is a given value, not a missing one: the wash strips nothing, so the
  // bed must still hold 0.95 kmol of solute after it.
  fixture.addValue(washGroup, 100142, 0.0, "percent");
  fixture.addCharge(kWashOp, test::kWaterID, 100.0, "kg", -1);
  outletTo(kWashOp, test::kWasteTankId, "Wash");

  columnGroup(kRegenerateOp, 200047, test::kColumnId);
  fixture.addCharge(kRegenerateOp, test::kBufferID, 200.0, "kg", -1);
  // The eluate goes back into V-1, which the load has emptied by taking 100 percent of it. What
  // V-1 holds at the end therefore came from the regeneration alone.
  outletTo(kRegenerateOp, test::kColumnVesselId, "Eluate");

  // Making an operation reads its groups, so every group above has to be in the database by now.
  auto loadOp = fixture.make<BatchLoadColumn>(kLoadOp, "Load", 11);
  auto washOp = fixture.make<BatchWashColumn>(kWashOp, "Wash", 44);
  auto regenerateOp = fixture.make<BatchRegenerateColumn>(kRegenerateOp, "Regenerate", 13);
  // No removal percent was stored for the regeneration, and 1e35 is how the operation says so. It
  // must stay distinct from 0, since without a setting the whole bed is stripped.
  EXPECT_TRUE(regenerateOp->getRemovalPercent() == 1e35);

  ASSERT_EQ(loadOp->simulate(1), 0);
  const PureComponent solute(test::kSoluteID);
  EXPECT_NEAR(column->getLastBedContents()->getComponentMoles(solute), 0.95, 1e-9);
  EXPECT_NE(stream("Exit stream from C-1."), nullptr);
  EXPECT_EQ(loadOp->getDisplacedGasVolume(), 0.0) << "the voids were full";

  // Each pass starts where the one before ended, because the column's contents and bed carry over
  // from one to the next.
  washOp->setStartTime(loadOp->getEndTime());
  ASSERT_EQ(washOp->simulate(1), 0);
  EXPECT_NEAR(column->getLastBedContents()->getComponentMoles(solute), 0.95, 1e-9);

  regenerateOp->setStartTime(washOp->getEndTime());
  ASSERT_EQ(regenerateOp->simulate(1), 0);
  EXPECT_NEAR(column->getLastBedContents()->getMoles(), 0.0, 1e-12);
  EXPECT_EQ(column->getBedContentsListCount(), 4) << "one bed record per pass";
  const Contents* vessel = source->getLastContentsAtEnd();
  ASSERT_NE(vessel, nullptr);
  // The bed's solute and some of the liquid's leave below the buffer, which stays at the top
  // of the full column; no solute is lost on the way.
  EXPECT_GT(vessel->getComponentMoles(solute), 0.95);
  EXPECT_EQ(vessel->getComponentMoles(PureComponent(test::kSodiumChlorideID)), 0.0);
  // The 1 kmol of solute fed must be found again in the three units together. The column's share
  // counts what is in its liquid and on its bed.
  EXPECT_NEAR(vessel->getComponentMoles(solute) + waste->getLastContentsAtEnd()->getComponentMoles(solute) +
                  column->getLastContentsAtEnd()->getComponentMoles(solute),
              1.0, 1e-9);
  EXPECT_EQ(column->getLastContentsAtEnd()->getPackingComponentID(), test::kResinID);
}

TEST_F(ColumnPassOperationsTest, TheLoadsDisplacedGasIsTheAirEmissionsDisplacedVolume) {
  // 0.35 m3 of voids hold 0.15 m3 of water: 0.2 m3 free; 0.05 m3 of water passes.
  BatchEquipmentUnit* column = fixture.packedColumn(test::kColumnId, water(0.15));
  columnGroup(kLoadOp, 200043, test::kColumnId);
  const long load = fixture.addCharge(kLoadOp, test::kWaterID, 0.05, "Cubic m", -1);
  fixture.addValue(load, 100068, 10.0, "min");
  // The charge is pure water, so nothing binds and all 0.05 m3 passes. The list is needed all the
  // same: a load without one is refused and would displace no gas.
  bindSolute(kLoadOp);
  auto op = fixture.make<BatchLoadColumn>(kLoadOp, "Load", 11);
  EXPECT_EQ(op->getDisplacedGasVolume(), 0.0);
  ASSERT_EQ(op->simulate(1), 0);
  EXPECT_NEAR(op->getDisplacedGasVolume(), 0.05, 1e-6);

  AirEmissionRecord record;
  record.chosenUnitId = test::kColumnId;
  record.airEmissionModelID = 1;
  AirEmissionModel model;
  // Set up only after simulate, since the displaced volume it takes from the operation is 0 until
  // the load has run.
  model.setUp(op.get(), column, record, 1);
  EXPECT_NEAR(model.getDisplacedVolume(), op->getDisplacedGasVolume(), 1e-12);
}

TEST_F(ColumnPassOperationsTest, ScalingDoublesOnlyTheChargeAmounts) {
  columnGroup(kLoadOp, 200043, test::kColumnId);
  fixture.addCharge(kLoadOp, test::kWaterID, 10.0, "kg", -1);
  const long eq = columnGroup(kEquilibrateOp, 200036, test::kColumnId);
  fixture.addValue(eq, 100068, 10.0, "min");
  // The one charge given in percent. It is a share and not an absolute amount, so scaling by 2
  // must leave it at 100, while the others go from 10, 20 and 30 kg to 20, 40 and 60 kg.
  fixture.addCharge(kEquilibrateOp, test::kWaterID, 100.0, "percent", -1);
  const long wash = columnGroup(kWashOp, 200051, test::kColumnId);
  fixture.addValue(wash, 100295, 5.0, "kg");
  fixture.addCharge(kWashOp, test::kWaterID, 20.0, "kg", -1);
  const long regenerate = columnGroup(kRegenerateOp, 200047, test::kColumnId);
  fixture.addValue(regenerate, 100068, 1.0, "h");
  fixture.addCharge(kRegenerateOp, test::kWaterID, 30.0, "kg", -1);

  // The order matters: the casts after the loop rely on index 1 being the equilibration, 2 the
  // wash and 3 the regeneration. They are unchecked, so a reordered list would read the wrong
  // class.
  std::unique_ptr<ColumnPassOperation> ops[] = {
      fixture.make<BatchLoadColumn>(kLoadOp, "Load", 11),
      fixture.make<BatchEquilibriateColumn>(kEquilibrateOp, "Equilibrate", 43),
      fixture.make<BatchWashColumn>(kWashOp, "Wash", 44),
      fixture.make<BatchRegenerateColumn>(kRegenerateOp, "Regenerate", 13)};
  for (auto& op : ops) {
    ASSERT_NE(op->getChargeSpec(), nullptr);
    const double before = op->getChargeSpec()->getAmount();
    op->scale(2.0);
    const bool percent = op->getChargeSpec()->getAmountUnit() == "percent";
    EXPECT_NEAR(op->getChargeSpec()->getAmount(), percent ? before : 2.0 * before, 1e-12) << op->getLabel();
  }
  // The settings outside the charge keep their values under scaling. Times are answered in
  // seconds, 10 min as 600 and 1 h as 3600, while the retained amount is still the 5.0 given in
  // kg.
  EXPECT_DOUBLE_EQ(static_cast<BatchEquilibriateColumn&>(*ops[1]).getHoldTime(), 600.0);
  EXPECT_DOUBLE_EQ(static_cast<BatchWashColumn&>(*ops[2]).getRetainedAmount(), 5.0);
  EXPECT_DOUBLE_EQ(static_cast<BatchRegenerateColumn&>(*ops[3]).getRegenerationTime(), 3600.0);
}

TEST_F(ColumnPassOperationsTest, EveryWashBatchRetainsTheSameAmount) {
  // The wash takes V-1's water without naming a material; 9.0075 kg retained is 0.5 kmol.
  fixture.vessel(test::kColumnVesselId, test::waterContents(50.0));
  BatchEquipmentUnit* column = fixture.packedColumn(test::kColumnId, water(0.35));
  const long wash = columnGroup(kWashOp, 200051, test::kColumnId);
  // At 18.015 kg/kmol, 9.0075 kg is 0.5 kmol, and the 72.06 kg fed per batch is 4 kmol. The feed
  // is well above the retained amount, so no batch is cut to what it fed.
  fixture.addValue(wash, 100295, 9.0075, "kg");
  const long charge = fixture.addGroup(kWashOp, 200004);
  fixture.addId(charge, 100019, test::kColumnVesselId);
  fixture.addValue(charge, 100004, 72.06, "kg");
  fixture.addValue(charge, 100068, 10.0, "min");
  auto op = fixture.make<BatchWashColumn>(kWashOp, "Wash", 44);
  // From here on this name hides the fixture's water(m3) function, so the column has to be filled
  // before it.
  const PureComponent water(test::kWaterID);
  double previous = 0.0;
  double first = 0.0;
  for (int batch = 1; batch <= 3; ++batch) {
    // Before the first batch the column may have no end contents, and the start is then 0. Later
    // batches start at the time of the contents the previous one left.
    op->setStartTime(column->getLastContentsAtEnd() ? column->getLastContentsAtEnd()->getTime() : 0.0);
    ASSERT_EQ(op->simulate(batch), 0);
    // The bed keeps what earlier batches retained, so one batch's share is the growth since the
    // last reading: 0.5 - 0, then 1.0 - 0.5, then 1.5 - 1.0 kmol.
    const double retained = column->getLastBedContents()->getComponentMoles(water) - previous;
    if (batch == 1) first = retained;
    EXPECT_NEAR(retained, first, 1e-12) << batch;
    previous += retained;
  }
  EXPECT_NEAR(first, 0.5, 1e-4);
}

// Each operation gets one half of what it might need: load and equilibration a column but no
// charge, the wash a charge but no column. Only the load is valid like that.
TEST_F(ColumnPassOperationsTest, AColumnIsNeededAndALiquidForAllButTheLoad) {
  columnGroup(kLoadOp, 200043, test::kColumnId);
  columnGroup(kEquilibrateOp, 200036, test::kColumnId);
  fixture.addCharge(kWashOp, test::kWaterID, 10.0, "kg", -1);
  EXPECT_TRUE(fixture.make<BatchLoadColumn>(kLoadOp, "Load", 11)->isDataValid()) << "a load without a charge";
  EXPECT_FALSE(fixture.make<BatchEquilibriateColumn>(kEquilibrateOp, "Equilibrate", 43)->isDataValid());
  EXPECT_FALSE(fixture.make<BatchWashColumn>(kWashOp, "Wash", 44)->isDataValid()) << "no column";

  // A load without a charge runs with the empty one: no stream, nothing recorded.
  BatchEquipmentUnit* column = fixture.packedColumn(test::kColumnId, water(0.35));
  bindSolute(kLoadOp);
  auto load = fixture.make<BatchLoadColumn>(kLoadOp, "Load", 11);
  // A return of 0 doesn't show that liquid moved. Message 10000105 and a bed count still at its
  // starting 1 tell that the pass did nothing.
  ASSERT_EQ(load->simulate(1), 0);
  EXPECT_TRUE(load->getMessageIDs().contains(10000105));
  EXPECT_EQ(column->getBedContentsListCount(), 1);
}

TEST_F(ColumnPassOperationsTest, ARemovalPercentShutsOutTheComponentAndCellSettings) {
  const long regenerate = columnGroup(kRegenerateOp, 200047, test::kColumnId);
  fixture.addValue(regenerate, 100142, 40.0, "percent");
  fixture.addCharge(kRegenerateOp, test::kWaterID, 10.0, "kg", -1);
  const long listed = fixture.addGroup(kRegenerateOp, 200001);
  fixture.addId(listed, 100041, test::kSoluteID);
  // If this 100 percent were used, the bed would end empty. With the removal percent of 40 in
  // force instead, 2 kmol * 0.6 = 1.2 kmol stays.
  fixture.addValue(listed, 100047, 100.0, "percent");
  auto op = fixture.make<BatchRegenerateColumn>(kRegenerateOp, "Regenerate", 13);
  EXPECT_DOUBLE_EQ(op->getRemovalPercent(), 40.0);

  // 40 % of a bed of 2 kmol of solute leaves it.
  Contents bed = test::componentContents(test::kSoluteID, LIQUID1, 2.0);
  BatchEquipmentUnit* column = fixture.packedColumn(test::kColumnId, water(0.3) + bed);
  bed.setEquipmentUnit(column);
  column->recordBedUse(&bed, 1, nullptr);
  ASSERT_EQ(op->simulate(1), 0);
  EXPECT_NEAR(column->getLastBedContents()->getComponentMoles(PureComponent(test::kSoluteID)), 1.2, 1e-9);
}

TEST_F(ColumnPassOperationsTest, TheEngineBuildsTheFourByType) {
  EngineEntry entry;
  for (long type : {11L, 13L, 43L, 44L}) {
    const OperationClassRow* row = findOperationClass(type);
    ASSERT_NE(row, nullptr);
    ASSERT_NE(row->create, nullptr) << type;
    std::unique_ptr<Operation> op = row->create(kLoadOp, "Pass", &fixture.unitProcedure);
    // The cast checks only that the row builds one of the liquid passes; it doesn't tell which of
    // the four classes came out.
    EXPECT_NE(dynamic_cast<ColumnPassOperation*>(op.get()), nullptr) << type;
  }
}

}  // namespace
}  // namespace bw
