#include "platform/dao/Database.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <cctype>

#include "platform/dao/DaoException.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/Statement.h"

namespace bw::dao {
namespace {

std::string inFile(const std::string& path) { return " in '" + path + "'"; }

}  // namespace

Database::Database() = default;

Database::~Database() {
  Close();
  // Sets that still refer to this object must not keep a dangling pointer.
  for (Recordset* set : std::set<Recordset*>(sets_)) set->SetDatabase(nullptr);
}

void Database::Open(const std::string& path, bool readOnly) { open(path, readOnly, !readOnly); }

void Database::OpenKeepingJournal(const std::string& path) { open(path, false, false); }

void Database::open(const std::string& path, bool readOnly, bool toWal) {
  const std::string context = "Cannot open database '" + path + "'";
  if (IsOpen()) throw DaoException(context + ": this object already holds the open database '" + path_ + "'");
  if (path.empty()) throw DaoException("Cannot open database: no file name given");
  const auto refuse = [&](const std::string& reason, int code = 0) {
    throw DaoException(context + ": " + reason, code, path, reason);
  };
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) refuse("the file does not exist");
  if (!S_ISREG(info.st_mode)) refuse("it is not a file");
  if (info.st_size == 0) refuse("the file is empty, not a database");

  // A name starting "file:" would be read as a URI; make it a plain relative path.
  const std::string fileName = path.rfind("file:", 0) == 0 ? "./" + path : path;
  sqlite3* db = nullptr;
  const int flags = readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE;
  int rc = sqlite3_open_v2(fileName.c_str(), &db, flags, nullptr);
  if (rc != SQLITE_OK) {
    const std::string message = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    sqlite3_close(db);
    refuse(message, rc);
  }
  sqlite3_extended_result_codes(db, 1);
  sqlite3_busy_timeout(db, busyTimeoutMs_);
  // Reading the schema proves the file is a database; WAL lets readers and a writer meet.
  const char* check = toWal ? "PRAGMA journal_mode=WAL" : "SELECT count(*) FROM sqlite_schema";
  rc = sqlite3_exec(db, check, nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) {
    const std::string message = sqlite3_errmsg(db);
    sqlite3_close(db);
    refuse(message, rc);
  }
  db_ = db;
  path_ = path;
  readOnly_ = readOnly;
  transactionDepth_ = 0;
}

void Database::Close() {
  for (Recordset* set : std::set<Recordset*>(sets_)) set->Close();
  hasQueryDefs_.reset();
  storedQuery_.reset();
  table_.reset();
  primaryKey_.reset();
  tableSeeks_.clear();
  if (!db_) return;
  sqlite3_close_v2(db_);  // an open transaction is rolled back
  db_ = nullptr;
  transactionDepth_ = 0;
}

std::unique_ptr<Statement> Database::prepare(const std::string& sql, const std::string& context) {
  if (!db_) throw DaoException(context + ": the database is not open");
  auto statement = std::make_unique<Statement>(db_, sql, context);
  ++prepareCount_;
  return statement;
}

long Database::Execute(const std::string& sql, const std::vector<Value>& params) {
  const std::string context = "Cannot execute the SQL text" + inFile(path_);
  auto statement = prepare(sql, context);
  if (statement->parameterCount() != static_cast<int>(params.size()))
    throw DaoException(context + ": it takes " + std::to_string(statement->parameterCount()) + " values, " +
                       std::to_string(params.size()) + " given");
  for (std::size_t i = 0; i < params.size(); ++i) statement->bind(static_cast<int>(i) + 1, params[i]);
  while (statement->step()) {
  }
  return static_cast<long>(sqlite3_changes(db_));
}

void Database::BeginTrans() {
  const std::string context = "Cannot begin a transaction" + inFile(path_);
  if (!db_) throw DaoException(context + ": the database is not open");
  // Deferred: a transaction locks only the files it writes, never an attached file it reads.
  const std::string sql = transactionDepth_ > 0 ? "SAVEPOINT bw_" + std::to_string(transactionDepth_) : "BEGIN";
  const int rc = sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) throwSqliteError(db_, rc, context);
  ++transactionDepth_;
}

