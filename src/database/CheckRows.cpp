/*
 * Runs the selects of the data checks and turns their rows into labels, keys or copies that a
 * check can report and compare. checkRows names rows by their primary key, and StoredNames
 * remembers name lookups for the length of one check. selectCells copies whole results, and
 * selectsRead runs the selects again to tell whether the data still equals such a copy, so both
 * need the same selects in the same order.
 */
#include "database/CheckRows.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cctype>

#include "database/HeldByRows.h"
#include "database/SqlRows.h"
#include "foundation/TextHelpers.h"

namespace bw {

std::string shownTableName(const std::string& name) {
  // Taking unsigned char matters because isalnum is undefined for negative values, which bytes
  // above 127 would be as a signed char.
  const bool plain = std::all_of(name.begin(), name.end(), [](unsigned char c) { return std::isalnum(c) || c == '_'; });
  return plain ? name : "[" + name + "]";
}

std::string inDatabaseText(const std::string& database) {
  return database == "step" ? std::string() : " in the " + database + " database";
}

std::vector<CheckRow> checkRows(dao::Database& database, const std::string& table, const std::string& condition,
                                const std::vector<dao::Value>& values) {
  const std::vector<std::string> keys = primaryKeyColumns(database, table);
  std::string select;
  for (const std::string& key : keys) select += (select.empty() ? "" : ", ") + dao::quoteIdentifier(key);
  // A table without a declared key is named and ordered by its rowid instead.
  if (keys.empty()) select = "rowid";
  std::vector<CheckRow> rows;
  forEachCheckRow(database,
                  "SELECT " + select + " FROM " + dao::quoteIdentifier(table) + " WHERE " + condition + " ORDER BY " +
                      select,
                  values, [&](const dao::Statement& row) {
                    CheckRow named;
                    // With keys A and B holding 5 and NULL the label becomes "the row A 5, B
                    // NULL"; without keys it is "row " and the rowid.
                    named.label = keys.empty() ? "row " : "the row ";
                    for (int i = 0; i < row.columnCount(); ++i)
                      named.label += (i ? ", " : "") +
                                     (keys.empty() ? std::string() : keys[static_cast<std::size_t>(i)] + " ") +
                                     (row.column(i).isNull() ? std::string("NULL") : row.column(i).asText());
                    // A key of several columns, or one that is not an integer, leaves id empty.
                    if (keys.size() == 1 && row.column(0).type() == dao::Value::Type::Integer)
                      named.id = static_cast<long>(row.column(0).asInteger());
                    // The material is taken from any position in the key, so MaterialID 11530 with
                    // MaterialPropertyID 1 sets material to 11530 although id stays empty.
                    for (std::size_t i = 0; i < keys.size(); ++i)
                      if (equalsIgnoreCase(keys[i], "MaterialID") &&
                          row.column(static_cast<int>(i)).type() == dao::Value::Type::Integer)
                        named.material = static_cast<long>(row.column(static_cast<int>(i)).asInteger());
                    rows.push_back(std::move(named));
                  });
  return rows;
}

std::vector<std::string> checkRowLabels(dao::Database& database, const std::string& table, const std::string& condition,
                                        const std::vector<dao::Value>& values) {
  std::vector<std::string> labels;
  for (CheckRow& row : checkRows(database, table, condition, values)) labels.push_back(std::move(row.label));
  return labels;
}

std::string StoredNames::table(const std::string& name) {
  auto found = tables_.find(name);
  // The answer is kept under the spelling asked for, an empty one included, so a table created
  // later is not noticed by this object.
  if (found == tables_.end()) found = tables_.emplace(name, storedTableName(database_, name)).first;
  return found->second;
}

std::string StoredNames::column(const std::string& table, const std::string& name) {
  auto found = columns_.find(table);
  if (found == columns_.end()) found = columns_.emplace(table, database_.findColumns(table)).first;
  for (const dao::Database::ColumnInfo& stored : found->second)
    if (equalsIgnoreCase(stored.name, name)) return stored.name;
  return {};
}

void appendCheckKey(std::string& key, const dao::Value& value) {
  // The type leads as a digit, which keeps an integer and a real with the same bytes apart.
  key += static_cast<char>('0' + static_cast<int>(value.type()));
  const auto appendBytes = [&](const auto& number) {
    key.append(reinterpret_cast<const char*>(&number), sizeof number);
  };
  switch (value.type()) {
    case dao::Value::Type::Null: break;
    case dao::Value::Type::Integer: appendBytes(value.asInteger()); break;
    case dao::Value::Type::Real: appendBytes(value.asReal()); break;
    case dao::Value::Type::Text:
      // The length goes before the text so that neighbouring values cannot run together: "ab" and
      // "c" give another key than "a" and "bc".
      appendBytes(value.text().size());
      key += value.text();
      break;
  }
}

bool operator==(const SelectedCells& a, const SelectedCells& b) {
  // The cells lie row after row in one list, so equal width and equal cell count also mean equally
  // many rows.
  if (a.columns != b.columns || a.cells.size() != b.cells.size()) return false;
  for (std::size_t i = 0; i < a.cells.size(); ++i) {
    const dao::Value& x = a.cells[i];
    const dao::Value& y = b.cells[i];
    if (x.type() != y.type()) return false;
    if (x.type() == dao::Value::Type::Real) {
      // Reals are compared by their bits: 0.0 and -0.0 count as different, and a NaN equals the
      // same NaN, which == would deny.
      if (std::bit_cast<std::uint64_t>(x.asReal()) != std::bit_cast<std::uint64_t>(y.asReal())) return false;
    } else if (!(x == y)) {
      return false;
    }
  }
  return true;
}

std::vector<SelectedCells> selectCells(dao::Database& database, const std::vector<std::string>& selects) {
  std::vector<SelectedCells> read(selects.size());
  for (std::size_t i = 0; i < selects.size(); ++i) {
    SelectedCells& cells = read[i];
    forEachCheckRow(database, selects[i], {}, [&](const dao::Statement& row) {
      const int columns = row.columnCount();
      // Set while reading a row, so a select without rows leaves the width at its initial value.
      cells.columns = static_cast<std::size_t>(columns);
      for (int c = 0; c < columns; ++c) cells.cells.push_back(row.column(c));
    });
  }
  return read;
}

bool selectsRead(dao::Database& database, const std::vector<std::string>& selects,
                 const std::vector<SelectedCells>& held) {
  if (held.size() != selects.size()) return false;
  for (std::size_t i = 0; i < selects.size(); ++i) {
    const SelectedCells& cells = held[i];
    dao::Statement statement(database.handle(), selects[i], "Cannot read the data to check them");
    // Position of the current row's first cell in the held list. With 3 columns and 6 held cells
    // it goes 0, 3, 6; a third row finds no cells left and answers false.
    std::size_t at = 0;
    while (statement.step()) {
      const std::size_t columns = static_cast<std::size_t>(statement.columnCount());
      if (columns != cells.columns || cells.cells.size() - at < columns) return false;
      for (std::size_t c = 0; c < columns; ++c)
        if (!statement.columnHolds(static_cast<int>(c), cells.cells[at + c])) return false;
      at += columns;
    }
    // Held cells left over mean that the select now gives fewer rows than before.
    if (at != cells.cells.size()) return false;
  }
  return true;
}

}  // namespace bw
