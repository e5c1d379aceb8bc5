// Every model checks its own balance where its run ends, whoever runs it: one real model of
// each family, run directly (no operation stores it), with a fault put into its results: its
// first stream between units it gave states carries 1 % more than its source gives. The
// conservation listener then fails the running test, and the model holds error 10000900.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "equipment/BatchEquipmentUnit.h"
#include "equipment/ContEquipmentUnit.h"
#include "foundation/EquipmentUnitList.h"
#include "foundation/MaterialHelpers.h"
#include "foundation/Stream.h"
#include "operations/columns/ColumnPassModels.h"
#include "operations/framework/ChargeSpec.h"
#include "operations/framework/Operation.h"
#include "operations/reaction/BatchYieldReactModel.h"
#include "operations/separation/BatchFilterInPlace.h"
#include "operations/separation/BatchFilterInPlaceModel.h"
#include "operations/solids/BatchClassify.h"
#include "operations/solids/BatchClassifyModel.h"
#include "operations/thermal/BatchTransferHeatExchangerModel.h"
#include "operations/transfer/BatchTransferModel.h"
#include "operations/vessel/BatchVentModel.h"
#include "submodels/material/SubModelTransfer.h"
#include "support/CakeFilterFixture.h"
#include "support/ClassifierFixture.h"
#include "support/CleaningFixture.h"
#include "support/ColumnFixture.h"
#include "support/ContentsTestSupport.h"
#include "support/ContinuousFeedFixture.h"
#include "support/HeatSubModelFixture.h"
#include "support/PassThroughContinuous.h"
#include "support/RaisedStreamProbe.h"
#include "support/ReactFixture.h"
#include "support/TestEquipmentUnit.h"
#include "support/TransferFixture.h"
#include "support/VesselGasFixture.h"