void Database::CommitTrans() {
  const std::string context = "Cannot commit the transaction" + inFile(path_);
  if (!db_ || transactionDepth_ == 0) throw DaoException(context + ": no transaction was begun");
  if (sqlite3_get_autocommit(db_)) {
    // SQLite ended it after an error: nothing of it was written.
    transactionDepth_ = 0;
    throw DaoException(context + ": it was rolled back after an earlier error");
  }
  const std::string sql = transactionDepth_ > 1 ? "RELEASE bw_" + std::to_string(transactionDepth_ - 1) : "COMMIT";
  const int rc = sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) throwSqliteError(db_, rc, context);
  --transactionDepth_;
}

void Database::Rollback() {
  const std::string context = "Cannot roll back the transaction" + inFile(path_);
  if (!db_ || transactionDepth_ == 0) throw DaoException(context + ": no transaction was begun");
  if (sqlite3_get_autocommit(db_)) {
    transactionDepth_ = 0;
    return;
  }
  const std::string name = "bw_" + std::to_string(transactionDepth_ - 1);
  const std::string sql = transactionDepth_ > 1 ? "ROLLBACK TO " + name + "; RELEASE " + name : "ROLLBACK";
  const int rc = sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) throwSqliteError(db_, rc, context);
  --transactionDepth_;
}

void Database::SetBusyTimeout(int milliseconds) {
  busyTimeoutMs_ = milliseconds < 0 ? 0 : milliseconds;
  if (db_) sqlite3_busy_timeout(db_, busyTimeoutMs_);
}

Statement& Database::lookup(std::unique_ptr<Statement>& cached, const char* sql, const std::string& context) {
  if (!cached) cached = prepare(sql, context);
  cached->reset();
  return *cached;
}

std::optional<std::string> Database::findStoredQuery(const std::string& name) {
  const std::string context = "Cannot read the stored query [" + name + "]" + inFile(path_);
  Statement& exists =
      lookup(hasQueryDefs_, "SELECT 1 FROM sqlite_schema WHERE type = 'table' AND name = 'QueryDefs'", context);
  const bool hasQueryDefs = exists.step();
  exists.reset();
  if (!hasQueryDefs) return std::nullopt;
  Statement& query = lookup(storedQuery_, "SELECT Sql FROM QueryDefs WHERE Name = ?1 COLLATE NOCASE", context);
  query.bind(1, Value(name));
  std::optional<std::string> sql;
  if (query.step()) sql = query.column(0).asText();
  query.reset();
  return sql;
}

std::optional<Database::TableInfo> Database::findTable(const std::string& name) {
  const std::string context = "Cannot look for the table [" + name + "]" + inFile(path_);
  Statement& query = lookup(table_,
                            "SELECT s.name, s.type = 'table' AND NOT t.wr FROM sqlite_schema s "
                            "LEFT JOIN pragma_table_list t ON t.name = s.name AND t.schema = 'main' "
                            "WHERE s.type IN ('table', 'view') AND s.name = ?1 COLLATE NOCASE",
                            context);
  query.bind(1, Value(name));
  std::optional<TableInfo> table;
  if (query.step()) table = TableInfo{query.column(0).asText(), query.column(1).asInteger() != 0};
  query.reset();
  return table;
}

Database::TableSeek* Database::findTableSeek(const std::string& name, const std::string& hiddenRowidName) {
  std::string key = name;
  for (char& c : key) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (auto found = tableSeeks_.find(key); found != tableSeeks_.end()) return &found->second;
  const std::optional<TableInfo> table = findTable(name);
  if (!table) return nullptr;
  const std::string context = "Cannot seek in [" + table->name + "]" + inFile(path_);
  Statement& keyInfo = lookup(primaryKey_, "SELECT name FROM pragma_table_info(?1) WHERE pk > 0 ORDER BY pk", context);
  keyInfo.bind(1, Value(table->name));
  std::string where;
  while (keyInfo.step())
    where += (where.empty() ? " WHERE " : " AND ") + quoteIdentifier(keyInfo.column(0).asText()) + " = ?";
  keyInfo.reset();
  if (where.empty()) where = " WHERE rowid = ?";
  const std::string sql = "SELECT *" +
                          (table->hasRowid ? ", rowid AS " + quoteIdentifier(hiddenRowidName) : std::string()) +
                          " FROM " + quoteIdentifier(table->name) + where;
  TableSeek seek{*table, prepare(sql, context)};
  return &tableSeeks_.emplace(key, std::move(seek)).first->second;
}

}  // namespace bw::dao
