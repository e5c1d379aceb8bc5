// Drying the cake in the filter-dryer: defaults, drying time, heat duty, condensing or
// venting the removed moisture, product loss, and the balance of the dryer and receiver.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "equipment/AvailableUtilities.h"
#include "operations/framework/BatchOperation.h"
#include "operations/framework/ConservationCheck.h"
#include "submodels/material/SubModelDry.h"
#include "support/ContentsTestSupport.h"
#include "support/FilterDryerFixture.h"
#include "support/HeatSubModelFixture.h"
#include "support/TestEquipmentUnit.h"

namespace bw {
namespace {

using test::FilterDryerFixture;
using test::kNitrogenID;
using test::kSodiumChlorideID;
using test::kWaterID;

// The cake's time before drying; the end state and the loss stream are timed from it.
constexpr double kCakeTime = 500.0;  // s
constexpr double kWaterMass = 10.0;  // kg
constexpr double kWaterMW = 18.01528;

bool contains(const std::vector<long>& codes, long code) {
  return std::find(codes.begin(), codes.end(), code) != codes.end();
}

// The stream whose description begins with the text; null when none.
const Stream* streamStartingWith(const Model& model, const std::string& text) {
  // rfind with position 0 matches at the beginning alone. The returned pointer refers into the
  // model's own stream array, so it must not outlive the model.
  for (const Stream& s : *model.getStreams())
    if (s.getDescription().rfind(text, 0) == 0) return &s;
  return nullptr;
}

double heatDutyRow(const Model& model) {
  const int row = test::rowIndex(model, "Heat Duty");
  // A missing row reads as 0.0, which fails the comparison with the nonzero duties expected by the
  // callers.
  return row >= 0 ? (*model.getResultValues())[row] : 0.0;
}

// The dryer's change (the last state against state 0) and the receiver's pair between them,
// against the streams that cross the units of the states.
void expectDryerBalance(const Model& model) {
  const Array<Contents>& states = *model.getContentsStates();
  // A failed ASSERT leaves this helper only; the calling test goes on.
  ASSERT_GE(states.getCount(), 2);
  // Signed totals: the last state counts +1 and state 0 counts -1, so their sum is what the dryer
  // gained.
  std::vector<std::pair<int, std::map<long, double>>> change{
      {1, test::componentTotals(states[states.getCount() - 1])}, {-1, test::componentTotals(states[0])}};
  std::set<const IEquipmentUnit*> touched{states[0].getEquipmentUnit()};
  // The states between the first and the last come in pairs, before and after, for the receiver.
  // With 4 states the loop takes 1 and 2; with 2 states it does not run.
  for (int i = 1; i + 2 < states.getCount(); i += 2) {
    change.push_back({1, test::componentTotals(states[i + 1])});
    change.push_back({-1, test::componentTotals(states[i])});
    touched.insert(states[i].getEquipmentUnit());
  }
  // Null stands for outside. Left in the set, it would make a stream from or to nowhere look like
  // one that stays within the balance.
  touched.erase(nullptr);
  std::vector<std::pair<int, std::map<long, double>>> flows;
  for (const Stream& stream : *model.getStreams()) {
    const bool out = touched.count(stream.getFromUnit()) > 0;
    const bool in = touched.count(stream.getToUnit()) > 0;
    // A stream counts when exactly one of its ends is inside. Condensate going from the dryer to a
    // receiver with states is internal and drops out; if the receiver has no states, the same
    // stream counts as leaving.
    if (out != in) flows.push_back({in ? 1 : -1, test::componentTotals(stream)});
  }
  test::expectBalance(test::combineTotals(change), test::combineTotals(flows), 1e-9);
}

class SubModelDryTest : public ::testing::Test {
 protected:
  // 20 kg of salt and 10 kg of water at t (K) under 0.01 kmol of nitrogen, held by the unit.
  static Contents wetCake(IEquipmentUnit* unit, double t) {
    // Amounts are in kmol, hence mass over molar mass: 10 kg of water is about 0.555 kmol.
    Contents c = test::makeContents({{SOLID, kSodiumChlorideID, 20.0 / 58.44277},
                                     {LIQUID1, kWaterID, kWaterMass / kWaterMW},
                                     {VAPOR, kNitrogenID, 0.01}},
                                    t);
    // The unit may be null, for a cake that no unit holds.
    c.setEquipmentUnit(unit);
    c.setTime(kCakeTime);
    return c;
  }

