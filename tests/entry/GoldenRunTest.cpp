// Whole first runs compared with copies kept under tests/entry/golden/: the demo's first step,
// its other three steps by their figures, and a step of 200 scripted operations that charge
// and move a liquid between two vessels, with labour, other costs, power and a schedule
// constraint.
// Each copy holds the run's results database (every table) and run files as text, with
// wall-clock times and the ids the database numbers set aside. A change that alters a
// result fails here.
//
// To take new copies after an intended change of results, run these tests with
// BW_WRITE_GOLDEN=1: they write the copies into the source tree instead of comparing, all of
// them at once with  BW_WRITE_GOLDEN=1 test_entry --gtest_filter='*Golden*'.

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "BuildPaths.h"
#include "dbbuild/SqlToDatabase.h"
#include "entry/EngineEntry.h"
#include "platform/host/DBConnectionMngr.h"
#include "equipment/EquipmentUnit.h"
#include "support/DbFiles.h"
#include "support/GoldenText.h"
#include "support/HostDoubles.h"
#include "support/MaterialTestData.h"
#include "support/RunDump.h"
#include "support/RunStepFixture.h"
#include "support/ScriptedModelOperation.h"

namespace bw {
namespace {

const std::string kGoldenDir = std::string(BW_SOURCE_DIR) + "/tests/entry/golden/";

// Columns of the results tables that hold wall-clock times of the run.
const std::set<std::string> kClockColumns = {"SimulationDateTime", "StartDateTime"};

// Run-file lines that carry the clock: the run's date and time and measured durations.
bool isClockLine(const std::string& line) {
  static const std::regex clock(
      R"(\d{1,2}:\d{2}:\d{2}|\d{2}/\d{2}/\d{4} \d{2}:\d{2}|\b\d+(\.\d+)? (ms|msec|sec|seconds)\b|CPU|Elapsed)",
      std::regex::icase);
  return std::regex_search(line, clock);
}

// The calculation time summary that closes the sequence file holds only measured times; the
// schedule chart names the step database in the run's temporary directory.
std::string runDump(const std::string& projectDir, const std::string& resultsFile) {
  const auto masked = [&](const std::string& line) {
    return isClockLine(line) || line.find(projectDir) != std::string::npos;
  };
  return "#### results database\n" + test::dumpResultsDatabase(projectDir + resultsFile, kClockColumns) +
         "#### run files\n" + test::dumpRunFiles(projectDir, masked, "Calculation Time Summary:\r");
}

// The demo project with the database of step `stepID` only, made afresh from db/schema and
// db/demo as the build makes it; the step simulated on it. Directories end with '/'.
struct DemoStepRun {
  explicit DemoStepRun(long stepID) {
    std::filesystem::create_directories(projectDir);
    std::filesystem::create_directories(databaseDir);
    const std::string source = std::string(BW_SOURCE_DIR) + "/db/";
    const auto build = [&](const std::string& path, const std::string& schema, std::vector<std::string> data) {
      std::vector<tools::SqlScript> scripts{tools::readSqlScript(source + "schema/" + schema + ".sql")};
      for (const std::string& name : data) scripts.push_back(tools::readSqlScript(source + "demo/" + name + ".sql"));
      tools::buildDatabase(path, scripts);
    };
    const std::string step = "step_" + std::to_string(stepID);
    build(projectDir + "project.db", "project", {"project"});
    build(projectDir + step + ".db", "step", {step, "chart"});
    for (const char* kind : {"equipment", "catalog", "materials"}) build(databaseDir + kind + ".db", kind, {kind});
    for (const char* kind : {"catalog_utility", "regulatory", "recipe_language"})
      build(databaseDir + kind + ".db", kind, {});
    build(databaseDir + "results_template.db", "results", {});

    test::MessageCapture messages;
    {
      EngineEntry entry;
      entry.Initialize(projectDir, databaseDir);
      result = entry.simulateBatch(nullptr, stepID);
    }
    CDBConnectionMngr::Destroy();
    messageTexts = ::testing::PrintToString(messages.messages());
  }