namespace bw {
namespace {

// Compares pointers, so a state counts only when it refers to this very unit object. A null unit,
// the open end of a stream, holds no states.
bool holdsStates(const Model& model, const IEquipmentUnit* unit) {
  if (!unit) return false;
  for (const Contents& state : *model.getContentsStates())
    if (state.getEquipmentUnit() == unit) return true;
  return false;
}

using Outcome = test::ProbeOutcome;

// Runs `run`, with `raise` under a probe that raises the first stream of `model` that
// touches a unit with states, and collects what the listener reported while it ran.
Outcome runWithRaisedStream(Model& model, const std::function<void()>& run, bool raise) {
  return test::runWithRaisedStream(model, run, raise, [](Model& finished) -> Stream* {
    for (Stream& s : *finished.getStreams()) {
      // One end with states is enough, so a charge that comes from no unit can still qualify
      // through the vessel it enters.
      if (!holdsStates(finished, s.getFromUnit()) && !holdsStates(finished, s.getToUnit())) continue;
      // A percentage added to an empty stream changes nothing and would unbalance nothing, so the
      // search goes on to a stream that carries moles.
      if (s.getTotalMoles() > 0.0) return &s;
    }
    // Null means there is nothing to raise. The test asserts on `raised`, so a family whose model
    // makes no suitable stream cannot pass unnoticed.
    return nullptr;
  });
}

// kmol of a material over the charge time (s), from no unit.
ChargeSpec inventoryCharge(long materialID, double kmol, double seconds) {
  // The material is read first because the spec is given the filled material, not its ID.
  Material material;
  material.createFromMaterialID(materialID);
  ChargeSpec spec;
  spec.setMaterial(material);
  spec.setAmount(kmol);
  spec.setChargeTime(seconds);
  return spec;
}

// Moves 60 % of the source's contents in 600 s. As in the other builders, the fixture and the
// units are locals, so the run has to finish before the return; only the outcome leaves the
// function.
Outcome transferFamily(bool raise) {
  test::ChargeTransferFixture fixture;
  BatchEquipmentUnit* from = fixture.vessel(101, test::testLiquidContents(10.0));
  BatchEquipmentUnit* to = fixture.vessel(1104);
  // Both vessels' last contents are dereferenced, so each must already have some when the model is
  // built.
  BatchTransferModel model(*from->getLastContentsAtEnd(), *to->getLastContentsAtEnd());
  model.setPercent(60.0);
  model.setTransferTime(600.0);
  return runWithRaisedStream(model, [&] { model.run(); }, raise);
}

// Vents air at 2e5 Pa, about twice atmospheric pressure, so that there is gas to drive out and the
// vent stream is not empty.
Outcome vesselFamily(bool raise) {
  test::VesselGasFixture fixture;
  BatchEquipmentUnit* unit = fixture.vessel(test::kHalfCubicVessel, test::airAt(2e5, 0.5, 300.0));
  unit->disableDefaultPressure();
  BatchVentModel model(*unit->getLastContentsAtEnd());
  model.setVentTime(100.0);
  return runWithRaisedStream(model, [&] { model.run(); }, raise);
}

// Sends half of a medium under nitrogen through an exchanger into a second vessel.
Outcome thermalFamily(bool raise) {
  test::CleaningFixture fixture;
  BatchEquipmentUnit* source = fixture.vessel(test::kCleanedVesselId);
  BatchEquipmentUnit* destination = fixture.vessel(test::kReceiverIds[0]);
  source->disableDefaultPressure();
  destination->disableDefaultPressure();
  const Contents s = test::CleaningFixture::mediumUnderNitrogen(10.0, source, 100.0, 298.15);
  Contents t;
  // The destination is given only a unit and a time. The 100 matches the value passed for the
  // source contents, so both sides start together.
  t.setEquipmentUnit(destination);
  t.setTime(100.0);
  BatchTransferHeatExchangerModel model(&s, &t);
  model.setPercent(50.0);
  model.setDuration(600.0);
  model.setHeatExchangerUnit(fixture.vessel(test::kExchangerId));
  return runWithRaisedStream(model, [&] { model.run(); }, raise);
}

// Holds 5 kmol of the reactant and charges 1 kmol more during the first 600 s of an 1800 s
// reaction.
Outcome reactionFamily(bool raise) {
  test::ReactFixture fixture;
  std::unique_ptr<test::TestEquipmentUnit> vessel = test::makeFiveSquareMetreVessel();
  Contents held = test::makeContents({{LIQUID1, test::kReactantX, 5.0}}, 298.15);
  // The contents keep a plain pointer; the unique_ptr above owns the vessel and must stay alive
  // until the run is over.
  held.setEquipmentUnit(vessel.get());
  BatchYieldReactModel model;
  model.setContents(held);
  model.setReactionTime(1800.0);
  model.setHeatMode("none");
  Array<ChargeSpec> charges;
  // This is the only charge in the list. It has no source unit, so its stream can be picked only
  // through the vessel it enters.
  charges.add(inventoryCharge(test::kReactantX, 1.0, 600.0));
  model.setChargeList(charges);
  return runWithRaisedStream(model, [&] { model.run(); }, raise);
}

// Filters a slurry in its own vessel and sends the filtrate to a receiver.
Outcome separationFamily(bool raise) {
  test::CakeFilterFixture fixture;
  fixture.addOperation(97, 21, "Drain");
  std::unique_ptr<BatchFilterInPlace> op = fixture.make<BatchFilterInPlace>(97, "Drain", 21);
  Contents vessel = test::cakeSlurry(10.0, 1002.5);
  vessel.setEquipmentUnit(fixture.vessel(test::kSlurryVesselId));
  Contents receiver;
  receiver.setEquipmentUnit(fixture.vessel(test::kFiltrateReceiverId));
  BatchFilterInPlaceModel model;
  // The model gets a plain pointer, so `op` has to stay in scope for the whole run.
  model.setOperation(op.get());
  model.setVesselContents(vessel);
  model.setDestinationContents(receiver);
  model.setFiltrationTime(600.0);
  model.setTransferFlowRate(0.002);
  // All solids stay in the cake, and a moisture of 20 % holds some liquid back with them.
  model.setPercentSolidsInCake(100.0);
  model.setPercentMoisture(20.0);
  return runWithRaisedStream(model, [&] { model.run(); }, raise);
}

// Splits a sized feed between two outlets, an overflow and an underflow.
Outcome solidsFamily(bool raise) {
  test::ClassifierFixture fixture;
  fixture.addOperation(68, 68, "Classify");
  std::unique_ptr<BatchClassify> op = fixture.make<BatchClassify>(68, "Classify", 68);
  BatchClassifyModel model;
  model.setOperation(op.get());
  model.setClassifierUnit(fixture.vessel(test::kClassifierId));
  // The three class fractions add up to 1: 0.2 + 0.3 + 0.5.
  Contents feed = test::ClassifierFixture::sizedFeed(100.0, test::ClassifierFixture::classes(0.2, 0.3, 0.5));
  feed.setEquipmentUnit(fixture.vessel(test::kPowderVesselId));
  model.setFeedContents(feed);
  model.setSplitPercent(40.0);
  // Names the outlet that the 40 % applies to, which leaves 60 % of the feed for the underflow.
  model.setSplitStream("Overflow Stream");
  model.setClassifyTime(3600.0);
  // The two outlets differ only in label, unit and setter, so one loop builds both.
  for (auto [unit, overflow] : {std::pair{test::kReceiverId, true}, std::pair{test::kUnderflowVesselId, false}}) {
    TransferSpec outlet(op.get(), overflow ? "Coarse" : "Fines", 3, unit, "CL-1");
    Contents empty;
    empty.setEquipmentUnit(fixture.vessel(unit));
    // Each outlet starts from empty contents that name its unit, which ties the outlet's stream to
    // a vessel.
    outlet.setFirstContents(empty);
    if (overflow)
      model.setOverflowTransfer(outlet);
    else
      model.setUnderflowTransfer(outlet);
  }
  return runWithRaisedStream(model, [&] { model.run(); }, raise);
}

// Passes a solute charge over a column packed in water.
Outcome columnsFamily(bool raise) {
  test::ColumnFixture fixture;
  Contents water = test::componentContents(test::kWaterID, LIQUID1, 1.0);
  water.setVolume(1.0);
  // Dividing the water's volume of 1 by the fill factor sizes the column so that the water takes
  // up exactly that fraction of it.
  BatchEquipmentUnit* column = fixture.packedColumn(test::kColumnId, water, 1.0 / test::kColumnFillFactor);
  Material solute;
  solute.createFromMaterialID(test::kSoluteID);
  ChargeSpec spec;
  spec.setMaterial(solute);
  // The amount is in kmol, so half a cubic metre of solute is converted with its molar density.
  spec.setAmount(0.5 * solute.getDensity());
  spec.setChargeTime(600.0);
  BatchEquilibriateColumnModel model;
  model.setColumnContents(*Operation::currentContentsOf(column));
  model.setChargeSpec(spec);
  return runWithRaisedStream(model, [&] { model.run(); }, raise);
}

// Feeds a continuous unit from one batch vessel and collects in another.
Outcome continuousFamily(bool raise) {
  test::ContinuousFeedFixture fixture;
  const Contents held = test::testLiquidOfVolume(1.0);
  BatchEquipmentUnit* source = fixture.vessel(test::kFeedVesselId, held);
  BatchEquipmentUnit* receiver = fixture.vessel(test::kProductVesselId);
  ContEquipmentUnit unit(*test::TestEquipmentUnit::read(test::kContinuousFilterId));
  Stream feed = createStreamWithoutVapor(held);
  // The interval lasts 1200 - 200 = 1000 s. Dividing the moles held by 1000 therefore feeds the
  // whole contents once, and 1 m3 over 1000 s is the 0.001 m3/s handed to the model below. Change
  // these numbers together.
  feed.initInterval(200.0, 1200.0);
  feed.setMoleFlowRate(held.getMoles() / 1000.0);
  feed.setFromUnits(EquipmentUnitList(source));
  feed.setToUnits(EquipmentUnitList(&unit));
  test::PassThroughModel model(source, receiver);
  model.setFeedStream(feed, 0.001, "Cubic m/s");
  return runWithRaisedStream(model, [&] { model.run(); }, raise);
}

// Runs a sub-model on its own, with a transfer read from the fixture's records.
Outcome subModelFamily(bool raise) {
  test::TransferFixture fixture;
  Contents contents = test::makeContents({{LIQUID1, test::TransferFixture::kTestOilID, 10.0}});
  contents.setEquipmentUnit(fixture.receiver);
  Array<TransferSpec> transfers;
  transfers.add(fixture.readTransfer(test::TransferFixture::kToStorageGroup));
  SubModelTransfer model;
  model.setOperation(&fixture.feed);
  model.setContents(contents);
  model.setTransfers(transfers);
  return runWithRaisedStream(model, [&] { model.run(); }, raise);
}

TEST(ModelRunCheck, AFaultInAnyFamilysModelFailsThroughTheListener) {
  // The builders are stored as functions, not as finished models, so that every call starts from a
  // new fixture and a new model.
  const std::pair<const char*, Outcome (*)(bool)> families[] = {
      {"transfer", transferFamily},     {"vessel", vesselFamily},         {"thermal", thermalFamily},
      {"reaction", reactionFamily},     {"separation", separationFamily}, {"solids", solidsFamily},
      {"columns", columnsFamily},       {"continuous", continuousFamily}, {"sub-models", subModelFamily},
  };
  for (const auto& [family, run] : families) {
    SCOPED_TRACE(family);
    // The untouched run comes first. It shows that the family's balance closes by itself, so a
    // failure in the second run can only come from the raised stream.
    const Outcome clean = run(false);
    EXPECT_EQ(clean.listenerFailures, 0);
    EXPECT_FALSE(clean.reportedByModel);
    const Outcome raised = run(true);
    // Without a raised stream the two checks below would say nothing about the listener, so the
    // test stops here.
    ASSERT_TRUE(raised.raised) << "the model made no stream between its units";
    // The fault has to show up twice: as a failure from the listener and as an error held by the
    // model.
    EXPECT_GT(raised.listenerFailures, 0);
    EXPECT_TRUE(raised.reportedByModel);
  }
}

}  // namespace
}  // namespace bw
