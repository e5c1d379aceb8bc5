#include "database/HeldParameterRows.h"

#include <algorithm>
#include <memory>
#include <optional>

#include "database/HeldPerDatabase.h"
#include "platform/dao/DaoException.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/Statement.h"

namespace bw {

namespace {

constexpr const char* kFieldColumns[] = {"FieldID",     "GroupID",   "SubGroupIndex", "FieldTypeID",
                                         "DoubleValue", "LongValue", "UOM",           "StringValue"};
constexpr const char* kGroupColumns[] = {"GroupID", "OperationID", "GroupTypeID", "GroupIndex", "SequenceNumber"};
enum FieldColumn { kFieldID, kGroupOfField, kSubGroupIndex, kFieldTypeID };
enum GroupColumn { kGroupID, kOperationID, kGroupTypeID, kGroupIndex, kSequenceNumber };

// The rows of an SQL text as the file holds them, nothing bound.
class RawRows : public dao::Recordset {
 public:
  explicit RawRows(dao::Database* database) : dao::Recordset(database) {}
  void DoFieldExchange(dao::FieldExchange&) override {}
};

std::vector<std::vector<dao::Value>> readAll(dao::Database& step, const std::string& sql, std::size_t columns) {
  RawRows set(&step);
  set.Open(dao::OpenType::Snapshot, sql);
  std::vector<std::vector<dao::Value>> rows;
  rows.reserve(static_cast<std::size_t>(set.GetRecordCount()));
  for (; !set.IsEOF(); set.MoveNext()) {
    std::vector<dao::Value> cells;
    cells.reserve(columns);
    for (std::size_t i = 0; i < columns; ++i) cells.push_back(set.GetFieldValue(static_cast<int>(i)));
    rows.push_back(std::move(cells));
  }
  return rows;
}

template <std::size_t N>
std::string selectOf(const char* const (&columns)[N], const char* table, const char* key) {
  std::string sql = "SELECT ";
  for (std::size_t i = 0; i < N; ++i) sql += (i ? ", " : "") + dao::quoteIdentifier(columns[i]);
  return sql + " FROM " + dao::quoteIdentifier(table) + " ORDER BY " + dao::quoteIdentifier(key);
}

// A key cell that an integer parameter can equal: SQLite compares an integer with a number
// of the column, and the column's affinity has made every whole number an integer.
bool integerCell(const dao::Value& cell, long long& out) {
  if (cell.type() != dao::Value::Type::Integer) return false;
  out = cell.asInteger();
  return true;
}

// SQLite's order of values: null, then numbers by value, then texts by their bytes.
int compareCells(const dao::Value& a, const dao::Value& b) {
  const auto rank = [](const dao::Value& v) { return v.isNull() ? 0 : v.isNumber() ? 1 : 2; };
  const int ra = rank(a), rb = rank(b);
  if (ra != rb) return ra < rb ? -1 : 1;
  if (ra == 0) return 0;
  if (ra == 1) {
    if (a.type() == dao::Value::Type::Integer && b.type() == dao::Value::Type::Integer)
      return a.asInteger() < b.asInteger() ? -1 : a.asInteger() > b.asInteger();
    return a.asReal() < b.asReal() ? -1 : a.asReal() > b.asReal();
  }
  const int c = a.text().compare(b.text());
  return c < 0 ? -1 : c > 0;
}

// For each column of `columns`, its place in `known`; none when one is not known.
template <std::size_t N>
std::optional<std::vector<std::size_t>> placesOf(const std::vector<std::string>& columns,
                                                 const char* const (&known)[N]) {
  std::vector<std::size_t> places;
  places.reserve(columns.size());
  for (const std::string& column : columns) {
    std::size_t i = 0;
    while (i < N && !dao::equalsNoCase(column, known[i])) ++i;
    if (i == N) return std::nullopt;
    places.push_back(i);
  }
  return places;
}

// The places of the columns, from those found for the columns asked for last when they are
// the same texts.
template <class Kept, std::size_t N>
const std::vector<std::size_t>* placesKept(Kept& kept, const std::vector<std::string>& columns,
                                           const char* const (&known)[N]) {
  if (!kept.asked || columns != kept.columns) {
    kept.asked = false;  // until both are kept whole
    kept.places = placesOf(columns, known);
    kept.columns = columns;
    kept.asked = true;
  }
  return kept.places ? &*kept.places : nullptr;
}

// The rows at `indexes` of `cells`, their columns in the order of `places`; sorted by the
// cell in `sortColumn` (then kept in their order) when it is not -1.
void deliver(const std::vector<std::vector<dao::Value>>& cells, std::vector<std::size_t> indexes, int sortColumn,
             const std::vector<std::size_t>& places, std::vector<std::vector<dao::Value>>& rows) {
  if (sortColumn >= 0) {
    const auto column = static_cast<std::size_t>(sortColumn);
    std::stable_sort(indexes.begin(), indexes.end(), [&](std::size_t a, std::size_t b) {
      return compareCells(cells[a][column], cells[b][column]) < 0;
    });
  }
  rows.reserve(indexes.size());
  for (std::size_t index : indexes) {
    std::vector<dao::Value> row;
    row.reserve(places.size());
    for (std::size_t place : places) row.push_back(cells[index][place]);
    rows.push_back(std::move(row));
  }
}

HeldPerDatabase<HeldParameterRows>& heldRows() {
  static HeldPerDatabase<HeldParameterRows> held;
  return held;
}

}  // namespace

HeldParameterRows::HeldParameterRows(dao::Database& step) {
  fields_ = readAll(step, selectOf(kFieldColumns, "TblFieldData", "FieldID"), std::size(kFieldColumns));
  groups_ = readAll(step, selectOf(kGroupColumns, "TblGroupData", "GroupID"), std::size(kGroupColumns));
  long long group = 0, type = 0;
  for (std::size_t i = 0; i < fields_.size(); ++i)
    if (integerCell(fields_[i][kGroupOfField], group) && integerCell(fields_[i][kFieldTypeID], type))
      fieldsByKey_[{group, type}].push_back(i);
  long long operation = 0;
  for (std::size_t i = 0; i < groups_.size(); ++i)
    if (integerCell(groups_[i][kOperationID], operation) && integerCell(groups_[i][kGroupTypeID], type))
      groupsByKey_[{operation, type}].push_back(i);
}

const HeldParameterRows* HeldParameterRows::of(dao::Database* step) {
  if (!step || !step->HoldsReads()) return nullptr;
  return heldRows().of(*step, [](dao::Database& database) {
    std::unique_ptr<HeldParameterRows> rows;
    // A database without the tables is one whose sets read something else: they query.
    if (database.findTable("TblFieldData") && database.findTable("TblGroupData")) {
      try {
        rows.reset(new HeldParameterRows(database));
      } catch (const dao::DaoException&) {
        // In the failure log; the sets' own queries meet the same failure or none.
      }
    }
    return rows;
  });
}

void HeldParameterRows::releaseAll() { heldRows().clear(); }

bool HeldParameterRows::fieldRows(long groupID, long fieldTypeID, bool bySubGroupIndex,
                                  const std::vector<std::string>& columns,
                                  std::vector<std::vector<dao::Value>>& rows) const {
  const std::vector<std::size_t>* places = placesKept(fieldPlaces_, columns, kFieldColumns);
  if (!places) return false;
  const auto found = fieldsByKey_.find({groupID, fieldTypeID});
  if (found == fieldsByKey_.end()) return true;
  deliver(fields_, found->second, bySubGroupIndex ? kSubGroupIndex : -1, *places, rows);
  return true;
}

bool HeldParameterRows::groupRows(long operationID, long groupTypeID, long groupIndex, long sequenceNumber,
                                  bool bySequenceNumber, const std::vector<std::string>& columns,
                                  std::vector<std::vector<dao::Value>>& rows) const {
  const std::vector<std::size_t>* places = placesKept(groupPlaces_, columns, kGroupColumns);
  if (!places) return false;
  const auto found = groupsByKey_.find({operationID, groupTypeID});
  if (found == groupsByKey_.end()) return true;
  std::vector<std::size_t> chosen;
  long long cell = 0;
  for (std::size_t i : found->second) {
    if (groupIndex != -1 && !(integerCell(groups_[i][kGroupIndex], cell) && cell == groupIndex)) continue;
    if (sequenceNumber != -1 && !(integerCell(groups_[i][kSequenceNumber], cell) && cell == sequenceNumber)) continue;
    chosen.push_back(i);
  }
  deliver(groups_, std::move(chosen), bySequenceNumber ? kSequenceNumber : -1, *places, rows);
  return true;
}

}  // namespace bw

namespace bw {

bool HeldParameterRows::groupOwner(long groupID, long& operationID, long& groupTypeID) const {
  // The groups come ordered by GroupID, integers before anything else of the column.
  const auto found = std::lower_bound(groups_.begin(), groups_.end(), groupID, [](const Cells& row, long id) {
    long long cell = 0;
    if (!integerCell(row[kGroupID], cell)) return row[kGroupID].isNull();
    return cell < id;
  });
  long long cell = 0, operation = 0, type = 0;
  if (found == groups_.end() || !integerCell((*found)[kGroupID], cell) || cell != groupID) return false;
  if (!integerCell((*found)[kOperationID], operation) || !integerCell((*found)[kGroupTypeID], type)) return false;
  operationID = static_cast<long>(operation);
  groupTypeID = static_cast<long>(type);
  return true;
}

}  // namespace bw
