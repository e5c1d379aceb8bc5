// The filter-dryer cycle on FD-301: stages chained through the cake the unit holds, skipped
// stages repeating it, the other units' pairs merged per unit, the heel against the dry
// cake.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "foundation/MaterialHelpers.h"
#include "operations/framework/ConservationCheck.h"
#include "operations/separation/BatchFilterDryModel.h"
#include "support/ChargeTransferFixture.h"
#include "support/ContentsTestSupport.h"
#include "support/FilterDryerFixture.h"
#include "support/HeatSubModelFixture.h"
#include "support/ModelRows.h"

namespace bw {
namespace {

using test::FilterDryerFixture;
using test::kSodiumChlorideID;
using test::kWaterID;

// Kilograms divided by this give kilomoles, so 100 kg of salt is about 1.711 kmol. The cake masses
// below are checked to 1e-9 kg, so it must agree with the weight the component data holds.
constexpr double kSaltMolecularWeight = 58.44277;
// Compared as a whole with the last message, so any change of wording in the model has to be
// repeated here.
constexpr char kHeelNote[] =
    "Note: The filter dryer equipment may be too large as the heel is more than 10% of the final dry cake amount.";

// The streamed details read faults.front(), which is only valid on a non-empty list. The test
// library evaluates them only when the expectation fails, that is, when there is at least one
// fault.
void expectBalanced(const Model& model) {
  const auto faults = findConservationFaults(*model.getContentsStates(), *model.getStreams(), {});
  EXPECT_TRUE(faults.empty()) << faults.front().unitTag << " " << faults.front().component << " "
                              << faults.front().difference;
}

// One entry per state in the model's order, so a unit with a begin and an end state appears twice
// in a row. Comparing the list checks both the order of the units and the pairing.
std::vector<const IEquipmentUnit*> unitsOf(const Model& model) {
  std::vector<const IEquipmentUnit*> units;
  for (const Contents& state : *model.getContentsStates()) units.push_back(state.getEquipmentUnit());
  return units;
}

// The members start and receiver hold no material, only the unit they stand for. A test that wants
// other units must rebind them before prepare(), which passes them on to the models.
class BatchFilterDryModelTest : public ::testing::Test {
 protected:
  BatchFilterDryModelTest() {
    start.setEquipmentUnit(fixture.filterDryer);
    receiver.setEquipmentUnit(fixture.receiver);
  }

  // The slurry of V-901 filtered into FD-301, its mother liquor to V-801; no other stage on.
  void prepare(BatchFilterDryModel& model, const Contents& slurry, SubModelFilter* twin = nullptr) {
    // Call this before dry(): it switches the drying off, and a later call of it would undo that
    // helper.
    model.setOperation(&fixture.reader);
    model.setFilterDryerContents(start);
    model.setDryingStage(0);
    // The twin gets exactly the inputs of the cycle's own filtration. Run alone, it gives the
    // cake, duration, rows and messages that the cycle is expected to reproduce. Without a twin
    // the null entry is skipped.
    for (SubModelFilter* filter : {&model.filtration(), twin}) {
      if (!filter) continue;
      filter->setOperation(&fixture.reader);
      filter->setSourceContents(slurry);
      filter->setFilterContents(start);
      filter->setFiltrateReceiverContents(receiver);
      filter->setSlurryCharge(charge);
    }
  }

  // The spent wash may go to the same unit as the filtrate, which is how the merging of two
  // stages' pairs is provoked.
  void washWithWater(BatchFilterDryModel& model, const Contents& spentWashReceiver) {
    model.setWashStage();
    model.washing().setOperation(&fixture.reader);
    model.washing().setWashSolventCharge(fixture.read(FilterDryerFixture::kWashGroup));
    model.washing().setSpentWashReceiverContents(spentWashReceiver);
    model.washing().setNumberOfWashes(1.0);
  }

  // Dries to zero moisture in one hour at atmospheric pressure. Tests that need other conditions
  // set them after this call, since it would overwrite them.
  void dry(BatchFilterDryModel& model) {
    model.setDryingStage(1);
    model.drying().setOperation(&fixture.reader);
    model.drying().setMoistureContent(0.0);
    model.drying().setDryingTime(3600.0);
    model.drying().setDryingPressure(101325.0);
  }

