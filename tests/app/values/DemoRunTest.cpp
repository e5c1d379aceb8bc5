// The demo project end to end: its charge and transfer simulate with real numbers, and the
// host's chain of subcommands runs on it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/DemoHostRun.h"
#include "Host.h"
#include "entry/EngineEntry.h"
#include "engine/Simulation.h"
#include "equipment/BatchEquipmentUnit.h"
#include "equipment/ContentsHistoryEntry.h"
#include "foundation/Stream.h"
#include "foundation/Utf16TextStream.h"
#include "recipe/Step.h"
#include "support/ContentsTestSupport.h"
#include "support/DbFiles.h"
#include "support/DemoProject.h"
#include "support/HostDoubles.h"
#include "support/RunDump.h"
#include "support/RunStepFixture.h"
#include "support/ScriptedRunOperation.h"

namespace bw {
namespace {

constexpr long kWater = 11450;
constexpr long kToluene = 11530;
constexpr long kNitrogen = 11488;
constexpr double kWaterMw = 18.01528;
constexpr double kTolueneMw = 92.13842;
// kg the charge puts into V-100 (800 water, 500 toluene), and the React's aniline and acetic
// anhydride.
constexpr double kCharged = 1300.0;
constexpr double kReagents = 93.1 + 107.2;
// The stack V-100's vent leaves by: what reaches it leaves the step.
constexpr long kStack100 = 1602;
// The fermenter makes water of its ethanol: FermentDemoTest balances it on its own.
constexpr long kFermenter = 1800;

using test::HostRun;

double number(const std::string& path, const std::string& sql) { return std::stod(test::queryText(path, sql)); }

// The step's parameter rows as the demo's SQL wrote them, to compare after a scaling.
std::string parameterRows(const std::string& stepPath) {
  std::string rows;
  for (long id = 0; id < 40; ++id) {
    const std::string row = test::queryText(
        stepPath, "SELECT GroupID || ' ' || FieldTypeID || ' ' || IFNULL(printf('%.6g', DoubleValue), '-') || ' ' || "
                  "IFNULL(UOM, '-') FROM TblFieldData ORDER BY FieldID LIMIT 1 OFFSET " +
                      std::to_string(id));
    if (row.empty()) break;
    rows += row + "\n";
  }
  return rows;
}

// A run file: UTF-16LE with a byte-order mark, every line ended by CR LF; the number of lines.
int runFileLines(const std::string& path) {
  const std::string bytes = test::readFile(path);
  EXPECT_GE(bytes.size(), 2u) << path;
  if (bytes.size() < 2) return 0;
  EXPECT_EQ(static_cast<unsigned char>(bytes[0]), 0xFF) << path;
  EXPECT_EQ(static_cast<unsigned char>(bytes[1]), 0xFE) << path;
  EXPECT_EQ(bytes.size() % 2, 0u) << path;
  int lines = 0;
  for (std::size_t i = 2; i + 1 < bytes.size(); i += 2) {
    if (bytes[i] != '\n' || bytes[i + 1] != 0) continue;
    ++lines;
    EXPECT_TRUE(i >= 4 && bytes[i - 2] == '\r' && bytes[i - 1] == 0) << path << ": a line ends without CR LF";
  }
  return lines;
}

// The parameter rows' values; texts as they stand.
std::vector<std::string> fields(const std::string& rows) {
  std::vector<std::string> out;
  std::istringstream in(rows);
  for (std::string word; in >> word;) out.push_back(word);
  return out;
}

// Equal rows, their numbers within `relative`.
void expectRowsNear(const std::string& actual, const std::string& expected, double relative) {
  const std::vector<std::string> a = fields(actual), e = fields(expected);
  ASSERT_EQ(a.size(), e.size()) << actual;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char* end = nullptr;
    const double x = std::strtod(e[i].c_str(), &end);
    if (*end != '\0' || e[i] == "-") {
      EXPECT_EQ(a[i], e[i]);
    } else {
      EXPECT_NEAR(std::stod(a[i]), x, relative * std::abs(x)) << "field " << i << " of\n" << actual;
    }
  }
}

TEST(DemoRunTest, TheChargedMaterialEndsInTheVesselsOrLeavesInStreams) {
  test::DemoCopy demo;
  test::MessageCapture shown;
  EngineEntry entry;
  Step* step = test::simulateDemoStep(demo, entry);
  ASSERT_NE(step, nullptr);

  // Balance over the step's batch vessels: what they hold at the end less what they held at
  // the start equals what streams brought in less what streams took out, in mass, and in
  // moles for the water and toluene the amidation leaves alone.
  std::set<const IEquipmentUnit*> vessels;
  std::map<long, double> change;
  double massChange = 0.0;
  for (int i = 0; i < step->getEquipmentUnitCount(); ++i) {
    auto* unit = dynamic_cast<BatchEquipmentUnit*>(step->getEquipmentUnit(i));
    // An inventory location (the store) keeps no contents: what reaches it leaves the step.
    if (!unit || unit->getContentsTableCount() == 0 || unit->getId() == kStack100 || unit->getId() == kFermenter ||
        unit->isInventoryLocation())
      continue;
    vessels.insert(unit);
    const Contents& first = *unit->getContentsTableEntry(0)->getContentsAtStart();
    for (const auto& [id, n] : test::componentTotals(*unit->getLastContentsAtEnd())) change[id] += n;
    for (const auto& [id, n] : test::componentTotals(first)) change[id] -= n;
    massChange += unit->getLastContentsAtEnd()->getMass() - first.getMass();
  }
  ASSERT_GE(vessels.size(), 2u);
  std::map<long, double> carried, charged;
  std::map<long, double> nitrogenIn, nitrogenOut;  // kmol, by operation
  double fed = 0.0, massCarried = 0.0;
  int feeds = 0, transfers = 0;
  for (int i = 0; i < step->getStreamCount(); ++i) {
    const Stream* s = step->getStream(i);
    const bool from = vessels.count(s->getFromUnit()) > 0, to = vessels.count(s->getToUnit()) > 0;
    // The separate's water layer, the transfer and the split; the press to FD-300 and the
    // distillate move material by other means.
    const std::string source = s->getFromUnit() ? s->getFromUnit()->getTag() : "";
    if (from && to && (source == "V-100" || source == "V-201") && s->getDescription().rfind("Transfer stream", 0) == 0)
      ++transfers;
    if (from == to) continue;
    const double kg = s->getTotalMoles() * s->getMolecularWeight();
    massCarried += to ? kg : -kg;
    for (const auto& [id, n] : test::componentTotals(*s)) carried[id] += to ? n : -n;
    const long operation = s->getOperation() ? s->getOperation()->getId() : 0;
    (to ? nitrogenIn : nitrogenOut)[operation] += test::componentTotals(*s)[kNitrogen];
    if (to && s->getDescription().rfind("Feed stream", 0) == 0) {
      ++feeds;
      fed += kg;
      for (const auto& [id, n] : test::componentTotals(*s)) charged[id] += n;
    }
  }
  // The charge's water and toluene, the React's aniline and acetic anhydride.
  EXPECT_EQ(feeds, 4);
  // V-100 to the slurry tank and to the receiver, then the receiver's split.
  EXPECT_EQ(transfers, 4);
  // The inerting charges nitrogen into V-100, the press to FD-300 into V-202, which vents
  // it again afterwards; what stays in the vessels balances what came in and went out.
  EXPECT_GT(nitrogenIn[106], 0.0);
  EXPECT_GT(nitrogenIn[202], 0.0);
  EXPECT_GT(nitrogenOut[202], 0.0);
  EXPECT_NEAR(change[kNitrogen], carried[kNitrogen], 1e-9 * nitrogenIn[106]);
  EXPECT_NEAR(fed, kCharged + kReagents, 1e-9 * (kCharged + kReagents));
  EXPECT_NEAR(massChange, massCarried, 1e-9 * (kCharged + kReagents));
  EXPECT_NEAR(charged[kWater], 800.0 / kWaterMw, 1e-9 * 800.0 / kWaterMw);
  EXPECT_NEAR(charged[kToluene], 500.0 / kTolueneMw, 1e-9 * 500.0 / kTolueneMw);
  for (const long id : {kWater, kToluene}) EXPECT_NEAR(change[id], carried[id], 1e-9 * charged[id]) << id;

  // The liquid a vessel holds before (or after) an operation's use of it.
  const auto liquidOf = [&](const std::string& tag, long operation, bool atEnd) {
    for (const IEquipmentUnit* unit : vessels) {
      if (unit->getTag() != tag) continue;
      const auto* batchUnit = dynamic_cast<const BatchEquipmentUnit*>(unit);
      for (int j = 0; j < batchUnit->getContentsTableCount(); ++j) {
        const ContentsHistoryEntry* entry = batchUnit->getContentsTableEntry(j);
        if (entry->getOperation() && entry->getOperation()->getId() == operation)
          return (atEnd ? entry->getContentsAtEnd() : entry->getContentsAtStart())->getNonVaporMoles();
      }
    }
    ADD_FAILURE() << tag << " has no state of operation " << operation;
    return 0.0;
  };
  // The split: V-202 and FD-300 each receive half of what V-201 received.
  double received = 0.0;
  for (int i = 0; i < step->getStreamCount(); ++i) {
    const Stream* s = step->getStream(i);
    if (s->getDescription() == "Transfer stream from V-100 to V-201.") received += s->getTotalMoles();
  }
  ASSERT_GT(received, 0.0);
  EXPECT_NEAR(liquidOf("V-202", 201, true) - liquidOf("V-202", 201, false), received / 2.0, 1e-9 * received);
  EXPECT_NEAR(liquidOf("FD-300", 201, true) - liquidOf("FD-300", 201, false), received / 2.0, 1e-9 * received);
  EXPECT_NEAR(liquidOf("V-201", 201, true), 0.0, 1e-9 * received);
  // The press to FD-300: FD-300 ends holding what V-202 held besides its own.
  const double held = liquidOf("V-202", 202, false);
  EXPECT_GT(held, 0.0);
  EXPECT_NEAR(liquidOf("V-202", 202, true), 0.0, 1e-9 * held);
  EXPECT_NEAR(liquidOf("FD-300", 202, true), liquidOf("FD-300", 202, false) + held, 1e-9 * held);
}

// V-100's pressurizing nitrogen drawn from V-202, whose history records no such gas: the
// nitrogen enters the step from a vessel, not as an input, so what left the step exceeds what
// was held and taken in. Neither the step nor the plan of its batches ends with exit 0; each
// names itself.
TEST(DemoRunTest, AStepOrPlanWhoseMaterialBalanceDoesNotCloseExitsWithItsError) {
  test::DemoCopy demo;
  test::runSql(demo.stepPath(1), "INSERT INTO TblFieldData (GroupID, SubGroupIndex, FieldTypeID, DoubleValue, LongValue, "
                                 "UOM, StringValue) VALUES (1062, 1, 100019, NULL, 1202, NULL, NULL);");
  for (const auto& [command, subject] : {std::pair<const char*, const char*>{"simulate", "step Amidation (version: 1.0)"},
                                         std::pair<const char*, const char*>{"plan", "plan Demo campaign"}}) {
    SCOPED_TRACE(command);
    const HostRun run = test::runDemoCommand(demo, {command, "1"});
    EXPECT_EQ(run.code, host::kExitErrors) << run.out << run.err;
    EXPECT_NE(run.err.find(std::string("The material balance of ") + subject + " does not close"), std::string::npos)
        << run.err;
  }
}

TEST(DemoRunTest, TheHostsChainWritesTheDemosRowsAndFiles) {
  test::DemoCopy demo;
  const HostRun run = test::runDemoCommand(demo, {"simulate", "1", "then", "process", "1", "then", "plan", "1"});
  ASSERT_EQ(run.code, 0) << run.err;
  // The outcome counts the run's warnings, if any.
  EXPECT_TRUE(std::regex_search(run.out, std::regex("Step 1 Amidation \\(1\\.0\\): simulated(, \\d+ warnings?)?\n  batch size ")))
      << run.out;
  EXPECT_NE(run.out.find(" kg\n"), std::string::npos) << run.out;
  // V-100's vent passes CD-100 and SC-100 to the stack: less reaches the air than left the
  // vessel, and the condenser's liquid is not counted as emitted.
  double uncontrolled = 0.0, afterControl = 0.0;
  const std::size_t line = run.out.find("air emissions");
  ASSERT_NE(line, std::string::npos) << run.out;
  ASSERT_EQ(std::sscanf(run.out.c_str() + line, "air emissions %lf kg uncontrolled, %lf kg after control", &uncontrolled,
                        &afterControl),
            2)
      << run.out;
  EXPECT_GT(afterControl, 0.0);
  EXPECT_LT(afterControl, uncontrolled);

  const std::string results = demo.stepRunFile("MDB");
  const auto count = [&](const std::string& where) {
    return test::queryLong(results, "SELECT COUNT(*) FROM " + where);
  };
  // Batch 1's two input streams into V-100 and the transfer stream to a receiver.
  const std::string feeds =
      "StreamSummary WHERE BatchNumber = 1 AND OperationID = 101 AND ToEquipmentID = 1100 AND FromEquipmentID IS NULL "
      "AND IconLocation IS NOT '1-Top'";
  EXPECT_EQ(count(feeds), 2);
  EXPECT_NEAR(number(results, "SELECT SUM(Mass) FROM " + feeds), kCharged, 1e-9 * kCharged);
  EXPECT_EQ(count("StreamSummary WHERE OperationID = 103 AND FromEquipmentID = 1100 AND ToEquipmentID IN (1201, 1202)"),
            1);
  // V-100's snapshot after each operation, the receiver's after the transfer.
  EXPECT_EQ(count("EquipmentContents WHERE EquipmentID = 1100 AND OperationID IN (101, 103)"), 2);
  EXPECT_EQ(count("EquipmentContents WHERE EquipmentID IN (1201, 1202) AND OperationID = 103"), 1);
  // The demo gives its charge times: no default stands in for them.
  EXPECT_EQ(count("OperationDetails WHERE OperationID = 101 AND Result LIKE 'Charge time for %' AND Type = 'Default'"),
            0);

  // The rows balance: the vessels' last snapshots less their first equal the streams' mass
  // in less out.
  const std::string vessels = "(1100, 1201, 1202)";
  const double final = number(results, "SELECT SUM(Mass) FROM EquipmentContents AS c WHERE EquipmentID IN " + vessels +
                                           " AND ContentsID = (SELECT MAX(ContentsID) FROM EquipmentContents WHERE "
                                           "EquipmentID = c.EquipmentID)");
  const double initial = number(results, "SELECT SUM(Mass) FROM EquipmentContents WHERE OperationID IS NULL AND "
                                         "EquipmentID IN " + vessels);
  const double in = number(results, "SELECT TOTAL(Mass) FROM StreamSummary WHERE ToEquipmentID IN " + vessels +
                                        " AND (FromEquipmentID IS NULL OR FromEquipmentID NOT IN " + vessels + ")");
  const double out = number(results, "SELECT TOTAL(Mass) FROM StreamSummary WHERE FromEquipmentID IN " + vessels +
                                         " AND (ToEquipmentID IS NULL OR ToEquipmentID NOT IN " + vessels + ")");
  EXPECT_NEAR(final - initial, in - out, 1e-9 * kCharged);
  // The feeds and a little vent gas, beside the nitrogen the inerting, the purge and the press
  // to FD-300 charge and the clean's wash water.
  const double gas = number(results, "SELECT TOTAL(Mass) FROM StreamSummary WHERE ToEquipmentID IN " + vessels +
                                         " AND FromEquipmentID IS NULL AND OperationID IN (105, 106, 114, 115, 202)");
  EXPECT_NEAR(in - gas, kCharged + kReagents, 0.01 * kCharged);
  // The plan's three batches fit the receivers (4 m3 filled to 0.85 at most), two batches in one,
  // and FD-300 (6 m3), which gathers all three.
  const std::string plan = demo.projectDir() + "VNPLAN_1.MDB";
  EXPECT_LE(number(plan, "SELECT MAX(Volume) FROM EquipmentContents WHERE EquipmentID <> 1300"), 4.0 * 0.85);
  EXPECT_LE(number(plan, "SELECT MAX(Volume) FROM EquipmentContents WHERE EquipmentID = 1300"), 6.0 * 0.85);

  EXPECT_GT(runFileLines(demo.stepRunFile("SEQ")), 5);
  for (const char* extension : {"LOG", "STR"}) runFileLines(demo.stepRunFile(extension));
}

// What a step run leaves: the results database and the step database (without the clock
// and the measured times) and the run's reports (the logs of what the run simulated aside,
// and the charts' date and time of the run, which a run across a minute's turn changes).
std::string stepRunState(const test::DemoCopy& demo) {
  std::string state = "#### results\n" + test::dumpResultsDatabase(demo.stepRunFile("MDB"), {"SimulationDateTime",
                                                                                              "StartDateTime"});
  state += "#### step\n" + test::dumpResultsDatabase(demo.stepPath(), {"ReadDataTime", "SimulationTime"});
  static const std::regex clock("\"\\d{1,2}/\\d{1,2}/\\d{4} \\d{1,2}:\\d{2}\"");
  for (const char* report : {"TIM", "STR", "UTL", "AIR", "CON", "MAT", "EQP", "CMP", "RXN", "RES", "OPS"}) {
    const std::string text = utf16leToUtf8(test::readFile(demo.stepRunFile(report)).substr(2));
    state += std::string("#### ") + report + "\n" + std::regex_replace(text, clock, "\"(the run's time)\"");
  }
  return state;
}

// A host keeps the engine loaded: the step simulated again in the same process, with
// nothing changed, or continued after a whole run, gives the first run's results. Reset to
// simulate only, the step is simulated again in full.
TEST(DemoRunTest, ASecondRunInOneProcessGivesTheFirstRunsResults) {
  test::DemoCopy demo;
  HostRun run = test::runDemoCommand(demo, {"simulate", "1"});
  ASSERT_EQ(run.code, 0) << run.err;
  const std::string batchSize = "  batch size        120.396 kg\n";
  ASSERT_EQ(test::countOf(run.out, batchSize), 1) << run.out;
  const std::string once = stepRunState(demo);
  const auto tableRows = [&](const char* table) {
    return test::queryLong(demo.stepRunFile("MDB"), std::string("SELECT COUNT(*) FROM ") + table);
  };
  std::map<std::string, long> rows;
  for (const char* table : {"StreamSummary", "EquipmentContents", "EquipmentSchedule", "UtilitySummary"})
    rows[table] = tableRows(table);
  ASSERT_GT(rows["EquipmentSchedule"], 0);

  for (const char* again : {"simulate", "continue"}) {
    SCOPED_TRACE(again);
    run = test::runDemoCommand(demo, {"simulate", "1", "then", again, "1"});
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(test::countOf(run.out, batchSize), 2) << run.out;
    // The second run counts the messages of what it kept: both summaries say the same.
    std::vector<std::string> summaries;
    const std::regex summary(R"(Warnings\t: \d+\nErrors\t: 0\nDefaults\t: \d+\nNotes\t: \d+)");
    for (std::sregex_iterator m(run.err.begin(), run.err.end(), summary), end; m != end; ++m)
      summaries.push_back(m->str());
    ASSERT_EQ(summaries.size(), 2u) << run.err;
    EXPECT_EQ(summaries[0], summaries[1]) << "the second run counts the messages of what it kept";
    EXPECT_TRUE(stepRunState(demo) == once) << "the second run's results differ from the first's";
    // Its progress says that it reads and simulates nothing again.
    EXPECT_EQ(test::countOf(run.err, "Reading Data...1.1. Evacuate\n"), 1) << run.err;
    EXPECT_EQ(test::countOf(run.err, "Reading Data...1.1. Evacuate (unchanged, not read again)\n"), 1) << run.err;
    EXPECT_EQ(test::countOf(run.err, "Simulating Batch 1: 1.1. Evacuate\n"), 1) << run.err;
    EXPECT_EQ(test::countOf(run.err, "Simulating Batch...nothing changed since the last run: no operation is "
                                     "simulated again\n"),
              1)
        << run.err;
  }

  run = test::runDemoCommand(demo, {"simulate", "1", "then", "reset", "1", "SimulateOnly", "then", "simulate", "1"});
  ASSERT_EQ(run.code, 0) << run.err;
  EXPECT_EQ(test::countOf(run.out, batchSize), 2) << run.out;
  for (const auto& [table, count] : rows) EXPECT_EQ(tableRows(table.c_str()), count) << table;
}

// The demo step given a batch size by its output (500 kg of toluene that the React
// operation, standing in for the reaction, sends out of the process), and a charge to a
// level of 200 kg of water in V-100 after the transfer: the host's scale-up, undo and design
// run on it.
class DemoScalingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::ScriptedOperationType::script(102).batchSizeGroup = 1021;
    test::ScriptedOperationType::script(102).keyOutputID = kToluene;
    test::runSql(demo.stepPath(), R"sql(
UPDATE Step SET KeyOutputIntermediateID = 11530;
UPDATE Operation SET OperationTypeID = 1 WHERE OperationID = 102;
-- The scripted operation standing for type 1 reads whatever groups its script names.
INSERT OR REPLACE INTO ColumnDomain (Domain, Scope, Members) VALUES ('GroupType', '1', '200000..200999');
INSERT OR IGNORE INTO OperationField (OperationTypeID, GroupTypeID, FieldTypeID, NotGiven, Taken)
VALUES (1, 200001, 100004, 'Meaning', '0: no batch size');
INSERT INTO Operation (OperationID, UnitProcedureID, OperationTypeID, ModelTypeID, VantrelLabel, RecipeText,
                       OperationSequenceNumber, UnitProcedureSequenceNumber)
SELECT 190, 10, 86, 41, 'Charge to level', 'Water to 200 kg', MAX(OperationSequenceNumber) + 1, 1
FROM Operation WHERE UnitProcedureID = 10;
-- After the last operation of V-100's chart, whatever the demo runs there.
INSERT INTO OperationTransition (OperationTransitionID, UnitProcedureID, FromOperationID, ToOperationID, TransitionType)
SELECT 'T190', 10, ToOperationID, 190, 'Series' FROM OperationTransition
WHERE UnitProcedureID = 10 AND ToOperationID NOT IN (SELECT FromOperationID FROM OperationTransition WHERE UnitProcedureID = 10);
UPDATE TextRecipeRow SET RecipeSequenceNumber = RecipeSequenceNumber + 1000 WHERE UPNumber > 1;
INSERT INTO TextRecipeRow (StepID, RecipeSequenceNumber, ID, Type, Label, Indent, UPNumber, OPNumber)
SELECT 1, MAX(RecipeSequenceNumber) + 1, 190, 'Operation', 'Charge to level', 1, 1, MAX(OPNumber) + 1
FROM TextRecipeRow WHERE UPNumber = 1;
INSERT INTO TextRecipe (StepID, ID, Kind, Breakpoint, FirstDescription, SecondDescription)
SELECT 1, 190, 'Operation', 0, '1.' || OPNumber || '.', 'Charge to level' FROM TextRecipeRow WHERE ID = 190;
INSERT INTO TblGroupData (GroupID, OperationID, GroupTypeID, GroupIndex, SequenceNumber)
VALUES (1021, 102, 200001, NULL, 1), (1901, 190, 200151, NULL, 1), (1902, 190, 200004, 300001, 1);
INSERT INTO TblFieldData (GroupID, SubGroupIndex, FieldTypeID, DoubleValue, LongValue, UOM, StringValue)
VALUES (1021, 1, 100004, 5.42661790814299, NULL, 'kmole', NULL),
       (1901, 1, 100094, NULL, 1100, NULL, NULL), (1901, 1, 100004, 200, NULL, 'kg', NULL),
       (1902, 1, 100041, NULL, 11450, NULL, NULL), (1902, 1, 100004, 1, NULL, 'kg', NULL);
)sql");
  }

  // kg of the operation's streams into V-100 (the charges) or out of it (the transfer, which
  // takes the toluene layer that the separate leaves).
  double streamMass(const std::string& results, long operation) const {
    // The vent streams (at the top of the vessel) left out.
    const std::string side = operation == 103 ? "FromEquipmentID = 1100 AND ToEquipmentID IN (1201, 1202)"
                                              : "ToEquipmentID = 1100 AND FromEquipmentID IS NULL AND "
                                                "IconLocation IS NOT '1-Top'";
    return number(results, "SELECT TOTAL(Mass) FROM StreamSummary WHERE BatchNumber = 1 AND OperationID = " +
                               std::to_string(operation) + " AND " + side);
  }
  // The transfer carries what the operations before it left in V-100: the first run's
  // amount times the factor.
  void expectScale(const std::string& results, double factor) {
    SCOPED_TRACE(results);
    EXPECT_NEAR(streamMass(results, 101), kCharged * factor, 1e-9 * kCharged * factor);
    if (transferred_ == 0.0) transferred_ = streamMass(results, 103) / factor;
    EXPECT_GT(transferred_, 0.0);
    EXPECT_NEAR(streamMass(results, 103), transferred_ * factor, 1e-6 * kCharged * factor);
    EXPECT_NEAR(streamMass(results, 190), 200.0 * factor, 1e-6 * 200.0 * factor);
  }

  test::ScriptedOperationType scripted;
  test::DemoCopy demo;
  double transferred_ = 0.0;  // kg at the first scale
};

