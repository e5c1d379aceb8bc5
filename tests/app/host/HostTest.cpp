#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include <sqlite3.h>

#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "app/DemoHostRun.h"
#include "BuildPaths.h"
#include "Host.h"
#include "HostSignals.h"
#include "database/ResultsDatabase.h"
#include "foundation/RunFiles.h"
#include "foundation/SimStatus.h"
#include "platform/host/ProjectLock.h"
#include "support/ConservationExpectation.h"
#include "support/DbFiles.h"
#include "support/DemoProject.h"
#include "support/EmissionFixture.h"
#include "support/MaterialTestData.h"
#include "support/PlanFixture.h"
#include "support/RunStepFixture.h"
#include "support/ScaleUpFixture.h"
#include "support/ScriptedEmission.h"
#include "support/StepFixture.h"

namespace bw::host {
namespace {

namespace fs = std::filesystem;

using test::HostRun;

HostRun host(const std::vector<std::string>& args) { return test::runHostWith(args); }

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST(HostTest, CommandLineTable) {
  struct Case {
    std::vector<std::string> args;
    int code;
    std::string inOut;
    std::string inErr;
  };
  const std::vector<std::string> project{"--project", "p", "--database-dir", "d"};
  auto with = [&](std::vector<std::string> more) {
    std::vector<std::string> args = project;
    args.insert(args.end(), more.begin(), more.end());
    return args;
  };
  const Case cases[] = {
      {{"--help"}, kExitOk, "Exit codes:\n  0    the engine answered 0", ""},
      {{"reset", "--help"}, kExitOk, "ReadAndSimulate or SimulateOnly", ""},
      {{"simulate", "--help"}, kExitOk, "--mode TEXT", ""},
      {{"plan", "--help"}, kExitOk, "--user-sequence", ""},
      {with({"plan"}), kExitUsage, "", "PLAN is required"},
      {with({"process", "0x5"}), kExitUsage, "", "PROCESS"},
      {with({"simulate"}), kExitUsage, "", "STEP is required"},
      {with({"simulate", "1", "--from", "3"}), kExitUsage, "",
       "batchwright: --from requires --to\nsee `batchwright simulate --help`\n"},
      {with({"simulate", "1", "--from", "3", "--to", "4", "--mode", "Batch"}), kExitUsage, "", "excludes"},
      {with({"next"}), kExitUsage, "", "STEP is required"},
      {{"--version"}, kExitOk, BW_VERSION, ""},
      {{}, kExitUsage, "", "Usage:"},
      {with({"frobnicate", "1"}), kExitUsage, "",
       "batchwright: unknown subcommand \"frobnicate\"; valid: simulate, continue, next, "},
      {with({"frobnicate", "1"}), kExitUsage, "", "\nsee `batchwright --help`\n"},
      {with({"--yes", "reset", "1", "ReadAndSimulate", "then", "simulat", "1"}), kExitUsage, "",
       "batchwright: unknown subcommand \"simulat\"; valid: simulate, "},
      {{"reset", "1", "SimulateOnly"}, kExitUsage, "", "--project is required"},
      {with({"reset", "1"}), kExitUsage, "", "MODE is required"},
      {with({"reset", "1x", "SimulateOnly"}), kExitUsage, "", "STEP"},
      {with({"check", "--plan", "1", "--process", "2"}), kExitUsage, "", "excludes"},
      {with({"check"}), kExitUsage, "", "from [--plan,--process] is required"},
      {with({"--yes", "--no", "check", "--plan", "1"}), kExitUsage, "", "excludes"},
      {with({"reset", "1", "ReadAndSimulate", "then"}), kExitUsage, "", "A subcommand is required"},
      {with({"reset", "1", "ReadAndSimulate", "then", "--project", "q", "reset", "1", "SimulateOnly"}), kExitUsage, "",
       "--project"},
      {with({"reset", "1", "ReadAndSimulate"}), kExitNoInput, "", "batchwright: project not found: p\n"},
      // The global options may follow the first subcommand, not a later one.
      {{"reset", "1", "ReadAndSimulate", "--database-dir", "d", "--yes", "--project", "p"}, kExitNoInput, "",
       "batchwright: project not found: p\n"},
      {{"--project", "p", "reset", "1", "ReadAndSimulate", "--database-dir", "d"}, kExitNoInput, "",
       "batchwright: project not found: p\n"},
      {with({"reset", "1", "ReadAndSimulate", "then", "reset", "1", "SimulateOnly", "--yes"}), kExitUsage, "",
       "--yes"},
  };
  for (const Case& c : cases) {
    const HostRun run = host(c.args);
    std::string line;
    for (const std::string& arg : c.args) line += arg + " ";
    EXPECT_EQ(run.code, c.code) << line << "\n" << run.err;
    EXPECT_TRUE(contains(run.out, c.inOut)) << line << "\n" << run.out;
    EXPECT_TRUE(contains(run.err, c.inErr)) << line << "\n" << run.err;
    // A usage error is its line and where the help is, not the whole help; only a call that
    // names nothing at all gets that.
    if (c.code == kExitUsage && !c.args.empty()) {
      EXPECT_FALSE(contains(run.err, "Usage:")) << line << "\n" << run.err;
      EXPECT_TRUE(run.err.ends_with("--help`\n")) << line << "\n" << run.err;
    }
  }
}

class HostProjectTest : public ::testing::Test {
 protected:
  std::vector<std::string> args(std::vector<std::string> more) const {
    std::vector<std::string> all{"--project", fixture.projectPath(), "--database-dir", fixture.databaseDir()};
    all.insert(all.end(), more.begin(), more.end());
    return all;
  }

