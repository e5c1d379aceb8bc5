// The records made of the step database's map are kept for the process while their selects
// read the very same cells, though every run opens its step anew: any edit of a cell between
// two runs, by a test or a user, makes the record again.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "database/ColumnClassMap.h"
#include "database/FieldDataLimits.h"
#include "database/HeldByRows.h"
#include "database/ReferenceMap.h"
#include "database/SqlRows.h"
#include "database/UnitDomains.h"
#include "dbbuild/SqlToDatabase.h"
#include "platform/dao/Database.h"
#include "platform/dao/Value.h"
#include "support/DbFiles.h"

namespace bw {
namespace {

// Holds the very cells the maker was given, so a test can compare what a record was made of with
// what the file holds now.
struct Made {
  std::vector<SelectedCells> cells;
};

// Columns without a declared type keep each value's own type: 5 and '5' are stored apart.
constexpr char kTable[] =
    "CREATE TABLE T (Id INTEGER PRIMARY KEY, A, B, C);"
    "INSERT INTO T (Id, A, B, C) VALUES (1, 1, 0.1, 'x'), (2, NULL, 2.5, '5'), (3, 7, '', 'tail');";

// Reads the first cell of the first row as a real, through a connection that lasts only for the
// call, so a query without rows is no use here.
double realOf(const std::string& path, const std::string& sql) {
  dao::Database database;
  database.Open(path, true);
  return selectRows(database, sql).at(0).at(0).asReal();
}

// Each case takes one file through four runs: as built, built again with the same cells, edited,
// and once more unchanged. Only the first and the edited run may call the maker.
TEST(HeldByRowsTest, AnEditOfAnyCellBetweenRunsMakesTheRecordAgain) {
  struct Case {
    const char* name;
    std::string sql;
  };
  // The edits are close calls that a loose comparison would miss. 1 and 1.0 are equal as numbers
  // but differ in storage type, 'x' and 'y' have the same length, and NULL and '' both look empty
  // when printed.
  const Case cases[] = {
      {"an integer to another", "UPDATE T SET A = 2 WHERE Id = 1"},
      {"an integer to the real of its value", "UPDATE T SET A = 1.0 WHERE Id = 1"},
      {"a real in its last bit", "UPDATE T SET B = 0.10000000000000002 WHERE Id = 1"},
      {"a real to another", "UPDATE T SET B = 2.25 WHERE Id = 2"},
      {"a text to another of its length", "UPDATE T SET C = 'y' WHERE Id = 1"},
      {"a text to the number of its digits", "UPDATE T SET C = 5 WHERE Id = 2"},
      {"a number to the text of its digits", "UPDATE T SET A = '7' WHERE Id = 3"},
      {"NULL to an empty text", "UPDATE T SET A = '' WHERE Id = 2"},
      {"an empty text to NULL", "UPDATE T SET B = NULL WHERE Id = 3"},
      {"a text longer by a letter", "UPDATE T SET C = 'tails' WHERE Id = 3"},
      {"a row added", "INSERT INTO T (Id, A, B, C) VALUES (4, NULL, NULL, NULL)"},
      {"the first row deleted", "DELETE FROM T WHERE Id = 1"},
      {"the last row deleted", "DELETE FROM T WHERE Id = 3"},
      {"every row deleted", "DELETE FROM T"},
  };
  // The second select is there so that more than one result is compared. As built it counts one
  // row, Id 2; with every row deleted the first select gives no row while the count still gives
  // one, holding 0.
  const std::vector<std::string> selects{"SELECT A, B, C FROM T ORDER BY Id", "SELECT count(*) FROM T WHERE A IS NULL"};
  HeldByRows<Made> held;
  int made = 0;
  // Opens its own connection and closes it on return, so a record found again was matched by what
  // the file holds and not by the connection. The shared pointer keeps the record alive after the
  // connection is gone.
  const auto run = [&](const std::string& path) {
    dao::Database database;
    database.Open(path, true);
    // Runs only when the holder wants a new record, so the counter tells a record made from one
    // reused.
    return held.of(database, selects, [&](const std::vector<SelectedCells>& read) {
      ++made;
      return std::make_shared<const Made>(Made{read});
    });
  };
  test::TempDir dir;
  const std::string path = dir.file("step.db");
  const auto asBuilt = [&] { tools::buildDatabase(path, {{"the table", kTable}}); };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case edits the table as built, in a file of the same name as the last.
    asBuilt();
    const std::shared_ptr<const Made> first = run(path);
    asBuilt();
    // Taken after the first run, because whether that run makes a record depends on what the case
    // before left in the holder. From here on the counts are exact: the rebuilt file adds none,
    // the edit adds one.
    const int before = made;
    EXPECT_EQ(run(path), first) << "the same cells in a new file are read as the record made of them";
    EXPECT_EQ(made, before);
    test::runSql(path, c.sql);
    const std::shared_ptr<const Made> edited = run(path);
    // Compares addresses. The pointer to the first record is still held here, so a new record
    // cannot be given the same address by chance.
    EXPECT_NE(edited, first);
    EXPECT_EQ(made, before + 1);
    dao::Database database;
    database.Open(path, true);
    EXPECT_TRUE(edited->cells == selectCells(database, selects)) << "made of the cells as edited";
    // Shows that comparing cells notices this edit at all; without it the check above would also
    // pass for a comparison too coarse to tell the two apart.
    EXPECT_FALSE(edited->cells == first->cells);
    EXPECT_EQ(run(path), edited) << "kept while the cells stay";
    EXPECT_EQ(made, before + 1);
  }
  // The last bit, as the file holds it.
  asBuilt();
  // Proves that the last-bit case is what it claims: the literal is stored as the double next
  // above 0.1, not rounded back to 0.1.
  test::runSql(path, "UPDATE T SET B = 0.10000000000000002 WHERE Id = 1");
  EXPECT_EQ(realOf(path, "SELECT B FROM T WHERE Id = 1"), std::nextafter(0.1, 1.0));
}


// Writes the double in hexadecimal, which loses no bits, so two values that differ in the last bit
// give different texts. std::to_string, with its six decimals, would show them alike.
std::string hex(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%a", value);
  return text;
}

// A null quantity reads as "none", and a bound that is not set is written as -1.
std::string shown(const ValueQuantity* quantity) {
  if (!quantity) return "none";
  return quantity->name + ":" + quantity->noun + ":" + hex(quantity->low.value_or(-1)) + ":" +
         hex(quantity->high.value_or(-1));
}

// Flattens the map to one text so that two maps can be compared as strings. The parts chosen are
// the ones the cases below edit, so a new case that edits something else needs its part added
// here, or the check that the edit shows will fail.
std::string shown(const ColumnClassMap& map) {
  std::string text = map.loaded() ? "" : "not loaded;";
  for (const ColumnClassEntry& entry : map.columns())
    text += entry.table + "." + entry.column + ":" + entry.domain + ":" + entry.unitColumn + ";";
  for (const PropertyCorrelation& correlation : map.correlations())
    text += std::to_string(correlation.first) + ".." + std::to_string(correlation.last) + ":" + correlation.meaning +
            ":" + hex(correlation.high) + ";";
  std::string meaning, quantity;
  // Asks for the same domain and scope, MaterialProperty and 1, whose meaning one of the cases
  // changes.
  map.propertyQuantity("MaterialProperty", "1", &meaning, &quantity);
  return text + map.shownMembers("Flag", "") + ";" + (map.admits("Whole", "", dao::Value()) ? "NULL" : "no NULL") +
         ";" + shown(map.quantity("Temperature")) + ";" + quantity + ":" + meaning;
}

// The rule for a missing reference is written as the number of its enumerator, and a kind for
// which the map has no target as "-".
std::string shown(const ReferenceMap& map) {
  std::string text = map.loaded() ? "" : "not loaded;";
  for (const ColumnReferenceEntry& entry : map.columns()) {
    const ReferenceKindTarget* target = map.target(entry.rule.refersTo);
    text += entry.table + "." + entry.column + "." + entry.filterValue + ":" + entry.rule.refersTo + ":" +
            std::to_string(static_cast<int>(entry.rule.missing)) + ":" + entry.rule.taken + ":" +
            (target ? target->table + "." + target->noun : "-") + ";";
  }
  return text;
}

// The domain and scope come from the file itself, picked by the same ordering as in the case that
// edits a property's unit, so the row asked about is the row that case changes. Whether kg is
// refused as a mass shows the edited basis.
std::string shown(const UnitDomains* units, const std::string& path) {
  if (!units) return "none";
  const std::string domain = test::queryText(path, "SELECT Domain FROM PropertyUnit ORDER BY Domain, Scope LIMIT 1");
  const std::string scope = test::queryText(path, "SELECT Scope FROM PropertyUnit ORDER BY Domain, Scope LIMIT 1");
  return units->noun("Temperature") + ";" + units->propertyUnitQuantity(domain, scope) + ";" +
         (units->refusal("kg", UnitDomains::Vocabulary::Quantity, "Mass") ? "kg refused" : "kg taken");
}

// Includes the number of unknown rows, so that a row naming no known quantity can show in the text
// as well as a changed quantity.
std::string shown(const FieldQuantities* quantities) {
  if (!quantities) return "none";
  return shown(quantities->quantityOf(100004, 7)) + ";" + shown(quantities->quantityOf(100142, 13)) + ";" +
         std::to_string(quantities->unknownRows().size()) + ";" + shown(quantities->quantity("Temperature"));
}

// Each holder's record of a new connection to the file, and the record its reader makes anew.
struct Holder {
  // Both functions are plain pointers, so the lambdas given for them cannot capture; all they need
  // comes in as the path. The two must describe their record with the same text function, or their
  // results could not be compared.
  const char* name;
  std::string (*held)(const std::string& path);
  std::string (*fresh)(const std::string& path);
};

// The connection closes when this returns, so the callable must hand back finished text and
// nothing that points into the database.
template <class Show>
std::string onStep(const std::string& path, Show&& show) {
  dao::Database step;
  step.Open(path, true);
  return show(step);
}

const Holder kColumnClasses{
    "column classes",
    [](const std::string& path) { return onStep(path, [](dao::Database& step) { return shown(*ColumnClassMap::held(&step)); }); },
    [](const std::string& path) { return onStep(path, [](dao::Database& step) { return shown(ColumnClassMap::read(&step)); }); }};
const Holder kReferences{
    "references",
    [](const std::string& path) { return onStep(path, [](dao::Database& step) { return shown(*ReferenceMap::held(&step)); }); },
    [](const std::string& path) { return onStep(path, [](dao::Database& step) { return shown(ReferenceMap::read(&step)); }); }};
const Holder kUnits{
    "units",
    [](const std::string& path) {
      // Captures the path because the text function queries the file again for the property unit
      // it asks about.
      return onStep(path, [&](dao::Database& step) { return shown(UnitDomains::of(&step), path); });
    },
    [](const std::string& path) {
      return onStep(path, [&](dao::Database& step) {
        const UnitDomains units(step);
        return shown(&units, path);
      });
    }};
const Holder kQuantities{
    "field quantities",
    [](const std::string& path) { return onStep(path, [](dao::Database& step) { return shown(FieldQuantities::of(&step)); }); },
    [](const std::string& path) {
      return onStep(path, [](dao::Database& step) {
        const FieldQuantities quantities(step);
        // A map with missing quantities is shown as "none", the text that a null pointer from the
        // holder gives too, so the two sides can agree on it.
        return shown(quantities.missingQuantities().empty() ? &quantities : nullptr);
      });
    }};

// For each case the freshly read text is the expected value, before and after the edit, and the
// held record has to match it both times.
TEST(HeldByRowsTest, AnEditOfTheMapBetweenRunsIsReadByEachHolder) {
  struct Case {
    const Holder* holder;
    const char* name;
    std::string sql;
  };
  // The factor is the smallest double above 1, since 1 + 2.3e-16 rounds to 1 + 2^-52. The bound
  // moves by one or two units in its last place, which only the hexadecimal text makes visible.
  const std::string lastBit = "UPDATE ValueQuantity SET High = High * (1 + 2.3e-16) WHERE Quantity = 'Temperature'";
  const Case cases[] = {
      {&kColumnClasses, "a column's domain",
       "UPDATE ColumnClass SET Domain = Domain || 'X' WHERE rowid = (SELECT min(rowid) FROM ColumnClass "
       "WHERE Class <> 'Text' AND CheckedBy = 'Map')"},
      {&kColumnClasses, "a domain's members", "UPDATE ColumnDomain SET Members = '0,1,2' WHERE Domain = 'Flag'"},
      {&kColumnClasses, "a domain whose NULL means something", "DELETE FROM DomainNull WHERE Domain = 'Whole'"},
      {&kColumnClasses, "a quantity's bound in its last bit", lastBit},
      {&kColumnClasses, "a correlation's meaning", "UPDATE PropertyCorrelation SET Meaning = 'vp' WHERE First = 138"},
      {&kColumnClasses, "a correlation added",
       "INSERT INTO PropertyCorrelation (First, Last, Quantity, Meaning, Low, High, BelowCritical) "
       "VALUES (900, 901, 'VaporPressure', 'new', 200, 600, 1)"},
      {&kColumnClasses, "a correlation deleted", "DELETE FROM PropertyCorrelation WHERE First = 72"},
      {&kColumnClasses, "a property's meaning",
       "UPDATE PropertyQuantity SET Meaning = 'mass per mole' WHERE Domain = 'MaterialProperty' AND Scope = '1'"},
      {&kReferences, "a column's rule",
       "UPDATE ColumnReference SET Missing = 'Warn', DefaultTaken = 'none' WHERE rowid = (SELECT min(rowid) "
       "FROM ColumnReference WHERE Missing = 'Error' AND Empty <> 'Warn')"},
      {&kReferences, "a column deleted", "DELETE FROM ColumnReference WHERE rowid = (SELECT max(rowid) FROM ColumnReference)"},
      {&kReferences, "a kind's noun", "UPDATE ReferenceKind SET Noun = Noun || 's' WHERE Noun IS NOT NULL"},
      {&kUnits, "a quantity's noun", "UPDATE ValueQuantity SET Noun = 'a warmth' WHERE Quantity = 'Temperature'"},
      {&kUnits, "a quantity's basis",
       "UPDATE QuantityUnit SET Basis = 'Volume' WHERE Vocabulary = 'Quantity' AND Quantity = 'Mass'"},
      {&kUnits, "a property's unit",
       "UPDATE PropertyUnit SET Quantity = 'Bogus' WHERE rowid = (SELECT rowid FROM PropertyUnit "
       "ORDER BY Domain, Scope LIMIT 1)"},
      {&kQuantities, "a field's quantity",
       "UPDATE FieldTypeQuantity SET Quantity = 'Volume' WHERE FieldTypeID = 100004 AND OperationTypeID = 0"},
      {&kQuantities, "a row naming no quantity",
       "INSERT INTO FieldTypeQuantity (FieldTypeID, OperationTypeID, Quantity) VALUES (100004, 7, 'Bogus')"},
      {&kQuantities, "a quantity's bound in its last bit", lastBit},
  };
  test::TempDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.holder->name) + ": " + c.name);
    // Each case edits the demo's map as built, in a file of the same name as the last.
    const std::string path = test::makeDatabase(dir.file("step.db"), "step");
    const std::string asBuilt = c.holder->fresh(path);
    EXPECT_EQ(c.holder->held(path), asBuilt);
    test::runSql(path, c.sql);
    const std::string edited = c.holder->fresh(path);
    // Guards the next check: if the edit did not change the text, a held record that was out of
    // date would pass unnoticed.
    EXPECT_NE(edited, asBuilt) << "the edit shows";
    EXPECT_EQ(c.holder->held(path), edited);
  }
}

}  // namespace
}  // namespace bw
