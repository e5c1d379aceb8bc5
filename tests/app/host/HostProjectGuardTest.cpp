// A project every call can open, and left as it was by every call that does not finish: a
// write a killed program left half done (a hot rollback journal beside project.db or a step
// database) is taken back by the next call, whatever it is; a call stopped by a second
// Ctrl-C late in its writes leaves every file byte for byte; a copy the guard cannot make
// refuses the call before the file it would have kept changes.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "app/DemoHostRun.h"
#include "Host.h"
#include "foundation/PlacementProbe.h"
#include "platform/dao/WriteGuard.h"
#include "support/DbFiles.h"
#include "support/DemoProject.h"

namespace bw {
namespace {

namespace fs = std::filesystem;

// `database` as a program killed in the middle of a write leaves it: part of the write in the
// file (a cache of a few pages spills the changed ones), what they held in its journal. The
// file and the journal are taken while the writer still holds them, then put in their place
// once it has rolled back: no other connection can see the state otherwise.
void leaveHalfWritten(const std::string& database) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(database.c_str(), &db), SQLITE_OK);
  std::string tables;
  {
    sqlite3_stmt* list = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT name FROM sqlite_schema WHERE type = 'table' AND sql NOT LIKE '%WITHOUT ROWID%'",
                                 -1, &list, nullptr),
              SQLITE_OK);
    while (sqlite3_step(list) == SQLITE_ROW)
      tables += std::string("DELETE FROM \"") + reinterpret_cast<const char*>(sqlite3_column_text(list, 0)) + "\";";
    sqlite3_finalize(list);
  }
  ASSERT_EQ(sqlite3_exec(db, "PRAGMA journal_mode=DELETE; PRAGMA cache_size=2; BEGIN;", nullptr, nullptr, nullptr),
            SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, tables.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  const std::string journal = database + "-journal";
  ASSERT_TRUE(fs::exists(journal));
  fs::copy_file(database, database + ".half", fs::copy_options::overwrite_existing);
  fs::copy_file(journal, journal + ".half", fs::copy_options::overwrite_existing);
  ASSERT_EQ(sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(db);
  fs::rename(database + ".half", database);
  fs::rename(journal + ".half", journal);
  ASSERT_GT(fs::file_size(journal), 0u);
}

// The journal's state: a read that may not write refuses it, as the program's queries did.
bool readOnlyRefuses(const std::string& database) {
  sqlite3* db = nullptr;
  const bool opened = sqlite3_open_v2(database.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK;
  const bool refused = !opened || sqlite3_exec(db, "SELECT count(*) FROM sqlite_schema", nullptr, nullptr, nullptr) != SQLITE_OK;
  sqlite3_close(db);
  return refused;
}

TEST(HostProjectGuardTest, AWriteLeftHalfDoneIsTakenBackByTheNextCallWhateverItIs) {
  struct Case {
    const char* file;  // "project" or "step"
    std::vector<std::string> call;
  };
  const Case cases[] = {
      {"project", {"batch-size", "1"}}, {"project", {"plan", "1"}},       {"project", {"upgrade", "1"}},
      {"step", {"batch-size", "1"}},    {"step", {"cycle-time", "1"}},    {"step", {"simulate", "1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " " + c.call[0]);
    test::DemoCopy demo;
    const std::string database = std::string(c.file) == "project" ? demo.projectPath() : demo.stepPath(1);
    const std::string whole = test::readFile(database);
    const std::string rows = test::dumpTables(database);
    ASSERT_NO_FATAL_FAILURE(leaveHalfWritten(database));
    ASSERT_NE(test::readFile(database), whole) << "the write did not reach the file";
    ASSERT_TRUE(readOnlyRefuses(database));
    const test::HostRun run = test::runDemoCommand(demo, c.call);
    EXPECT_EQ(run.code, host::kExitOk) << run.err;
    EXPECT_EQ(run.err.find("readonly"), std::string::npos) << run.err;
    EXPECT_FALSE(fs::exists(database + "-journal"));
    for (const std::string& file : {demo.projectPath(), demo.stepPath(1)})
      EXPECT_EQ(test::queryText(file, "PRAGMA integrity_check"), "ok") << file;
    // A call that does not write the file leaves it as it was before the write.
    const bool writesIt = std::string(c.file) == "project" ? c.call[0] == "plan" : c.call[0] != "batch-size" &&
                                                                                       c.call[0] != "cycle-time";
    if (!writesIt) EXPECT_EQ(test::readFile(database), whole);
    if (!writesIt) EXPECT_EQ(test::dumpTables(database), rows);
  }
}

// The host in a child process on `args`, which at the `stopAt`-th file it puts in place (0:
// never) takes a Ctrl-C, and a second one well past the time that makes two one; its exit
// status. `placed` counts what it put in place, through a pipe.
int runWithDoubleCtrlC(const std::vector<std::string>& args, int stopAt, int* placed = nullptr) {
  int names[2];
  if (pipe(names) != 0) return -1;
  const pid_t child = fork();
  if (child == 0) {
    close(names[0]);
    // What it says is not what is tested: its exit status and its files are.
    if (const int quiet = open("/dev/null", O_WRONLY); quiet >= 0) dup2(quiet, STDERR_FILENO);
    int count = 0;
    setPlacementProbe([&](const std::string&) {
      const char mark = 'p';
      if (write(names[1], &mark, 1) != 1) _exit(125);
      if (++count != stopAt) return;
      raise(SIGINT);
      // Past the window within which a second signal is the first delivered again.
      const timespec pause{0, 300'000'000};
      nanosleep(&pause, nullptr);
      raise(SIGINT);
      _exit(124);  // the second ends the program before this
    });
    std::ostringstream out, err;
    _exit(host::runHost(args, out, err));
  }
  close(names[1]);
  int count = 0;
  char mark = 0;
  while (read(names[0], &mark, 1) == 1) ++count;
  close(names[0]);
  int status = 0;
  waitpid(child, &status, 0);
  if (placed) *placed = count;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
}

// A plan on a copy never run: its first write turns the project database to a log and numbers
// the batches. Stopped by a second Ctrl-C at the first file it puts in place, and at the last,
// the program ends cancelled with every file as it was.
TEST(HostProjectGuardTest, ASecondCtrlCLateInTheWritesLeavesEveryFileAsItWas) {
  for (const std::vector<std::string>& call : {std::vector<std::string>{"plan", "1"}, {"simulate", "1"}}) {
    SCOPED_TRACE(call[0]);
    int placements = 0;
    {
      test::DemoCopy demo;
      ASSERT_EQ(runWithDoubleCtrlC(test::demoArguments(demo, call), 0, &placements), host::kExitOk);
      ASSERT_GT(placements, 0);
    }
    for (const int stopAt : {1, placements}) {
      SCOPED_TRACE(stopAt);
      test::DemoCopy demo;
      const test::DemoFiles before = test::filesOf(demo);
      EXPECT_EQ(runWithDoubleCtrlC(test::demoArguments(demo, call), stopAt), host::kExitCancelled);
      EXPECT_EQ(test::changedFiles(before, test::filesOf(demo)), "");
      EXPECT_EQ(test::queryText(demo.projectPath(), "PRAGMA journal_mode"), "delete");
    }
  }
}

// A disk too full for the copy of what a call changes: the call refuses before the file
// changes, names why, and leaves every file as it was; with room, the same call runs.
TEST(HostProjectGuardTest, ACopyThatCannotBeMadeRefusesTheCallNamingWhy) {
  test::DemoCopy demo;
  const test::DemoFiles before = test::filesOf(demo);
  std::vector<std::string> refused;
  dao::WriteGuard::setCopyFault([&](const std::string& path) {
    refused.push_back(path);
    return true;
  });
  const test::HostRun run = test::runDemoCommand(demo, {"simulate", "1"});
  dao::WriteGuard::setCopyFault(nullptr);
  ASSERT_FALSE(refused.empty());
  EXPECT_NE(run.code, host::kExitOk);
  EXPECT_NE(run.code, host::kExitErrors);
  EXPECT_NE(run.err.find("batchwright: cannot keep " + refused.front() +
                         " as it was, so it is not changed: No space left on device"),
            std::string::npos)
      << run.err;
  EXPECT_EQ(test::changedFiles(before, test::filesOf(demo)), "");
  EXPECT_EQ(test::runDemoCommand(demo, {"simulate", "1"}).code, host::kExitOk);
}

}  // namespace
}  // namespace bw