  test::StepFixture fixture;
};

TEST_F(HostProjectTest, MissingDirectoriesAndStepsFailClearly) {
  HostRun run = host({"--project", fixture.projectDir(), "--database-dir", fixture.projectDir() + "nowhere", "reset", "7",
                  "SimulateOnly"});
  EXPECT_EQ(run.code, kExitNoInput);
  EXPECT_EQ(run.err, "batchwright: database directory not found: " + fixture.projectDir() + "nowhere\n");

  run = host(args({"--original-project", "/no/such/place", "reset", "7", "SimulateOnly"}));
  EXPECT_EQ(run.code, kExitNoInput);
  EXPECT_EQ(run.err, "batchwright: original project not found: /no/such/place\n");

  // The chain stops at the first step that is not there.
  run = host(args({"reset", "7", "SimulateOnly", "then", "reset", "99", "SimulateOnly", "then", "reset", "7",
                   "ReadAndSimulate"}));
  EXPECT_EQ(run.code, kExitFailed);
  EXPECT_EQ(run.err, "batchwright: step 99 is not in the project\n");
  EXPECT_EQ(run.out, "step 7 will be read again\n");
}

// No step of the plan was modified: the check lists its steps and asks nothing, whatever
// the answer would have been.
TEST_F(HostProjectTest, TheCheckOfAnUnmodifiedPlanAsksNothing) {
  fixture.runSql(fixture.projectPath(),
                 "INSERT INTO ProductionPlan (PlanID) VALUES (5); "
                 "INSERT INTO ProductionPlanDetail (PlanID, StepID, BatchNumber) VALUES (5, 7, 1), (5, 7, 2);");
  for (const char* answer : {"--no", "--yes"}) {
    const HostRun run = host(args({answer, "check", "--plan", "5"}));
    EXPECT_EQ(run.code, kExitOk) << answer << "\n" << run.err;
    EXPECT_EQ(run.out, "steps: 7\nmodified steps:\nsteps not simulated: 7\n");
    EXPECT_FALSE(contains(run.err, "question")) << run.err;
  }
}

// A project database that is no database: a query that reads it answers nothing, exits 1 and
// names the file, never "not in the project".
TEST_F(HostProjectTest, AQueryOfAnUnreadableProjectFailsNamingTheFile) {
  { std::ofstream(fixture.projectPath(), std::ios::trunc) << "not a database\n"; }
  const std::string cause =
      "batchwright: cannot read project database " + fixture.projectPath() + ": file is not a database\n";
  for (const std::vector<std::string>& query : std::vector<std::vector<std::string>>{
           {"batch-size", "7"}, {"steps", "--plan", "5"}, {"check", "--plan", "5"}, {"steps", "--process", "1"}}) {
    SCOPED_TRACE(query[0] + " " + query[1]);
    const HostRun run = host(args(query));
    EXPECT_EQ(run.code, kExitFailed);
    EXPECT_EQ(run.out, "");
    EXPECT_TRUE(run.err.ends_with(cause)) << run.err;
    EXPECT_FALSE(contains(run.err, "not in the project")) << run.err;
  }
}

// Sizes no run computed are said to be the row's: a step that was never simulated has no run
// timings in its row.
TEST_F(HostProjectTest, TheBatchSizesOfAStepNeverSimulatedSaySo) {
  const std::string note = "step 7 has not been simulated: these are the sizes its step row holds, not a run's\n";
  HostRun run = host(args({"batch-size", "7"}));
  ASSERT_EQ(run.code, kExitOk) << run.err;
  EXPECT_TRUE(run.out.ends_with(note)) << run.out;
  fixture.runSql(fixture.stepPath(7), "UPDATE Step SET ReadDataTime = 0.1, SimulationTime = 0.2 WHERE StepID = 7;");
  run = host(args({"batch-size", "7"}));
  ASSERT_EQ(run.code, kExitOk) << run.err;
  EXPECT_FALSE(contains(run.out, "has not been simulated")) << run.out;
}

TEST_F(HostProjectTest, QueriesAnswerFromTheStepRow) {
  fixture.runSql(fixture.stepPath(7), "UPDATE Step SET BatchSizeMW = 50, PotentialBatchSize = 6, MinimumBatchSize = 1, "
                                      "AverageCycleTime = 7200 WHERE StepID = 7; "
                                      "INSERT INTO Operation (OperationID, UnitProcedureID) VALUES (102, 11);");
  fixture.runSql(fixture.projectPath(), "INSERT INTO ProductionPlan (PlanID) VALUES (5); "
                                        "INSERT INTO ProductionPlanDetail (PlanID, StepID) VALUES (5, 7);");
  // Scaled twice by 2 to 8 kmol, from 2 kmol by the last scaling.
  fixture.runSql(fixture.stepPath(7), "UPDATE Step SET ScaleFactor = 4, BatchSizeUpdatedByScaleFactor = 8, "
                                      "OriginalBatchSize = 4, PrevScaledBatchSize = 4 WHERE StepID = 7;");
  HostRun run = host(args({"batch-size", "7", "then", "cycle-time", "7", "then", "equipment", "7", "then",
                           "steps", "--plan", "5", "then", "modified", "7", "102"}));
  EXPECT_EQ(run.code, kExitOk) << run.err;
  for (const char* line : {"current          200.000 kg\n", "maximum          300.000 kg\n",
                           "minimum          50.000 kg\n", "key input        0.000 kg\n", "original         100.000 kg\n",
                           "cycle time       7200.0 s\n", "equipment:\n", "steps: 7\n",
                           "operation 102 of step 7 will be simulated again\n"})
    EXPECT_TRUE(contains(run.out, line)) << line << " in\n" << run.out;

  // Where runs carry final equipment contents the size is the one the last scaling started
  // from, and the line says so.
  fixture.runSql(fixture.projectPath(), "INSERT INTO SimulationOption (ProjectID, OptionType, "
                                        "StepFinalEquipmentContents) VALUES (1, 'BATCH', 1);");
  run = host(args({"batch-size", "7"}));
  EXPECT_EQ(run.code, kExitOk) << run.err;
  EXPECT_TRUE(contains(run.out, "before scaling   200.000 kg\n")) << run.out;
  EXPECT_FALSE(contains(run.out, "original")) << run.out;
}

// Every argument the host refuses before it runs, and every stored value it refuses to print,
// with its exit code and the message that names it. Each case starts from sound rows.
TEST_F(HostProjectTest, ArgumentsAndStoredValuesAreCheckedBeforeUse) {
  fixture.runSql(fixture.stepPath(7),
                 "INSERT INTO Operation (OperationID, UnitProcedureID) VALUES (101, 11), (102, 11);");
  const std::string invalid = "batchwright: invalid data in step database " + fixture.stepPath(7) + ": the ";
  const std::string notAnId = " is not an id (a decimal number from 1 to 2147483647)";
  struct Case {
    std::string stepSql;
    std::vector<std::string> args;
    int code;
    std::string inOut;
    std::string inErr;
  };
  const Case cases[] = {
      // Modes come from their lists, in any case.
      {"", {"simulate", "7", "--mode", "Scale"}, kExitUsage, "",
       "batchwright: --mode: unknown run mode \"Scale\"; valid: Batch, SCALEUP, DESIGN\n"},
      {"", {"reset", "7", "Sometimes"}, kExitUsage, "",
       "batchwright: MODE: unknown reset mode \"Sometimes\"; valid: ReadAndSimulate, SimulateOnly\n"},
      {"", {"reset", "7", "readAndSIMULATE"}, kExitOk, "step 7 will be read again\n", ""},
      // Ids are plain decimal numbers from 1 to 2^31 - 1, never read in another base.
      {"", {"reset", "0x1", "SimulateOnly"}, kExitUsage, "", "batchwright: STEP: \"0x1\"" + notAnId},
      {"", {"reset", " 1", "SimulateOnly"}, kExitUsage, "", "\" 1\"" + notAnId},
      {"", {"reset", "", "SimulateOnly"}, kExitUsage, "", "\"\"" + notAnId},
      {"", {"reset", "0", "SimulateOnly"}, kExitUsage, "", "\"0\"" + notAnId},
      {"", {"reset", "4294967303", "SimulateOnly"}, kExitUsage, "", "\"4294967303\"" + notAnId},
      {"", {"reset", "99999999999999999999", "SimulateOnly"}, kExitUsage, "", "\"99999999999999999999\"" + notAnId},
      {"", {"reset", "7\x1b", "SimulateOnly"}, kExitUsage, "", "\"7\\x1B\"" + notAnId},
      {"", {"modified", "7", "0x66"}, kExitUsage, "", "batchwright: OP: \"0x66\"" + notAnId},
      {"", {"simulate", "7", "--from", "101", "--to", "+102"}, kExitUsage, "", "batchwright: --to: \"+102\"" + notAnId},
      {"", {"steps", "--plan", "1e3"}, kExitUsage, "", "batchwright: --plan: \"1e3\"" + notAnId},
      {"", {"check", "--process", "-1"}, kExitUsage, "", "\"-1\"" + notAnId},
      {"", {"reset", "010", "SimulateOnly"}, kExitFailed, "", "batchwright: step 10 is not in the project\n"},
      {"", {"reset", "007", "SimulateOnly"}, kExitOk, "step 7 will be read again\n", ""},
      // Operations, plans and processes must be in the project.
      {"", {"simulate", "7", "--from", "999", "--to", "102"}, kExitFailed, "", "operation 999 is not in step 7\n"},
      {"", {"simulate", "7", "--from", "101", "--to", "998"}, kExitFailed, "", "operation 998 is not in step 7\n"},
      {"", {"modified", "7", "999"}, kExitFailed, "", "batchwright: operation 999 is not in step 7\n"},
      {"", {"modified", "7", "101"}, kExitOk, "operation 101 of step 7 will be simulated again\n", ""},
      {"", {"steps", "--plan", "77"}, kExitFailed, "", "batchwright: plan 77 is not in the project\n"},
      {"", {"steps", "--process", "77"}, kExitFailed, "", "batchwright: process 77 is not in the project\n"},
      {"", {"check", "--plan", "77"}, kExitFailed, "", "batchwright: plan 77 is not in the project\n"},
      {"", {"check", "--process", "77"}, kExitFailed, "", "batchwright: process 77 is not in the project\n"},
      // Stored batch sizes and times that cannot be one are refused, not printed.
      {"UPDATE Step SET BatchSize = -5;", {"batch-size", "7"}, kExitFailed, "", invalid + "current batch size"},
      {"UPDATE Step SET BatchSize = 9e999;", {"batch-size", "7"}, kExitFailed, "", invalid + "current batch size"},
      {"UPDATE Step SET BatchSize = -9e999;", {"batch-size", "7"}, kExitFailed, "", invalid + "current batch size"},
      {"UPDATE Step SET MinimumBatchSize = -1;", {"batch-size", "7"}, kExitFailed, "", invalid + "minimum batch size"},
      // inf x 0 kg/kmol is not a number.
      {"UPDATE Step SET BatchSizeMW = 0, PotentialBatchSize = 9e999;", {"batch-size", "7"}, kExitFailed, "",
       invalid + "maximum batch size"},
      {"UPDATE Step SET AverageCycleTime = -60;", {"cycle-time", "7"}, kExitFailed, "", invalid + "cycle time"},
      {"UPDATE Step SET AverageCycleTime = 9e999;", {"cycle-time", "7"}, kExitFailed, "", invalid + "cycle time"},
      {"UPDATE Step SET AverageCycleTime = NULL;", {"cycle-time", "7"}, kExitOk, "cycle time       not known\n", ""},
      // Sizes and factors are positive finite numbers, units known; a scale-up has one target.
      {"", {"scale-up", "7", "--times", "-1"}, kExitUsage, "", "--times"},
      {"", {"scale-up", "7", "--times", "0"}, kExitUsage, "", "batchwright: --times: \"0\" is not a positive number\n"},
      {"", {"scale-up", "7", "--times", "nan"}, kExitUsage, "", "--times: \"nan\" is not a positive number"},
      {"", {"scale-up", "7", "--times", "inf"}, kExitUsage, "", "batchwright: --times: \"inf\" is not finite\n"},
      {"", {"scale-up", "7", "--times", "1e999"}, kExitUsage, "", "--times: \"1e999\" is not finite"},
      {"", {"scale-up", "7", "--times", "1e-999"}, kExitUsage, "", "--times: \"1e-999\" is not a positive number"},
      {"", {"scale-up", "7", "--times", "2x"}, kExitUsage, "", "--times: \"2x\" is not a positive number"},
      {"", {"scale-up", "7", "--size", "5", "furlongs"}, kExitUsage, "", "--size: unknown unit \"furlongs\""},
      {"", {"scale-up", "7", "--input-size", "kg", "5"}, kExitUsage, "", "--input-size: \"kg\" is not a positive"},
      {"", {"scale-up", "7"}, kExitUsage, "", "Exactly 1 option from [--max,--min,--min-in,--times,"},
      {"", {"scale-up", "7", "--max", "--min"}, kExitUsage, "", "is required and 2 were given"},
      {"", {"scale-up", "7", "--fit", "0x3"}, kExitUsage, "", "\"0x3\"" + notAnId},
      {"", {"scale-records", "7", "0"}, kExitUsage, "", "batchwright: F: \"0\" is not a positive number\n"},
      {"", {"design", "7", "--quantity", "5", "kg"}, kExitUsage, "", "--horizon is required"},
      {"", {"design", "7", "--quantity", "inf", "kg", "--horizon", "1", "h"}, kExitUsage, "",
       "--quantity: \"inf\" is not finite"},
      {"", {"design", "7", "--quantity", "5", "kg", "--horizon", "1", "fortnight"}, kExitUsage, "",
       "--horizon: unknown unit \"fortnight\"; Time is given in day, h, s, min, month, year, week\n"},
      // A unit of another quantity is refused too, naming the units the option takes.
      {"", {"design", "7", "--quantity", "5", "kg", "--horizon", "1", "kg"}, kExitUsage, "",
       "--horizon: \"kg\" is no unit of this quantity; Time is given in day, h, s, min, month, year, week\n"},
      {"", {"scale-up", "7", "--size", "5", "t"}, kExitUsage, "",
       "--size: unknown unit \"t\"; Amount (mass, moles or volume) is given in lb, kg, g, mg, metric tonne, gmole, "
       "lbmole, kmole, liter, gal, cc, Cubic ft, Cubic m, Imp gal, US gal, ml\n"},
      {"", {"scale-up", "7", "--size", "5", "kg/h"}, kExitUsage, "", "--size: \"kg/h\" is no unit of this quantity"},
      {"", {"design", "7", "--quantity", "0", "kg", "--horizon", "1", "h", "--fixed", "3,x"}, kExitUsage, "",
       "\"x\"" + notAnId},
      {"", {"design", "7", "--quantity", "0", "kg", "--horizon", "1", "h"}, kExitFailed, "",
       "The Production Quantity for the Step is 0 or not given: give the design a positive one (--quantity N UNIT)."
       "\nbatchwright: step 7 was not designed\n"},
      {"", {"design", "7", "--quantity", "1e300", "kg", "--horizon", "1", "h"}, kExitFailed, "",
       "The Production Quantity for the Step, 1e+300 kg, is not a positive number below 1e35"},
  };
  for (const Case& c : cases) {
    fixture.runSql(fixture.stepPath(7), "UPDATE Step SET BatchSize = 4, BatchSizeMW = 50, PotentialBatchSize = 6, "
                                        "MinimumBatchSize = 1, AverageCycleTime = 7200; " + c.stepSql);
    const HostRun run = host(args(c.args));
    std::string line;
    for (const std::string& arg : c.args) line += "[" + arg + "] ";
    EXPECT_EQ(run.code, c.code) << line << "\n" << run.err;
    EXPECT_TRUE(contains(run.out, c.inOut)) << line << "\n" << run.out;
    EXPECT_TRUE(contains(run.err, c.inErr)) << line << "\n" << run.err;
    if (c.code != kExitOk) {
      EXPECT_EQ(run.out, "") << line << ": nothing is printed of a refused call";
    }
  }
}

// R-1501, a 2 m3 reactor of the plant.
const char* const kReactor1501Sql =
    "INSERT INTO EquipmentClass (EquipmentClassID, ClassName, EquipmentType) VALUES (1, 'Vessel - Reactor', 'Batch');"
    "INSERT INTO ActualEquipment (ActualEquipmentID, EquipmentClassID, PlantID, VNTag, Pool) VALUES "
    "(1501, 1, 1, 'R-1501', 0);"
    "INSERT INTO ActualEquipmentProperty (ActualEquipmentID, EquipmentPropertyID, PropertyName, ValueUOM, DoubleValue) "
    "VALUES (1501, 1, 'Capacity', 'Cubic m', 2);";

// Operation A of step 1 charges 8 kmol of the fixture solvent (whose data `components` holds)
// into R-1501, its receiving vessel (field 100094); its script, to change.
test::OperationScript& chargeIntoR1501(const test::RunStepFixture& steps, test::ComponentLibrary& components) {
  components.add(test::solventData());
  steps.project.runSql(steps.project.databasePath(dblayout::kEquipmentDatabase), kReactor1501Sql);
  steps.runSql("INSERT INTO TblGroupData (GroupID, OperationID, GroupTypeID, GroupIndex, SequenceNumber) VALUES "
               "(500, 1001, 200027, 300001, 1);"
               "INSERT INTO TblFieldData (GroupID, SubGroupIndex, FieldTypeID, DoubleValue, LongValue, UOM, "
               "StringValue) VALUES (500, 1, 100094, NULL, 1501, NULL, NULL);");
  test::OperationScript& charge = test::ScriptedOperationType::script(test::RunStepFixture::kA);
  charge.units = {1501};
  charge.chargeComponent = test::kSolventID;
  charge.chargeKmol = 8.0;
  return charge;
}

class HostRunTest : public ::testing::Test {
 protected:
  void SetUp() override { fixture.connect(); }
  std::vector<std::string> args(std::vector<std::string> more) const {
    std::vector<std::string> all{"--project", fixture.project.projectPath(), "--database-dir",
                                 fixture.project.databaseDir()};
    all.insert(all.end(), more.begin(), more.end());
    return all;
  }
  test::OperationScript& chargeIntoR1501(test::ComponentLibrary& components) {
    return host::chargeIntoR1501(fixture, components);
  }

