// The molecular weights of the demo's reactions as a chemist types them: each weight a
// reaction of a demo step uses rounded to three decimals, alone and all at once. Every step
// still runs: the step that reacts it clean, with mass kept (the frame's balance check is an
// error), and a warning naming the reaction exactly where the rounding makes or loses more
// than 1e-6 of the mass that reacts; the steps that react nothing unmoved by it. A reaction
// pushed past 1e-3 fails the step that reacts it only, naming the row that alone would balance it. The imbalance each case expects is
// reckoned here from the copy's own rows.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "database/SqlRows.h"
#include "entry/EngineEntry.h"
#include "foundation/TextHelpers.h"
#include "platform/dao/Database.h"
#include "recipe/Step.h"
#include "support/DbFiles.h"
#include "support/DemoDataCheck.h"
#include "support/DemoProject.h"
#include "support/HostDoubles.h"

namespace bw::reaction_weight_sweep {

constexpr long kReactionSetField = 100057;
constexpr long kMolecularWeight = 1;
const long kDemoSteps[] = {1, 2, 3, 4};

struct Term {
  long component = 0;
  double coefficient = 0;
};

struct DemoReaction {
  long id = 0;
  long set = 0;
  std::vector<Term> terms;
};

// The demo's reactions that its steps use, and the steps that use each set, read off the copy.
struct DemoReactions {
  std::vector<DemoReaction> reactions;
  std::map<long, std::set<long>> stepsOfSet;
  std::map<long, double> weights;  // by component, as the demo gives them

  explicit DemoReactions(const test::DemoCopy& demo) {
    for (long step : kDemoSteps) {
      dao::Database file;
      file.Open(demo.stepPath(step), true);
      for (const SqlRow& row : selectRows(file, "SELECT DISTINCT LongValue FROM TblFieldData WHERE FieldTypeID = :f",
                                          {{"f", dao::Value(static_cast<long long>(kReactionSetField))}}))
        if (row[0].isNumber() && row[0].asInteger() != 0) stepsOfSet[static_cast<long>(row[0].asInteger())].insert(step);
    }
    dao::Database materials;
    materials.Open(demo.databaseDir() + "materials.db", true);
    for (const auto& [set, steps] : stepsOfSet) {
      for (const SqlRow& row : selectRows(materials, "SELECT ReactionID FROM ReactionTable WHERE ReactionDataSetID = :s",
                                          {{"s", dao::Value(static_cast<long long>(set))}})) {
        DemoReaction reaction;
        reaction.id = static_cast<long>(row[0].asInteger());
        reaction.set = set;
        for (const SqlRow& term :
             selectRows(materials, "SELECT ComponentID, Coefficient FROM RxnCoeffTable WHERE ReactionID = :r",
                        {{"r", dao::Value(static_cast<long long>(reaction.id))}})) {
          const long component = static_cast<long>(term[0].asInteger());
          reaction.terms.push_back({component, term[1].asReal()});
          const std::vector<SqlRow> weight = selectRows(
              materials, "SELECT DoubleValue FROM ActualMaterialProperty WHERE MaterialID = :m AND MaterialPropertyID = :p",
              {{"m", dao::Value(static_cast<long long>(component))},
               {"p", dao::Value(static_cast<long long>(kMolecularWeight))}});
          if (!weight.empty()) weights[component] = weight[0][0].asReal();
        }
        reactions.push_back(std::move(reaction));
      }
    }
  }

