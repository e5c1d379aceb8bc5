/*
 * Builds the engine's schema in a private in-memory SQLite database, reads its tables, columns and
 * indexes into Table records, and attaches a serialized copy to the step's own connection, so that
 * one statement can compare or copy between the two. applyUpgrade then walks the records inside
 * one transaction: a table the schema fills is rewritten when it differs, another is created or
 * given the columns it lacks. DETACH must wait until that transaction has ended, since SQLite
 * refuses it inside one.
 */
#include "database/StepSchemaUpgrade.h"

#include <sqlite3.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "foundation/TextHelpers.h"
#include "platform/dao/DaoException.h"
#include "platform/dao/Database.h"

namespace bw {

namespace {

// The attached copy's name in SQL; the step's own tables are under main.
constexpr char kEngineSchema[] = "bw_engine";

struct Column {
  std::string name;
  std::string type;
  bool notNull = false;
  std::string defaultValue;  // as SQL text; "" for none
  // Taken from whether SQLite reports a default at all, not from the text being empty.
  bool hasDefault = false;
  bool key = false;
};

struct Table {
  std::string name;
  std::string sql;
  bool shipped = false;  // the schema fills it: the engine's
  std::vector<Column> columns;
  std::vector<std::pair<std::string, std::string>> indexes;  // name, SQL
};

// Makes an SQL identifier of a name by doubling the quotes inside it: a"b becomes "a""b".
std::string quoted(const std::string& name) {
  std::string out = "\"";
  for (char c : name) out += c == '"' ? std::string("\"\"") : std::string(1, c);
  return out + "\"";
}

using Connection = std::unique_ptr<sqlite3, decltype(&sqlite3_close)>;

// With a connection the reason is its latest error message, so call this before anything else runs
// on db. Without one the text comes from the code alone.
[[noreturn]] void fail(const std::string& file, const std::string& what, sqlite3* db, int code) {
  const std::string reason = db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
  throw dao::DaoException(what + " in '" + file + "': " + reason, code, file, reason);
}

// Runs `sql` on the engine's copy, its ?1 bound to `name`, each row to `row`.
template <class Row>
void select(sqlite3* db, const std::string& file, const std::string& sql, const std::string& name, Row row) {
  sqlite3_stmt* raw = nullptr;
  if (const int rc = sqlite3_prepare_v2(db, sql.c_str(), -1, &raw, nullptr); rc != SQLITE_OK)
    fail(file, "Cannot read the engine's step schema", db, rc);
  // Owned before the first step, so the statement is finalized when row or fail throws;
  // sqlite3_close refuses a connection that still has statements.
  std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)> statement(raw, sqlite3_finalize);
  // A query without ?1 skips the bind, and its callers pass an empty name.
  if (sqlite3_bind_parameter_count(raw) > 0) sqlite3_bind_text(raw, 1, name.c_str(), -1, SQLITE_TRANSIENT);
  int rc = SQLITE_ROW;
  while ((rc = sqlite3_step(raw)) == SQLITE_ROW) row(raw);
  if (rc != SQLITE_DONE) fail(file, "Cannot read the engine's step schema", db, rc);
}

// NULL comes back as an empty string. A caller that must tell the two apart asks for the column
// type, as engineTables does for defaults.
std::string text(sqlite3_stmt* statement, int column) {
  const unsigned char* value = sqlite3_column_text(statement, column);
  return value ? reinterpret_cast<const char*>(value) : "";
}

// The engine's schema built in memory: its tables, whether it ships them filled, their columns
// and their indexes.
std::vector<Table> engineTables(sqlite3* db, const std::string& file) {
  std::vector<Table> tables;
  // The underscore is escaped because a bare one in LIKE matches any character; the pattern leaves
  // out SQLite's own sqlite_ tables.
  select(db, file,
         "SELECT name, sql FROM sqlite_schema WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' "
         "ORDER BY rowid",
         "", [&](sqlite3_stmt* row) { tables.push_back({text(row, 0), text(row, 1), false, {}, {}}); });
  for (Table& table : tables) {
    // One row is enough to make the table the engine's. A table the schema leaves empty is handled
    // as the user's, and its rows in the file are kept.
    select(db, file, "SELECT EXISTS (SELECT 1 FROM " + quoted(table.name) + ")", "",
           [&](sqlite3_stmt* row) { table.shipped = sqlite3_column_int(row, 0) != 0; });
    // pk is the column's place in the key counted from 1, and 0 outside it, so a value above 0
    // marks a key column.
    select(db, file, "SELECT name, type, \"notnull\", dflt_value, pk FROM pragma_table_info(?1)", table.name,
           [&](sqlite3_stmt* row) {
             table.columns.push_back({text(row, 0), text(row, 1), sqlite3_column_int(row, 2) != 0, text(row, 3),
                                      sqlite3_column_type(row, 3) != SQLITE_NULL, sqlite3_column_int(row, 4) > 0});
           });
    // Indexes that SQLite makes itself for PRIMARY KEY and UNIQUE have no SQL; they come back with
    // the CREATE TABLE.
    select(db, file, "SELECT name, sql FROM sqlite_schema WHERE type = 'index' AND sql IS NOT NULL AND tbl_name = ?1",
           table.name, [&](sqlite3_stmt* row) { table.indexes.emplace_back(text(row, 0), text(row, 1)); });
  }
  return tables;
}

// The file's own single answer to `sql`.
long long fileCount(dao::Database& step, const std::string& sql, const std::vector<dao::Value>& params = {}) {
  long long count = 0;
  sqlite3* db = step.handle();
  sqlite3_stmt* raw = nullptr;
  if (const int rc = sqlite3_prepare_v2(db, sql.c_str(), -1, &raw, nullptr); rc != SQLITE_OK)
    fail(step.GetName(), "Cannot compare the step database with the engine's schema", db, rc);
  std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)> statement(raw, sqlite3_finalize);
  // SQLite numbers parameters from 1. SQLITE_TRANSIENT makes it copy the text, which need not
  // outlive the call.
  for (std::size_t i = 0; i < params.size(); ++i)
    sqlite3_bind_text(raw, static_cast<int>(i + 1), params[i].asText().c_str(), -1, SQLITE_TRANSIENT);
  const int rc = sqlite3_step(raw);
  // Each query passed in is a count without GROUP BY, which gives exactly one row, so any other
  // answer is an error.
  if (rc != SQLITE_ROW) fail(step.GetName(), "Cannot compare the step database with the engine's schema", db, rc);
  count = sqlite3_column_int64(raw, 0);
  return count;
}