  // Operation A vents `unit` (made by `unitSql` in the equipment database) by the 1978 CTG
  // displacement; the scripted emission is 0.5 kmol of the fixture solvent (100 kg/kmol).
  HostRun ventAndSimulate(const std::string& unitSql, long unit, test::ScriptedEmissionServices& emissions) {
    test::ComponentLibrary components(true);
    components.add(test::solventData());
    fixture.project.runSql(fixture.project.projectPath(), "UPDATE SimulationOption SET AirEmission = 1;");
    fixture.project.runSql(fixture.project.databasePath(dblayout::kEquipmentDatabase), unitSql);
    fixture.runSql("INSERT INTO TblGroupData (GroupID, OperationID, GroupTypeID, GroupIndex, SequenceNumber) VALUES "
                   "(500, 1001, 200026, 300001, 1);"
                   "INSERT INTO TblFieldData (GroupID, SubGroupIndex, FieldTypeID, DoubleValue, LongValue, UOM, "
                   "StringValue) VALUES (500, 1, 100094, NULL, " +
                   std::to_string(unit) + ", NULL, NULL), (500, 1, 100107, NULL, 1, NULL, NULL);");
    emissions.script.uncontrolled = {{test::kSolventID, 0.5}};
    test::OperationScript& vents = test::ScriptedOperationType::script(test::RunStepFixture::kA);
    vents.units = {unit};
    vents.emissions = &emissions;
    return host(args({"simulate", "1"}));
  }

  test::RunStepFixture fixture;
};

TEST_F(HostRunTest, SimulateShowsProgressThenTheOutcome) {
  const HostRun run = host(args({"simulate", "1", "then", "simulate", "1"}));
  ASSERT_EQ(run.code, kExitOk) << run.err;
  EXPECT_TRUE(contains(run.err, "Simulating Batch 1: 1.3. C\n")) << run.err;
  EXPECT_TRUE(contains(run.err, "Writing Results to database...\n")) << run.err;
  EXPECT_FALSE(contains(run.err, " %")) << "no bar away from a terminal\n" << run.err;
  // The fixture's step names no key input or output: two counted warnings of each run.
  EXPECT_EQ(test::countOf(run.out, "Step 1 S1 (V1): simulated, 2 warnings\n"), 2) << run.out;
  EXPECT_TRUE(contains(run.out, "  batch size        0.000 kg\n")) << run.out;
  EXPECT_FALSE(contains(run.out, "air emissions")) << "no operation vents\n" << run.out;
  EXPECT_TRUE(contains(run.out, "  results database  " + fixture.resultsPath() + "\n")) << run.out;
  EXPECT_TRUE(contains(run.out, "  run files         " + fixture.runFile("*") + "\n")) << run.out;
  EXPECT_TRUE(contains(run.out, "  reports           SEQ TIM STR UTL AIR CON MAT EQP CMP RXN\n")) << run.out;
  EXPECT_TRUE(contains(run.out, "  schedule charts   VNSTEP_1.OPS VNSTEP_1.RES\n")) << run.out;
  // The second call found nothing to simulate again.
  EXPECT_EQ(test::ScriptedOperationType::simulated().size(), 5u);
  EXPECT_EQ(currentStatus, nullptr) << "no status outlives its call";
}

// A step modified since its run: the check names it and asks, and the command line's answer
// decides whether the plan goes on (No: exit 1).
TEST_F(HostRunTest, TheCheckOfAModifiedStepAsksAndTheAnswerDecides) {
  fixture.project.runSql(fixture.project.projectPath(),
                         "INSERT INTO ProductionPlan (PlanID) VALUES (5); "
                         "INSERT INTO ProductionPlanDetail (PlanID, StepID, BatchNumber) VALUES (5, 1, 1), (5, 1, 2);");
  const std::string modified = std::to_string(test::RunStepFixture::kB);
  const struct {
    const char* answer;
    int code;
    const char* answered;
  } cases[] = {{"--no", kExitFailed, "batchwright: answered No\n"}, {"--yes", kExitOk, "batchwright: answered Yes\n"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answer);
    const HostRun run =
        host(args({c.answer, "simulate", "1", "then", "modified", "1", modified, "then", "check", "--plan", "5"}));
    EXPECT_EQ(run.code, c.code) << run.err;
    EXPECT_TRUE(run.out.ends_with("steps: 1\nmodified steps: 1\nsteps not simulated:\n")) << run.out;
    EXPECT_TRUE(contains(run.err, "batchwright: question: \nThe following step has been modified since the last "
                                  "Simulate Batch.\n\nS1 (V1) : \n1.2. B\n\nStep(s) will be simulated prior to "
                                  "simulating Plan. Do you want to continue?\n"))
        << run.err;
    EXPECT_TRUE(contains(run.err, c.answered)) << run.err;
  }
}

TEST_F(HostRunTest, AStepWhoseOperationVentsShowsItsAirEmissions) {
  test::ScriptedEmissionServices emissions;
  // R-1501 receives 8 kmol of the solvent as it vents, so the 0.5 kmol can leave it.
  test::OperationScript& charge = test::ScriptedOperationType::script(test::RunStepFixture::kA);
  charge.chargeComponent = test::kSolventID;
  charge.chargeKmol = 8.0;
  const HostRun run = ventAndSimulate(kReactor1501Sql, 1501, emissions);
  ASSERT_EQ(run.code, kExitOk) << run.err;
  EXPECT_EQ(emissions.runs, 5);  // every operation from A on asks; only A has a vent
  EXPECT_TRUE(contains(run.out, "  batch size        0.000 kg\n"
                                "  air emissions     50.000 kg uncontrolled, 50.000 kg after control\n"))
      << run.out;
  // The stream reached the results database.
  EXPECT_EQ(test::queryText(fixture.resultsPath(), "SELECT AirEmissionModelName || '/' || AirEmissionControl FROM "
                                                  "AirEmissionSummary"),
            "1978 CTG Displacement/Uncontrolled Emission");
}

// A unit of no batch history, a buffer tank the operation runs through, vents like a vessel:
// its emission is not capped, and reaches the results and the host's totals.
TEST_F(HostRunTest, AContinuousUnitsEmissionReachesTheResultsAndTheTotals) {
  test::ScriptedEmissionServices emissions;
  const HostRun run = ventAndSimulate("INSERT INTO EquipmentClass (EquipmentClassID, ClassName, EquipmentType) "
                                      "VALUES (8, 'Buffer Tank', 'Continuous');"
                                      "INSERT INTO ActualEquipment (ActualEquipmentID, EquipmentClassID, PlantID, "
                                      "VNTag, Pool) VALUES (1502, 8, 1, 'TK-1502', 0);",
                                      1502, emissions);
  ASSERT_EQ(run.code, kExitOk) << run.err;
  EXPECT_TRUE(contains(run.out, "  air emissions     50.000 kg uncontrolled, 50.000 kg after control\n")) << run.out;
  EXPECT_EQ(test::queryText(fixture.resultsPath(), "SELECT AirEmissionControl || '/' || FromEquipmentID || '/' || "
                                                  "printf('%.6f', Mass) FROM AirEmissionSummary"),
            "Uncontrolled Emission/1502/50.000000");
}

// As the demo's charge: the receiving vessel (field 100094) of an operation type vents by the
// method [PREFER-VaporEmissionModel] names for it, the MACT vapour displacement (34). Operation
// A charges 8 kmol (1 m3) of the fixture solvent at 300 K into R-1501, which holds air. The
// vapour space pushed out, 40 CFR 63.1257(d)(2)(i)(A), holds the solvent, V P_i / (R T), and
// the gas, V (P - P_i) / (R T): V P / (R T) kmol together, at the vessel's final P and T.
TEST_F(HostRunTest, AChargeVentsItsReceivingVesselByTheMethodOfItsOperationType) {
  test::ComponentLibrary components(true);
  fixture.project.runSql(fixture.project.projectPath(),
                         "UPDATE SimulationOption SET AirEmission = 1;"
                         "INSERT INTO [PREFER-VaporEmissionModel] (OperationTypeID, EquipmentFieldTypeID, "
                         "SequenceNumber, AirEmissionModelID) VALUES (1, 100094, 1, 34);");
  chargeIntoR1501(components).chargeTemperature = 300.0;

  const HostRun run = host(args({"simulate", "1"}));
  ASSERT_EQ(run.code, kExitOk) << run.err;
  const std::string row = "SELECT AirEmissionModelName || '/' || AirEmissionControl || '/' || FillVolume FROM "
                          "AirEmissionSummary";
  EXPECT_EQ(test::queryText(fixture.resultsPath(), row), "MACT Vapor Displacement/Uncontrolled Emission/1.0");
  const double moles = std::stod(test::queryText(fixture.resultsPath(), "SELECT Moles FROM AirEmissionSummary"));
  const double pressure = std::stod(test::queryText(fixture.resultsPath(), "SELECT Pressure FROM AirEmissionSummary"));
  EXPECT_EQ(test::queryText(fixture.resultsPath(), "SELECT Temperature FROM AirEmissionSummary"), "300.0");
  EXPECT_GT(pressure, 101325.0);  // the charge compressed the vessel's air
  EXPECT_NEAR(moles, 1.0 * pressure / (8314.4 * 300.0), 1e-3 * moles);
  // The host shows the same mass in kg.
  const std::string shown = "  air emissions     ";
  const auto at = run.out.find(shown);
  ASSERT_NE(at, std::string::npos) << run.out;
  const double mass = std::stod(test::queryText(fixture.resultsPath(), "SELECT Mass FROM AirEmissionSummary"));
  EXPECT_NEAR(std::stod(run.out.substr(at + shown.size())), mass, 5e-3 * mass) << run.out;
  const std::string diagnostics = test::runFileText(fixture.runFile("ADG"));
  EXPECT_TRUE(contains(diagnostics, "Air Emission Model: MACT Vapor Displacement\r\n")) << diagnostics;
  EXPECT_TRUE(contains(diagnostics, "\t\tV(dis) = 1")) << diagnostics;
  EXPECT_TRUE(contains(diagnostics, "the default model MACT Vapor Displacement is used.")) << diagnostics;

  // Run again without an edit: the same rows.
  const std::string all = "SELECT group_concat(AirEmissionModelName || '/' || FillVolume || '/' || Moles || '/' || "
                          "Mass || '/' || Pressure) FROM AirEmissionSummary";
  const std::string first = test::queryText(fixture.resultsPath(), all);
  const HostRun again = host(args({"reset", "1", "SimulateOnly", "then", "simulate", "1"}));
  ASSERT_EQ(again.code, kExitOk) << again.err;
  EXPECT_EQ(test::queryText(fixture.resultsPath(), all), first);
}

// Operation A charges 8 kmol into R-1501 with no stream carrying it: the run goes through
// and writes its results, but its conservation check records two errors (the solvent and the
// total mass), and the step's material balance, which finds the 8 kmol, a third. The host
// says so, runs the rest of the chain and exits 3.
TEST_F(HostRunTest, ARunThatRecordedErrorsSaysSoAndExitsThree) {
  test::ComponentLibrary components(true);
  chargeIntoR1501(components).chargeUncarried = true;

  test::ExpectConservationFault fault;
  const HostRun run = host(args({"simulate", "1", "then", "cycle-time", "1"}));
  EXPECT_EQ(run.code, kExitErrors) << run.err;
  EXPECT_FALSE(fault.faults().empty());
  EXPECT_TRUE(contains(run.out, "Step 1 S1 (V1): simulated with 3 errors (see VNSTEP_1.SEQ), 2 warnings\n  batch size ")) << run.out;
  EXPECT_TRUE(contains(run.out, "  reports           SEQ TIM ")) << run.out;
  EXPECT_TRUE(contains(run.out, "cycle time ")) << "the chain went on\n" << run.out;
  const std::string history = test::runFileText(fixture.runFile("SEQ"));
  EXPECT_TRUE(contains(history, "does not conserve mass in R-1501"));
  EXPECT_TRUE(contains(history, "The material balance of step S1 (version: V1) does not close")) << history;
  ASSERT_TRUE(fs::is_regular_file(fixture.resultsPath()));
}

TEST_F(HostRunTest, OnATerminalProgressIsOneRedrawnLine) {
  std::ostringstream out, err;
  const int code = runHost(args({"simulate", "1"}), out, err, true);
  test::expectNoUncountedFaultsOfHostCall(args({"simulate", "1"}), code, out.str(), err.str());
  ASSERT_EQ(code, kExitOk) << err.str();
  const std::string shown = err.str();
  EXPECT_TRUE(contains(shown, "\r[")) << shown;
  EXPECT_TRUE(contains(shown, "Writing Results to database...")) << shown;
  EXPECT_FALSE(contains(shown, "\nWriting Results to database...\n")) << shown;
}

TEST_F(HostRunTest, RangesStopsAndTheirContinuation) {
  fixture.setBreakpoint(test::RunStepFixture::kC);
  HostRun run = host(args({"simulate", "1", "then", "next", "1", "then", "continue", "1"}));
  ASSERT_EQ(run.code, kExitOk) << run.err;
  EXPECT_TRUE(contains(run.out, "Step 1 S1 (V1): stopped at recipe line 4, 2 warnings\n")) << run.out;
  EXPECT_TRUE(contains(run.out, "Step 1 S1 (V1): stopped at recipe line 6, 2 warnings\n")) << run.out;
  EXPECT_TRUE(contains(run.out, "Step 1 S1 (V1): simulated, 2 warnings\n")) << run.out;

  run = host(args({"simulate", "1", "--from", std::to_string(test::RunStepFixture::kC), "--to",
                   std::to_string(test::RunStepFixture::kB)}));
  EXPECT_EQ(run.code, kExitFailed);
  EXPECT_TRUE(contains(run.err, "operation 1.3. C occurs after operation 1.2. B")) << run.err;
  EXPECT_TRUE(contains(run.err, "batchwright: step 1 was not simulated\n")) << run.err;
}

// Each call is a new engine: `next` without a run this call stopped would simulate the whole
// step. It is refused, saying how to use it, before anything runs.
TEST_F(HostRunTest, NextWithoutARunStoppedInTheCallIsRefused) {
  const std::string how = "batchwright: next 1: no run of step 1 stopped earlier in this call; use it after "
                          "`simulate 1 --from OP --to OP` in one `then` chain, as in `simulate 1 --from OP --to OP "
                          "then next 1`\n";
  HostRun run = host(args({"next", "1"}));
  EXPECT_EQ(run.code, kExitUsage);
  EXPECT_EQ(run.err, how);
  EXPECT_TRUE(test::ScriptedOperationType::simulated().empty());
  run = host(args({"simulate", "1", "then", "next", "1"}));
  EXPECT_EQ(run.code, kExitUsage);
  EXPECT_TRUE(contains(run.out, "Step 1 S1 (V1): simulated")) << run.out;
  EXPECT_TRUE(run.err.ends_with(how)) << run.err;
}

TEST_F(HostRunTest, CtrlCCancelsTheRunAndClosesItsFiles) {
  test::ScriptedOperationType::script(test::RunStepFixture::kB).raiseInterrupt = true;
  const HostRun run = host(args({"simulate", "1", "then", "simulate", "1"}));
  EXPECT_EQ(run.code, kExitCancelled);
  EXPECT_TRUE(contains(run.err, "batchwright: question: Are you sure you want to Cancel?\nbatchwright: answered Yes\n"))
      << run.err;
  EXPECT_TRUE(contains(run.err, "batchwright: cancelled\n")) << run.err;
  EXPECT_EQ(run.out, "") << "the chain stops at the cancelled call";
  EXPECT_EQ(getRunFile(RunFile::SEQ), nullptr);
  EXPECT_EQ(ResultsDatabase::Instance(""), nullptr);
  EXPECT_EQ(interruptRequested, 0);
}

TEST_F(HostRunTest, TwoInterruptsAtOnceAreOneCancel) {
  // Some tools deliver one Ctrl-C twice; the second must neither end the program nor ask again.
  test::OperationScript& script = test::ScriptedOperationType::script(test::RunStepFixture::kB);
  script.raiseInterrupt = true;
  script.interruptCount = 2;
  const HostRun run = host(args({"simulate", "1"}));
  EXPECT_EQ(run.code, kExitCancelled);
  EXPECT_EQ(test::countOf(run.err, "batchwright: question: Are you sure you want to Cancel?\n"), 1) << run.err;
  EXPECT_TRUE(run.err.ends_with("batchwright: cancelled\n")) << run.err;
  EXPECT_EQ(run.out, "");
}

// Plan 1 runs S1 then S2; process 5 is its START element, then S1 and S2.
class HostScaleTest : public ::testing::Test {
 protected:
  void SetUp() override { fixture.connect(); }
  std::vector<std::string> args(std::vector<std::string> more) const {
    std::vector<std::string> all{"--project", fixture.steps.project.projectPath(), "--database-dir",
                                 fixture.steps.project.databaseDir()};
    all.insert(all.end(), more.begin(), more.end());
    return all;
  }
  // The step's parameter values in field order (null as NaN).
  std::vector<double> values() const {
    std::vector<double> out;
    std::istringstream listed(test::queryText(
        fixture.stepPath(),
        "SELECT group_concat(coalesce(DoubleValue, 'nan'), ' ') "
        "FROM (SELECT DoubleValue FROM TblFieldData ORDER BY FieldID)"));
    for (std::string value; listed >> value;) out.push_back(value == "nan" ? std::nan("") : std::stod(value));
    return out;
  }