  // What the reaction makes (> 0) or loses per mass that reacts, by these weights.
  static double imbalance(const DemoReaction& reaction, const std::map<long, double>& weights) {
    double sum = 0.0;
    double reacting = 0.0;
    for (const Term& term : reaction.terms) {
      const double mass = term.coefficient * weights.at(term.component);
      sum += mass;
      if (mass < 0) reacting -= mass;
    }
    return sum / reacting;
  }
};

// One edit of the weights: the components and the weights they take.
struct Case {
  std::string what;
  std::map<long, double> weights;
};

std::vector<Case> roundingCases(const DemoReactions& demo) {
  std::vector<Case> cases;
  Case all{"every weight rounded to three decimals", {}};
  for (const auto& [component, weight] : demo.weights) {
    const double rounded = std::round(weight * 1000.0) / 1000.0;
    all.weights[component] = rounded;
    if (rounded != weight) cases.push_back({"component " + std::to_string(component) + " rounded", {{component, rounded}}});
  }
  cases.push_back(all);
  return cases;
}

void setWeights(const test::DemoCopy& demo, const std::map<long, double>& weights) {
  std::string sql;
  for (const auto& [component, weight] : weights)
    sql += "UPDATE ActualMaterialProperty SET DoubleValue = " + formatGeneral(weight, 17) + " WHERE MaterialID = " +
           std::to_string(component) + " AND MaterialPropertyID = " + std::to_string(kMolecularWeight) + ";";
  test::runSql(demo.databaseDir() + "materials.db", sql);
}

// The reaction as the run's lines name it.
std::string reactionNamed(const DemoReaction& reaction) {
  return "reaction " + std::to_string(reaction.id) + " of the reaction set " + std::to_string(reaction.set);
}

// Runs every demo step on the copy as edited: the steps that react a reaction simulate whole,
// the others are read up to their batch. `imbalances` gives each reaction's own reckoning.
void expectEveryStepRuns(const test::DemoCopy& demo, const DemoReactions& reactions,
                         const std::map<long, double>& imbalances, int& warned) {
  std::set<long> reacting;
  for (const auto& [set, steps] : reactions.stepsOfSet) reacting.insert(steps.begin(), steps.end());
  for (long stepID : kDemoSteps) {
    SCOPED_TRACE("step " + std::to_string(stepID));
    if (!reacting.count(stepID)) {
      const test::DataCheck check = test::checkDemoData(demo, stepID);
      EXPECT_EQ(check.result, 2) << check.shown();
      EXPECT_TRUE(check.errors().empty()) << check.shown();
      EXPECT_EQ(check.lineNaming({"reaction "}), "") << "a step that reacts nothing told of a reaction";
      continue;
    }
    test::MessageCapture messages;
    EngineEntry entry;
    const Step* step = test::simulateDemoStep(demo, entry, stepID);
    ASSERT_NE(step, nullptr) << ::testing::PrintToString(messages.messages());
    EXPECT_TRUE(std::isfinite(step->getBatchSize()) && step->getBatchSize() > 0.0) << step->getBatchSize();
    for (const std::string& message : messages.messages())
      EXPECT_NE(message.rfind("Error: ", 0), 0u) << "mass or data at fault: " << message;
    for (const DemoReaction& reaction : reactions.reactions) {
      if (!reactions.stepsOfSet.at(reaction.set).count(stepID)) continue;
      const double imbalance = imbalances.at(reaction.id);
      std::string told;
      for (const std::string& message : messages.messages())
        if (message.rfind("Warning: ", 0) == 0 && message.find(reactionNamed(reaction)) != std::string::npos)
          told = message;
      if (std::fabs(imbalance) > 1e-6) {
        ++warned;
        EXPECT_NE(told.find(" makes or loses " + formatGeneral(std::fabs(imbalance), 3) + " of the mass that reacts"),
                  std::string::npos)
            << "imbalance " << imbalance << ": " << told;
      } else {
        EXPECT_EQ(told, "") << "imbalance " << imbalance;
      }
    }
  }
}

class ReactionWeightSweepTest : public ::testing::TestWithParam<int> {};

TEST_P(ReactionWeightSweepTest, EveryStepRunsWithTheWeightsRoundedToThreeDecimals) {
  const test::DemoCopy demo(test::sweepCopyParent());
  const DemoReactions reactions(demo);
  ASSERT_FALSE(reactions.reactions.empty()) << "the demo reacts nothing";
  const std::vector<Case> cases = roundingCases(reactions);
  const int index = GetParam();
  if (index >= static_cast<int>(cases.size())) GTEST_SKIP() << "the demo's weights give fewer cases";
  const Case& edit = cases[static_cast<std::size_t>(index)];
  SCOPED_TRACE(edit.what);
  std::map<long, double> weights = reactions.weights;
  for (const auto& [component, weight] : edit.weights) weights[component] = weight;
  std::map<long, double> imbalances;
  for (const DemoReaction& reaction : reactions.reactions)
    imbalances[reaction.id] = DemoReactions::imbalance(reaction, weights);
  setWeights(demo, edit.weights);
  int warned = 0;
  expectEveryStepRuns(demo, reactions, imbalances, warned);
  std::printf("%s: %d warnings of %zu reactions\n", edit.what.c_str(), warned, reactions.reactions.size());
}

// A case for each weight of the demo's reactions and one for all of them.
INSTANTIATE_TEST_SUITE_P(EachCase, ReactionWeightSweepTest, ::testing::Range(0, 5));

// Some rounding the sweep makes is told, so that its warning path is exercised on the demo.
TEST(ReactionWeightSweepTest, SomeRoundedWeightMissesByMoreThanATrace) {
  const test::DemoCopy demo(test::sweepCopyParent());
  const DemoReactions reactions(demo);
  int beyondTrace = 0;
  for (const Case& edit : roundingCases(reactions)) {
    std::map<long, double> weights = reactions.weights;
    for (const auto& [component, weight] : edit.weights) weights[component] = weight;
    for (const DemoReaction& reaction : reactions.reactions)
      if (std::fabs(DemoReactions::imbalance(reaction, weights)) > 1e-6) ++beyondTrace;
  }
  EXPECT_GT(beyondTrace, 0);
  EXPECT_LE(roundingCases(reactions).size(), 5u) << "cases beyond the sweep's range";
}

// A weight that unbalances a reaction by 2e-3 of what reacts fails the steps that react it,
// naming it; the steps that react nothing run.
TEST(ReactionWeightSweepTest, AReactionBeyondAThousandthFailsOnlyTheStepsReactingIt) {
  const test::DemoCopy demo(test::sweepCopyParent());
  const DemoReactions reactions(demo);
  ASSERT_FALSE(reactions.reactions.empty());
  const DemoReaction& reaction = reactions.reactions.front();
  // Its first product made heavier by 2e-3 of the mass that reacts.
  const Term* product = nullptr;
  for (const Term& term : reaction.terms)
    if (term.coefficient > 0 && !product) product = &term;
  ASSERT_NE(product, nullptr);
  double reacting = 0.0;
  for (const Term& term : reaction.terms)
    if (term.coefficient < 0) reacting -= term.coefficient * reactions.weights.at(term.component);
  setWeights(demo, {{product->component,
                     reactions.weights.at(product->component) + 2e-3 * reacting / product->coefficient}});
  for (long stepID : kDemoSteps) {
    SCOPED_TRACE("step " + std::to_string(stepID));
    const test::DataCheck check = test::checkDemoData(demo, stepID);
    if (reactions.stepsOfSet.at(reaction.set).count(stepID)) {
      EXPECT_NE(check.lineNaming({"Error: ", "whose reaction " + std::to_string(reaction.id) + " has coefficients which sum to",
                                  "beyond 1e-3", "its coefficient row CoefficientID "}),
                "")
          << check.shown();
    } else {
      EXPECT_TRUE(check.errors().empty()) << check.shown();
    }
  }
}

}  // namespace bw::reaction_weight_sweep

