/*
 * Exercises how a Database keeps parsed statements for reuse, and how it keeps the rows of a
 * select while a read transaction is held. Two counters make this visible: the parse count rises
 * when SQL text is really parsed, the prepare count also when a kept statement serves. What is
 * kept must not outlive its truth, so tables, columns and stored queries are changed between uses,
 * partly by a second connection. The tests share no fixture; each makes its own file and then
 * opens a database on it.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <memory>
#include <string>
#include <vector>

#include "OperationSets.h"
#include "platform/dao/DaoException.h"
#include "platform/dao/QueryDef.h"
#include "platform/dao/Transaction.h"

namespace bw::test {
namespace {

// A second connection of the test's own, as another program writes the file.
class OtherConnection {
 public:
  explicit OtherConnection(const std::string& path) { sqlite3_open(path.c_str(), &db_); }
  ~OtherConnection() { sqlite3_close(db_); }
  // A copy would close the same connection a second time, so copying is ruled out.
  OtherConnection(const OtherConnection&) = delete;
  OtherConnection& operator=(const OtherConnection&) = delete;
  // A failed ASSERT leaves just this function; the calling test is marked as failed but runs on.
  void run(const char* sql) { ASSERT_EQ(sqlite3_exec(db_, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db_); }

 private:
  sqlite3* db_ = nullptr;
};

TEST(StatementReuseTest, AReopenedSetAndARepeatedActionParseTheirSqlOnce) {
  StepFile file;
  dao::Database db;
  db.Open(file.path);
  OperationByIdSet set;
  set.SetDatabase(&db);
  set.m_OPID = 7;
  set.Open();
  set.Close();
  // Both counts are taken after a first open and close, when the select has been parsed and its
  // statement given back.
  const long parsed = db.GetParseCount();
  const long prepared = db.GetPrepareCount();
  for (long id : {8L, 9L}) {
    set.m_OPID = id;
    set.Open();
    EXPECT_EQ(set.m_OperationID, id);
    set.Close();
  }
  // The text stays the same and the number is bound to the placeholder, so three runs need one
  // parse. With the two opens above they make the five preparations expected below.
  for (int i = 0; i < 3; ++i) db.Execute("UPDATE Operation SET Priority = ? WHERE OperationID = 8", {i});
  EXPECT_EQ(db.GetParseCount(), parsed + 1) << "the update parsed once, the select not again";
  EXPECT_EQ(db.GetPrepareCount(), prepared + 5) << "every open and action still counts as one";
  EXPECT_EQ(queryLong(file.path, "SELECT Priority FROM Operation WHERE OperationID = 8"), 2);
}

// Hundreds of sets of one text open at once and then closed leave room for the statements of
// other texts: a set of another text closed after them and opened again parses nothing.
TEST(StatementReuseTest, ManySetsOfOneTextClosedTogetherLeaveRoomForOtherTexts) {
  StepFile file;
  dao::Database db;
  db.Open(file.path);
  OperationByIdSet other;
  other.SetDatabase(&db);
  other.m_OPID = 7;
  // Opened before the many sets and closed after them, so its statement is given back when those
  // 300 have already claimed their places.
  other.Open();
  {
    std::vector<std::unique_ptr<OperationSet>> many;
    for (int i = 0; i < 300; ++i) {  // more than a connection keeps idle
      many.push_back(std::make_unique<OperationSet>());
      many.back()->SetDatabase(&db);
      many.back()->Open(dao::OpenType::Dynaset, "SELECT * FROM Operation WHERE OperationID = 8");
    }
  }  // all closed together
  other.Close();
  const long parsed = db.GetParseCount();
  // A different parameter value must still find the kept statement, as the value is no part of the
  // text.
  other.m_OPID = 9;
  other.Open();
  EXPECT_EQ(other.m_OperationID, 9);
  other.Close();
  OperationSet again;
  again.SetDatabase(&db);
  again.Open(dao::OpenType::Dynaset, "SELECT * FROM Operation WHERE OperationID = 8");
  EXPECT_FALSE(again.IsEOF());
  EXPECT_EQ(db.GetParseCount(), parsed) << "both texts found a kept statement";
}

TEST(StatementReuseTest, ASetOpenedAfterAnotherConnectionChangedTheTableSeesItsColumnsNow) {
  StepFile file;
  dao::Database db;
  db.Open(file.path);
  OperationSet set;
  set.SetDatabase(&db);
  set.Open(dao::OpenType::Dynaset, "SELECT * FROM Operation WHERE OperationID = 7");
  set.Close();
  OtherConnection other(file.path);
  other.run("ALTER TABLE Operation DROP COLUMN Duration");
  // The kept statement named the dropped column: the set must not bind to it.
  EXPECT_THROW(set.Open(dao::OpenType::Dynaset, "SELECT * FROM Operation WHERE OperationID = 7"), dao::DaoException);
  // SQLite adds the column at the end of the table, so its position has changed as well. The 12.5
  // can come just from the new column, since row 7 held 1800 in the old one.
  other.run("ALTER TABLE Operation ADD COLUMN Duration REAL DEFAULT 12.5");
  set.Open(dao::OpenType::Dynaset, "SELECT * FROM Operation WHERE OperationID = 7");
  EXPECT_EQ(set.m_VantrelLabel, "Charge water");
  EXPECT_DOUBLE_EQ(set.m_Duration, 12.5);
}

// A table opened by its name is found as the file now has it: after another connection
// renamed it away and back, and after this connection made a table it once looked for.
TEST(StatementReuseTest, ATableOpenedByNameIsLookedUpAgainAfterTheSchemaChanged) {
  StepFile file;
  dao::Database db;
  db.Open(file.path);
  OperationSet set;
  set.SetDatabase(&db);
  set.Open(dao::OpenType::Dynaset, "[Operation]");
  set.Close();
  OtherConnection other(file.path);
  other.run("ALTER TABLE Operation RENAME TO Moved");
  EXPECT_THROW(set.Open(dao::OpenType::Dynaset, "[Operation]"), dao::DaoException);
  other.run("ALTER TABLE Moved RENAME TO Operation");
  // The lower-case name must find the table too, after the lookup failed while it was called
  // Moved.
  set.Open(dao::OpenType::Dynaset, "[operation]");
  EXPECT_FALSE(set.IsEOF());
  set.Close();

  OperationLabelSet labels;
  labels.SetDatabase(&db);
  // This failed lookup must not be remembered, because the same connection creates the table next.
  EXPECT_THROW(labels.Open(dao::OpenType::Dynaset, "[Labels]"), dao::DaoException);
  db.Execute("CREATE TABLE Labels AS SELECT * FROM Operation");
  labels.Open(dao::OpenType::Dynaset, "[Labels]");
  EXPECT_FALSE(labels.IsEOF());
}

TEST(StatementReuseTest, KeptTransactionStatementsCommitAndRollBackAgainAndHoldNoLock) {
  StepFile file;
  dao::Database db;
  db.Open(file.path);
  db.BeginTrans();
  db.Execute("DELETE FROM Operation WHERE OperationID = 9");
  db.CommitTrans();
  // The same transaction statements, kept, once more.
  db.BeginTrans();
  // The inner level's Rollback brings row 8 back while the outer level still commits. Row 9 went
  // in the first transaction, so 7 and 8 remain.
  db.BeginTrans();
  db.Execute("DELETE FROM Operation WHERE OperationID = 8");
  db.Rollback();
  db.CommitTrans();
  EXPECT_EQ(db.GetTransactionDepth(), 0);
  EXPECT_EQ(queryText(file.path, "SELECT group_concat(OperationID) FROM Operation"), "7,8");
  OtherConnection other(file.path);
  other.run("DELETE FROM Operation");  // no lock of this connection is left behind
}

TEST(StatementReuseTest, AReadTransactionSeesOneStateAndHoldsItsReadsUntilItsEnd) {
  StepFile file;
  OtherConnection other(file.path);
  // A file written before is in WAL mode, where another connection writes while reads are
  // held (one never written keeps its rollback journal until its first change).
  other.run("PRAGMA journal_mode=WAL");
  dao::Database db;
  db.Open(file.path);
  OperationByIdSet set;
  set.SetDatabase(&db);
  set.m_OPID = 7;
  {
    const dao::ReadTransaction reads(&db);
    EXPECT_TRUE(db.HoldsReads());
    set.Open();
    EXPECT_EQ(set.m_VantrelLabel, "Charge water");
    // Committed while the read transaction is open. The Requery that follows runs inside it and
    // must still give the old label.
    other.run("UPDATE Operation SET VantrelLabel = 'Charge acid' WHERE OperationID = 7");
    set.Requery();
    EXPECT_EQ(set.m_VantrelLabel, "Charge water") << "what another connection commits is not seen meanwhile";
    {
      // The nested object adds no level of its own, and its end must not end the outer one, which
      // is checked right after this block.
      const dao::ReadTransaction nested(&db);
      EXPECT_EQ(db.GetTransactionDepth(), 1) << "a transaction already open serves";
    }
    EXPECT_TRUE(db.HoldsReads());
  }
  EXPECT_FALSE(db.HoldsReads());
  EXPECT_EQ(db.GetTransactionDepth(), 0);
  // With the transaction over, the same Requery now reads the other connection's label.
  set.Requery();
  EXPECT_EQ(set.m_VantrelLabel, "Charge acid");

  // Writes made meanwhile are committed with it.
  {
    const dao::ReadTransaction reads(&db);
    db.Execute("UPDATE Operation SET Priority = 11 WHERE OperationID = 7");
  }
  EXPECT_EQ(queryLong(file.path, "SELECT Priority FROM Operation WHERE OperationID = 7"), 11);
  // A null database is accepted: neither making the object nor ending it may fail.
  const dao::ReadTransaction none(nullptr);
}

TEST(StatementReuseTest, AStoredQueryHeldForTheReadsIsReadAgainAfterAWrite) {
  StepFile file;
  dao::Database db;
  db.Open(file.path);
  const dao::ReadTransaction reads(&db);
  OperationLabelSet set;
  set.SetDatabase(&db);
  set.Open(dao::OpenType::Dynaset, "[QryOperationWithUnitProcedure]");
  EXPECT_EQ(set.GetRecordCount(), 3);
  set.Close();
  const long parsed = db.GetParseCount();
  // Replaces the stored query's own text through the connection that holds it. The old text gives
  // three rows and the new one gives row 9 alone, so a text kept from the first Open would show in
  // the count.
  db.Execute("UPDATE QueryDefs SET Sql = 'SELECT OperationID, VantrelLabel FROM Operation WHERE OperationID = 9' "
             "WHERE Name = 'QryOperationWithUnitProcedure'");
  dao::QueryDef query(&db);
  query.Open("QryOperationWithUnitProcedure");
  set.Open(query);
  EXPECT_EQ(set.GetRecordCount(), 1);
  EXPECT_EQ(set.m_OperationID, 9);
  EXPECT_GT(db.GetParseCount(), parsed);
}

// The two columns in the other order: as many bindings as OperationLabelSet, other names.
class LabelFirstSet : public dao::Recordset {
 public:
  std::string m_VantrelLabel;
  long m_OperationID = 0;
  // The class names no SQL of its own, so the test hands the text to Open.
  void DoFieldExchange(dao::FieldExchange& fx) override {
    DFX_Text(fx, "[VantrelLabel]", m_VantrelLabel);
    DFX_Long(fx, "[OperationID]", m_OperationID);
  }
};

TEST(StatementReuseTest, SetsOfOtherBindingsOnOneKeptStatementEachFindTheirOwnColumns) {
  StepFile file;
  dao::Database db;
  db.Open(file.path);
  const std::string sql = "SELECT VantrelLabel, OperationID FROM Operation WHERE OperationID = 9";
  // Generic because the two set classes have their members in common by name but not through a
  // shared base; auto&& lets it take the temporaries passed below.
  const auto expectRow = [&](auto&& set) {
    set.SetDatabase(&db);
    set.Open(dao::OpenType::Dynaset, sql);
    EXPECT_EQ(set.m_OperationID, 9);
    EXPECT_EQ(set.m_VantrelLabel, "x' OR '1'='1");
    set.Close();
  };
  // In the second round each set returns to the statement after the other class has used it.
  // Column positions kept from the other class would put the label where the key belongs. Four
  // opens in all must add up to one parse.
  for (int round = 0; round < 2; ++round) {
    expectRow(OperationLabelSet());
    expectRow(LabelFirstSet());
  }
  EXPECT_EQ(db.GetParseCount(), 1) << "one statement served both sets";
}

TEST(StatementReuseTest, AKeptActionRunsAgainAfterItFailedAndAfterAnotherConnectionChangedTheTable) {
  StepFile file;
  dao::Database db;
  db.Open(file.path);
  const std::string insert = "INSERT INTO Operation (OperationID, VantrelLabel) VALUES (?, ?)";
  // Execute returns the number of rows changed, here one.
  EXPECT_EQ(db.Execute(insert, {100, "Cool"}), 1);
  EXPECT_THROW(db.Execute(insert, {100, "Cool again"}), dao::DaoException) << "the key is taken";
  // Follows the failed insert directly: the kept statement must be ready for new values after an
  // error.
  EXPECT_EQ(db.Execute(insert, {101, "Stir"}), 1);
  // Two placeholders and one value: the call throws and does not fill the gap with NULL or with
  // the text of the run before.
  EXPECT_THROW(db.Execute(insert, {102}), dao::DaoException) << "a value short";
  OtherConnection other(file.path);
  other.run("DELETE FROM Operation WHERE OperationID = 101");  // the failures left no lock behind
  const std::string update = "UPDATE Operation SET Priority = ? WHERE OperationID = ?";
  EXPECT_EQ(db.Execute(update, {4, 100}), 1);
  other.run("ALTER TABLE Operation DROP COLUMN Priority");
  EXPECT_THROW(db.Execute(update, {5, 100}), dao::DaoException) << "the column is gone";
  other.run("ALTER TABLE Operation ADD COLUMN Priority INTEGER");
  // The text that failed while the column was missing works again once it is back.
  EXPECT_EQ(db.Execute(update, {6, 100}), 1);
  // Row 101 was deleted and 102 never inserted, so row 100 alone is left, with the 6 of the last
  // successful update.
  EXPECT_EQ(queryText(file.path, "SELECT group_concat(OperationID || ' ' || VantrelLabel || ' ' || Priority) FROM "
                                 "Operation WHERE OperationID >= 100"),
            "100 Cool 6");
}

// Trace callback for SQLITE_TRACE_STMT, called as a statement starts to run: count is the pointer
// given at registration and statement the one being run. It goes by the text, so an UPDATE
// Operation is not counted, but a DELETE FROM Operation would be.
int countSelects(unsigned, void* count, void* statement, void*) {
  if (std::string(sqlite3_sql(static_cast<sqlite3_stmt*>(statement))).find("FROM Operation") != std::string::npos)
    ++*static_cast<int*>(count);
  return 0;
}

TEST(StatementReuseTest, AHeldReadAnswersTheSameSelectAgainFromItsRowsUntilTheConnectionWrites) {
  StepFile file;
  dao::Database db;
  db.Open(file.path);
  int selects = 0;
  sqlite3_trace_v2(db.handle(), SQLITE_TRACE_STMT, &countSelects, &selects);
  const dao::ReadTransaction reads(&db);
  OperationByIdSet set;
  set.SetDatabase(&db);
  // The third and fourth opens repeat parameter values already read, so the held rows answer them
  // and two selects reach SQLite for four opens.
  for (long id : {7L, 8L, 7L, 8L}) {
    set.m_OPID = id;
    set.Open();
    EXPECT_EQ(set.m_OperationID, id);
    set.Close();
  }
  EXPECT_EQ(selects, 2) << "each operation's row read once";
  set.m_OPID = 7;
  set.Open();
  // This open is answered from held rows, which must carry the null state of the fields as well as
  // their values.
  EXPECT_FALSE(set.IsFieldNull(&set.m_Duration));
  set.Edit();
  set.m_VantrelLabel = "Charge acid";
  set.Update();
  set.Close();
  // Reset here because the edit above may run selects of its own; the count below must cover the
  // next Open alone.
  selects = 0;
  set.Open();
  EXPECT_EQ(set.m_VantrelLabel, "Charge acid");
  EXPECT_EQ(selects, 1) << "read again after the write";
  // The counter is a local declared after db and so is destroyed before it. Taking the callback
  // off keeps the connection from using the counter once it is gone.
  sqlite3_trace_v2(db.handle(), 0, nullptr, nullptr);
}

}  // namespace
}  // namespace bw::test
