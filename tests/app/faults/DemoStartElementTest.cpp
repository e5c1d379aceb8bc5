// The recipe's START element is known by its type and a process's by its place, not by their
// labels: a real operation the user labels "START", or a step named "START", runs as every
// other, and the step's results are those of the demo as built.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "entry/EngineEntry.h"
#include "recipe/Step.h"
#include "support/DbFiles.h"
#include "support/DemoProject.h"
#include "support/HostDoubles.h"
#include "support/RunStepFixture.h"

namespace bw {
namespace {

struct Outcome {
  double batchSize = 0.0;
  double batchTime = 0.0;
  std::vector<std::string> balance;  // the numbers of the material report
  std::string messages;
};

Outcome simulate(long stepID, const std::string& stepEdit, const std::string& projectEdit = "") {
  const test::DemoCopy demo;
  if (!stepEdit.empty()) test::runSql(demo.stepPath(stepID), stepEdit);
  if (!projectEdit.empty()) test::runSql(demo.projectPath(), projectEdit);
  test::MessageCapture captured;
  EngineEntry entry;
  const Step* step = test::simulateDemoStep(demo, entry, stepID);
  Outcome outcome;
  for (const std::string& message : captured.messages()) outcome.messages += message + "\n";
  if (step) {
    outcome.batchSize = step->getBatchSize();
    outcome.batchTime = step->getAverageBatchTime();
  }
  static const std::regex number("[-+]?[0-9]+([.,][0-9]+)*([eE][-+]?[0-9]+)?");
  const std::string text = test::runFileText(demo.stepRunFile("MAT", stepID));
  for (auto it = std::sregex_iterator(text.begin(), text.end(), number); it != std::sregex_iterator(); ++it)
    outcome.balance.push_back(it->str());
  return outcome;
}

TEST(DemoStartElementTest, ARealOperationOrStepLabelledStartRuns) {
  const Outcome unedited = simulate(1, "");
  ASSERT_GT(unedited.batchSize, 0.0) << unedited.messages;
  ASSERT_FALSE(unedited.balance.empty());
  struct Case {
    const char* stepEdit;
    const char* projectEdit;
  };
  for (const Case& c : std::vector<Case>{
           // Step 1's React (and, apart, its unit procedure named START too).
           {"UPDATE Operation SET VantrelLabel = 'START' WHERE OperationID = 102;", ""},
           {"UPDATE Operation SET VantrelLabel = 'Start' WHERE OperationID = 102;"
            "UPDATE UnitProcedure SET UnitProcedureName = 'START' WHERE UnitProcedureID = 10;",
            ""},
           // The step itself named START, in its own row and the project's; the process's start
           // element named otherwise.
           {"UPDATE Step SET StepName = 'START' WHERE StepID = 1;",
            "UPDATE ProjectStep SET StepName = 'START' WHERE StepID = 1;"
            "UPDATE ProjectStep SET StepName = 'Begin' WHERE StepID = 1000;"},
           {"UPDATE Step SET StepName = 'start' WHERE StepID = 1;", ""},
       }) {
    SCOPED_TRACE(std::string(c.stepEdit) + " " + c.projectEdit);
    const Outcome relabelled = simulate(1, c.stepEdit, c.projectEdit);
    EXPECT_EQ(relabelled.batchSize, unedited.batchSize) << relabelled.messages;
    EXPECT_EQ(relabelled.batchTime, unedited.batchTime) << relabelled.messages;
    EXPECT_EQ(relabelled.balance, unedited.balance) << "the material report, written as for any step";
    EXPECT_EQ(relabelled.messages.find("Error: "), std::string::npos) << relabelled.messages;
  }
}

}  // namespace
}  // namespace bw
