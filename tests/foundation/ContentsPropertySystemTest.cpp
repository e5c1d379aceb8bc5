/*
 * Checks how Contents passes a flash to an outside property system and what it does with the
 * answer. A recording double logs the requests and, when built as installed, answers with phase
 * fractions and compositions that a test must set before the flash. One route sends mole fractions
 * and spreads the material over the phases; the other sends moles and keeps the vapour alone.
 * Without an installed system the request is still logged, but the contents must come back
 * unchanged. Compositions are matched to names by position, so the order of names in a request
 * decides which component receives which share.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include "foundation/Contents.h"
#include "foundation/OperationDefaultsTable.h"
#include "support/ContentsTestSupport.h"
#include "support/EquilibriumChecks.h"
#include "support/NeighbourFakes.h"
#include "support/PropertyDoubles.h"
#include "support/VleMaterials.h"

namespace bw {
namespace {

using test::expectConserved;
using test::expectSameContents;
using test::FakeEquipmentUnit;
using test::kAmmoniaID;
using test::kBenzeneID;
using test::kSodiumChlorideID;
using test::kWaterID;
using test::makeContents;
using test::molesIn;
using test::RecordingPropertySystem;

constexpr long kAbsentID = 99999;

// Keeps order and repeats as given, which the tests on name order and repeated ids rely on.
Array<long> ids(std::initializer_list<long> values) {
  Array<long> array;
  for (long v : values) array.add(v);
  return array;
}

// Members are built in declaration order and destroyed in reverse, so the materials, defaults and
// master rows exist before contents is made and outlive it. The constructor body runs after all of
// them, which is why it can set the pressure on finished contents.
class ContentsPropertySystemTest : public ::testing::Test {
 protected:
  ContentsPropertySystemTest() { contents.setPressure(150000.0); }

  test::VleMaterials materials;
  test::ScopedOperationDefaults defaults{{{OperationDefaultsTable::kAmbientTemperatureId, 298.15},
                                          {OperationDefaultsTable::kAmbientPressureId, 101325.0}}};
  // Rows pair a material id with its CAS number written without hyphens. Sodium chloride has no
  // row here.
  test::FakeMaterialCommonSet masterRows{{{kWaterID, "7732185"}, {kAmmoniaID, "7664417"}, {kBenzeneID, "71432"}}};
  // 3 kmol: water and ammonia in the liquids and the vapour, salt as a solid.
  Contents contents = makeContents({{LIQUID1, kWaterID, 1.5},
                                    {LIQUID2, kWaterID, 0.5},
                                    {LIQUID1, kAmmoniaID, 0.5},
                                    {VAPOR, kAmmoniaID, 0.2},
                                    {SOLID, kSodiumChlorideID, 0.3}},
                                   320.0);
};

TEST_F(ContentsPropertySystemTest, NotInstalledTheContentsStayAndTheSystemSawFractionsByItsNames) {
  RecordingPropertySystem system;
  const Contents before = contents;
  contents.flashByPropertySystem("NRTL", ids({kAbsentID, kAmmoniaID}), "run.bkp");
  expectSameContents(contents, before);

  ASSERT_EQ(system.requests.size(), 1u);
  const RecordingPropertySystem::Request& r = system.requests[0];
  EXPECT_EQ(r.first, "NRTL");
  EXPECT_EQ(r.last, "run.bkp");
  EXPECT_EQ(r.basis, "volume");
  EXPECT_EQ(r.phase, "Liquid");
  EXPECT_DOUBLE_EQ(r.temperature, 320.0);
  EXPECT_DOUBLE_EQ(r.pressure, 150000.0);
  // The absent id is dropped; water, which the ids lacked, is appended.
  EXPECT_EQ(r.names, (std::vector<std::string>{"NH3", "H2O"}));
  // The two fractions add up to 0.9, not 1: the 0.3 kmol of salt counts in the 3 kmol total but is
  // not named in the request, so (0.7 + 2.0) / 3 remains.
  ASSERT_EQ(r.amounts.size(), 2u);
  EXPECT_NEAR(r.amounts[0], 0.7 / 3.0, 1e-12);  // over every phase, the solid included
  EXPECT_NEAR(r.amounts[1], 2.0 / 3.0, 1e-12);
  EXPECT_EQ(r.henryConstantID, "");
  EXPECT_EQ(r.chemistryID, "C-1");
  // Zero means that neither the two-phase nor the three-phase call was made.
  EXPECT_EQ(r.phaseCount, 0);
  // The lookup of CAS codes has to leave the set closed again; the number of closes is left open,
  // so one per lookup or several both pass.
  EXPECT_FALSE(masterRows.open);
  EXPECT_GE(masterRows.closes, 1);
}

TEST_F(ContentsPropertySystemTest, ChemistryFollowsTheCasCodes) {
  RecordingPropertySystem system;
  struct Case {
    const char* name;
    std::vector<test::PhaseAmount> amounts;
    bool failOpen;
    std::string chemistry;
  };
  // The first case puts ammonia last and in the second liquid, so a search that stopped at the
  // first component or the first liquid would fail. The last case holds ammonia too, but its row
  // cannot be read, so the chemistry stays blank.
  const std::vector<Case> cases{
      {"ammonia last",
       {{LIQUID1, kWaterID, 1.0}, {LIQUID1, kBenzeneID, 1.0}, {LIQUID2, kAmmoniaID, 0.1}},
       false,
       "C-1"},
      {"no electrolyte", {{LIQUID1, kWaterID, 1.0}, {VAPOR, kBenzeneID, 1.0}}, false, ""},
      {"materials database closed", {{LIQUID1, kWaterID, 1.0}, {LIQUID1, kAmmoniaID, 1.0}}, true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    masterRows.failOpen = c.failOpen;
    // The recorder is shared by the cases, so old requests must go before the count of one below
    // can hold.
    system.requests.clear();
    // No ids are passed, so ammonia can reach the request only from the contents themselves.
    makeContents(c.amounts).flashByPropertySystem("", Array<long>(), "");
    ASSERT_EQ(system.requests.size(), 1u);
    EXPECT_EQ(system.requests[0].chemistryID, c.chemistry);
  }
  // Ids the master set lacks open on an empty set and give no chemistry.
  masterRows.failOpen = false;
  // Built while masterRows is still alive; the id recorded in openedIds shows that the lookup went
  // to this newer set.
  test::FakeMaterialCommonSet empty{std::map<long, std::string>()};
  system.requests.clear();
  makeContents({{LIQUID1, kAmmoniaID, 1.0}}).flashByPropertySystem("", Array<long>(), "");
  EXPECT_EQ(system.requests.at(0).chemistryID, "");
  EXPECT_EQ(empty.openedIds, std::vector<long>{kAmmoniaID});
}

TEST_F(ContentsPropertySystemTest, InstalledOneComponentTakesTheTwoPhaseCall) {
  RecordingPropertySystem system(true);
  // A quarter of the 2 kmol becomes vapour, 0.5, and 1.5 stays liquid, so the starting split of
  // 0.4 to 1.6 has to change.
  system.vaporFraction = 0.25;
  Contents water = makeContents({{LIQUID1, kWaterID, 1.6}, {VAPOR, kWaterID, 0.4}}, 350.0);
  const Contents before = water;
  water.flashByPropertySystem("", ids({kWaterID}), "");
  ASSERT_EQ(system.requests.size(), 1u);
  EXPECT_EQ(system.requests[0].phaseCount, 2);
  EXPECT_NEAR(molesIn(water, VAPOR, kWaterID), 0.5, 1e-12);
  EXPECT_NEAR(molesIn(water, LIQUID1, kWaterID), 1.5, 1e-12);
  EXPECT_DOUBLE_EQ(water.getTemperature(), 350.0);
  expectConserved(before, water);
}

TEST_F(ContentsPropertySystemTest, InstalledSeveralComponentsTakeTheThreePhaseCall) {
  RecordingPropertySystem system(true);
  // 2 kmol of fluid: 0.5 vapour; the 1.5 of liquid split 1.2 : 0.3 between the layers.
  system.vaporFraction = 0.25;
  system.l2Fraction = 0.2;
  // Entries follow the ids passed below, ammonia before water. Ammonia gets 0.5 * 0.4 + 1.2 * 5/12
  // + 0.3 * 1 = 1.0 and water 0.5 * 0.6 + 1.2 * 7/12 = 1.0, which equals the feed; other numbers
  // must keep this balance or the conservation check fails.
  system.vapor = {0.4, 0.6};
  system.liquid1 = {5.0 / 12.0, 7.0 / 12.0};
  system.liquid2 = {1.0, 0.0};
  Contents mixture = makeContents({{LIQUID1, kWaterID, 1.0}, {LIQUID1, kAmmoniaID, 1.0}}, 330.0);
  FakeEquipmentUnit unit(1.0);
  // Unit and time are set before the flash to show that rewriting the phases does not lose them.
  mixture.setEquipmentUnit(&unit);
  mixture.setTime(50.0);
  const Contents before = mixture;
  mixture.flashByPropertySystem("", ids({kAmmoniaID, kWaterID}), "");
  ASSERT_EQ(system.requests.size(), 1u);
  EXPECT_EQ(system.requests[0].phaseCount, 3);
  EXPECT_NEAR(molesIn(mixture, VAPOR, kAmmoniaID), 0.2, 1e-12);
  EXPECT_NEAR(molesIn(mixture, VAPOR, kWaterID), 0.3, 1e-12);
  EXPECT_NEAR(molesIn(mixture, LIQUID1, kAmmoniaID), 0.5, 1e-12);
  EXPECT_NEAR(molesIn(mixture, LIQUID1, kWaterID), 0.7, 1e-12);
  EXPECT_NEAR(molesIn(mixture, LIQUID2, kAmmoniaID), 0.3, 1e-12);
  EXPECT_EQ(molesIn(mixture, LIQUID2, kWaterID), 0.0);
  EXPECT_EQ(mixture.getEquipmentUnit(), &unit);
  EXPECT_DOUBLE_EQ(mixture.getTime(), 50.0);
  EXPECT_DOUBLE_EQ(mixture.getTemperature(), 330.0);
  expectConserved(before, mixture);
}

// Only an id that names no component leaves the request; an id given again keeps its place,
// and the component's material is handed over once, at its first place.
TEST_F(ContentsPropertySystemTest, AnIdGivenAgainKeepsItsPlaceAndItsMaterialCountsOnce) {
  RecordingPropertySystem system(true);
  system.vaporFraction = 0.25;
  // Three entries, one for each name in the request, with zero for the repeated ammonia. The 0.5
  // kmol of vapour takes 0.4 ammonia and the 1.5 kmol of liquid takes 0.6, which restores the 1
  // kmol fed.
  system.vapor = {0.8, 0.2, 0.0};
  system.liquid1 = {0.4, 0.6, 0.0};
  system.liquid2 = {0.0, 0.0, 0.0};
  Contents mixture = makeContents({{LIQUID1, kWaterID, 1.0}, {LIQUID1, kAmmoniaID, 1.0}}, 330.0);
  const Contents before = mixture;
  mixture.flashByPropertySystem("", ids({kAmmoniaID, kAbsentID, kWaterID, kAmmoniaID}), "");
  ASSERT_EQ(system.requests.size(), 1u);
  const RecordingPropertySystem::Request& r = system.requests[0];
  EXPECT_EQ(r.names, (std::vector<std::string>{"NH3", "H2O", "NH3"}));
  ASSERT_EQ(r.amounts.size(), 3u);
  EXPECT_NEAR(r.amounts[0], 0.5, 1e-12);
  EXPECT_NEAR(r.amounts[1], 0.5, 1e-12);
  EXPECT_EQ(r.amounts[2], 0.0);
  EXPECT_EQ(r.phaseCount, 3);
  EXPECT_NEAR(molesIn(mixture, VAPOR, kAmmoniaID), 0.4, 1e-12);
  EXPECT_NEAR(molesIn(mixture, LIQUID1, kWaterID), 0.9, 1e-12);
  expectConserved(before, mixture);

  system.requests.clear();
  // The other route treats repeats the same way: the second water keeps its slot with zero moles,
  // and ammonia, absent from the ids, is appended. Conservation is not checked here because this
  // route drops the liquid.
  mixture.vaporLiquidFlashByPropertySystem(340.0, 2e5, "", ids({kWaterID, kWaterID}), "", false);
  ASSERT_EQ(system.requests.size(), 1u);
  EXPECT_EQ(system.requests[0].names, (std::vector<std::string>{"H2O", "H2O", "NH3"}));
  EXPECT_EQ(system.requests[0].amounts[1], 0.0);
}

TEST_F(ContentsPropertySystemTest, VapourLiquidRouteHandsOverMolesAndKeepsOnlyTheVapour) {
  {
    RecordingPropertySystem system;
    const Contents before = contents;
    contents.vaporLiquidFlashByPropertySystem(340.0, 2e5, "NRTL", ids({kAmmoniaID, kAbsentID}), "run.bkp", false);
    expectSameContents(contents, before);
    // With the last argument true and no ids, the names come from the contents, and the chemistry
    // is blank although ammonia is present.
    contents.vaporLiquidFlashByPropertySystem(340.0, 2e5, "NRTL", Array<long>(), "run.bkp", true);
    expectSameContents(contents, before);
    ASSERT_EQ(system.requests.size(), 2u);
    const RecordingPropertySystem::Request& chosen = system.requests[0];
    EXPECT_DOUBLE_EQ(chosen.temperature, 340.0);
    EXPECT_DOUBLE_EQ(chosen.pressure, 2e5);
    EXPECT_EQ(chosen.names, (std::vector<std::string>{"NH3", "H2O"}));
    // Moles are expected here, 0.7 and 2.0, not fractions. Reading them after the calls works
    // because the contents were left unchanged.
    EXPECT_EQ(chosen.amounts, (std::vector<double>{contents.getComponentMoles(PureComponent(kAmmoniaID)),
                                                   contents.getComponentMoles(PureComponent(kWaterID))}));
    EXPECT_EQ(chosen.chemistryID, "C-1");
    const RecordingPropertySystem::Request& all = system.requests[1];
    EXPECT_EQ(all.names, (std::vector<std::string>{"H2O", "NH3"}));  // the liquids' order
    EXPECT_EQ(all.chemistryID, "");
  }
  // The block above has ended, so the first recorder is gone before this one is built.
  RecordingPropertySystem installed(true);
  installed.vaporFraction = 0.1;  // of the 3 kmol held
  installed.vapor = {0.25, 0.75};
  contents.vaporLiquidFlashByPropertySystem(340.0, 2e5, "", Array<long>(), "", true);
  // One tenth of 3 kmol is 0.3, the salt being part of the total. It splits into 0.3 * 0.25 =
  // 0.075 water and 0.3 * 0.75 = 0.225 ammonia, in the liquids' order.
  EXPECT_NEAR(contents.getMoles(), 0.3, 1e-12);
  EXPECT_DOUBLE_EQ(contents.getPhaseFraction(VAPOR), 1.0);
  EXPECT_NEAR(molesIn(contents, VAPOR, kWaterID), 0.075, 1e-12);
  EXPECT_NEAR(molesIn(contents, VAPOR, kAmmoniaID), 0.225, 1e-12);
  // The 340 passed in goes to the property system only; the contents keep their own temperature.
  EXPECT_DOUBLE_EQ(contents.getTemperature(), 320.0);
}

TEST_F(ContentsPropertySystemTest, EmptyContentsAskNothing) {
  // Installed on purpose, so the lack of requests comes from the empty contents and not from a
  // missing system.
  RecordingPropertySystem system(true);
  Contents empty;
  empty.flashByPropertySystem("", ids({kWaterID}), "");
  empty.vaporLiquidFlashByPropertySystem(300.0, 1e5, "", ids({kWaterID}), "", false);
  EXPECT_TRUE(system.requests.empty());
  EXPECT_EQ(empty.getMoles(), 0.0);
}

}  // namespace
}  // namespace bw
