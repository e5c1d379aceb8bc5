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

long condenserCount(const EquipmentFixture& fixture) {
  return queryLong(fixture.equipmentPath(), "SELECT COUNT(*) FROM ActualEquipment WHERE VNTag = 'Default Condenser'");
}

// GUIDs whose first word counts up from `start`, so each draw differs.
GuidSource countingGuids(std::uint32_t start) {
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
  EXPECT_EQ(queryText(fixture.equipmentPath(), "SELECT VNTag || '/' || EquipmentClassID || '/' || PlantID " + unit),
            "Default Condenser/3/1");
  EXPECT_EQ(queryText(fixture.equipmentPath(), "SELECT MaximumDesignPressure " + unit), "0.0");
  EXPECT_EQ(queryText(fixture.equipmentPath(), "SELECT AreaID " + unit), "NULL");
  EXPECT_EQ(queryText(fixture.equipmentPath(),
                      "SELECT PropertyName || '/' || DoubleValue || '/' || ValueUOM FROM ActualEquipmentProperty"
                      " WHERE ActualEquipmentID = " + std::to_string(first)),
            "Capacity/10.0/liter");

  std::unique_ptr<TestEquipmentUnit> condenser = TestEquipmentUnit::read(first);
  ASSERT_TRUE(condenser);
  EXPECT_EQ(condenser->getClassName(), "Condenser");
  EXPECT_DOUBLE_EQ(condenser->getCapacity(), 0.01);
  EXPECT_EQ(condenser->getAreaId(), kMissingId);
  EXPECT_EQ(condenser->getMaximumDesignPressure(), 0);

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
  const dao::ReadTransaction batchReads(kept.get(), true);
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
    GuidSourceOverride guids(countingGuids(1));
    taken = createUniqueID();
  }
  fixture.runSql(fixture.equipmentPath(), "INSERT INTO ActualEquipment (ActualEquipmentID, VNTag) VALUES (" +
                                              std::to_string(taken) + ", 'Existing')");
  GuidSourceOverride guids(countingGuids(1));
  const long id = getDefaultCondenserId(1);
  EXPECT_NE(id, kMissingId);
  EXPECT_NE(id, taken);
  EXPECT_EQ(queryText(fixture.equipmentPath(), "SELECT VNTag FROM ActualEquipment WHERE ActualEquipmentID = " +
                                                   std::to_string(taken)),
            "Existing");
}

TEST(DefaultCondenserTest, GivesUpAfterBoundedRedrawsWritingNothing) {
  EquipmentFixture fixture;
  long taken = 0;
  GuidSourceOverride guids([](Guid& guid) {
    guid.data1 = 42;
    return true;
  });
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
  fixture.runSql(fixture.equipmentPath(),
                 "CREATE TRIGGER NoMoreProperties BEFORE INSERT ON ActualEquipmentProperty"
                 " BEGIN SELECT RAISE(ABORT, 'properties are locked'); END;");
  MessageCapture messages;
  EXPECT_EQ(getDefaultCondenserId(1), kMissingId);
  ASSERT_EQ(messages.messages().size(), 1u);
  EXPECT_NE(messages.messages()[0].find("properties are locked"), std::string::npos);
  EXPECT_EQ(condenserCount(fixture), 0);
  EXPECT_EQ(queryLong(fixture.equipmentPath(), "SELECT COUNT(*) FROM ActualEquipmentProperty"), 16);
}

TEST(DefaultCondenserTest, NoEquipmentDatabaseAnswersMissing) {
  EquipmentFixture fixture;
  std::filesystem::remove(fixture.equipmentPath());
  MessageCapture messages;
  EXPECT_EQ(getDefaultCondenserId(1), kMissingId);
  EXPECT_EQ(messages.messages().size(), 1u);
}

}  // namespace
}  // namespace bw::test
