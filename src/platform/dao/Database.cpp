#include "platform/dao/Database.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <cctype>
#include <fstream>

#include "platform/dao/DaoException.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/Statement.h"
#include "platform/dao/WalFiles.h"
#include "platform/dao/WriteGuard.h"

namespace bw::dao {
namespace {

std::string inFile(const std::string& path) { return " in '" + path + "'"; }

// A database file in WAL mode (its header's read and write versions are 2) with neither a
// -wal nor a -shm file beside it: no connection holds it, and all its data are in the file.
bool isUnheldWalFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  char header[20] = {};
  if (!file.read(header, sizeof header) || header[18] != 2 || header[19] != 2) return false;
  struct stat info {};
  return ::stat((path + "-wal").c_str(), &info) != 0 && ::stat((path + "-shm").c_str(), &info) != 0;
}

// The connection's file is in WAL journal mode (asking changes nothing).
bool isInWalMode(sqlite3* db) {
  sqlite3_stmt* statement = nullptr;
  bool wal = false;
  if (sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &statement, nullptr) == SQLITE_OK &&
      sqlite3_step(statement) == SQLITE_ROW) {
    const auto* mode = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    wal = mode && std::string(mode) == "wal";
  }
  sqlite3_finalize(statement);
  return wal;
}

// The file as an SQLite URI that reads it without locks or side files; the characters a
// URI gives a meaning to are escaped.
std::string immutableUri(const std::string& path) {
  std::string uri = path.starts_with('/') ? "file://" : "file:";
  for (const char c : path) {
    if (c == '%' || c == '?' || c == '#') {
      static constexpr char kHex[] = "0123456789ABCDEF";
      uri += '%';
      uri += kHex[static_cast<unsigned char>(c) >> 4];
      uri += kHex[static_cast<unsigned char>(c) & 0xF];
    } else {
      uri += c;
    }
  }
  return uri + "?immutable=1";
}

// SQLite counts every allocation under a global mutex for its memory statistics, which the
// engine never reads; without the count each of its thousands of allocations per batch is a
// plain malloc. It can only be switched before SQLite starts, hence at load; should the host
// have started SQLite already, the call is refused and the counting stays.
[[maybe_unused]] const bool kMemoryStatisticsOff = sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0) == SQLITE_OK;
// After that (it starts SQLite), before any file is opened: a file system wrapping one later
// would not see the files opened before it.
[[maybe_unused]] const bool kWriteGuardInstalled = (WriteGuard::install(), true);

// The columns of a table by the text that creates it, for every connection of the process.
constexpr std::size_t kColumnsByCreateText = 4096;
std::unordered_map<std::string, std::vector<Database::ColumnInfo>>& columnsByCreateText() {
  static std::unordered_map<std::string, std::vector<Database::ColumnInfo>> columns;
  return columns;
}

}  // namespace

Database::Database() = default;

Database::~Database() {
  Close();
  // Sets that still refer to this object must not keep a dangling pointer.
  for (Recordset* set : std::set<Recordset*>(sets_)) set->SetDatabase(nullptr);
}

void Database::Open(const std::string& path, bool readOnly) { open(path, readOnly ? Access::Read : Access::Write); }

void Database::OpenKeepingJournal(const std::string& path) { open(path, Access::WriteKeepingJournal); }

void Database::OpenToQuery(const std::string& path) {
  open(path, isUnheldWalFile(path) ? Access::ReadAsItStands : Access::Read);
}

void Database::open(const std::string& path, Access access) {
  const bool readOnly = access == Access::Read || access == Access::ReadAsItStands;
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
  std::string fileName = path.rfind("file:", 0) == 0 ? "./" + path : path;
  // The engine runs on one thread: a connection needs no mutex of its own around each call.
  int flags = (readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE) | SQLITE_OPEN_NOMUTEX;
  if (access == Access::ReadAsItStands) {
    fileName = immutableUri(path);
    flags |= SQLITE_OPEN_URI;
  }
  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(fileName.c_str(), &db, flags, nullptr);
  if (rc != SQLITE_OK) {
    const std::string message = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    sqlite3_close(db);
    refuse(message, rc);
  }
  sqlite3_extended_result_codes(db, 1);
  sqlite3_busy_timeout(db, busyTimeoutMs_);
  const auto run = [&](const char* sql) {
    const int result = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    if (result == SQLITE_OK) return;
    const std::string message = sqlite3_errmsg(db);
    sqlite3_close(db);
    refuse(message, result);
  };
  // Reading the schema proves the file is a database.
  run("SELECT count(*) FROM sqlite_schema");
  // A plan writes many batches' rows in one transaction: with SQLite's default 2 MB cache the
  // pages spill to the log and are read back again and again.
  run("PRAGMA cache_size=-16384");
  // Past that cache, each nested all-or-nothing write inside it keeps the pages it changes in
  // a temporary file first: some hundred megabytes of writes for a long plan. In memory they
  // cost copies only.
  run("PRAGMA temp_store=MEMORY");
  // Each commit goes into the file at once: a program ended without closing its connection
  // leaves no log that the file needs (WalFiles.h). A reader of a file in WAL mode opens its
  // log too.
  if (!readOnly) sqlite3_wal_hook(db, &Database::writeBackLog, nullptr);
  if (access != Access::ReadAsItStands) {
    keepWalFile(path);
    walKept_ = true;
  }
  db_ = db;
  path_ = path;
  readOnly_ = readOnly;
  transactionDepth_ = 0;
  walPending_ = access == Access::Write && !isInWalMode(db);
  settledChanges_ = sqlite3_total_changes64(db);
  static unsigned long connections = 0;
  connection_ = ++connections;
}

