// A slurry worked through a separator in drops: the drop count, the drop cycle with its
// washes, discharge and post-discharge wash, the defaults it reports, the units it shares,
// and the volume a charge brings.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "foundation/MaterialHelpers.h"
#include "operations/framework/ConservationCheck.h"
#include "operations/separation/BatchMultiDropCentrifugeModel.h"
#include "support/ContentsTestSupport.h"
#include "support/ModelRows.h"
#include "support/MultiDropFixture.h"
#include "support/ProjectDefaults.h"

namespace bw {
namespace {

using test::kConstantCpLiquidID;
using test::kSodiumChlorideID;
using test::kWaterID;
using test::MultiDropFixture;

constexpr double kStart = 100.0;  // s
constexpr double kWaterMW = 18.01528;

std::vector<const Stream*> streamsNamed(const Model& model, const std::string& prefix) {
  std::vector<const Stream*> found;
  for (const Stream& stream : *model.getStreams())
    if (stream.getDescription().rfind(prefix, 0) == 0) found.push_back(&stream);
  return found;
}

int messageCount(const Model& model, long code) {
  const Array<long>& codes = *model.getMessageCodes();
  return static_cast<int>(std::count(codes.begin(), codes.end(), code));
}

// The (before, after) pair of the unit; -1 when none, -2 when more than one.
int pairOf(const Model& model, const IEquipmentUnit* unit) {
  const Array<Contents>& states = *model.getContentsStates();
  int found = -1;
  for (int i = 0; i + 1 < states.getCount(); i += 2)
    if (states[i].getEquipmentUnit() == unit) found = found == -1 ? i : -2;
  return found;
}

void expectBalanced(const Model& model) {
  const auto faults = findConservationFaults(*model.getContentsStates(), *model.getStreams(), model.getReactingUnits());
  for (const ConservationFault& fault : faults)
    ADD_FAILURE() << fault.unitTag << " " << fault.component << " " << fault.difference;
}

ChargeSpec waterCharge(double kmol, double time, double flow = 0.0) {
  Material water;
  water.createFromMaterialID(kWaterID);
  ChargeSpec charge;
  charge.setMaterial(water);
  charge.setAmount(kmol);
  charge.setChargeTime(time);
  charge.setFlowRate(flow);
  return charge;
}

Contents heldBy(IEquipmentUnit* unit, const std::vector<test::PhaseAmount>& amounts) {
  Contents c = test::makeContents(amounts, 300.0);
  c.setEquipmentUnit(unit);
  c.setTime(kStart);
  return c;
}

class BatchMultiDropCentrifugeModelTest : public ::testing::Test {
 protected:
  Contents separator() const { return heldBy(plant.centrifuge, {}); }

  // A model of that slurry through the centrifuge, the slurry charged over 10 min a drop.
  std::unique_ptr<BatchMultiDropCentrifugeModel> modelOf(const Contents& slurry) {
    auto model = std::make_unique<BatchMultiDropCentrifugeModel>(slurry, separator());
    model->setOperation(&plant.reader);
    ChargeSpec charge;
    charge.setChargeTime(600.0);
    model->setSlurryCharge(charge);
    return model;
  }

