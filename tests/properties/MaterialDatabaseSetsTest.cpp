/*
 * Tests two recordset singletons over the materials database, one for master rows and one for
 * property rows. The fixture seeds the database and connects the project; the tests then open a
 * set by id, move or search, and read the current row through getters. Both singletons use one
 * connection that is read-only, so a write needs either a separate writable database or
 * writeMaterials. NULL in the file corresponds to 1e35, -999999999 or an empty string in the
 * getters and setters.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/dao/DaoException.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "properties/CMaterialCommonSet.h"
#include "properties/CMaterialPropertySet.h"
#include "properties/MaterialsConnection.h"
#include "support/HostDoubles.h"
#include "support/ProjectFixture.h"

namespace bw {
namespace {

class MaterialDatabaseSetsTest : public ::testing::Test {
 protected:
  MaterialDatabaseSetsTest() {
    // Later counts depend on these rows: three own materials and one databank material, and five
    // property rows, of which 11450 and 42 have two each and 43 has one.
    fixture.runSql(materials, R"sql(
      INSERT INTO MaterialCommon (MaterialID, MaterialName, Alias, MaterialTypeID, Cost, Databank) VALUES
        (11450, 'Water', 'H2O', 1, 0.5, NULL),
        (11488, 'Nitrogen', NULL, 1, NULL, NULL),
        (42, 'Tank "A" blend', NULL, 2, NULL, NULL),
        (900, 'Databank benzene', NULL, 1, NULL, 'Pellisar Pure Components');
      INSERT INTO ActualMaterialProperty VALUES
        (11450, 1, 18.01528, NULL, NULL, NULL), (11450, 30, NULL, NULL, 'Liquid1', NULL),
        (42, 1, 30.0, NULL, NULL, NULL), (42, 469, NULL, NULL, NULL, 11450), (43, 1, 31.0, NULL, NULL, NULL);
      INSERT INTO PureCompsAMP VALUES (900, 1, 78.11, NULL, NULL, NULL);)sql");
    fixture.connect();
  }
  ~MaterialDatabaseSetsTest() override {
    // The singletons outlive a single test, so they are destroyed here, before the fixture member
    // goes; otherwise the next test would inherit their open state.
    CMaterialCommonSet::Destroy();
    CMaterialPropertySet::Destroy();
  }
  test::ProjectFixture fixture;
  // Must stay declared after fixture: members are initialised in declaration order, and this one
  // calls into it. The constructor body already uses it.
  std::string materials = fixture.databasePath(dblayout::kMaterialsDatabase);
};

TEST_F(MaterialDatabaseSetsTest, CommonSetListsFindsAndRequeries) {
  CMaterialCommonSet* set = CMaterialCommonSet::Instance(nullptr, -1, "", "");
  ASSERT_TRUE(set->OpenSet(-1, "", ""));
  EXPECT_EQ(set->getDatabasePath(), materials);
  int count = 0;
  for (; !set->IsEOF(); set->MoveNext()) ++count;
  EXPECT_EQ(count, 3);  // the databank's row is not among the own rows

  dao::Database* connection = set->GetDatabase();
  // Taken as a baseline: the two opens that follow may run the query again but must not prepare a
  // new statement.
  const long prepared = connection->GetPrepareCount();
  ASSERT_TRUE(set->OpenSet(11450, "", ""));
  EXPECT_EQ(set->getMaterialName(), "Water");
  EXPECT_EQ(set->getAlias(), "H2O");
  EXPECT_DOUBLE_EQ(set->getCost(), 0.5);
  EXPECT_EQ(set->getMaterialTypeID(), 1);
  ASSERT_TRUE(set->OpenSet(11488, materials, ""));  // the same file: a re-query
  EXPECT_EQ(set->GetDatabase(), connection);
  EXPECT_EQ(connection->GetPrepareCount(), prepared);
  // Nitrogen has a NULL cost and alias, so the markers must replace the 0.5 and "H2O" read for
  // water just before.
  EXPECT_EQ(set->getCost(), 1e35);
  EXPECT_EQ(set->getAlias(), "");

  // An unknown id is an empty result: TRUE at EOF.
  ASSERT_TRUE(set->OpenSet(777, "", ""));
  // Callers have to test IsEOF after a successful open, because the getters do not fail at the
  // end; they return the not-given markers.
  EXPECT_TRUE(set->IsEOF());
  EXPECT_EQ(set->getMaterialID(), -999999999);
  EXPECT_EQ(set->getMaterialName(), "");

  // The recipe's search by name binds the name, quotes and all.
  ASSERT_TRUE(set->OpenSet(-1, "", ""));
  ASSERT_TRUE(set->FindFirst(dao::Criterion{"[MaterialName]", dao::Compare::Equal, dao::Value("Tank \"A\" blend")}));
  EXPECT_EQ(set->getMaterialID(), 42);

  set->CloseSet();
  EXPECT_FALSE(set->IsOpen());
  EXPECT_EQ(set->GetDatabase(), connection);  // the connection stays
  // After Destroy, Instance makes a fresh set that starts closed.
  CMaterialCommonSet::Destroy();
  EXPECT_FALSE(CMaterialCommonSet::Instance()->IsOpen());
}

TEST_F(MaterialDatabaseSetsTest, DatabankNamesChooseTheSourceAtTheNextOpen) {
  CMaterialCommonSet* set = CMaterialCommonSet::Instance();
  ASSERT_TRUE(set->OpenSet(900, "", ""));
  EXPECT_TRUE(set->IsEOF());
  ASSERT_TRUE(set->OpenSet(900, "", "pellisar pure components"));  // still open: ignored for now
  EXPECT_TRUE(set->IsEOF());
  // The databank name counts only when a closed set is opened, so switching source requires
  // CloseSet first. The name matches in any letter case.
  set->CloseSet();
  ASSERT_TRUE(set->OpenSet(900, "", "pellisar pure components"));
  EXPECT_EQ(set->getMaterialName(), "Databank benzene");
  set->CloseSet();

  test::MessageCapture capture;
  // An unknown databank makes the open fail with exactly one message; it does not fall back to the
  // project's own rows.
  EXPECT_FALSE(set->OpenSet(900, "", "Some other bank"));
  EXPECT_EQ(capture.messages().size(), 1u);

  CMaterialPropertySet* properties = CMaterialPropertySet::Instance();
  // Material 900 has its property row only in PureCompsAMP, so 78.11 shows that the databank name
  // also selects the property table.
  ASSERT_TRUE(properties->OpenSet(900, 1, "", "Pellisar Pure Components"));
  EXPECT_DOUBLE_EQ(properties->getDoubleValue(), 78.11);
}

TEST_F(MaterialDatabaseSetsTest, PropertySetSeeksRows) {
  CMaterialPropertySet* set = CMaterialPropertySet::Instance(nullptr);
  test::MessageCapture capture;
  // A property id of -1 opens the set without looking for a row, so it succeeds whatever the
  // material holds.
  ASSERT_TRUE(set->OpenSet(11450, -1, "", ""));  // open, unpositioned
  EXPECT_TRUE(set->IsOpen());
  ASSERT_TRUE(set->OpenSet(11450, 30, "", ""));
  EXPECT_EQ(set->getTextValue(), "Liquid1");
  // Only the text is stored for property 30; the two numbers are NULL and read as their markers.
  EXPECT_EQ(set->getDoubleValue(), 1e35);
  EXPECT_EQ(set->getIntegerValue(), -999999999);
  // Unlike the master set, which answers TRUE at EOF for an unknown id, this one answers FALSE
  // when the row is missing.
  EXPECT_FALSE(set->OpenSet(11450, 31, "", ""));  // no such row, no message
  EXPECT_TRUE(capture.messages().empty());
  // These lookups take the ids themselves and leave the set closed, so they need no open before
  // and no CloseSet after. A missing row gives the marker of the type asked for.
  EXPECT_DOUBLE_EQ(set->getDoubleValueFor(11450, 1), 18.01528);
  EXPECT_FALSE(set->IsOpen());
  EXPECT_EQ(set->getDoubleValueFor(11450, 2), 1e35);
  EXPECT_EQ(set->getIntegerValueFor(42, 469), 11450);
  EXPECT_EQ(set->getIntegerValueFor(42, 470), -999999999);
}

TEST_F(MaterialDatabaseSetsTest, NotGivenMarkersAreStoredAsNull) {
  CMaterialPropertySet* set = CMaterialPropertySet::Instance();
  ASSERT_TRUE(set->OpenSet(500, -1, "", ""));
  // The sets read the shared materials database read-only; a writer opens it for itself.
  EXPECT_THROW(set->AddNew(), dao::DaoException);
  dao::Database writable;
  writable.OpenKeepingJournal(materials);
  // Moves an open set onto the writable connection. The order matters: the set is closed first,
  // then given the other database, then opened again on it. Taking the base class lets both sets
  // use it.
  const auto writeThrough = [&writable](dao::Recordset& open) {
    open.Close();
    open.SetDatabase(&writable);
    open.Open();
  };
  writeThrough(*set);
  set->AddNew();
  set->setMaterialID(500);
  set->setMaterialPropertyID(31);
  // The markers for the double, the unit and the integer must each arrive in the file as NULL,
  // while the plain text is stored as it is.
  set->setDoubleValue(1e35);
  set->setValueUOM("");
  set->setTextValue("text");
  set->setIntegerValue(-999999999);
  set->Update();
  EXPECT_EQ(test::queryText(materials, "SELECT DoubleValue FROM ActualMaterialProperty WHERE MaterialID = 500"),
            "NULL");
  EXPECT_EQ(test::queryText(materials, "SELECT ValueUOM FROM ActualMaterialProperty WHERE MaterialID = 500"), "NULL");
  EXPECT_EQ(test::queryText(materials, "SELECT IntegerValue FROM ActualMaterialProperty WHERE MaterialID = 500"),
            "NULL");
  // Reading the new row back turns each NULL into its marker again, so a value not given survives
  // the round trip.
  ASSERT_TRUE(set->OpenSet(500, 31, "", ""));
  EXPECT_EQ(set->getDoubleValue(), 1e35);
  EXPECT_EQ(set->getValueUOM(), "");
  EXPECT_EQ(set->getTextValue(), "text");

  CMaterialCommonSet* common = CMaterialCommonSet::Instance();
  ASSERT_TRUE(common->OpenSet(-1, "", ""));
  writeThrough(*common);
  common->AddNew();
  common->setMaterialID(501);
  common->setMaterialName("New output");
  common->setAlias("");
  common->setCost(1e35);
  common->Update();
  EXPECT_EQ(test::queryText(materials, "SELECT Alias FROM MaterialCommon WHERE MaterialID = 501"), "NULL");
  EXPECT_EQ(test::queryText(materials, "SELECT Cost FROM MaterialCommon WHERE MaterialID = 501"), "NULL");
  // Databank was never set and must be NULL, since rows carrying a databank name are not listed
  // among the own materials.
  EXPECT_EQ(test::queryText(materials, "SELECT Databank FROM MaterialCommon WHERE MaterialID = 501"), "NULL");
}

TEST_F(MaterialDatabaseSetsTest, DeleteMaterialPropertiesRemovesExactlyThatMaterialsRows) {
  // Never opened: it connects to the project's materials database first.
  CMaterialPropertySet* set = CMaterialPropertySet::Instance();
  // Material 42 owns two of the five property rows, so three remain; the databank's table must not
  // be touched.
  ASSERT_TRUE(set->deleteMaterialProperties(42));
  EXPECT_EQ(test::queryLong(materials, "SELECT COUNT(*) FROM ActualMaterialProperty WHERE MaterialID = 42"), 0);
  EXPECT_EQ(test::queryLong(materials, "SELECT COUNT(*) FROM ActualMaterialProperty"), 3);
  EXPECT_EQ(test::queryLong(materials, "SELECT COUNT(*) FROM PureCompsAMP"), 1);
}

TEST_F(MaterialDatabaseSetsTest, BothSetsShareOneReadOnlyConnectionThatAWriteOpensForItsTransactionOnly) {
  // Read before any write, to compare with the mode after the transaction: switching to a writable
  // connection must not change the file's journal mode.
  const std::string journal = test::queryText(materials, "PRAGMA journal_mode");
  CMaterialCommonSet* common = CMaterialCommonSet::Instance();
  CMaterialPropertySet* properties = CMaterialPropertySet::Instance();
  ASSERT_TRUE(common->OpenSet(11450, "", ""));
  ASSERT_TRUE(properties->OpenSet(11450, 1, "", ""));
  dao::Database* shared = common->GetDatabase();
  // Both sets hold the same Database object, so switching it for a write affects both at once.
  EXPECT_EQ(properties->GetDatabase(), shared);
  EXPECT_TRUE(shared->IsReadOnly());

  // One transaction covers a master row and its property rows: a failure undoes both.
  EXPECT_THROW(writeMaterials(materials,
                              [&] {
                                // Each set is opened again inside the callback, so that it works
                                // on the connection as it is during the write. A failing ASSERT
                                // here leaves only the lambda, without the exception that
                                // EXPECT_THROW waits for.
                                ASSERT_TRUE(common->OpenSet(11450, "", ""));
                                common->Edit();
                                common->setMaterialName("Renamed");
                                common->Update();
                                ASSERT_TRUE(properties->OpenSet(11450, 1, "", ""));
                                properties->Delete();
                                // Thrown after both changes were made, so the undo has to cover an
                                // edited master row as well as a deleted property row.
                                throw dao::DaoException("stopped by the test");
                              }),
               dao::DaoException);
  // Water has its old name and both of its property rows, 1 and 30.
  EXPECT_EQ(test::queryText(materials, "SELECT MaterialName FROM MaterialCommon WHERE MaterialID = 11450"), "Water");
  EXPECT_EQ(test::queryLong(materials, "SELECT COUNT(*) FROM ActualMaterialProperty WHERE MaterialID = 11450"), 2);

  EXPECT_TRUE(shared->IsReadOnly()) << "read-only again after the write";
  ASSERT_TRUE(common->OpenSet(11450, "", "")) << "the sets open again after the switch";
  EXPECT_EQ(common->GetDatabase(), shared);
  EXPECT_EQ(test::queryText(materials, "PRAGMA journal_mode"), journal);
  EXPECT_FALSE(std::filesystem::exists(materials + "-wal"));
}

TEST_F(MaterialDatabaseSetsTest, AMissingFileGivesOneMessageAndFalse) {
  test::MessageCapture capture;
  CMaterialCommonSet* common = CMaterialCommonSet::Instance();
  EXPECT_FALSE(common->OpenSet(11450, fixture.databaseDir() + "absent.db", ""));
  EXPECT_EQ(capture.messages().size(), 1u);
  CMaterialPropertySet* properties = CMaterialPropertySet::Instance();
  EXPECT_FALSE(properties->OpenSet(11450, 1, fixture.databaseDir() + "absent.db", ""));
  // One message was captured before, so two in all means that this failure added just one.
  EXPECT_EQ(capture.messages().size(), 2u);
  // Back on the real file.
  EXPECT_TRUE(common->OpenSet(11450, "", ""));
  EXPECT_EQ(common->getMaterialName(), "Water");
}

TEST_F(MaterialDatabaseSetsTest, ASetOpenedOnItsOwnClosesItself) {
  // No singleton exists at this point, and in that state CloseSet really closes a local set.
  CMaterialCommonSet own;
  ASSERT_TRUE(own.OpenSet(11450, "", ""));
  own.CloseSet();
  EXPECT_FALSE(own.IsOpen());
  // Opened while the singleton exists, a set of its own is left open by CloseSet.
  CMaterialCommonSet::Instance();
  CMaterialCommonSet other;
  ASSERT_TRUE(other.OpenSet(11450, "", ""));
  // The singleton is gone again by the time CloseSet runs, yet the set stays open: what counts is
  // that the singleton existed earlier, not that it exists now.
  CMaterialCommonSet::Destroy();
  other.CloseSet();
  EXPECT_TRUE(other.IsOpen());
}

}  // namespace
}  // namespace bw
