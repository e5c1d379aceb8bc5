/*
 * Checks how a list of unit pointers chooses its current unit, and what assigning, copying and
 * emptying do to its entries. The tests put the addresses of TestEquipmentUnit objects into an
 * EquipmentUnitList and compare the pointer it returns with the expected address. The list refers
 * to the units without copying them, so a priority set on a unit after the list was built counts
 * in the next pick. The units therefore have to outlive the lists that point at them.
 */
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "foundation/EquipmentUnitList.h"
#include "support/TestEquipmentUnit.h"

namespace bw {
namespace {

using test::TestEquipmentUnit;

struct UnitSetup {
  long requestedId;
  int priority;
};

// Three units with the given requested ids and priorities, and a list of them in order.
struct ThreeUnits {
  std::array<TestEquipmentUnit, 3> units;
  EquipmentUnitList list;
  // The list stores addresses inside this object's own array, so a copied ThreeUnits would hold a
  // list that still points into the source. Build it in place, as the tests do.
  explicit ThreeUnits(const std::array<UnitSetup, 3>& setups) {
    for (int i = 0; i < 3; ++i) {
      units[i].setRequestedId(setups[i].requestedId);
      units[i].setSelectionPriority(setups[i].priority);
      list.add(&units[i]);
    }
  }
};

// Units are visited group by group, a group being the units that share a requested id, and groups
// come in the order of their first unit. A later unit takes over only with a strictly larger
// priority. With {7, 1}, {9, 5}, {7, 5} the visiting order is 0, 2, 1: unit 2 raises the choice
// from 1 to 5, and unit 1 with an equal 5 cannot displace it.
TEST(EquipmentUnitListTest, PickRuleFollowsPriorityAndRequestedIdGroups) {
  struct Case {
    const char* label;
    std::array<UnitSetup, 3> setups;
    int expected;
  };
  const std::vector<Case> cases = {
      {"pool 0/3/3 picks the second", {{{7, 0}, {7, 3}, {7, 3}}}, 1},
      {"all 0 picks the first", {{{7, 0}, {7, 0}, {7, 0}}}, 0},
      {"all negative picks the first", {{{7, -1}, {7, -5}, {7, -2}}}, 0},
      {"largest wins", {{{7, 1}, {7, 2}, {7, 5}}}, 2},
      {"grouping: the group of the first unit is visited first", {{{7, 1}, {9, 5}, {7, 5}}}, 2},
      {"tie across groups, earlier group wins", {{{9, 0}, {7, 4}, {9, 4}}}, 2},
      {"lone largest in a later group", {{{7, 1}, {9, 5}, {7, 2}}}, 1},
  };
  for (const Case& c : cases) {
    ThreeUnits three(c.setups);
    EXPECT_EQ(three.list.getCurrentUnit(), &three.units[c.expected]) << c.label;
    EXPECT_EQ(three.list.getCurrentUnitCopy(), &three.units[c.expected]) << c.label;
  }
}

TEST(EquipmentUnitListTest, OneUnitIsAlwaysCurrent) {
  for (int priority : {-3, 0, 7}) {
    TestEquipmentUnit unit;
    unit.setSelectionPriority(priority);
    EquipmentUnitList list(&unit);
    EXPECT_EQ(list.getCurrentUnit(), &unit) << priority;
    IEquipmentUnit* converted = list;
    EXPECT_EQ(converted, &unit);
    EXPECT_EQ(list->getSelectionPriority(), priority);
    EXPECT_TRUE(list == &unit);
    EXPECT_FALSE(list != &unit);
    EXPECT_TRUE(list != nullptr);
  }
}

TEST(EquipmentUnitListTest, EmptyListsHaveNoCurrentUnitAndNullIsNeverAdded) {
  EquipmentUnitList fromNull(nullptr);
  EXPECT_EQ(fromNull.getCount(), 0);
  EXPECT_EQ(fromNull.getCurrentUnit(), nullptr);
  EXPECT_FALSE(fromNull != nullptr);

  TestEquipmentUnit unit;
  EquipmentUnitList list;
  list.add(nullptr);
  EXPECT_EQ(list.getCount(), 0);
  list.add(&unit);
  list.add(nullptr);
  EXPECT_EQ(list.getCount(), 1);
}

TEST(EquipmentUnitListTest, AssigningAUnitChangesNothingButNullEmptiesTheEntries) {
  ThreeUnits three({{{7, 0}, {7, 3}, {7, 1}}});
  TestEquipmentUnit other;
  three.list = &other;
  EXPECT_EQ(three.list.getCount(), 3);
  EXPECT_EQ(three.list.getCurrentUnit(), &three.units[1]);

  three.list = nullptr;
  // Null overwrites the entries but leaves the count at 3, so a count above zero does not promise
  // a current unit.
  EXPECT_EQ(three.list.getCount(), 3);
  EXPECT_EQ(three.list[0], nullptr);
  EXPECT_EQ(three.list.getCurrentUnit(), nullptr);
  EXPECT_FALSE(three.list != nullptr);
  EXPECT_EQ(three.list.operator->(), nullptr);

  EquipmentUnitList empty;
  empty = nullptr;
  EXPECT_EQ(empty.getCount(), 0);
}

TEST(EquipmentUnitListTest, CopiesReferToTheSameUnits) {
  ThreeUnits three({{{7, 0}, {7, 2}, {7, 1}}});
  EquipmentUnitList copy(three.list);
  EquipmentUnitList assigned;
  // This earlier entry shows that assignment replaces the entries and does not append: the count
  // ends at 3, not 4.
  assigned.add(&three.units[0]);
  assigned = three.list;
  EXPECT_EQ(copy.getCount(), 3);
  EXPECT_EQ(assigned.getCount(), 3);
  EXPECT_EQ(copy.getCapacity(), three.list.getCapacity());
  three.units[2].setSelectionPriority(6);
  EXPECT_EQ(three.list.getCurrentUnit(), &three.units[2]);
  EXPECT_EQ(copy.getCurrentUnit(), &three.units[2]);
  EXPECT_EQ(assigned.getCurrentUnit(), &three.units[2]);
  assigned = assigned;
  EXPECT_EQ(assigned.getCount(), 3);
}

TEST(EquipmentUnitListTest, TakesTheArrayOfAnEquipmentSearch) {
  TestEquipmentUnit a, b;
  b.setSelectionPriority(1);
  Array<EquipmentUnit*> found;
  found.add(&a);
  found.add(&b);
  EquipmentUnitList list;
  list = found;
  EXPECT_EQ(list.getCount(), 2);
  EXPECT_EQ(list.getCurrentUnit(), &b);
}

TEST(EquipmentUnitListTest, RemoveAllKeepsTheBufferAndTheUnits) {
  ThreeUnits three({{{7, 0}, {7, 0}, {7, 0}}});
  const int capacity = three.list.getCapacity();
  three.list.removeAll();
  EXPECT_EQ(three.list.getCount(), 0);
  EXPECT_EQ(three.list.getCapacity(), capacity);
  EXPECT_EQ(three.list.getCurrentUnit(), nullptr);
  EXPECT_EQ(three.units[0].getSelectionPriority(), 0);  // the units live on
}

}  // namespace
}  // namespace bw
