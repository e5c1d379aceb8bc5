/*
 * Exercises sets opened as a table, which start at EOF without rows and reach a single row by Seek
 * on the full primary key. A row found this way can be edited, deleted or sought again by Requery,
 * and AddNew works without a current row. The test table and a stored query share one name, so the
 * open type decides which of the two a set gets. Seek belongs to the table type; on a set opened
 * as a Dynaset it throws.
 */
#include <gtest/gtest.h>

#include "platform/dao/DaoException.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "support/DbFiles.h"

namespace bw::test {
namespace {

// Binds MaterialID before PropertyID, while the table's primary key has PropertyID first. Seek
// takes its values in the key's order, not in the order bound here.
class PropertyRowSet : public dao::Recordset {
 public:
  long m_MaterialID = 0;
  long m_PropertyID = 0;
  double m_Value = 0;
  std::string GetDefaultSQL() const override { return "[Prop]"; }
  void DoFieldExchange(dao::FieldExchange& fx) override {
    DFX_Long(fx, "[MaterialID]", m_MaterialID);
    DFX_Long(fx, "[PropertyID]", m_PropertyID);
    DFX_Double(fx, "[Value]", m_Value);
  }
};

class RecordsetSeekTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The stored query Prop selects nothing because of its WHERE 0, so a set that finds a row by
    // Seek must have opened the table.
    path = makeDatabase(dir.file("seek.db"), "materials", R"sql(
      CREATE TABLE Prop (MaterialID INTEGER, PropertyID INTEGER, Value REAL, PRIMARY KEY (PropertyID, MaterialID));
      INSERT INTO Prop VALUES (1, 10, 1.5), (1, 11, 2.5), (2, 10, 3.5);
      INSERT INTO QueryDefs VALUES ('Prop', 'SELECT * FROM Prop WHERE 0');)sql");
    db.Open(path);
  }
  TempDir dir;
  std::string path;
  dao::Database db;
};

TEST_F(RecordsetSeekTest, TableSetReadsNothingUntilItSeeksByPrimaryKey) {
  PropertyRowSet set;
  set.SetDatabase(&db);
  set.Open(dao::OpenType::Table);  // the table, not the stored query of the same name
  EXPECT_TRUE(set.IsEOF());
  EXPECT_EQ(set.GetRecordCount(), 0);
  // Key columns in the table's key order: PropertyID, then MaterialID.
  ASSERT_TRUE(set.Seek({dao::Value(11), dao::Value(1)}));
  EXPECT_EQ(set.m_MaterialID, 1);
  EXPECT_DOUBLE_EQ(set.m_Value, 2.5);
  // Property 11 exists for material 1 but not for 2. Unlike a failed FindFirst, a failed Seek
  // gives up the position: the set goes to EOF and its members to their null values.
  EXPECT_FALSE(set.Seek({dao::Value(11), dao::Value(2)}));
  EXPECT_TRUE(set.IsEOF());
  EXPECT_EQ(set.m_MaterialID, 0);
  // A value is needed for both key columns; part of the key is refused, not searched as a prefix.
  EXPECT_THROW(set.Seek({dao::Value(10)}), dao::DaoException);

  // The found row edits and deletes in place; a new row is added from EOF.
  ASSERT_TRUE(set.Seek({dao::Value(10), dao::Value(2)}));
  set.Edit();
  set.m_Value = 9.0;
  set.Update();
  EXPECT_EQ(queryText(path, "SELECT Value FROM Prop WHERE MaterialID = 2"), "9.0");
  set.Delete();
  EXPECT_EQ(queryLong(path, "SELECT COUNT(*) FROM Prop"), 2);
  EXPECT_FALSE(set.Seek({dao::Value(10), dao::Value(2)}));
  set.AddNew();
  set.m_MaterialID = 3;
  set.m_PropertyID = 12;
  set.m_Value = 4.5;
  set.Update();
  ASSERT_TRUE(set.Seek({dao::Value(12), dao::Value(3)}));
  EXPECT_DOUBLE_EQ(set.m_Value, 4.5);

  // Requery seeks the same key again and sees a change made elsewhere.
  runSql(path, "UPDATE Prop SET Value = 7.0 WHERE MaterialID = 3");
  set.Requery();
  EXPECT_DOUBLE_EQ(set.m_Value, 7.0);
}

TEST_F(RecordsetSeekTest, TwoTableSetsOnOneTableKeepTheirOwnRows) {
  PropertyRowSet first, second;
  first.SetDatabase(&db);
  second.SetDatabase(&db);
  first.Open(dao::OpenType::Table);
  second.Open(dao::OpenType::Table);
  // Taken once both sets are open, so that seeking, closing and reopening must add nothing to it.
  const long prepared = db.GetPrepareCount();
  ASSERT_TRUE(first.Seek({dao::Value(10), dao::Value(1)}));
  ASSERT_TRUE(second.Seek({dao::Value(10), dao::Value(2)}));
  // Checked after the second set's Seek, which must not have replaced the row the first one holds.
  EXPECT_DOUBLE_EQ(first.m_Value, 1.5);
  EXPECT_DOUBLE_EQ(second.m_Value, 3.5);
  first.Close();
  first.Open(dao::OpenType::Table);  // reopening prepares nothing new
  EXPECT_EQ(db.GetPrepareCount(), prepared);
  ASSERT_TRUE(first.Seek({dao::Value(11), dao::Value(1)}));
  EXPECT_DOUBLE_EQ(first.m_Value, 2.5);
}

TEST_F(RecordsetSeekTest, OnlyATableOpensAsATableAndOnlyATableSetSeeks) {
  PropertyRowSet set;
  set.SetDatabase(&db);
  // SQL text is refused for the table type even when it selects the whole table. The set stays
  // closed and can be opened again below.
  EXPECT_THROW(set.Open(dao::OpenType::Table, "SELECT * FROM Prop"), dao::DaoException);
  EXPECT_FALSE(set.IsOpen());
  set.Open(dao::OpenType::Dynaset);  // the stored query
  EXPECT_THROW(set.Seek({dao::Value(10), dao::Value(1)}), dao::DaoException);
}

}  // namespace
}  // namespace bw::test
