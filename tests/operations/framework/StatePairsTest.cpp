/*
 * Folds lists of contents, laid out as before-and-after pairs, so that a unit appearing in several
 * pairs ends with one. The tests build the states with the fixture's helper, ask
 * hasRepeatedUnitPairs whether folding is needed, call mergeContentsPairs and read back the
 * holder, moles and time. The rule they fix is that a merged pair starts from the unit's first
 * state and ends with that start plus the change of each of its pairs, phase by phase, at the time
 * of the last one. Pairs without a unit are kept apart.
 */
#include <gtest/gtest.h>

#include "foundation/Contents.h"
#include "foundation/OperationDefaultsTable.h"
#include "operations/framework/StatePairs.h"
#include "support/ContentsTestSupport.h"
#include "support/MaterialTestData.h"
#include "support/NeighbourFakes.h"

namespace bw {
namespace {

using test::FakeEquipmentUnit;
using test::kBenzeneID;
using test::kTolueneID;
using test::makeContents;

class StatePairsTest : public ::testing::Test {
 protected:
  // Benzene in LIQUID1 and toluene in VAPOR, held by the unit at the time.
  static Contents state(IEquipmentUnit* unit, double benzene, double time, double toluene = 0.0) {
    // With no toluene the vapour entry is left out altogether instead of being added with an
    // amount of zero.
    Contents c = toluene > 0.0 ? makeContents({{LIQUID1, kBenzeneID, benzene}, {VAPOR, kTolueneID, toluene}})
                               : makeContents({{LIQUID1, kBenzeneID, benzene}});
    c.setEquipmentUnit(unit);
    c.setTime(time);
    return c;
  }

