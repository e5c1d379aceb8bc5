#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "submodels/material/SubModelReactionStoichiometry.h"
#include "support/ContentsTestSupport.h"
#include "support/DbFiles.h"
#include "support/ReactionDataFixtures.h"
#include "support/TestEquipmentUnit.h"

namespace bw::test {
namespace {

std::vector<long> codesOf(const Model& model) {
  const Array<long>& codes = *model.getMessageCodes();
  return std::vector<long>(codes.begin(), codes.end());
}

// kmol of a component in a phase.
double molesIn(const Contents& contents, PHASE phase, long id) {
  return contents.getComponentMolesInPhase(phase, PureComponent(id));
}

class ReactionStoichiometryTest : public ::testing::Test {
 protected:
  // Reaction `index` of set 5 after a change to its stored row (none when empty).
  Reaction shortcut(int index, const std::string& update = "") {
    if (!update.empty()) data.fixture.runSql(data.fixture.databasePath(dblayout::kMaterialsDatabase), update);
    return readReactionSet(5)[index];
  }
  // Runs the reactions on the contents and checks that the mass is kept.
  static void react(SubModelReactionStoichiometry& model, const Array<Reaction>& reactions, const Contents& contents) {
    model.setReactions(reactions);
    model.setContents(contents);
    EXPECT_EQ(model.run(), 0);
    ASSERT_EQ(model.getContentsStates()->getCount(), 2);
    const Contents& before = (*model.getContentsStates())[0];
    const Contents& after = (*model.getContentsStates())[1];
    EXPECT_NEAR(after.getMass(), before.getMass(), 1e-9 * before.getMass()) << "mass is kept";
  }
  static Array<Reaction> listOf(std::initializer_list<Reaction> reactions) {
    Array<Reaction> list;
    for (const Reaction& r : reactions) list.add(r);
    return list;
  }

