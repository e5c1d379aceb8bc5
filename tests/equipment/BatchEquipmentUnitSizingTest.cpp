#include <gtest/gtest.h>

#include "equipment/BatchEquipmentUnit.h"
#include "foundation/Contents.h"
#include "foundation/Stream.h"
#include "support/BatchUnitFixture.h"
#include "support/HostDoubles.h"

namespace bw::test {
namespace {

class BatchUnitSizingTest : public BatchUnitTest {
 protected:
  MessageCapture messages;
  FakeOperation charge{21, "1.1. Charge", &up};
  FakeOperation own{22, "1.2. Filter", &up};
};

TEST_F(BatchUnitSizingTest, TheLargestVolumeAndTheOperationThatReachedIt) {
  auto unit = resetUnit(701);
  Contents one = BatchUnitFixture::liquid(1.0, 0);
  Contents three = BatchUnitFixture::liquid(3.0, 0);
  addUse(*unit, &charge, 1, 0, 10, &three);
  addUse(*unit, &own, 1, 10, 20, &one);
  IOperation* by = &own;
  EXPECT_DOUBLE_EQ(unit->getMaximumVolume(&by), 3.0);
  EXPECT_EQ(by, &charge);
  unit->sizeToMaximumVolume();
  EXPECT_DOUBLE_EQ(unit->getCapacityProperty(), 4.0);  // 3 m3 at a fill factor of 0.75

  // Nothing held: capacity 0.
  auto empty = resetUnit(702);
  EXPECT_EQ(empty->getMaximumVolume(&by), 0.0);
  EXPECT_EQ(by, nullptr);
  empty->sizeToMaximumVolume();
  EXPECT_EQ(empty->getCapacityProperty(), 0.0);
}

TEST_F(BatchUnitSizingTest, OperationsKeepingTheirOwnVolumeCountInTheirClasses) {
  Contents one = BatchUnitFixture::liquid(1.0, 0);
  own.filterDryVolume = 5.0;
  struct Case {
    long unitId;
    long typeId;
    double expected;
  };
  const Case cases[] = {
      {851, 81, 5.0},  // filter-dryer operation in class 51
      {851, 47, 5.0},  // class 51 also counts multi-drop operations
      {852, 47, 5.0},  // multi-drop in class 135
      {852, 78, 5.0},
      {852, 81, 1.0},  // a filter-dryer operation counts only in class 51
      {853, 47, 1.0},  // class 2 does not count them
  };
  for (const Case& c : cases) {
    auto unit = resetUnit(c.unitId);
    own.typeId = c.typeId;
    addUse(*unit, &own, 1, 0, 10, &one);
    IOperation* by = nullptr;
    EXPECT_DOUBLE_EQ(unit->getMaximumVolume(&by), c.expected) << c.unitId << "/" << c.typeId;
    EXPECT_EQ(by, &own);
  }
}

TEST_F(BatchUnitSizingTest, OnlyVolumeBasedUnitsHaveVolumes) {
  auto tank = resetUnit(601);  // a continuous unit's basis is a flow
  Contents one = BatchUnitFixture::liquid(1.0, 0);
  charge.checkMinimumBatchSize = true;
  addUse(*tank, &charge, 1, 0, 10, &one);
  EXPECT_EQ(tank->getMaximumVolume(nullptr), 0.0);
  EXPECT_EQ(tank->getMinimumVolume(), 1e35);
}

TEST_F(BatchUnitSizingTest, TheSmallestVolumeCountsOnlyCheckedOperations) {
  auto unit = resetUnit(701);
  Contents half = BatchUnitFixture::liquid(0.5, 0);
  Contents two = BatchUnitFixture::liquid(2.0, 0);
  Contents small = BatchUnitFixture::liquid(0.1, 0);
  addUse(*unit, &charge, 1, 0, 10, &two);
  addUse(*unit, &own, 1, 10, 20, &small);
  EXPECT_EQ(unit->getMinimumVolume(), 1e35);
  charge.checkMinimumBatchSize = true;
  EXPECT_DOUBLE_EQ(unit->getMinimumVolume(), 0.0);  // the charge starts from air only
  auto other = resetUnit(702);
  addUse(*other, &own, 1, 0, 10, &half);
  addUse(*other, &charge, 1, 10, 20, &two);
  EXPECT_DOUBLE_EQ(other->getMinimumVolume(), 0.5);
}

TEST_F(BatchUnitSizingTest, UsableCapacityAndVolumeForABatchSize) {
  struct Case {
    long id;
    double usable;
  };
  // Vessel 3 x 0.75; the column's whole 2.5 m3, not its voids' 2 m3; default fill factor
  // 80 %; an inventory location holds nothing.
  for (const Case& c : {Case{701, 2.25}, Case{801, 2.5}, Case{851, 8.0}, Case{501, 0.0}}) {
    auto unit = BatchUnitFixture::readUnit(c.id);
    unit->setVolumePerBatchSize(0.2);
    EXPECT_DOUBLE_EQ(unit->getUsableCapacity(), c.usable) << c.id;
    EXPECT_DOUBLE_EQ(unit->getVolumeForBatchSize(1, 10.0), c.id == 501 ? 0.0 : 2.0) << c.id;
  }
}

TEST_F(BatchUnitSizingTest, TheSmallestFittingCatalogItemReplacesTheUnit) {
  auto unit = resetUnit(701);
  unit->setVolumePerBatchSize(0.1);
  ASSERT_TRUE(unit->selectCatalogSize(1, 15.0));  // 1.5 m3 fits the first 2 m3 item
  EXPECT_EQ(unit->getCatalogEquipmentId(), 2002);
  EXPECT_EQ(unit->getCatalogEquipmentName(), "Receiver 2 m3");
  EXPECT_EQ(unit->isReplaced(), 1);
  EXPECT_DOUBLE_EQ(unit->getVolumePerBatchSize(), 0.1);
  EXPECT_DOUBLE_EQ(unit->getCapacity(), 2.0);
  EXPECT_EQ(unit->getTag(), "V-701");
  EXPECT_EQ(unit->getContentsTableCount(), 0);
  // The chosen item is the unit's own: nothing changes.
  EXPECT_FALSE(unit->selectCatalogSize(1, 15.0));
  // Too large for every item; 5000 liter holds 4 m3.
  ASSERT_TRUE(unit->selectCatalogSize(1, 40.0));
  EXPECT_EQ(unit->getCatalogEquipmentId(), 2001);
  // An item without a material of construction matches any unit.
  ASSERT_TRUE(unit->selectCatalogSize(1, 60.0));
  EXPECT_EQ(unit->getCatalogEquipmentId(), 2004);
  EXPECT_FALSE(unit->selectCatalogSize(1, 90.0));
  EXPECT_EQ(unit->getCatalogEquipmentId(), 2004);
}

// The item chosen holds the volume asked once the unit is it: at the item's own fill factor,
// or at the default one a unit without it takes (0.8: a 2 m3 item holds 1.6 m3, not 2).
TEST_F(BatchUnitSizingTest, TheItemChosenHoldsTheVolumeAskedAtTheFillFactorItTakes) {
  struct Case {
    double batchSize;  // x 0.1 m3
    long item;
  };
  for (const Case& c : {Case{15.0, 2002}, Case{17.0, 2001}, Case{39.0, 2001}, Case{41.0, 2004}, Case{79.0, 2004}}) {
    auto unit = resetUnit(701);
    unit->setVolumePerBatchSize(0.1);
    ASSERT_TRUE(unit->selectCatalogSize(1, c.batchSize)) << c.batchSize;
    EXPECT_EQ(unit->getCatalogEquipmentId(), c.item) << c.batchSize;
    EXPECT_GE(unit->getUsableCapacity(), unit->getVolumeForBatchSize(1, c.batchSize) * (1 - 1e-12)) << c.batchSize;
  }
}

// A unit sized to what it held is just full: its usable capacity is that volume, a column's
// whole volume as a vessel's filled to its fill factor.
TEST_F(BatchUnitSizingTest, AUnitSizedToWhatItHeldIsJustFull) {
  Contents held = BatchUnitFixture::liquid(1.5, 0);
  for (long id : {701L, 801L}) {
    auto unit = resetUnit(id);
    addUse(*unit, &charge, 1, 0, 10, &held);
    unit->sizeToMaximumVolume();
    EXPECT_DOUBLE_EQ(unit->getUsableCapacity(), 1.5) << id;
    EXPECT_DOUBLE_EQ(unit->getCapacityProperty(), id == 801 ? 1.5 : 2.0) << id;
  }
}

// A column's catalog sizes fit by their whole volume: 2.8 m3 takes the 3 m3 column, whose
// voids alone (1.2 m3) would not do, and no 2 m3 column.
TEST_F(BatchUnitSizingTest, AColumnFitsACatalogColumnByItsWholeVolume) {
  auto column = resetUnit(801);
  column->setVolumePerBatchSize(0.1);
  ASSERT_TRUE(column->selectCatalogSize(1, 28.0));
  EXPECT_EQ(column->getCatalogEquipmentName(), "Column 3 m3");
  EXPECT_DOUBLE_EQ(column->getUsableCapacity(), 3.0);
  EXPECT_FALSE(column->selectCatalogSize(1, 31.0)) << "no column holds 3.1 m3";
  EXPECT_EQ(column->getCatalogEquipmentName(), "Column 3 m3");
}

TEST_F(BatchUnitSizingTest, TheVariantTakesTheLargestMatchingItem) {
  auto unit = resetUnit(702);
  unit->setVolumePerBatchSize(0.1);
  ASSERT_TRUE(unit->selectCatalogSizeVariant(1, 600.0));  // any size of a matching material
  EXPECT_EQ(unit->getCatalogEquipmentId(), 2004);
}

TEST_F(BatchUnitSizingTest, ALinedUnitNeedsALinedItemThatFits) {
  auto unit = resetUnit(703);
  unit->setVolumePerBatchSize(0.1);
  ASSERT_TRUE(unit->selectCatalogSize(1, 20.0));
  EXPECT_EQ(unit->getCatalogEquipmentId(), 2004);
  auto variant = resetUnit(703);
  variant->setVolumePerBatchSize(0.1);
  EXPECT_FALSE(variant->selectCatalogSizeVariant(1, 90.0));  // 9 m3 > 10 x 0.8
  ASSERT_TRUE(variant->selectCatalogSizeVariant(1, 70.0));
  EXPECT_EQ(variant->getCatalogEquipmentId(), 2004);
}

TEST_F(BatchUnitSizingTest, AnInventoryLocationIsNeverResized) {
  auto unit = resetUnit(501);
  unit->setSweepStream(Stream());
  EXPECT_FALSE(unit->selectCatalogSize(1, 1.0));
  EXPECT_EQ(unit->getContentsTableCount(), 0);
  EXPECT_FALSE(unit->hasSweepStream());
  EXPECT_TRUE(messages.messages().empty());
}

}  // namespace
}  // namespace bw::test
