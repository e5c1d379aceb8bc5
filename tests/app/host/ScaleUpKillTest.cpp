#include <gtest/gtest.h>

#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/DemoHostRun.h"
#include "Host.h"
#include "foundation/PlacementProbe.h"
#include "support/DbFiles.h"
#include "support/DemoProject.h"
#include "support/ScaleUpFixture.h"

namespace bw::host {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> arguments(const test::ScaleUpFixture& fixture, std::vector<std::string> call) {
  std::vector<std::string> all{"--project", fixture.steps.project.projectPath(), "--database-dir",
                               fixture.steps.project.databaseDir()};
  all.insert(all.end(), call.begin(), call.end());
  return all;
}

int runHostQuietly(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  const int code = runHost(args, out, err);
  test::expectNoUncountedFaultsOfHostCall(args, code, out.str(), err.str());
  return code;
}

// The host run with `args` in a child process that calls `atPlacement` with the name of
// each file it has just put in place.
template <class AtPlacement>
pid_t startHost(const std::vector<std::string>& args, AtPlacement atPlacement) {
  const pid_t child = fork();
  if (child == 0) {
    setPlacementProbe([&](const std::string& placed) { atPlacement(fs::path(placed).filename().string()); });
    _exit(runHostQuietly(args));
  }
  return child;
}

// `scale-up 1 --times 2` in a child process, as startHost.
template <class AtPlacement>
pid_t startScaleUp(const test::ScaleUpFixture& fixture, AtPlacement atPlacement) {
  return startHost(arguments(fixture, {"scale-up", "1", "--times", "2"}), atPlacement);
}

// The host run with `args` in a child process that stops just after each file it puts in
// place; `atStop` sees the names put in place so far while the child stands still. `placed`
// takes the names in order, `status` the child's exit status.
void stopAtEachPlacement(const std::vector<std::string>& args,
                         const std::function<void(const std::vector<std::string>& placed)>& atStop,
                         std::vector<std::string>& placed, int& status) {
  int names[2];
  ASSERT_EQ(pipe(names), 0);
  const pid_t child = startHost(args, [&names](const std::string& name) {
    const std::string line = name + "\n";
    if (write(names[1], line.data(), line.size()) == static_cast<ssize_t>(line.size())) raise(SIGSTOP);
  });
  ASSERT_NE(child, -1);
  close(names[1]);
  FILE* placements = fdopen(names[0], "r");
  for (;;) {
    ASSERT_EQ(waitpid(child, &status, WUNTRACED), child);
    if (!WIFSTOPPED(status)) break;
    char name[256] = {};
    ASSERT_NE(fgets(name, sizeof name, placements), nullptr);
    placed.emplace_back(name, std::strlen(name) - 1);
    atStop(placed);
    kill(child, SIGCONT);
  }
  fclose(placements);
}

// What a step and its results say (the fixture's batch is field 10's kmol, molecular weight
// 50): the row's batch size ("NULL" while it reads as not
// simulated), the recipe's batch (field 10), and the batch of the results' summary.
std::string stateOf(const test::ScaleUpFixture& fixture) {
  return "row " + fixture.stepColumn("quote(BatchSize)") + ", recipe " + fixture.value(10) + ", results " +
         test::queryText(fixture.steps.resultsPath(), "SELECT AverageBatchSize FROM StepSummary");
}

// A process killed leaves on disk what it had written when it stopped; a scale-up stopped
// just after each file it puts in place shows what a kill there leaves. The step database
// takes the scaling (160 kmol) before any result is put in place; from then until its row
// takes the new figures, last of all, the step reads as not simulated. So the old step
// never meets the new results, nor the new step the old ones.
TEST(ScaleUpKillTest, StoppedWhereverItPutsAFileInPlaceItsResultsAndStepAgree) {
  test::ScaleUpFixture fixture;
  fixture.connect();
  ASSERT_EQ(runHostQuietly(arguments(fixture, {"simulate", "1"})), kExitOk);
  ASSERT_EQ(stateOf(fixture), "row 80.0, recipe 80.0, results 4000.0");
  std::vector<std::string> placed;
  int status = 0;
  ASSERT_NO_FATAL_FAILURE(stopAtEachPlacement(
      arguments(fixture, {"scale-up", "1", "--times", "2"}),
      [&](const std::vector<std::string>& sofar) {
        const std::string state = stateOf(fixture);
        const bool last = sofar.back() == "step_1.db" && sofar.size() > 1;
        EXPECT_TRUE(state.starts_with(last ? "row 160.0, recipe 160.0, results 8000.0" : "row NULL, recipe 160.0, "))
            << "stopped after " << sofar.back() << " (" << sofar.size() << "): " << state;
      },
      placed, status));
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == kExitOk);
  ASSERT_GE(placed.size(), 4u);
  EXPECT_EQ(placed.front(), "step_1.db");
  EXPECT_EQ(placed.back(), "step_1.db");
  EXPECT_EQ(std::count(placed.begin(), placed.end(), "VNSTEP_1.MDB"), 1);
  EXPECT_EQ(stateOf(fixture), "row 160.0, recipe 160.0, results 8000.0");
}

