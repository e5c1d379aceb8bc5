#pragma once
// A connection to one SQLite database file.
//
// Open takes the file's path as a path: the file must exist and be an SQLite database (an
// empty or foreign file is refused), nothing is created. A database opened for writing
// (with Open) is switched to WAL journal mode once this connection has committed a change
// to it, so that from then on one connection reading (or attaching the file) never locks
// out a write through another; each commit is then written back into the file at once, so
// that the log holds nothing the file lacks (WalFiles.h). Until then the file is left as it
// is, header included, so that a call that ends up writing nothing changes no byte of it. Every connection waits up
// to its busy timeout for a lock before failing. Failures throw DaoException with a
// description naming the file.
//
// Recordsets and query definitions refer to a Database without owning it; closing or
// destroying the Database closes every recordset open on it.

#include <map>
#include <utility>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/dao/Value.h"

struct sqlite3;

namespace bw::dao {

class Recordset;
class Statement;

class Database {
 public:
  static constexpr int kDefaultBusyTimeoutMs = 5000;

  Database();
  ~Database();
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;

  void Open(const std::string& path, bool readOnly = false);
  // For writing a file that others share (a reference database): read-write, but its
  // journal mode stays as the file has it, so nothing is left beside it afterwards.
  void OpenKeepingJournal(const std::string& path);
  // For reading only, changing no file: read-only, in the file's own journal mode. A file in
  // WAL mode that no connection holds (nothing stands beside it) is read as it stands, since
  // a read-only connection would otherwise leave its -wal and -shm files behind, or fail
  // where they cannot be made.
  void OpenToQuery(const std::string& path);
  // Closes the recordsets open on it, rolls back an open transaction, and closes the file.
  void Close();
  bool IsOpen() const { return db_ != nullptr; }
  bool IsReadOnly() const { return readOnly_; }
  // The path the database was opened with ("" when never opened).
  const std::string& GetName() const { return path_; }

  // Runs one SQL statement; its `?` parameters take `params` in order (all of them are
  // needed). Answers the number of rows changed.
  long Execute(const std::string& sql, const std::vector<Value>& params = {});

  // Transactions nest: an inner BeginTrans/CommitTrans pair is a savepoint.
  void BeginTrans();
  void CommitTrans();
  void Rollback();
  int GetTransactionDepth() const { return transactionDepth_; }

  // What this connection has done to the file: it differs from an earlier stamp when, since,
  // the database was opened again, a row was changed through this connection, an action
  // statement ran or a transaction began or ended.
  struct ChangeStamp {
    unsigned long connection = 0;
    long long changes = 0;
    unsigned long events = 0;
    friend bool operator==(const ChangeStamp&, const ChangeStamp&) = default;
  };
  ChangeStamp GetChangeStamp() const;
  // What the file holds as this connection sees it: it differs from an earlier one when,
  // since, the database was opened again, a row was changed through this connection, another
  // connection committed a change or the schema changed. Unlike the change stamp it stays the
  // same across transactions that change nothing. Runs a pragma; throws DaoException.
  struct ContentStamp {
    unsigned long connection = 0;
    long long changes = 0;
    long long dataVersion = 0;
    long long schemaVersion = 0;
    friend bool operator==(const ContentStamp&, const ContentStamp&) = default;
  };
  ContentStamp GetContentStamp();
  // True while a ReadTransaction is open on it: reads then see one state of the file, and
  // what they found may be held in memory and reused for as long as the change stamp stays
  // the same.
  bool HoldsReads() const { return holdingReads_ > 0 && db_ && transactionDepth_ > 0; }

  // Milliseconds to wait for a lock held by another connection; applies now and to later opens.
  void SetBusyTimeout(int milliseconds);
  // Statements made ready on this object since it was created, for an open or an action
  // (a re-query makes none): a measure of re-preparing.
  long GetPrepareCount() const { return prepareCount_; }
  // Of those, the ones SQLite parsed; the others were statements of the same SQL text kept
  // from an earlier user.
  long GetParseCount() const { return parseCount_; }

  // --- For the layer's own classes ---
  sqlite3* handle() const { return db_; }
  // A statement of `sql` ready to bind and run: one given back by an earlier user of the same
  // text while the schema is still the one it was parsed on, else a new one.
  std::unique_ptr<Statement> prepare(const std::string& sql, const std::string& context);
  // Takes back a statement that prepare gave out, for the next user of its SQL text.
  void release(std::unique_ptr<Statement> statement);
  // The SQL of the stored query `name` (case-blind), if the database holds one.
  std::optional<std::string> findStoredQuery(const std::string& name);
  // The stored spelling of table or view `name` (case-blind) and whether it is a rowid table.
  struct TableInfo {
    std::string name;
    bool hasRowid = false;
    bool view = false;
  };
  std::optional<TableInfo> findTable(const std::string& name);
  // The columns of table or view `table` (case-blind) as the file spells them, in their
  // order, each with its place in the primary key (0 when not in it); none when there is no
  // such table.
  struct ColumnInfo {
    std::string name;
    int keyPosition = 0;
  };
  std::vector<ColumnInfo> findColumns(const std::string& table);
  // The table `name` (case-blind) with the statement that reads one of its rows by its
  // primary key (its rowid when it declares none), the key values bound in key order; null
  // when there is no such table. Looked up and prepared once, kept until Close; the
  // table-type recordsets on this database share the statement, copying each row out at once.
  struct TableSeek {
    TableInfo table;
    std::unique_ptr<Statement> statement;
  };
  TableSeek* findTableSeek(const std::string& name, const std::string& hiddenRowidName);
  void attach(Recordset* set) { sets_.insert(set); }
  void detach(Recordset* set) { sets_.erase(set); }
  // The rows a select gave for its SQL text and parameter values (`key`), held while the
  // database holds its reads and its change stamp stays the same; null when none are held.
  const std::vector<std::vector<Value>>* findHeldRows(const std::string& key);
  // Holds them; small results only (see kHeldRowsPerSelect).
  void holdRows(std::string key, std::vector<std::vector<Value>> rows);
  static constexpr std::size_t kHeldRowsPerSelect = 64;
  // An action statement ran outside Execute (it may have changed what the file holds).
  void noteAction() { ++events_; }
  // Counted by ReadTransaction.
  void holdReads(bool hold) { holdingReads_ += hold ? 1 : -1; }

