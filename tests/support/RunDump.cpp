/*
 * Turns a results database and the other files of a run directory into text whose order depends on
 * content, so two runs can be compared. dumpResultsDatabase lists the tables over a read-only
 * connection, works out for each one which columns to mask and how to order its rows, then prints
 * them. dumpRunFiles walks the sorted file names line by line. Both pass text through quoted, so a
 * line end inside a value can't split an output line.
 */
#include "support/RunDump.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <vector>

#include "foundation/Utf16TextStream.h"
#include "support/DbFiles.h"

namespace bw::test {

namespace {

// A text with its line ends and tabs visible, in quotes.
std::string quoted(const std::string& text) {
  // Backslashes are doubled so that a typed backslash and "n" stays distinct from a real line end.
  std::string out = "'";
  for (char c : text) {
    if (c == '\n') out += "\\n";
    else if (c == '\r') out += "\\r";
    else if (c == '\t') out += "\\t";
    else if (c == '\\') out += "\\\\";
    else if (c == '\'') out += "\\'";
    else out += c;
  }
  return out + "'";
}

std::string valueText(sqlite3_stmt* stmt, int column) {
  switch (sqlite3_column_type(stmt, column)) {
    case SQLITE_NULL: return "NULL";
    case SQLITE_INTEGER: return std::to_string(sqlite3_column_int64(stmt, column));
    case SQLITE_FLOAT: {
      char buffer[40];
      std::snprintf(buffer, sizeof buffer, "%.17g", sqlite3_column_double(stmt, column));
      // The "r" keeps a real apart from an integer: 1.0 gives "r1", 1 gives "1". Seventeen digits
      // are enough to tell any two doubles apart.
      return std::string("r") + buffer;
    }
    case SQLITE_BLOB: return "blob(" + std::to_string(sqlite3_column_bytes(stmt, column)) + ")";
    default: {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
      // The byte count is read after the text call and passed explicitly, so text beyond an
      // embedded zero byte is kept.
      return quoted(std::string(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(stmt, column))));
    }
  }
}

class Connection {
 public:
  explicit Connection(const std::string& path) {
    if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
      // SQLite usually hands back a handle even when opening fails, and the destructor won't run
      // after a throwing constructor, so it is closed here.
      sqlite3_close(db_);
      throw std::runtime_error("cannot open " + path);
    }
  }
  ~Connection() { sqlite3_close(db_); }
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  // Calls `row` with the statement on each row of `sql`.
  template <class Row>
  void each(const std::string& sql, Row&& row) const {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) {
      // Copied first, because finalizing may change the connection's message.
      const std::string message = sqlite3_errmsg(db_);
      sqlite3_finalize(stmt);
      throw std::runtime_error(sql + ": " + message);
    }
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) row(stmt);
    sqlite3_finalize(stmt);
    // The loop also ends on an error; only SQLITE_DONE means that every row was seen.
    if (rc != SQLITE_DONE) throw std::runtime_error(sql + ": " + sqlite3_errmsg(db_));
  }

 private:
  sqlite3* db_ = nullptr;
};

std::string identifier(const std::string& name) {
  std::string out = "\"";
  for (char c : name) out += c == '"' ? std::string("\"\"") : std::string(1, c);
  return out + "\"";
}

bool isDatabaseFile(const std::string& name) {
  for (const char* end : {".db", ".MDB", ".lock", "-wal", "-shm", "-journal"}) {
    const std::string suffix = end;
    if (name.size() >= suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
      return true;
  }
  return false;
}

}  // namespace

std::string dumpResultsDatabase(const std::string& path, const std::set<std::string>& masked) {
  const Connection db(path);
  std::vector<std::string> tables;
  db.each("SELECT name FROM sqlite_schema WHERE type = 'table' AND name NOT LIKE 'sqlite_%' ORDER BY name",
          [&](sqlite3_stmt* s) { tables.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(s, 0))); });
  std::string out;
  for (const std::string& table : tables) {
    std::vector<std::string> columns;
    std::vector<bool> hide;
    int keyColumns = 0;
    int integerKey = -1;
    db.each("SELECT name, upper(type), pk FROM pragma_table_info(" + quoted(table) + ") ORDER BY cid",
            [&](sqlite3_stmt* s) {
              const std::string name = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
              const auto* type = reinterpret_cast<const char*>(sqlite3_column_text(s, 1));
              if (sqlite3_column_int(s, 2) > 0) {
                ++keyColumns;
                // The column isn't added yet, so the current size is its index.
                if (type && std::string(type) == "INTEGER") integerKey = static_cast<int>(columns.size());
              }
              hide.push_back(masked.count(name) > 0);
              columns.push_back(name);
            });
    // A lone INTEGER key is numbered by the database and is masked. With a key of two INTEGER
    // columns keyColumns is 2, and both stay visible.
    if (keyColumns == 1 && integerKey >= 0) hide[static_cast<std::size_t>(integerKey)] = true;
    bool hasRowid = false;
    db.each("SELECT NOT wr FROM pragma_table_list WHERE schema = 'main' AND name = " + quoted(table),
            [&](sqlite3_stmt* s) { hasRowid = sqlite3_column_int(s, 0) != 0; });
    out += "== " + table + " (";
    for (std::size_t i = 0; i < columns.size(); ++i) out += (i ? ", " : "") + columns[i];
    out += ")\n";
    std::string order = hasRowid ? "rowid" : "";
    // A WITHOUT ROWID table has no insertion order to follow, so rows sort by every column
    // position: three columns give "1, 2, 3".
    for (std::size_t i = 0; !hasRowid && i < columns.size(); ++i) order += (i ? ", " : "") + std::to_string(i + 1);
    db.each("SELECT * FROM " + identifier(table) + " ORDER BY " + order, [&](sqlite3_stmt* s) {
      std::string line;
      for (int i = 0; i < static_cast<int>(columns.size()); ++i)
        line += (i ? " | " : "") + (hide[static_cast<std::size_t>(i)] ? std::string("*") : valueText(s, i));
      out += line + "\n";
    });
  }
  return out;
}

std::string dumpRunFiles(const std::string& directory, const std::function<bool(const std::string& line)>& maskLine,
                         const std::string& maskTailFrom) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(directory))
    if (entry.is_regular_file() && !isDatabaseFile(entry.path().filename().string()))
      names.push_back(entry.path().filename().string());
  // Directory iteration has no guaranteed order.
  std::sort(names.begin(), names.end());
  std::string out;
  for (const std::string& name : names) {
    const std::string bytes = readFile(directory + "/" + name);
    // The bytes FF FE mark little-endian UTF-16; they are dropped before conversion.
    const bool utf16 = bytes.size() >= 2 && bytes[0] == '\xFF' && bytes[1] == '\xFE';
    const std::string text = utf16 ? utf16leToUtf8(std::string_view(bytes).substr(2)) : bytes;
    out += "== " + name + (utf16 ? " (UTF-16)" : "") + "\n";
    std::size_t start = 0;
    bool tail = false;
    while (start < text.size()) {
      std::size_t end = text.find('\n', start);
      // A last line without a line end still counts, so "a\nb" and "a\nb\n" dump alike. A carriage
      // return stays in the line that the masks see.
      if (end == std::string::npos) end = text.size();
      const std::string line = text.substr(start, end - start);
      // Once set, tail stays set for this file. Masked lines still print one "*" each, so their
      // number is compared.
      tail = tail || (!maskTailFrom.empty() && line == maskTailFrom);
      out += (tail || maskLine(line) ? std::string("*") : quoted(line)) + "\n";
      start = end + 1;
    }
  }
  return out;
}

}  // namespace bw::test
