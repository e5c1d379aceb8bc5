// The bounds of every quantity a value is read in, the quantity of every library column and
// property, and the correlations the library evaluates, as the step database's map holds them,
// against the tests' own copy (support/PinnedQuantities): a bound loosened, a quantity swapped
// for a plainer one, or a row added or dropped in the map fails here, naming it.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <tuple>

#include "database/ColumnClassMap.h"
#include "database/QuantityTable.h"
#include "database/SqlRows.h"
#include "platform/dao/Database.h"
#include "platform/dao/Value.h"
#include "support/DemoDataCheck.h"
#include "support/DemoProject.h"
#include "support/PinnedQuantities.h"

namespace bw::pinned_quantities {

// A NULL reads as an empty string, so a map row with a NULL Scope matches a pinned row whose scope
// is empty.
std::string textOf(const dao::Value& value) { return value.isNull() ? std::string() : value.asText(); }

// Used in failure messages only. std::to_string keeps six decimals, so a bound of 1e-9 prints as
// 0.000000 and two bounds that differ may print alike; the tests compare the values themselves.
std::string shown(const std::optional<double>& bound) { return bound ? std::to_string(*bound) : "none"; }

// Each test gets its own demo copy and reads the map from the step 1 database of that copy. The
// copy is declared before the database, so it is built first and destroyed last, after the
// database object that has a file of it open.
class PinnedQuantitiesTest : public ::testing::Test {
 protected:
  void SetUp() override { step.Open(demo.stepPath(1), true); }
  void TearDown() override { step.Close(); }