// Killed just after its results database was put in place: the scaled step reads as not
// simulated over its new results; the next run clears what the killed one left, and its
// figures are the scaled step's.
TEST(ScaleUpKillTest, KilledAfterItsResultsTheStepReadsAsNotSimulatedUntilTheNextRun) {
  test::ScaleUpFixture fixture;
  fixture.connect();
  ASSERT_EQ(runHostQuietly(arguments(fixture, {"simulate", "1"})), kExitOk);
  const pid_t child = startScaleUp(fixture, [](const std::string& placed) {
    if (placed == "VNSTEP_1.MDB") raise(SIGKILL);
  });
  ASSERT_NE(child, -1);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
  EXPECT_EQ(stateOf(fixture), "row NULL, recipe 160.0, results 8000.0");
  const test::HostRun sized = test::runHostWith(arguments(fixture, {"batch-size", "1"}));
  EXPECT_EQ(sized.code, kExitOk) << sized.err;
  EXPECT_NE(sized.out.find("step 1 has not been simulated"), std::string::npos) << sized.out;
  const auto temporaries = [&] {
    int count = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(fixture.steps.project.projectDir()))
      count += entry.path().string().ends_with(".bwtmp") ? 1 : 0;
    return count;
  };
  EXPECT_GT(temporaries(), 0) << "the run files not yet put in place";

  EXPECT_EQ(runHostQuietly(arguments(fixture, {"simulate", "1"})), kExitOk);
  EXPECT_EQ(stateOf(fixture), "row 160.0, recipe 160.0, results 8000.0");
  EXPECT_EQ(temporaries(), 0);
}


// The demo's step 3, "Enzyme recovery (1.0)": simulated, it keeps the mixture its vessel holds
// at the end as "- Vessel Output Mixture" and names it in [StepFinalEquipmentContents]; at
// twice its batch the product leaves in a stream, so the scaled step keeps no such mixture.
constexpr char kDemoStep[] = "3";

// What step 3 and what it leaves say: its row's batch size, the batch of its results, what
// it leaves in its units (unit, material by name, kmol) and its output materials in
// materials.db with their mixture rows.
struct StepState {
  std::string row;
  std::string results;
  std::string leftBehind;
  std::string materials;
  std::string dangling;  // the ids of rows that name no material
};

StepState stateOfDemoStep(const test::DemoCopy& demo) {
  const std::string materials = demo.databaseDir() + "materials.db";
  StepState state;
  state.row = test::queryText(demo.stepPath(3), "SELECT quote(BatchSize) FROM Step WHERE StepID = 3");
  state.results = test::queryText(demo.stepRunFile("MDB", 3), "SELECT AverageBatchSize FROM StepSummary");
  const std::string rows = test::queryText(
      demo.projectPath(), "SELECT group_concat(EquipmentID || ' ' || MaterialID || ' ' || printf('%.9g', Amount), ' ') "
                          "FROM (SELECT * FROM StepFinalEquipmentContents WHERE StepID = 3 ORDER BY EquipmentID)");
  std::istringstream fields(rows == "NULL" ? "" : rows);
  for (std::string unit, id, amount; fields >> unit >> id >> amount;) {
    const std::string name =
        test::queryText(materials, "SELECT MaterialName FROM MaterialCommon WHERE MaterialID = " + id);
    if (name.empty()) state.dangling += id + " ";
    state.leftBehind += unit + ": " + name + ", " + amount + " kmol; ";
  }
  state.materials = test::queryText(
      materials,
      "SELECT group_concat(MaterialName || ' [' || (SELECT group_concat(part, ' ') FROM (SELECT Phase || '/' || "
      "ComponentID || '=' || printf('%.9g', MassParts) AS part FROM MaterialComposition c WHERE c.MaterialID = "
      "m.MaterialID ORDER BY Phase, ComponentID)) || ']', '; ') FROM (SELECT * FROM MaterialCommon WHERE "
      "MaterialName LIKE 'Enzyme recovery (1.0) - %' ORDER BY MaterialName) m");
  return state;
}

