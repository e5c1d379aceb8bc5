/*
 * Checks the free functions that move material between phases, turn contents and charges into
 * streams and back, and derive names, durations and particle sizes. Most tests build Contents with
 * makeContents from phase, component and amount, call one helper, then compare per-component
 * totals so that lost or doubled material shows up. Temperature, times, names and measured
 * properties are checked separately, because a correct balance says nothing about them. The
 * fixture supplies the component library and the ambient defaults that the tests run under.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/MaterialHelpers.h"
#include "foundation/OperationDefaultsTable.h"
#include "support/ContentsTestSupport.h"
#include "support/MaterialTestData.h"
#include "support/NeighbourFakes.h"

namespace bw {
namespace {

using test::combineTotals;
using test::componentTotals;
using test::expectBalance;
using test::FakeChargeSpec;
using test::FakeEquipmentUnit;
using test::kBenzeneID;
using test::kNitrogenID;
using test::kOxygenID;
using test::kSodiumChlorideID;
using test::kTolueneID;
using test::kWaterID;
using test::makeContents;

// Members are constructed in declaration order, so the library and the ambient defaults are in
// place before the PureComponent constants are made from their ids. Keep new components below
// those two.
class MaterialHelpersTest : public ::testing::Test {
 protected:
  test::ComponentLibrary library{true};
  test::ScopedOperationDefaults defaults{{{OperationDefaultsTable::kAmbientTemperatureId, 293.15},
                                          {OperationDefaultsTable::kAmbientPressureId, 101325.0}}};
  const PureComponent benzene{kBenzeneID}, toluene{kTolueneID}, water{kWaterID}, salt{kSodiumChlorideID},
      nitrogen{kNitrogenID};
};

TEST_F(MaterialHelpersTest, PhaseNamesAndAliases) {
  EXPECT_EQ(getPhaseName(VAPOR), "VAPOR");
  EXPECT_EQ(getPhaseName(CELL2), "CELL2");
  // Numbers on either side of the valid phases give an empty name, so a cast from a bad integer
  // must not index past the names.
  EXPECT_EQ(getPhaseName(static_cast<PHASE>(6)), "");
  EXPECT_EQ(getPhaseName(static_cast<PHASE>(-1)), "");
  struct Case {
    const char* name;
    PHASE phase;
  };
  // Names match in any mix of cases, "gas" is an alias of VAPOR, and a liquid without a number is
  // the first liquid. An unknown name such as "plasma" falls back to LIQUID1 and reports no
  // failure, so a caller cannot tell it from a real match.
  for (const Case& c : std::vector<Case>{{"gas", VAPOR},
                                         {"Vapor", VAPOR},
                                         {"Liquid", LIQUID1},
                                         {"liquid2", LIQUID2},
                                         {"Solid", SOLID},
                                         {"cell1", CELL1},
                                         {"CELL2", CELL2},
                                         {"plasma", LIQUID1}})
    EXPECT_EQ(getPhaseFromName(c.name), c.phase) << c.name;
}

TEST_F(MaterialHelpersTest, ReplacePhaseContentsSwapsOnePhaseAndKeepsTheTemperature) {
  const Contents source = makeContents({{LIQUID1, kTolueneID, 0.4}, {SOLID, kSodiumChlorideID, 0.2}}, 350.0);
  Contents target = makeContents({{LIQUID1, kBenzeneID, 1.0}, {VAPOR, kNitrogenID, 0.05}}, 300.0);

  // From an empty phase: nothing changes and the heat balance ends switched on.
  Contents unchanged = target;
  // Switched off first so that the check for 1 below proves the helper turned it on, even though
  // it had no material to move.
  unchanged.disableHeatBalance();
  replacePhaseContents(source, unchanged, LIQUID2, LIQUID1);
  expectBalance(componentTotals(unchanged), componentTotals(target));
  EXPECT_EQ(unchanged.getTemperature(), 300.0);
  EXPECT_EQ(unchanged.isHeatBalanceEnabled(), 1);

  replacePhaseContents(source, target, LIQUID1, LIQUID1);
  // A count of 1 proves that the old benzene entry was removed from the phase, not merely left
  // there with a zero amount.
  EXPECT_EQ(target.getCompositionListInPhase(LIQUID1).getCount(), 1);
  EXPECT_NEAR(target.getComponentMolesInPhase(LIQUID1, toluene), 0.4, 1e-12);
  EXPECT_EQ(target.getComponentMoles(benzene), 0.0);
  EXPECT_NEAR(target.getComponentMolesInPhase(VAPOR, nitrogen), 0.05, 1e-12);
  EXPECT_EQ(target.getTemperature(), 300.0);
  EXPECT_EQ(target.isHeatBalanceEnabled(), 1);

  // A target that held only that phase keeps its temperature too.
  Contents lone = makeContents({{SOLID, kSodiumChlorideID, 1.0}}, 280.0);
  // Replacing the sole phase leaves the target with no material for a moment if the old phase is
  // taken out first; the target's 280 must survive that, and the source's 350 must not take its
  // place.
  replacePhaseContents(source, lone, SOLID, SOLID);
  EXPECT_NEAR(lone.getMoles(), 0.2, 1e-12);
  EXPECT_EQ(lone.getTemperature(), 280.0);
}

TEST_F(MaterialHelpersTest, PhaseMovesConserveEveryComponent) {
  const Contents source =
      makeContents({{LIQUID1, kBenzeneID, 1.0}, {LIQUID2, kWaterID, 0.5}, {VAPOR, kNitrogenID, 0.1}}, 330.0);
  const auto total = componentTotals(source);

  // The 0.5 of water joins the 1.0 of benzene in LIQUID1. The other phases stay as they are, which
  // the unchanged totals confirm.
  const Contents moved = movePhase(source, LIQUID2, LIQUID1);
  expectBalance(componentTotals(moved), total);
  EXPECT_EQ(moved.getPhaseMoles(LIQUID2), 0.0);
  EXPECT_NEAR(moved.getComponentMolesInPhase(LIQUID1, water), 0.5, 1e-12);
  EXPECT_NEAR(moved.getTemperature(), 330.0, 1e-9);

  const Contents gathered = gatherPhasesIntoOne(source, SOLID);
  expectBalance(componentTotals(gathered), total);
  EXPECT_NEAR(gathered.getPhaseMoles(SOLID), source.getMoles(), 1e-12);

  Contents withMeasured = source;
  // Measured values are set on a copy to show that dropping the vapour carries them over. The
  // first argument is read back as density and the second as viscosity.
  withMeasured.setMeasuredProperties(12.0, 0.001, 0.0);
  const Contents noVapour = removeVaporPhase(withMeasured);
  EXPECT_EQ(noVapour.getPhaseMoles(VAPOR), 0.0);
  // The weight -1 subtracts the vapour's nitrogen from the source totals, so the expected balance
  // is the source less 0.1 of nitrogen.
  expectBalance(componentTotals(noVapour),
                combineTotals({{1, total}, {-1, {{kNitrogenID, 0.1}}}}));
  EXPECT_EQ(noVapour.getMeasuredDensity(), 12.0);
  EXPECT_EQ(noVapour.getMeasuredViscosity(), 0.001);
  EXPECT_EQ(noVapour.getTemperature(), 330.0);

  const Contents noWater = removePhase(source, LIQUID2);
  EXPECT_EQ(noWater.getComponentMoles(water), 0.0);
  // The source holds 1.0 + 0.5 + 0.1 = 1.6, and taking out the 0.5 of water leaves 1.1.
  EXPECT_NEAR(noWater.getMoles(), 1.1, 1e-12);

  Contents target = makeContents({{LIQUID1, kTolueneID, 1.0}}, 330.0);
  // This adds to the target and does not replace: 1.0 of toluene stays and 0.1 of nitrogen joins
  // it, 1.1 in total. The source keeps its material, as it is const.
  addPhaseToContents(source, target, VAPOR, VAPOR);
  EXPECT_NEAR(target.getComponentMolesInPhase(VAPOR, nitrogen), 0.1, 1e-12);
  EXPECT_NEAR(target.getMoles(), 1.1, 1e-12);
}

TEST_F(MaterialHelpersTest, SolidsInLiquidsMoveToTheSolidPhase) {
  // Salt sits in both liquids, so the solid phase has to collect 0.3 + 0.1 = 0.4. LIQUID2 comes
  // first and is emptied completely, while LIQUID1 keeps its benzene.
  const Contents source =
      makeContents({{LIQUID2, kSodiumChlorideID, 0.3}, {LIQUID1, kBenzeneID, 1.0}, {LIQUID1, kSodiumChlorideID, 0.1}},
                   310.0);
  const Contents moved = moveSolidsToSolidPhase(source);
  EXPECT_NEAR(moved.getComponentMolesInPhase(SOLID, salt), 0.4, 1e-12);
  EXPECT_EQ(moved.getComponentMolesInPhase(LIQUID2, salt), 0.0);
  EXPECT_EQ(moved.getComponentMolesInPhase(LIQUID1, salt), 0.0);
  EXPECT_NEAR(moved.getComponentMolesInPhase(LIQUID1, benzene), 1.0, 1e-12);
  expectBalance(componentTotals(moved), componentTotals(source));
  EXPECT_NEAR(moved.getTemperature(), 310.0, 1e-9);

  // Here the move takes out everything the contents held in a liquid, so the temperature has to be
  // carried across to the new solid phase.
  const Contents onlySolid = makeContents({{LIQUID2, kSodiumChlorideID, 0.3}}, 310.0);
  const Contents allMoved = moveSolidsToSolidPhase(onlySolid);
  EXPECT_NEAR(allMoved.getPhaseMoles(SOLID), 0.3, 1e-12);
  EXPECT_NEAR(allMoved.getTemperature(), 310.0, 1e-9);
}

TEST_F(MaterialHelpersTest, StreamsFromContentsCarryWhatTheyHold) {
  Contents held = makeContents({{LIQUID1, kBenzeneID, 2.0}, {SOLID, kSodiumChlorideID, 0.5}, {VAPOR, kNitrogenID, 0.1}},
                               320.0);
  held.setName("Slurry");
  held.setTime(100.0);
  Array<SizeDistributionElement> sizes;
  // The two fractions add up to 4, not 1. The stream is expected to hold them normalised, 2.0 /
  // 4.0 = 0.5 each.
  sizes.add({0.0, 1e-4, 2.0});
  sizes.add({1e-4, 2e-4, 2.0});
  held.setPhaseSizeDistribution(SOLID, sizes);
  held.setMeasuredProperties(0.0, 0.003, 0.0);

  const Stream whole = createStreamFromContents(held);
  EXPECT_EQ(whole.getStartTime(), 100.0);
  EXPECT_NEAR(whole.getPhaseFraction(VAPOR), 0.1 / 2.6, 1e-12);

  // The duration is added to the time of the contents, so the stream runs from 100 to 100 + 50 =
  // 150. Its flow rate must then give back the full condensed amount over those 50 s.
  const Stream condensed = createStreamWithoutVaporOverDuration(held, 50.0);
  EXPECT_EQ(condensed.getPhaseFraction(VAPOR), 0.0);
  EXPECT_EQ(condensed.getStartTime(), 100.0);
  EXPECT_EQ(condensed.getEndTime(), 150.0);
  EXPECT_EQ(condensed.getName(), "Slurry");
  EXPECT_EQ(condensed.getTemperature(), 320.0);
  EXPECT_EQ(condensed.getMeasuredViscosity(), 0.003);
  ASSERT_EQ(condensed.getPhaseSizeDistribution(SOLID).getCount(), 2);
  EXPECT_DOUBLE_EQ(condensed.getPhaseSizeDistribution(SOLID)[0].fraction, 0.5);
  // The stream carries the condensed material; the vapour stays behind.
  expectBalance(componentTotals(condensed), {{kBenzeneID, 2.0}, {kSodiumChlorideID, 0.5}});
  // Subtracting a stream takes away the amount it carries over its interval, so what is left is
  // exactly the vapour that the stream excluded.
  const Contents left = held - condensed;
  expectBalance(componentTotals(left), {{kNitrogenID, 0.1}});

  // Unnamed contents (a unit's first gas is no name for what comes in later): the stream is
  // named for the one component it carries, unnamed for a mixture.
  Contents received = makeContents({{LIQUID1, kBenzeneID, 2.0}, {VAPOR, kNitrogenID, 0.1}}, 320.0);
  EXPECT_EQ(createStreamWithoutVapor(received).getName(), "Benzene");
  received.setName("Slurry");
  EXPECT_EQ(createStreamWithoutVapor(received).getName(), "Slurry");
  // With the name gone, held still has two condensed components, benzene and salt, so no single
  // component can lend its name and the result stays empty.
  held.setName("");
  EXPECT_EQ(createStreamWithoutVapor(held).getName(), "");
  held.setName("Slurry");

  // A zero duration gives a zero flow rate in place of a division by zero. Such a stream carries
  // no material, though its composition came from contents that have some.
  const Stream instant = createStreamWithoutVaporOverDuration(held, 0.0);
  EXPECT_EQ(instant.getMoleFlowRate(), 0.0);
  EXPECT_EQ(instant.getEndTime(), 100.0);

  const Stream vapour = createVaporStream(held);
  EXPECT_EQ(vapour.getPhaseFraction(VAPOR), 1.0);
  EXPECT_EQ(vapour.getTemperature(), 320.0);
  EXPECT_EQ(vapour.getName(), "Slurry");

  const Stream solid = createPhaseStream(held, SOLID);
  EXPECT_EQ(solid.getPhaseFraction(SOLID), 1.0);
  // Unlike the streams above, a single-phase stream does not take over the time of the contents:
  // held is at 100 but this one starts at 0.
  EXPECT_EQ(solid.getStartTime(), 0.0);
  const Stream named = createPhaseStream(makeContents({{LIQUID1, kBenzeneID, 1.0}}), LIQUID1);
  EXPECT_EQ(named.getName(), "Benzene");

  Stream flow = createStreamFromContents(held);
  flow.setEndTime(110.0);
  // The interval is 110 - 100 = 10 s, and 10 * 0.26 = 2.6 equals the 2.0 + 0.5 + 0.1 in held, so
  // the way back must reproduce its totals.
  flow.setMoleFlowRate(0.26);
  const Contents back = createContentsFromStream(flow);
  EXPECT_EQ(back.getTime(), 100.0);
  expectBalance(componentTotals(back), componentTotals(held));
}

// The charge time is tested before the flow rate. A time of 1e35 therefore ends the search with 0,
// even where amount / flow rate would give 10 / 0.5 = 20; that fallback is reserved for a time of
// practically zero.
TEST_F(MaterialHelpersTest, ChargeDurationTable) {
  struct Case {
    double time, flowRate, amount, duration;
  };
  const std::vector<Case> cases = {
      {600.0, 0.5, 10.0, 600.0},   // a given time wins
      {0.0, 0.5, 10.0, 20.0},      // no time: amount / flow rate
      {1e-9, 0.5, 10.0, 20.0},     // 1e-9 counts as no time
      {1e35, 0.5, 10.0, 0.0},      // time not given is not "no time"
      {0.0, 0.0, 10.0, 0.0},       // no rate
      {0.0, 1e35, 10.0, 0.0},      // rate not given
      {0.0, -2.0, 10.0, 0.0},      // negative rate
  };
  for (const Case& c : cases) {
    FakeChargeSpec charge;
    charge.chargeTime = c.time;
    charge.flowRate = c.flowRate;
    charge.amount = c.amount;
    EXPECT_DOUBLE_EQ(getChargeDuration(charge), c.duration) << c.time << " " << c.flowRate;
  }
}

TEST_F(MaterialHelpersTest, ChargesBecomeStreamsAndContents) {
  FakeEquipmentUnit drum(1.0, "D-1");
  FakeChargeSpec charge;
  charge.material = std::make_unique<Material>();
  charge.material->addPureComponentToPhaseInMaterial(LIQUID1, toluene, 1.0);
  charge.amount = 4.0;
  charge.chargeTime = 200.0;
  charge.unit = &drum;

  // The amount is spread evenly over the charge time: 4.0 / 200 = 0.02.
  const Stream stream = createChargeStream(charge);
  EXPECT_EQ(stream.getStartTime(), 0.0);
  EXPECT_EQ(stream.getEndTime(), 200.0);
  EXPECT_DOUBLE_EQ(stream.getMoleFlowRate(), 0.02);
  EXPECT_EQ(stream.getFromUnit(), &drum);
  expectBalance(componentTotals(stream), {{kTolueneID, 4.0}});

  const Contents contents = createContentsFromCharge(charge);
  EXPECT_EQ(contents.getEquipmentUnit(), &drum);
  EXPECT_DOUBLE_EQ(contents.getMoles(), 4.0);

  Contents vessel = makeContents({{LIQUID1, kBenzeneID, 1.0}});
  vessel.setTime(30.0);
  const Contents charged = addChargeToContents(charge, vessel);
  // Adding a charge moves the clock on by its duration, 30 + 200 = 230.
  EXPECT_EQ(charged.getTime(), 230.0);
  expectBalance(componentTotals(charged), {{kBenzeneID, 1.0}, {kTolueneID, 4.0}});

  // An empty charge must pass through the same three functions without a material to read or a
  // duration to divide by.
  FakeChargeSpec none;  // no material, no amount, no time
  const Stream nothing = createChargeStream(none);
  EXPECT_EQ(nothing.getMoleFlowRate(), 0.0);
  EXPECT_EQ(nothing.getFromUnit(), nullptr);
  EXPECT_EQ(createContentsFromCharge(none).getMoles(), 0.0);
  // A result of 1.0 also shows that the earlier call returned a new object and left vessel without
  // the 4.0 of toluene.
  EXPECT_EQ(addChargeToContents(none, vessel).getMoles(), 1.0);
}

// The array is read as consecutive pairs, a start state and an end state of one unit, and pairs
// compete by the time of their second state. Unit b has ends at 10 and 10, so its first pair
// stays; unit a has 30 and 50, so its second pair wins. The survivors keep the order in which the
// units first appear, b before a. Adding a state without its partner would shift the pairing of
// those after it.
TEST_F(MaterialHelpersTest, KeepLatestPairPerUnitPrefersTheFirstOfEqualTimes) {
  FakeEquipmentUnit a(10.0, "A"), b(10.0, "B");
  auto state = [](IEquipmentUnit* unit, double kmol, double time) {
    Contents c = makeContents({{LIQUID1, kBenzeneID, kmol}});
    c.setEquipmentUnit(unit);
    c.setTime(time);
    return c;
  };
  Array<Contents> states;
  states.add(state(&b, 1.0, 0.0));
  states.add(state(&b, 1.5, 10.0));
  states.add(state(&a, 2.0, 0.0));
  states.add(state(&a, 2.5, 30.0));
  states.add(state(&b, 3.0, 10.0));
  states.add(state(&b, 3.5, 10.0));
  states.add(state(&a, 4.0, 40.0));
  states.add(state(&a, 4.5, 50.0));
  keepLatestPairPerUnit(states);
  ASSERT_EQ(states.getCount(), 4);
  EXPECT_EQ(states[0].getEquipmentUnit(), &b);
  EXPECT_EQ(states[1].getMoles(), 1.5);  // tie at 10 s: the first pair
  EXPECT_EQ(states[2].getEquipmentUnit(), &a);
  EXPECT_EQ(states[3].getMoles(), 4.5);
}

TEST_F(MaterialHelpersTest, DescriptionsAirAndParticleSizes) {
  FakeEquipmentUnit from(1.0, "R-101"), to(1.0, "TK-200");
  // The number picks the leading word, and a number without a word of its own, such as 99 or -1,
  // gives plain "Stream". The "from" and "to" parts appear only for units that are not null.
  EXPECT_EQ(getStreamDescription(nullptr, nullptr, 99), "Stream.");
  EXPECT_EQ(getStreamDescription(&from, &to, 9), "Transfer stream from R-101 to TK-200.");
  EXPECT_EQ(getStreamDescription(nullptr, &to, 0), "Wash stream to TK-200.");
  EXPECT_EQ(getStreamDescription(&from, nullptr, 20), "Outlet stream from R-101.");
  EXPECT_EQ(getStreamDescription(&from, nullptr, -1), "Stream from R-101.");

  const Material air = createAir();
  EXPECT_EQ(air.getName(), "Air");
  EXPECT_NEAR(air.getMolecularWeight(), 28.85, 0.01);
  EXPECT_EQ(air.getPhaseFraction(VAPOR), 1.0);
  // The oxygen fraction is 1 / 4.7619, about 0.21, and with nitrogen as the rest the molecular
  // weight comes to about 28.85.
  EXPECT_NEAR(air.getMoleFraction(PureComponent(kOxygenID)), 1.0 / 4.7619, 1e-12);

  Array<SizeDistributionElement> sizes;
  sizes.add({0.0, 10.0, 0.2});
  sizes.add({10.0, 20.0, 0.6});
  // The median is interpolated where the running sum reaches 0.5, without normalising first. The
  // first class gives 0.2, so 0.3 of the second class's 0.6 is needed: 10 + 10 * 0.3 / 0.6 = 15.
  EXPECT_DOUBLE_EQ(getMedianParticleSize(sizes), 15.0);
  EXPECT_EQ(getMedianParticleSize(Array<SizeDistributionElement>()), 0.0);
  Array<SizeDistributionElement> short_;
  // The running sum stops at 0.3 and does not reach 0.5, so there is no median and the answer is
  // 0, as for an empty array.
  short_.add({0.0, 10.0, 0.3});
  EXPECT_EQ(getMedianParticleSize(short_), 0.0);

  Material m;
  setNormalizedPhaseSizeDistribution(m, SOLID, sizes);
  // The fractions add up to 0.8, so the second becomes 0.6 / 0.8 = 0.75 in the material. The
  // caller's array must keep its 0.6.
  EXPECT_DOUBLE_EQ(m.getPhaseSizeDistribution(SOLID)[1].fraction, 0.75);
  EXPECT_DOUBLE_EQ(sizes[1].fraction, 0.6);
}

}  // namespace
}  // namespace bw
