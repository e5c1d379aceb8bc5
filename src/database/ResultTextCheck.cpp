#include "database/ResultTextCheck.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <optional>
#include <tuple>

#include "database/CheckRows.h"
#include "database/ResultsTextLimits.h"
#include "platform/dao/DaoException.h"
#include "platform/dao/Database.h"
#include "platform/dao/Statement.h"

namespace bw {

namespace {

// One text column (and kind of row) of the map, with the tightest results column it lands in.
struct LandedText {
  std::string database;
  std::string table;
  std::string column;
  std::string filterColumn;
  std::string filterValue;
  std::string shape;
  std::string results;  // "StreamSummary.OperationName"
  int limit = 0;
};

// The shape's parts: literal characters, and the row's columns ("" the text's own).
struct ShapeParts {
  std::size_t literal = 0;
  std::vector<std::string> columns;
  bool valid = false;
};

ShapeParts shapePartsOf(const std::string& shape) {
  ShapeParts parts;
  int own = 0;
  for (std::size_t i = 0; i < shape.size();) {
    if (shape[i] == '}') return parts;
    if (shape[i] != '{') {
      // A character, not a byte: the results count characters.
      if ((static_cast<unsigned char>(shape[i]) & 0xC0) != 0x80) ++parts.literal;
      ++i;
      continue;
    }
    const std::size_t close = shape.find('}', i + 1);
    if (close == std::string::npos) return parts;
    std::string name = shape.substr(i + 1, close - i - 1);
    if (name.find('{') != std::string::npos) return parts;
    i = close + 1;
    if (!name.empty() && name.front() == '#') {
      // A number the run gives, of at most so many digits.
      if (name.size() < 2 || name.size() > 3 ||
          !std::all_of(name.begin() + 1, name.end(), [](unsigned char c) { return std::isdigit(c) != 0; }))
        return parts;
      parts.literal += static_cast<std::size_t>(std::stoi(name.substr(1)));
      continue;
    }
    if (name.empty()) ++own;
    parts.columns.push_back(std::move(name));
  }
  parts.valid = own == 1;
  return parts;
}

std::string landedTextOf(const dao::Value& value) { return value.isNull() ? std::string() : value.asText(); }

// The map's rows, one per text column and kind of row with its tightest results column; the
// map's own faults in `faults`.
std::vector<LandedText> readLandedTexts(dao::Database& step, std::vector<ReferenceFault>& faults) {
  std::map<std::tuple<std::string, std::string, std::string, std::string, std::string, std::string>, LandedText> landed;
  forEachCheckRow(
      step,
      "SELECT DatabaseName, TableName, ColumnName, FilterColumn, FilterValue, ResultsTable, ResultsColumn, "
      "Shape FROM ColumnResultText ORDER BY DatabaseName, TableName, ColumnName, FilterValue, ResultsTable, "
      "ResultsColumn",
      {}, [&](const dao::Statement& row) {
        LandedText text{landedTextOf(row.column(0)),
                        landedTextOf(row.column(1)),
                        landedTextOf(row.column(2)),
                        landedTextOf(row.column(3)),
                        landedTextOf(row.column(4)),
                        landedTextOf(row.column(7)),
                        landedTextOf(row.column(5)) + "." + landedTextOf(row.column(6)),
                        0};
        const std::string where =
            "ColumnResultText's row for " + text.table + "." + text.column +
            (text.filterColumn.empty() ? std::string() : " (" + text.filterColumn + " " + text.filterValue + ")");
        const std::optional<int> limit = resultsTextLimit(landedTextOf(row.column(5)), landedTextOf(row.column(6)));
        if (!limit) {
          faults.push_back(
              {"step", where, text.results, "which names no text column of the results", true, {}, {}, {}, {}});
          return;
        }
        if (!shapePartsOf(text.shape).valid) {
          faults.push_back({"step",
                            where,
                            "\"" + text.shape + "\"",
                            "which is no shape of a text: it holds \"{}\" once, and each other \"{\" "
                            "closes with \"}\" around a column's name or a number's digits (\"#10\")",
                            true,
                            {},
                            {},
                            {},
                            {}});
          return;
        }
        text.limit = *limit;
        auto [at, added] = landed.try_emplace(
            {text.database, text.table, text.column, text.filterColumn, text.filterValue, text.shape}, text);
        if (!added && text.limit < at->second.limit) at->second = text;
      });
  std::vector<LandedText> texts;
  for (auto& [key, text] : landed) texts.push_back(std::move(text));
  return texts;
}

// A map row's text column as the file names it, with what its row adds in the results.
struct PlannedText {
  const LandedText* text = nullptr;
  std::string table;
  std::string own;      // quoted
  std::string ownName;  // as stored
  std::string landed;   // the length it lands with, as SQL
  std::string filter;   // quoted; empty for none
  std::vector<std::string> siblings;  // the lengths of the other checked texts of its shape, as SQL
};

std::string lengthOf(const std::string& column) { return "length(coalesce(CAST(" + column + " AS TEXT), ''))"; }

// The rows of the planned text too long for their results column, as SQL with its parameters
// from ?first on.
std::string tooLongCondition(const PlannedText& planned, int first, std::vector<dao::Value>& values) {
  const std::string limit = "?" + std::to_string(first);
  std::string condition = "(" + planned.landed + ") > " + limit;
  values.emplace_back(static_cast<long long>(planned.text->limit));
  // Only the text that is too long is blamed, the longest of the checked texts its shape
  // joins: a short label is not blamed for the long description beside it.
  for (const std::string& sibling : planned.siblings) condition += " AND " + lengthOf(planned.own) + " >= " + sibling;
  if (!planned.filter.empty()) {
    condition += " AND " + planned.filter + " = ?" + std::to_string(first + 1);
    values.emplace_back(planned.text->filterValue);
  }
  return condition;
}

// The map rows of one database whose columns the file has, in the map's order.
std::vector<PlannedText> plannedTexts(dao::Database& database, const std::string& name,
                                      const std::vector<LandedText>& texts) {
  std::vector<PlannedText> planned;
  for (const LandedText& text : texts) {
    if (text.database != name) continue;
    const std::optional<dao::Database::TableInfo> table = database.findTable(text.table);
    if (!table || table->view) continue;
    std::map<std::string, std::string> columns;
    for (const dao::Database::ColumnInfo& column : database.findColumns(table->name))
      columns[dao::upperCase(column.name)] = column.name;
    const auto stored = [&](const std::string& column) {
      const auto found = columns.find(dao::upperCase(column));
      return found == columns.end() ? std::string() : dao::quoteIdentifier(found->second);
    };
    PlannedText one{&text, table->name, stored(text.column), {}, {}, {}, {}};
    if (one.own.empty()) continue;
    one.ownName = columns.at(dao::upperCase(text.column));
    const ShapeParts parts = shapePartsOf(text.shape);
    one.landed = std::to_string(parts.literal);
    bool complete = true;
    for (const std::string& part : parts.columns) {
      const std::string column = part.empty() ? one.own : stored(part);
      complete = complete && !column.empty();
      one.landed += " + " + lengthOf(column);
      // A number beside the text has no check of its own: it is never the one blamed.
      const bool checked = std::any_of(texts.begin(), texts.end(), [&](const LandedText& other) {
        return other.database == text.database && other.table == text.table && other.results == text.results &&
               dao::upperCase(other.column) == dao::upperCase(part);
      });
      if (!part.empty() && checked) one.siblings.push_back(lengthOf(column));
    }
    if (!complete) continue;
    if (!text.filterColumn.empty()) {
      one.filter = stored(text.filterColumn);
      if (one.filter.empty()) continue;
    }
    planned.push_back(std::move(one));
  }
  return planned;
}

// Which planned texts have a row too long: one select per table for all its texts. Those of
// a table that cannot be read so are taken as having one, so that their own select reports it.
std::vector<bool> textsTooLong(dao::Database& database, const std::vector<PlannedText>& planned) {
  std::vector<bool> tooLong(planned.size(), false);
  std::map<std::string, std::vector<std::size_t>> byTable;
  for (std::size_t i = 0; i < planned.size(); ++i) byTable[planned[i].table].push_back(i);
  for (const auto& [table, indices] : byTable) {
    std::string select;
    std::vector<dao::Value> values;
    for (const std::size_t i : indices)
      select += (select.empty() ? "max(" : ", max(") +
                tooLongCondition(planned[i], static_cast<int>(values.size()) + 1, values) + ")";
    try {
      forEachCheckRow(database, "SELECT " + select + " FROM " + dao::quoteIdentifier(table), values,
                      [&](const dao::Statement& row) {
                        for (std::size_t c = 0; c < indices.size(); ++c) {
                          const dao::Value found = row.column(static_cast<int>(c));
                          if (!found.isNull() && found.asInteger() != 0) tooLong[indices[c]] = true;
                        }
                      });
    } catch (const dao::DaoException&) {
      for (const std::size_t i : indices) tooLong[i] = true;
    }
  }
  return tooLong;
}

// The texts of one database's map rows too long for their results columns.
void checkLandedTexts(dao::Database& database, const std::string& name, const std::vector<LandedText>& texts,
                      std::vector<ReferenceFault>& faults) {
  // A cell too long for several results columns is named once, with the least room it has.
  std::map<std::string, std::pair<long long, ReferenceFault>> tooLong;
  const std::vector<PlannedText> planned = plannedTexts(database, name, texts);
  const std::vector<bool> holdsTooLong = textsTooLong(database, planned);
  for (std::size_t p = 0; p < planned.size(); ++p) {
    if (!holdsTooLong[p]) continue;
    const LandedText& text = *planned[p].text;
    const std::string& tableName = planned[p].table;
    const std::string& ownName = planned[p].ownName;
    const std::string& landed = planned[p].landed;
    std::vector<dao::Value> values;
    const std::string condition = tooLongCondition(planned[p], 1, values);
    const std::string from = " FROM " + dao::quoteIdentifier(tableName) + " WHERE ";
    const std::string ownLength = lengthOf(planned[p].own);
    try {
      // Only the refused texts come back, each length once with all its rows.
      std::vector<std::pair<long long, long long>> refused;
      forEachCheckRow(database, "SELECT DISTINCT " + ownLength + ", " + landed + from + condition, values,
                      [&](const dao::Statement& row) {
                        refused.emplace_back(row.column(0).asInteger(), row.column(1).asInteger());
                      });
      for (const auto& [length, whole] : refused) {
        std::vector<dao::Value> rowValues = values;
        rowValues.emplace_back(length);
        rowValues.emplace_back(whole);
        const std::string rows = condition + " AND " + ownLength + " = ?" + std::to_string(values.size() + 1) +
                                 " AND (" + landed + ") = ?" + std::to_string(values.size() + 2);
        const long long added = whole - length;
        std::string reason = "longer than the " + std::to_string(text.limit - added) + " characters the results' " +
                             text.results + " takes";
        if (added > 0)
          reason = "which the results' " + text.results + " takes as \"" + text.shape + "\", " + std::to_string(whole) +
                   " characters where it holds " + std::to_string(text.limit) +
                   (added < text.limit ? ": this text may have at most " + std::to_string(text.limit - added)
                                       : ": what its row adds leaves it no room");
        for (const CheckRow& row : checkRows(database, tableName, rows, rowValues)) {
          const std::string where = shownTableName(tableName) + "." + ownName + " of " + row.label + inDatabaseText(name);
          const long long room = text.limit - added;
          const auto found = tooLong.find(where);
          if (found != tooLong.end() && found->second.first <= room) continue;
          tooLong[where] = {
              room,
              ReferenceFault{
                  name, where, "a text of " + std::to_string(length) + " characters", reason, true, {}, {}, {}, {}}};
          tooLong[where].second.table = tableName;
          tooLong[where].second.rowID = row.id;
        }
      }
    } catch (const dao::DaoException& e) {
      faults.push_back({name,
                        shownTableName(tableName) + "." + text.column + inDatabaseText(name),
                        "",
                        e.description(),
                        true,
                        {},
                        {},
                        {},
                        {}});
    }
  }
  for (auto& [where, fault] : tooLong) faults.push_back(std::move(fault.second));
}

}  // namespace

std::vector<ReferenceFault> checkResultTexts(ReferenceJudge& judge, const std::vector<std::string>& databases) {
  std::vector<ReferenceFault> faults;
  dao::Database* step = judge.targets().database("step");
  std::vector<LandedText> texts;
  bool read = false;
  try {
    read = step && step->IsOpen() && step->findTable("ColumnResultText");
    if (read) texts = readLandedTexts(*step, faults);
  } catch (const dao::DaoException&) {
    read = false;
  }
  // Without the map no text is bounded: that is no clean run.
  if (!read) {
    faults.push_back({"step",
                      "The texts that land in the results (ColumnResultText)",
                      "",
                      "the step database holds none that can be read",
                      true,
                      {},
                      {},
                      {},
                      {}});
    return faults;
  }
  for (const std::string& name : databases) {
    dao::Database* database = judge.targets().database(name);
    if (database && database->IsOpen()) checkLandedTexts(*database, name, texts, faults);
  }
  return faults;
}

}  // namespace bw