  test::ScaleUpFixture fixture;
};

TEST_F(HostScaleTest, AScaleUpAndItsUndoGiveTheParametersBackAsTheyWere) {
  const std::vector<double> before = values();
  HostRun run = host(args({"simulate", "1", "then", "scale-up", "1", "--times", "2"}));
  ASSERT_EQ(run.code, kExitOk) << run.err;
  // The fixture's step names no key input: a counted warning of every run, and the only one.
  EXPECT_TRUE(contains(run.out, "Step 1 S1 (V1): scaled, 1 warning\n  batch size        8000.000 kg\n")) << run.out;
  EXPECT_TRUE(contains(run.out, "  results database  " + fixture.steps.resultsPath() + "\n")) << run.out;
  EXPECT_TRUE(contains(run.err, "Simulating Batch at New Scale...")) << run.err;
  EXPECT_EQ(fixture.value(10), "160.0");
  EXPECT_EQ(fixture.stepColumn("PrevScaledBatchSize"), "80.0");

  run = host(args({"undo", "1"}));
  ASSERT_EQ(run.code, kExitOk) << run.err;
  EXPECT_TRUE(contains(run.out, "Step 1 S1 (V1): scaled back, 1 warning\n  batch size        4000.000 kg\n"))
      << run.out;
  const std::vector<double> after = values();
  ASSERT_EQ(after.size(), before.size());
  for (std::size_t i = 0; i < before.size(); ++i) {
    if (std::isnan(before[i])) {
      EXPECT_TRUE(std::isnan(after[i])) << i;
    } else {
      EXPECT_EQ(after[i], before[i]) << i;
    }
  }
  EXPECT_EQ(fixture.stepColumn("ScaleFactor"), "1.0");
}

// A scaling whose record is gone cannot be undone: that is a failure, not "nothing to undo".
TEST_F(HostScaleTest, AnUndoOfAScalingThatKeptNoRecordFails) {
  ASSERT_EQ(host(args({"simulate", "1", "then", "scale-up", "1", "--times", "2"})).code, kExitOk);
  fixture.runSql("DELETE FROM ScalingUndo;");
  const HostRun run = host(args({"undo", "1"}));
  EXPECT_EQ(run.code, kExitFailed);
  EXPECT_TRUE(contains(run.err, "The Step's last scaling kept no record of the values it changed")) << run.err;
  EXPECT_TRUE(contains(run.err, "batchwright: step 1 was not scaled\n")) << run.err;
  EXPECT_FALSE(contains(run.out, "nothing to undo")) << run.out;
  EXPECT_EQ(fixture.value(10), "160.0");
}

TEST_F(HostScaleTest, AScalingThatFailsKeepsNoneOfTheHostsBookkeeping) {
  ASSERT_EQ(host(args({"simulate", "1"})).code, kExitOk);
  fixture.runSql("UPDATE Step SET ScaleFactor = NULL;");
  const std::string before = fixture.dump();
  const HostRun run = host(args({"scale-up", "1", "--original"}));
  EXPECT_EQ(run.code, kExitFailed);
  EXPECT_TRUE(contains(run.err, "The original scale is missing.\n")) << run.err;
  EXPECT_TRUE(contains(run.err, "batchwright: step 1 was not scaled\n")) << run.err;
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(fixture.dump(), before) << "[PrevScaledBatchSize] stays as it was";
}

// Operation A charges R-601 with no stream carrying it: every run of the step records two
// conservation errors, and a third where it writes its material balance. A scale-up (its runs
// at the present and the new scale) and a design (the run of each design) count what their
// runs recorded, as their run history lists it, and exit 3.
TEST_F(HostScaleTest, AScaleUpAndADesignCountTheErrorsTheirRunsRecorded) {
  fixture.components.add(test::solventData());
  test::OperationScript& charge = test::ScriptedOperationType::script(test::RunStepFixture::kA);
  charge.chargeComponent = test::kSolventID;
  charge.chargeKmol = 8.0;
  charge.chargeUncarried = true;
  test::ExpectConservationFault fault;
  const std::string history = fixture.steps.runFile("SEQ");
  const auto recorded = [&history] {
    const std::string text = test::runFileText(history);
    return test::countOf(text, "does not conserve mass") + test::countOf(text, "material balance of step S1");
  };
  HostRun run = host(args({"scale-up", "1", "--times", "2"}));
  EXPECT_EQ(run.code, kExitErrors) << run.err;
  long errors = recorded();
  EXPECT_EQ(test::countOf(test::runFileText(history), "does not conserve mass"), 4) << "two runs";
  // One warning, the key input the step names none of.
  EXPECT_TRUE(contains(run.out, "Step 1 S1 (V1): scaled with " + std::to_string(errors) +
                                    " errors (see VNSTEP_1.SEQ), 1 warning\n  batch size "))
      << run.out;

  fixture.prepareDesign();
  fixture.offerDesignFacility(2);
  run = host(args({"design", "1", "--quantity", "2000", "kmole", "--horizon", "1", "h"}));
  EXPECT_EQ(run.code, kExitErrors) << run.err;
  errors = recorded();
  EXPECT_GE(errors, 2) << "one design at least";
  // The design's read warns of the key input alone.
  EXPECT_TRUE(contains(run.out, "Step 1 S1 (V1): designed with " + std::to_string(errors) +
                                    " errors (see VNSTEP_1.SEQ), 1 warning\n"))
      << run.out;
  EXPECT_FALSE(fault.faults().empty());
}

TEST_F(HostScaleTest, TheRecordsAloneAndARefusedDesign) {
  HostRun run = host(args({"scale-records", "1", "2"}));
  ASSERT_EQ(run.code, kExitOk) << run.err;
  EXPECT_EQ(run.out, "step 1: parameter rows scaled by 2\n");
  EXPECT_EQ(fixture.value(10), "160.0");
  EXPECT_EQ(fixture.stepColumn("ScaleFactor"), "1.0") << "the records only";

  // A value invalid before is scaled, named as stored and counted.
  fixture.runSql("UPDATE TblFieldData SET DoubleValue = -5 WHERE FieldID = 20;");
  run = host(args({"scale-records", "1", "2"}));
  EXPECT_EQ(run.code, kExitErrors) << run.err;
  EXPECT_EQ(run.out, "step 1: parameter rows scaled by 2 with 1 invalid value\n");
  EXPECT_TRUE(contains(run.err, "Operation 1.2. B: field 100004 of group 2 holds -10 kg after the scaling, an amount "
                                "below 0"))
      << run.err;
  EXPECT_EQ(fixture.value(20), "-10.0");

  // The step was never simulated: a design has nothing to start from.
  run = host(args({"design", "1", "--quantity", "100", "kmole", "--horizon", "10", "h"}));
  EXPECT_EQ(run.code, kExitFailed);
  EXPECT_TRUE(contains(run.err, "Step S1 has not been simulated: a design starts from")) << run.err;
  EXPECT_TRUE(contains(run.err, "batchwright: step 1 was not designed\n")) << run.err;
}

// A design through the host: the step as a design finds it, with 2000 kmol in 1 h it needs
// 3.7 m3 in R-601, which holds 1 m3.
TEST_F(HostScaleTest, ADesignSwapsTheVesselForAFacilityUnitAndReportsEachDesign) {
  fixture.prepareDesign();
  fixture.offerDesignFacility(2);
  const HostRun run = host(args({"design", "1", "--quantity", "2000", "kmole", "--horizon", "1", "h"}));
  ASSERT_EQ(run.code, kExitOk) << run.err;
  const std::string directory = fixture.steps.project.projectDir();
  const std::string report = test::runFileText(directory + "VNDES_1.DES");
  for (const char* part : {"Design Problem:", "Base Case Simulation", "Step Design 1\r\n", "Design Results:",
                           "\tR-601 (Vessel - Stirred Tank)\r\n\t\tA\r\n"})
    EXPECT_TRUE(contains(report, part)) << part << "\n" << report;
  EXPECT_TRUE(contains(test::runFileText(directory + "VNDES_1.TIM"), "Step Design 1\r\n"));
  EXPECT_TRUE(fs::exists(directory + "VNSTEP_1.RES"));
  EXPECT_TRUE(fs::exists(directory + "VNSTEP_1.OPS"));
}

TEST_F(HostScaleTest, ADesignWhoseFacilityOffersNothingEndsAfterTheFirstExplanation) {
  fixture.prepareDesign();
  fixture.offerDesignFacility(3);
  const HostRun run = host(args({"design", "1", "--quantity", "2000", "kmole", "--horizon", "1", "h"}));
  ASSERT_EQ(run.code, kExitOk) << run.err;
  const std::string report = test::runFileText(fixture.steps.project.projectDir() + "VNDES_1.DES");
  EXPECT_EQ(test::countOf(report, "Step Design "), 1) << report;
  EXPECT_FALSE(contains(report, "Design Results:")) << report;
  EXPECT_TRUE(contains(report, "\tR-601             Vessel - Stirred Tank 1                 3.66667")) << report;
  EXPECT_TRUE(report.ends_with("in place of the time-limiting unit\r\n\r\n")) << report;
}

class HostPlanTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fixture.connect();
    fixture.addBatch(1, true);
    fixture.addBatch(2, true);
    fixture.runProjectSql(
        "INSERT INTO Process (ProcessID, ProcessName, ProcessVersionName) VALUES (5, 'P', 'V1');\n"
        "INSERT INTO ProjectStep (StepID, ProjectID, StepName, StepVersionName) VALUES (100, 1, 'START', 'V1');\n"
        "INSERT INTO StepToProcess (ProcessID, StepID, StepOrder) VALUES (5, 100, 0), (5, 1, 1), (5, 2, 2);");
  }
  std::vector<std::string> args(std::vector<std::string> more) const {
    std::vector<std::string> all{"--project", fixture.projectPath(), "--database-dir",
                                 fixture.steps.project.databaseDir()};
    all.insert(all.end(), more.begin(), more.end());
    return all;
  }

