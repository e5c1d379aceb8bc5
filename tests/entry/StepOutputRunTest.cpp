/*
 * Runs whole steps through EngineEntry against real database files and checks what a run leaves
 * behind: rows in the step file, the output material in the materials database, the messages and
 * the returned code. The fixture seeds step 1 and opens the connections, each test then scripts
 * operation A to name the key output, and simulateBatch does the rest. Scripts and the list of
 * simulated operations are reached through static calls on ScriptedOperationType, so they are
 * shared by the steps a test runs. The tests cover a first run, a repeated run seen from later
 * steps, and a run that cannot store its output.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/Simulation.h"
#include "entry/EngineEntry.h"
#include "platform/host/DBConnectionMngr.h"
#include "recipe/Step.h"
#include "support/DbFiles.h"
#include "support/HostDoubles.h"
#include "support/MaterialTestData.h"
#include "support/ReactionDataFixtures.h"
#include "support/RunStepFixture.h"

namespace bw {
namespace {

using test::RunStepFixture;
using test::ScriptedOperationType;

constexpr long kStep = RunStepFixture::kStepId;
constexpr long kA = RunStepFixture::kA, kD = RunStepFixture::kD, kE = RunStepFixture::kE;
constexpr long kProduct = test::kShortcutA;  // 50 kg/kmol

// Operation A of step 1 sends 8 kmol of the step's key output out of the process; A is a
// scale-invariant operation of the step.
class StepOutputRunTest : public ::testing::Test {
 protected:
  // The rows go into the files before connect(), so the connections open on a database that
  // already holds the key output, its amount and the scale-invariant row.
  StepOutputRunTest() : fixture(true) {
    components.add(test::flatComponent(kProduct, "Product", "Liquid1", 50.0));
    fixture.runSql(outputRows(kStep));
    fixture.connect();
  }
  // Group 1 of operation A carries the amount 8. The UPDATE has no WHERE clause, so it sets the
  // key output on each row of Step. INSERT OR IGNORE lets the last statement pass when the
  // OperationField row is already there.
  static std::string outputRows(long stepID) {
    const std::string a = std::to_string(kA);
    return "UPDATE Step SET KeyOutputIntermediateID = " + std::to_string(kProduct) +
           ";\nINSERT INTO TblGroupData (GroupID, OperationID, GroupTypeID) VALUES (1, " + a +
           ", 200001);\nINSERT INTO TblFieldData (FieldID, GroupID, SubGroupIndex, FieldTypeID, DoubleValue, UOM) "
           "VALUES (10, 1, 0, 100004, 8, 'kg');\nINSERT INTO ScaleInvariantOperation (StepID, OperationID) VALUES (" +
           std::to_string(stepID) + ", " + a + ");\n"
           // The fixture's operation reads its amount in a group its type has nowhere else.
           "INSERT OR IGNORE INTO OperationField (OperationTypeID, GroupTypeID, FieldTypeID, NotGiven, Taken) VALUES "
           "(1, 200001, 100004, 'Meaning', '0: no amount');\n";
  }
  // Group 1 is the GroupID that outputRows inserts, so the two must change together. Call this
  // before simulateBatch, since the run reads the script.
  static void makeKeyOutput() {
    test::OperationScript& script = ScriptedOperationType::script(kA);
    script.batchSizeGroup = 1;
    script.keyOutputID = kProduct;
  }
  std::string messagesText() const { return ::testing::PrintToString(messages.messages()); }
  std::string materials() const { return fixture.project.databasePath(dblayout::kMaterialsDatabase); }

  // Members are destroyed in reverse order, so entry goes first, while the prompt, the message
  // capture, the fixture and the component library still exist.
  test::ComponentLibrary components{true};
  RunStepFixture fixture;
  test::MessageCapture messages;
  test::ScriptedPrompt prompt;
  EngineEntry entry;
};

TEST_F(StepOutputRunTest, ARunThatMovesTheKeyOutputHasABatchSizeAndNamesItsProduct) {
  makeKeyOutput();
  ASSERT_EQ(entry.simulateBatch(nullptr, kStep), 0) << messagesText();
  // The stored batch size is the amount of 8 and BatchSizeMW the product's 50, so the summary
  // below reports 8 * 50 = 400 kg.
  EXPECT_EQ(test::queryText(fixture.stepPath(), "SELECT BatchSize || ' ' || BatchSizeMW FROM Step"), "8.0 50.0");
  // The summary is the last message of the run. Calling back() on an empty vector is undefined, so
  // a silent run gives an empty string and fails in the checks below.
  const std::string summary = messages.messages().empty() ? "" : messages.messages().back();
  // rfind with position 0 can match only at the start of the text, which makes this a prefix test.
  EXPECT_EQ(summary.rfind("The output batch size was calculated to be 400.00 kg of Product.", 0), 0u) << summary;
  EXPECT_NE(summary.find("\nThe product is present in Stream 1.1. A-"), std::string::npos) << summary;
  EXPECT_EQ(test::queryLong(materials(), "SELECT COUNT(*) FROM MaterialCommon WHERE MaterialName = 'S1 (V1) - Output'"),
            1);

  // The simulation can still be fetched by its step id after simulateBatch has returned.
  Simulation* run = entry.getSimulationObject(kStep);
  ASSERT_NE(run, nullptr);
  // The warning names A because the fixture put a ScaleInvariantOperation row for it into the
  // step.
  run->composeScaleInvariantWarning(1);
  EXPECT_EQ(run->getScaleUpWarning(),
            "1.1. A: Key operation is kept out of scaling (a ScaleInvariantOperation row of the step). It might "
            "not reach scale-up target.");
}

TEST_F(StepOutputRunTest, AKeptStepThatChargesTheOutputReadsThatOperationAgain) {
  makeKeyOutput();
  ASSERT_EQ(entry.simulateBatch(nullptr, kStep), 0) << messagesText();
  const long output =
      test::queryLong(materials(), "SELECT MaterialID FROM MaterialCommon WHERE MaterialName = 'S1 (V1) - Output'");
  // Step 2 is about to refer to the output by this id, so a zero here would make the rest of the
  // test meaningless.
  ASSERT_NE(output, 0);
  // The run wrote it to the materials database, a mixture of its composition; the test's
  // library stands for that database.
  PureComponentData written = test::flatComponent(output, "S1 (V1) - Output", "Liquid1", 50.0);
  written.materialTypeID = 2;
  components.add(written);
  // Step 2's D charges step 1's output; step 3 names nothing of it.
  fixture.addStep(2,
                  "INSERT INTO TblGroupData (GroupID, OperationID, GroupTypeID) VALUES (1, " + std::to_string(kD) +
                      ", 200001);\nINSERT INTO TblFieldData (GroupID, SubGroupIndex, FieldTypeID, LongValue) VALUES (1, "
                      "0, 100041, " + std::to_string(output) + ");\n");
  fixture.addStep(3);
  // Steps 2 and 3 run once before step 1 is repeated, so the loop below runs each of them a second
  // time, with an earlier result to keep.
  for (long step : {2L, 3L}) ASSERT_EQ(entry.simulateBatch(nullptr, step), 0) << step << messagesText();
  ASSERT_EQ(entry.simulateBatch(nullptr, kStep), 0) << messagesText();
  // Step 2 stores the material's id in its charge row. A new id on the second run would leave that
  // row pointing at the old material.
  EXPECT_EQ(test::queryLong(materials(), "SELECT MaterialID FROM MaterialCommon WHERE MaterialName = 'S1 (V1) - Output'"),
            output)
      << "the second run keeps the id";

  for (long step : {2L, 3L}) {
    // The list gathers operations over runs, so it is emptied to hold just those of the next one.
    ScriptedOperationType::simulated().clear();
    ASSERT_EQ(entry.simulateBatch(nullptr, step), 0) << step << messagesText();
    EXPECT_EQ(entry.getLastRunMessageCounts().errors, 0) << step << messagesText();
    // Step 2 simulates D, which charges the output, and then E. Step 3 does not use the output and
    // simulates nothing, though it too ran before.
    const std::vector<long> expected = step == 2 ? std::vector<long>{kD, kE} : std::vector<long>{};
    EXPECT_EQ(ScriptedOperationType::simulated(), expected) << step;
  }
}

// Output materials that cannot be stored leave the results nothing to name: the run writes
// none (a failed write) and leaves the step as it was.
TEST_F(StepOutputRunTest, AReadOnlyMaterialsDatabaseIsLeftAloneAndTheRunWritesNothing) {
  makeKeyOutput();
  // Both dumps are taken before the run, as the checks at the end compare whole tables and not
  // single values.
  const std::string before = test::dumpTables(materials());
  const std::string stepBefore = test::dumpTables(fixture.stepPath());
  // Read-only for everyone, the owner (and root) included.
  const auto writable = std::filesystem::perms::owner_write | std::filesystem::perms::group_write |
                        std::filesystem::perms::others_write;
  std::filesystem::permissions(materials(), writable, std::filesystem::perm_options::remove);
  const int result = entry.simulateBatch(nullptr, kStep);
  // Write permission comes back before the first expectation, so the file is writable again
  // whatever the checks find.
  std::filesystem::permissions(materials(), std::filesystem::perms::owner_write, std::filesystem::perm_options::add);
  EXPECT_EQ(result, 2) << messagesText();
  EXPECT_EQ(test::dumpTables(fixture.stepPath()), stepBefore);
  EXPECT_EQ(test::dumpTables(materials()), before);
  // The count must be exactly 1: the failure is reported, and reported once.
  EXPECT_EQ(messages.count("The materials database '" + materials() +
                           "' cannot be written: the output materials of step \"S1 (V1)\" were not stored."),
            1)
      << messagesText();
}

}  // namespace
}  // namespace bw
