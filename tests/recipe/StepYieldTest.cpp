/*
 * Checks the product yield of a step: the key output that leaves, divided by what the fed key
 * input could make through the reactions. A is charged and B leaves, while an added operation
 * supplies the reactions of one data set. The step collects these reactions, walks them back from
 * B to A to find the coefficients, and derives the yield from them and the streams. Further tests
 * cover several batches, where each batch is counted before its amounts are added, and steps whose
 * yield is fixed at one.
 */
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include "foundation/RunFiles.h"
#include "foundation/Utf16TextStream.h"
#include "operations/framework/DebugTrace.h"
#include "recipe/Step.h"
#include "support/ReactionDataFixtures.h"
#include "support/StepOutputFixture.h"
#include "support/StepResultsAccess.h"

namespace bw {
namespace {

using test::ScriptedOperation;
using test::StepOutputFixture;

constexpr long kA = StepOutputFixture::kA;
constexpr long kB = StepOutputFixture::kB;

// An operation that applies the reactions of one data set.
class ReactingOperation : public ScriptedOperation {
 public:
  // The reactions are read once, on construction. The list is a public field so that a test can
  // compare it directly after the step has worked with what getReactions returned.
  ReactingOperation(long id, IUnitProcedure* unitProcedure, long dataSetID)
      : ScriptedOperation(id, "React", unitProcedure), reactions(test::readReactionSet(dataSetID)) {}
  Array<Reaction> getReactions() const override { return reactions; }
  Array<Reaction> reactions;
};

class StepYieldTest : public ::testing::Test {
 protected:
  // The SQL reaches the fixture before the step is built, which lets a derived class change the
  // step's row in time for it to be read.
  explicit StepYieldTest(const std::string& stepSql = "") : fixture(stepSql) { fixture.buildStep(); }

  Step& step() { return *fixture.step; }
  ReactingOperation& react(long dataSetID) {
    auto operation = std::make_unique<ReactingOperation>(106, fixture.up1, dataSetID);
    // The plain pointer is taken before the move, as the local owner is empty afterwards. The step
    // owns the operation, so the reference returned is valid only while the step lives.
    ReactingOperation* raw = operation.get();
    step().addOperation(std::move(operation));
    return *raw;
  }
  // A is charged, B leaves; the batch size is B's kmol.
  void batch(double kmolA, double kmolB, int number = 1) {
    fixture.addStream(fixture.charge, "input", {{kA, kmolA}}, nullptr, number);
    fixture.addStream(fixture.transfer, "", {{kB, kmolB}}, nullptr, number);
  }