 private:
  enum class Access { Write, WriteKeepingJournal, Read, ReadAsItStands };
  void open(const std::string& path, Access access);
  std::optional<std::string> readStoredQuery(const std::string& name);
  // A lookup statement prepared on first use and kept until Close.
  Statement& lookup(std::unique_ptr<Statement>& cached, const char* sql, const std::string& context);

  // WAL mode once the file is written: after a commit that changed rows, or before the next
  // transaction or statement after changes made outside one.
  void switchToWalOnceWritten();

  sqlite3* db_ = nullptr;
  std::string path_;
  bool readOnly_ = false;
  bool walPending_ = false;       // opened for writing, not yet switched to WAL
  bool walKept_ = false;          // its file is in the list of logs a hard exit removes
  // After each commit in WAL mode: what the commit wrote to the log goes into the file.
  static int writeBackLog(void*, sqlite3* db, const char* schema, int frames);
  long long settledChanges_ = 0;  // total changes when nothing was left unsettled
  int busyTimeoutMs_ = kDefaultBusyTimeoutMs;
  int transactionDepth_ = 0;
  unsigned long connection_ = 0;  // a number of its own for each open
  unsigned long events_ = 0;
  int holdingReads_ = 0;
  // What reads found while they are held: stored queries by upper-cased name, and the rows
  // of small selects; all of it taken at heldStamp_.
  std::unordered_map<std::string, std::optional<std::string>> heldQueries_;
  std::unordered_map<std::string, std::vector<std::vector<Value>>> heldRows_;
  std::size_t heldValues_ = 0;
  ChangeStamp heldStamp_;
  // Drops what is held when the stamp moved on; false when reads are not held.
  bool syncHeld();
  long prepareCount_ = 0;
  long parseCount_ = 0;
  // Statements given back, by SQL text; at most kKeptStatements of them.
  static constexpr std::size_t kKeptStatements = 256;
  static constexpr std::size_t kKeptPerText = 8;
  std::unordered_map<std::string, std::vector<std::unique_ptr<Statement>>> kept_;
  std::size_t keptCount_ = 0;
  std::unordered_map<std::string, std::unique_ptr<Statement>> executes_;  // Execute's own, by SQL text
  std::unique_ptr<Statement> schemaCheck_, dataVersion_;
  long long schemaVersionRead_ = 0;
  std::optional<ChangeStamp> schemaVersionStamp_;
  // The schema as this connection sees it now: a number that changes whenever the file's
  // schema changed since it was last answered (never the same for two schemas of one open).
  long long schemaVersion();
  // Runs a statement of transaction control (at a savepoint depth); each is parsed once and
  // kept until Close. `verb` names it in the description of a failure.
  enum class Control { Begin, Commit, Rollback, Savepoint, Release, RollbackTo };
  void control(Control kind, int depth, const char* verb);
  std::map<std::pair<Control, int>, std::unique_ptr<Statement>> control_;
  std::set<Recordset*> sets_;
  std::unique_ptr<Statement> storedQuery_, table_, primaryKey_;
  std::map<std::string, TableSeek> tableSeeks_;  // by upper-cased name
  // What findTable found, by upper-cased name, with the schema version it was found on: the
  // look-up runs a pragma that SQLite parses again at each run.
  struct FoundTable {
    long long schemaVersion = 0;
    std::optional<TableInfo> table;
  };
  std::unordered_map<std::string, FoundTable> foundTables_;
  std::optional<TableInfo> readTable(const std::string& name);
  // The tables and views of the schema, by upper-cased name, listed once per schema version
  // from sqlite_schema: one scan instead of a pragma per name. A table whose stored text has
  // options after its columns (WITHOUT ROWID, STRICT) is left to readTable.
  void listTables(long long version);
  std::optional<long long> tablesListedVersion_;
  std::unordered_set<std::string> listedTables_;
  // The text that creates each listed table (none for a virtual table's), by upper-cased name.
  std::unordered_map<std::string, std::string> tableTexts_;
  std::unique_ptr<Statement> tableList_;
  // What findColumns found, in the same way.
  struct FoundColumns {
    long long schemaVersion = 0;
    std::vector<ColumnInfo> columns;
  };
  std::unordered_map<std::string, FoundColumns> foundColumns_;
};

}  // namespace bw::dao