std::string describe(const StepState& state) {
  return "row " + state.row + ", results " + state.results + ", leaves " + state.leftBehind + " materials " +
         state.materials;
}

// Old with old, new with new: a row with figures meets the results, the rows and the
// materials of its scale; a step read as not simulated leaves the rows of one scale with
// the materials of that scale, or nothing with either. No row names a material that is not
// there.
::testing::AssertionResult agree(const StepState& state, const StepState& before, const StepState& after) {
  if (!state.dangling.empty())
    return ::testing::AssertionFailure() << "rows name no material (" << state.dangling << "): " << describe(state);
  const auto same = [&](const StepState& scale) {
    return state.leftBehind == scale.leftBehind && state.materials == scale.materials;
  };
  bool agreeing = false;
  if (state.row == before.row)
    agreeing = same(before) && state.results == before.results;
  else if (state.row == after.row)
    agreeing = same(after) && state.results == after.results;
  else if (state.row == "NULL")
    agreeing = same(before) || same(after) ||
               (state.leftBehind.empty() && (state.materials == before.materials || state.materials == after.materials));
  if (agreeing) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << describe(state) << "\n  before: " << describe(before)
                                       << "\n  after: " << describe(after);
}

// The demo with step 3 simulated, and the state of a copy of it scaled by 2 in full.
struct ScaledDemo {
  test::DemoCopy simulated;
  StepState before;
  StepState after;

  ScaledDemo() {
    EXPECT_EQ(runHostQuietly(test::demoArguments(simulated, {"simulate", kDemoStep})), kExitOk);
    before = stateOfDemoStep(simulated);
    test::DemoCopy scaled;
    test::copyDemoFiles(simulated, scaled);
    EXPECT_EQ(runHostQuietly(test::demoArguments(scaled, {"scale-up", kDemoStep, "--times", "2"})), kExitOk);
    after = stateOfDemoStep(scaled);
  }
};

// Stopped after each thing it puts in place (the step database's scaling, each result file,
// what the step leaves in its units, its output materials, its row), the scale-up of the
// demo's step 3 leaves the step, its results, its rows and its materials agreeing.
TEST(ScaleUpKillTest, ADemoStepStoppedWhereverItsScaleUpWritesAgreesWithItsRowsAndMaterials) {
  const ScaledDemo demo;
  ASSERT_NE(demo.before.materials.find("Enzyme recovery (1.0) - Vessel Output Mixture ["), std::string::npos)
      << describe(demo.before);
  ASSERT_NE(demo.before.leftBehind.find("Vessel Output Mixture"), std::string::npos) << describe(demo.before);
  ASSERT_EQ(demo.after.materials.find("Vessel Output Mixture"), std::string::npos) << describe(demo.after);
  ASSERT_NE(demo.before.materials, demo.after.materials);
  ASSERT_NE(demo.before.row, demo.after.row);

  test::DemoCopy stopped;
  test::copyDemoFiles(demo.simulated, stopped);
  std::vector<std::string> placed;
  int status = 0;
  ASSERT_NO_FATAL_FAILURE(stopAtEachPlacement(
      test::demoArguments(stopped, {"scale-up", kDemoStep, "--times", "2"}),
      [&](const std::vector<std::string>& sofar) {
        EXPECT_TRUE(agree(stateOfDemoStep(stopped), demo.before, demo.after))
            << "stopped after " << sofar.back() << " (" << sofar.size() << ")";
      },
      placed, status));
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == kExitOk);
  // The materials and the rows are written once each scale-up, after the results and
  // before the row.
  const std::vector<std::string> written = [&] {
    std::vector<std::string> names;
    for (const std::string& name : placed)
      if (name == "materials.db" || name == "project.db") names.push_back(name);
    return names;
  }();
  EXPECT_EQ(written, (std::vector<std::string>{"project.db", "materials.db", "project.db"}));
  ASSERT_FALSE(placed.empty());
  EXPECT_EQ(placed.back(), "step_3.db");
  const StepState end = stateOfDemoStep(stopped);
  EXPECT_EQ(describe(end), describe(demo.after));
}

