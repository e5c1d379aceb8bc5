/*
 * Exercises reading through a Recordset: each test opens a set on its own step file, moves,
 * searches or requeries, and compares the bound members with the rows expected under the keys 7, 8
 * and 9. The bound members are the view of the current row, so a move, a search or a Requery shows
 * its effect there. A set gets its database from SetDatabase or from the QueryDef it is opened
 * with, and parameter members must hold their values before Open or Requery. Where text could act
 * on the table, the file is queried again to show that its rows are still there.
 */
#include <gtest/gtest.h>

#include "OperationSets.h"
#include "platform/dao/DaoException.h"
#include "platform/dao/QueryDef.h"

namespace bw::test {
namespace {

using dao::Compare;
using dao::Criterion;

class RecordsetReadTest : public ::testing::Test {
 protected:
  void SetUp() override { db.Open(file.path); }
  // Members are destroyed in reverse order, so the file must stay above db: the database then goes
  // before the file it has open.
  StepFile file;
  dao::Database db;
};

TEST_F(RecordsetReadTest, BindsEveryColumnTypeAndWalksTheRows) {
  OperationSet set;
  set.SetDatabase(&db);
  set.Open();
  ASSERT_TRUE(set.IsOpen());
  // The count is complete right after Open; no MoveLast is needed first.
  EXPECT_EQ(set.GetRecordCount(), 3);
  EXPECT_FALSE(set.IsBOF());
  EXPECT_EQ(set.m_OperationID, 7);
  EXPECT_EQ(set.m_UnitProcedureID, 1);
  EXPECT_EQ(set.m_VantrelLabel, "Charge water");
  EXPECT_DOUBLE_EQ(set.m_Duration, 1800.0);
  EXPECT_TRUE(set.m_IsActive);
  EXPECT_EQ(set.m_Priority, 3);
  EXPECT_EQ(set.m_StartDateTime, dao::DateTime::fromParts(2024, 3, 1, 8, 30, 0));
  EXPECT_FALSE(set.IsFieldNull(&set.m_Duration));

  set.MoveNext();  // row 8: nulls read as null values
  EXPECT_EQ(set.m_OperationID, 8);
  EXPECT_DOUBLE_EQ(set.m_Duration, 0.0);
  EXPECT_EQ(set.m_Priority, 0);
  EXPECT_EQ(set.m_StartDateTime.status, dao::DateTime::Status::Null);
  // A field is identified by the address of its bound member. The member alone cannot tell NULL
  // from a stored 0, as both read as 0.
  EXPECT_TRUE(set.IsFieldNull(&set.m_Duration));
  EXPECT_TRUE(set.IsFieldNull(&set.m_StartDateTime));
  EXPECT_FALSE(set.IsFieldNull(&set.m_VantrelLabel));

  set.MoveLast();
  EXPECT_EQ(set.m_OperationID, 9);
  EXPECT_EQ(set.m_Priority, -2);
  // Stepping off row 9 is allowed and gives EOF; it is the next step from there that throws. The
  // refused move leaves the position alone, so MovePrev returns to row 9.
  set.MoveNext();
  EXPECT_TRUE(set.IsEOF());
  EXPECT_EQ(set.m_OperationID, 0);  // members hold null values past the end
  EXPECT_THROW(set.MoveNext(), dao::DaoException);
  set.MovePrev();
  EXPECT_EQ(set.m_OperationID, 9);
  set.MoveFirst();
  // The front mirrors the end: one step before row 7 gives BOF, a second one throws.
  set.MovePrev();
  EXPECT_TRUE(set.IsBOF());
  EXPECT_FALSE(set.IsEOF());
  EXPECT_THROW(set.MovePrev(), dao::DaoException);

  set.Close();
  EXPECT_FALSE(set.IsOpen());
  // A closed set reports EOF, so a loop on IsEOF ends at once, while a move on it throws.
  EXPECT_TRUE(set.IsEOF());
  EXPECT_EQ(set.GetRecordCount(), 0);
  EXPECT_THROW(set.MoveFirst(), dao::DaoException);
}

TEST_F(RecordsetReadTest, StoredQueryWithParameterFindsTheRowOrOpensAtEOF) {
  {
    dao::QueryDef query(&db);
    query.Open("QryOperationForOperationID");
    // The parameter is named with brackets here and without them below; both forms reach it.
    query.SetParamValue("[OPID]", 7);
    OperationSet set;
    // No SetDatabase call is needed, as the set takes its database from the query.
    set.Open(query);
    ASSERT_FALSE(set.IsEOF());
    EXPECT_EQ(set.m_VantrelLabel, "Charge water");
    EXPECT_EQ(set.GetRecordCount(), 1);
  }
  dao::QueryDef query(&db);
  query.Open("qryoperationforoperationid");  // names are case-blind
  query.SetParamValue("OPID", 4711);
  OperationSet set;
  set.Open(query);
  EXPECT_TRUE(set.IsOpen());
  EXPECT_TRUE(set.IsEOF());
  // BOF and EOF together mark an empty result; past the end of a set with rows, just EOF is true.
  EXPECT_TRUE(set.IsBOF());
  EXPECT_EQ(set.GetRecordCount(), 0);
  set.MoveFirst();  // harmless on an empty set
  EXPECT_TRUE(set.IsEOF());
}

TEST_F(RecordsetReadTest, RequeryRebindsTheParameterWithoutPreparingAgain) {
  OperationByIdSet set;
  set.SetDatabase(&db);
  set.m_OPID = 7;
  set.Open();
  EXPECT_EQ(set.m_OperationID, 7);
  // Taken after the first Open, so the preparation that Open needs is not part of the comparison.
  const long prepared = db.GetPrepareCount();
  // No row has the key 99, so that round ends at EOF and the expression below yields 99 itself.
  // Going back to 7 afterwards shows that an empty result does not spoil the statement for the
  // next value.
  for (long id : {8L, 9L, 99L, 7L}) {
    set.m_OPID = id;
    set.Requery();
    EXPECT_EQ(set.IsEOF() ? 99 : set.m_OperationID, id);
  }
  EXPECT_EQ(db.GetPrepareCount(), prepared);
}

TEST_F(RecordsetReadTest, RequerySeesRowsWrittenElsewhere) {
  OperationSet set;
  set.SetDatabase(&db);
  set.Open();
  runSql(file.path, "INSERT INTO Operation (OperationID, VantrelLabel) VALUES (10, 'Cool')");
  // The open set keeps the three rows it found; the row inserted through the file's path joins
  // them at Requery.
  EXPECT_EQ(set.GetRecordCount(), 3);
  set.Requery();
  EXPECT_EQ(set.GetRecordCount(), 4);
}

TEST_F(RecordsetReadTest, OpenFailuresNameTheTableAndTheFile) {
  struct Case {
    std::string sql;
    std::string inDescription;
  };
  const Case cases[] = {
      {"[NoSuchTable]", "Cannot open [NoSuchTable] in '" + file.path + "': there is no such table or query"},
      {"SELECT OperationID FROM Operation", "it has no field [UnitProcedureID]"},
      {"SELECT * FROM Operation WHERE OperationID = :OPID", "no value is given for the parameter :OPID"},
      {"SELECT * FROM Operation WHERE OperationID = ?", "no value is given for the parameter ?1"},
      {"SELECT * FROM Nowhere", "no such table: Nowhere"},
      {"SELECT * FROM Operation; DELETE FROM Operation", "more than one statement"},
      {"DELETE FROM Operation", "does not select rows"},
  };
  for (const Case& c : cases) {
    OperationSet set;
    set.SetDatabase(&db);
    // A plain EXPECT_THROW would not show the description, which must contain the fragment given
    // in the case.
    try {
      set.Open(dao::OpenType::UseDefault, c.sql);
      ADD_FAILURE() << "opened: " << c.sql;
    } catch (const dao::DaoException& e) {
      EXPECT_NE(e.description().find(c.inDescription), std::string::npos) << e.description();
    }
    EXPECT_FALSE(set.IsOpen()) << c.sql;
  }
  // Neither the DELETE behind the semicolon nor the one standing alone may have run.
  EXPECT_EQ(queryLong(file.path, "SELECT count(*) FROM Operation"), 3);
}

TEST_F(RecordsetReadTest, OpenNeedsAnOpenDatabaseAndAClosedSet) {
  OperationSet set;
  // Three refusals in turn: no database, a database that is not open, and a set that is already
  // open. The last must leave the set open.
  EXPECT_THROW(set.Open(), dao::DaoException);
  dao::Database closed;
  set.SetDatabase(&closed);
  EXPECT_THROW(set.Open(), dao::DaoException);
  set.SetDatabase(&db);
  set.Open();
  EXPECT_THROW(set.Open(), dao::DaoException);
  EXPECT_TRUE(set.IsOpen());
}

TEST_F(RecordsetReadTest, FindFirstTakesStructuredCriteria) {
  OperationSet set;
  set.SetDatabase(&db);
  set.Open();
  struct Case {
    std::vector<Criterion> criteria;
    long expected;  // 0: none found
  };
  // Comparisons work on the stored value, not on the member. Row 8 has a NULL Priority that reads
  // as 0, yet Priority <= 0 passes over it and finds row 9 with -2.
  const Case cases[] = {
      {{{"[OperationID]", Compare::Equal, 8}}, 8},
      {{{"OperationID", Compare::Greater, 7}}, 8},
      {{{"[Duration]", Compare::Less, 100}}, 9},              // integer against real
      {{{"[Duration]", Compare::GreaterOrEqual, 1800.0}}, 7},
      {{{"[Duration]", Compare::NotEqual, 1800.0}}, 9},       // null never matches
      {{{"[VantrelLabel]", Compare::Equal, "Heat"}}, 8},
      {{{"[VantrelLabel]", Compare::Equal, "heat"}}, 0},      // case counts
      {{{"[Priority]", Compare::LessOrEqual, 0}}, 9},
      {{{"[UnitProcedureID]", Compare::Equal, 1}, {"[IsActive]", Compare::Equal, false}}, 8},
      {{{"[OperationID]", Compare::Equal, "7"}}, 0},          // a text is no number
      {{{"[OperationID]", Compare::Equal, nullptr}}, 0},
  };
  for (const Case& c : cases) {
    // Starting on row 9 shows that the search begins at the first row: OperationID > 7 finds 8,
    // which lies behind the position. It also gives a failed search a known position to keep.
    set.MoveLast();
    const bool found = set.FindFirst(c.criteria);
    EXPECT_EQ(found, c.expected != 0) << c.criteria.front().column;
    EXPECT_EQ(set.m_OperationID, found ? c.expected : 9) << "a failed search keeps the position";
  }
  // An unknown column throws instead of returning false, so a misspelt name is not mistaken for no
  // match.
  EXPECT_THROW(set.FindFirst(Criterion{"[NoSuchField]", Compare::Equal, 1}), dao::DaoException);
}

TEST_F(RecordsetReadTest, TextValuesNeverBecomeSql) {
  // The first text is the label stored in row 9 and must be found as it stands; the other two
  // match no row.
  const std::string attempts[] = {"x' OR '1'='1", "a\"; DROP TABLE Operation; --", "'; DELETE FROM Operation; --"};
  OperationSet set;
  set.SetDatabase(&db);
  set.Open();
  for (const std::string& text : attempts) {
    const bool found = set.FindFirst(Criterion{"[VantrelLabel]", Compare::Equal, text});
    EXPECT_EQ(found, text == "x' OR '1'='1") << text;
    if (found) {
      EXPECT_EQ(set.m_OperationID, 9);
    }

    dao::QueryDef query(&db);
    query.Open("QryOperationByLabel");
    query.SetParamValue("Label", text);
    OperationSet byLabel;
    byLabel.Open(query);
    // The same text given as a query parameter must agree with FindFirst: one row for the first
    // text, none for the others.
    EXPECT_EQ(byLabel.GetRecordCount(), found ? 1 : 0) << text;
  }
  EXPECT_EQ(queryLong(file.path, "SELECT count(*) FROM Operation"), 3);
  EXPECT_EQ(queryLong(file.path, "SELECT count(*) FROM sqlite_schema WHERE name = 'Operation'"), 1);
}

TEST_F(RecordsetReadTest, FilterNarrowsTheRowsOnOpenAndRequery) {
  OperationSet set;
  set.SetDatabase(&db);
  // Rows 7 and 8 have UnitProcedureID 1 and remain. A filter set on an open set, as further down,
  // takes effect at Requery.
  set.SetFilter({{"[UnitProcedureID]", Compare::NotEqual, 2}});
  set.Open();
  EXPECT_EQ(set.GetRecordCount(), 2);
  set.SetFilter({{"[VantrelLabel]", Compare::Equal, "a'; DROP TABLE Operation; --"}});
  set.Requery();
  EXPECT_TRUE(set.IsEOF());
  EXPECT_EQ(queryLong(file.path, "SELECT count(*) FROM Operation"), 3);
}

TEST_F(RecordsetReadTest, ParameterMembersMayBeText) {
  class ByLabel : public OperationSet {
   public:
    std::string m_Label;
    std::string GetDefaultSQL() const override { return "[QryOperationByLabel]"; }
    void DoFieldExchange(dao::FieldExchange& fx) override {
      OperationSet::DoFieldExchange(fx);
      // From here on the exchange binds parameters instead of columns, so this must follow the
      // base class's call, which binds the columns.
      fx.SetFieldType(dao::FieldExchange::param);
      DFX_Text(fx, "[Label]", m_Label);
    }
  } set;
  set.SetDatabase(&db);
  set.m_Label = "Heat";
  set.Open();
  EXPECT_EQ(set.m_OperationID, 8);
}

}  // namespace
}  // namespace bw::test