  ReactionModelData data;
};

// A + B -> C (key A, 50 % as stored, -50 kJ/mol of A) and C -> A + B without a key (40 %).
TEST_F(ReactionStoichiometryTest, ExtentFollowsKeyConversionAndLimitingReactant) {
  const struct {
    const char* name;
    int reaction;
    const char* update;
    double a, b, c;
    double aAfter, bAfter, cAfter, heat;
    std::vector<long> codes;
  } cases[] = {
      {"B limits, the key asks 1 of 1", 0, "", 2, 1, 0, 1, 0, 1, -5e7, {10000433}},
      {"the key asks 1.6 of 1", 0, "UPDATE ReactionTable SET Conversion = 80 WHERE ReactionID = 50", 2, 1, 0, 1, 0, 1,
       -5e7, {10000433, 10000135}},
      {"equal ratios", 0, "", 1, 1, 0, 0.5, 0.5, 0.5, -2.5e7, {10000432}},
      // The first search bound of 1e8 kmol per unit coefficient once made A limit here, and
      // 2.4e8 kmol of B were taken from 2e8.
      {"1e8 kmol and more", 0, "UPDATE ReactionTable SET Conversion = 80 WHERE ReactionID = 50", 3e8, 2e8, 0, 1e8, 0,
       2e8, -1e16, {10000433, 10000135}},
      {"no key: 40 % of the limiting extent", 2, "", 0, 0, 1, 0.4, 0.4, 0.6, 0, {10000134, 10000433}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ReactionModelData caseData;
    if (*c.update) caseData.fixture.runSql(caseData.fixture.databasePath(dblayout::kMaterialsDatabase), c.update);
    SubModelReactionStoichiometry model;
    react(model, listOf({readReactionSet(5)[c.reaction]}),
          makeContents({{LIQUID1, kShortcutA, c.a}, {LIQUID1, kShortcutB, c.b}, {LIQUID1, kShortcutC, c.c}}));
    const Contents& after = (*model.getContentsStates())[1];
    EXPECT_NEAR(molesIn(after, LIQUID1, kShortcutA), c.aAfter, 1e-9 * (c.a + 1));
    EXPECT_NEAR(molesIn(after, LIQUID1, kShortcutB), c.bAfter, 1e-9 * (c.b + 1));
    EXPECT_NEAR(molesIn(after, LIQUID1, kShortcutC), c.cAfter, 1e-9 * (c.a + c.c + 1));
    EXPECT_NEAR(model.getHeatOfReaction(), c.heat, 1e-9 * (std::fabs(c.heat) + 1));
    EXPECT_EQ(codesOf(model), c.codes);
  }
}

TEST_F(ReactionStoichiometryTest, TheLimitingReactantIsNamed) {
  SubModelReactionStoichiometry model;
  react(model, listOf({shortcut(0)}), makeContents({{LIQUID1, kShortcutA, 2}, {LIQUID1, kShortcutB, 1}}));
  ASSERT_EQ(model.getMessages()->getCount(), 1);
  EXPECT_EQ((*model.getMessages())[0], "Note: B is the limiting reactant of reaction 1.");
}

TEST_F(ReactionStoichiometryTest, AReactionThatCannotRunIsSkipped) {
  Reaction productsOnly = shortcut(0);
  productsOnly.setCoefficient(0, 1);
  productsOnly.setCoefficient(1, 1);
  const struct {
    const char* name;
    Reaction reaction;
    std::vector<PhaseAmount> amounts;
    std::string message;
  } cases[] = {
      // B is there, but only in LIQUID2.
      {"limiting reactant in another phase", shortcut(0), {{LIQUID1, kShortcutA, 2}, {LIQUID2, kShortcutB, 1}},
       "Warning: Reaction 1 was skipped: its limiting reactant B (Liquid) is absent."},
      // Nothing limits what it would form.
      {"no reactant", productsOnly, {{LIQUID1, kShortcutA, 2}, {LIQUID1, kShortcutB, 1}},
       "Warning: Reaction 1 was skipped: its limiting reactant  () is absent."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SubModelReactionStoichiometry model;
    const Contents given = makeContents(c.amounts);
    react(model, listOf({c.reaction}), given);
    EXPECT_EQ(componentTotals((*model.getContentsStates())[1]), componentTotals(given));
    EXPECT_EQ(model.getHeatOfReaction(), 0);
    EXPECT_EQ(codesOf(model), (std::vector<long>{10000431}));
    ASSERT_EQ(model.getMessages()->getCount(), 1);
    EXPECT_EQ((*model.getMessages())[0], c.message);
  }
}

// A -> E with key E, a product, run twice at 50 % in a held vessel: each run takes half of
// the limiting extent, the heat counts per unit extent, and each run adds the gas E to the
// unit's reaction components once.
TEST_F(ReactionStoichiometryTest, AKeyThatIsOnlyAProductConvertsTheLimitingExtent) {
  const Reaction toGas = shortcut(1, "UPDATE ReactionTable SET Conversion = 50 WHERE ReactionID = 51");
  TestEquipmentUnit vessel;
  Contents given = makeContents({{LIQUID1, kShortcutA, 2}});
  given.setEquipmentUnit(&vessel);
  SubModelReactionStoichiometry model;
  react(model, listOf({toGas, toGas}), given);
  const Contents& after = (*model.getContentsStates())[1];
  EXPECT_NEAR(molesIn(after, LIQUID1, kShortcutA), 0.5, 1e-12);
  EXPECT_NEAR(molesIn(after, VAPOR, kShortcutE), 1.5, 1e-12);
  EXPECT_NEAR(model.getHeatOfReaction(), -1e7 * 1.5, 1e-3) << "per unit extent, not times a coefficient";
  EXPECT_EQ(codesOf(model), (std::vector<long>{10000228, 10000433, 10000228, 10000433}));
  EXPECT_EQ((*model.getMessages())[0],
            "Warning: Key component E is no reactant of reaction 1: its conversion applies to the limiting reactant.");
  const Array<long> ids = vessel.getReactionComponentIds();
  EXPECT_EQ(std::vector<long>(ids.begin(), ids.end()), (std::vector<long>{kShortcutE, kShortcutE}));
}

TEST_F(ReactionStoichiometryTest, ReactionsRunInOrderOnWhatTheOnesBeforeLeft) {
  // A + B -> C at 50 %, then C -> A + B at 40 % of what C there is.
  SubModelReactionStoichiometry model;
  react(model, listOf({shortcut(0), shortcut(2)}), makeContents({{LIQUID1, kShortcutA, 2}, {LIQUID1, kShortcutB, 1}}));
  const Contents& after = (*model.getContentsStates())[1];
  EXPECT_NEAR(molesIn(after, LIQUID1, kShortcutC), 0.6, 1e-12);
  EXPECT_NEAR(molesIn(after, LIQUID1, kShortcutA), 1.4, 1e-12);
  EXPECT_NEAR(molesIn(after, LIQUID1, kShortcutB), 0.4, 1e-12);
  EXPECT_NEAR(model.getHeatOfReaction(), -5e7, 1e-3);
}

TEST_F(ReactionStoichiometryTest, AnEmptyListLeavesTwoEqualStates) {
  SubModelReactionStoichiometry model;
  const Contents given = makeContents({{LIQUID1, kShortcutA, 2}, {VAPOR, kShortcutE, 0.5}}, 330.0);
  react(model, Array<Reaction>(), given);
  EXPECT_EQ(componentTotals((*model.getContentsStates())[0]), componentTotals(given));
  EXPECT_EQ(componentTotals((*model.getContentsStates())[1]), componentTotals(given));
  EXPECT_EQ((*model.getContentsStates())[1].getTemperature(), 330.0);
  EXPECT_EQ(model.getHeatOfReaction(), 0);
  EXPECT_TRUE(model.getMessageCodes()->isEmpty());
}

}  // namespace
}  // namespace bw::test
