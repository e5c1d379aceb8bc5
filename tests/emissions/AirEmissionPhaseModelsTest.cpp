// The phase models of a clean-in-place sequence, a filter-dryer and a multi-drop filter on
// operations that really ran: which phases have an event and which states bound it.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "emissions/AirEmissionPhaseModels.h"
#include "operations/separation/BatchFilterDry.h"
#include "operations/separation/BatchMultiDropFilter.h"
#include "operations/transfer/BatchPressureTransfer.h"
#include "operations/vessel/BatchCleanInPlace.h"
#include "support/CleaningFixture.h"
#include "support/HeatTestMedia.h"
#include "support/MultiDropOperationFixture.h"
#include "support/PressureTransferFixture.h"
#include "support/UtilityFixture.h"

namespace bw {
namespace {

constexpr long kCipEventOp = 177;
constexpr long kFilterDryEventOp = 181;
constexpr long kMultiDropEventOp = 178;
// Must equal the ActualEquipmentID written out in the SQL of FilterDryEventTest, since the fixture
// is asked for the unit by this number.
constexpr long kPhaseFilterDryerId = 352;
constexpr long kPressEventOp = 176;

// Sets only the unit and the method code; the other fields keep their defaults, so the record
// gives no values of its own to override the operation's results.
AirEmissionRecord phaseRecord(long unitID, int code) {
  AirEmissionRecord record;
  record.chosenUnitId = unitID;
  record.airEmissionModelID = code;
  return record;
}

// A phase model of the class, set up on the unit as the driver's factory makes it.
template <class Model>
std::unique_ptr<Model> phaseModel(int phase, Operation* operation, EquipmentUnit* unit, int code) {
  auto model = std::make_unique<Model>();
  // The phase is set before setUp, which is handed the operation's results. The tests read
  // hasEmission and the bounding states straight after it, without calling calculate, so the model
  // must know its phase by then.
  model->setPhaseModel(true);
  model->setPhase(phase);
  model->setUp(operation, unit, phaseRecord(unit->getId(), code), 1);
  return model;
}

// m3 a stream carried over its own length.
double carried(const Stream& stream) {
  // Duration times volume flow, which is the volume the stream brought in while it ran.
  return (stream.getEndTime() - stream.getStartTime()) * stream.getVolumeFlowRate();
}

// R-1 (4 m3, 0.1 kmol of nitrogen) washed three times: with nothing, then twice with 0.05 of
// its volume of the test medium.
TEST(CleanInPlaceEventTest, EachWashIsAPhaseAndAWashLeavingOnlyGasHasNoEvent) {
  test::CleaningFixture fixture;
  fixture.addOperation(kCipEventOp, 87, "CIP");
  BatchEquipmentUnit* vessel = fixture.vessel(test::kCleanedVesselId);
  vessel->disableDefaultPressure();
  // The vessel is fetched without contents first, because mediumUnderNitrogen needs the unit to
  // work them out; this second call then gives them to the same vessel.
  fixture.vessel(test::kCleanedVesselId, test::CleaningFixture::mediumUnderNitrogen(0.0, vessel, 100.0));
  const long group = fixture.addGroup(kCipEventOp, 200152);
  fixture.addId(group, 100094, test::kCleanedVesselId);
  fixture.addText(group, 100421, "Batch");
  // The three charges differ in their last index, one for each wash. The amount of 0 keeps the
  // first wash in the sequence while bringing nothing in.
  fixture.addCharge(kCipEventOp, test::kTestMediumID, 0.0, "Vessel-Volume", 300064);
  fixture.addCharge(kCipEventOp, test::kTestMediumID, 0.05, "Vessel-Volume", 300065);
  fixture.addCharge(kCipEventOp, test::kTestMediumID, 0.05, "Vessel-Volume", 300066);
  auto op = fixture.make<BatchCleanInPlace>(kCipEventOp, "CIP", 87);
  ASSERT_EQ(op->simulate(1), 0);
  // Both lists keep an entry for the empty first wash, so wash n stands at index n - 1. The
  // asserts also guard the indexing below.
  ASSERT_EQ(op->getVesselContentsAfterCharge().getCount(), 3);
  ASSERT_EQ(op->getWashCharges().getCount(), 3);
  ASSERT_EQ(op->getVesselContentsAfterCharge()[0].getNonVaporMoles(), 0.0) << "the first wash brought nothing";
  const double startPressure = vessel->getLastContentsAtStart()->getPressure();

  struct Case {
    int phase;
    // Counted from 1, so phase 3 belongs to the second wash, at index 1 of both lists. Phase 1 is
    // the empty wash, and phases 5 and 6 have no wash in this sequence.
    int wash;  // 0: no event
  };
  for (const Case& c : {Case{1, 0}, Case{3, 2}, Case{4, 3}, Case{5, 0}, Case{6, 0}}) {
    SCOPED_TRACE("phase " + std::to_string(c.phase));
    auto model = phaseModel<AirEmissionModelCleanInPlace>(c.phase, op.get(), vessel, 1);
    ASSERT_EQ(model->hasEmission(), c.wash > 0);
    // Without an event there are no states to compare, and c.wash - 1 would be the index -1.
    if (c.wash == 0) continue;
    const Contents& after = op->getVesselContentsAfterCharge()[c.wash - 1];
    const Stream& charge = op->getWashCharges()[c.wash - 1];
    EXPECT_NEAR(model->getFinalState().getNonVaporMoles(), after.getNonVaporMoles(), 1e-12);
    EXPECT_GT(after.getNonVaporMoles(), 0.0);
    // The final state takes its amounts and time from the contents after the charge, but its
    // pressure from the start of the vessel's use.
    EXPECT_DOUBLE_EQ(model->getFinalState().getPressure(), startPressure);
    EXPECT_DOUBLE_EQ(model->getInitialState().getTime(), charge.getStartTime());
    // The incoming liquid pushes out its own volume of gas, so the displaced volume is checked
    // against the charge and then against the number worked out by hand, 0.05 x 4 = 0.2 m3.
    EXPECT_NEAR(model->getDisplacedVolume(), carried(charge), 1e-12);
    EXPECT_NEAR(model->getDisplacedVolume(), 0.2, 1e-9) << "0.05 of 4 m3";
    EXPECT_DOUBLE_EQ(model->getFinalState().getTime(), after.getTime());
    // Each inlet stream must overlap the event. Both comparisons are strict, so a stream that ends
    // exactly when the event starts, such as one belonging to an earlier wash, does not count.
    for (const Stream& inlet : model->getInletStreams()) {
      EXPECT_LT(inlet.getStartTime(), model->getFinalState().getTime());
      EXPECT_GT(inlet.getEndTime(), model->getInitialState().getTime());
    }
  }
}

// FD-352 (class "Filter - Dryer") filters V-1104's slurry, washes the cake once and dries it.
class FilterDryEventTest : public ::testing::Test {
 protected:
  FilterDryEventTest() {
    // The rows go in before the unit is asked for by its number below, and the class row before
    // the equipment row that refers to it.
    fixture.runSql(fixture.equipmentPath(), R"sql(
INSERT INTO EquipmentClass (EquipmentClassID, ClassName, EquipmentType) VALUES (52, 'Filter - Dryer', 'Batch');
INSERT INTO ActualEquipment (ActualEquipmentID, EquipmentClassID, PlantID, VNTag, Pool) VALUES (352, 52, 1, 'FD-352', 0);
INSERT INTO ActualEquipmentProperty (ActualEquipmentID, EquipmentPropertyID, PropertyName, ValueUOM, DoubleValue,
    TextValue) VALUES (352, 1, 'Surface Area', 'Square m', 2, NULL), (352, 2, 'Capacity', 'Cubic m', 5, NULL);
)sql");
    fixture.addOperation(kFilterDryEventOp, 81, "Filter-dry");
    fixture.fillAvailableUtilities();
    // Names both units of the operation. 200132 is the group type that getSourceGroupTypeOfType
    // gives for operation type 81.
    const long units = fixture.addGroup(kFilterDryEventOp, 200132);
    fixture.addId(units, 100019, test::kSlurryVesselId);
    fixture.addId(units, 100345, kPhaseFilterDryerId);
    fixture.addValue(fixture.addSlurryGroup(kFilterDryEventOp, 100.0, "Percent"), 100068, 10.0, "min");
    // The filtrate of the slurry, and further down that of the wash under index 300055, go to the
    // same receiver.
    fixture.addId(fixture.addGroup(kFilterDryEventOp, 200009, 300019), 100069, test::kFiltrateReceiverId);
    const long wash = fixture.addGroup(kFilterDryEventOp, 200134);
    fixture.addValue(wash, 100045, 1.0);
    fixture.addText(wash, 100073, "Displacement");
    fixture.addValue(fixture.addCharge(kFilterDryEventOp, test::kTestLiquidID, 2.0, "kmole", 300056), 100068, 10.0,
                     "min");
    fixture.addId(fixture.addGroup(kFilterDryEventOp, 200009, 300055), 100069, test::kFiltrateReceiverId);
    // The vessels get their contents before the operation is made. Simulation is left to each
    // test, so a test can check isDataValid first.
    slurryVessel = fixture.vessel(test::kSlurryVesselId, test::cakeSlurry(100.0, 100.0));
    filterDryer = fixture.vessel(kPhaseFilterDryerId);
    fixture.vessel(test::kFiltrateReceiverId);
    op = fixture.make<BatchFilterDry>(kFilterDryEventOp, "Filter-dry", 81);
  }