  MultiDropFixture plant;
};

// --- Number of drops ---

struct DropCountCase {
  const char* name;
  double waterM3;  // a water slurry of exactly this volume, else the salt slurry below
  double saltKg, waterKg;
  double givenDrops, cakeCapacity, moisture, retention;
  const char* kind;
  int drops;
  long message;
  const char* basis;
};

TEST_F(BatchMultiDropCentrifugeModelTest, CountsTheDropsAndChargesAnEqualShareInEach) {
  const DropCountCase cases[] = {
      {"twice the capacity", 4.0, 0, 0, 0, 0, 1e35, 0, "", 3, 10000218, "Calculated"},
      {"twice the capacity, filter", 4.0, 0, 0, 0, 0, 1e35, 0, "Filter", 3, 10000217, "Calculated"},
      {"two for three capacities", 6.0, 0, 0, 2, 0, 1e35, 0, "", 2, 10000220, "Specified"},
      {"two for three capacities, filter", 6.0, 0, 0, 2, 0, 1e35, 0, "filter", 2, 10000219, "Specified"},
      {"from the cake capacity", 0, 100, 400, 0, 30, 20, 100, "", 5, 0, "Calculated"},
      {"2.5 given", 1.0, 0, 0, 2.5, 0, 1e35, 0, "", 3, 0, "Specified"},
      {"0.5 given", 1.0, 0, 0, 0.5, 0, 1e35, 0, "", 1, 0, "Specified"},
  };
  for (const DropCountCase& c : cases) {
    SCOPED_TRACE(c.name);
    Contents source;
    if (c.waterM3 > 0.0) {
      source = heldBy(plant.slurryVessel, {{LIQUID1, kWaterID, 1.0}});
      source.setVolume(c.waterM3);
    } else {
      source = test::saltSlurry(plant.slurryVessel, c.saltKg, c.waterKg, kStart);
    }
    BatchMultiDropCentrifugeModel model(source, separator());
    model.setOperation(&plant.reader);
    ChargeSpec charge;
    charge.setAmount(source.getMoles());  // all of it, in kmol: the volume stays exact
    charge.setChargeTime(600.0);
    model.setSlurryCharge(charge);
    model.setNumberOfDrops(c.givenDrops);
    model.setCakeCapacityPerDrop(c.cakeCapacity);
    model.setSlurryMoisture(c.moisture);
    model.setSlurrySolidsRetention(c.retention);
    model.setSeparatorKind(c.kind);
    model.run();

    EXPECT_EQ(model.getNumberOfDrops(), c.drops);
    for (long code : {10000217L, 10000218L, 10000219L, 10000220L})
      EXPECT_EQ(messageCount(model, code), code == c.message ? 1 : 0) << code;
    const auto row = test::lastRow(model, "Number of Drops");
    ASSERT_TRUE(row);
    EXPECT_EQ(row->basis, c.basis);
    EXPECT_EQ(row->value, c.drops);

    const auto slurries = streamsNamed(model, "Slurry stream to CB-310 in drop number ");
    ASSERT_EQ(static_cast<int>(slurries.size()), c.drops);
    for (const Stream* stream : slurries)
      EXPECT_NEAR(stream->getTotalMoles(), source.getMoles() / c.drops, 1e-9 * source.getMoles());
    // The whole slurry leaves the source, also for a count that is not whole.
    const int sourcePair = pairOf(model, plant.slurryVessel);
    ASSERT_GE(sourcePair, 0);
    EXPECT_NEAR((*model.getContentsStates())[sourcePair + 1].getNonVaporMoles(), 0.0, 1e-9 * source.getMoles());
    expectBalanced(model);
  }
}

TEST_F(BatchMultiDropCentrifugeModelTest, RefusesADropCountBeyondWhatALoopMayRun) {
  Contents source = heldBy(plant.slurryVessel, {{LIQUID1, kWaterID, 10.0}});
  auto model = modelOf(source);
  model->setNumberOfDrops(5000.0);
  model->run();
  EXPECT_TRUE(test::hasMessageCode(*model, 10000930));
  EXPECT_TRUE(model->getStreams()->isEmpty());
  expectBalanced(*model);
}

// --- The drop cycle ---

TEST_F(BatchMultiDropCentrifugeModelTest, RunsEveryDropThroughWashesDischargeAndPostDischargeWash) {
  const Contents source = test::saltSlurry(plant.slurryVessel, 100.0, 900.0, kStart);
  const Contents receiver = heldBy(plant.receiver, {{LIQUID1, kWaterID, 3.0}});
  const Contents storage = heldBy(plant.storage, {{LIQUID1, kWaterID, 50.0}});
  const Contents inventory = heldBy(plant.inventory, {});
  auto model = modelOf(source);
  ChargeSpec slurryCharge;
  slurryCharge.setChargeTime(600.0);
  slurryCharge.setContents100078(heldBy(plant.passThroughUnit, {}));
  model->setSlurryCharge(slurryCharge);
  model->setNumberOfDrops(3.0);
  model->setSlurryAfterChargeTime(60.0);
  model->setSlurryLiquorDestination(receiver);
  // The first and third wash share the slurry's liquor receiver; the second draws from the
  // storage vessel, which also takes the cake.
  model->setFirstWashCharge(waterCharge(1.0, 60.0));
  model->setFirstWashLiquorDestination(receiver);
  ChargeSpec fromStorage;
  fromStorage.setSourceContents(storage);
  fromStorage.setAmount(2.0);
  fromStorage.setChargeTime(60.0);
  model->setSecondWashCharge(fromStorage);
  model->setSecondWashLiquorDestination(inventory);
  model->setThirdWashCharge(waterCharge(1.0, 0.0, 0.01));
  model->setThirdWashLiquorDestination(receiver);
  model->setDischargeDestination(storage);
  model->setDischargeTime(300.0);
  model->setPostDischargeWashCharge(waterCharge(1.0, 120.0));
  model->setPostDischargeHoldTime(30.0);
  model->setPostDischargeWashDestination(receiver);
  Stream result;
  model->setResultStream(&result);
  model->run();

  expectBalanced(*model);
  EXPECT_TRUE(model->getMessageCodes()->isEmpty());
  const Array<Contents>& states = *model->getContentsStates();
  // The separator, four units each once, and the pass-through unit.
  EXPECT_EQ(states.getCount(), 12);
  for (const IEquipmentUnit* unit : {plant.slurryVessel, plant.receiver, plant.storage, plant.inventory})
    EXPECT_GE(pairOf(*model, unit), 0) << unit->getTag();

  // The receiver's pair starts from what it held before drop 1 and spans every stream
  // touching it.
  const int r = pairOf(*model, plant.receiver);
  EXPECT_NEAR(states[r].getMoles(), 3.0, 1e-12);
  double earliest = 1e35, latest = 0.0;
  for (const Stream& stream : *model->getStreams())
    if (stream.getToUnit() == plant.receiver || stream.getFromUnit() == plant.receiver) {
      earliest = std::min(earliest, stream.getStartTime());
      latest = std::max(latest, stream.getEndTime());
    }
  EXPECT_DOUBLE_EQ(states[r].getTime(), earliest);
  EXPECT_DOUBLE_EQ(states[r + 1].getTime(), latest);

  EXPECT_EQ(streamsNamed(*model, "Spent-wash stream from CB-310 in drop number 1, wash number 3.").size(), 1u);
  EXPECT_EQ(streamsNamed(*model, "Cake discharge stream from CB-310 in drop number 3.").size(), 1u);
  EXPECT_EQ(streamsNamed(*model, "Mother-liquor stream from CB-310 in drop number ").size(), 3u);
  for (const Stream* slurry : streamsNamed(*model, "Slurry stream to "))
    EXPECT_EQ(slurry->getSpecifiedUnit(), plant.passThroughUnit);

  // The post-discharge wash: 1 kmol over 120 s in and out, the separator unchanged but
  // later by 120 s and the hold.
  const auto inflows = streamsNamed(*model, "Wash stream to CB-310 in drop number 2.");
  const auto outflows = streamsNamed(*model, "Spent-wash stream from CB-310 in drop number 2.");
  ASSERT_EQ(inflows.size(), 1u);
  ASSERT_EQ(outflows.size(), 1u);
  EXPECT_DOUBLE_EQ(inflows[0]->getMoleFlowRate(), 1.0 / 120.0);
  EXPECT_DOUBLE_EQ(outflows[0]->getMoleFlowRate(), 1.0 / 120.0);
  EXPECT_DOUBLE_EQ(outflows[0]->getEndTime() - outflows[0]->getStartTime(), 120.0);
  EXPECT_EQ(outflows[0]->getToUnit(), plant.receiver);
  const Contents* discharged = model->getContentsAfterDischarge();
  const Contents* rinsed = model->getContentsAfterPostDischargeWash();
  ASSERT_TRUE(discharged && rinsed);
  EXPECT_EQ(rinsed->getMoles(), discharged->getMoles());
  EXPECT_DOUBLE_EQ(rinsed->getTime() - discharged->getTime(), 150.0);
  EXPECT_DOUBLE_EQ(model->getPostDischargeWashTime(), 450.0);
  EXPECT_DOUBLE_EQ(result.getMoleFlowRate(), 1.0 / 120.0);

  for (const Contents* snapshot :
       {model->getInitialContents(), model->getContentsAfterSlurryCharge(), model->getContentsAfterFirstWash(),
        model->getContentsAfterSecondWash(), model->getContentsAfterThirdWash(), model->getFinalContents()})
    EXPECT_NE(snapshot, nullptr);
  EXPECT_GT(model->getDischargedCakeVolume(), 0.0);
  EXPECT_DOUBLE_EQ(model->getDuration(), states[1].getTime() - kStart);
}

TEST_F(BatchMultiDropCentrifugeModelTest, ReportsDefaultsOnTheFirstDropOnly) {
  const Contents source = test::saltSlurry(plant.slurryVessel, 100.0, 900.0, kStart);
  auto model = modelOf(source);
  ChargeSpec both;
  both.setChargeTime(600.0);
  both.setFlowRate(0.01);
  model->setSlurryCharge(both);
  model->setNumberOfDrops(3.0);
  model->setSlurryMoisture(99.0);  // more than the cake can hold
  model->setFirstWashCharge(waterCharge(1.0, 0.0));
  model->setSecondWashCharge(waterCharge(1.0, 0.0));
  model->run();

  EXPECT_EQ(messageCount(*model, 10000213), 1);
  EXPECT_EQ(messageCount(*model, 10000211), 1);  // the first wash only
  EXPECT_EQ(messageCount(*model, 10000214), 1);
  EXPECT_EQ(messageCount(*model, 10000212), 3);  // every drop
  EXPECT_EQ(test::rowCount(*model, "Volumetric flowrate"), 2);
  EXPECT_EQ(test::rowCount(*model, "Mass flowrate"), 1);
  EXPECT_EQ(test::rowCount(*model, "Percent Moisture in First Wash Cake"), 1);
  EXPECT_EQ(test::rowCount(*model, "Percent Moisture in Second Wash Cake"), 1);
  EXPECT_EQ(test::rowCount(*model, "Percent Moisture in Slurry Charge"), 0);
  // The slurry over the default volumetric flow, each drop.
  const auto slurries = streamsNamed(*model, "Slurry stream to ");
  ASSERT_EQ(slurries.size(), 3u);
  Contents share = removeVaporPhase(source);
  share.setMoles(share.getMoles() / 3.0);
  EXPECT_NEAR(slurries[0]->getEndTime() - slurries[0]->getStartTime(),
              share.getVolume() / MultiDropFixture::kVolumeFlowDefault, 1e-6);
  // The default discharge rate.
  const auto discharges = streamsNamed(*model, "Cake discharge stream from ");
  ASSERT_EQ(discharges.size(), 3u);
  EXPECT_NEAR(discharges[0]->getMassFlowRate(), MultiDropFixture::kDischargeFlowDefault, 1e-9);
  expectBalanced(*model);
}

TEST_F(BatchMultiDropCentrifugeModelTest, DefaultsTheSlurryRetentionWithARowUnlessTheCountAlreadyDid) {
  for (const bool fromCakeCapacity : {false, true}) {
    SCOPED_TRACE(fromCakeCapacity);
    const Contents source = test::saltSlurry(plant.slurryVessel, 100.0, 400.0, kStart);
    auto model = modelOf(source);
    if (fromCakeCapacity) model->setCakeCapacityPerDrop(200.0);
    else model->setNumberOfDrops(1.0);
    model->run();
    EXPECT_EQ(test::rowCount(*model, "Solids Separation in the Slurry Charge"), fromCakeCapacity ? 0 : 1);
    // Either way a fifth of the salt leaves with the mother liquor.
    double lost = 0.0;
    for (const Stream* liquor : streamsNamed(*model, "Mother-liquor stream from "))
      lost += liquor->getComponentMoles(PureComponent(kSodiumChlorideID));
    EXPECT_NEAR(lost, source.getComponentMoles(PureComponent(kSodiumChlorideID)) * 0.2, 1e-9);
    expectBalanced(*model);
  }
}

TEST_F(BatchMultiDropCentrifugeModelTest, DischargesAtTheGivenMassFlowOverTheTransferMolecularWeight) {
  // A cake of Test Oil (100 kg/kmol): its split row keeps it all.
  const Contents source = heldBy(plant.slurryVessel, {{LIQUID2, kConstantCpLiquidID, 2.0}});
  auto model = modelOf(source);
  model->setNumberOfDrops(1.0);
  Array<PureComponent> components;
  components.add(PureComponent(kConstantCpLiquidID));
  Array<std::string> phases;
  phases.add("LIQUID2");
  Array<double> percents;
  percents.add(0.0);
  model->setSlurryComponentSplit(components, phases, percents, "SlurryMotherLiquor");
  model->setDischargeFlowRate(360.0 / 3600.0);
  model->run();
  const auto discharges = streamsNamed(*model, "Cake discharge stream from ");
  ASSERT_EQ(discharges.size(), 1u);
  EXPECT_NEAR(discharges[0]->getMoleFlowRate(), 0.001, 1e-12);
  EXPECT_NEAR(discharges[0]->getTotalMoles(), 2.0, 1e-12);
  expectBalanced(*model);
}

TEST_F(BatchMultiDropCentrifugeModelTest, ACakeSideSplitIsWhatStaysAndAnAbsentRowIsNamed) {
  const Contents source = heldBy(plant.slurryVessel, {{LIQUID1, kWaterID, 10.0}, {LIQUID2, kConstantCpLiquidID, 1.0}});
  auto model = modelOf(source);
  model->setNumberOfDrops(1.0);
  Array<PureComponent> components;
  components.add(PureComponent(kWaterID));
  components.add(PureComponent(kSodiumChlorideID));
  Array<std::string> phases;
  phases.add("liquid");
  phases.add("SOLID");
  Array<double> percents;
  percents.add(30.0);
  percents.add(50.0);
  model->setSlurryComponentSplit(components, phases, percents, "slurrycake");
  model->run();
  const auto liquors = streamsNamed(*model, "Mother-liquor stream from ");
  ASSERT_EQ(liquors.size(), 1u);
  EXPECT_NEAR(liquors[0]->getComponentMoles(PureComponent(kWaterID)), 7.0, 1e-9);
  EXPECT_NEAR(liquors[0]->getComponentMoles(PureComponent(kConstantCpLiquidID)), 0.0, 1e-12);
  const auto absent = test::messageTexts(*model, 10000227);
  ASSERT_EQ(absent.size(), 1u);
  EXPECT_NE(absent[0].find("Solid"), std::string::npos) << absent[0];
  expectBalanced(*model);
}

TEST_F(BatchMultiDropCentrifugeModelTest, AnEmptiedSeparatorAppendsNoDischarge) {
  // Water alone without a cake to hold it: everything leaves as mother liquor.
  const Contents source = heldBy(plant.slurryVessel, {{LIQUID1, kWaterID, 10.0}});
  auto model = modelOf(source);
  model->setNumberOfDrops(2.0);
  model->setSlurryMoisture(0.0);
  model->run();
  EXPECT_TRUE(streamsNamed(*model, "Cake discharge stream from ").empty());
  ASSERT_NE(model->getContentsAfterDischarge(), nullptr);
  EXPECT_NEAR(model->getContentsAfterDischarge()->getMoles(), 0.0, 1e-12);
  expectBalanced(*model);
}

TEST_F(BatchMultiDropCentrifugeModelTest, AWashOfNothingMakesNoStreamsAndNoSnapshot) {
  const Contents source = test::saltSlurry(plant.slurryVessel, 100.0, 900.0, kStart);
  auto model = modelOf(source);
  model->setNumberOfDrops(2.0);
  model->setFirstWashCharge(waterCharge(1.0, 60.0));
  model->setSecondWashCharge(waterCharge(0.0, 60.0));
  model->run();
  EXPECT_NE(model->getContentsAfterFirstWash(), nullptr);
  EXPECT_EQ(model->getContentsAfterSecondWash(), nullptr);
  EXPECT_EQ(streamsNamed(*model, "Wash stream to ").size(), 2u);
  for (const Stream& stream : *model->getStreams())
    EXPECT_EQ(stream.getDescription().find("wash number 2"), std::string::npos) << stream.getDescription();
  expectBalanced(*model);
}

TEST_F(BatchMultiDropCentrifugeModelTest, AShortWashSourceGivesWhatItHoldsThenIsSkipped) {
  // 1 kmol in the source for 2 kmol a drop: drop 1 takes it all, drop 2 finds it empty.
  const Contents oddTagSource = heldBy(plant.oddTagUnit, {{LIQUID1, kWaterID, 1.0}});
  const Contents source = test::saltSlurry(plant.slurryVessel, 100.0, 900.0, kStart);
  auto model = modelOf(source);
  model->setNumberOfDrops(2.0);
  ChargeSpec wash;
  wash.setSourceContents(oddTagSource);
  wash.setAmount(2.0);
  wash.setChargeTime(60.0);
  model->setFirstWashCharge(wash);
  model->run();

  const auto shortTexts = test::messageTexts(*model, 10000225);
  const auto emptyTexts = test::messageTexts(*model, 10000317);
  ASSERT_EQ(shortTexts.size(), 1u);
  ASSERT_EQ(emptyTexts.size(), 1u);
  EXPECT_NE(shortTexts[0].find("T-%s%1"), std::string::npos) << shortTexts[0];
  EXPECT_NE(emptyTexts[0].find("T-%s%1"), std::string::npos) << emptyTexts[0];
  const auto washes = streamsNamed(*model, "Wash stream to ");
  ASSERT_EQ(washes.size(), 1u);
  EXPECT_NEAR(washes[0]->getTotalMoles(), 1.0, 1e-12);
  EXPECT_EQ(washes[0]->getFromUnit(), plant.oddTagUnit);
  const int sourcePair = pairOf(*model, plant.oddTagUnit);
  ASSERT_GE(sourcePair, 0);
  EXPECT_NEAR((*model->getContentsStates())[sourcePair + 1].getNonVaporMoles(), 0.0, 1e-12);
  expectBalanced(*model);
}

TEST_F(BatchMultiDropCentrifugeModelTest, APercentWashAmountIsAShareOfItsSource) {
  const Contents storage = heldBy(plant.storage, {{LIQUID1, kWaterID, 10.0}});
  const Contents source = test::saltSlurry(plant.slurryVessel, 100.0, 900.0, kStart);
  auto model = modelOf(source);
  model->setNumberOfDrops(1.0);
  ChargeSpec wash;
  wash.setSourceContents(storage);
  wash.setAmount(30.0);
  wash.setAmountUnit("Percent");
  wash.setChargeTime(60.0);
  model->setThirdWashCharge(wash);
  model->run();
  const auto washes = streamsNamed(*model, "Wash stream to ");
  ASSERT_EQ(washes.size(), 1u);
  EXPECT_NEAR(washes[0]->getTotalMoles(), 3.0, 1e-12);
  expectBalanced(*model);
}

TEST_F(BatchMultiDropCentrifugeModelTest, ZeroDefaultFlowsMoveNothingAndLeaveTheCakeInPlace) {
  // Read before the model asks for any default.
  plant.runSql(plant.projectPath(), test::defaultsSql({{36, 0.0, "Cubic m/h"}, {116, 0.0, "kg/h"}}));
  const Contents source = test::saltSlurry(plant.slurryVessel, 100.0, 900.0, kStart);
  auto model = modelOf(source);
  model->setNumberOfDrops(2.0);
  model->setFirstWashCharge(waterCharge(1.0, 0.0));  // neither time nor flow: the default
  model->run();
  EXPECT_TRUE(streamsNamed(*model, "Wash stream to ").empty());
  EXPECT_TRUE(streamsNamed(*model, "Cake discharge stream from ").empty());
  EXPECT_EQ(streamsNamed(*model, "Slurry stream to ").size(), 2u);
  for (const Stream& stream : *model->getStreams()) {
    EXPECT_TRUE(std::isfinite(stream.getMoleFlowRate())) << stream.getDescription();
    EXPECT_TRUE(std::isfinite(stream.getEndTime())) << stream.getDescription();
  }
  // Both drops' cakes stay in the separator.
  const Contents& separatorAfter = (*model->getContentsStates())[1];
  EXPECT_GT(separatorAfter.getPhaseMoles(SOLID), 0.0);
  EXPECT_TRUE(std::isfinite(separatorAfter.getTime()));
  expectBalanced(*model);
}

// --- Cells ---

TEST_F(BatchMultiDropCentrifugeModelTest, SplitsEachCellPhaseByItsRowOrTheDefault) {
  const Contents cells = heldBy(plant.centrifuge, {{CELL1, kSodiumChlorideID, 10.0}, {CELL2, kSodiumChlorideID, 10.0}});
  struct Case {
    const char* name;
    std::vector<std::string> names;
    std::vector<double> percents;
    const char* side;
    double retention;
    double cell1Kept, cell2Kept;
  };
  const Case cases[] = {
      {"cake rows", {"cell1", "Cell2"}, {30.0, 60.0}, "Cake", 0.0, 3.0, 6.0},
      {"liquor rows", {"CELL1", "CELL2"}, {30.0, 60.0}, "motherliquor", 0.0, 7.0, 4.0},
      {"CELL1 rows only", {"CELL1"}, {30.0}, "Cake", 50.0, 3.0, 8.0},
      {"no rows, a retention", {}, {}, "", 50.0, 5.0, 8.0},
      {"last row wins", {"CELL1", "CELL1"}, {30.0, 40.0}, "Cake", 0.0, 4.0, 8.0},
  };
  BatchMultiDropCentrifugeModel model(cells, cells);
  model.setOperation(&plant.reader);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BatchMultiDropCentrifugeModel::CellSplit split;
    for (const std::string& name : c.names) split.names.add(name);
    for (double percent : c.percents) split.percents.add(percent);
    split.side = c.side;
    Contents liquor, cake;
    model.splitCells(cells, split, c.retention, liquor, cake);
    EXPECT_NEAR(cake.getPhaseMoles(CELL1), c.cell1Kept, 1e-12);
    EXPECT_NEAR(cake.getPhaseMoles(CELL2), c.cell2Kept, 1e-12);
    EXPECT_NEAR(liquor.getPhaseMoles(CELL1) + cake.getPhaseMoles(CELL1), 10.0, 1e-12);
    EXPECT_NEAR(liquor.getPhaseMoles(CELL2) + cake.getPhaseMoles(CELL2), 10.0, 1e-12);
  }
}

// --- Charge volume ---

TEST_F(BatchMultiDropCentrifugeModelTest, AnInventorySourceTakesTheChargedMaterialsDensity) {
  const ChargeSpec water = waterCharge(5.0, 60.0);
  Material material;
  material.createFromMaterialID(kWaterID);
  EXPECT_NEAR(getChargeVolume(plant.inventory, &water), 5.0 / material.getDensity(), 1e-12);
  EXPECT_NEAR(getChargeVolume(nullptr, &water), 5.0 / material.getDensity(), 1e-12);
  ChargeSpec noMaterial;
  noMaterial.setAmount(5.0);
  EXPECT_EQ(getChargeVolume(plant.inventory, &noMaterial), 0.0);
  EXPECT_EQ(getChargeVolume(plant.inventory, nullptr), 0.0);
}

}  // namespace
}  // namespace bw
