/*
 * Checks the record sets that read equipment data from the project, catalog and results databases.
 * Each test builds a fixture, opens a set by key, walks its rows with MoveFirst, MoveNext and
 * IsEOF, and compares the member fields, which hold the current row. Sets differ in what a second
 * OpenSet does: some keep their rows until CloseSet, others query again for the new key. The last
 * tests cover failure: refused catalog edits, a deleted database file, and a schedule set that
 * depends on a shared results database holder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "database/CatalogEquipmentSets.h"
#include "database/EquipmentDatabaseSets.h"
#include "database/EquipmentScheduleSet.h"
#include "database/IResultsDatabase.h"
#include "foundation/NumericHelpers.h"
#include "platform/dao/Database.h"
#include "support/EquipmentFixture.h"
#include "support/HostDoubles.h"

namespace bw::test {
namespace {

// The values of one long column over every row of an open set, in order.
template <class Set>
std::vector<long> column(Set& set, const long& member) {
  // The member is a reference to one of the set's own fields, so it shows a new value after each
  // move. The walk starts with MoveFirst and leaves the set at its end; an empty set gives an
  // empty vector.
  std::vector<long> values;
  for (set.MoveFirst(); !set.IsEOF(); set.MoveNext()) values.push_back(member);
  return values;
}

// The expected 423.15 and 263.15 are 150 and -10 degrees Celsius in kelvin.
TEST(EquipmentTablesTest, UnitRowConvertsDesignLimitsAndKeepsNullsApart) {
  EquipmentFixture fixture;
  CActualEquipmentUnitSet unit;
  ASSERT_TRUE(unit.OpenSet(101));
  ASSERT_FALSE(unit.IsEOF());
  EXPECT_EQ(unit.m_VNTag, "R-101");
  EXPECT_TRUE(unit.IsFieldNull(&unit.m_AreaID));
  EXPECT_FALSE(unit.m_Pool);
  unit.ConvertToInternalUnits();
  EXPECT_DOUBLE_EQ(unit.m_MaximumDesignPressure, 1e6);
  EXPECT_DOUBLE_EQ(unit.m_MaximumDesignTemperature, 423.15);
  // After conversion this limit must still equal the not-given marker exactly, not a scaled
  // number.
  EXPECT_EQ(unit.m_MinimumDesignPressure, kNotGiven);
  EXPECT_DOUBLE_EQ(unit.m_MinimumDesignTemperature, 263.15);
  unit.CloseSet();
}

TEST(EquipmentTablesTest, UnitSetIgnoresANewKeyUntilClosed) {
  EquipmentFixture fixture;
  CActualEquipmentUnitSet unit;
  ASSERT_TRUE(unit.OpenSet(101));
  // Opening an open set succeeds but keeps the old rows, so the true result doesn't prove that
  // unit 202 was read. CloseSet has to come first.
  EXPECT_TRUE(unit.OpenSet(202));
  EXPECT_EQ(unit.m_ActualEquipmentID, 101);
  unit.CloseSet();
  ASSERT_TRUE(unit.OpenSet(202));
  EXPECT_EQ(unit.m_VNTag, "R-202");
  unit.CloseSet();
  // The key -1 lists all eleven units of the fixture instead of looking for one.
  ASSERT_TRUE(unit.OpenSet(-1));
  EXPECT_EQ(column(unit, unit.m_ActualEquipmentID),
            (std::vector<long>{101, 102, 103, 200, 201, 202, 210, 301, 401, 501, 601}));
  unit.CloseSet();
  // An unknown key is not a failure: the set opens and stands at its end at once.
  ASSERT_TRUE(unit.OpenSet(999));
  EXPECT_TRUE(unit.IsEOF());
}

TEST(EquipmentTablesTest, PropertiesKeepRowOrderAndANullValueStaysNull) {
  EquipmentFixture fixture;
  CActualEquipmentPropertySet properties;
  ASSERT_TRUE(properties.OpenSet(101));
  std::vector<std::string> names;
  for (; !properties.IsEOF(); properties.MoveNext()) {
    // Conversion works on the current row, so it is called again after each move and before the
    // value is read. Capacity, stored as 3000 liter, becomes 3.0.
    properties.ConvertToInternalUnits();
    names.push_back(properties.m_PropertyName);
    if (properties.m_PropertyName == "Capacity") {
      EXPECT_DOUBLE_EQ(properties.m_DoubleValue, 3.0);
    }
    if (properties.m_PropertyName == "Notes" || properties.m_PropertyName == "Jacket On Dish") {
      // A null number reads as 0, so IsFieldNull is what tells it from a stored 0, and conversion
      // must not lose that.
      EXPECT_TRUE(properties.IsFieldNull(&properties.m_DoubleValue));
      EXPECT_EQ(properties.m_DoubleValue, 0);
    }
  }
  EXPECT_EQ(names, (std::vector<std::string>{"Capacity", "Maximum Fill Factor (0 - 1)", "Notes", "Internal Diameter",
                                             "Jacket On Dish", "DeltaT", "Material Of Construction"}));
  // A new key is ignored while open.
  EXPECT_TRUE(properties.OpenSet(301));
  // The loop left the set at its end; going back to the first row shows that it still belongs to
  // unit 101.
  properties.MoveFirst();
  EXPECT_EQ(properties.m_ActualEquipmentID, 101);
}

TEST(EquipmentTablesTest, PoolSetListsMembersOrThePoolsOfAUnit) {
  EquipmentFixture fixture;
  struct Case {
    long id;
    const char* kind;
    std::vector<long> pools;
    std::vector<long> members;
  };
  // The kind is matched without regard to case, and text other than "pool" is taken as a unit's
  // id. So 200 lists its members 201 and 202, while 201 lists the pools 200 and 210 it belongs to.
  for (const Case& c : std::vector<Case>{{200, "pool", {200, 200}, {201, 202}},
                                         {200, "POOL", {200, 200}, {201, 202}},
                                         {201, "Equipment", {200, 210}, {201, 201}},
                                         {202, "anything else", {200}, {202}},
                                         {999, "Pool", {}, {}}}) {
    CEquipmentPoolSet pool;
    ASSERT_TRUE(pool.OpenSet(c.id, c.kind)) << c.kind;
    EXPECT_EQ(column(pool, pool.m_EquipmentPoolID), c.pools) << c.id << " " << c.kind;
    EXPECT_EQ(column(pool, pool.m_EquipmentID), c.members) << c.id << " " << c.kind;
  }
}

TEST(EquipmentTablesTest, DropDownTextsComeByCategory) {
  EquipmentFixture fixture;
  CCustomEquipmentDropDownSet dropDown;
  // Here -1 again means no filter, and the three categories come in alphabetical order.
  ASSERT_TRUE(dropDown.OpenSet(-1));
  std::vector<std::string> categories;
  for (; !dropDown.IsEOF(); dropDown.MoveNext()) categories.push_back(dropDown.m_DropDownCategory);
  EXPECT_EQ(categories,
            (std::vector<std::string>{"Agitation", "FlashEmissionControlList", "VaporEmissionControlList"}));
  EXPECT_EQ(dropDown.getDatabasePath(), fixture.equipmentPath());
  // This set is opened again without CloseSet and still reads the new key: two rows of class 3
  // instead of the earlier three.
  ASSERT_TRUE(dropDown.OpenSet(3));
  EXPECT_EQ(column(dropDown, dropDown.m_EquipClassID), (std::vector<long>{3, 3}));
  EXPECT_EQ(dropDown.m_DropDownCategory, "");  // at the end
  // Walking the column left the text empty at the end; MoveFirst loads the first row's fields
  // again.
  dropDown.MoveFirst();
  EXPECT_EQ(dropDown.m_DropDownCategory, "FlashEmissionControlList");
}

TEST(EquipmentTablesTest, ClassInFacilityPlantAndAssociatedSets) {
  EquipmentFixture fixture;
  CActualEquipmentInClassSet inClass;
  ASSERT_TRUE(inClass.OpenSet(1, 1));
  EXPECT_EQ(column(inClass, inClass.m_ActualEquipmentID), (std::vector<long>{101, 201, 202}));
  ASSERT_TRUE(inClass.OpenSet(2, 8));  // re-queried for the new keys
  EXPECT_EQ(column(inClass, inClass.m_ActualEquipmentID), (std::vector<long>{601}));

  CPlantEquipmentUnitSet plant;
  ASSERT_TRUE(plant.OpenSet(2));
  EXPECT_EQ(column(plant, plant.m_ActualEquipmentID), (std::vector<long>{601}));
  ASSERT_TRUE(plant.OpenSet(1));
  // Only the number of rows is checked here: eight units for key 1 against one for key 2.
  EXPECT_EQ(column(plant, plant.m_ActualEquipmentID).size(), 8u);

  CAssociatedEquipmentSet associated;
  ASSERT_TRUE(associated.OpenSet(101));
  EXPECT_EQ(column(associated, associated.m_AssociatedEquipmentID), (std::vector<long>{102, 103}));
  associated.CloseSet();
  // A unit with no associated equipment opens normally and gives no rows.
  ASSERT_TRUE(associated.OpenSet(201));
  EXPECT_TRUE(associated.IsEOF());

  CEquipmentClassSet classes;
  ASSERT_TRUE(classes.OpenSet(5));
  EXPECT_EQ(classes.m_ClassName, "Filter - Dryer");
  EXPECT_EQ(classes.m_EquipmentType, "Batch");
}

TEST(EquipmentTablesTest, OnePropertyByNameFromEitherDatabase) {
  EquipmentFixture fixture;
  CEquipmentPropertySet property;
  // The name is matched without regard to case, and the value stays in its stored unit, 3000
  // liter, because nothing converts it. The path argument picks the database, so one set object
  // can read both.
  ASSERT_TRUE(property.OpenSet(101, "CAPACITY", fixture.equipmentPath()));
  ASSERT_FALSE(property.IsEOF());
  EXPECT_EQ(property.m_DoubleValue, 3000);
  EXPECT_EQ(property.m_ValueUOM, "liter");
  ASSERT_TRUE(property.OpenSet(101, "Material Of Construction", fixture.equipmentPath()));
  EXPECT_EQ(property.m_TextValue, "SS316");
  ASSERT_TRUE(property.OpenSet(1002, "Capacity", fixture.catalogPath()));
  EXPECT_EQ(property.m_DoubleValue, 2000);
  // The previous query found a row, so this also shows that a missing property does not leave the
  // old row current.
  ASSERT_TRUE(property.OpenSet(1002, "Surface Area", fixture.catalogPath()));
  EXPECT_TRUE(property.IsEOF());
  // A name that looks like SQL is only a value.
  ASSERT_TRUE(property.OpenSet(101, "x' OR '1'='1", fixture.equipmentPath()));
  EXPECT_TRUE(property.IsEOF());
}

TEST(EquipmentTablesTest, CatalogSetsReadAndRefuseEdits) {
  EquipmentFixture fixture;
  MessageCapture messages;
  CCatalogEquipmentInClassSet items;
  ASSERT_TRUE(items.OpenSet(1));
  EXPECT_EQ(column(items, items.m_CatalogEquipmentID), (std::vector<long>{1001, 1002, 1003, 1004}));

  CCatalogEquipmentUnitSet item;
  ASSERT_TRUE(item.OpenSet(1003));
  EXPECT_EQ(item.m_CatalogEquipmentName, "Reactor 4000 L");
  ASSERT_TRUE(item.OpenSet(1004));  // re-queried
  EXPECT_EQ(item.m_SafetyNote, "Pressure rated");

  CCatalogEquipmentPropertySet properties;
  ASSERT_TRUE(properties.OpenSet(1004));
  properties.ConvertToInternalUnits();
  EXPECT_DOUBLE_EQ(properties.m_DoubleValue, 8.0);
  properties.MoveNext();
  properties.ConvertToInternalUnits();
  EXPECT_EQ(properties.m_PropertyName, "Weight");
  EXPECT_TRUE(properties.IsFieldNull(&properties.m_DoubleValue));

  // No message may have come from reading, so the single one counted below belongs to the refused
  // edit.
  EXPECT_TRUE(messages.messages().empty());
  // The refused edit is tried on the Capacity row, which the query at the end reads back from the
  // file.
  properties.MoveFirst();
  EXPECT_FALSE(guardDao([&] {
    properties.Edit();
    properties.m_DoubleValue = 1;
    properties.Update();
  }));
  EXPECT_EQ(messages.messages().size(), 1u);
  EXPECT_FALSE(guardDao([&] { item.Edit(); }));
  EXPECT_EQ(queryText(fixture.catalogPath(),
                      "SELECT DoubleValue FROM CatalogEquipmentProperty WHERE CatalogEquipmentID = 1004 "
                      "AND PropertyName = 'Capacity'"),
            "8000.0");
}

TEST(EquipmentTablesTest, MissingEquipmentDatabaseAnswersZeroWithOneMessage) {
  EquipmentFixture fixture;
  // The file is removed after the fixture has created it, so the open itself is what fails.
  std::filesystem::remove(fixture.equipmentPath());
  MessageCapture messages;
  CActualEquipmentUnitSet unit;
  EXPECT_FALSE(unit.OpenSet(101));
  EXPECT_EQ(messages.messages().size(), 1u);
  // A later open tries again instead of answering from the failed one.
  EXPECT_FALSE(unit.OpenSet(101));
  EXPECT_EQ(messages.messages().size(), 2u);
}

// A results database holder as the results output registers it.
class ResultsHolder : public IResultsDatabase {
 public:
  // Registering returns the holder that was current before, and the destructor puts it back so
  // that no pointer to this object outlives it. The database member is declared first and is
  // therefore constructed before the holder is registered.
  ResultsHolder() : previous_(IResultsDatabase::setCurrent(this)) {}
  ~ResultsHolder() override { IResultsDatabase::setCurrent(previous_); }
  dao::Database* getDatabase() override { return &database; }
  dao::Database database;

 private:
  IResultsDatabase* previous_;
};

TEST(EquipmentTablesTest, ScheduleSetNeedsTheRunsOpenResultsDatabase) {
  EquipmentFixture fixture;
  MessageCapture messages;
  // The schedule set is a shared instance, so the test drops it first to start without state from
  // earlier use. With no holder registered the open fails silently; with a holder whose database
  // is closed it also gives a message.
  CEquipmentScheduleSet::Destroy();
  EXPECT_FALSE(CEquipmentScheduleSet::Instance()->OpenSet());
  EXPECT_TRUE(messages.messages().empty());

  ResultsHolder results;
  EXPECT_FALSE(CEquipmentScheduleSet::Instance()->OpenSet());
  EXPECT_EQ(messages.messages(), (std::vector<std::string>{"Database file is not opened yet!"}));

  const std::string path = fixture.databasePath(dblayout::kResultsTemplate);
  // The rows go in out of order: operation 31 starts at 0, while 30 and 32 both start at 600 in
  // batches 1 and 2. The expected order is therefore 31, 30, 32.
  runSql(path,
         "INSERT INTO EquipmentSchedule (StepID, UnitProcedureID, OperationID, BatchNumber, EquipmentID, StartTime,"
         " TimeUOM, EndTime) VALUES (1, 2, 30, 1, 101, 600, 's', 900), (1, 2, 31, 1, 102, 0, 's', 300),"
         " (1, 2, 32, 2, 103, 600, 's', 700)");
  results.database.Open(path);
  CEquipmentScheduleSet* schedule = CEquipmentScheduleSet::Instance();
  ASSERT_TRUE(schedule->OpenSet());
  EXPECT_EQ(column(*schedule, schedule->m_OperationID), (std::vector<long>{31, 30, 32}));
  // For this set CloseSet leaves the rows open, unlike the unit set above, and a further OpenSet
  // still succeeds.
  schedule->CloseSet();
  EXPECT_TRUE(schedule->IsOpen());
  EXPECT_TRUE(schedule->OpenSet());
  schedule->MoveLast();
  EXPECT_EQ(schedule->m_BatchNumber, 2);
  // The shared instance is dropped while the results database it reads from still exists; the
  // holder goes out of scope just after.
  CEquipmentScheduleSet::Destroy();
}

}  // namespace
}  // namespace bw::test
