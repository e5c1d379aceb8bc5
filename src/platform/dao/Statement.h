#pragma once
// A prepared SQLite statement owned for the life of the object, and the few text helpers
// the layer needs to name tables and columns safely. Internal to the data-access layer.

#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/dao/Value.h"

struct sqlite3;
struct sqlite3_stmt;

namespace bw::dao {

// "[Name]" -> "Name"; any other text unchanged.
std::string stripBrackets(std::string_view name);
// An SQL identifier in double quotes, inner quotes doubled: safe for any name.
std::string quoteIdentifier(std::string_view name);
bool equalsNoCase(std::string_view a, std::string_view b);
// ASCII letters upper-cased, as equalsNoCase compares them.
std::string upperCase(std::string_view text);
// Hash and equality of names as equalsNoCase compares them, for maps looked up by any
// string_view without making a string.
struct NoCaseHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view text) const;
};
struct NoCaseEqual {
  using is_transparent = void;
  bool operator()(std::string_view a, std::string_view b) const { return equalsNoCase(a, b); }
};

// The file of the connection's main database; "" for a database in memory.
std::string databaseFile(sqlite3* db);
// Throws a DaoException "<context>: <SQLite's message>" with SQLite's code.
[[noreturn]] void throwSqliteError(sqlite3* db, int rc, const std::string& context);

class Statement {
 public:
  // Prepares one statement; text after it other than blanks and a semicolon is an error,
  // so that one call never runs two statements. Errors carry `context`.
  Statement(sqlite3* db, std::string_view sql, const std::string& context);
  ~Statement();
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  sqlite3_stmt* get() const { return stmt_; }
  const std::string& sql() const { return sql_; }
  // The text that starts the descriptions of its errors.
  void setContext(const std::string& context) { context_ = context; }
  // The schema version of the file when it was parsed (kept by its database).
  long long schemaVersion() const { return schemaVersion_; }
  void setSchemaVersion(long long version) { schemaVersion_ = version; }
  int parameterCount() const;
  // The 1-based index of the parameter ":name" (case-blind, brackets allowed); 0 if absent.
  int parameterIndex(std::string_view name) const;
  void bind(int index, const Value& value);
  void bindNull(int index);
  void bindInteger(int index, long long value);
  void bindReal(int index, double value);
  // Not copied: the text must stay as it is until the statement has run.
  void bindTextNoCopy(int index, std::string_view text);
  // Throws, naming the first parameter that has never been bound.
  void requireAllBound() const;
  // True when a row is ready, false when done.
  bool step();
  Value column(int index) const;
  // Whether column(index) would answer this very value: the same type and, for a real, the
  // same bits. Builds no Value.
  bool columnHolds(int index, const Value& value) const;
  int columnCount() const;
  // The result's column names, as SQLite names them.
  const std::vector<std::string>& columnNames() const { return columnNames_; }
  // The first column of that name (case-blind); -1 when none has it.
  int columnIndex(std::string_view name) const;
  // The names a recordset last bound to its columns, in order, with the column each found:
  // a set opened again on the statement with the same names takes them as they are.
  std::vector<std::pair<std::string, int>>& resolvedBindings() { return resolvedBindings_; }
  // Ready to run again; bindings are kept.
  void reset();
  // Ready to run again with no parameter bound.
  void clearBindings();

 private:
  sqlite3* db_;
  sqlite3_stmt* stmt_ = nullptr;
  std::string sql_;
  std::string context_;
  std::vector<std::string> columnNames_;
  // Name -> first column, made on first need and kept with the statement.
  mutable std::unordered_map<std::string, int, NoCaseHash, NoCaseEqual> columnByName_;
  std::vector<std::pair<std::string, int>> resolvedBindings_;
  long long schemaVersion_ = 0;

  void bound(int rc, int index);
  std::vector<char> bound_;  // per parameter index: bound since the last clearBindings
};

}  // namespace bw::dao