namespace bw::reaction_weight_sweep {

// A fault of a row of a reaction, whichever check finds it, fails the steps that react it and
// no other.
TEST(ReactionRowFaultTest, AFaultyReactionRowFailsOnlyTheStepsReactingIt) {
  const struct {
    const char* what;
    const char* sql;
    const char* named;  // in the error of the step that reacts it
  } cases[] = {
      {"a phase of no list", "UPDATE RxnCoeffTable SET Phase = 'Sideways' WHERE CoefficientID = 3",
       "RxnCoeffTable.Phase of the row CoefficientID 3"},
      {"a coefficient not given", "UPDATE RxnCoeffTable SET Coefficient = NULL WHERE CoefficientID = 3",
       "no coefficient"},
      {"a coefficient past its bound", "UPDATE RxnCoeffTable SET Coefficient = 1e300 WHERE CoefficientID = 3",
       "RxnCoeffTable.Coefficient of the row CoefficientID 3"},
      {"a component of no material", "UPDATE RxnCoeffTable SET ComponentID = 987654 WHERE CoefficientID = 3",
       "RxnCoeffTable.ComponentID of the row CoefficientID 3"},
      {"a heat in a unit of no kind", "UPDATE ReactionTable SET HeatOfReactionUOM = 'furlong' WHERE ReactionID = 1",
       "ReactionTable.HeatOfReactionUOM of the row ReactionID 1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const test::DemoCopy demo(test::sweepCopyParent());
    const DemoReactions reactions(demo);
    ASSERT_EQ(reactions.stepsOfSet.count(1), 1u) << "the demo's reaction set 1 is no longer step 1's alone";
    ASSERT_EQ(reactions.stepsOfSet.at(1), std::set<long>{1});
    test::runSql(demo.databaseDir() + "materials.db", c.sql);
    for (long stepID : kDemoSteps) {
      SCOPED_TRACE("step " + std::to_string(stepID));
      const test::DataCheck check = test::checkDemoData(demo, stepID);
      if (stepID == 1) {
        EXPECT_NE(check.lineNaming({"Error: ", c.named}), "") << check.shown();
      } else {
        EXPECT_TRUE(check.errors().empty()) << check.shown();
      }
    }
  }
}

}  // namespace bw::reaction_weight_sweep
