// What a batch run leaves behind when its inputs or outputs fail or it is cancelled: never
// an answer of success, never a half-written or lost result of an earlier run.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "entry/EngineEntry.h"
#include "platform/dao/FailureLog.h"
#include "platform/host/DBConnectionMngr.h"
#include "support/DbFiles.h"
#include "support/HostDoubles.h"
#include "support/RecordingStatus.h"
#include "support/RunStepFixture.h"

namespace bw {
namespace {

namespace fs = std::filesystem;
using test::RunStepFixture;

// Runs one batch through EngineEntry::simulateBatch on a fixture project and judges it from
// outside: by its answer, the captured messages, the failure log and the files left in the project
// directory. The answer is 0 for a completed run, 1 when an input cannot be used or the project is
// locked, and 2 when an output cannot be written or the run is cancelled. The helpers turn files
// and tables into plain values, so a snapshot taken before a run can be compared with one taken
// after it.
constexpr long kStep = RunStepFixture::kStepId;
// The run summary of the fixture's step, which names no key output.
constexpr char kSummary[] = "The step names no key output intermediate";

// A file that cannot be opened reads as an empty string.
std::string readBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The run's outputs in the directory (names starting VNSTEP_ or DATA), with their bytes.
std::map<std::string, std::string> runOutputs(const std::string& directory) {
  // Keyed by name, so comparing two maps checks both which files exist and their bytes, whatever
  // order the directory is listed in.
  std::map<std::string, std::string> files;
  for (const fs::directory_entry& entry : fs::directory_iterator(directory)) {
    const std::string name = entry.path().filename().string();
    // rfind with position 0 matches only at the start of the name. A leftover such as
    // VNSTEP_1.MDB.bwtmp matches too and would show up as a difference.
    if (name.rfind("VNSTEP_", 0) == 0 || name.rfind("DATA", 0) == 0) files[name] = readBytes(entry.path());
  }
  return files;
}

// Looks for the suffix anywhere in the name, so side files such as VNSTEP_1.MDB.bwtmp-wal are
// found as well.
std::vector<std::string> temporariesIn(const std::string& directory) {
  std::vector<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(directory))
    if (entry.path().filename().string().find(".bwtmp") != std::string::npos)
      names.push_back(entry.path().filename().string());
  return names;
}

// Every row of every table of the file, as text, read through a connection of its own.
std::string rowsOf(const std::string& path) {
  sqlite3* db = nullptr;
  std::string text;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    // SQLite can hand out a handle even when the open fails, so it is closed here too; closing a
    // null handle does nothing.
    sqlite3_close(db);
    return "cannot open";
  }
  std::vector<std::string> tables;
  sqlite3_stmt* list = nullptr;
  sqlite3_prepare_v2(db, "SELECT name FROM sqlite_schema WHERE type = 'table' ORDER BY name", -1, &list, nullptr);
  while (sqlite3_step(list) == SQLITE_ROW) tables.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(list, 0)));
  sqlite3_finalize(list);
  for (const std::string& table : tables) {
    // The heading keeps empty tables visible and ties each row to its table.
    text += "[" + table + "]\n";
    sqlite3_stmt* rows = nullptr;
    // Sorting by the first column keeps the text independent of where the rows are stored in the
    // file.
    sqlite3_prepare_v2(db, ("SELECT * FROM \"" + table + "\" ORDER BY 1").c_str(), -1, &rows, nullptr);
    while (sqlite3_step(rows) == SQLITE_ROW) {
      for (int i = 0; i < sqlite3_column_count(rows); ++i) {
        const unsigned char* value = sqlite3_column_text(rows, i);
        // SQLite gives a null pointer for an SQL NULL, which must not be appended as a string. A
        // row of 1, NULL and 2.5 becomes 1|NULL|2.5| in the text.
        text += value ? reinterpret_cast<const char*>(value) : "NULL";
        text += "|";
      }
      text += "\n";
    }
    sqlite3_finalize(rows);
  }
  sqlite3_close(db);
  return text;
}

