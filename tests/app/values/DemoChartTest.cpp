// Transitions of the demo edited so that part of a step's chart cannot be reached, or so
// that the chart would go round for ever: each run ends, with exit 3 and an error that names
// the element or the transition, instead of leaving part of the recipe out under exit 0 or
// hanging. The faults are named before the run, so no evaluation goes round to its bound.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/DemoHostRun.h"
#include "Host.h"
#include "support/DbFiles.h"
#include "support/DemoProject.h"
#include "support/RunDump.h"

namespace bw {
namespace {

struct ChartEdit {
  const char* name;
  long step;  // whose database the edit changes
  const char* sql;
  std::vector<std::string> command;
  const char* named;  // what standard error must say
  const char* errors;  // what the outcome counts
};

const ChartEdit kEdits[] = {
    {"step 4's first transition leaves its second unit procedure",
     4,
     "UPDATE UnitProcedureTransition SET FromUnitProcedureID = 20 WHERE UnitProcedureTransitionID = '4A0B1C2D'",
     {"simulate", "4"},
     "no path of transitions from START reaches unit procedure 10 (Feed in V-410) (UnitProcedureTransition 4A0B1C2D "
     "leads to it from unit procedure 20 (Continuous recovery), which is not reached), nor what follows it: unit "
     "procedure 20 (Continuous recovery)",
     "1 error"},
    {"step 3's column load is led to from its unpacking",
     3,
     "UPDATE OperationTransition SET FromOperationID = 3407 WHERE OperationTransitionID = '00400003'",
     {"simulate", "3"},
     "no path of transitions from START reaches operation 3403 (5.3. Load) (OperationTransition 00400003 leads to it "
     "from operation 3407 (5.7. Unpack), which is not reached), nor what follows it: operation 3404 (5.4. Wash)",
     "1 error"},
    {"step 1's split waits for the unit procedure after it",
     1,
     "UPDATE UnitProcedureTransition SET FromUnitProcedureID = 40 WHERE rowid = 2",
     {"simulate", "1"},
     "no path of transitions from START reaches unit procedure 20 (Receivers) (UnitProcedureTransition 1B2C3D4E "
     "leads to it from unit procedure 40 (Isolation in FD-300) and unit procedure 10 (Reaction in V-100) together",
     "1 error"},
    {"step 3's disruption leads back to itself",
     3,
     "UPDATE UnitProcedureTransition SET ToUnitProcedureID = 20 WHERE UnitProcedureTransitionID = '3C2D3E4F'",
     {"simulate", "3"},
     "UnitProcedureTransition 3C2D3E4F leads from unit procedure 20 (Disruption) back to unit procedure 20 "
     "(Disruption) and closes a loop that no transition leaves",
     "2 errors"},
    {"a process whose step 1 leads back to START",
     1,
     "INSERT INTO UnitProcedureTransition (UnitProcedureTransitionID, StepID, FromUnitProcedureID, "
     "ToUnitProcedureID, TransitionType) VALUES ('5A5A5A5A', 1, 40, 1, 'Series')",
     {"process", "1"},
     "UnitProcedureTransition 5A5A5A5A leads from unit procedure 40 (Isolation in FD-300) back to unit procedure 1 "
     "(START) and closes a loop that no transition leaves",
     "1 error"},
    {"step 3's polish has no line of the text recipe",
     3,
     "DELETE FROM TextRecipeRow WHERE ID = 3252 AND Type = 'Operation'",
     {"simulate", "3"},
     "field OperationID of Operation holds 3252, which no line of the text recipe (TextRecipeRow) names, so it is "
     "neither built nor run",
     "1 error"},
    {"one of step 1's two unit-procedure transitions of one id has none",
     1,
     "UPDATE UnitProcedureTransition SET UnitProcedureTransitionID = NULL WHERE ToUnitProcedureID = 30",
     {"simulate", "1"},
     "field UnitProcedureTransitionID of the UnitProcedureTransition from unit procedure 10 to 30 holds no id, and a "
     "transition needs one",
     "2 errors"},
};

TEST(DemoChartTest, AChartThatCannotRunWholeIsANamedErrorOfARunThatEnds) {
  for (const ChartEdit& edit : kEdits) {
    SCOPED_TRACE(edit.name);
    test::DemoCopy demo;
    test::runSql(demo.stepPath(edit.step), edit.sql);
    const test::HostRun run = test::runDemoCommand(demo, edit.command);
    EXPECT_EQ(run.code, host::kExitErrors) << run.out << run.err;
    EXPECT_NE(run.err.find(edit.named), std::string::npos) << run.err;
    EXPECT_NE(run.out.find(std::string("simulated with ") + edit.errors + " ("), std::string::npos) << run.out;
    // No chart went round until its evaluation stopped it.
    EXPECT_EQ(run.err.find("did not come to an end"), std::string::npos) << run.err;
  }
}

// Step 3's disruption leads back to its harvest once, then on: the loop is taken, what it
// visits again is not simulated again, and the run ends as the demo's own with one counted
// warning more, which names the loop's closing transition and the operations of the
// harvest and the disruption.
TEST(DemoChartTest, ALoopWithAWayOutRunsAsTheChartWithoutItAndSaysSo) {
  const auto run = [](const std::string& sql, std::string& out, std::string& err) {
    test::DemoCopy demo;
    if (!sql.empty()) test::runSql(demo.stepPath(3), sql);
    const test::HostRun ran = test::runDemoCommand(demo, {"simulate", "3"});
    out = ran.out;
    err = ran.err;
    EXPECT_EQ(ran.code, host::kExitOk) << out << err;
    return test::dumpResultsDatabase(demo.stepRunFile("MDB", 3), {"SimulationDateTime", "StartDateTime"});
  };
  std::string plainOut, plainErr, loopOut, loopErr;
  const std::string plain = run("", plainOut, plainErr);
  const std::string looped = run(
      "UPDATE UnitProcedureTransition SET ToUnitProcedureID = 10 WHERE UnitProcedureTransitionID = '3C2D3E4F';"
      "INSERT INTO UnitProcedureTransition (UnitProcedureTransitionID, StepID, FromUnitProcedureID, "
      "ToUnitProcedureID, TransitionType) VALUES ('3C2D3E50', 3, 20, 25, 'Series');",
      loopOut, loopErr);
  EXPECT_TRUE(looped == plain) << "the results differ from the chart's without the loop";
  EXPECT_NE(loopErr.find("Warning: Step Enzyme recovery: UnitProcedureTransition 3C2D3E4F leads back to unit "
                         "procedure 10 (Harvest) and closes a loop that the chart leaves later; the loop is taken, but "
                         "what it visits again is not simulated again: operation 3101 (1.1. Charge broth), operation "
                         "3102 (1.2. Harvest), operation 3201 (2.1. Resuspend) and operation 3202 (2.2. Disrupt).\n"),
            std::string::npos)
      << loopErr;
  EXPECT_EQ(loopErr.find("ERROR"), std::string::npos) << loopErr;
  EXPECT_NE(plainOut.find("simulated, "), std::string::npos) << plainOut;
  EXPECT_EQ(test::countedWarnings(loopOut), test::countedWarnings(plainOut) + 1) << plainOut << loopOut;
}

}  // namespace
}  // namespace bw
