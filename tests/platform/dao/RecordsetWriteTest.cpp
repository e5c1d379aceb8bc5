/*
 * Exercises writing through a Recordset: Edit or AddNew starts a change, assignments to the bound
 * members or SetFieldNull describe it, and Update writes it, while CancelUpdate or a move drops
 * it. The fixture's set and database do the writing, and the results are read back by the file's
 * path, so they show what reached the file. The same path serves to play another writer who
 * changes rows the set has already read. Further tests cover sets and databases that refuse
 * writes, values that Update refuses, and how long a bookmark lasts.
 */
#include <gtest/gtest.h>

#include "OperationSets.h"
#include "platform/dao/DaoException.h"
#include "platform/dao/QueryDef.h"

namespace bw::test {
namespace {

using dao::Compare;
using dao::Criterion;

class RecordsetWriteTest : public ::testing::Test {
 protected:
  void SetUp() override {
    db.Open(file.path);
    set.SetDatabase(&db);
  }
  // Reads by the file's path and not through db, so the result does not depend on what the set or
  // its database holds.
  std::string cell(const std::string& sql) { return queryText(file.path, sql); }

  // The set uses db and db has the file open; declared in this order, they are destroyed in the
  // reverse one.
  StepFile file;
  dao::Database db;
  OperationSet set;
};

TEST_F(RecordsetWriteTest, EditWritesOnlyChangedFieldsThroughToTheFile) {
  set.Open();
  ASSERT_TRUE(set.FindFirst(Criterion{"[OperationID]", Compare::Equal, 8}));
  // The set still holds 1 for this column. If Update wrote unchanged fields too, it would put the
  // 1 back over the 2.
  runSql(file.path, "UPDATE Operation SET UnitProcedureID = 2 WHERE OperationID = 8");  // another writer
  set.Edit();
  set.m_VantrelLabel = "Heat to reflux";
  set.m_Duration = 5400;
  EXPECT_TRUE(set.IsFieldDirty(&set.m_Duration));
  EXPECT_FALSE(set.IsFieldDirty(&set.m_Priority));
  set.Update();
  // Joining NULL with || makes the whole text NULL in SQLite, hence the ifnull around Priority.
  // The integer 5400 comes back as 5400.0 from the real column.
  EXPECT_EQ(cell("SELECT VantrelLabel || '|' || Duration || '|' || UnitProcedureID || '|' || ifnull(Priority, 'NULL') "
                 "FROM Operation WHERE OperationID = 8"),
            "Heat to reflux|5400.0|2|NULL");
  EXPECT_EQ(set.m_UnitProcedureID, 2) << "the row is read back after writing";
  EXPECT_TRUE(set.IsFieldNull(&set.m_Priority));
  // Moves off row 8 first, so that the bookmark has to bring the set back to it.
  set.MoveFirst();
  set.SetBookmark(set.GetLastModifiedBookmark());
  EXPECT_EQ(set.m_OperationID, 8);
}

// NULL and 0 are different values: an edit that writes 0 into a NULL number column writes
// 0, and a NULL column the edit leaves alone stays NULL.
TEST_F(RecordsetWriteTest, EditWritesZeroIntoANullColumn) {
  runSql(file.path, "UPDATE Operation SET UnitProcedureID = NULL, Duration = NULL, Priority = NULL, IsActive = NULL "
                    "WHERE OperationID = 8");
  set.Open();
  ASSERT_TRUE(set.FindFirst(Criterion{"[OperationID]", Compare::Equal, 8}));
  EXPECT_EQ(set.m_Duration, 0.0) << "read as the null value";
  set.Edit();
  // These members already read as 0 before the edit, so a comparison with the values read could
  // not reveal the assignments; the numbers must still count as written. The bool is different:
  // assigning false goes unnoticed and IsActive stays NULL in the text expected below.
  set.m_Duration = 0;
  set.m_Priority = 0;
  set.m_IsActive = false;
  EXPECT_TRUE(set.IsFieldDirty(&set.m_Duration));
  EXPECT_FALSE(set.IsFieldNull(&set.m_Priority));
  EXPECT_TRUE(set.IsFieldNull(&set.m_UnitProcedureID));
  EXPECT_FALSE(set.IsFieldDirty(&set.m_UnitProcedureID));
  set.Update();
  EXPECT_EQ(cell("SELECT ifnull(Duration, 'NULL') || '|' || ifnull(Priority, 'NULL') || '|' || "
                 "ifnull(UnitProcedureID, 'NULL') || '|' || ifnull(IsActive, 'NULL') FROM Operation WHERE OperationID = 8"),
            "0.0|0|NULL|NULL");
  EXPECT_EQ(set.m_UnitProcedureID, 0) << "the member holds the null value again";
  EXPECT_TRUE(set.IsFieldNull(&set.m_UnitProcedureID));

  // Marked as written, a member left alone writes its null value; a bool needs the mark.
  set.Edit();
  set.SetFieldNull(&set.m_UnitProcedureID, false);
  set.SetFieldNull(&set.m_IsActive, false);
  set.Update();
  EXPECT_EQ(cell("SELECT UnitProcedureID || '|' || IsActive FROM Operation WHERE OperationID = 8"), "0|0");
}

TEST_F(RecordsetWriteTest, AddNewNumbersTheKeyAndTheBookmarkReachesTheNewRow) {
  set.Open();
  set.MoveLast();
  set.AddNew();
  EXPECT_TRUE(set.IsFieldNull(&set.m_VantrelLabel));
  set.m_UnitProcedureID = 2;
  set.m_VantrelLabel = "Filter";
  set.m_StartDateTime = dao::DateTime::fromParts(2025, 1, 31, 23, 59, 59);
  // The key was left unset, so the row gets the next number after 9, which is 10.
  set.Update();
  EXPECT_EQ(set.m_OperationID, 9) << "the set stays where it was";
  EXPECT_EQ(set.GetRecordCount(), 4);
  set.SetBookmark(set.GetLastModifiedBookmark());
  EXPECT_EQ(set.m_OperationID, 10);
  EXPECT_EQ(set.m_VantrelLabel, "Filter");
  EXPECT_EQ(cell("SELECT StartDateTime FROM Operation WHERE OperationID = 10"), "2025-01-31 23:59:59");
  // Priority and IsActive were not assigned, yet they are stored as 0. A NULL in either would have
  // made the joined text NULL.
  EXPECT_EQ(cell("SELECT Priority || '/' || IsActive FROM Operation WHERE OperationID = 10"), "0/0");

  set.AddNew();  // an explicit key is kept
  set.m_OperationID = 42;
  set.Update();
  set.SetBookmark(set.GetLastModifiedBookmark());
  EXPECT_EQ(set.m_OperationID, 42);
  set.Requery();
  EXPECT_EQ(set.GetRecordCount(), 5);
  // Requery starts the set afresh and forgets which row was modified last.
  EXPECT_THROW(set.GetLastModifiedBookmark(), dao::DaoException);
}

// Past the end without reading: a row added and then deleted by another writer is not
// found gone (MoveLast would read it), and a pending AddNew is cancelled as by any move.
TEST_F(RecordsetWriteTest, MovePastLastEndsAtEOFWithoutReadingARow) {
  set.Open();
  set.AddNew();
  set.m_UnitProcedureID = 2;
  set.m_VantrelLabel = "Filter";
  set.Update();
  // The set still counts row 10 as its fourth row but has not read it since it was added.
  runSql(file.path, "DELETE FROM Operation WHERE OperationID = 10");
  set.AddNew();
  set.m_VantrelLabel = "Never written";
  set.MovePastLast();
  EXPECT_TRUE(set.IsEOF());
  EXPECT_FALSE(set.IsBOF());
  EXPECT_EQ(set.m_OperationID, 0);
  EXPECT_EQ(set.m_VantrelLabel, "");
  EXPECT_EQ(set.GetRecordCount(), 4) << "the added row was not read back";
  EXPECT_EQ(queryLong(file.path, "SELECT count(*) FROM Operation"), 3);
  // Stepping back meets row 10 first, finds it gone, drops it from the count and goes on to row 9.
  set.MovePrev();
  EXPECT_EQ(set.m_OperationID, 9) << "reading finds the added row gone";
  EXPECT_EQ(set.GetRecordCount(), 3);
}

TEST_F(RecordsetWriteTest, DeleteRemovesTheRowAndTheSetMovesPastIt) {
  set.Open();
  set.MoveNext();
  set.Delete();
  EXPECT_EQ(set.GetRecordCount(), 2);
  EXPECT_FALSE(set.IsEOF()) << "the deleted row stays current until the next move";
  // The deleted row holds the position but can no longer be edited.
  EXPECT_THROW(set.Edit(), dao::DaoException);
  // The step goes from the place of the deleted row 8 to row 9, so no row is skipped, and MovePrev
  // then passes over the gap to row 7.
  set.MoveNext();
  EXPECT_EQ(set.m_OperationID, 9);
  set.MovePrev();
  EXPECT_EQ(set.m_OperationID, 7);
  EXPECT_EQ(cell("SELECT group_concat(OperationID) FROM Operation"), "7,9");
  runSql(file.path, "DELETE FROM Operation WHERE OperationID = 7");
  // Row 7 is still current in the set, but the table no longer has it. A delete that reaches no
  // row must throw and not pass as done.
  EXPECT_THROW(set.Delete(), dao::DaoException) << "a row gone from the table is reported";
}

TEST_F(RecordsetWriteTest, DeletingEveryRowInALoopEndsAtEOF) {
  set.Open();
  // Bounds the loop, so a set that fails to reach EOF makes the test fail instead of hang. Three
  // rows need three passes.
  int guard = 0;
  while (!set.IsEOF() && ++guard < 10) {
    set.Delete();
    set.MoveNext();
  }
  EXPECT_TRUE(set.IsEOF());
  // A set emptied by deleting ends like one opened on no rows, with BOF and EOF both true.
  EXPECT_TRUE(set.IsBOF());
  EXPECT_EQ(queryLong(file.path, "SELECT count(*) FROM Operation"), 0);
}

TEST_F(RecordsetWriteTest, AStoredQueryOverOneTableIsUpdatable) {
  OperationByIdSet byId;
  byId.SetDatabase(&db);
  byId.m_OPID = 9;
  byId.Open();
  ASSERT_TRUE(byId.CanUpdate());
  byId.Edit();
  byId.m_Priority = 5;
  byId.Update();
  EXPECT_EQ(cell("SELECT Priority FROM Operation WHERE OperationID = 9"), "5");
  // The new row gets the key 10 although the query is open for 9: its condition limits the rows
  // read, not the rows that can be added.
  byId.AddNew();
  byId.m_VantrelLabel = "added through the query";
  byId.Update();
  EXPECT_EQ(cell("SELECT OperationID FROM Operation WHERE VantrelLabel = 'added through the query'"), "10");
}

TEST_F(RecordsetWriteTest, SetsThatCannotWriteRefuseWithTheReason) {
  struct Case {
    std::string sql;
    dao::OpenType type;
    std::string reason;
  };
  // In the last case the result has a column called OperationID that really holds the label. The
  // key must be recognised by the table column behind it; going by the result's name, an update
  // would look for its row by a label.
  const Case cases[] = {
      {"[Operation]", dao::OpenType::Snapshot, "it is a snapshot"},
      {"[QryOperationWithUnitProcedure]", dao::OpenType::Dynaset, "join several tables"},
      {"SELECT OperationID, upper(VantrelLabel) AS VantrelLabel FROM Operation", dao::OpenType::Dynaset, "computed"},
      {"SELECT VantrelLabel, VantrelLabel AS OperationID FROM Operation", dao::OpenType::Dynaset, "key field"},
  };
  for (const Case& c : cases) {
    OperationLabelSet labels;
    labels.SetDatabase(&db);
    labels.Open(c.type, c.sql);
    EXPECT_FALSE(labels.CanUpdate());
    try {
      labels.Edit();
      ADD_FAILURE() << c.sql;
    } catch (const dao::DaoException& e) {
      EXPECT_NE(e.description().find(c.reason), std::string::npos) << e.description();
    }
    // Adding is refused along with editing, although it needs no current row.
    EXPECT_THROW(labels.AddNew(), dao::DaoException);
  }
}

TEST_F(RecordsetWriteTest, AReadOnlyDatabaseRefusesEveryWrite) {
  dao::Database readOnly;
  // The second argument opens the database for reading only; opening a set and reading still work.
  readOnly.Open(file.path, true);
  OperationSet reader;
  reader.SetDatabase(&readOnly);
  reader.Open();
  EXPECT_THROW(reader.Edit(), dao::DaoException);
  EXPECT_THROW(reader.AddNew(), dao::DaoException);
  EXPECT_THROW(reader.Delete(), dao::DaoException);
  EXPECT_THROW(readOnly.Execute("DELETE FROM Operation"), dao::DaoException);
  EXPECT_EQ(queryLong(file.path, "SELECT count(*) FROM Operation"), 3);
}

TEST_F(RecordsetWriteTest, TextsLongerThanTheirColumnAreRefusedNotCut) {
  set.Open();
  set.Edit();
  set.m_VantrelLabel = std::string(255, 'x');
  set.Update();
  EXPECT_EQ(set.m_VantrelLabel.size(), 255u);
  set.Edit();
  std::string accents;
  for (int i = 0; i < 255; ++i) accents += "\xC3\xA9";  // 255 characters, 510 bytes
  set.m_VantrelLabel = accents;
  // The limit of 255 counts characters, so this text passes although it takes 510 bytes.
  set.Update();
  EXPECT_EQ(set.m_VantrelLabel, accents);
  set.Edit();
  set.m_VantrelLabel = std::string(256, 'y');
  EXPECT_THROW(set.Update(), dao::DaoException);
  // The failed Update does not change the row; CancelUpdate ends the edit and puts the row's own
  // value back into the member.
  set.CancelUpdate();
  EXPECT_EQ(set.m_VantrelLabel, accents);
  // SQLite's length() counts characters for a text, so the 510 bytes give 255.
  EXPECT_EQ(queryLong(file.path, "SELECT length(VantrelLabel) FROM Operation WHERE OperationID = 7"), 255);
}

TEST_F(RecordsetWriteTest, SetFieldNullWritesNullUnlessTheMemberChangesAfterwards) {
  set.Open();
  set.Edit();
  set.SetFieldNull(&set.m_Duration);
  set.SetFieldNull(&set.m_Priority);
  set.m_Priority = 4;  // the later assignment wins
  EXPECT_TRUE(set.IsFieldNull(&set.m_Duration));
  EXPECT_FALSE(set.IsFieldNull(&set.m_Priority));
  set.Update();
  EXPECT_EQ(cell("SELECT ifnull(Duration, 'NULL') || '/' || Priority FROM Operation WHERE OperationID = 7"), "NULL/4");
  EXPECT_TRUE(set.IsFieldNull(&set.m_Duration));
  EXPECT_THROW(set.SetFieldNull(&set.m_Duration), dao::DaoException) << "only inside Edit or AddNew";
  int unbound = 0;
  // An address that belongs to no bound member throws, instead of being answered as not null.
  EXPECT_THROW(set.IsFieldNull(&unbound), dao::DaoException);
}

TEST_F(RecordsetWriteTest, SetFieldNullOfNoMemberNullsEveryColumnNotSetAfterwards) {
  set.Open();
  set.AddNew();
  // A null pointer marks all columns at once, so the call has to come before the assignments and
  // the SetFieldNull with false that take single columns out again.
  set.SetFieldNull(nullptr);
  set.m_VantrelLabel = "Sample";
  set.SetFieldNull(&set.m_Priority, false);  // written as the member, 0
  set.Update();
  EXPECT_EQ(cell("SELECT ifnull(UnitProcedureID, 'NULL') || '/' || VantrelLabel || '/' || ifnull(Duration, 'NULL') || "
                 "'/' || Priority FROM Operation WHERE VantrelLabel = 'Sample'"),
            "NULL/Sample/NULL/0");
  EXPECT_THROW(set.SetFieldNull(nullptr), dao::DaoException) << "only inside Edit or AddNew";
}

TEST_F(RecordsetWriteTest, MovingCancelsAPendingEdit) {
  set.Open();
  set.Edit();
  set.m_VantrelLabel = "never written";
  set.MoveNext();
  set.MovePrev();
  EXPECT_EQ(set.m_VantrelLabel, "Charge water");
  // The move ended the edit, and returning to the row does not revive it, so there is nothing left
  // to update.
  EXPECT_THROW(set.Update(), dao::DaoException);
  EXPECT_EQ(cell("SELECT VantrelLabel FROM Operation WHERE OperationID = 7"), "Charge water");
}

TEST_F(RecordsetWriteTest, AnInvalidDateIsRefused) {
  set.Open();
  set.Edit();
  // February 2024 has 29 days, so these parts make no valid date. Update is what refuses it, not
  // the assignment.
  set.m_StartDateTime = dao::DateTime::fromParts(2024, 2, 30);
  EXPECT_THROW(set.Update(), dao::DaoException);
}

// A stored text that is no date reads as a date that is not valid; an edit of another column
// leaves it as stored, and only a date the caller sets is judged.
TEST_F(RecordsetWriteTest, ADateReadAsNoDateIsLeftAsStoredByAnEditOfAnotherColumn) {
  runSql(file.path, "UPDATE Operation SET StartDateTime = '0' WHERE OperationID = 8");
  set.Open();
  ASSERT_TRUE(set.FindFirst(Criterion{"[OperationID]", Compare::Equal, 8}));
  EXPECT_EQ(set.m_StartDateTime.status, dao::DateTime::Status::Invalid);
  set.Edit();
  set.m_Duration = 60;
  set.Update();
  // quote() shows the stored text with its quotes, so '0' proves that the column was neither
  // rewritten as a date nor set to NULL.
  EXPECT_EQ(cell("SELECT quote(StartDateTime) || '|' || Duration FROM Operation WHERE OperationID = 8"), "'0'|60.0");
  set.Edit();
  // The member was already invalid before this assignment. Update must still tell the newly set
  // date from the one it read and refuse it.
  set.m_StartDateTime = dao::DateTime::fromParts(2024, 2, 30);
  EXPECT_THROW(set.Update(), dao::DaoException);
}

TEST_F(RecordsetWriteTest, BookmarksDieWithARequery) {
  set.Open();
  set.Edit();
  set.m_Priority = 1;
  set.Update();
  const dao::Bookmark mark = set.GetLastModifiedBookmark();
  set.Requery();
  // The row itself still exists; the bookmark belongs to the rows as they were before Requery. A
  // default-made bookmark is refused as well.
  EXPECT_THROW(set.SetBookmark(mark), dao::DaoException);
  EXPECT_THROW(set.SetBookmark(dao::Bookmark{}), dao::DaoException);
}

TEST_F(RecordsetWriteTest, ATableWithoutDeclaredKeyIsWrittenByRowid) {
  // Both rows have OperationID 1, so a write that found its row by that column would change the
  // two of them and give c,c. With the rowid just the second row changes, giving a,c.
  runSql(file.path, "CREATE TABLE Note (OperationID INTEGER, VantrelLabel TEXT); INSERT INTO Note VALUES (1, 'a'), (1, 'b');");
  OperationLabelSet notes;
  notes.SetDatabase(&db);
  notes.Open(dao::OpenType::Dynaset, "[Note]");
  notes.MoveNext();
  notes.Edit();
  notes.m_VantrelLabel = "c";
  notes.Update();
  EXPECT_EQ(cell("SELECT group_concat(VantrelLabel) FROM Note"), "a,c");
}

}  // namespace
}  // namespace bw::test
