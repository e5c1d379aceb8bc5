/*
 * Runs a select put together at run time and copies its result into plain vectors of values, so
 * the caller keeps no recordset open. The lookups beside it turn a table or column name into the
 * spelling the database stores, or into an empty string, which a caller must test for before it
 * puts the name into SQL.
 */
#include "database/SqlRows.h"

#include <algorithm>

#include "foundation/TextHelpers.h"
#include "platform/dao/Database.h"
#include "platform/dao/QueryDef.h"
#include "platform/dao/Recordset.h"

namespace bw {

namespace {

// Binds no members: the columns are whatever the select returns, and are read by index.
class RawRows : public dao::Recordset {
 public:
  explicit RawRows(dao::Database* database) : dao::Recordset(database) {}
  void DoFieldExchange(dao::FieldExchange&) override {}
  std::size_t columnCount() const { return GetColumnNames().size(); }
};

}  // namespace

std::vector<SqlRow> selectRows(dao::Database& database, const std::string& sql,
                               const std::vector<std::pair<std::string, dao::Value>>& parameters) {
  dao::QueryDef query(&database);
  query.SetSQL(sql);
  for (const auto& [name, value] : parameters) query.SetParamValue(name, value);
  RawRows set(&database);
  set.Open(query, dao::OpenType::Snapshot);
  std::vector<SqlRow> rows;
  // Can only be asked once the set is open. Each row then gets this many values, in the select's
  // column order.
  const std::size_t columns = set.columnCount();
  for (; !set.IsEOF(); set.MoveNext()) {
    SqlRow row;
    row.reserve(columns);
    for (std::size_t i = 0; i < columns; ++i) row.push_back(set.GetFieldValue(static_cast<int>(i)));
    rows.push_back(std::move(row));
  }
  return rows;
}

std::string storedTableName(dao::Database& database, const std::string& name) {
  const std::optional<dao::Database::TableInfo> table = database.findTable(name);
  return table ? table->name : std::string();
}

std::string storedColumnName(dao::Database& database, const std::string& table, const std::string& column) {
  // Case is ignored: "stepid" finds a column stored as "StepID" and returns "StepID".
  for (const dao::Database::ColumnInfo& stored : database.findColumns(table))
    if (equalsIgnoreCase(stored.name, column)) return stored.name;
  return {};
}

std::vector<std::string> primaryKeyColumns(dao::Database& database, const std::string& table) {
  std::vector<dao::Database::ColumnInfo> stored = database.findColumns(table);
  // Positions 2, 0, 1 sort to 0, 1, 2; the loop then drops the 0, a column outside the key.
  std::stable_sort(stored.begin(), stored.end(),
                   [](const auto& a, const auto& b) { return a.keyPosition < b.keyPosition; });
  std::vector<std::string> columns;
  for (const dao::Database::ColumnInfo& column : stored)
    if (column.keyPosition > 0) columns.push_back(column.name);
  return columns;
}

}  // namespace bw