  test::TempDir root;
  const std::string projectDir = root.file("Demo") + "/";
  const std::string databaseDir = root.file("databases") + "/";
  int result = -1;
  std::string messageTexts;
};

// The run history's lines of a default taken that do not say which field of which operation
// it stands in for.
std::vector<std::string> defaultLinesNamingNoField(const std::string& projectDir) {
  // By its number, after its name where it has one: "source units (field 100019) of ...".
  static const std::regex named(R"(Default: Operation [^:]+: (?:[a-z][^:(]* \()?field (\d+|'))");
  // A material's own figure names the material and the property instead, and what is taken.
  static const std::regex ownFigure(R"(Default: No [a-z ]+ data for "[^"]+" \(material \d+\): .+ (is used|is taken as))");
  std::vector<std::string> unnamed;
  for (const auto& entry : std::filesystem::directory_iterator(projectDir)) {
    if (entry.path().extension() != ".SEQ") continue;
    std::istringstream lines(test::runFileText(entry.path().string()));
    for (std::string line; std::getline(lines, line);)
      if (line.find("Default:") != std::string::npos && !std::regex_search(line, named) &&
          !std::regex_search(line, ownFigure))
        unnamed.push_back(line);
  }
  return unnamed;
}

TEST(GoldenRunTest, TheDemoStep) {
  const DemoStepRun run(1);
  ASSERT_EQ(run.result, 0) << run.messageTexts;
  EXPECT_EQ(defaultLinesNamingNoField(run.projectDir), std::vector<std::string>{});
  test::expectGolden(kGoldenDir + "demo_step.txt", runDump(run.projectDir, "VNSTEP_1.MDB"));
}

// What the other demo steps are held to: the reports and results rows of their figures
// (amounts, times, contents, balance, messages), not the writers' formats, which the first
// step's copy holds in full, nor the reference tables a run copies.
const std::set<std::string> kFigureTables = {
    "AirEmissionSummary", "EquipmentContents", "EquipmentServiceSummary", "EquipmentSummary", "OperationDetails",
    "SizeDistribution",   "StepSummary",       "StreamSummary",           "UtilitySummary"};
const std::set<std::string> kFigureReports = {"AIR", "CON", "EQP", "MAT", "SEQ", "STR", "TIM", "UTL"};

// The dump's sections (from "== NAME" to the next) of those tables and reports.
std::string figureSections(const std::string& dump) {
  std::string out;
  bool keep = true;
  for (std::size_t at = 0; at < dump.size();) {
    std::size_t end = dump.find('\n', at);
    end = end == std::string::npos ? dump.size() : end + 1;
    const std::string line = dump.substr(at, end - at);
    at = end;
    if (line.rfind("####", 0) == 0) {
      keep = true;
    } else if (line.rfind("== ", 0) == 0) {
      const std::string name = line.substr(3, line.find(' ', 3) - 3);
      const std::size_t dot = name.rfind('.');
      keep = dot == std::string::npos ? kFigureTables.count(name) > 0 : kFigureReports.count(name.substr(dot + 1)) > 0;
    }
    if (keep) out += line;
  }
  return out;
}

// Steps 2 to 4 of the demo, each on its own fresh project. Their figures move with work on
// the demo's data and models: a move comes with its copy retaken (see the top of this file)
// and a note saying why.
class GoldenDemoStepTest : public ::testing::TestWithParam<long> {};

TEST_P(GoldenDemoStepTest, ItsFiguresMatchItsCopy) {
  const long stepID = GetParam();
  const DemoStepRun run(stepID);
  ASSERT_EQ(run.result, 0) << run.messageTexts;
  EXPECT_EQ(defaultLinesNamingNoField(run.projectDir), std::vector<std::string>{});
  const std::string id = std::to_string(stepID);
  test::expectGolden(kGoldenDir + "demo_step_" + id + ".txt",
                     figureSections(runDump(run.projectDir, "VNSTEP_" + id + ".MDB")));
}

INSTANTIATE_TEST_SUITE_P(Steps, GoldenDemoStepTest, ::testing::Values(2L, 3L, 4L));

// A copy that cannot be written when retaking is a failure, never a quiet skip.
TEST(GoldenRunTest, RetakingACopyThatCannotBeWrittenFails) {
  const char* before = std::getenv("BW_WRITE_GOLDEN");
  const std::string kept = before ? before : "";
  ::setenv("BW_WRITE_GOLDEN", "1", 1);
  EXPECT_FATAL_FAILURE(test::expectGolden("/nonexistent-directory/copy.txt", "text\n"), "could not write");
  if (before)
    ::setenv("BW_WRITE_GOLDEN", kept.c_str(), 1);
  else
    ::unsetenv("BW_WRITE_GOLDEN");
}

// Parameter rows for every tenth of the operations: a labour requirement, two other-cost
// items, a power draw; and a Starts-After link between two of them.
std::string parameterRows(int operations) {
  std::string sql;
  long group = 0;
  const auto addGroup = [&](long operation, long type) {
    sql += "INSERT INTO TblGroupData (GroupID, OperationID, GroupTypeID, GroupIndex, SequenceNumber) VALUES (" +
           std::to_string(++group) + ", " + std::to_string(operation) + ", " + std::to_string(type) + ", -1, 1);\n";
    return std::to_string(group);
  };
  const auto addField = [&](const std::string& g, int sub, long type, const std::string& values) {
    sql += "INSERT INTO TblFieldData (GroupID, SubGroupIndex, FieldTypeID, DoubleValue, LongValue, UOM, StringValue) "
           "VALUES (" + g + ", " + std::to_string(sub) + ", " + std::to_string(type) + ", " + values + ");\n";
  };
  for (int j = 1; j <= operations; j += 10) {
    const long op = test::RecipeStepRows::operationId(1, j);
    const std::string labour = addGroup(op, 200070);
    addField(labour, 1, 100157, "NULL, 1, NULL, NULL");
    addField(labour, 1, 100045, std::to_string(1 + j % 3) + ", NULL, NULL, NULL");
    addField(labour, 1, 100006, "5, NULL, 'min', NULL");
    addField(labour, 1, 100014, std::to_string(20 + j) + ", NULL, 'min', NULL");
    const std::string costs = addGroup(op, 200082);
    addField(costs, 1, 100179, "NULL, NULL, NULL, 'Filter bags " + std::to_string(j) + "'");
    addField(costs, 1, 100180, std::to_string(12.5 * j) + ", NULL, 'USD', NULL");
    addField(costs, 2, 100179, "NULL, NULL, NULL, 'Gloves'");
    addField(costs, 2, 100180, "3.25, NULL, 'USD', NULL");
    const std::string power = addGroup(op, 200094);
    addField(power, 0, 100223, std::to_string(1000 + 37 * j) + ", NULL, 'watt', NULL");
  }
  sql += "INSERT INTO OperationConditionalLogicParameter (StepID, CurrentOperationID, ConditionalLogic, "
         "OperationParameterID, Delay, DelayUOM) VALUES (1, " +
         std::to_string(test::RecipeStepRows::operationId(1, 150)) + ", 'Starts-After', " +
         std::to_string(test::RecipeStepRows::operationId(1, 20)) + ", 15, 'min');\n";
  return sql;
}

constexpr long kTank = 1100, kReceiver = 1201;

// Of every four operations the first charges 0.5 kmol into the tank from outside, the third
// moves 0.25 kmol from the tank to the receiver, the others move nothing.
class MovingOperation : public test::ScriptedModelOperation {
 public:
  using ScriptedModelOperation::ScriptedModelOperation;
  int simulate(int batch) override {
    const long position = getId() % 1000;
    duration = 600.0 + 10.0 * static_cast<double>(position % 7);
    moves.clear();
    if (position % 4 == 1) moves.push_back({nullptr, useUnit(kTank, batch), 0.5});
    if (position % 4 == 3) moves.push_back({useUnit(kTank, batch), useUnit(kReceiver, batch), 0.25});
    return ScriptedModelOperation::simulate(batch);
  }
  static std::unique_ptr<Operation> create(long id, const std::string& label, IUnitProcedure* owner) {
    return std::make_unique<MovingOperation>(id, label, owner);
  }
};

constexpr char kVessels[] = R"sql(
INSERT INTO EquipmentClass (EquipmentClassID, ClassName, EquipmentType, CapacitySizingBasis) VALUES
  (1, 'Vessel - Stirred Tank', 'Batch', 'Volume');
INSERT INTO ActualEquipment (ActualEquipmentID, EquipmentClassID, PlantID, AreaID, FactoryID, BuildingID, VNTag, Pool,
    PressureUOM, MaximumDesignPressure, MinimumDesignPressure, TemperatureUOM, MaximumDesignTemperature,
    MinimumDesignTemperature) VALUES
  (1100, 1, 1, 1, 1, 1, 'V-100', 0, 'bar(g)', 6, -1, 'C', 200, -25),
  (1201, 1, 1, 1, 1, 1, 'V-201', 0, 'bar(g)', 3, -1, 'C', 150, -10);
INSERT INTO ActualEquipmentProperty (ActualEquipmentID, EquipmentPropertyID, PropertyName, ValueUOM, DoubleValue) VALUES
  (1100, 1, 'Capacity', 'Cubic m', 4), (1100, 2, 'Maximum Fill Factor (0 - 1)', NULL, 0.85),
  (1201, 1, 'Capacity', 'liter', 2500);
)sql";

// The step reports in units other than the engine's own, so the rows show the conversions.
constexpr char kDisplayUnits[] = R"sql(
INSERT INTO TblUOMSet (UOMSetID, UOMSetName) VALUES (1, 'Plant floor');
INSERT INTO TblUOMSetDetail (UOMSetID, UOMType, Unit) VALUES
  (1, 'Time', 'h'), (1, 'Temperature', 'C'), (1, 'Pressure', 'bar'), (1, 'Mole', 'kmole'), (1, 'Volume', 'liter'),
  (1, 'Mass', 'kg'), (1, 'VolumeFlowRate', 'liter/h'), (1, 'Density', 'kg/Cubic m'), (1, 'Viscosity', 'cp'),
  (1, 'MassHeatCapacity', 'KJ/kg-K'), (1, 'Currency', 'USD'), (1, 'ParticleSize', 'micron'), (1, 'Energy', 'KJ');
)sql";

TEST(GoldenRunTest, AStepOfTwoHundredScriptedOperations) {
  constexpr int kOperations = 200;
  test::ComponentLibrary components(true);
  components.add(test::constantCpLiquidData());
  test::RecipeStepRows rows;
  rows.unitProcedures.assign(1, std::vector<std::string>(kOperations, "Op"));
  test::RunStepFixture fixture(false, rows);
  // The fixture's operation type (the scripted type's default, 1) builds moving operations.
  test::ScopedOperationCreator moving(1, &MovingOperation::create);
  fixture.runSql(parameterRows(kOperations) + "UPDATE Step SET OutputUOMSetID = 1;");
  fixture.project.runSql(fixture.project.databasePath(dblayout::kEquipmentDatabase), kVessels);
  fixture.project.runSql(fixture.project.projectPath(),
                         "INSERT INTO LaborCategory (LaborGradeID, LaborGrade, Cost, CostUOM) VALUES "
                         "(1, 'Operator', 42.5, 'USD/h');" + std::string(kDisplayUnits));
  fixture.connect();
  test::MessageCapture messages;
  {
    EngineEntry entry;
    ASSERT_EQ(entry.simulateBatch(nullptr, test::RunStepFixture::kStepId), 0)
        << ::testing::PrintToString(messages.messages());
  }
  test::expectGolden(kGoldenDir + "scripted_step.txt", runDump(fixture.project.projectDir(), "VNSTEP_1.MDB"));
}

}  // namespace
}  // namespace bw