  StepOutputFixture fixture;
};

struct YieldCase {
  const char* name;
  long dataSet;
  double kmolA;
  double kmolB;
  double keyInputCoefficient;
  double yield;
  // Names the case in test listings.
  friend void PrintTo(const YieldCase& c, std::ostream* out) { *out << c.name; }
};

class YieldByReactionTest : public StepYieldTest, public ::testing::WithParamInterface<YieldCase> {};

TEST_P(YieldByReactionTest, TheYieldIsTheKeyOutputOverWhatTheFedKeyInputCanMake) {
  const YieldCase& c = GetParam();
  react(c.dataSet);
  batch(c.kmolA, c.kmolB);
  // For "A -> B", 10 kmol of A can make 10 kmol of B, so 8 leaving give 0.8. For the route through
  // C, 5 out of a possible 10 give 0.5.
  step().calculateOutputMaterials();
  step().calculateProductYield(step().collectOperationReactions());
  EXPECT_NEAR(step().getKeyInputCoefficient(), c.keyInputCoefficient, 1e-12) << c.name;
  EXPECT_NEAR(step().getKeyOutputCoefficient(), 1.0, 1e-12) << c.name;
  EXPECT_NEAR(step().getProductYield(), c.yield, 1e-12) << c.name;
}

// Tests are numbered by index because a name such as "2 A -> B" contains characters that
// GoogleTest does not accept in a test name.
INSTANTIATE_TEST_SUITE_P(Reactions, YieldByReactionTest,
                         ::testing::Values(YieldCase{"A -> B", 1, 10, 8, 1, 0.8},
                                           // T = 10 x 1 / 2 = 5 kmol of B
                                           YieldCase{"2 A -> B", 2, 10, 4, 2, 0.8},
                                           // B from C, C from A: the walk reaches A through C
                                           YieldCase{"A -> C -> B", 4, 10, 5, 1, 0.5}),
                         [](const auto& info) { return std::to_string(info.index); });

TEST_F(StepYieldTest, TheWalkScalesACopyAndLeavesTheOperationsReactionsAlone) {
  ReactingOperation& operation = react(2);
  const Array<Reaction> before = operation.getReactions();
  Array<Reaction> reactions = operation.getReactions();
  // Asks for 3 B from the reaction 2 A -> B, which scales the walked list by 3: A's coefficient
  // goes from -2 to -6, negative because A is consumed.
  step().traceStoichiometry(reactions, Array<int>(), -1, PureComponent(kB), 3.0);
  EXPECT_NEAR(step().getKeyInputCoefficient(), 6.0, 1e-12) << "3 B from 6 A";
  EXPECT_NEAR(reactions[1].getCoefficient(0), -6.0, 1e-12) << "the walked list is scaled";
  step().calculateProductYield(operation.getReactions());
  for (int r = 0; r < before.getCount(); ++r)
    for (int i = 0; i < before[r].getComponentCount(); ++i)
      EXPECT_EQ(operation.reactions[r].getCoefficient(i), before[r].getCoefficient(i));
}

TEST_F(StepYieldTest, WithoutAReactionMakingTheKeyOutputTheYieldIsOverTheKeyOutputFed) {
  // B itself is fed here and no operation makes it, so the 8 kmol leaving are set against these 2
  // kmol and the yield is 4. The A charged plays no part.
  fixture.addStream(fixture.heat, "input", {{kB, 2.0}});
  batch(10, 8);
  step().calculateOutputMaterials();
  step().calculateProductYield(step().collectOperationReactions());
  EXPECT_NEAR(step().getProductYield(), 8.0 / 2.0, 1e-12) << "no reaction: T is 0";
}

class WholeMaterialYieldTest : public StepYieldTest {
 protected:
  WholeMaterialYieldTest() : StepYieldTest("UPDATE Step SET BatchSizeBase = 'Material';") {}
};

TEST_F(WholeMaterialYieldTest, AWholeMaterialBasisHasAYieldOfOneAndEachPlanBatchAddsOne) {
  react(1);
  batch(10, 8);
  step().calculateOutputMaterials();
  step().calculateProductYield(step().collectOperationReactions());
  // The streams alone would give 8 / 10 = 0.8, but a whole-material basis fixes the yield at 1.
  // The two calls below each add 1 to the sum, even for the same batch number.
  EXPECT_DOUBLE_EQ(step().getProductYield(), 1.0);
  step().countSimulatedBatch();
  step().addBatchKeyOutput(1);
  step().addBatchKeyOutput(1);
  EXPECT_DOUBLE_EQ(step().getBatchYieldSum(), 2.0);
}

TEST_F(StepYieldTest, APlanOfThreeBatchesWalksOnceAndAddsEachBatchsMasses) {
  react(1);
  Utf16TextStream* seq = openRunFileInMemory(RunFile::SEQ);
  // The trace switch is global, so it is set back to 0 after the loop to keep later tests from
  // tracing.
  debugTrace = 1;
  const double kmolB[] = {8, 9, 10};
  for (int b = 1; b <= 3; ++b) {
    batch(10, kmolB[b - 1], b);
    step().countSimulatedBatch();
    step().addBatchKeyOutput(b);
    step().addBatchKeyInputMass(b);
  }
  debugTrace = 0;
  // The first two bytes are the byte order mark and are skipped before converting. The text must
  // be read before the file is closed.
  const std::string trace = utf16leToUtf8(seq->memoryBytes().substr(2));
  closeRunFile(RunFile::SEQ);
  int walks = 0;
  for (auto at = trace.find("\tIgnore -1\t"); at != std::string::npos; at = trace.find("\tIgnore -1\t", at + 1)) ++walks;
  // Three batches but one walk: the coefficients found for the first batch serve the others, while
  // masses and yields are added for each.
  EXPECT_EQ(walks, 1) << trace;
  EXPECT_NEAR(step().getTotalKeyOutputMass(), (8 + 9 + 10) * 78.11, 1e-9);
  EXPECT_NEAR(step().getTotalKeyInputMass(), 3 * 10 * 60.05, 1e-9);
  EXPECT_NEAR(step().getBatchYieldSum(), 0.8 + 0.9 + 1.0, 1e-12);
}

class CleaningYieldTest : public StepYieldTest {
 protected:
  CleaningYieldTest() : StepYieldTest("UPDATE Step SET CleaningFlag = 1;") {}
};

TEST_F(CleaningYieldTest, ACleaningStepHasAYieldOfOneAndNoMasses) {
  react(1);
  batch(10, 8);
  step().calculateProductYield(step().collectOperationReactions());
  EXPECT_DOUBLE_EQ(step().getProductYield(), 1.0);
  // Even a counted batch adds nothing to the masses of a cleaning step, although its streams carry
  // both A and B.
  step().countSimulatedBatch();
  step().addBatchKeyOutput(1);
  step().addBatchKeyInputMass(1);
  EXPECT_DOUBLE_EQ(step().getTotalKeyOutputMass(), 0.0);
  EXPECT_DOUBLE_EQ(step().getTotalKeyInputMass(), 0.0);
}

}  // namespace
}  // namespace bw
