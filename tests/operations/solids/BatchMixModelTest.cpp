// The mixing model on water and the test solid in BL-941 ("Surface Area" 2 m2, speeds 30 to
// 300 Rad/s): the duration's sources, the charges, the percent kept, the heat effect, the
// heat loss before the duty, the utility to a final temperature, the circulation streams,
// the speed checks, and the balance of every run.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/MaterialHelpers.h"
#include "foundation/Stream.h"
#include "operations/solids/BatchMix.h"
#include "operations/solids/BatchMixModel.h"
#include "support/BlendGrindFixture.h"
#include "support/ChargeTransferFixture.h"
#include "support/ModelRows.h"
#include "support/NeighbourFakes.h"
#include "support/ProjectDefaults.h"
#include "support/StreamLookup.h"

namespace bw {
namespace {

// Start time of the contents and of the charges alike. With the usual 1200 s of mixing, end states
// and streams are expected at 1700 s.
constexpr double kStart = 500.0;  // s
constexpr double kTime = 1200.0;  // s
constexpr const char* kLoss = "Product loss stream from BL-941.";

// The streams the mixing moved; the vents that bring the head space to pressure aside.
std::vector<const Stream*> mixStreams(const Model& model) {
  std::vector<const Stream*> streams;
  // `rfind` with position 0 looks only at the beginning of the text, so just descriptions that
  // start with "Vent stream" are left out. The pointers reach into the model's array and serve
  // only while the model lives.
  for (const Stream& s : *model.getStreams())
    if (s.getDescription().rfind("Vent stream", 0) != 0) streams.push_back(&s);
  return streams;
}

Contents water(double kmol, double t = 298.15) { return test::componentContents(test::kWaterID, LIQUID1, kmol, t); }

// `prepare` gives a model its vessel and time, and `waterCharges` makes charges under operations
// of their own, so the mixing operation under test stays without any. Speeds, heats, circulation
// and final temperature stay unset unless a test sets them.
class BatchMixModelTest : public ::testing::Test {
 protected:
  BatchMixModelTest() {
    fixture.addOperation(kOp, 64, "Mix");
    owner = fixture.make<BatchMix>(kOp, "Mix", 64);
  }

  // `contents` held by `unit` from kStart, mixed for `time` s.
  void prepare(BatchMixModel& model, const Contents& contents, double time = kTime, long unit = test::kBlenderId) {
    model.setOperation(owner.get());
    // Works on a copy, so a test can hand the same contents to several models in a loop.
    Contents held = contents;
    held.setEquipmentUnit(fixture.vessel(unit));
    held.setTime(kStart);
    model.setContents(held);
    model.setMixTime(time);
  }
  // The charges of another mixing operation: `kg` of water over `minutes` each, through the
  // in-line filter `filter` (0: none), ready to run from kStart.
  Array<ChargeSpec> waterCharges(const std::vector<std::pair<double, double>>& kgAndMinutes, long filter = 0) {
    // Each call takes a new id, from 97 upwards. Tests call this in loops, and a reused id would
    // pile the charges of one pass onto those of the next.
    const long op = nextChargeOp_++;
    fixture.addOperation(op, 64, "Mix with charges");
    // Every charge gets its own index, counted up from 300001, so that several charges of one
    // operation stay separate groups.
    long index = 300001;
    for (const auto& [kg, minutes] : kgAndMinutes) {
      const long group = fixture.addCharge(op, test::kWaterID, kg, "kg", index++);
      fixture.addValue(group, 100068, minutes, "min");
      if (filter) fixture.addId(group, 100134, filter);
    }
    // The operation is kept in the fixture and outlives this call, so the charges returned from it
    // never belong to an operation that is already gone while a model uses them.
    chargeOwners_.push_back(fixture.make<BatchMix>(op, "Mix with charges", 64));
    // The start time is set before the charges are prepared, so that they are laid out from
    // kStart, the time at which the vessel's contents begin.
    chargeOwners_.back()->setStartTime(kStart);
    chargeOwners_.back()->prepareCharges();
    return chargeOwners_.back()->getCharges();
  }