void Database::Close() {
  for (Recordset* set : std::set<Recordset*>(sets_)) set->Close();
  storedQuery_.reset();
  table_.reset();
  primaryKey_.reset();
  tableSeeks_.clear();
  foundTables_.clear();
  listedTables_.clear();
  tableTexts_.clear();
  tablesListedVersion_.reset();
  tableList_.reset();
  foundColumns_.clear();
  kept_.clear();
  keptCount_ = 0;
  executes_.clear();
  schemaCheck_.reset();
  dataVersion_.reset();
  schemaVersionStamp_.reset();
  control_.clear();
  heldQueries_.clear();
  heldRows_.clear();
  heldValues_ = 0;
  if (!db_) return;
  sqlite3_close_v2(db_);  // an open transaction is rolled back
  db_ = nullptr;
  transactionDepth_ = 0;
  if (walKept_) forgetWalFile(path_);
  walKept_ = false;
}

int Database::writeBackLog(void*, sqlite3* db, const char* schema, int) {
  // Passive: it waits for no reader, and writes back what no reader still needs in the log.
  sqlite3_wal_checkpoint_v2(db, schema, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
  return SQLITE_OK;
}

long long Database::schemaVersion() {
  // Inside a transaction no other connection's change is seen, and this connection's own
  // changes move the stamp on: the version read once holds.
  const bool inTransaction = transactionDepth_ > 0 && !sqlite3_get_autocommit(db_);
  if (inTransaction && schemaVersionStamp_ && *schemaVersionStamp_ == GetChangeStamp()) return schemaVersionRead_;
  // A select of a table checks the schema SQLite holds against the file and reads it again
  // when any connection changed it; the statement is then parsed again, which SQLite counts.
  // So the count tells of every change since the last look, and the version is a number of
  // this connection's own that moves on with it: one step, no pragma.
  if (!schemaCheck_) {
    schemaCheck_ = std::make_unique<Statement>(db_, "SELECT 1 FROM sqlite_schema WHERE 0",
                                               "Cannot read the schema version" + inFile(path_));
    ++schemaVersionRead_;
  }
  schemaCheck_->reset();
  schemaCheck_->step();
  schemaCheck_->reset();
  if (sqlite3_stmt_status(schemaCheck_->get(), SQLITE_STMTSTATUS_REPREPARE, 1) > 0) ++schemaVersionRead_;
  schemaVersionStamp_ = GetChangeStamp();
  return schemaVersionRead_;
}

std::unique_ptr<Statement> Database::prepare(const std::string& sql, const std::string& context) {
  if (!db_) throw DaoException(context + ": the database is not open");
  ++prepareCount_;
  // Read only when a kept select needs it or before a parse, which it makes see the schema
  // as the file now has it.
  std::optional<long long> version;
  if (auto found = kept_.find(sql); found != kept_.end()) {
    std::vector<std::unique_ptr<Statement>>& idle = found->second;
    while (!idle.empty()) {
      std::unique_ptr<Statement> statement = std::move(idle.back());
      idle.pop_back();
      --keptCount_;
      // A select parsed on an older schema may name other columns than its rows will have
      // (SQLite parses it again when it runs): it is let go. An action statement has none.
      if (statement->columnCount() > 0) {
        if (!version) version = schemaVersion();
        if (statement->schemaVersion() != *version) continue;
      }
      statement->setContext(context);
      return statement;
    }
  }
  if (!version) version = schemaVersion();
  auto statement = std::make_unique<Statement>(db_, sql, context);
  statement->setSchemaVersion(*version);
  ++parseCount_;
  return statement;
}

void Database::release(std::unique_ptr<Statement> statement) {
  if (!statement || !db_ || sqlite3_db_handle(statement->get()) != db_ || keptCount_ >= kKeptStatements) return;
  std::vector<std::unique_ptr<Statement>>& idle = kept_[statement->sql()];
  // Many sets of one text closed together would otherwise fill the room kept for all texts.
  if (idle.size() >= kKeptPerText) return;
  statement->clearBindings();
  idle.push_back(std::move(statement));
  ++keptCount_;
}

long Database::Execute(const std::string& sql, const std::vector<Value>& params) {
  if (!db_) throw DaoException("Cannot execute the SQL text" + inFile(path_) + ": the database is not open");
  ++events_;
  // Each text is parsed once and kept until Close (or until many
  // others have been run), so a statement run again per row is only reset and bound.
  auto found = executes_.find(sql);
  if (found == executes_.end()) {
    if (executes_.size() >= kKeptStatements) executes_.clear();
    found = executes_.emplace(sql, prepare(sql, "Cannot execute the SQL text" + inFile(path_))).first;
  } else {
    ++prepareCount_;  // made ready again, as prepare counts it
  }
  Statement* statement = found->second.get();
  statement->reset();
  if (statement->parameterCount() != static_cast<int>(params.size()))
    throw DaoException("Cannot execute the SQL text" + inFile(path_) + ": it takes " +
                       std::to_string(statement->parameterCount()) + " values, " + std::to_string(params.size()) +
                       " given");
  // The values outlive the run: texts are bound where they lie, not copied, and let go of
  // before the values go.
  for (std::size_t i = 0; i < params.size(); ++i) {
    const int index = static_cast<int>(i) + 1;
    if (params[i].type() == Value::Type::Text)
      statement->bindTextNoCopy(index, params[i].text());
    else
      statement->bind(index, params[i]);
  }
  try {
    while (statement->step()) {
    }
  } catch (...) {
    statement->clearBindings();
    throw;
  }
  statement->clearBindings();
  const long changed = static_cast<long>(sqlite3_changes(db_));
  if (transactionDepth_ == 0) switchToWalOnceWritten();
  return changed;
}

Database::ChangeStamp Database::GetChangeStamp() const {
  return {db_ ? connection_ : 0, db_ ? static_cast<long long>(sqlite3_total_changes64(db_)) : 0, events_};
}

Database::ContentStamp Database::GetContentStamp() {
  if (!db_) throw DaoException("Cannot read the data version" + inFile(path_) + ": the database is not open");
  const long long schema = schemaVersion();
  if (!dataVersion_)
    dataVersion_ = std::make_unique<Statement>(db_, "PRAGMA data_version", "Cannot read the data version" + inFile(path_));
  dataVersion_->reset();
  const long long data = dataVersion_->step() ? dataVersion_->column(0).asInteger() : 0;
  dataVersion_->reset();
  return {connection_, static_cast<long long>(sqlite3_total_changes64(db_)), data, schema};
}

void Database::BeginTrans() {
  constexpr char kVerb[] = "begin a transaction";
  if (!db_) throw DaoException(std::string("Cannot ") + kVerb + inFile(path_) + ": the database is not open");
  ++events_;
  // Deferred: a transaction locks only the files it writes, never an attached file it reads.
  if (transactionDepth_ > 0) {
    control(Control::Savepoint, transactionDepth_, kVerb);
  } else {
    switchToWalOnceWritten();
    control(Control::Begin, 0, kVerb);
  }
  ++transactionDepth_;
}

void Database::CommitTrans() {
  constexpr char kVerb[] = "commit the transaction";
  if (!db_ || transactionDepth_ == 0)
    throw DaoException(std::string("Cannot ") + kVerb + inFile(path_) + ": no transaction was begun");
  ++events_;
  if (sqlite3_get_autocommit(db_)) {
    // SQLite ended it after an error: nothing of it was written.
    transactionDepth_ = 0;
    throw DaoException(std::string("Cannot ") + kVerb + inFile(path_) + ": it was rolled back after an earlier error");
  }
  if (transactionDepth_ > 1)
    control(Control::Release, transactionDepth_ - 1, kVerb);
  else
    control(Control::Commit, 0, kVerb);
  --transactionDepth_;
  if (transactionDepth_ == 0) switchToWalOnceWritten();
}

void Database::Rollback() {
  constexpr char kVerb[] = "roll back the transaction";
  if (!db_ || transactionDepth_ == 0)
    throw DaoException(std::string("Cannot ") + kVerb + inFile(path_) + ": no transaction was begun");
  ++events_;
  if (sqlite3_get_autocommit(db_)) {
    transactionDepth_ = 0;
    settledChanges_ = sqlite3_total_changes64(db_);
    return;
  }
  if (transactionDepth_ > 1) {
    control(Control::RollbackTo, transactionDepth_ - 1, kVerb);
    control(Control::Release, transactionDepth_ - 1, kVerb);
  } else {
    control(Control::Rollback, 0, kVerb);
  }
  --transactionDepth_;
  // What the transaction wrote is gone: it does not count as written.
  if (transactionDepth_ == 0) settledChanges_ = sqlite3_total_changes64(db_);
}

void Database::switchToWalOnceWritten() {
  if (!walPending_ || !db_ || !sqlite3_get_autocommit(db_)) return;
  // Rows changed since the last settled point are in the file: it has been written.
  if (sqlite3_total_changes64(db_) == settledChanges_) return;
  // Another connection's read lock would keep the switch waiting: it is tried again at the
  // next write instead.
  sqlite3_busy_timeout(db_, 0);
  sqlite3_exec(db_, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
  sqlite3_busy_timeout(db_, busyTimeoutMs_);
  if (isInWalMode(db_)) walPending_ = false;
}

void Database::control(Control kind, int depth, const char* verb) {
  std::unique_ptr<Statement>& statement = control_[{kind, depth}];
  if (!statement) {
    const std::string name = "bw_" + std::to_string(depth);
    std::string sql;
    switch (kind) {
      case Control::Begin: sql = "BEGIN"; break;
      case Control::Commit: sql = "COMMIT"; break;
      case Control::Rollback: sql = "ROLLBACK"; break;
      case Control::Savepoint: sql = "SAVEPOINT " + name; break;
      case Control::Release: sql = "RELEASE " + name; break;
      case Control::RollbackTo: sql = "ROLLBACK TO " + name; break;
    }
    statement = std::make_unique<Statement>(db_, sql, std::string("Cannot ") + verb + inFile(path_));
  }
  // Reset after a failure too, so that the kept statement never holds the transaction open.
  statement->reset();
  try {
    statement->step();
  } catch (...) {
    statement->reset();
    throw;
  }
  statement->reset();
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

bool Database::syncHeld() {
  if (!HoldsReads()) {
    if (!heldQueries_.empty() || !heldRows_.empty()) {
      heldQueries_.clear();
      heldRows_.clear();
      heldValues_ = 0;
    }
    return false;
  }
  const ChangeStamp now = GetChangeStamp();
  if (!(heldStamp_ == now)) {
    heldQueries_.clear();
    heldRows_.clear();
    heldValues_ = 0;
    heldStamp_ = now;
  }
  return true;
}

const std::vector<std::vector<Value>>* Database::findHeldRows(const std::string& key) {
  if (!syncHeld()) return nullptr;
  const auto found = heldRows_.find(key);
  return found == heldRows_.end() ? nullptr : &found->second;
}

void Database::holdRows(std::string key, std::vector<std::vector<Value>> rows) {
  // A read of many operations holds a few rows for each; far more means something else reads.
  constexpr std::size_t kHeldValues = 1 << 20;
  if (!syncHeld() || rows.size() > kHeldRowsPerSelect) return;
  for (const auto& row : rows) heldValues_ += row.size();
  if (heldValues_ > kHeldValues) {
    heldRows_.clear();
    heldValues_ = 0;
    return;
  }
  heldRows_.insert_or_assign(std::move(key), std::move(rows));
}

std::optional<std::string> Database::findStoredQuery(const std::string& name) {
  if (!syncHeld()) return readStoredQuery(name);
  std::string key = upperCase(name);
  if (auto found = heldQueries_.find(key); found != heldQueries_.end()) return found->second;
  std::optional<std::string> sql = readStoredQuery(name);
  heldQueries_.emplace(std::move(key), sql);
  return sql;
}

std::optional<std::string> Database::readStoredQuery(const std::string& name) {
  const std::string context = "Cannot read the stored query [" + name + "]" + inFile(path_);
  // Asked of the schema SQLite holds, without a scan of sqlite_schema.
  const int rc = sqlite3_table_column_metadata(db_, "main", "QueryDefs", nullptr, nullptr, nullptr, nullptr, nullptr,
                                               nullptr);
  if (rc != SQLITE_OK) {
    if (rc != SQLITE_ERROR) throwSqliteError(db_, rc, context);
    return std::nullopt;
  }
  Statement& query = lookup(storedQuery_, "SELECT Sql FROM QueryDefs WHERE Name = ?1 COLLATE NOCASE", context);
  query.bind(1, Value(name));
  std::optional<std::string> sql;
  if (query.step()) sql = query.column(0).asText();
  query.reset();
  return sql;
}

std::optional<Database::TableInfo> Database::findTable(const std::string& name) {
  const long long version = schemaVersion();
  if (tablesListedVersion_ != version) listTables(version);
  std::string key = upperCase(name);
  if (auto found = foundTables_.find(key); found != foundTables_.end() && found->second.schemaVersion == version)
    return found->second.table;
  if (!listedTables_.count(key)) {
    foundTables_[std::move(key)] = FoundTable{version, std::nullopt};
    return std::nullopt;
  }
  std::optional<TableInfo> table = readTable(name);
  foundTables_[std::move(key)] = FoundTable{version, table};
  return table;
}

void Database::listTables(long long version) {
  const std::string context = "Cannot list the tables" + inFile(path_);
  foundTables_.clear();
  listedTables_.clear();
  tableTexts_.clear();
  tablesListedVersion_.reset();
  Statement& query =
      lookup(tableList_, "SELECT type, name, sql FROM main.sqlite_schema WHERE type IN ('table', 'view')", context);
  while (query.step()) {
    const Value type = query.column(0), name = query.column(1), sql = query.column(2);
    if (name.type() != Value::Type::Text) continue;
    std::string key = upperCase(name.text());
    listedTables_.insert(key);
    const bool view = type.type() == Value::Type::Text && type.text() == "view";
    // A table stored as its columns alone, the closing bracket last, is a rowid table.
    const bool plainTable = !view && sql.type() == Value::Type::Text && sql.text().ends_with(')');
    if (!view && sql.type() == Value::Type::Text && !equalsNoCase(sql.text().substr(0, 14), "CREATE VIRTUAL"))
      tableTexts_[key] = sql.text();
    if (view || plainTable) foundTables_[std::move(key)] = FoundTable{version, TableInfo{name.text(), plainTable, view}};
  }
  query.reset();
  tablesListedVersion_ = version;
}

std::optional<Database::TableInfo> Database::readTable(const std::string& name) {
  const std::string context = "Cannot look for the table [" + name + "]" + inFile(path_);
  // The pragma given the name lists that table alone; SQLite matches it ignoring case.
  Statement& query = lookup(table_,
                            "SELECT name, type <> 'view' AND NOT wr, type = 'view' FROM pragma_table_list(?1) "
                            "WHERE schema = 'main' AND name NOT IN ('sqlite_schema', 'sqlite_master')",
                            context);
  query.bind(1, Value(name));
  std::optional<TableInfo> table;
  if (query.step())
    table = TableInfo{query.column(0).asText(), query.column(1).asInteger() != 0, query.column(2).asInteger() != 0};
  query.reset();
  return table;
}

std::vector<Database::ColumnInfo> Database::findColumns(const std::string& table) {
  const long long version = schemaVersion();
  std::string key = upperCase(table);
  if (auto found = foundColumns_.find(key); found != foundColumns_.end() && found->second.schemaVersion == version)
    return found->second.columns;
  // A table of the file's own schema whose text some connection has read before takes the
  // columns read then: nothing but that text decides them.
  if (tablesListedVersion_ != version) listTables(version);
  const auto created = tableTexts_.find(key);
  std::unordered_map<std::string, std::vector<ColumnInfo>>& byText = columnsByCreateText();
  if (created != tableTexts_.end())
    if (const auto known = byText.find(created->second); known != byText.end()) {
      foundColumns_[std::move(key)] = FoundColumns{version, known->second};
      return known->second;
    }
  const std::string context = "Cannot read the columns of [" + table + "]" + inFile(path_);
  // The pragma itself, the name as a quoted literal: its table-valued form parses this very
  // text anew at each run, inside a virtual table's costs of its own.
  std::string sql = "PRAGMA table_info='";
  for (const char c : table) {
    if (c == '\0') break;  // as SQLite reads a bound name
    if (c == '\'') sql += '\'';
    sql += c;
  }
  sql += '\'';
  Statement query(db_, sql, context);
  std::vector<ColumnInfo> columns;
  // Its columns: cid, name, type, notnull, dflt_value, pk.
  while (query.step())
    columns.push_back({query.column(1).asText(), static_cast<int>(query.column(5).asInteger())});
  if (created != tableTexts_.end()) {
    if (byText.size() >= kColumnsByCreateText) byText.clear();
    byText.emplace(created->second, columns);
  }
  foundColumns_[std::move(key)] = FoundColumns{version, columns};
  return columns;
}

Database::TableSeek* Database::findTableSeek(const std::string& name, const std::string& hiddenRowidName) {
  std::string key = upperCase(name);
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
