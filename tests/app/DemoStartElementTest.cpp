// The recipe's START element is known by its type, not by its label: a real operation the user
// labels "START" runs as every other, and the step's results are those of the demo as built.
#include <gtest/gtest.h>

#include <string>

#include "entry/EngineEntry.h"
#include "recipe/Step.h"
#include "support/DbFiles.h"
#include "support/DemoProject.h"
#include "support/HostDoubles.h"

namespace bw {
namespace {

struct Outcome {
  double batchSize = 0.0;
  double batchTime = 0.0;
  std::string messages;
};

Outcome simulate(long stepID, const std::string& edit) {
  const test::DemoCopy demo;
  if (!edit.empty()) test::runSql(demo.stepPath(stepID), edit);
  test::MessageCapture captured;
  EngineEntry entry;
  const Step* step = test::simulateDemoStep(demo, entry, stepID);
  Outcome outcome;
  for (const std::string& message : captured.messages()) outcome.messages += message + "\n";
  if (step) {
    outcome.batchSize = step->getBatchSize();
    outcome.batchTime = step->getAverageBatchTime();
  }
  return outcome;
}

TEST(DemoStartElementTest, ARealOperationLabelledStartRuns) {
  const Outcome unedited = simulate(1, "");
  ASSERT_GT(unedited.batchSize, 0.0) << unedited.messages;
  // Step 1's React (and, apart, its unit procedure named START too).
  for (const char* edit : {"UPDATE Operation SET VantrelLabel = 'START' WHERE OperationID = 102;",
                           "UPDATE Operation SET VantrelLabel = 'Start' WHERE OperationID = 102;"
                           "UPDATE UnitProcedure SET UnitProcedureName = 'START' WHERE UnitProcedureID = 10;"}) {
    SCOPED_TRACE(edit);
    const Outcome relabelled = simulate(1, edit);
    EXPECT_EQ(relabelled.batchSize, unedited.batchSize) << relabelled.messages;
    EXPECT_EQ(relabelled.batchTime, unedited.batchTime) << relabelled.messages;
    EXPECT_EQ(relabelled.messages.find("Error: "), std::string::npos) << relabelled.messages;
  }
}

}  // namespace
}  // namespace bw
