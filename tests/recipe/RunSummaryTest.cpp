// What the run controller reads from the step itself: the run summary, the scale-up's texts
// about unscaled operations, where a stopped run stopped, and the step's plant.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Simulation.h"
#include "foundation/RunFiles.h"
#include "foundation/Utf16TextStream.h"
#include "support/HostDoubles.h"
#include "support/MaterialTestData.h"
#include "support/NeighbourFakes.h"
#include "support/StepFixture.h"
#include "support/StepResultsAccess.h"

namespace bw::test {
namespace {

// The zero-batch test compares the whole message with this text, so the double spaces in it count.
constexpr char kZeroText[] =
    "Batch Size for the Step is calculated to be 0.0, since  the simulation did not detect any Key Output "
    "Intermediate in the user-specified output stream  (or any output stream or final equipment contents in case "
    "the user has not specified the key  output stream). The recipe in its current form does not produce any Key "
    "Output Intermediate.";

PureComponentData component(long id, const std::string& name) {
  PureComponentData data;
  data.materialID = id;
  data.name = name;
  return data;
}

// Step 7 of the step fixture with 10 kmol at 50 kg/kmol of X made from Y at a yield of
// 0.875, handed to a run with the summary option on.
class RunSummaryTest : public ::testing::Test {
 protected:
  // stepSql is appended after kStepRows, so the UPDATE of a derived fixture runs last and
  // overrides the values below: "SET BatchSize = 0" turns the 10 kmol into 0 while yield and
  // materials stay.
  explicit RunSummaryTest(const std::string& stepSql = "") : fixture(kStepRows + stepSql) {
    components.add(component(900, "X"));
    components.add(component(901, "Y"));
    fixture.build();
    // The plain pointer has to be taken before the next line moves the unique_ptr out of the
    // fixture; afterwards fixture.step is null.
    step = fixture.step.get();
    simulation.addStep(std::move(fixture.step), std::make_unique<FakeSfcElement>());
    simulation.getOptions().SimulationSummaryMessage = 1;
  }
  // The operation rows go in as 999, 103, 102, and the texts expected further down name 103 before
  // 102: they follow the rows, not the order of the IDs.
  static constexpr char kStepRows[] =
      "UPDATE Step SET BatchSize = 10, BatchSizeMW = 50, ProductYield = 0.875, KeyOutputIntermediateID = 900, "
      "KeyInputIntermediateID = 901, MaxSizeUtilizedOperationName = '1.102. Heat';"
      "INSERT INTO ScaleInvariantOperation (StepID, OperationID) VALUES (7, 999), (7, 103), (7, 102);";