// The file holds the engine's table as the engine has it: the same definition and rows.
bool sameAsEngine(dao::Database& step, const Table& table) {
  // The definitions must be found equal before the rows are compared: EXCEPT fails when its two
  // sides differ in their number of columns.
  if (fileCount(step, "SELECT count(*) FROM main.sqlite_schema WHERE type = 'table' AND name = ?1 AND sql = ?2",
                {dao::Value(table.name), dao::Value(table.sql)}) == 0)
    return false;
  const std::string own = "main." + quoted(table.name);
  const std::string engine = std::string(kEngineSchema) + "." + quoted(table.name);
  // EXCEPT compares distinct rows, so the two directions show only that neither side has a row the
  // other lacks. The counts catch a repeated row: A, A, B against A, B passes both EXCEPTs but
  // counts 3 to 2.
  return fileCount(step, "SELECT count(*) FROM (SELECT * FROM " + own + " EXCEPT SELECT * FROM " + engine + ")") == 0 &&
         fileCount(step, "SELECT count(*) FROM (SELECT * FROM " + engine + " EXCEPT SELECT * FROM " + own + ")") == 0 &&
         fileCount(step, "SELECT count(*) FROM " + own) == fileCount(step, "SELECT count(*) FROM " + engine);
}

bool fileHasIndex(dao::Database& step, const std::string& name) {
  return fileCount(step, "SELECT count(*) FROM main.sqlite_schema WHERE type = 'index' AND name = ?1",
                   {dao::Value(name)}) > 0;
}

// Needs the table to exist already. Dropping a table drops its indexes too, so a replaced table
// gets them back here; an index is looked up by name alone.
void createIndexes(dao::Database& step, const Table& table) {
  for (const auto& [name, sql] : table.indexes)
    if (!fileHasIndex(step, name)) step.Execute(sql);
}

// Gives, for example, "Rate" REAL NOT NULL DEFAULT 0. The default goes in as it stands, since
// SQLite reports a text default with its quotes on.
std::string columnDefinition(const Column& column) {
  std::string definition = quoted(column.name);
  if (!column.type.empty()) definition += " " + column.type;
  if (column.notNull) definition += " NOT NULL";
  if (column.hasDefault) definition += " DEFAULT " + column.defaultValue;
  return definition;
}

