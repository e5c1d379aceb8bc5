// The liquid passes through a packed column, model by model: the plug flow, what each pass
// binds, retains or strips, its timing, defaults and refusals, the bed record it appends,
// and the balance of every state and stream.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

#include "equipment/BatchEquipmentUnit.h"
#include "foundation/MaterialHelpers.h"
#include "operations/columns/ColumnPassModels.h"
#include "operations/framework/Operation.h"
#include "platform/material/Material.h"
#include "submodels/material/ColumnHelpers.h"
#include "support/ColumnFixture.h"

namespace bw {
namespace {

using test::ColumnFixture;
using test::componentContents;

// Water (11450) or the test solute as liquid, `m3` of it.
Contents liquidOf(long componentID, double m3) {
  // The 1.0 is only a starting amount: setVolume then resizes the liquid, so getMoles() of the
  // result is the amount that fills `m3`. The tests turn volumes into expected moles this way.
  Contents liquid = componentContents(componentID, LIQUID1, 1.0);
  liquid.setVolume(m3);
  return liquid;
}

// The whole description has to match, unit tag and closing full stop included. Null means no such
// stream was made, so a caller that reads the stream asserts on it first.
const Stream* findStream(const Model& model, const std::string& description) {
  for (const Stream& stream : *model.getStreams())
    if (stream.getDescription() == description) return &stream;
  return nullptr;
}

bool hasMessage(const Model& model, long number) { return model.getMessageCodes()->contains(number); }

class ColumnPassModelTest : public ::testing::Test {
 protected:
  // C-1 packed with a bed whose voids hold `voids` m3, holding `liquid`.
  BatchEquipmentUnit* column(const Contents& liquid, double voids = 1.0) {
    // packedColumn takes the volume of the whole bed, while the cases think in void volume. Voids
    // are the bed times the fill factor, hence the division; without it the 1 m3 asserted below
    // would not come out.
    return fixture.packedColumn(test::kColumnId, liquid, voids / test::kColumnFillFactor);
  }
  // `m3` of the material charged over `seconds`.
  static ChargeSpec charge(long materialID, double m3, double seconds) {
    Material material;
    material.createFromMaterialID(materialID);
    ChargeSpec spec;
    spec.setMaterial(material);
    spec.setAmount(m3 * material.getDensity());
    spec.setChargeTime(seconds);
    return spec;
  }
  static void start(ColumnPassModel& model, BatchEquipmentUnit* unit, const ChargeSpec& spec) {
    model.setColumnContents(*Operation::currentContentsOf(unit));
    model.setChargeSpec(spec);
  }
  // What the model leaves in the column at the end, packing included.
  static const Contents& columnAfter(const Model& model, const BatchEquipmentUnit* unit) {
    // The search runs backwards because the last state of this unit is its final one. If none
    // names the unit, the first state is answered, which needs a list that isn't empty. The
    // reference points into the model's array, so the model must outlive it.
    const Array<Contents>& states = *model.getContentsStates();
    for (int i = states.getCount() - 1; i >= 0; --i)
      if (states[i].getEquipmentUnit() == unit) return states[i];
    return states[0];
  }