  // Members are built in the order they are declared, so the component library and the ambient
  // defaults exist before the components and units below, and are destroyed after them.
  test::ComponentLibrary library{true};
  test::ScopedOperationDefaults defaults{{{OperationDefaultsTable::kAmbientTemperatureId, 293.15},
                                          {OperationDefaultsTable::kAmbientPressureId, 101325.0}}};
  const PureComponent benzene{kBenzeneID}, toluene{kTolueneID};
  FakeEquipmentUnit a{10.0, "A"}, b{10.0, "B"};
};

TEST_F(StatePairsTest, LaterPairsOfAUnitFoldIntoItsFirst) {
  Array<Contents> states;
  states.add(state(&a, 1.0, 0.0));
  states.add(state(&a, 2.0, 10.0));
  states.add(state(&b, 5.0, 0.0));
  states.add(state(&b, 4.0, 20.0));
  states.add(state(&a, 2.0, 30.0));
  states.add(state(&a, 3.5, 40.0));
  // A copy taken before the merge, compared at the end to show that merging leaves its argument
  // unchanged.
  const Array<Contents> input = states;

  EXPECT_TRUE(hasRepeatedUnitPairs(states));
  const Array<Contents> merged = mergeContentsPairs(states);
  ASSERT_EQ(merged.getCount(), 4);
  EXPECT_EQ(merged[0].getEquipmentUnit(), &a);
  // Unit A changes by +1.0 and then by +1.5, so 1.0 + 1.0 + 1.5 = 3.5 kmol. The merged pair keeps
  // A's first position, ahead of B, although A's second pair came after B's.
  EXPECT_NEAR(merged[1].getComponentMoles(benzene), 3.5, 1e-12);
  EXPECT_EQ(merged[1].getTime(), 40.0);
  EXPECT_EQ(merged[2].getEquipmentUnit(), &b);
  EXPECT_NEAR(merged[3].getComponentMoles(benzene), 4.0, 1e-12);
  for (int i = 0; i < input.getCount(); ++i) {
    EXPECT_EQ(states[i].getMoles(), input[i].getMoles()) << i;
    EXPECT_EQ(states[i].getTime(), input[i].getTime()) << i;
  }

  Array<Contents> two;
  two.add(state(&a, 1.0, 0.0));
  two.add(state(&a, 2.0, 5.0));
  EXPECT_FALSE(hasRepeatedUnitPairs(two));
  const Array<Contents> same = mergeContentsPairs(two);
  ASSERT_EQ(same.getCount(), 2);
  EXPECT_EQ(same[1].getMoles(), 2.0);

  // Pairs that no unit holds are different places: each stays as it is.
  Array<Contents> unheld;
  // Two pairs with a null unit on either side of a pair held by A: a null unit must not match
  // another null unit.
  unheld.add(state(nullptr, 1.0, 0.0));
  unheld.add(state(nullptr, 2.0, 10.0));
  unheld.add(state(&a, 1.0, 0.0));
  unheld.add(state(&a, 1.5, 10.0));
  unheld.add(state(nullptr, 7.0, 0.0));
  unheld.add(state(nullptr, 6.0, 20.0));
  EXPECT_FALSE(hasRepeatedUnitPairs(unheld));
  const Array<Contents> apart = mergeContentsPairs(unheld);
  ASSERT_EQ(apart.getCount(), 6);
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(apart[i].getEquipmentUnit(), unheld[i].getEquipmentUnit()) << i;
    EXPECT_NEAR(apart[i].getComponentMoles(benzene), unheld[i].getComponentMoles(benzene), 1e-12) << i;
  }
}

// Each pair starts from what the unit held; what each takes away or brings counts once.
TEST_F(StatePairsTest, AChangeMayTakeMaterialAwayInAnyOrder) {
  struct Case {
    const char* what;
    double firstAfter, secondAfter;  // benzene, kmol; both pairs start from 4 kmol
    double merged;
  };
  // Worked from 4 kmol: 4 - 3 + 2 = 3, the same in reverse order, 4 + 1 + 3 = 8, and 4 - 1 - 1.5 =
  // 1.5. Taking the last state as the result would fail in each case.
  const Case cases[] = {
      {"a feed vessel that gives, then gets back", 1.0, 6.0, 3.0},
      {"a feed vessel that gets back, then gives", 6.0, 1.0, 3.0},
      {"two outlets into one vessel", 5.0, 7.0, 8.0},
      {"two draws from one vessel", 3.0, 2.5, 1.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Array<Contents> states;
    states.add(state(&a, 4.0, 0.0, 0.5));
    states.add(state(&a, c.firstAfter, 10.0, 0.5));
    states.add(state(&a, 4.0, 0.0, 0.5));
    states.add(state(&a, c.secondAfter, 10.0, 0.5));
    const Array<Contents> merged = mergeContentsPairs(states);
    ASSERT_EQ(merged.getCount(), 2);
    EXPECT_NEAR(merged[0].getComponentMoles(benzene), 4.0, 1e-12);
    EXPECT_NEAR(merged[1].getComponentMolesInPhase(LIQUID1, benzene), c.merged, 1e-9);
    // The vapour neither pair changed is held once.
    EXPECT_NEAR(merged[1].getComponentMolesInPhase(VAPOR, toluene), 0.5, 1e-9);
  }
}

TEST_F(StatePairsTest, APhaseChangeOfALaterPairMovesBetweenPhases) {
  Array<Contents> states;
  states.add(state(&a, 2.0, 0.0));
  states.add(state(&a, 3.0, 10.0));
  // The second step evaporates 1 kmol: benzene leaves the liquid for the vapour.
  Contents boiled = makeContents({{LIQUID1, kBenzeneID, 1.0}, {VAPOR, kBenzeneID, 1.0}});
  boiled.setEquipmentUnit(&a);
  boiled.setTime(20.0);
  // This pair starts from the 2 kmol first held, not from the 3 kmol the first pair ended with, so
  // its change has to be added to that pair's result.
  states.add(state(&a, 2.0, 10.0));
  states.add(boiled);
  const Array<Contents> merged = mergeContentsPairs(states);
  ASSERT_EQ(merged.getCount(), 2);
  // Liquid: 2 + 1 - 1 = 2 kmol. Vapour: 0 + 1 = 1 kmol. Merging only the total of 3 kmol would
  // lose the move between phases.
  EXPECT_NEAR(merged[1].getComponentMolesInPhase(LIQUID1, benzene), 2.0, 1e-9);
  EXPECT_NEAR(merged[1].getComponentMolesInPhase(VAPOR, benzene), 1.0, 1e-9);
  EXPECT_EQ(merged[1].getTime(), 20.0);
}

}  // namespace
}  // namespace bw