TEST_F(DemoScalingTest, ScaleUpDoublesOnceUndoRestoresAndDesignWritesItsIterations) {
  const std::string asWritten = parameterRows(demo.stepPath());
  HostRun run = test::runDemoCommand(demo, {"simulate", "1"});
  ASSERT_EQ(run.code, 0) << run.err;
  EXPECT_NE(run.out.find("batch size        500.000 kg"), std::string::npos) << run.out;
  expectScale(demo.stepRunFile("MDB"), 1.0);

  run = test::runDemoCommand(demo, {"scale-up", "1", "--times", "2"});
  ASSERT_EQ(run.code, 0) << run.err;
  EXPECT_EQ(run.out.find("air emissions"), std::string::npos) << "the earlier run's emissions are not shown\n"
                                                              << run.out;
  // Every vessel holds twice the batch: V-100 and the receivers take 4 m3 filled to 0.85.
  EXPECT_LE(number(demo.stepRunFile("MDB"), "SELECT MAX(Volume) FROM EquipmentContents"), 4.0 * 0.85);
  // The scale-up's own run at the new scale, then a simulate of the scaled step: twice the
  // amounts, not four times.
  expectScale(demo.stepRunFile("MDB"), 2.0);
  EXPECT_DOUBLE_EQ(number(demo.stepPath(), "SELECT DoubleValue FROM TblFieldData WHERE GroupID = 1012 AND "
                                           "FieldTypeID = 100004"),
                   1600.0);
  EXPECT_DOUBLE_EQ(number(demo.stepPath(), "SELECT DoubleValue FROM TblFieldData WHERE GroupID = 1032 AND "
                                           "FieldTypeID = 100004"),
                   100.0);  // a percentage stays
  EXPECT_DOUBLE_EQ(number(demo.stepPath(), "SELECT DoubleValue FROM TblFieldData WHERE GroupID = 1901 AND "
                                           "FieldTypeID = 100004"),
                   400.0);  // the level
  run = test::runDemoCommand(demo, {"simulate", "1"});
  ASSERT_EQ(run.code, 0) << run.err;
  expectScale(demo.stepRunFile("MDB"), 2.0);

  run = test::runDemoCommand(demo, {"undo", "1", "then", "design", "1", "--quantity", "10000", "kg", "--horizon", "30", "day"});
  ASSERT_EQ(run.code, 0) << run.err;
  // Within the rounding the scaled rows keep (five significant figures).
  expectRowsNear(parameterRows(demo.stepPath()), asWritten, 1e-4);
  const std::string design = demo.projectDir() + "VNDES_1.MDB";
  EXPECT_GE(test::queryLong(design, "SELECT COUNT(*) FROM DesignExecutiveSummary WHERE DesignIteration = 1"), 1);
}

}  // namespace
}  // namespace bw