// Counts into done as it goes; the caller returns it only after the commit, so counts from a
// failed upgrade are never seen.
void applyUpgrade(dao::Database& step, const std::vector<Table>& tables, StepUpgrade& done) {
  for (const Table& table : tables) {
    if (table.shipped) {
      if (step.findTable(table.name) && sameAsEngine(step, table)) continue;
      step.Execute("DROP TABLE IF EXISTS main." + quoted(table.name));
      // The stored SQL names no schema, so SQLite creates the table in main.
      step.Execute(table.sql);
      // SELECT * matches columns by position, which holds because both tables come from the same
      // CREATE TABLE text.
      step.Execute("INSERT INTO main." + quoted(table.name) + " SELECT * FROM " + kEngineSchema + "." +
                   quoted(table.name));
      createIndexes(step, table);
      ++done.replaced;
      continue;
    }
    if (!step.findTable(table.name)) {
      step.Execute(table.sql);
      createIndexes(step, table);
      ++done.added;
      continue;
    }
    const std::vector<dao::Database::ColumnInfo> own = step.findColumns(table.name);
    for (const Column& column : table.columns) {
      // SQLite takes column names in any case, so adding one that differs only in case would fail
      // as a duplicate.
      const bool held = std::any_of(own.begin(), own.end(), [&](const dao::Database::ColumnInfo& info) {
        return equalsIgnoreCase(info.name, column.name);
      });
      if (held) continue;
      // SQLite adds no key column, nor one that must hold a value its rows do not have.
      if (column.key || (column.notNull && !column.hasDefault))
        throw dao::DaoException("The column [" + column.name + "] of table [" + table.name + "] in '" +
                                    step.GetName() + "' cannot be added to its rows: the table must be made anew",
                                0, step.GetName(), "a column that cannot be added");
      step.Execute("ALTER TABLE main." + quoted(table.name) + " ADD COLUMN " + columnDefinition(column));
      ++done.columns;
    }
    // Comes after the columns, since an index may name one that was just added.
    createIndexes(step, table);
  }
}

}  // namespace

// The include supplies the operand of the return, so the schema is part of the program and is not
// read from disk at run time.
const char* stepSchemaText() {
  return
#include "StepSchemaText.inc"
      ;
}

StepUpgrade upgradeStepDatabase(dao::Database& step) {
  const std::string file = step.GetName();
  // An enclosing transaction would still be open at the DETACH below, which would then fail.
  if (step.GetTransactionDepth() != 0)
    throw dao::DaoException("Cannot bring '" + file + "' up to date inside a transaction", 0, file,
                            "a transaction is open");
  sqlite3* raw = nullptr;
  const int opened = sqlite3_open_v2(":memory:", &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  // SQLite can hand back a handle even when the open fails, so it is owned before the check and
  // its message can still be read.
  Connection engine(raw, sqlite3_close);
  if (opened != SQLITE_OK) fail(file, "Cannot build the engine's step schema", raw, opened);
  if (const int rc = sqlite3_exec(raw, stepSchemaText(), nullptr, nullptr, nullptr); rc != SQLITE_OK)
    fail(file, "Cannot build the engine's step schema", raw, rc);
  const std::vector<Table> tables = engineTables(raw, file);
  sqlite3_int64 size = 0;
  // The image is a separate block of SQLite's memory, so the connection it was made from can be
  // closed before it is used.
  unsigned char* image = sqlite3_serialize(raw, "main", &size, 0);
  if (!image) fail(file, "Cannot build the engine's step schema", nullptr, SQLITE_NOMEM);
  engine.reset();

  step.Execute(std::string("ATTACH DATABASE ':memory:' AS ") + kEngineSchema);
  StepUpgrade done;
  try {
    // The size is given twice, as the length of the content and of the buffer, so there is no room
    // to grow. FREEONCLOSE hands the memory to SQLite, and READONLY stops a statement from writing
    // to the engine's copy.
    if (const int rc = sqlite3_deserialize(step.handle(), kEngineSchema, image, size, size,
                                           SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_READONLY);
        rc != SQLITE_OK) {
      image = nullptr;  // freed by SQLite, whatever the answer
      fail(file, "Cannot read the engine's step schema", step.handle(), rc);
    }
    // SQLite now frees the image when the copy is detached; clearing the pointer keeps the outer
    // catch from freeing it a second time.
    image = nullptr;
    step.BeginTrans();
    try {
      applyUpgrade(step, tables, done);
      step.CommitTrans();
    } catch (...) {
      try {
        step.Rollback();
      } catch (const dao::DaoException&) {
        // The failure that stopped the upgrade is the one told.
      }
      throw;
    }
  } catch (...) {
    if (image) sqlite3_free(image);
    // Without this the name would stay attached to the step's connection, and a second try on it
    // would fail at ATTACH.
    try {
      step.Execute(std::string("DETACH DATABASE ") + kEngineSchema);
    } catch (const dao::DaoException&) {
      // As above.
    }
    throw;
  }
  step.Execute(std::string("DETACH DATABASE ") + kEngineSchema);
  return done;
}

}  // namespace bw
