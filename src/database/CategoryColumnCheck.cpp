/*
 * Compares the categories named in a database's mapped columns with those the materials carry, and
 * reports the rows whose category matches none. checkCategoryColumns walks the class map for the
 * two category domains, lets categoriesOf gather the materials' categories, tests each distinct
 * stored value and then looks up the rows that hold a refused one.
 */
#include "database/CategoryColumnCheck.h"

#include <optional>
#include <set>

#include "database/CheckRows.h"
#include "database/ColumnClassMap.h"
#include "database/SqlRows.h"
#include "foundation/TextHelpers.h"
#include "platform/dao/Database.h"
#include "platform/dao/Statement.h"

namespace bw {

namespace {

constexpr char kIgnoringCase[] = "RegulatoryCategory";
constexpr char kExactly[] = "RegulatoryCategoryExact";
constexpr const char* kPropertyTables[] = {"ActualMaterialProperty", "PureCompsAMP", "InorganicsAMP", "SolidsAMP"};

// The categories the materials carry, as stored and upper-cased.
struct Categories {
  // Both sets are filled from the same rows: a stored "Voc" is "Voc" here and "VOC" in upper, so a
  // device's "voc" is found there but not here.
  std::set<std::string> exact;
  std::set<std::string> upper;
};

Categories categoriesOf(dao::Database& materials) {
  Categories categories;
  for (const char* name : kPropertyTables) {
    const std::string table = storedTableName(materials, name);
    // A table the materials file does not have is passed over, and the others still count.
    if (table.empty()) continue;
    forEachCheckRow(materials,
                    "SELECT DISTINCT TextValue FROM " + dao::quoteIdentifier(table) +
                        " WHERE MaterialPropertyID BETWEEN 4 AND 13 AND typeof(TextValue) = 'text'",
                    {}, [&](const dao::Statement& row) {
                      const std::string category = row.column(0).asText();
                      categories.exact.insert(category);
                      categories.upper.insert(toUpperAscii(category));
                    });
  }
  return categories;
}

}  // namespace

bool isCategoryDomain(const std::string& domain) { return domain == kIgnoringCase || domain == kExactly; }

void checkCategoryColumns(const ColumnClassMap& classes, dao::Database& database, const std::string& name,
                          dao::Database* materials, std::vector<ReferenceFault>& faults) {
  // Filled at the first category column that exists, so a database without one costs no read of
  // the materials, and later columns reuse it.
  std::optional<Categories> categories;
  for (const ColumnClassEntry& entry : classes.columns()) {
    if (entry.database != name || !isCategoryDomain(entry.domain)) continue;
    const std::string table = storedTableName(database, entry.table);
    const std::string column = table.empty() ? std::string() : storedColumnName(database, table, entry.column);
    if (column.empty()) continue;
    // Without an open materials database both sets stay empty, so each category found below is
    // refused.
    if (!categories) categories = materials && materials->IsOpen() ? categoriesOf(*materials) : Categories{};
    const bool exactly = entry.domain == kExactly;
    // Refused values are collected first, so the row lookups start only after this select has
    // ended.
    std::vector<std::string> refused;
    forEachCheckRow(database,
                    "SELECT DISTINCT " + dao::quoteIdentifier(column) + " FROM " + dao::quoteIdentifier(table) +
                        " WHERE " + dao::quoteIdentifier(column) + " IS NOT NULL",
                    {}, [&](const dao::Statement& row) {
                      const std::string category = row.column(0).asText();
                      if (exactly ? !categories->exact.count(category)
                                  : !categories->upper.count(toUpperAscii(category)))
                        refused.push_back(category);
                    });
    // One refused category gives one fault for each row that holds it, not one for the column.
    for (const std::string& category : refused)
      for (const std::string& row :
           checkRowLabels(database, table, dao::quoteIdentifier(column) + " IS ?1", {dao::Value(category)}))
        faults.push_back({name, shownTableName(table) + "." + column + " of " + row + inDatabaseText(name),
                          "\"" + category + "\"",
                          std::string("which no material of the materials database carries as a regulatory "
                                      "category") +
                              (exactly ? " (compared exactly)" : ""),
                          true, {}, {}, {}, {}});
  }
}

}  // namespace bw