  void prepare(SubModelDry& model, const Contents& cake) {
    model.setOperation(&fixture.reader);
    // The cake becomes state 0, from which the run starts and against which the balance is taken.
    model.addContentsState(cake);
  }

  // Given everything the defaults would otherwise supply.
  void prepareGiven(SubModelDry& model, const Contents& cake) {
    prepare(model, cake);
    // With no moisture allowed to remain, all 10 kg of water has to evaporate unless a test sets
    // another limit.
    model.setMoistureContent(0.0);
    model.setDryingTime(3600.0);
    // Drying at the cake's own temperature leaves no sensible heat and avoids the message about a
    // raised temperature.
    model.setDryingTemperature(cake.getTemperature());
    model.setDryingPressure(101325.0);
  }

  FilterDryerFixture fixture;
  // These units let row values be compared with the fixture's constants without conversion.
  test::ScopedDisplayUnits units{{{"Time", "s"}, {"Pressure", "Pa"}, {"Density", "kg/Cubic m"}, {"Energy", "J"}}};
};

TEST_F(SubModelDryTest, ACakeAloneTakesEveryDefault) {
  SubModelDry model;
  prepare(model, wetCake(fixture.filterDryer, 320.0));
  EXPECT_EQ(model.run(), 0);
  const std::vector<long> codes = test::messageCodes(model);
  ASSERT_GE(codes.size(), 4u);
  // Only the first four codes are compared, in order, because further messages may follow them.
  EXPECT_EQ(std::vector<long>(codes.begin(), codes.begin() + 4),
            (std::vector<long>{10000075, 10000057, 10000279, 10000281}));
  struct Row {
    const char* description;
    double value;
    const char* unit;
  };
  // The rows taken from defaults carry the basis "Default" and the value and unit of the fixture's
  // constants.
  for (const Row& r : {Row{"Moisture Content in Cake", FilterDryerFixture::kDriedMoisture, "Percent"},
                       Row{"Time to Dry Cake", FilterDryerFixture::kDryingTime, "s"},
                       Row{"Pressure during Drying Cake", FilterDryerFixture::kDryingPressure, "Pa"},
                       Row{"Cake Dry Bulk Density", FilterDryerFixture::kCakeBulkDensity, "kg/Cubic m"}}) {
    const int row = test::rowIndex(model, r.description);
    ASSERT_GE(row, 0) << r.description;
    EXPECT_EQ((*model.getResultBases())[row], "Default");
    EXPECT_NEAR((*model.getResultValues())[row], r.value, 1e-9 * r.value) << r.description;
    EXPECT_EQ((*model.getResultUnits())[row], r.unit);
  }
  // The moisture is the default: no row of its own.
  EXPECT_EQ(test::rowIndex(model, "Percent Moisture Content"), -1);
  EXPECT_DOUBLE_EQ(model.getCakeDryBulkDensity(), FilterDryerFixture::kCakeBulkDensity);
  EXPECT_DOUBLE_EQ(model.getDuration(), FilterDryerFixture::kDryingTime);
  const Array<Contents>& states = *model.getContentsStates();
  EXPECT_EQ(states[states.getCount() - 1].getEquipmentUnit(), fixture.filterDryer);
  // The dried cake stands at the end of drying, the cake's time plus the default duration.
  EXPECT_DOUBLE_EQ(states[states.getCount() - 1].getTime(), kCakeTime + FilterDryerFixture::kDryingTime);
  expectDryerBalance(model);
}

TEST_F(SubModelDryTest, TheDryingRateGivesTheTimeUnlessATimeIsGiven) {
  // 40 kg of salt and 10 kg of water: 50 kg without the vapour.
  Contents cake = test::makeContents({{SOLID, kSodiumChlorideID, 40.0 / 58.44277},
                                      {LIQUID1, kWaterID, kWaterMass / kWaterMW},
                                      {VAPOR, kNitrogenID, 0.05}},
                                     320.0);
  cake.setEquipmentUnit(fixture.filterDryer);
  // 1e35 means no time is given, so the rate decides: 50 kg / 0.01 kg/s = 5000 s, the nitrogen not
  // counted. A given 1000 s overrides the rate.
  for (double given : {1e35, 1000.0}) {
    SubModelDry model;
    prepare(model, cake);
    model.setDryingRate(0.01);
    model.setDryingTime(given);
    model.run();
    EXPECT_NEAR(model.getDuration(), given == 1e35 ? 5000.0 : 1000.0, 1e-9);
    // The message for a default drying time must be absent on both paths, as neither uses the
    // default.
    EXPECT_FALSE(contains(test::messageCodes(model), 10000057));
  }
}

TEST_F(SubModelDryTest, AVapourOnlyCakeIsOnlyMovedOnInTime) {
  // Nothing solid or liquid is there to dry, so the run gives a message, one further state, and no
  // stream, utility or duty.
  Contents cake = test::makeContents({{VAPOR, kNitrogenID, 0.1}}, 300.0);
  cake.setEquipmentUnit(fixture.filterDryer);
  cake.setTime(kCakeTime);
  SubModelDry model;
  prepare(model, cake);
  model.setDryingTemperature(350.0);
  model.run();
  EXPECT_TRUE(contains(test::messageCodes(model), 10000002));
  EXPECT_TRUE(model.getStreams()->isEmpty());
  EXPECT_TRUE(model.getUtilities()->isEmpty());
  const Array<Contents>& states = *model.getContentsStates();
  ASSERT_EQ(states.getCount(), 2);
  EXPECT_DOUBLE_EQ(states[1].getTime(), kCakeTime + FilterDryerFixture::kDryingTime);
  // The drying temperature is applied to the new state even though nothing evaporates.
  EXPECT_DOUBLE_EQ(states[1].getTemperature(), 350.0);
  EXPECT_NEAR(states[1].getMoles(), 0.1, 1e-12);
  EXPECT_EQ(test::rowIndex(model, "Heat Duty"), -1);

  SubModelDry nothing;
  nothing.run();
  // Without a starting state there is this one message, none about defaults, and no state is made
  // up.
  EXPECT_EQ(test::messageCodes(nothing), std::vector<long>{10000002});
  EXPECT_TRUE(nothing.getContentsStates()->isEmpty());
}

TEST_F(SubModelDryTest, AProductRecoveryLosesTheRestOfTheDriedCake) {
  // Full recovery and no given recovery (1e35) both mean no loss stream.
  for (double recovery : {90.0, 100.0, 1e35}) {
    SubModelDry model;
    prepareGiven(model, wetCake(fixture.filterDryer, 320.0));
    model.setProductRecovery(recovery);
    model.run();
    const Stream* loss = streamStartingWith(model, "Product loss stream");
    if (recovery != 90.0) {
      EXPECT_EQ(loss, nullptr) << recovery;
      continue;
    }
    ASSERT_NE(loss, nullptr);
    EXPECT_EQ(loss->getDescription(), "Product loss stream from FD-301.");
    const Array<Contents>& states = *model.getContentsStates();
    const double kept = states[states.getCount() - 1].getNonVaporMoles();
    // The loss is 10 % of the dried cake before the loss, which is what was kept plus what was
    // lost. Of the 20 kg of dry salt 2 kg go, and the vapour is left out of the share.
    EXPECT_NEAR(loss->getTotalMoles(), 0.1 * (kept + loss->getTotalMoles()), 1e-12);
    // The loss stream starts at the cake's time, not at the end of drying.
    EXPECT_DOUBLE_EQ(loss->getStartTime(), kCakeTime);
    expectDryerBalance(model);
  }
}

// The evaporated percent bounds what leaves the cake: at most that share of its liquid, and
// never below the moisture content; the cake keeps the rest of its liquid and all its solids.
TEST_F(SubModelDryTest, AnEvaporatedPercentBoundsWhatEvaporates) {
  const double salt = 20.0;  // kg, of wetCake
  struct Case {
    double moisture;   // percent
    double evaporated; // percent
    double leaves;     // kg of water
  };
  // Moisture is a percentage of the wet cake: 20 % beside 20 kg of salt is 20 * 20 / 80 = 5 kg of
  // water, so 5 kg leaves.
  const double atMoisture20 = kWaterMass - 20.0 * salt / 80.0;
  // Whichever limit is reached first decides. At 20 % moisture, 30 % evaporated lets 3 kg go, less
  // than the 5 kg available. 60 % would allow 6 kg, but the moisture stops it at 5. 1e35 sets no
  // bound, and 0 keeps the water in the cake.
  for (const Case& c : {Case{0.0, 90.0, 0.9 * kWaterMass}, Case{20.0, 30.0, 0.3 * kWaterMass},
                        Case{20.0, 60.0, atMoisture20}, Case{0.0, 1e35, kWaterMass}, Case{0.0, 0.0, 0.0}}) {
    SCOPED_TRACE(std::to_string(c.evaporated) + " % at most, to " + std::to_string(c.moisture) + " %");
    Contents receiver;
    receiver.setEquipmentUnit(fixture.inventory);
    SubModelDry model;
    prepareGiven(model, wetCake(fixture.filterDryer, 320.0));
    model.setMoistureContent(c.moisture);
    // With a condenser, the water that leaves can be read from a single condensate stream.
    model.setCondenserUnit(fixture.condenser);
    model.setReceiverContents(receiver);
    model.setEvaporatedPercent(c.evaporated);
    model.run();
    EXPECT_EQ(streamStartingWith(model, "Product loss stream"), nullptr);
    const Stream* condensate = streamStartingWith(model, "Condensed liquid stream");
    // No stream at all counts as nothing leaving, as in the case of 0 percent.
    EXPECT_NEAR(condensate ? condensate->getTotalMoles() * kWaterMW : 0.0, c.leaves, 1e-9);
    const Array<Contents>& states = *model.getContentsStates();
    const Contents& dried = states[states.getCount() - 1];
    EXPECT_NEAR(dried.getPhaseMass(SOLID), salt, 1e-9);
    EXPECT_NEAR(dried.getPhaseMass(LIQUID1), kWaterMass - c.leaves, 1e-9);
    expectDryerBalance(model);
    // A second check by the program's own conservation routine over the same states and streams; a
    // fault is reported with its unit and component.
    for (const ConservationFault& fault : findConservationFaults(states, *model.getStreams(), {}))
      ADD_FAILURE() << fault.unitTag << ": " << fault.component << " differs by " << fault.difference << " kg";
  }
}

TEST_F(SubModelDryTest, TheHeatDutyIsTheLatentHeatWithTheSensibleHeatUpToTheDryingTemperature) {
  const Contents cake = wetCake(fixture.filterDryer, 350.0);
  const double water = kWaterMass / kWaterMW;
  // The latent heat of 1 kmol of water at t, times the kmol evaporated.
  auto latentAt = [&](double t) { return water * test::makeContents({{LIQUID1, kWaterID, 1.0}}, t).getHeatOfVaporization(); };
  struct Case {
    double dryingTemperature;
    double duty;
    bool raised;
  };
  // Drying at 320 K is below the cake's 350 K, so the temperature is raised to 350 K with message
  // 10000280 and only latent heat remains. At 380 K the whole cake, salt and nitrogen included, is
  // first heated by 30 K, and the latent heat is taken at 380 K.
  for (const Case& c : {Case{320.0, latentAt(350.0), true},
                        Case{380.0, cake.getSensibleHeat(350.0, 380.0) + latentAt(380.0), false}}) {
    SubModelDry model;
    prepareGiven(model, cake);
    model.setDryingTemperature(c.dryingTemperature);
    model.run();
    EXPECT_EQ(contains(test::messageCodes(model), 10000280), c.raised) << c.dryingTemperature;
    EXPECT_NEAR(heatDutyRow(model), c.duty, 1e-9 * c.duty) << c.dryingTemperature;
  }
}

TEST_F(SubModelDryTest, TenKilogramsOfWaterEvaporatedAtItsBoilingPoint) {
  SubModelDry model;
  // The cake is already at the drying temperature, so the duty is pure latent heat: 10 kg * 2257
  // kJ/kg = 22.57e6 J.
  prepareGiven(model, wetCake(fixture.filterDryer, 373.15));
  model.run();
  // 2257 kJ/kg (steam tables).
  EXPECT_NEAR(heatDutyRow(model), 22.57e6, 0.01 * 22.57e6);
}

TEST_F(SubModelDryTest, TheCondenserTakesTheBubblePointOfTheRemovedWater) {
  Contents receiver;
  receiver.setEquipmentUnit(fixture.inventory);
  SubModelDry model;
  prepareGiven(model, wetCake(fixture.filterDryer, 373.15));
  model.setCondenserUnit(fixture.condenser);
  // 1e35 leaves the condenser temperature open, so the removed water condenses at its bubble
  // point, 373.15 K at the 101325 Pa set by prepareGiven.
  model.setCondenserTemperature(1e35);
  model.setReceiverContents(receiver);
  // The first argument leaves the stream's category at 0, as checked below, while the label is
  // taken over.
  model.setStreamLabels(-999999999, "Condensate", "CN-1");
  model.run();
  EXPECT_EQ(model.getCondenserUnit(), fixture.condenser);
  const Stream* condensate = streamStartingWith(model, "Condensed liquid stream");
  ASSERT_NE(condensate, nullptr);
  EXPECT_EQ(condensate->getDescription(), "Condensed liquid stream from FD-301 to INV-501.");
  EXPECT_NEAR(condensate->getTemperature(), 373.15, 0.1);
  EXPECT_NEAR(condensate->getTotalMoles(), kWaterMass / kWaterMW, 1e-9);
  EXPECT_EQ(condensate->getStreamCategoryID(), 0);
  EXPECT_EQ(condensate->getUserLabel(), "Condensate");
  // The duty row of the condenser sub-model appears among the dryer's own results.
  EXPECT_GE(test::rowIndex(model, "Heat Duty In Condenser"), 0);
}

TEST_F(SubModelDryTest, DriedCakeCondensateVentAndLossAddUpToTheCake) {
  for (bool withCondenser : {true, false}) {
    SCOPED_TRACE(withCondenser ? "condenser" : "vent");
    Contents receiver;
    receiver.setEquipmentUnit(fixture.inventory);
    SubModelDry model;
    prepare(model, wetCake(fixture.filterDryer, 320.0));
    // 5 % moisture beside 20 kg of salt is about 1.05 kg of water, so some 8.95 kg evaporates. The
    // cake, the removed water and the loss are then all nonzero in the balance.
    model.setMoistureContent(5.0);
    model.setDryingTime(3600.0);
    model.setDryingPressure(101325.0);
    model.setProductRecovery(95.0);
    model.setReceiverContents(receiver);
    // Without a condenser the same moisture goes to the same receiver as vapour, so the four
    // states are expected either way.
    if (withCondenser) model.setCondenserUnit(fixture.condenser);
    model.run();
    const Array<Contents>& states = *model.getContentsStates();
    // The cake, the receiver's pair, the dried cake.
    ASSERT_EQ(states.getCount(), 4);
    EXPECT_EQ(states[1].getEquipmentUnit(), fixture.inventory);
    EXPECT_EQ(states[3].getEquipmentUnit(), fixture.filterDryer);
    if (withCondenser) {
      EXPECT_NE(streamStartingWith(model, "Condensed liquid stream"), nullptr);
    } else {
      const Stream* vapour = streamStartingWith(model, "Vapor stream");
      ASSERT_NE(vapour, nullptr);
      EXPECT_EQ(vapour->getDescription(), "Vapor stream from FD-301 to INV-501.");
    }
    EXPECT_NE(streamStartingWith(model, "Product loss stream"), nullptr);
    EXPECT_NE(test::rowIndex(model, "Percent Moisture Content"), -1);
    expectDryerBalance(model);
  }
}

TEST_F(SubModelDryTest, TheMoistureRowIsLeftOutAtTheDefaultValue) {
  // The default is passed in as a given value here: the row depends on the value itself, not on
  // whether it was set.
  for (double moisture : {FilterDryerFixture::kDriedMoisture, 5.0}) {
    SubModelDry model;
    prepareGiven(model, wetCake(fixture.filterDryer, 320.0));
    model.setMoistureContent(moisture);
    model.run();
    const int row = test::rowIndex(model, "Percent Moisture Content");
    // The row must be there for 5 percent and missing for the default, so this one line checks
    // both directions.
    EXPECT_EQ(row >= 0, moisture == 5.0);
    if (row >= 0) {
      EXPECT_EQ((*model.getResultBases())[row], "Defined");
      EXPECT_EQ((*model.getResultUnits())[row], "");
      EXPECT_DOUBLE_EQ((*model.getResultValues())[row], 5.0);
    }
  }
}

TEST_F(SubModelDryTest, AGivenDensityIsConvertedInEveryVesselClass) {
  struct Case {
    IEquipmentUnit* unit;
    double given;
    double expected;
  };
  // 1.2 g/cc is 1200 kg/m3, converted whatever unit holds the cake. When no density is given, the
  // filter-dryer takes the default, while the storage vessel keeps 1e35, which must not go through
  // the conversion.
  for (const Case& c : {Case{fixture.filterDryer, 1.2, 1200.0}, Case{fixture.storage, 1.2, 1200.0},
                        Case{nullptr, 1.2, 1200.0}, Case{fixture.filterDryer, 1e35, FilterDryerFixture::kCakeBulkDensity},
                        Case{fixture.storage, 1e35, 1e35}}) {
    SubModelDry model;
    prepareGiven(model, wetCake(c.unit, 320.0));
    model.setCakeDryBulkDensity(c.given);
    model.setCakeDryBulkDensityUnit("g/cc");
    model.run();
    EXPECT_NEAR(model.getCakeDryBulkDensity(), c.expected, 1e-9 * c.expected) << (c.unit ? c.unit->getTag() : "none");
    // The row reports a default that was taken, so a given density has none, nor has another class
    // of vessel.
    EXPECT_EQ(test::rowIndex(model, "Cake Dry Bulk Density") >= 0, c.unit == fixture.filterDryer && c.given == 1e35);
  }
}

TEST_F(SubModelDryTest, ACakeNoUnitHoldsKeepsItsMoistureAsVapourWithoutAUtility) {
  // With a utility to search, a held cake's heat duty has one chosen or reported.
  Array<Utility>& available = getAvailableUtilityList();
  // A copy, because the line above is a reference to the list shared by the program, which is
  // emptied next.
  const Array<Utility> saved = available;
  available.removeAll();
  available.add(Utility());
  SubModelDry held;
  prepareGiven(held, wetCake(fixture.filterDryer, 320.0));
  held.run();
  // Shows that the list now set up does provoke a message or a utility for a held cake. Without
  // this, finding neither for the unheld cake would prove nothing.
  const bool searched = !held.getMessageCodes()->isEmpty() || !held.getUtilities()->isEmpty();

  SubModelDry model;
  prepareGiven(model, wetCake(nullptr, 320.0));
  model.setProductRecovery(90.0);
  model.run();
  // Put back before the checks: a failing ASSERT further down ends the test and would leave the
  // changed list to the tests that follow.
  available = saved;
  EXPECT_TRUE(searched);
  EXPECT_TRUE(model.getMessageCodes()->isEmpty());
  EXPECT_TRUE(model.getUtilities()->isEmpty());
  EXPECT_EQ(streamStartingWith(model, "Vent stream"), nullptr);
  EXPECT_EQ(streamStartingWith(model, "Vapor stream"), nullptr);
  const Array<Contents>& states = *model.getContentsStates();
  ASSERT_EQ(states.getCount(), 2);
  // With no unit to vent from, the evaporated water stays in the contents, as vapour instead of
  // liquid.
  EXPECT_NEAR(states[1].getComponentMolesInPhase(VAPOR, PureComponent(kWaterID)), kWaterMass / kWaterMW, 1e-9);
  // The dried cake and the loss, which leaves from no unit, make up the cake.
  const Stream* loss = streamStartingWith(model, "Product loss stream.");
  ASSERT_NE(loss, nullptr);
  // expectDryerBalance does not fit here, since no unit marks the boundary; the dried cake and the
  // loss are added up directly.
  test::expectBalance(test::combineTotals({{1, test::componentTotals(states[1])}, {1, test::componentTotals(*loss)}}),
                      test::componentTotals(states[0]));
}

// The filter-dryer is known by its name in any case: a unit of another class (the plant's own
// "Filter - Press") keeps no receiver states and reports no bulk density.
TEST_F(SubModelDryTest, AFilterOfAnotherClassKeepsNoReceiverStates) {
  test::TestEquipmentUnit press("Filter - Press", "Batch");
  Contents receiver;
  receiver.setEquipmentUnit(fixture.inventory);
  SubModelDry model;
  prepareGiven(model, wetCake(&press, 320.0));
  model.setCondenserUnit(fixture.condenser);
  model.setReceiverContents(receiver);
  model.run();
  EXPECT_EQ(test::rowIndex(model, "Cake Dry Bulk Density"), -1);
  // The density keeps the value for "not given", as no default applies to this class.
  EXPECT_EQ(model.getCakeDryBulkDensity(), 1e35);
  // No receiver states: the condensate leaves by its stream alone.
  EXPECT_EQ(model.getContentsStates()->getCount(), 2);
  EXPECT_NE(streamStartingWith(model, "Condensed liquid stream"), nullptr);
  // The receiver is not among the states, so the helper counts the condensate as leaving the
  // balance.
  expectDryerBalance(model);
}

TEST_F(SubModelDryTest, TheFilterDryerClassIsKnownInAnyCase) {
  // Runs the same drying in a unit of the given class name and returns the number of states, which
  // exceeds 2 when the receiver's pair is kept.
  const auto states = [&](const char* className) {
    test::TestEquipmentUnit unit(className, "Batch");
    Contents receiver;
    receiver.setEquipmentUnit(fixture.inventory);
    SubModelDry model;
    prepareGiven(model, wetCake(&unit, 320.0));
    model.setCondenserUnit(fixture.condenser);
    model.setReceiverContents(receiver);
    model.run();
    expectDryerBalance(model);
    return model.getContentsStates()->getCount();
  };
  // Settles first that the pair is there; otherwise the equalities below could hold with 2 states
  // on both sides.
  EXPECT_GT(states("Filter - Dryer"), 2);
  EXPECT_EQ(states("filter - dryer"), states("Filter - Dryer"));
  EXPECT_EQ(states("FILTER - DRYER"), states("Filter - Dryer"));
}

// The dry sub-model as an operation's model, so that the simulate frame checks its balance.
class DryingOperation : public BatchOperation {
 public:
  // The callable sets up the sub-model, so a test can use the same preparation here and in a
  // direct run.
  DryingOperation(IUnitProcedure* owner, std::function<void(SubModelDry&)> prepare)
      : BatchOperation(56, "Dry", owner), prepare_(std::move(prepare)) {
    setDisplayName("Dry", 1, 2);
    setModelName("Dry model");
    setDataValid(true);
  }
  // Reads nothing from the database: the data comes from the callable, and the operation is simply
  // marked valid.
  void readData(dao::Database*) override { setDataValid(true); }
  int simulate(int batch) override {
    // The contents offered by the frame are ignored, since the callable adds its own cake. The
    // finished model is handed over to the frame, which owns it from then on.
    return simulateFrame(batch, [this](Contents*) -> std::unique_ptr<Model> {
      auto model = std::make_unique<SubModelDry>();
      prepare_(*model);
      model->run();
      return model;
    });
  }

