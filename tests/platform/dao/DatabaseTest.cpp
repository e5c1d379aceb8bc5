/*
 * Exercises the SQLite data access on real files in temporary folders: opening, journal modes,
 * locks, transactions, stored queries and schema lookup. Most tests work on a file through
 * dao::Database and then check it with queryText or queryLong, which take the path instead of the
 * open object and so show what reached the file. Failures arrive as DaoException and are noted in
 * FailureLog as well. Recordsets hang on their Database, which closes them when it is closed or
 * destroyed.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <optional>

#include "OperationSets.h"
#include "platform/dao/DaoException.h"
#include "platform/dao/FailureLog.h"
#include "platform/dao/QueryDef.h"

namespace bw::test {
namespace {

// Returns "opened" on success and the exception's description otherwise, and checks that a failed
// Open leaves the object closed.
std::string openError(const std::string& path, bool readOnly = false) {
  dao::Database db;
  try {
    db.Open(path, readOnly);
  } catch (const dao::DaoException& e) {
    EXPECT_FALSE(db.IsOpen());
    return e.description();
  }
  return "opened";
}

TEST(DatabaseTest, RefusesFilesThatAreNoDatabaseAndNamesThem) {
  TempDir dir;
  // SQLite itself takes an empty file for a new, empty database, so this refusal has to come from
  // the layer above it.
  writeFile(dir.file("empty.db"), "");
  writeFile(dir.file("text.db"), "Step;Name\n1;Reaction\n");
  struct Case {
    std::string path;
    std::string reason;
  };
  const Case cases[] = {
      {dir.file("missing.db"), "the file does not exist"},
      {dir.file("empty.db"), "the file is empty"},
      {dir.file("text.db"), "file is not a database"},
      {dir.path(), "it is not a file"},
      {"", "no file name given"},
  };
  for (const Case& c : cases) {
    // Opening for writing must refuse the same files: SQLite's usual mode would create the missing
    // one.
    for (bool readOnly : {false, true}) {
      const std::string error = openError(c.path, readOnly);
      EXPECT_NE(error.find(c.reason), std::string::npos) << error;
      if (!c.path.empty()) {
        EXPECT_NE(error.find("'" + c.path + "'"), std::string::npos) << error;
      }
    }
  }
  EXPECT_EQ(openError(dir.file("missing.db")).find("opened"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(dir.file("missing.db"))) << "nothing is created";
}

TEST(DatabaseTest, EveryFailureIsNotedWithItsFileAndReasonAlsoWhenCaught) {
  TempDir dir;
  writeFile(dir.file("text.db"), "Step;Name\n1;Reaction\n");
  const std::string good = makeDatabase(dir.file("good.db"), "step");
  // The count serves as a mark: firstSince(mark) passes over whatever earlier tests have noted.
  const unsigned long mark = dao::FailureLog::count();
  EXPECT_NE(openError(dir.file("text.db")), "opened");
  std::optional<dao::Failure> first = dao::FailureLog::firstSince(mark);
  ASSERT_TRUE(first.has_value());
  EXPECT_EQ(first->file, dir.file("text.db"));
  EXPECT_EQ(first->reason, "file is not a database");

  const unsigned long again = dao::FailureLog::count();
  dao::Database db;
  db.Open(good, true);
  // A failing statement is noted under its file just like a failing Open, even though the
  // exception is caught here.
  EXPECT_THROW(db.Execute("SELECT * FROM NoSuchTable"), dao::DaoException);
  first = dao::FailureLog::firstSince(again);
  ASSERT_TRUE(first.has_value());
  EXPECT_EQ(first->file, good);
  EXPECT_EQ(first->reason, "no such table: NoSuchTable");
  EXPECT_FALSE(dao::FailureLog::firstSince(dao::FailureLog::count()).has_value());
}

TEST(DatabaseTest, ReadingOrWritingOnceLeavesASharedFileAsItsJournalModeHadIt) {
  TempDir dir;
  const std::string shared = makeDatabase(dir.file("equipment.db"), "step", "CREATE TABLE Unit (ID INTEGER);");
  {
    dao::Database reader;
    reader.Open(shared, true);
    reader.Execute("SELECT * FROM Unit");
    // The read-only connection must refuse this row, which is why the ID read at the end is 2.
    EXPECT_THROW(reader.Execute("INSERT INTO Unit VALUES (1)"), dao::DaoException);
    dao::Database writer;
    // Open would turn the file to WAL mode with the first commit; this way of opening leaves it in
    // "delete" mode.
    writer.OpenKeepingJournal(shared);
    writer.Execute("INSERT INTO Unit VALUES (2)");
  }
  EXPECT_EQ(queryText(shared, "PRAGMA journal_mode"), "delete");
  EXPECT_EQ(queryLong(shared, "SELECT ID FROM Unit"), 2);
  // Both connections are closed by now, so a side file found here would have been left behind for
  // good.
  for (const char* suffix : {"-wal", "-shm", "-journal"})
    EXPECT_FALSE(std::filesystem::exists(shared + suffix)) << suffix;
}

TEST(DatabaseTest, AFileNameThatLooksLikeAUriIsAPlainPath) {
  TempDir dir;
  const std::string cwd = std::filesystem::current_path();
  // Only a name that starts with "file:" could be taken for a URI, so the file has to be opened by
  // its relative name from inside its folder.
  std::filesystem::current_path(dir.path());
  makeDatabase(dir.file("file:x.db"), "step");
  dao::Database db;
  EXPECT_NO_THROW(db.Open("file:x.db"));
  db.Close();
  // The working directory belongs to the whole process, so it is put back for later tests and
  // before the folder is removed.
  std::filesystem::current_path(cwd);
}

// Opened for writing, a file keeps every byte, its header's journal mode included, until a
// change to it is committed: reads, a transaction rolled back and one that changed nothing
// leave it as it was. From its first commit on it is in WAL mode, where a reader never locks
// out a writer.
TEST(DatabaseTest, AFileTurnsToWalModeOnlyOnceAChangeIsCommitted) {
  TempDir dir;
  const std::string project = makeDatabase(dir.file("project.db"), "project", "CREATE TABLE Step (StepID INTEGER PRIMARY KEY, Name TEXT); INSERT INTO Step VALUES (1, 'A');");
  const std::string results = makeDatabase(dir.file("results.db"), "results", "CREATE TABLE Copy (StepID INTEGER, Name TEXT);");
  const std::string asMade = readFile(project);
  dao::Database projectDb, resultsDb;
  projectDb.Open(project);
  projectDb.Execute("SELECT Name FROM Step");
  projectDb.BeginTrans();
  projectDb.Execute("UPDATE Step SET Name = ? WHERE StepID = ?", {"X", 1});
  projectDb.Rollback();
  // A transaction that only reads has nothing to commit, so even CommitTrans must not cause the
  // switch.
  projectDb.BeginTrans();
  projectDb.Execute("SELECT count(*) FROM Step");
  projectDb.CommitTrans();
  // Closed before the comparison, so that whatever closing might write is compared too.
  projectDb.Close();
  EXPECT_TRUE(readFile(project) == asMade) << "a file that took no change changed";

  projectDb.Open(project);
  projectDb.BeginTrans();
  // Setting 'A' to 'A' still writes the row, so this commit counts as a change and turns the file
  // to WAL mode.
  projectDb.Execute("UPDATE Step SET Name = ? WHERE StepID = ?", {"A", 1});
  projectDb.CommitTrans();
  EXPECT_EQ(queryText(project, "PRAGMA journal_mode"), "wal");

  resultsDb.Open(results);
  // Should the write below be locked out, it fails after 50 milliseconds instead of holding up the
  // run.
  projectDb.SetBusyTimeout(50);
  // The results database attaches the project file and holds a transaction that has read it.
  resultsDb.Execute("ATTACH DATABASE ? AS project", {project});
  resultsDb.BeginTrans();
  // The read keeps a lock on the project file until the transaction ends; with a rollback journal
  // that would stop the other connection's commit.
  resultsDb.Execute("INSERT INTO Copy SELECT StepID, Name FROM project.Step");
  // A write to the project database through its own connection still goes through.
  EXPECT_NO_THROW(projectDb.Execute("UPDATE Step SET Name = ? WHERE StepID = ?", {"B", 1}));
  resultsDb.CommitTrans();
  // SQLite does not detach a database inside a transaction, so the commit has to come first.
  resultsDb.Execute("DETACH DATABASE project");
  EXPECT_EQ(queryText(project, "SELECT Name FROM Step"), "B");
  // The copy was made before the update, so it holds 'A' while the project file already says 'B'.
  EXPECT_EQ(queryText(results, "SELECT Name FROM Copy"), "A");
}

// A change written outside a transaction is committed at once: so is the switch.
TEST(DatabaseTest, AChangeOutsideATransactionTurnsTheFileToWalMode) {
  TempDir dir;
  const std::string project = makeDatabase(dir.file("project.db"), "project", "CREATE TABLE Step (StepID INTEGER PRIMARY KEY, Name TEXT);");
  dao::Database db;
  db.Open(project);
  db.Execute("INSERT INTO Step VALUES (?, ?)", {1, "A"});
  EXPECT_EQ(queryText(project, "PRAGMA journal_mode"), "wal");
}

TEST(DatabaseTest, ALockedFileFailsAfterTheBusyTimeout) {
  StepFile file;
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(file.path.c_str(), &other), SQLITE_OK);
  // An exclusive lock keeps readers out too, and this locking mode holds it until the connection
  // is closed.
  ASSERT_EQ(sqlite3_exec(other, "PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr), SQLITE_OK);
  dao::Database db;
  // Set before Open, because it is Open itself that runs into the lock.
  db.SetBusyTimeout(20);
  try {
    db.Open(file.path);
    ADD_FAILURE() << "opened a locked file";
  } catch (const dao::DaoException& e) {
    EXPECT_NE(e.description().find("database is locked"), std::string::npos) << e.description();
  }
  // Closing the connection ends its transaction and frees the file; the same Database object can
  // then be opened despite its earlier failure.
  sqlite3_close(other);
  EXPECT_NO_THROW(db.Open(file.path));
}

TEST(DatabaseTest, ExecuteRunsOneStatementWithItsValuesBound) {
  StepFile file;
  dao::Database db;
  db.Open(file.path);
  // Returns the number of rows changed: operations 7 and 8 belong to unit procedure 1, so 2.
  EXPECT_EQ(db.Execute("UPDATE Operation SET Priority = ? WHERE UnitProcedureID = ?", {7, 1}), 2);
  EXPECT_THROW(db.Execute("UPDATE Operation SET Priority = 1; DROP TABLE Operation"), dao::DaoException);
  EXPECT_THROW(db.Execute("UPDATE Operation SET Priority = ?"), dao::DaoException);
  EXPECT_THROW(db.Execute("UPDATE Operation SET Priority = 1", {2}), dao::DaoException);
  // Both rows still hold 7, so none of the refused calls changed anything, not even the first
  // statement of the pair.
  EXPECT_EQ(queryLong(file.path, "SELECT count(*) FROM Operation WHERE Priority = 7"), 2);
}

TEST(DatabaseTest, TransactionsCommitRollBackAndNest) {
  StepFile file;
  dao::Database db;
  db.Open(file.path);
  const auto count = [&] { return queryLong(file.path, "SELECT count(*) FROM Operation"); };

  db.BeginTrans();
  db.Execute("DELETE FROM Operation WHERE OperationID = 7");
  db.Rollback();
  EXPECT_EQ(count(), 3);

  db.BeginTrans();
  db.Execute("DELETE FROM Operation WHERE OperationID = 7");
  // The inner level works like a savepoint: its rollback brings back 8 and lowers the depth from 2
  // to 1, while the deletion of 7 waits for the outer commit. That leaves 8 and 9.
  db.BeginTrans();
  db.Execute("DELETE FROM Operation WHERE OperationID = 8");
  db.Rollback();  // only the inner part
  EXPECT_EQ(db.GetTransactionDepth(), 1);
  db.CommitTrans();
  EXPECT_EQ(count(), 2);
  EXPECT_EQ(queryText(file.path, "SELECT group_concat(OperationID) FROM Operation"), "8,9");

  // With no transaction open, both calls throw instead of doing nothing.
  EXPECT_THROW(db.CommitTrans(), dao::DaoException);
  EXPECT_THROW(db.Rollback(), dao::DaoException);

  // Writes of a recordset take part in the transaction.
  OperationSet set;
  set.SetDatabase(&db);
  set.Open();
  db.BeginTrans();
  set.AddNew();
  set.m_VantrelLabel = "rolled back";
  set.Update();
  db.Rollback();
  // Update had written the new row, but inside the transaction, so the rollback took it away and 8
  // and 9 remain.
  EXPECT_EQ(count(), 2);
}

TEST(DatabaseTest, ClosingOrDestroyingTheDatabaseClosesItsSets) {
  StepFile file;
  OperationSet set;
  {
    dao::Database db;
    db.Open(file.path);
    set.SetDatabase(&db);
    set.Open();
    db.Close();
    EXPECT_FALSE(set.IsOpen());
    // The set still knows its database after Close but cannot open on it; once the database is
    // open again, Open works without another SetDatabase.
    EXPECT_THROW(set.Open(), dao::DaoException);
    db.Open(file.path);
    set.Open();
    EXPECT_TRUE(set.IsOpen());
  }
  EXPECT_FALSE(set.IsOpen());
  // The set outlives its database here, so the pointer must be cleared or it would dangle.
  EXPECT_EQ(set.GetDatabase(), nullptr);
}

TEST(DatabaseTest, QueryDefsExecuteActionQueriesWithNamedValues) {
  StepFile file;
  dao::Database db;
  db.Open(file.path);
  dao::QueryDef query(&db);
  query.SetSQL("UPDATE Operation SET VantrelLabel = :Label WHERE OperationID = :OPID");
  // The name matches :Label without its brackets. The value is bound, not pasted into the SQL, so
  // the quote and the DROP TABLE end up as plain text in the row.
  query.SetParamValue("[Label]", "'); DROP TABLE Operation; --");
  query.SetParamValue("[OPID]", 8);
  EXPECT_EQ(query.Execute(), 1);
  EXPECT_EQ(queryText(file.path, "SELECT VantrelLabel FROM Operation WHERE OperationID = 8"), "'); DROP TABLE Operation; --");

  dao::QueryDef missing(&db);
  // A name that QueryDefs does not hold fails at Open, not later at Execute.
  EXPECT_THROW(missing.Open("QryNoSuchQuery"), dao::DaoException);
  dao::QueryDef select(&db);
  select.Open("QryOperationForOperationID");
  EXPECT_THROW(select.Execute(), dao::DaoException) << "a select is opened, not executed";
  dao::QueryDef unbound(&db);
  unbound.SetSQL("DELETE FROM Operation WHERE OperationID = :OPID");
  // A parameter without a value is an error and is not quietly bound as null.
  EXPECT_THROW(unbound.Execute(), dao::DaoException);
  EXPECT_EQ(queryLong(file.path, "SELECT count(*) FROM Operation"), 3);
}

TEST(DatabaseTest, TablesAndColumnsAreFoundIgnoringCaseAsTheFileNowSpellsThem) {
  StepFile file;
  runSql(file.path,
         "CREATE TABLE \"Mixed Case\" (A INTEGER, bB TEXT, PRIMARY KEY (bB, A)) WITHOUT ROWID;"
         "CREATE VIEW Shown AS SELECT 1 AS x");
  dao::Database db;
  db.Open(file.path);
  const std::optional<dao::Database::TableInfo> operation = db.findTable("operation");
  ASSERT_TRUE(operation);
  EXPECT_EQ(operation->name, "Operation");
  EXPECT_TRUE(operation->hasRowid);
  EXPECT_FALSE(operation->view);
  const std::optional<dao::Database::TableInfo> mixed = db.findTable("MIXED case");
  ASSERT_TRUE(mixed);
  EXPECT_EQ(mixed->name, "Mixed Case");
  EXPECT_FALSE(mixed->hasRowid);
  const std::optional<dao::Database::TableInfo> shown = db.findTable("shown");
  ASSERT_TRUE(shown);
  EXPECT_TRUE(shown->view);
  // A view has no rowid, so code that addresses rows by it must check this flag first.
  EXPECT_FALSE(shown->hasRowid);
  // SQLite's own schema tables count as not found, just like an unknown or empty name.
  for (const char* none : {"sqlite_schema", "sqlite_master", "NoSuchTable", ""}) EXPECT_FALSE(db.findTable(none)) << none;

  const std::vector<dao::Database::ColumnInfo> columns = db.findColumns("mixed CASE");
  ASSERT_EQ(columns.size(), 2u);
  EXPECT_EQ(columns[0].name, "A");
  // Positions count from 1 in the order of the key, not of the columns: PRIMARY KEY (bB, A) puts
  // bB first and A second.
  EXPECT_EQ(columns[0].keyPosition, 2);
  EXPECT_EQ(columns[1].name, "bB");
  EXPECT_EQ(columns[1].keyPosition, 1);
  EXPECT_TRUE(db.findColumns("NoSuchTable").empty());

  // Another connection changes the schema: what was found before is found again as it now is.
  const std::size_t before = db.findColumns("Operation").size();
  // Asked before the table exists, so a remembered miss would show up as a failure further down.
  EXPECT_FALSE(db.findTable("later"));
  runSql(file.path, "ALTER TABLE Operation ADD COLUMN Extra TEXT; CREATE TABLE Later (x)");
  const std::vector<dao::Database::ColumnInfo> after = db.findColumns("OPERATION");
  ASSERT_EQ(after.size(), before + 1);
  EXPECT_EQ(after.back().name, "Extra");
  ASSERT_TRUE(db.findTable("later"));
  EXPECT_EQ(db.findTable("later")->name, "Later");
}

TEST(DatabaseTest, TablesWithOptionsOrQuotesInTheirNamesAreFoundAsTheyAre) {
  StepFile file;
  // Names with quotes, blanks and parentheses, and options after the closing parenthesis, are
  // where a simple reading of the CREATE TABLE text would go wrong.
  runSql(file.path,
         "CREATE TABLE Typed (a INTEGER PRIMARY KEY, b TEXT) STRICT;"
         "CREATE TABLE Keyed (k TEXT PRIMARY KEY, v REAL) WITHOUT ROWID, STRICT;"
         "CREATE TABLE \"It's (here)\" (\"x'y\" INTEGER, z);"
         "CREATE TABLE Spaced(a)   ;");
  dao::Database db;
  db.Open(file.path);
  struct Case {
    const char* asked;
    const char* name;
    bool hasRowid;
    std::vector<std::string> columns;
  };
  // STRICT alone keeps the rowid, as in Typed; Keyed loses it through WITHOUT ROWID.
  for (const Case& c : std::vector<Case>{{"typed", "Typed", true, {"a", "b"}},
                                         {"KEYED", "Keyed", false, {"k", "v"}},
                                         {"it's (HERE)", "It's (here)", true, {"x'y", "z"}},
                                         {"spaced", "Spaced", true, {"a"}}}) {
    const std::optional<dao::Database::TableInfo> table = db.findTable(c.asked);
    ASSERT_TRUE(table) << c.asked;
    EXPECT_EQ(table->name, c.name);
    EXPECT_EQ(table->hasRowid, c.hasRowid) << c.asked;
    EXPECT_FALSE(table->view);
    std::vector<std::string> columns;
    for (const dao::Database::ColumnInfo& column : db.findColumns(c.asked)) columns.push_back(column.name);
    EXPECT_EQ(columns, c.columns) << c.asked;
  }
  // The start of "It's (here)" is not a match, and the lone quote in the name must not upset the
  // lookup.
  EXPECT_FALSE(db.findTable("It's"));
  EXPECT_TRUE(db.findColumns("It's").empty());
}

}  // namespace
}  // namespace bw::test