// Killed where it writes what the step leaves behind or its output materials, the scale-up
// leaves everything agreeing, and the next runs of the step and of its process run clean.
TEST(ScaleUpKillTest, ADemoScaleUpKilledWhereItStoresItsOutputsLeavesTheNextRunsClean) {
  const ScaledDemo demo;
  for (int point = 1; point <= 3; ++point) {
    SCOPED_TRACE("killed at write " + std::to_string(point) + " of project.db and materials.db");
    test::DemoCopy killed;
    test::copyDemoFiles(demo.simulated, killed);
    int seen = 0;
    const pid_t child =
        startHost(test::demoArguments(killed, {"scale-up", kDemoStep, "--times", "2"}), [&](const std::string& placed) {
          if ((placed == "project.db" || placed == "materials.db") && ++seen == point) raise(SIGKILL);
        });
    ASSERT_NE(child, -1);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    const StepState state = stateOfDemoStep(killed);
    EXPECT_EQ(state.row, "NULL") << "the row takes its figures last";
    EXPECT_TRUE(agree(state, demo.before, demo.after));
    // Both queries read the step as not simulated.
    const test::HostRun sizes = test::runDemoCommand(killed, {"batch-size", kDemoStep});
    EXPECT_NE(sizes.out.find("step 3 has not been simulated"), std::string::npos) << sizes.out;
    const test::HostRun check = test::runDemoCommand(killed, {"check", "--process", "1"});
    EXPECT_EQ(check.code, kExitOk) << check.err;
    const std::size_t line = check.out.find("\nsteps not simulated:");
    ASSERT_NE(line, std::string::npos) << check.out;
    std::istringstream unsimulated(check.out.substr(line + 21));
    std::string listed;
    std::getline(unsimulated, listed);
    EXPECT_NE((" " + listed + " ").find(" 3 "), std::string::npos) << check.out;

    const test::HostRun process = test::runDemoCommand(killed, {"process", "1"});
    EXPECT_EQ(process.code, kExitOk) << process.err;
    const test::HostRun simulate = test::runDemoCommand(killed, {"simulate", kDemoStep});
    EXPECT_EQ(simulate.code, kExitOk) << simulate.err;
    const StepState simulated = stateOfDemoStep(killed);
    EXPECT_EQ(simulated.row + ", " + simulated.results, demo.after.row + ", " + demo.after.results)
        << "simulated at the scale it took";
  }
}
// A write refused wherever the scale-up would meet it (a read-only database directory, a
// materials database held by another connection or refusing the output's rows, a project
// database refusing the rows of what the step leaves, a step database refusing its
// equipment rows, a results template refusing a row, a run file's name taken by a
// directory) fails the call before the step database takes the scaling: the step, its
// results and every other file of the project and of its databases stay as they were, byte
// for byte. The file mode stops even root: the engine asks the mode before it writes there.
struct Refusal {
  const char* name;
  const char* step;
  std::function<void(const test::DemoCopy&)> set;
  std::function<void(const test::DemoCopy&)> lift;
};

void refuseWrites(const std::string& path, const std::string& table) {
  test::runSql(path, "CREATE TRIGGER RefusedInsert BEFORE INSERT ON " + table +
                         " BEGIN SELECT RAISE(ABORT, 'refused'); END; CREATE TRIGGER RefusedUpdate BEFORE UPDATE ON " +
                         table + " BEGIN SELECT RAISE(ABORT, 'refused'); END;");
}

void allowWrites(const std::string& path) {
  test::runSql(path, "DROP TRIGGER RefusedInsert; DROP TRIGGER RefusedUpdate;");
}

void makeReadOnly(const test::DemoCopy& demo) {
  fs::permissions(demo.databaseDir(), fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);
}

