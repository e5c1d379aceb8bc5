/*
 * Checks the two ways a BatchModel reacts its vessel's contents: by a reaction set and by a yield
 * specification. Each test loads contents into a bare model, calls a react method, then compares
 * the vessel, the heat written through the reference argument and the message codes.
 */
#include <gtest/gtest.h>

#include <vector>

#include "operations/framework/BatchModel.h"
#include "operations/framework/ComponentYieldSpec.h"
#include "support/ContentsTestSupport.h"
#include "support/ReactionDataFixtures.h"

namespace bw::test {
namespace {

// The stubbed calculation lets the react methods be called without running a step, and the
// using-declaration opens the vessel's contents to the tests.
class ReactingModel : public BatchModel {
 public:
  int runCalculation() override { return 0; }
  using BatchModel::vesselContents_;
};

std::vector<long> codesOf(const Model& model) {
  return std::vector<long>(model.getMessageCodes()->begin(), model.getMessageCodes()->end());
}

// The three lists are read in parallel: entry i gives a component, its phase and its share.
// Lengths are not compared, so callers must pass equal ones.
ComponentYieldSpec yieldSpec(std::initializer_list<long> ids, std::initializer_list<std::string> phases,
                             std::initializer_list<double> values) {
  ComponentYieldSpec spec;
  Array<PureComponent> components;
  for (long id : ids) components.add(PureComponent(id));
  Array<std::string> phaseTexts;
  for (const std::string& p : phases) phaseTexts.add(p);
  Array<double> yields;
  for (double v : values) yields.add(v);
  spec.setComponents(components);
  spec.setPhases(phaseTexts);
  spec.setValues(yields);
  return spec;
}

class BatchModelReactionsTest : public ::testing::Test {
 protected:
  ReactionModelData data;
  // 2 kmol of A and 1 of B.
  const Contents vessel = makeContents({{LIQUID1, kShortcutA, 2.0}, {LIQUID1, kShortcutB, 1.0}});
};

TEST_F(BatchModelReactionsTest, NothingToReactLeavesTheVesselAlone) {
  const ComponentYieldSpec single = yieldSpec({kShortcutA}, {"LIQUID1"}, {1.0});
  for (int step = 0; step < 3; ++step) {
    SCOPED_TRACE(step);
    ReactingModel model;
    model.setContents(vessel);
    // Starts away from 0, so that the 0 expected below shows that the call wrote it.
    double heat = 1.0;
    if (step == 0) model.reactByStoichiometry(Array<Reaction>(), heat);
    if (step == 1) model.reactByYield(nullptr, heat);
    if (step == 2) model.reactByYield(&single, heat);
    EXPECT_EQ(heat, 0);
    EXPECT_EQ(componentTotals(model.vesselContents_), componentTotals(vessel));
    EXPECT_TRUE(model.getMessageCodes()->isEmpty());
    EXPECT_TRUE(model.getResultDescriptions()->isEmpty());
  }
}

TEST_F(BatchModelReactionsTest, ByStoichiometryTheVesselTakesTheReactedContents) {
  ReactingModel model;
  model.setContents(vessel);
  // Added before the reaction, so that the order of codes below shows the sub-model's messages
  // appended and this one kept.
  model.addMessage(10000432, "0");
  double heat = 0;
  model.reactByStoichiometry(readReactionSet(5), heat);
  const Contents& reacted = model.vesselContents_;
  EXPECT_NEAR(reacted.getMass(), vessel.getMass(), 1e-9 * vessel.getMass());
  // A + B -> C takes 1 kmol of each, A -> E the rest of A, and C -> A + B gives back 40 % of C.
  expectBalance(componentTotals(reacted),
                {{kShortcutA, 0.4}, {kShortcutB, 0.4}, {kShortcutC, 0.6}, {kShortcutE, 1.0}}, 1e-12);
  EXPECT_NEAR(heat, -5e7 + -1e7, 1e-3);
  EXPECT_EQ(codesOf(model), (std::vector<long>{10000432, 10000433, 10000228, 10000433, 10000134, 10000433}))
      << "the sub-model's messages follow the model's own";
}

TEST_F(BatchModelReactionsTest, ByYieldWithAKeyComponent) {
  ReactingModel model;
  model.setContents(makeContents({{LIQUID1, kShortcutA, 0.2}, {LIQUID1, kWaterID, 5.0 / 18.01528}}));
  ComponentYieldSpec spec = yieldSpec({kShortcutA, kShortcutB}, {"LIQUID1", "SOLID"}, {0.2, 0.8});
  spec.setKeyComponent(PureComponent(kShortcutB));
  spec.setBasisText("SOLID");
  spec.setValue(100.0);
  double heat = 0;
  model.reactByYield(&spec, heat);
  // Heat follows the key component's mass in the basis phase: 10 kg of A become 2 kg of A and 8 kg
  // of solid B, and 8 x 100 = 800. The 5 kg of water stay, which makes 15 kg in all.
  EXPECT_NEAR(heat, 800.0, 1e-9);
  EXPECT_NEAR(model.vesselContents_.getComponentMassInPhase(SOLID, PureComponent(kShortcutB)), 8.0, 1e-12);
  EXPECT_NEAR(model.vesselContents_.getComponentMassInPhase(LIQUID1, PureComponent(kShortcutA)), 2.0, 1e-12);
  EXPECT_NEAR(model.vesselContents_.getMass(), 15.0, 1e-12);
  EXPECT_TRUE(model.getMessageCodes()->isEmpty());
}

}  // namespace
}  // namespace bw::test