  static constexpr long kOp = 96;
  test::BlendGrindFixture fixture;
  std::unique_ptr<BatchMix> owner;
  long nextChargeOp_ = 97;
  std::vector<std::unique_ptr<BatchMix>> chargeOwners_;
  test::ScopedDisplayUnits units{{{"Time", "s"}, {"Energy", "J"}}};
};

TEST_F(BatchMixModelTest, WithoutAMixTimeTheDefaultServes) {
  BatchMixModel model;
  // A mix time of 0 counts as not given and sends the model to the project's default.
  prepare(model, water(10.0), 0.0);
  ASSERT_EQ(model.run(), 0);
  test::expectMaterialBalance(model);
  // Read from the defaults and not written here as a number, so the test holds when the default
  // changes. It has to be above 0, as a default of 0 gives no duration and ends in a different
  // message.
  const double defaultTime = test::ChargeTransferFixture::defaultValue(154);
  ASSERT_GT(defaultTime, 0.0);
  EXPECT_DOUBLE_EQ(model.getDuration(), defaultTime);
  // The whole list: apart from the note on the default, nothing may be reported.
  EXPECT_EQ(test::codesOf(model), std::vector<long>{10000306});
  const auto row = test::lastRow(model, "Mix Time");
  ASSERT_TRUE(row);
  EXPECT_EQ(row->basis, "Default");
  EXPECT_DOUBLE_EQ(row->value, defaultTime);
  const Array<Contents>& states = *model.getContentsStates();
  ASSERT_EQ(states.getCount(), 2);
  EXPECT_DOUBLE_EQ(states[0].getTime(), kStart);
  EXPECT_DOUBLE_EQ(states[1].getTime(), kStart + defaultTime);
  EXPECT_TRUE(mixStreams(model).empty());
}

// A default of 0 gives no time: no loss can leave over it, and nothing is lost.
TEST_F(BatchMixModelTest, NoTimeTakesNoLossOut) {
  // The default is changed in the project's database first and reloaded after that; the other
  // order would leave the model with the old time.
  fixture.runSql(fixture.projectPath(), test::defaultsSql({{154, 0.0, "min"}}));
  test::FreshDefaults reload;
  BatchMixModel model;
  prepare(model, water(10.0), 0.0);
  // Over a real duration this would send out 1 of the 10 kmol. With 0 s there is no time for a
  // stream to flow in, so the 10 kmol stay and only code 10000912 tells of it.
  model.setPercentKept(90.0);
  ASSERT_EQ(model.run(), 0);
  test::expectMaterialBalance(model);
  EXPECT_EQ(model.getDuration(), 0.0);
  EXPECT_TRUE(test::hasMessageCode(model, 10000912));
  EXPECT_TRUE(mixStreams(model).empty());
  EXPECT_NEAR((*model.getContentsStates())[1].getComponentMoles(PureComponent(test::kWaterID)), 10.0, 1e-9);
}

// The mixing lasts as long as the longer of the mix time and the feeding. Charges run side by
// side: 5 and 30 min give 1800 s and not the 2100 s of one after the other, while 5 and 10 min fit
// into the 1200 s.
TEST_F(BatchMixModelTest, ChargesEndInTheVesselAndALongerFeedSetsTheDuration) {
  struct Case {
    const char* name;
    std::vector<std::pair<double, double>> charges;  // kg, min
    double duration;                                 // s
  };
  const Case cases[] = {
      {"within the mix time", {{90.0, 5.0}, {36.0, 10.0}}, kTime},
      {"one charge of 30 min", {{90.0, 5.0}, {36.0, 30.0}}, 1800.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BatchMixModel model;
    prepare(model, water(10.0));
    model.setChargeList(waterCharges(c.charges));
    ASSERT_EQ(model.run(), 0);
    test::expectMaterialBalance(model);
    EXPECT_DOUBLE_EQ(model.getDuration(), c.duration);
    const Array<Contents>& states = *model.getContentsStates();
    ASSERT_EQ(states.getCount(), 2);  // charges from inventory: no source pairs
    const PureComponent h2o(test::kWaterID);
    // 90 and 36 kg are 126 kg, about 7 kmol of water, on top of the 10 kmol already in the vessel.
    // This holds in both cases, since the duration does not change how much is charged.
    EXPECT_NEAR(states[1].getComponentMoles(h2o), 10.0 + 126.0 / test::kWaterMolecularWeight, 1e-9);
    EXPECT_DOUBLE_EQ(states[1].getTime(), kStart + c.duration);
    const std::vector<const Stream*> feeds = mixStreams(model);
    // One stream for each charge. The count is checked first because the sum below could also come
    // out right with the charges merged.
    ASSERT_EQ(feeds.size(), 2u);
    double charged = 0.0;
    for (const Stream* s : feeds) {
      EXPECT_EQ(s->getToUnit(), fixture.vessel(test::kBlenderId));
      charged += s->getTotalMoles() * s->getMolecularWeight();
    }
    EXPECT_NEAR(charged, 126.0, 1e-9);
  }
}

// What leaves is the condensed part times (100 - percent) / 100: at 95 percent, 0.5 of 10 kmol. At
// 0 all of it leaves. A percent above 100 is not used, and everything stays, just as when none is
// given.
TEST_F(BatchMixModelTest, ThePercentKeptSendsTheRestOfTheCondensedContentsOut) {
  struct Case {
    const char* name;
    double percent;
    double lossKmol;  // of 10 kmol of water
  };
  const Case cases[] = {
      {"95", 95.0, 0.5},
      {"not given", kNotGiven, 0.0},
      {"100", 100.0, 0.0},
      {"0", 0.0, 10.0},
      {"above 100: not taken", 150.0, 0.0},
  };
  // 10 kmol of a solid that does not evaporate, under a little nitrogen.
  Contents vessel = test::ClassifierFixture::testSolid(1000.0);
  // A little gas that must not leave, so the case of 0 percent shows that the split touches only
  // the condensed phases.
  vessel.addComponentToPhase(VAPOR, PureComponent(test::kNitrogenID), 0.01);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BatchMixModel model;
    prepare(model, vessel);
    model.setPercentKept(c.percent);
    ASSERT_EQ(model.run(), 0);
    test::expectMaterialBalance(model);
    const Contents& after = (*model.getContentsStates())[1];
    EXPECT_NEAR(after.getNonVaporMoles(), 10.0 - c.lossKmol, 1e-9);
    // The vapour stays in the vessel whatever leaves.
    EXPECT_GE(after.getPhaseMoles(VAPOR), 0.01 - 1e-12);
    const Stream* loss = test::findStream(model, kLoss);
    // Where nothing leaves, no stream at all is expected, rather than one with a flow of 0.
    if (c.lossKmol == 0.0) {
      EXPECT_EQ(loss, nullptr);
      continue;
    }
    ASSERT_NE(loss, nullptr);
    EXPECT_NEAR(loss->getTotalMoles(), c.lossKmol, 1e-9);
    EXPECT_EQ(loss->getPhaseFraction(VAPOR), 0.0);
    EXPECT_EQ(loss->getFromUnit(), fixture.vessel(test::kBlenderId));
    EXPECT_EQ(loss->getToUnit(), nullptr);
    EXPECT_DOUBLE_EQ(loss->getStartTime(), kStart);
    EXPECT_DOUBLE_EQ(loss->getEndTime(), kStart + kTime);
    // The loss is spread evenly over the whole mix: 0.5 kmol over 1200 s are about 4.2e-4 kmol/s.
    EXPECT_NEAR(loss->getMoleFlowRate(), c.lossKmol / kTime, 1e-12);
  }
}

// The heat effect reaches the contents before the duty to the final temperature is worked
// out: the utility serves that much less.
TEST_F(BatchMixModelTest, TheHeatEffectIsTakenUpBeforeTheDuty) {
  struct Case {
    const char* name;
    const char* basis;
    double specific;  // J/kg
    bool charged;     // 90 kg of water over 5 min
    double effect;    // J
    bool noFeed;
  };
  // About 180 kg, the mass on which the basis "TotalContents" reckons its J/kg; 1000 J/kg then
  // give about 1.8e5 J.
  const double contentsKg = 10.0 * test::kWaterMolecularWeight;
  const Case cases[] = {
      {"none", "TotalContents", 0.0, false, 0.0, false},
      {"on the contents", "TotalContents", 1000.0, false, 1000.0 * contentsKg, false},
      {"on the feed", "Feed", 1000.0, true, 90000.0, false},
      {"on a feed there is not", "Feed", 1000.0, false, 0.0, true},
  };
  fixture.fillAvailableUtilities();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Runs the same mix with nothing but the specific effect changed. The difference between two
    // such runs leaves the effect alone, because the sensible heat and whatever the vents take are
    // alike in both.
    const auto mix = [&](double specific) {
      auto model = std::make_unique<BatchMixModel>();
      prepare(*model, water(10.0));
      if (c.charged) model->setChargeList(waterCharges({{90.0, 5.0}}));
      model->setHeatEffectBasis(c.basis);
      model->setSpecificHeatEffect(specific);
      // Without a final temperature there is no duty, and nothing for the effect to lessen.
      model->setFinalTemperature(323.15);
      // EXPECT and not ASSERT: a failed ASSERT returns without a value, which does not compile in
      // a lambda that has to return the model.
      EXPECT_EQ(model->run(), 0);
      return model;
    };
    const std::unique_ptr<BatchMixModel> plain = mix(0.0);
    const std::unique_ptr<BatchMixModel> model = mix(c.specific);
    test::expectMaterialBalance(*model);
    // The tolerance shrinks with the effect, so in the cases without one it is 0 and the effect
    // has to be exactly 0. With the basis "Feed", 90 kg at 1000 J/kg give 90000 J.
    EXPECT_NEAR(model->getHeatEffect(), c.effect, 1e-9 * c.effect);
    EXPECT_NEAR(plain->getHeatDuty() - model->getHeatDuty(), c.effect, 1e-6 * plain->getHeatDuty());
    EXPECT_EQ(test::hasMessageCode(*model, 10000094), c.noFeed);
    // The row is written only for an effect that is not 0, so a feed basis without a feed leaves a
    // code and no row.
    EXPECT_EQ(test::rowCount(*model, "Heat Effect"), c.effect != 0.0 ? 1 : 0);
  }
}

// The loss reaches the contents before the duty to the final temperature is worked out,
// so the utility makes it good.
TEST_F(BatchMixModelTest, TheHeatLossIsTakenUpBeforeTheDuty) {
  // Rate times time: -50 W over 1200 s are -60000 J, and 2 m2 of surface on a reference of 1 m2
  // double that. A unit without a surface area keeps the unscaled value and notes 10000308.
  struct Case {
    const char* name;
    long unit;
    double referenceArea;  // m2
    double loss;           // J
    bool missingArea;
  };
  const Case cases[] = {
      {"no reference area", test::kBlenderId, kNotGiven, -60000.0, false},
      {"1 m2 on 2 m2", test::kBlenderId, 1.0, -120000.0, false},
      {"no surface area", test::kBareBlenderId, 1.0, -60000.0, true},
  };
  fixture.fillAvailableUtilities();
  // The yardstick: the same water heated to the same temperature without a loss. The heated runs
  // below are compared with its duty.
  BatchMixModel lossless;
  prepare(lossless, water(10.0));
  lossless.setFinalTemperature(323.15);
  ASSERT_EQ(lossless.run(), 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BatchMixModel cooled;
    prepare(cooled, water(10.0), kTime, c.unit);
    // Negative means that heat leaves the contents; the heat loss keeps this sign in the result
    // and in its row.
    cooled.setHeatLossRate(-50.0);
    cooled.setHeatLossReferenceArea(c.referenceArea);
    ASSERT_EQ(cooled.run(), 0);
    test::expectMaterialBalance(cooled);
    EXPECT_DOUBLE_EQ(cooled.getHeatLoss(), c.loss);
    EXPECT_EQ(test::hasMessageCode(cooled, 10000308), c.missingArea);
    const auto row = test::lastRow(cooled, "Heat Loss");
    ASSERT_TRUE(row);
    EXPECT_EQ(row->basis, "Calculated");
    EXPECT_DOUBLE_EQ(row->value, c.loss);
    // Without a final temperature the contents keep what the loss left them.
    EXPECT_LT((*cooled.getContentsStates())[1].getTemperature(), 298.15);
    // No final temperature is set, so the loss is not made good: the contents end colder, and
    // neither a duty nor a utility appears.
    EXPECT_EQ(cooled.getHeatDuty(), 0.0);
    EXPECT_EQ(cooled.getResultUtility(), nullptr);

    BatchMixModel heated;
    prepare(heated, water(10.0), kTime, c.unit);
    heated.setHeatLossRate(-50.0);
    heated.setHeatLossReferenceArea(c.referenceArea);
    heated.setFinalTemperature(323.15);
    ASSERT_EQ(heated.run(), 0);
    // The utility has to supply what was lost besides the heating, so the duty grows by 60000 J,
    // or by 120000 J with the area scaled. Were the duty worked out before the loss, the
    // difference would be 0.
    EXPECT_NEAR(heated.getHeatDuty() - lossless.getHeatDuty(), -c.loss, 1e-6 * lossless.getHeatDuty());
  }
}

TEST_F(BatchMixModelTest, SteamBringsTheWaterToTheFinalTemperature) {
  // Must come before the run, as the model picks its utility from those available.
  fixture.fillAvailableUtilities();
  BatchMixModel model;
  prepare(model, water(10.0));
  model.setFinalTemperature(323.15);
  ASSERT_EQ(model.run(), 0);
  test::expectMaterialBalance(model);
  // 10 kmol x 75.3 kJ/(kmol K) x 25 K of liquid water.
  EXPECT_NEAR(model.getHeatDuty(), 18.83e6, 0.01 * 18.83e6);
  const Utility* steam = model.getResultUtility();
  ASSERT_NE(steam, nullptr);
  EXPECT_EQ(steam->getName(), "Steam");
  EXPECT_DOUBLE_EQ(steam->getStartTime(), kStart);
  EXPECT_DOUBLE_EQ(steam->getEndTime(), kStart + kTime);
  // Just the one that was chosen is listed, and it flows over the whole mixing time.
  ASSERT_EQ(model.getUtilities()->getCount(), 1);
  EXPECT_TRUE(test::hasMessageCode(model, 10000394));
  const Contents& after = (*model.getContentsStates())[1];
  // The end state takes on the final temperature itself, which is why the tolerance here is far
  // tighter than the 1 percent on the duty.
  EXPECT_NEAR(after.getTemperature(), 323.15, 1e-9);
  EXPECT_DOUBLE_EQ(after.getTime(), kStart + kTime);
}

TEST_F(BatchMixModelTest, TheCirculationIsAPairOfIntermediateStreams) {
  for (const bool withUnit : {true, false}) {
    SCOPED_TRACE(withUnit ? "through V-1102" : "without a circulation unit");
    BatchMixModel model;
    prepare(model, water(10.0));
    // Without a unit the pointer is null, and both streams are still expected, each with an open
    // end where the unit would be.
    EquipmentUnit* loop = withUnit ? fixture.vessel(test::kCirculationVesselId) : nullptr;
    model.setCirculationUnit(loop);
    // 3600 kg/h are 1 kg/s, given in another unit so that the conversion is tested too.
    model.setCirculationRate(3600.0, "kg/h");
    ASSERT_EQ(model.run(), 0);
    test::expectMaterialBalance(model);
    const std::vector<const Stream*> streams = mixStreams(model);
    ASSERT_EQ(streams.size(), 2u);
    EquipmentUnit* blender = fixture.vessel(test::kBlenderId);
    EXPECT_EQ(streams[0]->getFromUnit(), blender);
    EXPECT_EQ(streams[0]->getToUnit(), loop);
    EXPECT_EQ(streams[1]->getFromUnit(), loop);
    EXPECT_EQ(streams[1]->getToUnit(), blender);
    for (const Stream* s : streams) {
      // The same water leaves and comes back at the same rate, so the pair cancels in the balance.
      // It is marked as intermediate and kept out of the emissions, since nothing enters or leaves
      // the process with it.
      EXPECT_EQ(s->getStreamType(), "Intermediate");
      EXPECT_TRUE(s->isExcludedFromEmissions());
      // 1 kg/s of water.
      EXPECT_NEAR(s->getMoleFlowRate() * test::kWaterMolecularWeight, 1.0, 1e-9);
      EXPECT_DOUBLE_EQ(s->getStartTime(), kStart);
      EXPECT_DOUBLE_EQ(s->getEndTime(), kStart + kTime);
    }
  }
}

// A filter on the circulation has one pair over the mix: a charge's in-line filter pair when
// a charge already passes it, spread over the mix, else its own unchanged one.
TEST_F(BatchMixModelTest, TheCirculationFilterHasOnePairOverTheMix) {
  for (const bool chargedThrough : {true, false}) {
    SCOPED_TRACE(chargedThrough ? "a charge passes it" : "no charge passes it");
    BatchMixModel model;
    prepare(model, water(10.0));
    // 2 kg at 100 kg/kmol are the 0.02 kmol looked for at the end.
    Contents filter = test::ClassifierFixture::testSolid(2.0);
    filter.setEquipmentUnit(fixture.vessel(test::kFilterId, filter));
    // The filter vessel has been given its contents by now, ahead of the charges that may pass
    // through it. With 0 the charge goes straight to the blender and leaves the filter to the
    // circulation alone.
    model.setChargeList(waterCharges({{90.0, 5.0}}, chargedThrough ? test::kFilterId : 0));
    filter.setTime(kStart);
    model.setFilterContents(filter);
    ASSERT_EQ(model.run(), 0);
    test::expectMaterialBalance(model);
    std::vector<const Contents*> held;
    for (const Contents& state : *model.getContentsStates())
      if (state.getEquipmentUnit() == fixture.vessel(test::kFilterId)) held.push_back(&state);
    // Exactly two states: a pair from the charge and another from the circulation would describe
    // the same filter twice.
    ASSERT_EQ(held.size(), 2u);
    EXPECT_DOUBLE_EQ(held[0]->getTime(), kStart);
    // The charge takes only 5 min, 300 s, but the pair has to end with the mix at 1200 s, because
    // the circulation uses the filter until then.
    EXPECT_DOUBLE_EQ(held[1]->getTime(), kStart + kTime);
    // Nothing of the solid it held moves.
    EXPECT_NEAR(held[1]->getComponentMoles(PureComponent(test::kTestSolidID)), 0.02, 1e-12);
  }
}

// Each unit has its own codes, 10000486 and 10000487 for the vessel and 10000488 and 10000489 for
// the auxiliary unit. A speed that is not given is not checked, nor is one on a unit without
// limits. All of these are notes, and the run still returns 0.
TEST_F(BatchMixModelTest, TheSpeedsAreCheckedAgainstTheirUnitsLimits) {
  struct Case {
    const char* name;
    long vessel;
    double vesselSpeed;     // Rad/s
    double auxiliarySpeed;  // Rad/s on AG-943 (20 to 200)
    // Compared with its order: where both speeds are too high, the auxiliary unit's code comes
    // before the vessel's.
    std::vector<long> codes;
  };
  const Case cases[] = {
      {"within", test::kBlenderId, 100.0, 100.0, {}},
      {"vessel too fast", test::kBlenderId, 400.0, kNotGiven, {10000486}},
      {"vessel too slow", test::kBlenderId, 10.0, kNotGiven, {10000487}},
      {"auxiliary too fast", test::kBlenderId, kNotGiven, 250.0, {10000488}},
      {"auxiliary too slow", test::kBlenderId, kNotGiven, 10.0, {10000489}},
      {"both", test::kBlenderId, 400.0, 250.0, {10000488, 10000486}},
      {"a vessel without limits", test::kBareBlenderId, 400.0, kNotGiven, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BatchMixModel model;
    prepare(model, water(1.0), kTime, c.vessel);
    model.setVesselSpeed(c.vesselSpeed);
    // Set in each case, so it is the speed alone that decides whether the auxiliary unit is
    // checked.
    model.setAuxiliaryUnit(fixture.vessel(test::kAgitatorId));
    model.setAuxiliarySpeed(c.auxiliarySpeed);
    ASSERT_EQ(model.run(), 0);
    EXPECT_EQ(test::codesOf(model), c.codes);
  }
  // No auxiliary unit checks no auxiliary speed.
  BatchMixModel model;
  prepare(model, water(1.0));
  // 250 rad/s would be over the 200 rad/s of AG-943, but with no unit there are no limits to hold
  // it against, and no code appears.
  model.setAuxiliarySpeed(250.0);
  ASSERT_EQ(model.run(), 0);
  EXPECT_TRUE(model.getMessageCodes()->isEmpty());
}

}  // namespace
}  // namespace bw