void makeWritable(const test::DemoCopy& demo) {
  fs::permissions(demo.databaseDir(), fs::perms::owner_write, fs::perm_options::add);
}

class RefusedScaleUpTest : public ::testing::TestWithParam<Refusal> {
 protected:
  // The demo with steps 1 and 3 simulated, made once.
  static void SetUpTestSuite() {
    simulated_ = new test::DemoCopy;
    for (const char* step : {"1", "3"}) EXPECT_EQ(runHostQuietly(test::demoArguments(*simulated_, {"simulate", step})), kExitOk);
  }
  static void TearDownTestSuite() {
    delete simulated_;
    simulated_ = nullptr;
  }
  static test::DemoCopy* simulated_;
};

test::DemoCopy* RefusedScaleUpTest::simulated_ = nullptr;

// Held by another connection for as long as the scale-up runs: it can read, not write.
sqlite3* heldMaterials = nullptr;

TEST_P(RefusedScaleUpTest, FailsBeforeTheStepTakesTheScalingAndChangesNoFile) {
  const Refusal& refusal = GetParam();
  test::DemoCopy demo;
  test::copyDemoFiles(*simulated_, demo);
  refusal.set(demo);
  const test::DemoFiles before = test::filesOf(demo);
  const test::HostRun scaled = test::runDemoCommand(demo, {"scale-up", refusal.step, "--times", "2"});
  const int code = scaled.code;
  const test::DemoFiles after = test::filesOf(demo);
  refusal.lift(demo);
  EXPECT_EQ(code, kExitNotWritten) << scaled.err;
  EXPECT_EQ(test::changedFiles(before, after), "") << scaled.err;
}

INSTANTIATE_TEST_SUITE_P(
    EveryWriteOfThePublishing, RefusedScaleUpTest,
    ::testing::Values(
        Refusal{"ReadOnlyDatabaseDirectory", "1", makeReadOnly, makeWritable},
        Refusal{"ReadOnlyDatabaseDirectoryOfStep3", "3", makeReadOnly, makeWritable},
        Refusal{"MaterialsHeldByAnotherConnection", "3",
                [](const test::DemoCopy& demo) {
                  const std::string materials = demo.databaseDir() + "materials.db";
                  ASSERT_EQ(sqlite3_open(materials.c_str(), &heldMaterials), SQLITE_OK);
                  ASSERT_EQ(sqlite3_exec(heldMaterials, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
                },
                [](const test::DemoCopy&) {
                  sqlite3_exec(heldMaterials, "ROLLBACK", nullptr, nullptr, nullptr);
                  sqlite3_close(heldMaterials);
                  heldMaterials = nullptr;
                }},
        Refusal{"MaterialsRefuseTheOutputs", "3",
                [](const test::DemoCopy& demo) { refuseWrites(demo.databaseDir() + "materials.db", "MaterialComposition"); },
                [](const test::DemoCopy& demo) { allowWrites(demo.databaseDir() + "materials.db"); }},
        Refusal{"ProjectRefusesWhatTheStepLeaves", "3",
                [](const test::DemoCopy& demo) { refuseWrites(demo.projectPath(), "StepFinalEquipmentContents"); },
                [](const test::DemoCopy& demo) { allowWrites(demo.projectPath()); }},
        Refusal{"StepRefusesItsEquipmentRows", "3",
                [](const test::DemoCopy& demo) { refuseWrites(demo.stepPath(3), "StepEquipment"); },
                [](const test::DemoCopy& demo) { allowWrites(demo.stepPath(3)); }},
        Refusal{"ResultsTemplateRefusesAStream", "1",
                [](const test::DemoCopy& demo) { refuseWrites(demo.databaseDir() + "results_template.db", "StreamSummary"); },
                [](const test::DemoCopy& demo) { allowWrites(demo.databaseDir() + "results_template.db"); }},
        Refusal{"RunFileNameTakenByADirectory", "3",
                [](const test::DemoCopy& demo) {
                  fs::remove(demo.stepRunFile("OPS", 3));
                  fs::create_directory(demo.stepRunFile("OPS", 3));
                },
                [](const test::DemoCopy&) {}}),
    [](const ::testing::TestParamInfo<Refusal>& info) { return std::string(info.param.name); });
}  // namespace
}  // namespace bw::host