  ComponentLibrary components;
  StepFixture fixture;
  MessageCapture messages;
  Simulation simulation;
  Step* step = nullptr;
};

// 10 kmol times 50 kg/kmol gives the 500.00 kg, and 0.875 the 87.50%. Hidden messages are not
// added to the first number, so three hidden notes still read 0, and where none is hidden, as for
// the errors, the bracket is left out.
TEST_F(RunSummaryTest, SummarySaysSizeYieldAndCounts) {
  step->incrementMessageCount(StepMessageCounter::Warning);
  step->incrementMessageCount(StepMessageCounter::Warning);
  step->incrementMessageCount(StepMessageCounter::HiddenWarning);
  step->incrementMessageCount(StepMessageCounter::Error);
  for (int i = 0; i < 3; ++i) step->incrementMessageCount(StepMessageCounter::HiddenNote);
  simulation.showRunSummary(step, 0);
  EXPECT_EQ(messages.messages(),
            std::vector<std::string>{
                "The output batch size was calculated to be 500.00 kg of X."
                "\nThe Step Yield is 87.50% based on key input intermediate (Y).\n\n"
                "Below is a summary of warnings and errors generated during simulation:\n\n"
                "Warnings\t: 2 ( + 1 hidden )\nErrors\t: 1\nDefaults\t: 0\nNotes\t: 0 ( + 3 hidden )"
                "\n\nPlease see the run history VNSTEP_7.SEQ for details."});
}

// Both numbers are beyond 32767, the largest signed 16-bit value; a counter of that width would
// wrap 40000 to -25536.
TEST_F(RunSummaryTest, CountsPastSixteenBitsAreShownWhole) {
  for (int i = 0; i < 40000; ++i) step->incrementMessageCount(StepMessageCounter::Warning);
  for (int i = 0; i < 33000; ++i) step->incrementMessageCount(StepMessageCounter::HiddenDefault);
  simulation.showRunSummary(step, 0);
  ASSERT_EQ(messages.messages().size(), 1u);
  EXPECT_NE(messages.messages()[0].find("Warnings\t: 40000\nErrors\t: 0\nDefaults\t: 0 ( + 33000 hidden )"),
            std::string::npos)
      << messages.messages()[0];
}

// A yield of 0/0 or a negative batch size is not shown: the summary says it is not known,
// and each is an error of the run, counted in the summary's errors.
TEST_F(RunSummaryTest, AYieldOrBatchSizeThatCannotBeShownIsAnErrorCounted) {
  // Dividing two zero variables gives the NaN for the yield; -10 kmol at 50 kg/kmol gives the -500
  // named in the first error.
  const double made = 0.0, fed = 0.0;
  test::StepResultsAccess results(*step);
  results.setProductYield(made / fed);
  results.setBatchSize(-10.0, 50.0);
  simulation.showRunSummary(step, 0);
  // The two errors are reported before the summary, which is why the summary, the third message,
  // can already count them as 2.
  ASSERT_EQ(messages.messages().size(), 3u);
  EXPECT_TRUE(
      messages.messages()[0].starts_with("Error: Report run summary, field Batch Size: -500 is a negative amount"))
      << messages.messages()[0];
  EXPECT_TRUE(messages.messages()[1].starts_with("Error: Report run summary, field Step Yield: "))
      << messages.messages()[1];
  // The end is compared, not the whole text, because 0.0 / 0.0 prints as "nan" on some platforms
  // and "-nan" on others.
  EXPECT_TRUE(messages.messages()[1].ends_with("nan is not a finite number and is not printed."));
  const std::string& summary = messages.messages()[2];
  EXPECT_EQ(summary.find("nan"), std::string::npos) << summary;
  EXPECT_EQ(summary.find("-500"), std::string::npos) << summary;
  EXPECT_TRUE(
      summary.starts_with("The output batch size of X is not known."
                          "\nThe Step Yield based on key input intermediate (Y) is not known.\n\n"))
      << summary;
  EXPECT_NE(summary.find("\nErrors\t: 2\n"), std::string::npos) << summary;
}

// Each call fails one of the two conditions: the first has the option on but the mode SCALEUP, the
// second the batch mode with the option off.
TEST_F(RunSummaryTest, OnlyForBatchRunsWithTheOptionOn) {
  simulation.setRunMode("SCALEUP");
  simulation.showRunSummary(step, 0);
  simulation.setRunMode("batch");
  simulation.getOptions().SimulationSummaryMessage = 0;
  simulation.showRunSummary(step, 0);
  EXPECT_TRUE(messages.messages().empty());
}

class ZeroBatchSummaryTest : public RunSummaryTest {
 protected:
  ZeroBatchSummaryTest() : RunSummaryTest("UPDATE Step SET BatchSize = 0;") {}
};

TEST_F(ZeroBatchSummaryTest, AZeroBatchShowsTheZeroTextAloneUnlessTheStepCleans) {
  simulation.showRunSummary(step, 0);
  EXPECT_EQ(messages.messages(), std::vector<std::string>{kZeroText});
}

// Differs from ZeroBatchSummaryTest in CleaningFlag alone, so the flag is what brings the ordinary
// summary for a batch of 0.
class CleaningSummaryTest : public RunSummaryTest {
 protected:
  CleaningSummaryTest() : RunSummaryTest("UPDATE Step SET BatchSize = 0, CleaningFlag = 1;") {}
};

TEST_F(CleaningSummaryTest, ACleaningStepOfSizeZeroGetsTheSummary) {
  simulation.showRunSummary(step, 0);
  ASSERT_EQ(messages.messages().size(), 1u);
  EXPECT_EQ(messages.messages()[0].rfind("The output batch size was calculated to be 0.00 kg of X.", 0), 0u);
}

TEST_F(RunSummaryTest, NonScaledOperationsAreListedInTheTimeSummary) {
  // "Non-Scaled Operations:" has 22 characters, so 33 blanks right-align it to column 55 after the
  // two tabs; a further operation gets a line of its own behind 55 blanks.
  const std::string heading = "\t\t" + std::string(55 - 22, ' ') + "Non-Scaled Operations:";
  const auto written = [&] {
    // Every call starts a new in-memory file and closes it again, so the texts of the three calls
    // do not run together. The bytes are read before the close, and the first two, the UTF-16 byte
    // order mark, are dropped.
    Utf16TextStream* out = openRunFileInMemory(RunFile::TIM);
    simulation.writeNonScaledOperations();
    const std::string text = utf16leToUtf8(out->memoryBytes().substr(2));
    closeRunFile(RunFile::TIM);
    return text;
  };
  // 999 is not an operation of the step.
  EXPECT_EQ(written(), heading + "1.103. Transfer\r\n" + "\t\t" + std::string(55, ' ') + " 1.102. Heat\r\n\r\n");
  // The next call sees the deletion without the step being read again, so the rows are looked up
  // in the step's database at each call.
  fixture.runSql(fixture.stepPath(7), "DELETE FROM ScaleInvariantOperation WHERE OperationID <> 102;");
  EXPECT_EQ(written(), heading + " 1.102. Heat\r\n\r\n");
  fixture.runSql(fixture.stepPath(7), "DELETE FROM ScaleInvariantOperation;");
  // With no rows left the heading is still written, but without the blank line that ends a filled
  // list.
  EXPECT_EQ(written(), heading + "\r\n");
}

TEST_F(RunSummaryTest, MaxSizeWarningNamesTheUnscaledOperation) {
  simulation.composeScaleInvariantWarning(2);
  EXPECT_EQ(simulation.getScaleUpWarning(),
            "1.102. Heat: max size utilized operation is kept out of scaling (a ScaleInvariantOperation row of "
            "the step). It might not reach scale-up target.");
  // Where there is nothing to warn of, an existing warning stays as it is instead of being
  // cleared.
  simulation.setScaleUpWarning("kept");
  simulation.composeScaleInvariantWarning(1);  // no key operation among them
  simulation.composeScaleInvariantWarning(3);
  EXPECT_EQ(simulation.getScaleUpWarning(), "kept");
}

// 102 and 103 are unscaled key operations, 101 a key operation that scales.
TEST_F(RunSummaryTest, KeyOperationWarningNamesTheUnscaledKeyOperations) {
  const std::string tail =
      ": Key operation is kept out of scaling (a ScaleInvariantOperation row of the step). It might not reach "
      "scale-up target.";
  StepResultsAccess access(*step);
  access.addKeyOperation(fixture.charge);
  access.addKeyOperation(fixture.heat);
  simulation.composeScaleInvariantWarning(1);
  EXPECT_EQ(simulation.getScaleUpWarning(), "1.102. Heat" + tail);
  // Transfer is added last yet named first, as its row precedes that of Heat, and the new text
  // replaces the old one instead of being appended.
  access.addKeyOperation(fixture.transfer);
  simulation.composeScaleInvariantWarning(1);
  EXPECT_EQ(simulation.getScaleUpWarning(), "1.103. Transfer, 1.102. Heat" + tail);
}

TEST_F(RunSummaryTest, StepLookups) {
  EXPECT_EQ(simulation.findStep(7), step);
  EXPECT_EQ(simulation.findStep(8), nullptr);
  EXPECT_EQ(simulation.getPlantId(), 0);
  simulation.addFacility(std::make_unique<Facility>(4, "Plant 4"));
  EXPECT_EQ(simulation.getPlantId(), 4);
  EXPECT_EQ(simulation.getKeyOutputMaterialId(), 0);  // no output calculated yet
  EXPECT_EQ(simulation.getStoppedRecipeSequenceNumber(), 0);

  // In plan 3 the steps stand in the order 9, 7, 9, 7, so step 7 has positions 2 and 4, counted
  // from 1. Step 9 takes up positions although the simulation does not hold it, and the row of
  // plan 4 is not counted.
  fixture.runSql(fixture.projectPath(),
                 "INSERT INTO ProductionPlanDetail (PlanID, StepID) VALUES (3, 9), (3, 7), (3, 9), (3, 7), (4, 7);");
  simulation.assignPlanBatchNumbers(3);
  const Array<int> positions = step->getPlanPositions();
  EXPECT_EQ(std::vector<int>(positions.begin(), positions.end()), (std::vector<int>{2, 4}));
}

}  // namespace
}  // namespace bw::test
