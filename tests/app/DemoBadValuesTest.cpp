// Values no plant can have, typed into the demo's step database: every one is an error the
// run counts and names on standard error, and none of them leaves a number that is not
// finite, or a negative amount, in the results database.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <random>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "Host.h"
#include "engine/Simulation.h"
#include "entry/EngineEntry.h"
#include "foundation/Utf16TextStream.h"
#include "recipe/Step.h"
#include "support/DbFiles.h"
#include "support/DemoProject.h"
#include "support/HostDoubles.h"

namespace bw {
namespace {

struct HostRun {
  int code;
  std::string out;
  std::string err;
};

HostRun simulateDemo(const test::DemoCopy& demo) {
  const std::vector<std::string> args{"--project", demo.projectPath(), "--database-dir", demo.databaseDir(),
                                      "--yes",     "simulate",         "1"};
  std::ostringstream out, err;
  const int code = host::runHost(args, out, err);
  return {code, out.str(), err.str()};
}

// N of the host's closing "simulated with N error(s)"; -1 when it does not say so.
int simulatedErrors(const std::string& out) {
  std::smatch match;
  if (!std::regex_search(out, match, std::regex("simulated with (\\d+) errors?"))) return -1;
  return std::stoi(match[1]);
}

// The run summary's error count; -1 when the summary was not shown.
int errorCount(const std::string& err) {
  std::smatch match;
  if (!std::regex_search(err, match, std::regex("Errors\\t: (\\d+)"))) return -1;
  return std::stoi(match[1]);
}

struct EngineRun {
  int code;
  int errors;            // the step's error count
  std::string messages;  // what the host prints on standard error, one a line
};

// Step 1 of the copy through the engine, as the host runs it, with the message sink captured.
EngineRun simulateThroughEngine(const test::DemoCopy& demo) {
  test::MessageCapture shown;
  EngineEntry entry;
  entry.Initialize(demo.projectDir(), demo.databaseDir());
  const int code = entry.simulateBatch(nullptr, 1);
  Simulation* simulation = entry.getSimulationObject(1);
  auto* step = simulation ? dynamic_cast<Step*>(simulation->getStep(0)) : nullptr;
  std::string messages;
  for (const std::string& text : shown.messages()) messages += text + "\n";
  return {code, step ? step->getErrorCount() : -1, messages};
}

// Columns that hold an amount, a mass or a volume: never below 0 (an operation's mass and
// volume are its changes).
bool isAmountColumn(const std::string& column) {
  static const std::regex amount("mass|moles|volume|batchsize|amountof|quantity|weightof", std::regex::icase);
  static const std::regex notHeld("volumetric|^operation", std::regex::icase);
  return std::regex_search(column, amount) && !std::regex_search(column, notHeld);
}

// "Table.Column = value" for every stored real that is not finite, or a negative amount.
std::vector<std::string> impossibleResults(const std::string& results) {
  std::vector<std::string> found;
  const std::string tables = test::queryText(
      results, "SELECT group_concat(name, ' ') FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite%'");
  std::istringstream tableNames(tables);
  for (std::string table; tableNames >> table;) {
    const std::string columns = test::queryText(
        results, "SELECT group_concat(name, ' ') FROM pragma_table_info('" + table + "')");
    std::istringstream columnNames(columns);
    for (std::string column; columnNames >> column;) {
      const std::string quoted = "\"" + column + "\"";
      std::string bad = "typeof(" + quoted + ") = 'real' AND (" + quoted + " != " + quoted + " OR abs(" + quoted +
                        ") > 1.7e308";
      if (isAmountColumn(column)) bad += " OR " + quoted + " < 0";
      bad += ")";
      const std::string value =
          test::queryText(results, "SELECT " + quoted + " FROM \"" + table + "\" WHERE " + bad + " LIMIT 1");
      if (!value.empty()) found.push_back(table + "." + column + " = " + value);
    }
  }
  return found;
}

// One bad value: the SQL that puts it into the demo's step database and what standard error
// must name.
struct BadValue {
  const char* name;
  const char* sql;
  const char* named;
};

TEST(DemoBadValuesTest, EachImpossibleValueIsACountedAndNamedError) {
  const BadValue cases[] = {
      {"a negative charge", "UPDATE TblFieldData SET DoubleValue = -800 WHERE GroupID = 1012 AND FieldTypeID = 100004",
       "100004 of group 1012"},
      {"a charge of 0 kg", "UPDATE TblFieldData SET DoubleValue = 0 WHERE GroupID = 1012 AND FieldTypeID = 100004",
       "100004 of charge 1"},
      {"a charge that is text", "UPDATE TblFieldData SET DoubleValue = 'abc' WHERE GroupID = 1012 AND FieldTypeID = 100004",
       "100004 of group 1012"},
      {"a charge that is not a number",
       "UPDATE TblFieldData SET DoubleValue = 'NaN' WHERE GroupID = 1012 AND FieldTypeID = 100004",
       "100004 of group 1012"},
      {"an infinite charge", "UPDATE TblFieldData SET DoubleValue = 9e999 WHERE GroupID = 1012 AND FieldTypeID = 100004",
       "100004 of group 1012"},
      {"a charge of 1e300 kg",
       "UPDATE TblFieldData SET DoubleValue = 1e300 WHERE GroupID = 1012 AND FieldTypeID = 100004",
       "100004 of group 1012"},
      {"a reaction time of 1e300 h",
       "UPDATE TblFieldData SET DoubleValue = 1e300 WHERE GroupID = 1024 AND FieldTypeID = 100068",
       "100068 of group 1024"},
      {"heating to 0 K", "UPDATE TblFieldData SET DoubleValue = 0 WHERE GroupID = 1101 AND FieldTypeID = 100065",
       "100065 of group 1101"},
      {"heating to 1e6 K", "UPDATE TblFieldData SET DoubleValue = 1e6 WHERE GroupID = 1101 AND FieldTypeID = 100065",
       "100065 of group 1101"},
      {"evacuating to 0 Pa", "UPDATE TblFieldData SET DoubleValue = 0 WHERE GroupID = 1051 AND FieldTypeID = 100051",
       "100051 of group 1051"},
      {"a split of -20 percent",
       "UPDATE TblFieldData SET DoubleValue = -20 WHERE GroupID = 2012 AND FieldTypeID = 100004",
       "100004 of group 2012"},
      {"a material not in the materials database",
       "UPDATE TblFieldData SET LongValue = 99999 WHERE GroupID = 1012 AND FieldTypeID = 100041", "material 99999"},
      {"a reaction set that does not exist",
       "UPDATE TblFieldData SET LongValue = 999 WHERE GroupID = 1024 AND FieldTypeID = 100057", "reaction set 999"},
      {"a unit that does not exist",
       "UPDATE TblFieldData SET LongValue = 9999 WHERE GroupID = 1101 AND FieldTypeID = 100094", "pool 9999"},
  };
  for (const BadValue& c : cases) {
    SCOPED_TRACE(c.name);
    test::DemoCopy demo;
    test::runSql(demo.stepPath(), c.sql);
    const HostRun run = simulateDemo(demo);
    EXPECT_NE(run.err.find(c.named), std::string::npos) << run.err;
    // A run that goes through counts the error and says so; one that cannot has failed.
    ASSERT_TRUE(run.code == host::kExitErrors || run.code == host::kExitFailed) << run.code << "\n" << run.out;
    if (run.code != host::kExitErrors) continue;  // no results kept
    EXPECT_GT(simulatedErrors(run.out), 0) << run.out;
    for (const std::string& value : impossibleResults(demo.stepRunFile("MDB"))) ADD_FAILURE() << value;
  }
}

TEST(DemoBadValuesTest, TheHostNamesTheBadFieldOnStandardError) {
  test::DemoCopy demo;
  test::runSql(demo.stepPath(), "UPDATE TblFieldData SET DoubleValue = 'abc' WHERE GroupID = 1012 AND FieldTypeID = 100004");
  const HostRun run = simulateDemo(demo);
  EXPECT_NE(run.err.find("Operation 1.4. Charge: field 100004 of group 1012 holds \"abc\" kg, not a number"),
            std::string::npos)
      << run.err;
}

TEST(DemoBadValuesTest, TheDemoAsBuiltHasNoErrors) {
  // The cases above start from a run that is clean: their errors are the bad values'.
  test::DemoCopy demo;
  const HostRun run = simulateDemo(demo);
  ASSERT_EQ(run.code, 0) << run.err;
  EXPECT_EQ(errorCount(run.err), 0) << run.err;
  for (const std::string& value : impossibleResults(demo.stepRunFile("MDB"))) ADD_FAILURE() << value;
}

TEST(DemoBadValuesTest, WaterBeyondTheVesselsVolumeIsWarnedOf) {
  test::DemoCopy demo;
  test::runSql(demo.stepPath(), "UPDATE TblFieldData SET DoubleValue = 5000 WHERE GroupID = 1012 AND FieldTypeID = 100004");
  simulateDemo(demo);
  // The project's option for the fill-factor checks is off: the capacity warning comes all the same.
  ASSERT_EQ(test::queryLong(demo.projectPath(), "SELECT OverFlow FROM SimulationOption WHERE OptionType = 'BATCH'"), 0);
  const std::string seq = utf16leToUtf8(test::readFile(demo.stepRunFile("SEQ")).substr(2));
  EXPECT_TRUE(std::regex_search(seq, std::regex("The contents of V-100 exceed its capacity at the end of operation "
                                                    "[^\\n]*Charge[^\\n]*: [0-9.]+ m3 of liquid and solid in 4 m3")))
      << seq;
}

// Fuzzed values in the demo's parameter rows: a run that answers 0 and counts no error has
// nothing impossible in its results.
TEST(DemoBadValuesTest, FuzzedParametersNeverPassAsCleanWithImpossibleResults) {
  const double values[] = {-1e300, -800, -1, 0, 1e-300, 0.5, 1, 100, 1e6, 1e9, 2e9, 1e300};
  const char* const texts[] = {"'abc'", "'NaN'", "9e999", "-9e999", "''"};
  std::mt19937 random(20261214u);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(6);
  const long rows =
      test::queryLong(test::DemoCopy().stepPath(), "SELECT COUNT(*) FROM TblFieldData WHERE DoubleValue IS NOT NULL");
  ASSERT_GT(rows, 0);
  for (int run = 0; run < 6 && std::chrono::steady_clock::now() < deadline; ++run) {
    test::DemoCopy demo;
    std::string sql;
    for (int k = 0; k < 3; ++k) {
      const long row = std::uniform_int_distribution<long>(0, rows - 1)(random);
      const std::size_t pick = std::uniform_int_distribution<std::size_t>(0, std::size(values) + std::size(texts) - 1)(random);
      std::ostringstream value;
      if (pick < std::size(values))
        value << values[pick];
      else
        value << texts[pick - std::size(values)];
      sql += "UPDATE TblFieldData SET DoubleValue = " + value.str() +
             " WHERE FieldID = (SELECT FieldID FROM TblFieldData WHERE DoubleValue IS NOT NULL ORDER BY FieldID LIMIT 1 "
             "OFFSET " + std::to_string(row) + ");";
    }
    SCOPED_TRACE(sql);
    test::runSql(demo.stepPath(), sql);
    const EngineRun result = simulateThroughEngine(demo);
    if (result.code != 0 || result.errors != 0) continue;
    for (const std::string& value : impossibleResults(demo.stepRunFile("MDB"))) ADD_FAILURE() << value;
  }
}

}  // namespace
}  // namespace bw