int countStartingWith(const std::vector<std::string>& messages, const std::string& start) {
  int count = 0;
  for (const std::string& text : messages) count += text.rfind(start, 0) == 0 ? 1 : 0;
  return count;
}

// File and reason must occur in the same message; finding them in two separate messages does not
// count.
bool anyMessageNames(const std::vector<std::string>& messages, const std::string& file, const std::string& reason) {
  for (const std::string& text : messages)
    if (text.find(file) != std::string::npos && text.find(reason) != std::string::npos) return true;
  return false;
}

// Each case blocks one write, runs, then clears the obstacle and runs again on the same fixture.
// The second run shows that the obstacle alone caused the failure.
TEST(RunOutcomeTest, AFailedWriteAnswersTwoWithoutSummaryAndKeepsTheStepDatabase) {
  struct Case {
    const char* name;
    std::function<void(const RunStepFixture&)> breakWrite;
  };
  const Case cases[] = {
      {"a directory stands at the results file's name",
       [](const RunStepFixture& f) { fs::create_directory(f.resultsPath()); }},
      {"the results database refuses the text recipe",
       [](const RunStepFixture& f) {
         f.project.runSql(f.project.databasePath(dblayout::kResultsTemplate),
                          "CREATE TRIGGER refuse BEFORE INSERT ON TextRecipe BEGIN SELECT RAISE(ABORT, 'refused'); END;");
       }},
      {"the step database refuses the step row",
       [](const RunStepFixture& f) {
         // The trigger adds no table and changes no row, so the snapshot taken before it still
         // holds for the comparison after the run.
         f.runSql("CREATE TRIGGER refuse BEFORE UPDATE ON Step BEGIN SELECT RAISE(ABORT, 'refused'); END;");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RunStepFixture fixture(true);
    fixture.connect();
    test::MessageCapture messages;
    const std::string stepRows = rowsOf(fixture.stepPath());
    c.breakWrite(fixture);
    EngineEntry entry;
    EXPECT_EQ(entry.simulateBatch(nullptr, kStep), 2);
    EXPECT_EQ(countStartingWith(messages.messages(), kSummary), 0) << ::testing::PrintToString(messages.messages());
    EXPECT_EQ(rowsOf(fixture.stepPath()), stepRows);
    // Asks for a regular file rather than for existence, because in the first case a directory
    // still stands at this name.
    EXPECT_FALSE(fs::is_regular_file(fixture.resultsPath()));
    EXPECT_EQ(temporariesIn(fixture.project.projectDir()), std::vector<std::string>{});

    // The same run with its writes working: the summary shows and the step's rows change.
    fs::remove(fixture.resultsPath());
    // All three cases pass through this cleanup, but at most one trigger was created, hence IF
    // EXISTS.
    test::runSql(fixture.project.databasePath(dblayout::kResultsTemplate), "DROP TRIGGER IF EXISTS refuse;");
    fixture.runSql("DROP TRIGGER IF EXISTS refuse;");
    EngineEntry again;
    ASSERT_EQ(again.simulateBatch(nullptr, kStep), 0) << ::testing::PrintToString(messages.messages());
    // The capture spans both runs. The count was 0 after the first, so this one summary belongs to
    // the second.
    EXPECT_EQ(countStartingWith(messages.messages(), kSummary), 1);
    // Shows that a successful run does change these rows, which gives the earlier check for equal
    // rows its meaning.
    EXPECT_NE(rowsOf(fixture.stepPath()), stepRows);
  }
}

// Each case damages one file and expects the same path in a message to the user and in the first
// logged failure.
TEST(RunOutcomeTest, DamagedInputsFailTheRunNamingTheFileAndWriteNoResults) {
  struct Case {
    const char* name;
    std::function<std::string(const RunStepFixture&)> damage;  // answers the file named
    int answer;
    const char* reason;
  };
  const Case cases[] = {
      {"the project database is a text file",
       [](const RunStepFixture& f) {
         test::writeFile(f.project.projectPath(), std::string(4096, 'x'));
         return f.project.projectPath();
       },
       1, "file is not a database"},
      {"the project database is truncated",
       [](const RunStepFixture& f) {
         // The start of the file survives, so it still looks like a database, but pages that its
         // header counts are gone.
         fs::resize_file(f.project.projectPath(), 8192);
         return f.project.projectPath();
       },
       1, "malformed"},
      {"the project database is empty",
       [](const RunStepFixture& f) {
         // SQLite itself opens an empty file as a valid database without tables, so this reason
         // has to come from a check of the engine's own.
         test::writeFile(f.project.projectPath(), "");
         return f.project.projectPath();
       },
       1, "the file is empty"},
      {"a damaged page in the step's operation table",
       [](const RunStepFixture& f) {
         test::damageTable(f.stepPath(), "Operation");
         return f.stepPath();
       },
       1, "malformed"},
      {"a stored query of the step database renamed",
       [](const RunStepFixture& f) {
         // The file stays a sound database for SQLite; only the lookup by name fails, so the
         // message must give the name that was sought.
         f.runSql("UPDATE QueryDefs SET Name = 'Renamed' WHERE Name = 'QryOperationForOperationID';");
         return f.stepPath();
       },
       1, "QryOperationForOperationID"},
      {"a missing table of the step database",
       [](const RunStepFixture& f) {
         f.runSql("DROP TABLE UnitProcedure;");
         return f.stepPath();
       },
       1, "UnitProcedure"},
      {"a missing field of the step database",
       [](const RunStepFixture& f) {
         f.runSql("ALTER TABLE Operation DROP COLUMN ModelTypeID;");
         return f.stepPath();
       },
       1, "ModelTypeID"},
      {"a missing reference database",
       [](const RunStepFixture& f) {
         fs::remove(f.project.databasePath(dblayout::kEquipmentDatabase));
         return f.project.databasePath(dblayout::kEquipmentDatabase);
       },
       1, "the file does not exist"},
      {"a results template that cannot be copied",
       [](const RunStepFixture& f) {
         fs::remove(f.project.databasePath(dblayout::kResultsTemplate));
         return f.project.databasePath(dblayout::kResultsTemplate);
       },
       1, "No such file"},
      {"a directory at the results file's name",
       [](const RunStepFixture& f) {
         // The inputs are intact here and only the output is blocked, so the answer is 2 and not
         // 1.
         fs::create_directory(f.resultsPath());
         return f.resultsPath();
       },
       2, "directory"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RunStepFixture fixture;
    // The damage comes before connect(), so nothing opened there can have seen the intact file.
    const std::string file = c.damage(fixture);
    fixture.connect();
    test::MessageCapture messages;
    // The log outlives a single case, so the mark separates this run's failures from those of
    // earlier cases.
    const unsigned long mark = dao::FailureLog::count();
    EngineEntry entry;
    EXPECT_EQ(entry.simulateBatch(nullptr, kStep), c.answer);
    EXPECT_TRUE(anyMessageNames(messages.messages(), file, c.reason)) << ::testing::PrintToString(messages.messages());
    // Later failures may only follow from the first, so it is the first that must name the damaged
    // file.
    const std::optional<dao::Failure> first = dao::FailureLog::firstSince(mark);
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(first->file, file);
    EXPECT_FALSE(fs::is_regular_file(fixture.resultsPath()));
    EXPECT_EQ(temporariesIn(fixture.project.projectDir()), std::vector<std::string>{});
  }
}

// One full run counts its reports, then one run is made for each of them, stopped at that report.
// With 5 reports, five more runs stop at 1, 2, 3, 4 and 5.
TEST(RunOutcomeTest, ACancelAtAnyProgressReportLeavesTheLastRunsFilesAsTheyWere) {
  RunStepFixture fixture;
  fixture.connect();
  test::MessageCapture messages;
  const std::string directory = fixture.project.projectDir();

  // A stop answered at the n-th report of a full run, for every n it makes.
  class StopAtReport : public test::RecordingStatus {
   public:
    // Counting starts at 1, so a stopAt of 0 never matches and the run goes through.
    explicit StopAtReport(int stopAt) : stopAt_(stopAt) {}
    int advance(double step) override { return report() && RecordingStatus::advance(step); }
    int setStatusText(const std::string& text) override { return report() && RecordingStatus::setStatusText(text); }
    int reports = 0;

   private:
    // Only the one report answers stop and later ones answer go on again, so the run has to act on
    // a single refusal. With stopAt_ 2 the answers are true, false, true.
    bool report() { return ++reports != stopAt_; }
    int stopAt_;
  };
  // The good run counts the reports.
  StopAtReport counting(0);
  {
    EngineEntry full;
    ASSERT_EQ(full.simulateBatch(&counting, kStep), 0) << ::testing::PrintToString(messages.messages());
  }
  ASSERT_GE(counting.reports, 5) << "the scripted operations report too";
  const std::map<std::string, std::string> first = runOutputs(directory);
  // Without these two checks, a run that wrote nothing would make the comparisons below hold
  // between empty maps.
  ASSERT_EQ(first.count("VNSTEP_1.MDB"), 1u);
  ASSERT_EQ(first.count("VNSTEP_1.SEQ"), 1u);

  for (int n = 1; n <= counting.reports; ++n) {
    SCOPED_TRACE("stopped at report " + std::to_string(n));
    StopAtReport stop(n);
    EngineEntry entry;
    EXPECT_EQ(entry.simulateBatch(&stop, kStep), 2);
    // Comparing inside EXPECT_TRUE keeps the files' raw bytes out of a failure message.
    EXPECT_TRUE(runOutputs(directory) == first) << "the last run's files changed";
    EXPECT_EQ(temporariesIn(directory), std::vector<std::string>{});
  }
}

TEST(RunOutcomeTest, TheNextRunRemovesTemporariesThatAKilledRunLeft) {
  RunStepFixture fixture;
  fixture.connect();
  const std::string directory = fixture.project.projectDir();
  // The names cover a side file and another prefix and number, so removal must go beyond the files
  // this run writes itself.
  for (const char* name : {"VNSTEP_1.MDB.bwtmp", "VNSTEP_1.MDB.bwtmp-wal", "VNSTEP_1.SEQ.bwtmp", "VNPLAN_4.TIM.bwtmp"})
    test::writeFile(directory + name, "left by a killed run");
  EngineEntry entry;
  ASSERT_EQ(entry.simulateBatch(nullptr, kStep), 0);
  EXPECT_EQ(temporariesIn(directory), std::vector<std::string>{});
  // The leftovers hold plain text, so these rows can only come from the new run.
  EXPECT_EQ(test::queryLong(fixture.resultsPath(), "SELECT COUNT(*) FROM TextRecipe"), 6);
}

TEST(RunOutcomeTest, AProjectLockedByAnotherProcessIsNotRun) {
  RunStepFixture fixture;
  fixture.connect();
  test::MessageCapture messages;
  // Another open of the lock file stands for another process: flock locks conflict
  // between open file descriptions, also within one process.
  ProjectLock other;
  ASSERT_EQ(other.acquire(fixture.project.projectDir()), ProjectLock::Result::Held);
  EngineEntry entry;
  EXPECT_EQ(entry.simulateBatch(nullptr, kStep), 1);
  EXPECT_EQ(messages.count("project " + fixture.project.projectDir() + " is in use by another process"), 1)
      << ::testing::PrintToString(messages.messages());
  // The refusal must come before any operation is simulated, not merely before results are
  // written.
  EXPECT_TRUE(test::ScriptedOperationType::simulated().empty());
  EXPECT_FALSE(fs::exists(fixture.resultsPath()));
  other.release();
  // The same entry runs once the lock is free, so a refused run must leave nothing behind in it
  // that blocks the next.
  EXPECT_EQ(entry.simulateBatch(nullptr, kStep), 0) << ::testing::PrintToString(messages.messages());
}

}  // namespace
}  // namespace bw