  test::PlanFixture fixture;
};

TEST_F(HostPlanTest, PlansAndProcessesShowProgressThenTheirOutcome) {
  fixture.addBatch(1, true);  // three batches of two steps
  const HostRun run = host(args({"--yes", "plan", "1", "then", "process", "5"}));
  ASSERT_EQ(run.code, kExitOk) << run.err;
  EXPECT_TRUE(contains(run.err, "Simulating Batch 2: 2.2. E\n")) << run.err;
  EXPECT_TRUE(contains(run.out, "Plan 1 Campaign: simulated, 4 warnings\n  batches           3\n  steps             2\n"))
      << run.out;
  EXPECT_TRUE(contains(run.out, "  results database  " + fixture.runFile("plan", 1, "MDB") + "\n")) << run.out;
  EXPECT_TRUE(contains(run.out, "  run files         " + fixture.runFile("plan", 1, "*") + "\n")) << run.out;
  // A plan writes no step-only report; its chart files are named by plan and plant.
  EXPECT_TRUE(contains(run.out, "  reports           SEQ TIM STR UTL AIR CON\n  schedule charts   VNPLAN_1_1.OPS "
                                "VNPLAN_1_1.RES\n")) << run.out;
  EXPECT_TRUE(contains(run.out, "Process 5 P: simulated, 4 warnings\n  batches           2\n  steps             2\n")) << run.out;
  EXPECT_TRUE(fs::exists(fixture.runFile("process", 5, "MDB")));
  EXPECT_EQ(test::ScriptedOperationType::simulated().size(), 25u);
  EXPECT_EQ(currentStatus, nullptr);
}

// A plan of 400 batches whose operation A warns 100 times each time it runs counts, with
// the run's own four warnings (as above), more than a 16-bit counter holds, and prints the
// whole count: that of its run history.
TEST_F(HostPlanTest, APlanOfManyBatchesPrintsItsWholeWarningCount) {
  for (int i = 0; i < 398; ++i) fixture.addBatch(1, true);
  test::ScriptedOperationType::script(test::RunStepFixture::kA).warnings = 100;
  const long fixtureWarnings = 4;
  const HostRun run = host(args({"--yes", "plan", "1"}));
  ASSERT_EQ(run.code, kExitOk) << run.err.substr(0, 2000);
  const long told =
      test::countOf(test::runFileText(fixture.runFile("plan", 1, "SEQ")), "No available utility can serve");
  EXPECT_GE(told, 399 * 100);
  EXPECT_TRUE(contains(run.out, "Plan 1 Campaign: simulated, " + std::to_string(told + fixtureWarnings) +
                                    " warnings\n  batches           400\n"))
      << run.out;
}

// Operation A charges into R-1501 with no stream carrying it: each batch of step 1 records two
// conservation errors, and the run's material balance one more. Plan 3 runs step 1 twice and
// counts five (a later batch does not count the earlier one's again), process 6 runs it once
// and counts three; each says so with its run history and exits 3.
TEST_F(HostPlanTest, APlanOrProcessThatRecordedErrorsSaysHowManyAndExitsThree) {
  test::ComponentLibrary components(true);
  chargeIntoR1501(fixture.steps, components).chargeUncarried = true;
  fixture.runProjectSql(
      "INSERT INTO ProductionPlan (PlanID, PlanName) VALUES (3, 'Twice');\n"
      "INSERT INTO Process (ProcessID, ProcessName) VALUES (6, 'Once');\n"
      "INSERT INTO StepToProcess (ProcessID, StepID, StepOrder) VALUES (6, 1, 1);");
  fixture.addBatch(1, true, "", "", 3);
  fixture.addBatch(1, true, "", "", 3);
  const long perBatch = 2;  // the solvent and the total mass

  test::ExpectConservationFault fault;
  HostRun run = host(args({"--yes", "plan", "3"}));
  EXPECT_EQ(run.code, kExitErrors) << run.err;
  EXPECT_TRUE(contains(run.out, "Plan 3 Twice: simulated with " + std::to_string(2 * perBatch + 1) +
                                    " errors (see VNPLAN_3.SEQ), 2 warnings\n  batches           2\n"))
      << run.out;
  const std::string planHistory = test::runFileText(fixture.runFile("plan", 3, "SEQ"));
  EXPECT_EQ(test::countOf(planHistory, "does not conserve mass"), 2 * perBatch);
  EXPECT_EQ(test::countOf(planHistory, "The material balance of plan Twice does not close"), 1);
  run = host(args({"process", "6"}));
  EXPECT_EQ(run.code, kExitErrors) << run.err;
  EXPECT_TRUE(contains(run.out, "Process 6 Once: simulated with " + std::to_string(perBatch + 1) +
                                    " errors (see VNPROC_6.SEQ), 2 warnings\n"))
      << run.out;
  EXPECT_EQ(test::countOf(test::runFileText(fixture.runFile("process", 6, "SEQ")),
                          "The material balance of process Once does not close"),
            1);
  EXPECT_FALSE(fault.faults().empty());
}

TEST_F(HostPlanTest, AnUnknownPlanOrProcessOrAMissingSequenceFails) {
  HostRun run = host(args({"plan", "7"}));
  EXPECT_EQ(run.code, kExitFailed);
  EXPECT_TRUE(contains(run.err, "batchwright: plan 7 is not in the project\n")) << run.err;
  run = host(args({"process", "9"}));
  EXPECT_EQ(run.code, kExitFailed);
  EXPECT_TRUE(contains(run.err, "batchwright: process 9 is not in the project\n")) << run.err;
  run = host(args({"plan", "1", "--user-sequence"}));
  EXPECT_EQ(run.code, kExitFailed);
  EXPECT_TRUE(contains(run.err, "The plan's user-defined simulation sequence file " + fixture.steps.project.projectDir() +
                                    "Campaign_User_Sim_Def_1.TXT is not there or cannot be read: write the sequence "
                                    "there"))
      << run.err;
  EXPECT_FALSE(contains(run.err, "button")) << run.err;
  EXPECT_TRUE(contains(run.err, "batchwright: plan 1 was not simulated\n")) << run.err;
  EXPECT_TRUE(test::ScriptedOperationType::simulated().empty());
}

TEST_F(HostPlanTest, CtrlCDuringAPlanCancelsIt) {
  test::ScriptedOperationType::script(test::RunStepFixture::kB).raiseInterrupt = true;
  const HostRun run = host(args({"plan", "1", "then", "process", "5"}));
  EXPECT_EQ(run.code, kExitCancelled);
  EXPECT_TRUE(contains(run.err, "batchwright: cancelled\n")) << run.err;
  EXPECT_EQ(run.out, "") << "the chain stops at the cancelled call";
  EXPECT_FALSE(fs::exists(fixture.runFile("plan", 1, "MDB")));
  EXPECT_EQ(getRunFile(RunFile::SEQ), nullptr);
  EXPECT_EQ(interruptRequested, 0);
}

// The outcome line that starts with `subject` counts the errors and warnings its run history
// lists ("Error: ..." and "Warning: ..." lines), naming that file when it counts errors; the
// errors counted.
int expectOutcomeCountsTheRunHistory(const std::string& out, const std::string& subject, const std::string& history) {
  const std::string text = test::runFileText(history);
  const int errors = test::countOf(text, "Error: ");
  const int warnings = test::countOf(text, "Warning: ");
  std::string line = subject;
  if (errors > 0)
    line += " with " + std::to_string(errors) + (errors == 1 ? " error" : " errors") + " (see " +
            fs::path(history).filename().string() + ")";
  if (warnings > 0) line += ", " + std::to_string(warnings) + (warnings == 1 ? " warning" : " warnings");
  EXPECT_TRUE(contains(out, line + "\n")) << line << "\nin\n" << out;
  return errors;
}

// A charge of -800 kg of water is an error of the charge in every batch the run simulates.
TEST(HostDemoOutcomeTest, APlanOrProcessWithANegativeChargeCountsItsErrorsAndExitsThree) {
  test::DemoCopy demo;
  test::runSql(demo.stepPath(), "UPDATE TblFieldData SET DoubleValue = -800 WHERE GroupID = 1012 AND FieldTypeID = 100004;");
  const long batches = test::queryLong(demo.projectPath(), "SELECT COUNT(*) FROM ProductionPlanDetail WHERE PlanID = 1");
  ASSERT_GT(batches, 1);

  HostRun run = test::runDemoCommand(demo, {"plan", "1"});
  EXPECT_EQ(run.code, kExitErrors) << run.err;
  EXPECT_EQ(expectOutcomeCountsTheRunHistory(run.out, "Plan 1 Demo campaign: simulated",
                                             demo.projectDir() + "VNPLAN_1.SEQ"),
            batches);
  run = test::runDemoCommand(demo, {"process", "1"});
  EXPECT_EQ(run.code, kExitErrors) << run.err;
  EXPECT_EQ(expectOutcomeCountsTheRunHistory(run.out, "Process 1 Amidation process: simulated",
                                             demo.projectDir() + "VNPROC_1.SEQ"),
            1);
  // A plan or process writes no step report: no file of one is left, empty or not.
  for (const char* base : {"VNPLAN_1.", "VNPROC_1."})
    for (const char* report : {"MAT", "EQP", "CMP", "RXN"})
      EXPECT_FALSE(fs::exists(demo.projectDir() + base + report)) << base << report;
}