  ColumnFixture fixture;
  const PureComponent water{test::kWaterID};
  const PureComponent solute{test::kSoluteID};
};

// Plug flow through 1 m3 of full voids: what enters at the top drives the same volume out at the
// bottom, oldest liquid first. With 0.3 m3 fed, 0.3 m3 of water leaves and 0.7 m3 stays beside the
// solute. With 1.2 m3 fed, all the water leaves, followed by 1.2 - 1.0 = 0.2 m3 of the solute
// itself.
TEST_F(ColumnPassModelTest, TheIncomingLiquidPushesTheEarlierOneOutFirst) {
  struct Case {
    double incoming;        // m3 of solute
    double waterLeaving;    // m3
    double soluteLeaving;   // m3
  } cases[] = {{0.3, 0.3, 0.0}, {1.2, 1.0, 0.2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.incoming);
    BatchEquipmentUnit* unit = column(liquidOf(test::kWaterID, 1.0));
    ASSERT_NEAR(getColumnUsableVolume(*unit), 1.0, 1e-12);
    BatchEquilibriateColumnModel model;
    start(model, unit, charge(test::kSoluteID, c.incoming, 600.0));
    model.run();

    const Stream* out = findStream(model, "Displaced-material stream from C-1.");
    ASSERT_NE(out, nullptr);
    const Contents displaced = createContentsFromStream(*out);
    EXPECT_NEAR(displaced.getComponentMoles(water), liquidOf(test::kWaterID, c.waterLeaving).getMoles(), 1e-6);
    EXPECT_NEAR(displaced.getComponentMoles(solute), liquidOf(test::kSoluteID, c.soluteLeaving).getMoles(), 1e-6);
    EXPECT_EQ(out->getIconLocation(), "2-Bottom");
    const Contents& kept = columnAfter(model, unit);
    EXPECT_NEAR(kept.getComponentMoles(water), liquidOf(test::kWaterID, 1.0 - c.waterLeaving).getMoles(), 1e-6);
    EXPECT_NEAR(kept.getComponentMoles(solute), liquidOf(test::kSoluteID, std::min(c.incoming, 1.0)).getMoles(), 1e-6);
    EXPECT_EQ(columnAfter(model, unit).getPackingComponentID(), test::kResinID);
    test::expectMaterialBalance(model);
  }
}

TEST_F(ColumnPassModelTest, AnEmptyColumnKeepsASmallerIncomingAndSendsNothingOut) {
  BatchEquipmentUnit* unit = column(Contents());
  BatchEquilibriateColumnModel model;
  start(model, unit, charge(test::kSoluteID, 0.3, 600.0));
  model.run();
  EXPECT_EQ(findStream(model, "Displaced-material stream from C-1."), nullptr);
  ASSERT_TRUE(hasMessage(model, 10000552));
  bool named = false;
  for (const std::string& text : *model.getMessages()) named |= text.find("start and the end") != std::string::npos;
  EXPECT_TRUE(named);
  EXPECT_NEAR(columnAfter(model, unit).getComponentMoles(solute), liquidOf(test::kSoluteID, 0.3).getMoles(), 1e-9);
  test::expectMaterialBalance(model);
}

TEST_F(ColumnPassModelTest, TheLoadBindsItsShareAndPushesOutTheGasOfTheFreeRoom) {
  // 0.2 m3 of the 1 m3 of voids are free; half of 0.1 m3 of solute binds, 0.05 m3 passes.
  BatchEquipmentUnit* unit = column(liquidOf(test::kWaterID, 0.8));
  Array<PureComponent> components;
  components.add(solute);
  Array<double> percents;
  percents.add(50.0);
  BatchLoadColumnModel model;
  start(model, unit, charge(test::kSoluteID, 0.1, 600.0));
  model.setComponentPercents(components, percents);
  model.run();

  EXPECT_NEAR(model.getDisplacedGasVolume(), 0.05, 1e-9);
  EXPECT_NEAR(unit->getLastBedContents()->getComponentMoles(solute), liquidOf(test::kSoluteID, 0.05).getMoles(), 1e-9);
  // The packed column starts out with one bed record and a pass that runs appends one, so 2 means
  // exactly one pass was recorded.
  EXPECT_EQ(unit->getBedContentsListCount(), 2);
  EXPECT_EQ(findStream(model, "Exit stream from C-1."), nullptr) << "all of it fits";
  test::expectMaterialBalance(model);

  // All of it binds at 100 %.
  BatchEquipmentUnit* whole = column(liquidOf(test::kWaterID, 1.0));
  percents[0] = 100.0;
  BatchLoadColumnModel all;
  start(all, whole, charge(test::kSoluteID, 0.1, 600.0));
  all.setComponentPercents(components, percents);
  all.run();
  EXPECT_NEAR(whole->getLastBedContents()->getComponentMoles(solute), liquidOf(test::kSoluteID, 0.1).getMoles(), 1e-9);
  EXPECT_EQ(all.getDisplacedGasVolume(), 0.0) << "no free room";
  test::expectMaterialBalance(all);
}

// Without a call to setComponentPercents the load has nothing to bind by and refuses with
// 10000104. The column starts with 1.2 m3 in 1 m3 of voids, so the end state also shows that a
// refused pass leaves the 0.2 m3 of overflow in place.
TEST_F(ColumnPassModelTest, ALoadWithoutListsLeavesTheColumnAndItsBedAlone) {
  BatchEquipmentUnit* unit = column(liquidOf(test::kWaterID, 1.2));
  const Contents before = *Operation::currentContentsOf(unit);
  BatchLoadColumnModel model;
  start(model, unit, charge(test::kSoluteID, 0.1, 600.0));
  model.run();
  EXPECT_TRUE(hasMessage(model, 10000104));
  EXPECT_EQ(model.getDuration(), 0.0);
  EXPECT_TRUE(model.getStreams()->isEmpty());
  ASSERT_EQ(model.getContentsStates()->getCount(), 2);
  EXPECT_NEAR((*model.getContentsStates())[1].getMoles(), before.getMoles(), 1e-12);
  EXPECT_EQ((*model.getContentsStates())[1].getPackingComponentID(), test::kResinID);
  EXPECT_EQ(unit->getBedContentsListCount(), 1) << "a refused pass records no bed";
}

// Charge time and hold time add up: 1200 s + 600 s = 1800 s. The displaced stream is spread over
// all of it, hold included, and the column's final state carries the same time.
TEST_F(ColumnPassModelTest, TheEquilibrationHoldsAndNamesItsStreams) {
  BatchEquipmentUnit* unit = column(liquidOf(test::kWaterID, 1.0));
  BatchEquilibriateColumnModel model;
  start(model, unit, charge(test::kSoluteID, 0.3, 1200.0));
  model.setHoldTime(600.0);
  model.run();
  EXPECT_DOUBLE_EQ(model.getDuration(), 1800.0);
  const Stream* in = findStream(model, "Solvent stream to C-1.");
  ASSERT_NE(in, nullptr);
  EXPECT_EQ(in->getIconLocation(), "1-Top");
  const Stream* out = findStream(model, "Displaced-material stream from C-1.");
  ASSERT_NE(out, nullptr);
  EXPECT_DOUBLE_EQ(out->getEndTime() - out->getStartTime(), 1800.0);
  EXPECT_DOUBLE_EQ(columnAfter(model, unit).getTime(), 1800.0);
  test::expectMaterialBalance(model);
}

// A charge time of 0 with no flow rate makes each model fall back on its own operation default:
// 220 for equilibration, 221 for washing, 34 for regeneration. The fallback must show both as
// message 10000609 and as a result with the basis "Default".
TEST_F(ColumnPassModelTest, WithoutTimeOrRateEachPassTakesItsDefaultLoadingRate) {
  struct Case {
    long defaultID;
    std::function<std::unique_ptr<ColumnPassModel>()> make;
  };
  const Case cases[] = {
      {220, [] { return std::make_unique<BatchEquilibriateColumnModel>(); }},
      {221, [] { return std::make_unique<BatchWashColumnModel>(); }},
      {34, [] { return std::make_unique<BatchRegenerateColumnModel>(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.defaultID);
    BatchEquipmentUnit* unit = column(liquidOf(test::kWaterID, 1.0));
    std::unique_ptr<ColumnPassModel> model = c.make();
    start(*model, unit, charge(test::kWaterID, 0.5, 0.0));
    model->run();
    EXPECT_TRUE(hasMessage(*model, 10000609));
    const double rate = ColumnFixture::defaultValue(c.defaultID);  // bed volumes per s
    ASSERT_GT(rate, 0.0);
    // The default rate counts volumes of the whole bed, not of the voids. So 0.5 m3 of water lasts
    // 0.5 / (rate * bed) seconds; with the void volume in its place the time would be off by the
    // fill factor.
    const double bed = 1.0 / test::kColumnFillFactor;
    EXPECT_NEAR(model->getDuration(), 0.5 / (rate * bed), 1e-6);
    ASSERT_GE(model->getResultDescriptions()->getCount(), 1);
    EXPECT_EQ((*model->getResultDescriptions())[0], "Column Loading Rate");
    EXPECT_EQ((*model->getResultBases())[0], "Default");
    test::expectMaterialBalance(*model);
  }
}

TEST_F(ColumnPassModelTest, ARegenerationTimeSpreadsTheChargeOverIt) {
  BatchEquipmentUnit* unit = column(liquidOf(test::kWaterID, 1.0));
  ChargeSpec spec = charge(test::kWaterID, 0.5, 0.0);
  // The spec now has a rate as well, yet the run lasts exactly the regeneration time, 0.5 m3 over
  // 3600 s: where both are given, the regeneration time decides.
  spec.setFlowRate(1.0);
  BatchRegenerateColumnModel model;
  start(model, unit, spec);
  model.setRegenerationTime(3600.0);
  model.run();
  EXPECT_DOUBLE_EQ(model.getDuration(), 3600.0);
  EXPECT_NE(findStream(model, "Feed stream to C-1."), nullptr);
  EXPECT_NE(findStream(model, "Spent-wash stream from C-1."), nullptr);
  test::expectMaterialBalance(model);
}

TEST_F(ColumnPassModelTest, AChargeOfNothingMovesNothingEvenFromAnOverfullColumn) {
  // Nothing to charge over no time: no stream, so not even the overflow leaves.
  BatchEquipmentUnit* unit = column(liquidOf(test::kWaterID, 1.2));
  const double held = Operation::currentContentsOf(unit)->getMoles();
  ChargeSpec nothing = charge(test::kWaterID, 0.0, 0.0);
  // An amount of 0 at a given rate above 0 takes 0 s, so the duration is exactly 0 and there is no
  // span for a stream to flow over.
  nothing.setFlowRate(1.0);
  BatchWashColumnModel model;
  start(model, unit, nothing);
  model.run();
  EXPECT_TRUE(hasMessage(model, 10000105));
  EXPECT_EQ(model.getDuration(), 0.0);
  EXPECT_TRUE(model.getStreams()->isEmpty());
  ASSERT_EQ(model.getContentsStates()->getCount(), 2);
  EXPECT_NEAR((*model.getContentsStates())[1].getMoles(), held, 1e-12);
  EXPECT_EQ(unit->getBedContentsListCount(), 1);
}

class ColumnStripTest : public ColumnPassModelTest {
 protected:
  // A column whose bed holds 2 kmol of solute beside `water` m3 of water in its 1 m3 of voids.
  BatchEquipmentUnit* loadedColumn(double water = 0.5) {
    Contents bed = componentContents(test::kSoluteID, LIQUID1, 2.0);
    // The bound solute is part of the column's contents as well as of its bed record. Both need
    // the same 2 kmol, because what a pass strips from the bed has to come out of these contents.
    BatchEquipmentUnit* unit = column(liquidOf(test::kWaterID, water) + bed);
    bed.setEquipmentUnit(unit);
    unit->recordBedUse(&bed, 1, nullptr);
    return unit;
  }
};

// Without settings the two passes differ in what they strip: regeneration takes all 2 kmol off the
// bed, a wash takes none. The 0.5 m3 held and 0.2 m3 fed fill 0.7 m3 of the 1 m3 of voids, which
// leaves room for the stripped solute to stay in the liquid; 10000529 is raised then.
TEST_F(ColumnStripTest, RegeneratingStripsTheWholeBedAndWashingNothingWithoutSettings) {
  BatchEquipmentUnit* regenerated = loadedColumn();
  BatchRegenerateColumnModel regenerate;
  start(regenerate, regenerated, charge(test::kWaterID, 0.2, 600.0));
  regenerate.run();
  EXPECT_NEAR(regenerated->getLastBedContents()->getMoles(), 0.0, 1e-12);
  EXPECT_TRUE(hasMessage(regenerate, 10000529)) << "the bed's solute fits in the liquid";
  test::expectMaterialBalance(regenerate);

  BatchEquipmentUnit* washed = loadedColumn();
  BatchWashColumnModel wash;
  start(wash, washed, charge(test::kWaterID, 0.2, 600.0));
  wash.run();
  EXPECT_NEAR(washed->getLastBedContents()->getComponentMoles(solute), 2.0, 1e-9);
  EXPECT_FALSE(hasMessage(wash, 10000529));
  test::expectMaterialBalance(wash);
}

TEST_F(ColumnStripTest, AWashRetainsAtMostWhatItFed) {
  BatchEquipmentUnit* unit = loadedColumn();
  const double fed = liquidOf(test::kWaterID, 0.2).getMoles();
  BatchWashColumnModel wash;
  start(wash, unit, charge(test::kWaterID, 0.2, 600.0));
  // Three times the moles fed are asked for; the pass cuts the retained amount to what was fed and
  // tells it with 10000159.
  wash.setRetainedAmount(fed * 3.0);
  wash.setRemovalPercent(50.0);
  wash.run();
  EXPECT_TRUE(hasMessage(wash, 10000159));
  const Contents& bed = *unit->getLastBedContents();
  EXPECT_NEAR(bed.getComponentMoles(water), fed, 1e-6);
  // The 50 % removal acts on the earlier bed only: 2 kmol of solute becomes 1 kmol, while the
  // water retained in the same pass is still there in full.
  EXPECT_NEAR(bed.getComponentMoles(solute), 1.0, 1e-6);
  test::expectMaterialBalance(wash);
}

// The stripped solute leaves whole when the liquid after fills the 1 m3 of voids: with more
// liquid fed than they hold, and with a liquid short of them by less than the 1e-9 m3 the
// volume balance fills them to.
TEST_F(ColumnStripTest, StrippedMaterialThatNoLongerFitsLeavesWithTheOutlet) {
  struct Case {
    const char* what;
    double held;  // m3 of water in the voids
    double fed;   // m3 of water fed
  };
  // First case: 0.5 + 1.2 = 1.7 m3 goes well past the 1 m3 of voids. Second case: 0.8 + 0.2 -
  // 5e-10 stops 5e-10 m3 short of 1 m3, inside the 1e-9 m3 tolerance, so the voids count as full
  // and the 2 kmol must leave although a sliver of room remains.
  for (const Case& c : {Case{"1.2 m3 through the voids", 0.5, 1.2}, Case{"0.5 mm3 short of them", 0.8, 0.2 - 5e-10}}) {
    SCOPED_TRACE(c.what);
    BatchEquipmentUnit* unit = loadedColumn(c.held);
    BatchRegenerateColumnModel regenerate;
    start(regenerate, unit, charge(test::kWaterID, c.fed, 600.0));
    regenerate.run();
    const Stream* out = findStream(regenerate, "Spent-wash stream from C-1.");
    ASSERT_NE(out, nullptr);
    EXPECT_NEAR(createContentsFromStream(*out).getComponentMoles(solute), 2.0, 1e-9);
    EXPECT_FALSE(hasMessage(regenerate, 10000529));
    test::expectMaterialBalance(regenerate);
  }
}

}  // namespace
}  // namespace bw