 private:
  std::function<void(SubModelDry&)> prepare_;
};

// With a default drying time of 0 the moisture would leave over no time, where no stream
// carries it: nothing is dried, and the dryer holds the cake as it came.
TEST_F(SubModelDryTest, WithoutADryingTimeNothingFlowsOverNoTime) {
  fixture.runSql(fixture.projectPath(), test::defaultsSql({{262, 0.0, "h"}}));
  // Comes after the SQL, so that the defaults are read anew and the drying time of 0 h takes
  // effect.
  test::FreshDefaults reload;
  Contents receiver;
  receiver.setEquipmentUnit(fixture.inventory);
  const auto prepareDryer = [&](SubModelDry& model) {
    // No drying time is set, which leaves it to the default of 0. The condenser, receiver and
    // recovery are given so that streams would be expected if anything dried.
    prepare(model, wetCake(fixture.filterDryer, 320.0));
    model.setCondenserUnit(fixture.condenser);
    model.setReceiverContents(receiver);
    model.setProductRecovery(90.0);
  };
  DryingOperation dry(&fixture.unitProcedure, prepareDryer);
  // The frame accepts the run, and the reason nothing was dried shows as message 10000912.
  ASSERT_EQ(dry.simulate(1), 0);
  const Array<long> ids = dry.getMessageIDs();
  EXPECT_NE(std::find(ids.begin(), ids.end(), 10000912L), ids.end());

  // A second, direct run with the same preparation gives access to the states and streams.
  SubModelDry model;
  prepareDryer(model);
  model.run();
  EXPECT_EQ(model.getDuration(), 0.0);
  // Not even the product loss is made, although the recovery of 90 % would call for one.
  EXPECT_TRUE(model.getStreams()->isEmpty());
  const Array<Contents>& states = *model.getContentsStates();
  ASSERT_EQ(states.getCount(), 2);
  test::expectBalance(test::componentTotals(states[1]), test::componentTotals(states[0]));
  // Zero duration: the second state has the same time as the first.
  EXPECT_EQ(states[1].getTime(), kCakeTime);
  EXPECT_EQ(states[1].getEquipmentUnit(), fixture.filterDryer);
}

TEST_F(SubModelDryTest, GasDrawnInStaysOutOfTheReceiver) {
  // 0.1 kg of water leaves the gas space below the drying pressure: the dryer draws air in.
  Contents cake = test::makeContents({{SOLID, kSodiumChlorideID, 20.0 / 58.44277}, {LIQUID1, kWaterID, 0.1 / kWaterMW}},
                                     320.0);
  cake.setEquipmentUnit(fixture.filterDryer);
  cake.setTime(kCakeTime);
  Contents receiver;
  receiver.setEquipmentUnit(fixture.inventory);
  SubModelDry model;
  prepareGiven(model, cake);
  // A receiver is given on purpose: with gas flowing inwards, it must still get no states.
  model.setReceiverContents(receiver);
  model.run();
  const Stream* in = streamStartingWith(model, "Vent stream to FD-301");
  ASSERT_NE(in, nullptr);
  // The gas comes from outside, not from a unit of the plant, so the balance helper counts it as
  // entering.
  EXPECT_EQ(in->getFromUnit(), nullptr);
  EXPECT_EQ(streamStartingWith(model, "Vapor stream"), nullptr);
  // The cake before and after; the receiver's pair is missing because nothing reached it.
  EXPECT_EQ(model.getContentsStates()->getCount(), 2);
  expectDryerBalance(model);
}

TEST_F(SubModelDryTest, ADryerThatKeepsItsOwnPressureIsOpenedForTheVentOnly) {
  fixture.filterDryer->disableDefaultPressure();
  SubModelDry model;
  prepareGiven(model, wetCake(fixture.filterDryer, 320.0));
  model.run();
  // The run must put the unit's setting back after venting, so the dryer still keeps its own
  // pressure afterwards.
  EXPECT_EQ(fixture.filterDryer->isDefaultPressureEnabled(), 0);
  const Stream* vent = streamStartingWith(model, "Vapor stream");
  ASSERT_NE(vent, nullptr);
  // A vent that carries something shows that the dryer was really opened during the run.
  EXPECT_GT(vent->getTotalMoles(), 0.0);
  expectDryerBalance(model);
}

TEST_F(SubModelDryTest, VapourStandingAtTheDryingPressureStaysInTheDryer) {
  // A first run finds the pressure at which the dryer holds all the evaporated water.
  SubModelDry first;
  prepareGiven(first, wetCake(fixture.filterDryer, 320.0));
  first.run();
  const Stream* vented = streamStartingWith(first, "Vapor stream");
  ASSERT_NE(vented, nullptr);
  // A copy of the dried state, so that adding the vented gas does not alter the first model.
  Contents closed = (*first.getContentsStates())[1];
  closed += *vented;
  // The pressure has to be worked out again after the gas is added; it is then the one at which
  // the dryer holds the whole vapour.
  closed.updatePressure();

  SubModelDry model;
  prepareGiven(model, wetCake(fixture.filterDryer, 320.0));
  // Replaces the 101325 Pa of prepareGiven. Gas and drying pressure are now equal, so there is
  // nothing to drive a vent.
  model.setDryingPressure(closed.getPressure());
  model.run();
  EXPECT_EQ(streamStartingWith(model, "Vapor stream"), nullptr);
  const Array<Contents>& states = *model.getContentsStates();
  ASSERT_EQ(states.getCount(), 2);
  // The full 10 kg of water, about 0.555 kmol, is found in the dryer's vapour.
  EXPECT_NEAR(states[1].getComponentMolesInPhase(VAPOR, PureComponent(kWaterID)), kWaterMass / kWaterMW, 1e-9);
  expectDryerBalance(model);
}

}  // namespace
}  // namespace bw