// On the demo as built (never simulated): three times the batch and a plan of it, whose
// outcomes count what their runs recorded; then a factor that would take the charges beyond
// 1e9 kg, refused before anything is written; the undo goes back to the batch as written,
// and the original scale is reached again.
TEST(HostDemoOutcomeTest, AScaleUpThatCannotBeDoneLeavesTheStepDatabaseAsItWas) {
  test::DemoCopy demo;
  const auto water = [&] {
    return test::queryText(demo.stepPath(), "SELECT DoubleValue FROM TblFieldData WHERE GroupID = 1012 AND "
                                            "FieldTypeID = 100004");
  };
  const std::string asWritten = water();
  ASSERT_EQ(asWritten, "800.0");

  HostRun run = test::runDemoCommand(demo, {"scale-up", "1", "--times", "3", "then", "plan", "1"});
  const int errors = expectOutcomeCountsTheRunHistory(run.out, "Step 1 Amidation (1.0): scaled",
                                                      demo.stepRunFile("SEQ")) +
                     expectOutcomeCountsTheRunHistory(run.out, "Plan 1 Demo campaign: simulated",
                                                      demo.projectDir() + "VNPLAN_1.SEQ");
  EXPECT_EQ(run.code, errors > 0 ? kExitErrors : kExitOk) << run.err;
  EXPECT_EQ(water(), "2400.0");

  const std::string before = test::readFile(demo.stepPath());
  run = test::runDemoCommand(demo, {"scale-up", "1", "--times", "1e300"});
  EXPECT_EQ(run.code, kExitFailed) << run.err;
  EXPECT_TRUE(std::regex_search(run.err, std::regex("scaling by 1e\\+300 would take field 100004 of group \\d+ "
                                                    "from [0-9.]+ kg to [0-9.e+]+ kg, an amount above 1e9 kg")))
      << run.err;
  EXPECT_TRUE(contains(run.err, "batchwright: step 1 was not scaled\n")) << run.err;
  EXPECT_EQ(run.out, "");
  EXPECT_TRUE(test::readFile(demo.stepPath()) == before) << "step_1.db changed";

  run = test::runDemoCommand(demo, {"undo", "1"});
  EXPECT_EQ(run.code, kExitOk) << run.err;
  EXPECT_TRUE(contains(run.out, "Step 1 Amidation (1.0): scaled back")) << run.out;
  EXPECT_EQ(water(), asWritten);
  run = test::runDemoCommand(demo, {"scale-up", "1", "--original"});
  EXPECT_EQ(run.code, kExitOk) << run.err;
  EXPECT_EQ(water(), asWritten);
  EXPECT_EQ(test::queryText(demo.stepPath(), "SELECT ScaleFactor FROM Step WHERE StepID = 1"), "1.0");
}

