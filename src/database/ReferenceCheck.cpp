#include "database/ReferenceCheck.h"

#include <algorithm>
#include <cctype>

#include "database/EngineRecordset.h"
#include "database/SqlRows.h"
#include "platform/dao/Database.h"
#include "platform/dao/Statement.h"

namespace bw {

namespace {

constexpr char kColumnRefusal[] = "which is not of a kind the column takes";

ReferenceCheckScope*& innermostScope() {
  static ReferenceCheckScope* scope = nullptr;
  return scope;
}

// A name as the messages show it: bracketed where it is not a plain word.
std::string shownName(const std::string& name) {
  const bool plain = std::all_of(name.begin(), name.end(), [](unsigned char c) { return std::isalnum(c) || c == '_'; });
  return plain ? name : "[" + name + "]";
}

std::string shownValue(const dao::Value& value) { return value.isNull() ? "NULL" : value.asText(); }

// The rows of `table` whose `column` holds `value` (and whose filter column holds the
// filter value), each named by its key: "the row StepID 1", or "row 3" by its rowid.
std::vector<std::string> rowsHolding(dao::Database& database, const std::string& table, const std::string& column,
                                     const std::string& filterColumn, const std::string& filterValue,
                                     const dao::Value& value) {
  std::vector<std::string> keys = primaryKeyColumns(database, table);
  const bool byRowid = keys.empty();
  std::string select;
  for (const std::string& key : keys) select += (select.empty() ? "" : ", ") + dao::quoteIdentifier(key);
  if (byRowid) select = "rowid";
  std::string sql = "SELECT " + select + " FROM " + dao::quoteIdentifier(table) + " WHERE " +
                    dao::quoteIdentifier(column) + " IS :pValue";
  std::vector<std::pair<std::string, dao::Value>> parameters{{"pValue", value}};
  if (!filterColumn.empty()) {
    sql += " AND " + dao::quoteIdentifier(filterColumn) + " = :pFilter";
    parameters.emplace_back("pFilter", filterValue);
  }
  sql += " ORDER BY " + select;
  std::vector<std::string> rows;
  for (const SqlRow& row : selectRows(database, sql, parameters)) {
    std::string label = byRowid ? "row " : "the row ";
    for (std::size_t i = 0; i < row.size(); ++i)
      label += (i ? ", " : "") + (byRowid ? std::string() : keys[i] + " ") + shownValue(row[i]);
    rows.push_back(std::move(label));
  }
  return rows;
}

void checkColumn(ReferenceJudge& judge, dao::Database& database, const ColumnReferenceEntry& entry,
                 std::vector<ReferenceFault>& faults) {
  const std::string table = storedTableName(database, entry.table);
  const std::string column = table.empty() ? std::string() : storedColumnName(database, table, entry.column);
  const std::string filter = entry.filterColumn.empty() || column.empty()
                                 ? std::string()
                                 : storedColumnName(database, table, entry.filterColumn);
  if (column.empty() || (!entry.filterColumn.empty() && filter.empty())) return;
  std::string sql = "SELECT DISTINCT " + dao::quoteIdentifier(column) + " FROM " + dao::quoteIdentifier(table);
  std::vector<std::pair<std::string, dao::Value>> parameters;
  if (!filter.empty()) {
    sql += " WHERE " + dao::quoteIdentifier(filter) + " = :pFilter";
    parameters.emplace_back("pFilter", entry.filterValue);
  }
  for (const SqlRow& row : selectRows(database, sql, parameters)) {
    const ReferenceVerdict verdict = judge.targets().judge(entry.rule, row.front(), kColumnRefusal);
    if (verdict.fine()) continue;
    for (const std::string& holder : rowsHolding(database, table, column, filter, entry.filterValue, row.front()))
      faults.push_back({shownName(table) + "." + column + " of " + holder, shownValue(row.front()), verdict.reason,
                        verdict.severity == ReferenceRule::Severity::Error});
  }
}

}  // namespace

ReferenceJudge::ReferenceJudge(dao::Database* stepDatabase)
    : map_(ReferenceMap::read(stepDatabase)), targets_(map_, stepDatabase) {}

ReferenceCheckScope::ReferenceCheckScope() : outer_(innermostScope()) { innermostScope() = this; }

ReferenceCheckScope::~ReferenceCheckScope() { innermostScope() = outer_; }

ReferenceJudge* ReferenceCheckScope::judgeFor(dao::Database* stepDatabase) {
  ReferenceCheckScope* scope = innermostScope();
  if (!scope || !stepDatabase) return nullptr;
  std::unique_ptr<ReferenceJudge>& judge = scope->judges_[stepDatabase];
  if (!judge) judge = std::make_unique<ReferenceJudge>(stepDatabase);
  return judge.get();
}

std::vector<ReferenceFault> checkColumnReferences(ReferenceJudge& judge, const std::vector<std::string>& databases) {
  std::vector<ReferenceFault> faults;
  for (const std::string& name : databases) {
    dao::Database* database = judge.targets().database(name);
    if (!database || !database->IsOpen()) continue;
    for (const ColumnReferenceEntry& entry : judge.map().columns()) {
      if (entry.database != name || entry.checkedByReader || !entry.rule.namesARow() || entry.table == "*") continue;
      try {
        checkColumn(judge, *database, entry, faults);
      } catch (const dao::DaoException& e) {
        faults.push_back({shownName(entry.table) + "." + entry.column, "", e.description(), true});
      }
    }
  }
  return faults;
}

}  // namespace bw
