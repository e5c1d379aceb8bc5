// A program ended at once, its connections left open (a second Ctrl-C), leaves no log beside
// a file it writes whose log holds nothing the file lacks, and keeps the log where it does:
// either way the file holds every change that was committed.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "OperationSets.h"
#include "platform/dao/Database.h"
#include "platform/dao/WalFiles.h"

namespace bw::test {
namespace {

namespace fs = std::filesystem;

// In a child: commits rows 1 and 2 (the second while `reader`, when set, holds a read of the
// file from before it), then ends as the hard exit does, its connections open; whether that
// leaves the log is `logStays`.
void commitAndEndAtOnce(const std::string& path, bool reader, bool logStays) {
  const pid_t child = fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    dao::Database db;
    db.Open(path);
    db.BeginTrans();
    db.Execute("INSERT INTO Unit VALUES (1)");
    db.CommitTrans();  // the file is in WAL mode from here on
    dao::Database held;
    if (reader) {
      held.Open(path, true);
      held.BeginTrans();
      held.Execute("SELECT COUNT(*) FROM Unit");
    }
    db.BeginTrans();
    db.Execute("INSERT INTO Unit VALUES (2)");
    db.CommitTrans();
    db.BeginTrans();
    db.Execute("INSERT INTO Unit VALUES (3)");  // never committed
    dao::removeSettledWalFilesNow();
    _exit(fs::exists(path + "-wal") == logStays ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the log was " << (logStays ? "removed" : "left");
}

TEST(WalFilesTest, ALogThatHoldsNothingTheFileLacksGoesWithAProgramEndedAtOnce) {
  TempDir dir;
  const std::string path = makeDatabase(dir.file("project.db"), "project", "CREATE TABLE Unit (ID INTEGER);");
  commitAndEndAtOnce(path, false, false);
  for (const char* suffix : {"-wal", "-shm", "-journal"}) EXPECT_FALSE(fs::exists(path + suffix)) << suffix;
  EXPECT_EQ(queryText(path, "SELECT group_concat(ID) FROM Unit"), "1,2");
  EXPECT_EQ(queryText(path, "PRAGMA integrity_check"), "ok");
}

// A reader of the file from before the last commit keeps that commit in the log: the log
// stays, and the next opening of the file takes it up.
TEST(WalFilesTest, ALogThatHoldsACommitNotYetInTheFileStays) {
  TempDir dir;
  const std::string path = makeDatabase(dir.file("project.db"), "project", "CREATE TABLE Unit (ID INTEGER);");
  commitAndEndAtOnce(path, true, true);
  EXPECT_TRUE(fs::exists(path + "-wal"));
  EXPECT_EQ(queryText(path, "SELECT group_concat(ID) FROM Unit"), "1,2");
  EXPECT_EQ(queryText(path, "PRAGMA integrity_check"), "ok");
}

// Another program that has the file open uses its log too: the log stays, and what that
// program commits afterwards is in the file.
TEST(WalFilesTest, ALogAnotherProgramHoldsOpenStays) {
  TempDir dir;
  const std::string path = makeDatabase(dir.file("project.db"), "project", "CREATE TABLE Unit (ID INTEGER);");
  dao::Database other;
  other.Open(path);
  other.BeginTrans();
  other.Execute("INSERT INTO Unit VALUES (0)");
  other.CommitTrans();
  other.Execute("SELECT COUNT(*) FROM Unit");  // a read in WAL mode: it opens the log
  commitAndEndAtOnce(path, false, true);
  other.BeginTrans();
  other.Execute("INSERT INTO Unit VALUES (4)");
  other.CommitTrans();
  other.Close();
  EXPECT_EQ(queryText(path, "SELECT group_concat(ID) FROM Unit"), "0,1,2,4");
  EXPECT_EQ(queryText(path, "PRAGMA integrity_check"), "ok");
}

}  // namespace
}  // namespace bw::test