  test::DemoCopy demo{test::sweepCopyParent()};
  dao::Database step;
};

// Compares both ways: each pinned quantity is looked up in the map and its fields compared, then
// the map's names are checked against those collected on the way, which catches a quantity added
// to the map alone.
TEST_F(PinnedQuantitiesTest, EveryQuantityHasItsPinnedBounds) {
  const ValueQuantities read = readValueQuantities(step);
  std::set<std::string> pinnedNames;
  for (const test::PinnedQuantity& pinned : test::pinnedQuantities()) {
    SCOPED_TRACE(pinned.name);
    pinnedNames.insert(pinned.name);
    const auto found = read.find(pinned.name);
    // Stops the test at the first missing name, since found is dereferenced next; the names after
    // it are then not checked.
    ASSERT_NE(found, read.end()) << "the map holds no such quantity";
    const ValueQuantity& quantity = found->second;
    // The bounds compare exactly, with no tolerance, and an absent bound equals only an absent
    // one: none against 0 fails.
    EXPECT_EQ(quantity.low, pinned.low) << shown(quantity.low) << " for " << shown(pinned.low);
    EXPECT_EQ(quantity.high, pinned.high) << shown(quantity.high) << " for " << shown(pinned.high);
    EXPECT_EQ(quantity.above, pinned.above);
    EXPECT_EQ(quantity.smallest, pinned.smallest);
    EXPECT_EQ(quantity.whole, pinned.whole);
    EXPECT_EQ(quantity.difference, pinned.difference);
  }
  for (const auto& [name, quantity] : read) EXPECT_TRUE(pinnedNames.contains(name)) << name << " is not pinned";
  std::printf("%zu quantities pinned\n", pinnedNames.size());
}

// The rows a library property's quantity is found by, the correlations' own aside.
TEST_F(PinnedQuantitiesTest, EveryLibraryPropertyHasItsPinnedQuantity) {
  using Row = std::tuple<std::string, std::string, std::string>;
  // The quantity is part of the row, so one swapped in the map fails twice: the pinned row is
  // missing from the map, and the map's row is not pinned. As sets, they do not tell a repeated
  // row from a single one.
  std::set<Row> map, pinned;
  for (const SqlRow& row : selectRows(step, "SELECT Domain, Scope, Quantity FROM PropertyQuantity "
                                            "WHERE Quantity <> 'CorrelationElement'"))
    map.emplace(textOf(row[0]), textOf(row[1]), textOf(row[2]));
  for (const test::PinnedPropertyQuantity& property : test::pinnedPropertyQuantities())
    pinned.emplace(property.domain, property.scope, property.quantity);
  for (const Row& row : pinned)
    EXPECT_TRUE(map.contains(row)) << std::get<0>(row) << " " << std::get<1>(row) << ": pinned "
                                   << std::get<2>(row) << ", not so in the map";
  for (const Row& row : map)
    EXPECT_TRUE(pinned.contains(row)) << std::get<0>(row) << " " << std::get<1>(row) << ": the map's "
                                      << std::get<2>(row) << " is not pinned";
  // As the run looks them up: the critical temperature is a temperature, a property the map
  // does not name a plain number.
  const ColumnClassMap classes = ColumnClassMap::read(&step);
  // These go through ColumnClassMap instead of the table's rows, so the lookup itself is tested: a
  // scope without a row must still give a quantity, not null.
  const struct {
    const char* domain;
    const char* scope;
  } lookups[] = {{"MaterialProperty", "31"}, {"MaterialProperty", "1"}, {"MaterialProperty", "42"},
                 {"MaterialProperty", "9999"}, {"EquipmentProperty", "capacity"}, {"EquipmentProperty", "Shine"}};
  for (const auto& lookup : lookups) {
    SCOPED_TRACE(std::string(lookup.domain) + " " + lookup.scope);
    const ValueQuantity* quantity = classes.propertyQuantity(lookup.domain, lookup.scope);
    ASSERT_NE(quantity, nullptr);
    EXPECT_EQ(quantity->name, test::pinnedPropertyQuantity(lookup.domain, lookup.scope));
  }
  std::printf("%zu library property rows pinned\n", pinned.size());
}

// The map's columns are compared with the pinned ones first, and the names gathered there then
// show which pinned columns were never met.
TEST_F(PinnedQuantitiesTest, EveryLibraryColumnHasItsPinnedQuantity) {
  const ColumnClassMap classes = ColumnClassMap::read(&step);
  std::set<std::string> mapped;
  for (const ColumnClassEntry& entry : classes.columns()) {
    // Only value columns without a scope column are compared, as their domain is itself the
    // quantity's name.
    if (entry.kind != ColumnClassEntry::Class::Value || !entry.scopeColumn.empty()) continue;
    if (entry.database != "materials" && entry.database != "equipment") continue;
    const std::string name = entry.database + "." + entry.table + "." + entry.column;
    mapped.insert(name);
    EXPECT_EQ(entry.domain, test::pinnedColumnQuantity(entry.database, entry.table, entry.column)) << name;
  }
  // A pinned column also fails here if its entry is still in the map but no longer passes the
  // filters above, for instance because it gained a scope column.
  for (const test::PinnedColumnQuantity& pinned : test::pinnedColumnQuantities())
    EXPECT_TRUE(mapped.contains(pinned.database + "." + pinned.table + "." + pinned.column))
        << pinned.database << "." << pinned.table << "." << pinned.column << " is pinned but not in the map";
  std::printf("%zu library columns pinned\n", mapped.size());
}

TEST_F(PinnedQuantitiesTest, EveryCorrelationIsJudgedAsPinned) {
  const ColumnClassMap classes = ColumnClassMap::read(&step);
  std::map<long, PropertyCorrelation> map;
  // Keyed by the first property, so of two correlations that share one the later replaces the
  // earlier, and the size below counts distinct first properties.
  for (const PropertyCorrelation& correlation : classes.correlations()) map[correlation.first] = correlation;
  // The loop below looks up pinned correlations only, so an extra one in the map shows up here, as
  // a count and without its name.
  EXPECT_EQ(map.size(), test::pinnedCorrelations().size());
  for (const PropertyCorrelation& pinned : test::pinnedCorrelations()) {
    SCOPED_TRACE(pinned.meaning);
    const auto found = map.find(pinned.first);
    ASSERT_NE(found, map.end()) << "not in the map";
    EXPECT_TRUE(found->second == pinned) << found->second.quantity << " " << found->second.low << ".."
                                         << found->second.high;
  }
}

}  // namespace bw::pinned_quantities