// On the demo as built (its files in the rollback-journal mode they are made in): a factor
// that takes a charge beyond 1e9 kg or below what a stored value keeps is refused, naming
// the field, and an undo of a step never scaled has nothing to go back to. None of the
// three changes a byte of the project's databases.
TEST(HostDemoOutcomeTest, RefusedScalingsAndAnUndoOfNothingLeaveTheDemosDatabasesAsBuilt) {
  test::DemoCopy demo;
  std::vector<std::string> databases;
  for (const fs::directory_entry& entry : fs::directory_iterator(demo.projectDir())) {
    if (entry.path().extension() != ".db") continue;
    databases.push_back(entry.path().string());
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(entry.path().c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "PRAGMA journal_mode=DELETE;", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
  }
  ASSERT_FALSE(databases.empty());
  const auto bytes = [&] {
    std::map<std::string, std::string> files;
    for (const std::string& path : databases) files[path] = test::readFile(path);
    return files;
  };
  const std::map<std::string, std::string> asBuilt = bytes();
  const std::string refusal = "Operation 1.4. Charge: scaling by ";
  const struct {
    std::vector<std::string> call;
    int code;
    std::string err;
    std::string out;
  } cases[] = {
      {{"scale-up", "1", "--times", "1e300"}, kExitFailed,
       refusal + "1e+300 would take field 100004 of group 1012 from 800 kg to 8e+302 kg, an amount above 1e9 kg", ""},
      {{"scale-up", "1", "--times", "1e-10"}, kExitFailed,
       refusal + "1e-10 would take field 100004 of group 1012 from 800 kg to 8e-08 kg, too small to keep (below "
                 "5e-07 kg)",
       ""},
      {{"undo", "1"}, kExitOk, "The Step has no earlier batch size to go back to", "Step 1 Amidation (1.0): nothing to undo\n"},
  };
  for (const auto& c : cases) {
    const HostRun run = test::runDemoCommand(demo, c.call);
    EXPECT_EQ(run.code, c.code) << c.call[2] << "\n" << run.err;
    EXPECT_TRUE(contains(run.err, c.err)) << run.err;
    EXPECT_EQ(run.out, c.out);
    EXPECT_TRUE(bytes() == asBuilt) << c.call[2] << ": a database of the project changed";
  }
}

TEST(HostInterruptTest, ARepeatWithin100MsIsTheSameInterrupt) {
  const long long ms = 1'000'000;
  const long long first = 5'000 * ms;
  EXPECT_EQ(classifyInterrupt(0, first), InterruptAction::Cancel);
  EXPECT_EQ(classifyInterrupt(first, first), InterruptAction::Ignore);
  EXPECT_EQ(classifyInterrupt(first, first + 99 * ms), InterruptAction::Ignore);
  EXPECT_EQ(classifyInterrupt(first, first + 100 * ms), InterruptAction::Exit);
  EXPECT_EQ(classifyInterrupt(first, first + 60'000 * ms), InterruptAction::Exit);
}

TEST_F(HostRunTest, NamesAreEscapedAndAnInvalidBatchSizeIsNotReported) {
  // ESC, a line feed, the CSI of U+009B and a lone 0x9B byte (not UTF-8) would act on the terminal.
  fixture.runSql("UPDATE Step SET StepName = 'S' || char(27) || '[2J' || CAST(X'9B' AS TEXT), StepVersionName = 'V' "
                 "|| char(10) || '1' || char(155); UPDATE TextRecipe SET SecondDescription = 'C' || char(7) WHERE ID = "
                 "1003;");
  HostRun run = host(args({"simulate", "1"}));
  ASSERT_EQ(run.code, kExitOk) << run.err;
  EXPECT_TRUE(contains(run.out, "Step 1 S\\x1B[2J\\x9B (V\\x0A1\\u009B): simulated, 2 warnings\n")) << run.out;
  EXPECT_TRUE(contains(run.err, "Simulating Batch: S\\x1B[2J\\x9B (V\\x0A1\\u009B)\n")) << run.err;
  EXPECT_TRUE(contains(run.err, "1.3. C\\x07\n")) << run.err;
  for (const std::string& shown : {run.out, run.err})
    for (const char raw : {'\x1b', '\x07'}) EXPECT_EQ(shown.find(raw), std::string::npos) << shown;
  EXPECT_EQ(run.out.find('\x9B'), std::string::npos) << run.out;

  // The run writes the step row; what the database then holds is what the report reads:
  // here the run's batch size x an infinite molecular weight, which is not a number. A run
  // writes only the columns that differ from the row it read, and a second run can match the
  // first to the millisecond: the batch size it read is made one the run will change.
  fixture.runSql("CREATE TRIGGER Garble AFTER UPDATE ON Step BEGIN UPDATE Step SET BatchSizeMW = 9e999; END; "
                 "UPDATE Step SET BatchSize = 12345;");
  run = host(args({"reset", "1", "ReadAndSimulate", "then", "simulate", "1"}));
  EXPECT_EQ(run.code, kExitFailed);
  EXPECT_TRUE(contains(run.err, "batchwright: invalid data in step database " + fixture.stepPath() +
                                    ": the current batch size is negative or not a finite number\n"))
      << run.err;
  EXPECT_FALSE(contains(run.out, "batch size")) << run.out;
}

using test::lastLine;

TEST(HostFailureTest, DamagedInputsEndWithTheirCauseAsTheLastLine) {
  struct Case {
    const char* name;
    std::function<std::string(const test::RunStepFixture&)> damage;  // answers the last line
    int code;
  };
  const Case cases[] = {
      {"the project database is a text file",
       [](const test::RunStepFixture& f) {
         test::writeFile(f.project.projectPath(), std::string(4096, 'x'));
         return "batchwright: cannot read project database " + f.project.projectPath() + ": file is not a database";
       },
       kExitFailed},
      {"a damaged page in the step's operation table",
       [](const test::RunStepFixture& f) {
         test::damageTable(f.stepPath(), "Operation");
         return "batchwright: cannot read step database " + f.stepPath() + ": database disk image is malformed";
       },
       kExitFailed},
      {"a directory at the step database's name",
       [](const test::RunStepFixture& f) {
         fs::remove(f.stepPath());
         fs::create_directory(f.stepPath());
         return "batchwright: cannot read step database " + f.stepPath() + ": it is not a file";
       },
       kExitFailed},
      {"a directory at the results file's name",
       [](const test::RunStepFixture& f) {
         fs::create_directory(f.resultsPath());
         return "batchwright: cannot write " + f.resultsPath() + ": Is a directory";
       },
       kExitNotWritten},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::RunStepFixture fixture;
    const std::string expected = c.damage(fixture);
    const HostRun run = host({"--project", fixture.project.projectPath(), "--database-dir",
                              fixture.project.databaseDir(), "simulate", "1"});
    EXPECT_EQ(run.code, c.code) << run.err;
    EXPECT_EQ(lastLine(run.err), expected) << run.err;
    EXPECT_FALSE(contains(run.err, "not in the project")) << run.err;
    EXPECT_FALSE(fs::is_regular_file(fixture.resultsPath()));
  }
}

// The run's outputs in the directory with their bytes.
std::map<std::string, std::string> filesIn(const fs::path& directory) {
  std::map<std::string, std::string> files;
  for (const fs::directory_entry& entry : fs::directory_iterator(directory)) {
    std::ifstream in(entry.path(), std::ios::binary);
    files[entry.path().filename().string()] =
        std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  return files;
}

TEST_F(HostRunTest, CtrlCFromAnyOperationLeavesTheLastRunsFilesAsTheyWere) {
  // Every file by name (so a temporary left would show), the run's outputs with their bytes.
  const auto outputs = [this] {
    std::map<std::string, std::string> files = filesIn(fixture.project.projectDir());
    for (auto& [name, bytes] : files)
      if (name.rfind("VNSTEP_", 0) != 0 && name.rfind("DATA", 0) != 0) bytes.clear();
    return files;
  };
  ASSERT_EQ(host(args({"simulate", "1"})).code, kExitOk);
  const std::map<std::string, std::string> before = outputs();
  ASSERT_EQ(before.count("VNSTEP_1.MDB"), 1u);
  for (long id : {test::RunStepFixture::kA, test::RunStepFixture::kC, test::RunStepFixture::kE}) {
    SCOPED_TRACE(id);
    test::ScriptedOperationType::script(id).raiseInterrupt = true;
    const HostRun run = host(args({"simulate", "1"}));
    test::ScriptedOperationType::script(id).raiseInterrupt = false;
    EXPECT_EQ(run.code, kExitCancelled) << run.err;
    EXPECT_TRUE(outputs() == before) << "the last run's files changed, or a temporary is left";
  }
}

// A command line as a shell runs it; its standard error joins its standard output.
HostRun shell(const std::string& commandLine) {
  const std::string command = commandLine + " 2>&1";
  HostRun run{-1, "", ""};
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return run;
  std::array<char, 256> buffer{};
  while (std::fgets(buffer.data(), buffer.size(), pipe)) run.out += buffer.data();
  const int status = pclose(pipe);
  run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::vector<std::string> words;
  std::istringstream split(commandLine);
  for (std::string word; split >> word;) words.push_back(word);
  test::expectNoUncountedFaultsOfHostCall(words, run.code, run.out, run.err);
  return run;
}

// The built program, as a user runs it.
HostRun program(const std::string& arguments) {
  return shell(std::string(BW_BINARY_DIR) + "/app/batchwright " + arguments);
}

TEST(HostProgramTest, HelpAndBadCommandLinesAsExitCodes) {
  HostRun run = program("--help");
  EXPECT_EQ(run.code, kExitOk);
  EXPECT_TRUE(contains(run.out, "130  cancelled")) << run.out;
  EXPECT_TRUE(contains(run.out, "75   the project is in use by another process")) << run.out;
  run = program("--project x --database-dir y frobnicate 1");
  EXPECT_EQ(run.code, kExitUsage);
  EXPECT_TRUE(contains(run.out, "see `batchwright --help`")) << run.out;
  EXPECT_FALSE(contains(run.out, "Usage:")) << run.out;
  run = program("--project /no/such/project.db --database-dir /tmp reset 1 SimulateOnly");
  EXPECT_EQ(run.code, kExitNoInput);
  EXPECT_TRUE(contains(run.out, "batchwright: project not found: /no/such/project.db")) << run.out;
}

// The run reads the directory; it cannot store the step's output materials there, so it
// writes no results and fails as a failed write does.
TEST(HostProgramTest, AReadOnlyDatabaseDirectoryIsReadAndLeftAsItWas) {
  test::TempDir dir;
  const fs::path demo = fs::path(BW_BINARY_DIR) / "demo";
  const fs::path project = fs::path(dir.path()) / "Demo";
  const fs::path databases = fs::path(dir.path()) / "databases";
  fs::copy(demo / "Demo", project, fs::copy_options::recursive);
  fs::create_directory(databases);
  for (const fs::directory_entry& entry : fs::directory_iterator(demo / "databases")) {
    if (entry.path().extension() != ".db") continue;
    const fs::path copy = databases / entry.path().filename();
    fs::copy_file(entry.path(), copy);
    // As installed: a plain rollback journal, whatever earlier runs in the build tree did.
    // (outside a transaction: SQLite will not leave WAL mode inside one)
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(copy.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "PRAGMA journal_mode=DELETE;", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
  }
  for (const fs::directory_entry& entry : fs::directory_iterator(databases))
    fs::permissions(entry.path(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  fs::permissions(databases, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                 fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
  const std::map<std::string, std::string> before = filesIn(databases);

  const HostRun run = program("--project " + (project / "project.db").string() + " --database-dir " +
                              databases.string() + " simulate 1");
  EXPECT_EQ(run.code, kExitNotWritten) << run.out;
  EXPECT_TRUE(contains(run.out, "the output materials of step \"Amidation (1.0)\" were not stored")) << run.out;
  EXPECT_TRUE(contains(run.out, "batchwright: the results of step 1 were not written")) << run.out;
  EXPECT_TRUE(filesIn(databases) == before) << "a file of the database directory changed or was added";
  fs::permissions(databases, fs::perms::owner_all);
}

// A project directory that cannot be written (its lock file made by an earlier run) stops
// the run at its first database, which the engine opens for writing: the last line says it
// cannot be written, not that it cannot be read. Root writes whatever the permissions say,
// so the program then runs without that privilege.
TEST(HostProgramTest, AReadOnlyProjectDirectoryCannotBeWritten) {
  test::RunStepFixture fixture;
  const std::string where =
      "--project " + fixture.project.projectPath() + " --database-dir " + fixture.project.databaseDir() + " ";
  ASSERT_EQ(program(where + "simulate 1").code, kExitErrors);  // the fixture's operations are invalid here
  const fs::path directory = fixture.project.projectDir();
  fs::permissions(directory, fs::perms::owner_read | fs::perms::owner_exec);
  const std::string unprivileged = geteuid() == 0 ? "setpriv --bounding-set=-dac_override,-dac_read_search " : "";
  const HostRun run = shell(unprivileged + BW_BINARY_DIR + "/app/batchwright " + where + "simulate 1");
  fs::permissions(directory, fs::perms::owner_all);
  EXPECT_EQ(run.code, kExitFailed) << run.out;
  EXPECT_EQ(lastLine(run.out), "batchwright: cannot write step database " + fixture.stepPath() +
                                   ": attempt to write a readonly database")
      << run.out;
}

// Each file of the directory: its bytes and the time it was last written.
std::map<std::string, std::string> stateOf(const fs::path& directory) {
  std::map<std::string, std::string> state = filesIn(directory);
  for (auto& [name, bytes] : state)
    bytes += "@" + std::to_string(fs::last_write_time(directory / name).time_since_epoch().count());
  return state;
}

// The queries answer on a read-only copy of the demo as on a writable one, and change no file
// of either, whatever journal mode the databases are in: as built, and in the mode a run leaves
// them in. A call that writes cannot write a read-only project, and says so. Root writes
// whatever the permissions say, so the program runs without that privilege.
TEST(HostProgramTest, AReadOnlyProjectAnswersQueriesAndNoQueryChangesAFile) {
  test::DemoCopy demo;
  const fs::path project = demo.projectDir();
  const std::string where = "--project " + demo.projectPath() + " --database-dir " + demo.databaseDir() + " --yes ";
  const std::string queries =
      "batch-size 1 then cycle-time 1 then equipment 1 then steps --plan 1 then check --plan 1 then steps --process 1";
  const std::string unprivileged = geteuid() == 0 ? "setpriv --bounding-set=-dac_override,-dac_read_search " : "";
  const auto readOnly = [&](bool on) {
    const fs::perms file = on ? fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read
                              : fs::perms::owner_read | fs::perms::owner_write;
    for (const fs::directory_entry& entry : fs::directory_iterator(project)) fs::permissions(entry.path(), file);
    fs::permissions(project, on ? fs::perms::owner_read | fs::perms::owner_exec : fs::perms::owner_all);
  };
  const auto query = [&](bool onReadOnly) {
    const std::map<std::string, std::string> before = stateOf(project);
    readOnly(onReadOnly);
    const HostRun run = shell(unprivileged + BW_BINARY_DIR + "/app/batchwright " + where + queries);
    readOnly(false);
    EXPECT_EQ(run.code, kExitOk) << run.out;
    EXPECT_TRUE(stateOf(project) == before) << (onReadOnly ? "read-only: " : "writable: ") << "a file changed";
    return run.out;
  };
  for (int run = 0; run < 2; ++run) {
    const std::string answers = query(false);
    EXPECT_TRUE(contains(answers, "current          ")) << answers;
    EXPECT_TRUE(contains(answers, "cycle time       ")) << answers;
    EXPECT_TRUE(contains(answers, "equipment:")) << answers;
    EXPECT_TRUE(contains(answers, "steps: 1\n")) << answers;
    EXPECT_TRUE(contains(answers, "steps: 1 2 3 4\n")) << answers;
    EXPECT_EQ(query(true), answers);
    if (run == 1) break;
    // A writing call on the read-only project, then a run that leaves the databases in its mode.
    readOnly(true);
    const HostRun refused = shell(unprivileged + BW_BINARY_DIR + "/app/batchwright " + where + "simulate 1");
    readOnly(false);
    EXPECT_EQ(refused.code, kExitFailed) << refused.out;
    EXPECT_EQ(lastLine(refused.out).rfind("batchwright: cannot write project " + demo.projectDir() + ": ", 0), 0u)
        << refused.out;
    ASSERT_EQ(program(where + "simulate 1").code, kExitOk);
  }
}

// An output stream that keeps what it is given and stops its process with SIGSTOP once a line
// of it equals `line`: a run held there by a stop signal, which nothing times out, however
// loaded the machine.
class StopAtLine : public std::streambuf {
 public:
  explicit StopAtLine(std::string line) : line_(std::move(line)) {}
  const std::string& text() const { return text_; }

 protected:
  int overflow(int c) override {
    if (c == traits_type::eof()) return traits_type::not_eof(c);
    text_ += static_cast<char>(c);
    if (c != '\n') return c;
    const std::size_t begin = text_.rfind('\n', text_.size() - 2);
    const std::size_t at = begin == std::string::npos ? 0 : begin + 1;
    if (!stopped_ && text_.compare(at, text_.size() - 1 - at, line_) == 0) {
      stopped_ = true;
      raise(SIGSTOP);
    }
    return c;
  }

 private:
  std::string line_;
  std::string text_;
  bool stopped_ = false;
};

// The host run in a child process, held where its progress showed a line.
struct Held {
  pid_t pid = -1;
  FILE* texts = nullptr;  // what the run wrote to its output and error streams, once it ends
};

// Runs the host on `arguments` in a child process that stops itself where its progress shows
// `line`; the child stopped there, or pid -1 (with the test failed) when it ended first.
Held startHeldAt(const std::vector<std::string>& arguments, const std::string& line) {
  int fds[2];
  if (pipe(fds) != 0) {
    ADD_FAILURE() << "no pipe";
    return {};
  }
  const pid_t child = fork();
  if (child == 0) {
    close(fds[0]);
    StopAtLine stop(line);
    std::ostream err(&stop);
    std::ostringstream out;
    const int code = runHost(arguments, out, err);
    const std::string texts = out.str() + stop.text();
    for (std::size_t at = 0; at < texts.size();) {
      const ssize_t wrote = write(fds[1], texts.data() + at, texts.size() - at);
      if (wrote <= 0) break;
      at += static_cast<std::size_t>(wrote);
    }
    _exit(code);
  }
  close(fds[1]);
  Held held{child, fdopen(fds[0], "r")};
  int status = 0;
  if (child < 0 || waitpid(child, &status, WUNTRACED) != child || !WIFSTOPPED(status)) {
    ADD_FAILURE() << "the run ended before it showed \"" << line << "\"";
    if (held.texts) fclose(held.texts);
    return {};
  }
  return held;
}

// Lets a held run go on (SIGCONT), or ends it (SIGKILL), and waits for its end: its wait
// status, and what it wrote.
std::pair<int, std::string> release(Held& held, int signal) {
  int status = 0;
  std::string texts;
  if (held.pid < 0) return {status, texts};
  kill(held.pid, signal);
  std::array<char, 256> buffer{};
  while (std::fgets(buffer.data(), buffer.size(), held.texts)) texts += buffer.data();
  fclose(held.texts);
  waitpid(held.pid, &status, 0);
  held = {};
  return {status, texts};
}

TEST(HostProgramTest, ASecondHostOnTheSameProjectExitsAtOnce) {
  test::RunStepFixture fixture;
  const std::vector<std::string> where{"--project", fixture.project.projectPath(), "--database-dir",
                                       fixture.project.databaseDir()};
  // The first host is held while it reads its operations' data, the project locked, and
  // goes on once the second has been refused.
  std::vector<std::string> arguments = where;
  arguments.insert(arguments.end(), {"simulate", "1"});
  Held first = startHeldAt(arguments, "Reading Data...1.1. A");
  ASSERT_GT(first.pid, 0);

  std::string command;
  for (const std::string& argument : where) command += argument + " ";
  const HostRun second = program(command + "simulate 1");
  EXPECT_EQ(second.code, kExitTempFail) << second.out;
  EXPECT_EQ(second.out, "batchwright: project " + fixture.project.projectDir() + " is in use by another process\n");

  const auto [status, firstOut] = release(first, SIGCONT);
  // In this process the fixture's operations are known: the run goes through.
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == kExitOk) << firstOut;
  ASSERT_TRUE(fs::is_regular_file(fixture.resultsPath()));
  EXPECT_EQ(test::queryLong(fixture.resultsPath(), "SELECT COUNT(*) FROM TextRecipe"),
            test::queryLong(fixture.stepPath(), "SELECT COUNT(*) FROM Operation"));
}

// Queries read the files without SQLite's locks, so they must not overlap a writer: they exit
// at once while another process holds the project, and never keep a writer out afterwards.
TEST(HostProgramTest, AQueryWhileAnotherProcessWritesTheProjectExitsAtOnce) {
  test::DemoCopy demo;
  const std::string where = "--project " + demo.projectPath() + " --database-dir " + demo.databaseDir() + " ";
  ASSERT_FALSE(fs::exists(fs::path(demo.projectDir()) / kProjectLockFile));
  EXPECT_EQ(program(where + "batch-size 1").code, kExitOk);
  EXPECT_FALSE(fs::exists(fs::path(demo.projectDir()) / kProjectLockFile)) << "a query made the lock file";
  {
    ProjectLock writer;
    ASSERT_EQ(writer.acquire(demo.projectDir()), ProjectLock::Result::Held);
    const HostRun query = program(where + "batch-size 1");
    EXPECT_EQ(query.code, kExitTempFail) << query.out;
    EXPECT_EQ(query.out, "batchwright: project " + demo.projectDir() + " is in use by another process\n");
  }
  ProjectLock reader;
  ASSERT_EQ(reader.acquireShared(demo.projectDir()), ProjectLock::Result::Held);
  EXPECT_EQ(program(where + "cycle-time 1").code, kExitOk) << "readers share the project";
  EXPECT_EQ(program(where + "simulate 1").code, kExitTempFail) << "a writer waits for no reader";
  reader.release();
  EXPECT_EQ(program(where + "simulate 1").code, kExitOk);
}

TEST(HostProgramTest, AKilledRunLeavesTheLastRunsFilesAndTheNextRunRemovesItsTemporaries) {
  test::RunStepFixture fixture;
  const std::string directory = fixture.project.projectDir();
  const std::vector<std::string> arguments{"--project", fixture.project.projectPath(), "--database-dir",
                                           fixture.project.databaseDir(), "simulate", "1"};
  const auto outputs = [&directory] {
    std::map<std::string, std::string> files = filesIn(directory);
    std::erase_if(files, [](const auto& file) {
      return (file.first.rfind("VNSTEP_", 0) != 0 && file.first.rfind("DATA", 0) != 0) ||
             contains(file.first, ".bwtmp");
    });
    return files;
  };
  const auto temporaries = [&directory] {
    int count = 0;
    for (const auto& [name, bytes] : filesIn(directory)) count += contains(name, ".bwtmp") ? 1 : 0;
    return count;
  };
  const HostRun good = program("--project " + fixture.project.projectPath() + " --database-dir " +
                               fixture.project.databaseDir() + " simulate 1");
  ASSERT_EQ(good.code, kExitErrors) << good.out;  // invalid operations here
  const std::map<std::string, std::string> before = outputs();
  ASSERT_EQ(before.count("VNSTEP_1.MDB"), 1u);

  // The run is held while it reads its operations' data, its files begun, and killed.
  Held killed = startHeldAt(arguments, "Reading Data...1.1. A");
  ASSERT_GT(killed.pid, 0);
  EXPECT_TRUE(WIFSIGNALED(release(killed, SIGKILL).first));
  EXPECT_GT(temporaries(), 0) << "killed while it wrote";
  EXPECT_TRUE(outputs() == before) << "the last run's files changed";

  // The lock went with the killed process; the next run clears what it left.
  const HostRun next = program("--project " + fixture.project.projectPath() + " --database-dir " +
                               fixture.project.databaseDir() + " simulate 1");
  EXPECT_EQ(next.code, kExitErrors) << next.out;  // ran through, its invalid operations counted
  EXPECT_EQ(temporaries(), 0);
}

// A process runs as a plan that the project holds for the time of the call. Killed while
// it runs (held while it reads its operations' data), the host leaves that plan
// behind, marked as a process run's; the next run of the project removes it with its rows.
// The project predates the mark's table: the process run makes it.
TEST(HostProgramTest, AKilledProcessRunLeavesAPlanThatTheNextRunRemoves) {
  test::PlanFixture fixture;
  fixture.addBatch(1, true);
  fixture.runProjectSql("INSERT INTO Process (ProcessID, ProcessName) VALUES (5, 'P');\n"
                        "INSERT INTO StepToProcess (ProcessID, StepID, StepOrder) VALUES (5, 1, 1);\n"
                        "DROP TABLE ProcessRunPlan;");
  const std::string project = fixture.projectPath();
  const auto rowsOf = [&](const std::string& where) {
    long rows = 0;
    for (const char* table : {"ProductionPlan", "PlanRequirements", "PlanSummary", "ProductionPlanDetail"})
      rows += test::queryLong(project, std::string("SELECT COUNT(*) FROM ") + table + " WHERE " + where);
    return rows;
  };
  const long planRows = rowsOf("PlanID = 1");
  // The project is in its rollback journal until the run's first change: a read as the run
  // commits may find it locked, which counts as not marked yet.
  const auto marked = [&] {
    const std::string count = test::queryText(project, "SELECT COUNT(*) FROM ProcessRunPlan");
    return !count.empty() && std::isdigit(static_cast<unsigned char>(count[0])) ? std::stol(count) : 0L;
  };

  Held killed = startHeldAt({"--project", project, "--database-dir", fixture.steps.project.databaseDir(), "--yes",
                             "process", "5"},
                            "Reading Data...1.1. A");
  ASSERT_GT(killed.pid, 0);
  EXPECT_TRUE(WIFSIGNALED(release(killed, SIGKILL).first));
  ASSERT_EQ(marked(), 1) << "the killed run's plan is marked";
  EXPECT_EQ(test::queryLong(project, "SELECT PlanID FROM ProcessRunPlan"), 2);
  EXPECT_GT(rowsOf("PlanID = 2"), 0);

  // A query neither shows the left plan nor removes it.
  const HostRun query = program("--project " + project + " --database-dir " + fixture.steps.project.databaseDir() +
                                " steps --plan 2");
  EXPECT_EQ(query.code, kExitFailed) << query.out;
  EXPECT_TRUE(contains(query.out, "batchwright: plan 2 is not in the project\n")) << query.out;
  EXPECT_EQ(marked(), 1);
  EXPECT_EQ(program("--project " + project + " --database-dir " + fixture.steps.project.databaseDir() +
                    " steps --plan 1").out,
            "steps: 1\n");

  const HostRun next = program("--project " + project + " --database-dir " + fixture.steps.project.databaseDir() +
                               " plan 2");
  EXPECT_EQ(next.code, kExitFailed) << next.out;
  EXPECT_TRUE(contains(next.out, "batchwright: plan 2 is not in the project\n")) << next.out;
  EXPECT_EQ(marked(), 0);
  EXPECT_EQ(rowsOf("PlanID <> 1"), 0);
  EXPECT_EQ(rowsOf("PlanID = 1"), planRows) << "the project's own plan stays";

  // A process run that ends leaves no plan and no mark either.
  const HostRun whole = program("--project " + project + " --database-dir " + fixture.steps.project.databaseDir() +
                                " --yes process 5");
  EXPECT_EQ(whole.code, kExitErrors) << whole.out;  // ran through, its invalid operations counted
  EXPECT_EQ(marked(), 0);
  EXPECT_EQ(rowsOf("PlanID <> 1"), 0);
}

TEST(HostProgramTest, SimulateAStepAndAnUnknownOne) {
  // The program builds no scripted operation: it knows the fixture's type as an age, and A to
  // E, without the age's unit and time, are invalid data: errors of a run that goes on. Each
  // tells the three fields of the age's group it does not hold as defaults, which the outcome
  // does not count among its warnings.
  test::RunStepFixture fixture;
  const std::string where =
      "--project " + fixture.project.projectPath() + " --database-dir " + fixture.project.databaseDir() + " ";
  HostRun run = program(where + "simulate 1");
  EXPECT_EQ(run.code, kExitErrors) << run.out;
  EXPECT_TRUE(contains(run.out, "Writing Results to database...")) << run.out;
  EXPECT_TRUE(contains(run.out, "Step 1 S1 (V1): simulated with 5 errors (see VNSTEP_1.SEQ), 2 warnings\n")) << run.out;
  run = program(where + "simulate 12");
  EXPECT_EQ(run.code, kExitFailed);
  EXPECT_TRUE(contains(run.out, "batchwright: step 12 is not in the project\n")) << run.out;
}

TEST(HostProgramTest, APlanAndAProcess) {
  test::PlanFixture fixture;
  fixture.addBatch(1, true);
  fixture.addBatch(1, true);
  fixture.runProjectSql("INSERT INTO Process (ProcessID, ProcessName) VALUES (5, 'P');\n"
                        "INSERT INTO StepToProcess (ProcessID, StepID, StepOrder) VALUES (5, 1, 1);");
  const std::string where =
      "--project " + fixture.projectPath() + " --database-dir " + fixture.steps.project.databaseDir() + " ";
  // The program builds no scripted operation: the fixture's five operations are invalid data
  // here, an error of each in each batch; the three fields of the age's group each does not hold
  // are defaults, which the outcome does not count among its warnings.
  const int invalid = 5;
  HostRun run = program(where + "--yes plan 1 then process 5");
  EXPECT_EQ(run.code, kExitErrors) << run.out;
  EXPECT_TRUE(contains(run.out, "Plan 1 Campaign: simulated with " + std::to_string(2 * invalid) +
                                    " errors (see VNPLAN_1.SEQ), " + "2 warnings\n"))
      << run.out;
  EXPECT_TRUE(contains(run.out, "Process 5 P: simulated with " + std::to_string(invalid) +
                                    " errors (see VNPROC_5.SEQ), " + "2 warnings\n"))
      << run.out;
  run = program(where + "plan 2");
  EXPECT_EQ(run.code, kExitFailed);
  EXPECT_TRUE(contains(run.out, "batchwright: plan 2 is not in the project\n")) << run.out;
}

// Away from the source tree: `cmake --install` puts the library, the program and the message
// texts under a prefix, and a host started from there shows the installed texts. The program
// that prints a text by number stands in for the host, whose own output shows none.
TEST(HostInstallTest, AnInstalledHostShowsTheInstalledMessageTexts) {
  namespace fs = std::filesystem;
  test::TempDir dir;
  const fs::path prefix = fs::path(dir.path()) / "prefix";
  HostRun run = shell(std::string(BW_CMAKE_COMMAND) + " --install " + BW_BINARY_DIR + " --prefix " + prefix.string());
  ASSERT_EQ(run.code, 0) << run.out;
  const fs::path installed = prefix / BW_MESSAGES_INSTALL_DIR / "messages.tsv";
  ASSERT_TRUE(fs::is_regular_file(installed));
  const fs::path host = prefix / BW_INSTALL_BINDIR / "batchwright";
  run = shell(host.string() + " --version");
  EXPECT_EQ(run.code, 0) << run.out;
  EXPECT_TRUE(contains(run.out, BW_VERSION)) << run.out;

  const std::string source = "Warning: No available utility can serve this duty.\n";
  std::string texts = test::readFile(installed.string());
  const std::string original = "\tNo available utility can serve this duty.";
  ASSERT_NE(texts.find(original), std::string::npos);
  texts.replace(texts.find(original), original.size(), "\tInstalled beside the library.");
  test::writeFile(installed.string(), texts);

  // The same texts installed beside a program only.
  const fs::path other = fs::path(dir.path()) / "other";
  fs::create_directories(other / BW_INSTALL_BINDIR);
  fs::create_directories(other / BW_MESSAGES_INSTALL_DIR);
  texts.replace(texts.find("Installed beside the library."), 29, "Installed beside the program.");
  test::writeFile((other / BW_MESSAGES_INSTALL_DIR / "messages.tsv").string(), texts);
  fs::copy_file(BW_MESSAGE_TEXT_PROGRAM, other / BW_INSTALL_BINDIR / "bw_message_text");
  const std::string setting = dir.file("own.tsv");
  test::writeFile(setting, "Number\tType\tVisibility\tText\n10000081\tNote\t\tFrom the setting.\n");

  const std::string clean = "env -u BW_SETTINGS_FILE -u BW_MESSAGESFILE ";
  const std::string fromPrefix = "LD_LIBRARY_PATH=" + (prefix / BW_INSTALL_LIBDIR).string() + " ";
  struct Case {
    std::string command;
    std::string shown;
  };
  const Case cases[] = {
      // The program lies elsewhere and loads the installed library, which finds its texts.
      {clean + fromPrefix + BW_MESSAGE_TEXT_PROGRAM, "Warning: Installed beside the library.\n"},
      // The build tree's library finds none beside it; the program finds its own.
      {clean + (other / BW_INSTALL_BINDIR / "bw_message_text").string(), "Warning: Installed beside the program.\n"},
      // The setting still wins.
      {clean + "BW_MESSAGESFILE=" + setting + " " + fromPrefix + BW_MESSAGE_TEXT_PROGRAM, "Note: From the setting.\n"},
      // In the build tree: the source tree's texts.
      {clean + BW_MESSAGE_TEXT_PROGRAM, source},
  };
  for (const Case& c : cases) {
    run = shell(c.command + " 10000081");
    EXPECT_EQ(run.code, 0) << c.command << "\n" << run.out;
    EXPECT_EQ(run.out, c.shown) << c.command;
  }
}

}  // namespace
}  // namespace bw::host
