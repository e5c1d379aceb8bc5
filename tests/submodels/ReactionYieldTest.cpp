/*
 * Checks a reaction model that pools the mass of the listed components and shares it out among
 * them by mass yield, each share going to the phase named for it. Inputs are set through react(),
 * an optional key component and heat per mass follow, then run() is called, and reacted() compares
 * the states before and after. The expected amounts follow from feed(), whose water is not listed
 * and so must stay as it is. Further cases cover yields that do not sum to one, phase texts,
 * repeated entries and a component without a molecular weight.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "submodels/material/SubModelReactionYield.h"
#include "support/ContentsTestSupport.h"
#include "support/MaterialTestData.h"
#include "support/ReactionDataFixtures.h"
#include "support/TestEquipmentUnit.h"

namespace bw::test {
namespace {

// T is deduced from the braces, so one helper fills both the phase texts and the yields.
template <typename T>
Array<T> arrayOf(std::initializer_list<T> values) {
  Array<T> list;
  for (const T& v : values) list.add(v);
  return list;
}

// Yields are shares of mass, so most checks read kg and need no molecular weight.
double kgIn(const Contents& contents, PHASE phase, long id) {
  return contents.getComponentMassInPhase(phase, PureComponent(id));
}

class ReactionYieldTest : public ::testing::Test {
 protected:
  ReactionYieldTest() { addReactionComponents(library); }

  // 10 kg of A and 5 kg of water in LIQUID1.
  static Contents feed() {
    // makeContents takes kmol, so each mass is divided by its molecular weight: 10 / 50 = 0.2 kmol
    // of A.
    return makeContents({{LIQUID1, kShortcutA, 10.0 / 50.0}, {LIQUID1, kWaterID, 5.0 / 18.01528}});
  }
  // Runs the listed components with their phase texts and yields; checks that the mass is kept.
  static void react(SubModelReactionYield& model, const Contents& contents, std::initializer_list<long> ids,
                    std::initializer_list<std::string> phases, std::initializer_list<double> yields) {
    // Only inputs are set here. The caller adds the key component if it needs one, calls run() and
    // gets the mass check from reacted().
    Array<PureComponent> components;
    for (long id : ids) components.add(PureComponent(id));
    model.setContents(contents);
    model.setProducts(components);
    model.setProductPhases(arrayOf(phases));
    model.setProductYields(arrayOf(yields));
  }
  // Call it after run(), since it reads both states. The reference points into the model's own
  // array, so the model must outlive it.
  static const Contents& reacted(const SubModelReactionYield& model) {
    const Contents& before = (*model.getContentsStates())[0];
    const Contents& after = (*model.getContentsStates())[1];
    EXPECT_NEAR(after.getMass(), before.getMass(), 1e-9 * before.getMass()) << "mass is kept";
    return after;
  }

  // As a member it is built before the constructor body, which adds the reaction components to it.
  // A test can add more, as the one with the weightless component does.
  ComponentLibrary library{true};
};

// The pool is the 10 kg of A: 0.2 leaves 2 kg of A and 0.8 makes 8 kg of B. The heat is taken on
// the key formed, 100 * 8 = 800.
TEST_F(ReactionYieldTest, TheListedMassIsSharedByTheYields) {
  SubModelReactionYield model;
  react(model, feed(), {kShortcutA, kShortcutB}, {"LIQUID1", "Solid"}, {0.2, 0.8});
  model.setKeyComponent(PureComponent(kShortcutB));
  model.setKeyComponentPhase("SOLID");
  model.setHeatOfReactionPerMass(100.0);
  EXPECT_EQ(model.run(), 0);
  ASSERT_EQ(model.getContentsStates()->getCount(), 2);
  const Contents& after = reacted(model);
  EXPECT_NEAR(kgIn(after, LIQUID1, kShortcutA), 2.0, 1e-12);
  EXPECT_NEAR(kgIn(after, SOLID, kShortcutB), 8.0, 1e-12);
  EXPECT_NEAR(kgIn(after, LIQUID1, kWaterID), 5.0, 1e-12);
  EXPECT_NEAR(model.getHeatOfReaction(), 800.0, 1e-9);
  EXPECT_TRUE(model.getMessageCodes()->isEmpty());
}

TEST_F(ReactionYieldTest, YieldsAwayFromOneAreReportedAndNormalised) {
  SubModelReactionYield model;
  react(model, feed(), {kShortcutA, kShortcutB}, {"LIQUID1", "SOLID"}, {0.5, 0.3});
  // Read before run(), because the setter itself reports the sum.
  EXPECT_EQ(std::vector<long>(model.getMessageCodes()->begin(), model.getMessageCodes()->end()),
            (std::vector<long>{10000335}))
      << "when the yields are set";
  model.run();
  const Contents& after = reacted(model);
  EXPECT_NEAR(kgIn(after, LIQUID1, kShortcutA), 6.25, 1e-12);
  EXPECT_NEAR(kgIn(after, SOLID, kShortcutB), 3.75, 1e-12);
  EXPECT_EQ(model.getHeatOfReaction(), 0) << "no key component";
}

// Expected kmol come from the shared mass. In the second case 0.2 kmol of A is 10 kg, so B gets 6
// kg, or 0.2 kmol at 30 kg/kmol, while its 1 kmol in SOLID is not pooled.
TEST_F(ReactionYieldTest, PhaseTextsAndListings) {
  const struct {
    const char* name;
    std::vector<PhaseAmount> given;
    // The arrays behind these lists live as long as cases, because it is initialised in place with
    // braces. Copies of an entry kept beyond that would dangle.
    std::initializer_list<long> ids;
    std::initializer_list<std::string> phases;
    std::initializer_list<double> yields;
    std::vector<PhaseAmount> expected;  // in kmol
    std::vector<long> unitComponents;
  } cases[] = {
      {"\"gas\" is VAPOR, \"Liquid\" LIQUID1",
       {{LIQUID1, kShortcutA, 0.2}},
       {kShortcutA, kShortcutE},
       {"Liquid", "gas"},
       {0.5, 0.5},
       {{LIQUID1, kShortcutA, 0.1}, {VAPOR, kShortcutE, 0.1}},
       {kShortcutE}},
      {"present in another phase: kept there, and a share in the listed one",
       {{LIQUID1, kShortcutA, 0.2}, {SOLID, kShortcutB, 1.0}},
       {kShortcutA, kShortcutB},
       {"LIQUID1", "LIQUID2"},
       {0.4, 0.6},
       {{LIQUID1, kShortcutA, 0.08}, {LIQUID2, kShortcutB, 0.2}, {SOLID, kShortcutB, 1.0}},
       {}},
      // Each entry's share is kept: the last one alone would lose the first one's mass.
      {"listed twice: both entries' shares",
       {{LIQUID1, kShortcutA, 0.2}},
       {kShortcutA, kShortcutC, kShortcutC},
       {"LIQUID1", "SOLID", "SOLID"},
       {0.5, 0.1, 0.4},
       {{LIQUID1, kShortcutA, 0.1}, {SOLID, kShortcutC, 0.0625}},
       {}},
      // Shares of a zero sum are not defined; the material stays.
      {"yields summing to 0", {{LIQUID1, kShortcutA, 0.2}}, {kShortcutA, kShortcutB}, {"LIQUID1", "SOLID"}, {0, 0},
       {{LIQUID1, kShortcutA, 0.2}}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new unit for each case, so component ids recorded by one case do not show up in the next.
    TestEquipmentUnit held;
    Contents given = makeContents(c.given);
    given.setEquipmentUnit(&held);
    SubModelReactionYield model;
    react(model, given, c.ids, c.phases, c.yields);
    model.run();
    // The totals catch a component that should not be there; the loop below then checks the phase
    // of each expected one.
    expectBalance(componentTotals(reacted(model)), componentTotals(makeContents(c.expected)));
    for (const PhaseAmount& e : c.expected)
      EXPECT_NEAR(reacted(model).getComponentMolesInPhase(e.phase, PureComponent(e.componentID)), e.kmol, 1e-12)
          << e.componentID << " in " << e.phase;
    const Array<long> ids = held.getReactionComponentIds();
    EXPECT_EQ(std::vector<long>(ids.begin(), ids.end()), c.unitComponents);
  }
}

// A share that cannot become moles would vanish: the material stays as it was, and that
// is an error naming the component.
TEST_F(ReactionYieldTest, AComponentWithoutAMolecularWeightStopsTheReaction) {
  // No molecular weight is set, so the 8 kg share cannot be turned into kmol.
  PureComponentData weightless;
  weightless.materialID = 30199;
  weightless.name = "Weightless";
  library.add(weightless);
  SubModelReactionYield model;
  react(model, feed(), {kShortcutA, 30199}, {"LIQUID1", "SOLID"}, {0.2, 0.8});
  model.run();
  ASSERT_EQ(model.getContentsStates()->getCount(), 2);
  const Contents& after = reacted(model);
  EXPECT_NEAR(kgIn(after, LIQUID1, kShortcutA), 10.0, 1e-12);
  EXPECT_NEAR(kgIn(after, LIQUID1, kWaterID), 5.0, 1e-12);
  ASSERT_EQ(model.getMessageCodes()->getCount(), 1);
  EXPECT_EQ((*model.getMessageCodes())[0], 10000914);
  EXPECT_NE((*model.getMessages())[0].find("Weightless"), std::string::npos);
}

// A falls from 10 kg to 2 kg in LIQUID1. The heat uses the size of that change, so it keeps the
// sign of the given heat per mass: -50 * 8 = -400.
TEST_F(ReactionYieldTest, AnUnknownKeyPhaseMeansLiquid1) {
  SubModelReactionYield model;
  react(model, feed(), {kShortcutA, kShortcutB}, {"LIQUID1", "SOLID"}, {0.2, 0.8});
  model.setKeyComponent(PureComponent(kShortcutA));
  model.setKeyComponentPhase("Sludge");
  model.setHeatOfReactionPerMass(-50.0);
  model.run();
  reacted(model);
  EXPECT_NEAR(model.getHeatOfReaction(), -50.0 * 8.0, 1e-9) << "8 kg of A used in LIQUID1";
}

}  // namespace
}  // namespace bw::test
