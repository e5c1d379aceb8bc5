/*
 * Calls getDefaultCondenserId against the fixture's equipment database, then reads the file back
 * through SQL to compare the returned id with the rows on disk. Each test builds an
 * EquipmentFixture first, because the look-up and the SQL checks both work on its file. Tests that
 * depend on ids swap the GUID source, which makes createUniqueID repeatable. The failure tests
 * share one contract: kMissingId is returned, one message is shown, and no condenser row remains.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "database/DefaultCondenser.h"
#include "database/ReferenceConnections.h"
#include "foundation/NumericHelpers.h"
#include "foundation/UniqueIds.h"
#include "platform/dao/Transaction.h"
#include "support/EquipmentFixture.h"
#include "support/GuidSourceOverride.h"
#include "support/HostDoubles.h"
#include "support/TestEquipmentUnit.h"

namespace bw::test {
namespace {

// Counts by tag over all plants, so it rises by one for each plant that gets its own unit.
long condenserCount(const EquipmentFixture& fixture) {
  return queryLong(fixture.equipmentPath(), "SELECT COUNT(*) FROM ActualEquipment WHERE VNTag = 'Default Condenser'");
}

// GUIDs whose first word counts up from `start`, so each draw differs.
GuidSource countingGuids(std::uint32_t start) {
  // The counter lives in the closure, hence mutable. A fresh countingGuids(1) starts at 1 again,
  // which lets a test replay the same draws.
  return [next = start](Guid& guid) mutable {
    guid.data1 = next++;
    return true;
  };
}

TEST(DefaultCondenserTest, AddsOneCondenserPerPlantAndFindsItAfterwards) {
  EquipmentFixture fixture;
  MessageCapture messages;
  const long first = getDefaultCondenserId(1);
  ASSERT_NE(first, kMissingId);
  const std::string unit = "FROM ActualEquipment WHERE ActualEquipmentID = " + std::to_string(first);
  // In SQLite a null operand makes the whole || result null, so one missing column fails the
  // entire comparison.
  EXPECT_EQ(queryText(fixture.equipmentPath(), "SELECT VNTag || '/' || EquipmentClassID || '/' || PlantID " + unit),
            "Default Condenser/3/1");
  // Pressure is stored as a real zero while the area stays null. The two must not be mixed up,
  // since the unit reads them back as 0 and kMissingId.
  EXPECT_EQ(queryText(fixture.equipmentPath(), "SELECT MaximumDesignPressure " + unit), "0.0");
  EXPECT_EQ(queryText(fixture.equipmentPath(), "SELECT AreaID " + unit), "NULL");
  EXPECT_EQ(queryText(fixture.equipmentPath(),
                      "SELECT PropertyName || '/' || DoubleValue || '/' || ValueUOM FROM ActualEquipmentProperty"
                      " WHERE ActualEquipmentID = " + std::to_string(first)),
            "Capacity/10.0/liter");

  // Reading through the unit class checks the conversion as well: the stored 10 liter come back as
  // 10 / 1000 = 0.01.
  std::unique_ptr<TestEquipmentUnit> condenser = TestEquipmentUnit::read(first);
  ASSERT_TRUE(condenser);
  EXPECT_EQ(condenser->getClassName(), "Condenser");
  EXPECT_DOUBLE_EQ(condenser->getCapacity(), 0.01);
  EXPECT_EQ(condenser->getAreaId(), kMissingId);
  EXPECT_EQ(condenser->getMaximumDesignPressure(), 0);

  // The second call for plant 1 has to find the stored row. If it added another, the count would
  // be 2 here instead of 1.
  EXPECT_EQ(getDefaultCondenserId(1), first);
  EXPECT_EQ(condenserCount(fixture), 1);
  const long second = getDefaultCondenserId(2);
  EXPECT_NE(second, first);
  EXPECT_EQ(condenserCount(fixture), 2);
  EXPECT_TRUE(messages.messages().empty());
  // The shared file keeps its journal mode and has nothing left beside it.
  EXPECT_EQ(queryText(fixture.equipmentPath(), "PRAGMA journal_mode"), "delete");
  for (const char* suffix : {"-wal", "-shm", "-journal"})
    EXPECT_FALSE(std::filesystem::exists(fixture.equipmentPath() + suffix)) << suffix;
}

TEST(DefaultCondenserTest, AddsTheCondenserWhileAPlanBatchHoldsItsReadsOfTheEquipmentFile) {
  EquipmentFixture fixture;
  MessageCapture messages;
  // A plan's batch holds a read of each kept reference connection; the look-up below takes
  // its lock, and the write, on a connection of its own, would wait for it in vain.
  const std::shared_ptr<dao::Database> kept = keptReferenceConnection(fixture.equipmentPath(), true);
  // Declared after kept, so it is destroyed first and the transaction ends while the connection is
  // still held.
  const dao::ReadTransaction batchReads(kept.get(), true);
  // Guards the premise: without held reads the test would pass without meeting the lock at all.
  ASSERT_TRUE(kept->HoldsReads());
  const long id = getDefaultCondenserId(1);
  EXPECT_NE(id, kMissingId);
  EXPECT_EQ(condenserCount(fixture), 1);
  EXPECT_TRUE(messages.messages().empty());
  // The batch reads on, and finds it.
  EXPECT_EQ(getDefaultCondenserId(1), id);
}

TEST(DefaultCondenserTest, RedrawsAnIdThatAUnitAlreadyHas) {
  EquipmentFixture fixture;
  long taken = 0;
  {
    // The inner scope ends this override before the next one begins. Both count from 1, so the id
    // drawn here is the one the look-up meets first.
    GuidSourceOverride guids(countingGuids(1));
    taken = createUniqueID();
  }
  fixture.runSql(fixture.equipmentPath(), "INSERT INTO ActualEquipment (ActualEquipmentID, VNTag) VALUES (" +
                                              std::to_string(taken) + ", 'Existing')");
  GuidSourceOverride guids(countingGuids(1));
  const long id = getDefaultCondenserId(1);
  EXPECT_NE(id, kMissingId);
  // The first draw collides with the stored row; the next GUID has data1 = 2 and gives a different
  // id.
  EXPECT_NE(id, taken);
  EXPECT_EQ(queryText(fixture.equipmentPath(), "SELECT VNTag FROM ActualEquipment WHERE ActualEquipmentID = " +
                                                   std::to_string(taken)),
            "Existing");
}

TEST(DefaultCondenserTest, GivesUpAfterBoundedRedrawsWritingNothing) {
  EquipmentFixture fixture;
  long taken = 0;
  // A constant source makes each redraw yield the same id, so an unbounded retry would hang here.
  GuidSourceOverride guids([](Guid& guid) {
    guid.data1 = 42;
    return true;
  });
  // Drawn under the override, so the row inserted next occupies the very id the look-up will keep
  // drawing.
  taken = createUniqueID();
  fixture.runSql(fixture.equipmentPath(), "INSERT INTO ActualEquipment (ActualEquipmentID, VNTag) VALUES (" +
                                              std::to_string(taken) + ", 'Existing')");
  MessageCapture messages;
  EXPECT_EQ(getDefaultCondenserId(1), kMissingId);
  EXPECT_EQ(messages.messages().size(), 1u);
  EXPECT_EQ(condenserCount(fixture), 0);
}

TEST(DefaultCondenserTest, AFailureMidwayLeavesNoRow) {
  EquipmentFixture fixture;
  // The trigger rejects the capacity row. The unit row must vanish with it, so both inserts have
  // to belong to one transaction.
  fixture.runSql(fixture.equipmentPath(),
                 "CREATE TRIGGER NoMoreProperties BEFORE INSERT ON ActualEquipmentProperty"
                 " BEGIN SELECT RAISE(ABORT, 'properties are locked'); END;");
  MessageCapture messages;
  EXPECT_EQ(getDefaultCondenserId(1), kMissingId);
  ASSERT_EQ(messages.messages().size(), 1u);
  EXPECT_NE(messages.messages()[0].find("properties are locked"), std::string::npos);
  EXPECT_EQ(condenserCount(fixture), 0);
  // The count of property rows must still be what it was before the refused insert.
  EXPECT_EQ(queryLong(fixture.equipmentPath(), "SELECT COUNT(*) FROM ActualEquipmentProperty"), 16);
}

TEST(DefaultCondenserTest, NoEquipmentDatabaseAnswersMissing) {
  EquipmentFixture fixture;
  // Removed once the fixture is built, so equipmentPath() still names a file that is no longer
  // there.
  std::filesystem::remove(fixture.equipmentPath());
  MessageCapture messages;
  EXPECT_EQ(getDefaultCondenserId(1), kMissingId);
  EXPECT_EQ(messages.messages().size(), 1u);
}

// The condenser goes under the class whose role is vent condenser, whatever its number: a copy
// of the class under another number, or a class of the plant's own that a drop-down row makes
// a flash device; with none, nothing is written and the run is told, naming the plant.
TEST(DefaultCondenserTest, GoesUnderTheClassWhoseRoleIsCondenserOrIsRefused) {
  // Each case reshapes the class table before the look-up. The plant's own class qualifies through
  // its drop-down row, not its name: the row is moved from 3 to 931 together with the class.
  const struct {
    const char* name;
    const char* sql;
    long classID;  // 0: none is added
  } cases[] = {
      {"class 3", "", 3},
      {"copied under another number", "UPDATE EquipmentClass SET EquipmentClassID = 903 WHERE EquipmentClassID = 3;", 903},
      {"a vent condenser besides class 3",
       "INSERT INTO EquipmentClass (EquipmentClassID, ClassName, EquipmentType) VALUES (0, 'Flash Drum', 'Batch');",
       3},
      {"in another case", "UPDATE EquipmentClass SET ClassName = 'CONDENSER', EquipmentClassID = 930 "
                          "WHERE EquipmentClassID = 3;",
       930},
      {"a class of the plant's own with a flash row",
       "UPDATE EquipmentClass SET ClassName = 'Acme Chiller', EquipmentClassID = 931 WHERE EquipmentClassID = 3;"
       "UPDATE CustomEquipmentDropDown SET EquipClassID = 931 WHERE EquipClassID = 3;",
       931},
      {"no class is one",
       "UPDATE EquipmentClass SET ClassName = 'Acme Chiller' WHERE EquipmentClassID = 3;"
       "DELETE FROM CustomEquipmentDropDown WHERE DropDownCategory = 'FlashEmissionControlList';",
       0},
      {"a name with a blank after it is none",
       "UPDATE EquipmentClass SET ClassName = 'Condenser ' WHERE EquipmentClassID = 3;", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new fixture for each case keeps one case's SQL from leaking into the next.
    EquipmentFixture fixture;
    if (*c.sql) fixture.runSql(fixture.equipmentPath(), c.sql);
    MessageCapture messages;
    const long id = getDefaultCondenserId(7);
    if (c.classID == 0) {
      EXPECT_EQ(id, kMissingId);
      EXPECT_EQ(condenserCount(fixture), 0);
      ASSERT_EQ(messages.messages().size(), 1u);
      // With start position 0, rfind can match at the beginning alone, so this is a starts-with
      // test. The rest of the text is left free.
      EXPECT_EQ(messages.messages().front().rfind("Error: Plant 7 has no \"Default Condenser\"", 0), 0u)
          << messages.messages().front();
      continue;
    }
    // A failed ASSERT leaves the whole test, so the cases after it do not run.
    ASSERT_NE(id, kMissingId);
    EXPECT_TRUE(messages.messages().empty()) << ::testing::PrintToString(messages.messages());
    EXPECT_EQ(queryLong(fixture.equipmentPath(),
                        "SELECT EquipmentClassID FROM ActualEquipment WHERE ActualEquipmentID = " + std::to_string(id)),
              c.classID);
  }
}

}  // namespace
}  // namespace bw::test