  // Declared first and so destroyed last: op, which was made from it, is gone before the fixture
  // is.
  test::CakeFilterFixture fixture;
  // Both pointers are borrowed from the fixture and stay null until the constructor has fetched
  // the units.
  BatchEquipmentUnit* slurryVessel = nullptr;
  BatchEquipmentUnit* filterDryer = nullptr;
  std::unique_ptr<BatchFilterDry> op;
};

TEST_F(FilterDryEventTest, TheSlurryVesselKeepsItsOwnEventInTheFiltrationPhaseOnly) {
  ASSERT_TRUE(op->isDataValid());
  ASSERT_EQ(op->simulate(1), 0);
  // Copies of both ends of the vessel's use, to compare the model's own states with.
  const Contents start = *slurryVessel->getLastContentsAtStart();
  const Contents end = *slurryVessel->getLastContentsAtEnd();
  // Makes sure that slurry really left the vessel. With equal ends, the checks below could not
  // tell a model that swapped its initial and final contents.
  ASSERT_GT(start.getMoles(), end.getMoles());
  for (int phase : {0, 2, 7, 8, 9}) {
    SCOPED_TRACE("phase " + std::to_string(phase));
    auto model = phaseModel<AirEmissionModelFilterDry>(phase, op.get(), slurryVessel, 1);
    // The unit decides here as well as the phase: the slurry vessel takes no part in washing,
    // drying or the later phases, so only phase 0 may give it an event.
    ASSERT_EQ(model->hasEmission(), phase == 0);
    if (phase != 0) continue;
    EXPECT_NEAR(model->getInitialContents().getMoles(), start.getMoles(), 1e-12);
    EXPECT_NEAR(model->getFinalContents().getMoles(), end.getMoles(), 1e-12);
    EXPECT_DOUBLE_EQ(model->getFinalContents().getTime(), end.getTime());
  }
}

TEST_F(FilterDryEventTest, TheFilterDryersPhasesRunFromStageToStage) {
  ASSERT_EQ(op->simulate(1), 0);
  const Contents& filtered = *op->getContentsAfterFiltration();
  const Contents& washed = *op->getContentsAfterWashing();
  // The wash must take time, or the start and end checks below would pass even if the model used
  // the same state for both.
  ASSERT_GT(washed.getTime(), filtered.getTime());

  // Phase 2 runs from the contents after filtration to those after washing, so it begins where the
  // filtration ended.
  auto wash = phaseModel<AirEmissionModelFilterDry>(2, op.get(), filterDryer, 1);
  ASSERT_TRUE(wash->hasEmission());
  EXPECT_DOUBLE_EQ(wash->getInitialContents().getTime(), filtered.getTime());
  EXPECT_DOUBLE_EQ(wash->getFinalContents().getTime(), washed.getTime());
  EXPECT_NEAR(wash->getFinalContents().getNonVaporMoles(), washed.getNonVaporMoles(), 1e-12);
  // Both ends at the pressure the unit's use ended at.
  EXPECT_DOUBLE_EQ(wash->getInitialContents().getPressure(), filterDryer->getLastContentsAtEnd()->getPressure());
  EXPECT_DOUBLE_EQ(wash->getFinalContents().getPressure(), filterDryer->getLastContentsAtEnd()->getPressure());
  const Array<Stream> washes = op->getWashStreams();
  // Guards washes[0], and shows that the single wash asked for gave a single stream.
  ASSERT_EQ(washes.getCount(), 1);
  EXPECT_NEAR(wash->getDisplacedVolume(), carried(washes[0]), 1e-12);
  EXPECT_GT(wash->getDisplacedVolume(), 0.0);

  // Any other method sees the washed cake at the dried one's conditions; without drying
  // conditions the operation gives a drying pressure of 0, which is no pressure.
  ASSERT_EQ(op->getSpecificValue2(), 0.0);
  const Contents& dried = *op->getContentsAfterDrying();
  auto drying = phaseModel<AirEmissionModelFilterDry>(7, op.get(), filterDryer, 1);
  // The final state is put together from two stages: the amounts of the washed cake with the time
  // of the dried one. Taking the dried contents whole would lose what drying removed.
  EXPECT_NEAR(drying->getFinalContents().getNonVaporMoles(), washed.getNonVaporMoles(), 1e-12);
  EXPECT_DOUBLE_EQ(drying->getFinalContents().getTime(), dried.getTime());
  // As the operation's drying pressure is 0, the model falls back on the pressure at the end of
  // the unit's use. The check against 0 makes sure that this fallback is a real pressure.
  EXPECT_DOUBLE_EQ(drying->getFinalContents().getPressure(), filterDryer->getLastContentsAtEnd()->getPressure());
  EXPECT_GT(drying->getFinalContents().getPressure(), 0.0);
  EXPECT_EQ(drying->getDisplacedVolume(), 0.0);

  // A drying method estimates the drying phase alone.
  for (int phase : {0, 2, 7, 8, 9}) {
    SCOPED_TRACE("drying method, phase " + std::to_string(phase));
    auto model = phaseModel<AirEmissionModelFilterDry>(phase, op.get(), filterDryer, 7);
    // Even phase 7 has an event only if drying took time. The expectation is worked out from the
    // run, so equal times after washing and after drying would call for no event.
    EXPECT_EQ(model->hasEmission(), phase == 7 && op->getContentsAfterDrying()->getTime() > washed.getTime());
  }
}

// MF-872 takes V-1104's slurry in one drop and washes the cake twice; there is no third wash.
TEST(MultiDropEventTest, WithoutAThirdWashTheSpinStartsAfterTheSecond) {
  test::MultiDropOperationFixture fixture;
  const long main = fixture.addMainGroup(kMultiDropEventOp, test::MultiDropOperationFixture::kFilter,
                                         test::kMultiDropFilterId);
  fixture.addValue(main, 100084, 1.0);
  fixture.addSlurryGroup(kMultiDropEventOp, 100.0, "Percent");
  // Only two wash charges are given, which leaves the operation without a third wash.
  for (long index : {300087L, 300001L}) fixture.addCharge(kMultiDropEventOp, test::kTestLiquidID, 2.0, "kmole", index);
  for (long index : {300003L, 300087L, 300001L, 300004L})
    fixture.addId(fixture.addGroup(kMultiDropEventOp, 200009, index), 100069, test::kFiltrateReceiverId);
  fixture.addOperation(kMultiDropEventOp, 78, "Drops");
  auto op = fixture.make<BatchMultiDropFilter>(kMultiDropEventOp, "Drops", 78);
  BatchEquipmentUnit* slurry = fixture.vessel(test::kSlurryVesselId, test::cakeSlurry(100.0, 400.0));
  BatchEquipmentUnit* separator = fixture.vessel(test::kMultiDropFilterId);
  fixture.vessel(test::kFiltrateReceiverId);
  ASSERT_EQ(op->simulate(1), 0);
  // These asserts pin down the case under test, a second wash without a third, and guard the
  // pointers dereferenced below.
  ASSERT_NE(op->getContentsAfterSecondWash(), nullptr);
  ASSERT_EQ(op->getContentsAfterThirdWash(), nullptr);
  ASSERT_NE(op->getContentsAfterDischarge(), nullptr);

  // Phase 4 is the third wash. Its model has no event, yet setUp still fills in the number of
  // drops.
  auto third = phaseModel<AirEmissionModelMultiDropFilter>(4, op.get(), separator, 1);
  EXPECT_FALSE(third->hasEmission());
  EXPECT_EQ(third->getNumberOfDrops(), 1);

  auto second = phaseModel<AirEmissionModelMultiDropFilter>(3, op.get(), separator, 1);
  ASSERT_TRUE(second->hasEmission());
  // The volume comes from the operation's own figure for the second wash, so the wash must have
  // brought in liquid for the next check to hold.
  EXPECT_NEAR(second->getDisplacedVolume(), op->getSecondWashVolume(), 1e-12);
  EXPECT_GT(second->getDisplacedVolume(), 0.0);

  // Phase 9 is the spin. With no contents after a third wash to start from, it begins at those
  // after the second.
  auto spin = phaseModel<AirEmissionModelMultiDropFilter>(9, op.get(), separator, 1);
  ASSERT_TRUE(spin->hasEmission());
  const Contents& afterSecond = *op->getContentsAfterSecondWash();
  EXPECT_NEAR(spin->getInitialContents().getMoles(), afterSecond.getMoles(), 1e-12);
  EXPECT_DOUBLE_EQ(spin->getInitialContents().getTime(), afterSecond.getTime());
  // Only the end time comes from the contents after discharge. The amounts stay those after the
  // second wash, because taking the discharged contents would count the cake's removal as part of
  // the spin.
  EXPECT_DOUBLE_EQ(spin->getFinalContents().getTime(), op->getContentsAfterDischarge()->getTime());
  EXPECT_NEAR(spin->getFinalContents().getMoles(), afterSecond.getMoles(), 1e-12) << "the spin holds what it held";
  EXPECT_EQ(spin->getDisplacedVolume(), 0.0);

  // The slurry vessel is no separator: only the slurry phase keeps its event.
  EXPECT_TRUE(phaseModel<AirEmissionModelMultiDropFilter>(0, op.get(), slurry, 1)->hasEmission());
  // The same operation and record code give no event here, because the cake is not in the slurry
  // vessel during phase 1.
  EXPECT_FALSE(phaseModel<AirEmissionModelMultiDropFilter>(1, op.get(), slurry, 1)->hasEmission());
}

// V-1203 presses half of its 10 kmol of liquid into V-1204 at 3 bar and then vents through it.
TEST(PressureTransferEventTest, EachUnitVentsInThreePhasesAndTheDestinationIsSweptByACopyOfTheVent) {
  test::PressureTransferFixture fixture;
  fixture.addOperation(kPressEventOp, 76, "Press");
  Contents held = test::testLiquidContents(10.0, 300.0);
  // The liquid takes 10 / kSiblingDensity m3, and nitrogen at 1e5 Pa fills what is left of 3 m3.
  held += test::nitrogenAt(1e5, 3.0 - 10.0 / test::kSiblingDensity, 300.0);
  BatchEquipmentUnit* source = fixture.vessel(test::kMidVessel, held);
  // The destination starts with gas alone, at the same 1e5 Pa as the source, so the rise to 3e5 Pa
  // is the operation's doing.
  BatchEquipmentUnit* destination = fixture.vessel(test::kLargeVessel, test::nitrogenAt(1e5, 25.0, 300.0));
  fixture.vessel(test::kGasSupply);
  fixture.vessel(test::kExhaust);
  const long units = fixture.addGroup(kPressEventOp, 200110);
  fixture.addId(units, 100019, test::kMidVessel);
  fixture.addId(units, 100069, test::kLargeVessel);
  const long before = fixture.addGroup(kPressEventOp, 200111);
  fixture.addValue(before, 100256, 3e5, "Pa");
  fixture.addId(before, 100019, test::kGasSupply);
  const long after = fixture.addGroup(kPressEventOp, 200112);
  fixture.addId(after, 100417, 0);
  fixture.addId(after, 100019, test::kExhaust);
  // 50 percent of the 10 kmol, so 5 kmol of liquid are to move.
  fixture.addValue(fixture.addGroup(kPressEventOp, 200009), 100004, 50.0, "Percent");
  auto op = fixture.make<BatchPressureTransfer>(kPressEventOp, "Press", 76, 87);
  ASSERT_EQ(op->simulate(1), 0);
  const Array<Contents*> sources = op->getSourceContentsList();
  const Array<Contents*> destinations = op->getDestinationContentsList();
  // Each list holds two states: the contents after the pressure is adjusted at index 0, and those
  // after the transfer at index 1. Both are read below.
  ASSERT_EQ(sources.getCount(), 2);
  ASSERT_EQ(destinations.getCount(), 2);
  ASSERT_NE(op->getVentThroughStream(), nullptr);

  struct Case {
    BatchEquipmentUnit* unit;
    // A pointer to the unit's own list, so that the same checks run on both ends of the transfer.
    const Array<Contents*>* states;
  };
  for (const Case& c : {Case{source, &sources}, Case{destination, &destinations}}) {
    SCOPED_TRACE(c.unit->getTag());
    const bool isDestination = c.unit == destination;
    const Contents& adjusted = *(*c.states)[0];
    const Contents& moved = *(*c.states)[1];
    const Contents end = *c.unit->getLastContentsAtEnd();

    // The three phases join without gaps: 11 ends at the adjusted state, 12 runs from there to the
    // moved state, and 13 runs from there to the end of the unit's use.
    auto adjust = phaseModel<AirEmissionModelPressureTransfer>(11, op.get(), c.unit, 35);
    ASSERT_TRUE(adjust->hasEmission());
    EXPECT_DOUBLE_EQ(adjust->getFinalContents().getTime(), adjusted.getTime());
    EXPECT_DOUBLE_EQ(adjust->getFinalContents().getPressure(), adjusted.getPressure());
    if (isDestination) {
      EXPECT_EQ(adjust->getDisplacedVolume(), 0.0);
    }

    auto transfer = phaseModel<AirEmissionModelPressureTransfer>(12, op.get(), c.unit, 35);
    ASSERT_TRUE(transfer->hasEmission());
    EXPECT_DOUBLE_EQ(transfer->getInitialContents().getTime(), adjusted.getTime());
    EXPECT_DOUBLE_EQ(transfer->getFinalContents().getTime(), moved.getTime());
    // The amounts after the transfer must be the unit's own: the source has lost liquid by then
    // and the destination has gained it.
    EXPECT_NEAR(transfer->getFinalContents().getNonVaporMoles(), moved.getNonVaporMoles(), 1e-12);

    auto vent = phaseModel<AirEmissionModelPressureTransfer>(13, op.get(), c.unit, 35);
    ASSERT_TRUE(vent->hasEmission());
    EXPECT_DOUBLE_EQ(vent->getInitialContents().getTime(), moved.getTime());
    EXPECT_DOUBLE_EQ(vent->getInitialContents().getPressure(), moved.getPressure());
    EXPECT_DOUBLE_EQ(vent->getFinalContents().getTime(), end.getTime());
    if (!isDestination) {
      // Only the destination is swept by the vent-through gas, so the source's checks end here.
      EXPECT_EQ(vent->getSweepStream(), nullptr);
      continue;
    }
    // The gas passing through counts as a sweep and not as displacement, so it must not appear in
    // both.
    EXPECT_EQ(vent->getDisplacedVolume(), 0.0);
    ASSERT_NE(vent->getSweepStream(), nullptr);
    // Differing addresses show that the model holds its own stream. The equal flow below shows
    // that it was copied from the operation's.
    EXPECT_NE(vent->getSweepStream().get(), op->getVentThroughStream());
    const double flow = op->getVentThroughStream()->getMoleFlowRate();
    EXPECT_DOUBLE_EQ(vent->getSweepStream()->getMoleFlowRate(), flow);
    // Writes to the model's stream to prove that the operation's does not follow. The added 1
    // makes the value differ even for a flow of 0, where doubling alone would change nothing.
    vent->getSweepStream()->setMoleFlowRate(2.0 * flow + 1.0);
    EXPECT_DOUBLE_EQ(op->getVentThroughStream()->getMoleFlowRate(), flow);
  }
}

}  // namespace
}  // namespace bw