  // A slurry of that mass of salt alone, fully kept in the cake.
  Contents saltSlurry(double kg) {
    // With salt as the only component and no liquid, the cake mass equals kg exactly once every
    // solid is kept.
    return test::makeContents({{SOLID, kSodiumChlorideID, kg / kSaltMolecularWeight}}, 300.0);
  }

  // Must stay the first member: members are initialised in the order of declaration, and charge
  // below is read from it.
  FilterDryerFixture fixture;
  // The heel test compares result rows with kilograms, so the mass unit is fixed here and not left
  // to whatever was set before.
  test::ScopedDisplayUnits units{{{"Time", "s"}, {"Mass", "kg"}, {"VolumeFlowRate", "Cubic m/s"}}};
  ChargeSpec charge = fixture.read(FilterDryerFixture::kSlurryGroup);
  Contents start;
  Contents receiver;
};

TEST_F(BatchFilterDryModelTest, FiltrationAloneGivesTheOtherUnitsThenTheFilterDryerPair) {
  const Contents slurry = test::slurryOf(fixture.storage, 50.0);
  BatchFilterDryModel model;
  SubModelFilter twin;
  prepare(model, slurry, &twin);
  ASSERT_EQ(model.run(), 0);
  ASSERT_EQ(twin.run(), 0);

  // States come in begin and end pairs, so index 3 is the end state of the filter's second pair,
  // the cake it leaves.
  const Contents& cake = (*twin.getContentsStates())[3];
  ASSERT_EQ(cake.getEquipmentUnit(), fixture.filterDryer);
  // The slurry charge names INV-501 as its specified unit.
  EXPECT_EQ(unitsOf(model), (std::vector<const IEquipmentUnit*>{fixture.storage, fixture.storage, fixture.receiver,
                                                                fixture.receiver, fixture.inventory,
                                                                fixture.inventory, fixture.filterDryer,
                                                                fixture.filterDryer}));
  // Four units with two states each make eight. The filter-dryer comes last, so 6 is its state
  // before the cycle, still empty, and 7 its state after it.
  const Array<Contents>& states = *model.getContentsStates();
  ASSERT_EQ(states.getCount(), 8);
  EXPECT_EQ(states[6].getMoles(), 0.0);
  // The vent after the stages may draw gas into the unit; the cake itself is the stage's.
  EXPECT_NEAR(removeVaporPhase(states[7]).getMoles(), removeVaporPhase(cake).getMoles(), 1e-12);
  // Compared exactly, because with the other stages off nothing may be added to the filtration's
  // time.
  EXPECT_EQ(model.getDuration(), twin.getDuration());
  EXPECT_GT(model.getDuration(), 0.0);
  // A stage that is off passes its input on, so all three results repeat the filtered cake.
  for (const Contents& result : {model.getContentsAfterWashing(), model.getContentsAfterDrying(),
                                 model.getContentsAfterHeating()})
    EXPECT_NEAR(result.getMoles(), cake.getMoles(), 1e-12);
  ASSERT_NE(model.getSlurryStream(), nullptr);
  EXPECT_EQ(model.getSlurryStream()->getToUnit(), fixture.filterDryer);
  EXPECT_EQ(test::rowDescriptionsOf(model), test::rowDescriptionsOf(twin));
  expectBalanced(model);
}

TEST_F(BatchFilterDryModelTest, AnEmptyCakeSkipsTheLaterStages) {
  // The source holds nothing: the filtration leaves an empty filter-dryer behind.
  Contents empty;
  // The unit is set although there is no material: the source still has to be identified in the
  // states.
  empty.setEquipmentUnit(fixture.storage);
  BatchFilterDryModel model;
  SubModelFilter twin;
  prepare(model, empty, &twin);
  // Every later stage is switched on, and the heating and discharge get no inputs at all. The run
  // succeeds because an empty cake keeps them from being used.
  washWithWater(model, receiver);
  dry(model);
  model.setHeatStage();
  model.setDischargeStage();
  ASSERT_EQ(model.run(), 0);
  ASSERT_EQ(twin.run(), 0);

  EXPECT_EQ(model.getContentsAfterFiltration().getMoles(), 0.0);
  for (const Contents& result : {model.getContentsAfterWashing(), model.getContentsAfterDrying(),
                                 model.getContentsAfterHeating()}) {
    EXPECT_EQ(result.getMoles(), 0.0);
    // Equal times show that a skipped stage moves neither the material nor the clock.
    EXPECT_EQ(result.getTime(), model.getContentsAfterFiltration().getTime());
  }
  // Duration and message count match the filtration alone, so the four skipped stages add no time
  // and no message.
  EXPECT_EQ(model.getDuration(), twin.getDuration());
  EXPECT_EQ(model.getMessages()->getCount(), twin.getMessages()->getCount());
  EXPECT_TRUE(model.getWashStreams().getCount() == 0);
  expectBalanced(model);
}

TEST_F(BatchFilterDryModelTest, AStageWithoutAFilterDryerStateCountsAsSkipped) {
  BatchFilterDryModel model;
  prepare(model, test::slurryOf(fixture.storage, 50.0));
  // The filtration is pointed at another unit: nothing of it belongs to this cycle.
  Contents elsewhere;
  elsewhere.setEquipmentUnit(fixture.inventory);
  // Replaces what prepare() set, but only in the filtration. The cycle itself still starts from
  // FD-301, so no state of the stage matches the cycle's unit.
  model.filtration().setFilterContents(elsewhere);
  ASSERT_EQ(model.run(), 0);

  // Only the filter-dryer's own pair is left: the states, streams and time of the unmatched
  // filtration are dropped, and the result after it falls back to the empty start.
  EXPECT_EQ(unitsOf(model), (std::vector<const IEquipmentUnit*>{fixture.filterDryer, fixture.filterDryer}));
  EXPECT_EQ(model.getStreams()->getCount(), 0);
  EXPECT_EQ(model.getDuration(), 0.0);
  EXPECT_EQ(model.getSlurryStream(), nullptr);
  EXPECT_EQ(model.getContentsAfterFiltration().getEquipmentUnit(), fixture.filterDryer);
  EXPECT_EQ(model.getContentsAfterFiltration().getMoles(), 0.0);
}

TEST_F(BatchFilterDryModelTest, OneReceiverOfFiltrateAndSpentWashEndsWithOnePair) {
  BatchFilterDryModel model;
  prepare(model, test::slurryOf(fixture.storage, 50.0));
  washWithWater(model, receiver);
  ASSERT_EQ(model.run(), 0);

  const Array<Contents>& states = *model.getContentsStates();
  int pairs = 0;
  int at = -1;
  // Steps by two to look at begin states only; at then points to the receiver's begin state and at
  // + 1 to its end state.
  for (int i = 0; i < states.getCount(); i += 2)
    if (states[i].getEquipmentUnit() == fixture.receiver) {
      ++pairs;
      at = i;
    }
  ASSERT_EQ(pairs, 1);
  // The filtrate came first; the spent wash ends later and its water joins it.
  double filtrateEnd = 0.0, washEnd = 0.0, intoReceiver = 0.0;
  for (const Stream& stream : *model.getStreams()) {
    if (stream.getToUnit() != fixture.receiver) continue;
    intoReceiver += stream.getTotalMoles();
    // Zero means that no filtrate has been seen yet. The first stream from the filter-dryer to the
    // receiver is taken as the filtrate, which relies on the filtration's streams coming before
    // those of the wash.
    if (stream.getFromUnit() == fixture.filterDryer && filtrateEnd == 0.0)
      filtrateEnd = stream.getEndTime();
    else
      washEnd = std::max(washEnd, stream.getEndTime());
  }
  EXPECT_GT(washEnd, filtrateEnd);
  // The merged pair must end with the later stage, not with the filtrate that opened it.
  EXPECT_EQ(states[at + 1].getTime(), washEnd);
  // The gain over the single pair is the sum of both stages' streams. Keeping only one stage's end
  // state would lose the other's material.
  EXPECT_NEAR(states[at + 1].getMoles() - states[at].getMoles(), intoReceiver, 1e-9);
  ASSERT_EQ(model.getWashStreams().getCount(), 1);
  EXPECT_EQ(model.getWashStreams()[0].getToUnit(), fixture.filterDryer);
  expectBalanced(model);
}

TEST_F(BatchFilterDryModelTest, TheHeelAgainstTheDryCake) {
  // Heel: 2 m2 x 0.01 m x 500 kg/m3 = 10 kg, the default cake dry bulk density of a
  // filter-dryer.
  struct Case {
    double cakeKg;
    bool note;
  };
  // The limit itself is not exceeded: 10 kg is exactly 10 % of 100 kg, so there is no note, but
  // about 10.1 % of 99 kg, so there is one.
  for (const Case& c : {Case{100.0, false}, Case{99.0, true}}) {
    SCOPED_TRACE(c.cakeKg);
    BatchFilterDryModel model;
    prepare(model, saltSlurry(c.cakeKg));
    // Full retention and no moisture make the final dry cake equal to the salt charged, which
    // gives the test its exact masses.
    model.filtration().setPercentSolids(100.0);
    model.filtration().setPercentMoisture(0.0);
    dry(model);
    ASSERT_EQ(model.run(), 0);
    // Needs a finished run, as it works on the cake the stages left. The rows and the note checked
    // below are looked up only after this call.
    const double volume = model.computeHeel();

    EXPECT_NEAR(volume, c.cakeKg / FilterDryerFixture::kCakeBulkDensity, 1e-9);
    const int heel = test::rowIndex(model, "Heel");
    const int cake = test::rowIndex(model, "Final Dry Cake");
    ASSERT_GE(heel, 0);
    ASSERT_GE(cake, 0);
    EXPECT_NEAR((*model.getResultValues())[heel], 10.0, 1e-9);
    EXPECT_NEAR((*model.getResultValues())[cake], c.cakeKg, 1e-9);
    EXPECT_EQ((*model.getResultBases())[heel], "Calculated");
    const Array<std::string>& messages = *model.getMessages();
    // The count is tested first, since without messages the index would be -1.
    const bool noted = messages.getCount() > 0 && messages[messages.getCount() - 1] == kHeelNote;
    EXPECT_EQ(noted, c.note);
    if (noted) {
      // Messages and codes are parallel lists, so the note's code is found at the same index; 0
      // marks a text without a message number.
      EXPECT_EQ((*model.getMessageCodes())[messages.getCount() - 1], 0);
    }
    expectBalanced(model);
  }
}

TEST_F(BatchFilterDryModelTest, WithoutTheUnitsDimensionsTheVolumeStillCounts) {
  // V-801 has neither a surface area nor an agitator clearance.
  start.setEquipmentUnit(fixture.receiver);
  // Both units are rebound before prepare() copies them into the models: V-801 now acts as the
  // filter-dryer and INV-501 takes its filtrate.
  receiver.setEquipmentUnit(fixture.inventory);
  BatchFilterDryModel model;
  prepare(model, saltSlurry(50.0));
  model.filtration().setPercentSolids(100.0);
  model.filtration().setPercentMoisture(0.0);
  ASSERT_EQ(model.run(), 0);
  const Contents cake = model.getContentsAfterFiltration();
  ASSERT_EQ(cake.getEquipmentUnit(), fixture.receiver);

  // The density per volume is molar, so the molecular weight turns it into kg/m3. This unit's
  // volume follows from the material's own density, not from the cake bulk density used for
  // FD-301.
  const double density = cake.getDensity(cake.getTemperature(), 101325.0) * cake.getMolecularWeight();
  ASSERT_GT(density, 0.0);
  EXPECT_NEAR(model.computeHeel(), 50.0 / density, 1e-9);
  // An index of -1 means the row is absent: without area and clearance there is no heel to report,
  // nor a cake to compare it with.
  EXPECT_EQ(test::rowIndex(model, "Heel"), -1);
  EXPECT_EQ(test::rowIndex(model, "Final Dry Cake"), -1);

  // Before any run the cake is empty: no volume, and no division by its density.
  BatchFilterDryModel unrun;
  EXPECT_EQ(unrun.computeHeel(), 0.0);
}

// The condenser named as the drying destination: the condensate that its states gain keeps
// the stream that carries it there.
TEST_F(BatchFilterDryModelTest, TheCondenserAsDestinationKeepsTheCondensateStream) {
  BatchFilterDryModel model;
  prepare(model, test::slurryOf(fixture.storage, 50.0));
  dry(model);
  model.drying().setDryingTemperature(373.15);
  model.drying().setCondenserUnit(fixture.condenser);
  Contents condensate;
  condensate.setEquipmentUnit(fixture.condenser);
  model.drying().setReceiverContents(condensate);
  ASSERT_EQ(model.run(), 0);

  const Array<Contents>& states = *model.getContentsStates();
  // Starts negative so that a condenser missing from the states fails the check below instead of
  // passing as zero.
  double condensed = -1.0;
  for (int i = 0; i + 1 < states.getCount(); i += 2)
    if (states[i].getEquipmentUnit() == fixture.condenser)
      condensed = states[i + 1].getComponentMoles(PureComponent(kWaterID)) -
                  states[i].getComponentMoles(PureComponent(kWaterID));
  EXPECT_GT(condensed, 0.0);
  double carried = 0.0;
  for (const Stream& stream : *model.getStreams())
    if (stream.getToUnit() == fixture.condenser) carried += stream.getComponentMoles(PureComponent(kWaterID));
  // The water the cake lost while drying is what the condenser's state gained, and its stream carried.
  const double lost = model.getContentsAfterWashing().getComponentMoles(PureComponent(kWaterID)) -
                      model.getContentsAfterDrying().getComponentMoles(PureComponent(kWaterID));
  // The tolerance scales with the amount lost, and carried is checked against the same figure, so
  // state and stream cannot disagree unnoticed.
  EXPECT_NEAR(condensed, lost, 1e-9 * lost);
  EXPECT_NEAR(carried, lost, 1e-9 * lost);
  expectBalanced(model);
}

TEST_F(BatchFilterDryModelTest, FiveStagesInOrderBalance) {
  BatchFilterDryModel model;
  prepare(model, test::slurryOf(fixture.storage, 50.0));
  washWithWater(model, receiver);
  // The settings from here on follow the helpers, because dry() would put the moisture back to 0.
  model.washing().setWashType("Displacement");
  dry(model);
  model.drying().setMoistureContent(5.0);
  model.drying().setDryingTemperature(350.0);
  model.drying().setCondenserUnit(fixture.condenser);
  Contents condensate;
  // Here the condensate is collected in a unit other than the condenser, unlike in the test above.
  condensate.setEquipmentUnit(fixture.column);
  model.drying().setReceiverContents(condensate);
  model.setHeatStage();
  model.heating().setOperation(&fixture.reader);
  // The heating stage also cools: the cake is dried at 350 K and brought down to 290 K.
  model.heating().setFinalTemperature(290.0);
  model.heating().setDuration(1800.0);
  model.setDischargeStage();
  model.discharge().setOperation(&fixture.reader);
  Contents store;
  store.setEquipmentUnit(fixture.inventory);
  model.discharge().setReceiverContents(store);
  ASSERT_EQ(model.run(), 0);

  std::vector<std::string> rows;
  std::vector<long> codes;
  double duration = 0.0;
  // The expected rows, codes and duration are gathered from the stages in the order they run. A
  // duration above zero for each one proves that none was skipped.
  for (Model* stage : std::initializer_list<Model*>{&model.filtration(), &model.washing(), &model.drying(),
                                                    &model.heating(), &model.discharge()}) {
    const auto stageRows = test::rowDescriptionsOf(*stage);
    rows.insert(rows.end(), stageRows.begin(), stageRows.end());
    for (long code : *stage->getMessageCodes()) codes.push_back(code);
    EXPECT_GT(stage->getDuration(), 0.0);
    duration += stage->getDuration();
  }
  EXPECT_EQ(test::rowDescriptionsOf(model), rows);
  EXPECT_EQ(std::vector<long>(model.getMessageCodes()->begin(), model.getMessageCodes()->end()), codes);
  EXPECT_NEAR(model.getDuration(), duration, 1e-9 * duration);

  // Each stage starts from the cake the one before left.
  EXPECT_LT(model.getContentsAfterWashing().getTime(), model.getContentsAfterDrying().getTime());
  EXPECT_NEAR(model.getContentsAfterHeating().getTemperature(), 290.0, 1e-6);
  const Array<Contents>& states = *model.getContentsStates();
  const Contents& last = states[states.getCount() - 1];
  ASSERT_EQ(last.getEquipmentUnit(), fixture.filterDryer);
  // After the discharge only gas may remain, so the vapor is removed before the amount is checked.
  EXPECT_LT(removeVaporPhase(last).getMoles(), 1e-12);
  // Compares each pair's unit with those of all later pairs, so a unit used by several stages must
  // have been merged into one pair.
  for (int i = 0; i < states.getCount(); i += 2)
    for (int j = i + 2; j < states.getCount(); j += 2) EXPECT_NE(states[i].getEquipmentUnit(), states[j].getEquipmentUnit());
  expectBalanced(model);
  test::expectMaterialBalance(model);
}

}  // namespace
}  // namespace bw
