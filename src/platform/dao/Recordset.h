#pragma once
// A recordset: the rows of a table, a stored query or an SQL text, with a current row whose
// values are copied into the members that DoFieldExchange binds.
//
// The rows are read into memory when the set opens and on every Requery (the statement is
// prepared once per Open and only re-bound), so no lock is held between calls. A dynaset
// whose columns all come from one table of the database is updatable: Edit, AddNew and
// Delete write through to that table at once, by its primary key (a table opened by name
// uses its rowid). A snapshot, a join, or a set on a read-only database is not updatable.
//
// A derived class, in full:
//
//   class COperationSet : public dao::Recordset {
//    public:
//     long m_OperationID = 0;
//     std::string m_VantrelLabel;
//     long m_OPID = 0;  // parameter :OPID
//     std::string GetDefaultSQL() const override { return "[QryOperationForOperationID]"; }
//     void DoFieldExchange(dao::FieldExchange& fx) override {
//       DFX_Long(fx, "[OperationID]", m_OperationID);
//       DFX_Text(fx, "[VantrelLabel]", m_VantrelLabel);
//       fx.SetFieldType(dao::FieldExchange::param);
//       DFX_Long(fx, "OPID", m_OPID);
//     }
//   };
//
// GetDefaultSQL answers "[Name]" for a stored query (looked up first) or a table, or a
// complete SQL text. Parameters are bound from the members on Open and on every Requery.
//
// Semantics worth knowing:
// - Moving (and FindFirst, SetBookmark, Requery) cancels a pending Edit or AddNew.
// - MoveFirst/MoveLast on an empty set leave it at EOF; MoveNext at EOF and MovePrev at
//   BOF throw. At EOF or BOF every member holds its null value (0, "", false, Null).
// - Edit writes only the changed members. A number member (long, short, double) whose
//   column is NULL holds a marker from Edit on (the lowest value of its type) instead of 0:
//   0 written there is stored, a member left alone keeps the NULL. So after Edit, set such
//   a member but do not read it. A bool or text member cannot tell false or "" from the
//   NULL it replaces: SetFieldNull(member, false) makes Update write it.
// - AddNew writes every bound column except an INTEGER PRIMARY KEY left at 0 (the database
//   numbers it). SetFieldNull writes NULL unless the member is changed again afterwards.
//   After AddNew's Update the set stays where it was; GetLastModifiedBookmark and
//   SetBookmark reach the new row.
// - A deleted row stays current (its members unchanged) until the next move.
// - After Rollback of a transaction, Requery: the rows in memory still show what was written.
// Every failure throws DaoException naming the table or query and the file.

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dao/FieldExchange.h"
#include "platform/dao/Value.h"

namespace bw::dao {

class Database;
class QueryDef;
class Statement;

// Table: a table opened by name whose rows are not read; Seek positions it on one row by
// its primary key (an indexed lookup), so a large table costs nothing to open.
enum class OpenType { UseDefault, Dynaset, Snapshot, Table };

enum class Compare { Equal, NotEqual, Less, LessOrEqual, Greater, GreaterOrEqual };

// One condition on a column of the set, its value bound as a value (never SQL text).
// Null never matches; numbers compare by value, texts exactly (case counts), and every
// number sorts before every text.
struct Criterion {
  std::string column;  // "[OperationID]" or "OperationID"
  Compare compare = Compare::Equal;
  Value value;
};

// A position in an open set; valid until the set is re-queried or closed.
struct Bookmark {
  std::size_t row = static_cast<std::size_t>(-1);
  unsigned long generation = 0;
  bool isValid() const { return row != static_cast<std::size_t>(-1); }
  friend bool operator==(const Bookmark&, const Bookmark&) = default;
};

class Recordset {
 public:
  explicit Recordset(Database* database = nullptr);
  virtual ~Recordset();
  Recordset(const Recordset&) = delete;
  Recordset& operator=(const Recordset&) = delete;

  // The database the next Open uses; not owned.
  void SetDatabase(Database* database);
  Database* GetDatabase() const { return db_; }

  virtual std::string GetDefaultSQL() const { return {}; }
  virtual void DoFieldExchange(FieldExchange& fx) = 0;

  // Opens on `sql` ("[Name]" or SQL text), or on GetDefaultSQL when it is empty.
  void Open(OpenType type = OpenType::UseDefault, const std::string& sql = {});
  // Opens on a query definition with its parameter values (copied: the set re-queries
  // after the query definition is gone).
  void Open(QueryDef& query, OpenType type = OpenType::Dynaset);
  void Close();
  bool IsOpen() const { return open_; }
  void Requery();
  bool CanRestart() const { return open_; }
  // All criteria must hold for a row to be in the set; applies from the next Open or Requery.
  void SetFilter(std::vector<Criterion> filter) { filter_ = std::move(filter); }

  void MoveFirst();
  void MoveNext();
  void MovePrev();
  void MoveLast();
  // At EOF, as MoveLast and MoveNext would leave it, without reading any row (a set that
  // only adds rows need not hold the last one in memory).
  void MovePastLast();
  // A closed set is at EOF and at BOF.
  bool IsEOF() const;
  bool IsBOF() const;
  // Rows in the set, deleted ones not counted; 0 when closed.
  long GetRecordCount() const;
  // Makes the first row that meets every criterion current and answers true; answers false
  // and leaves the position as it was when no row does.
  bool FindFirst(const Criterion& criterion);
  bool FindFirst(const std::vector<Criterion>& criteria);
  // Table sets only: makes the row whose primary key equals `key` (its columns in key order)
  // the set's one row and answers true; answers false, at EOF, when there is none. Requery
  // seeks the last key again.
  bool Seek(const std::vector<Value>& key);

  // The value of column `index` (in the order of the set's SQL) of the current row, as the
  // file holds it; null at EOF or BOF.
  Value GetFieldValue(int index) const;

  // `member` is the address of a member bound as a column.
  bool IsFieldNull(const void* member) const;
  bool IsFieldDirty(const void* member) const;
  // Inside Edit or AddNew: the column is written as NULL (true) or as the member (false).
  // A null member means every column.
  void SetFieldNull(void* member, bool null = true);

  void AddNew();
  void Edit();
  // Virtual: the results sets round their values first.
  virtual void Update();
  void CancelUpdate();
  void Delete();
  bool CanUpdate();
  Bookmark GetLastModifiedBookmark() const;
  // The current row's; throws without one (at EOF or BOF).
  Bookmark GetBookmark() const;
  // Changes whenever the rows are read anew (open, re-query, close): bookmarks taken under
  // another generation are no longer valid.
  unsigned long GetGeneration() const { return generation_; }
  void SetBookmark(const Bookmark& bookmark);

 protected:
  // The type Open takes for OpenType::UseDefault; a derived constructor may change it.
  void SetDefaultType(OpenType type) { defaultType_ = type; }

  // For a set whose owner holds in memory the rows its statement would give: puts them, for
  // the current parameters, into `rows` (one Value per column of GetColumnNames, in that
  // order) and answers true; Open and Requery then take them instead of running the
  // statement. Answers false to run it.
  virtual bool heldRows(std::vector<std::vector<Value>>& /*rows*/) { return false; }
  // The columns of the open statement; empty when the set is closed.
  const std::vector<std::string>& GetColumnNames() const;
  // The SQL the set is open on.
  const std::string& GetOpenSQL() const { return sql_; }

 private:
  struct Row {
    std::vector<Value> values;  // one per result column; empty while stale
    std::vector<Value> key;     // while stale: the key to read it again by
    bool stale = false;
    bool deleted = false;
  };
  enum class EditMode { None, Edit, AddNew };
  enum class Mark { None, Null, NotNull };

  // `objectName`: how descriptions name a query definition's source ("" for the others).
  void openOn(OpenType type, const std::string& source, const std::vector<std::pair<std::string, Value>>& queryParams,
              const std::string& objectName);
  // `byName`: the source is a table or stored query name, else SQL text.
  void prepareSource(const std::string& source, bool byName);
  void bindFields();
  void resolveKey();
  void fetch();
  // The SQL and the values bound, naming a result for Database::findHeldRows.
  std::string resultKey() const;
  void seekRow();
  void resetState();

  [[noreturn]] void fail(const std::string& verb, const std::string& reason) const;
  void requireOpen(const char* verb) const;
  void requireUpdatable(const char* verb);
  bool onRow() const { return current_ >= 0 && current_ < static_cast<long long>(rows_.size()); }
  int columnIndex(std::string_view name) const;
  const FieldBinding& bindingOf(const void* member, const char* verb) const;
  std::size_t bindingIndex(const void* member, const char* verb) const;

  // Positions on the first live row from `from` in steps of `step`, or past the end.
  void moveTo(long long from, int step);
  bool ensureLoaded(std::size_t row);
  void loadMembers();
  void clearMembers();
  Value memberValue(const FieldBinding& binding) const;
  std::vector<Value> keyOf(const Row& row) const;
  bool matches(const Row& row, const std::vector<std::pair<int, const Criterion*>>& criteria) const;
  std::vector<std::pair<int, const Criterion*>> resolve(const std::vector<Criterion>& criteria) const;
  // The kept write statement for `cacheKey`, reset; null the first time.
  Statement* keptWrite(const std::string& cacheKey);
  // Prepares `sql` as the write statement for `cacheKey`.
  Statement& addWrite(const std::string& cacheKey, const std::string& sql, const char* verb);
  // Members against values, without making a Value of the member.
  bool memberEquals(const FieldBinding& binding, const Value& value) const;
  bool memberIsEmpty(const FieldBinding& binding) const;
  // In Edit or AddNew: the member of binding i still holds what the edit began with.
  bool atStart(std::size_t i) const;
  // In Edit or AddNew: binding i is to be written as NULL.
  bool markedNull(std::size_t i) const;
  void startMarks();
  void bindMember(Statement& statement, int index, const FieldBinding& binding) const;
  // For a write statement, which never asks whether all its parameters were bound.
  void bindForWrite(Statement& statement, int index, const FieldBinding& binding) const;
  // Throws when the member cannot be stored (a text too long, a date not valid).
  void checkWritable(const FieldBinding& binding) const;
  std::string keyWhere() const;
  void assign(const FieldBinding& binding, const Value& value);
  void endEdit();

  Database* db_ = nullptr;
  OpenType defaultType_ = OpenType::Dynaset;
  std::vector<Criterion> filter_;

  bool open_ = false;
  OpenType type_ = OpenType::Dynaset;
  std::string objectName_;  // "[Name]" or "the SQL text", for descriptions
  std::string sql_;
  std::unique_ptr<Statement> select_;
  Statement* query_ = nullptr;  // select_, or a table set's seek statement owned by the database
  std::vector<std::pair<int, Value>> queryParams_;
  std::vector<bool> pseudoNull_;  // per binding: Edit put its marker into the member
  std::vector<FieldBinding> columns_;
  std::vector<FieldBinding> params_;
  int visibleColumns_ = 0;  // a hidden rowid column may follow them
  bool hiddenRowid_ = false;
  const std::vector<std::string>* columnNames_ = nullptr;  // of the open statement

  bool keyResolved_ = false;
  bool updatable_ = false;
  std::string notUpdatableReason_;
  std::string baseTable_;
  std::vector<std::string> originNames_;
  std::vector<int> keyColumns_;
  int autoNumberColumn_ = -1;
  std::unique_ptr<Statement> refetch_;
  std::vector<Value> seekKey_;
  std::vector<std::pair<std::string, std::unique_ptr<Statement>>> writes_;  // by statement kind and mask
  std::string maskBuffer_;
  std::vector<char> nulls_;
  std::vector<char> columnTaken_;
  std::vector<std::size_t> checkedBindings_;  // the text and date bindings
  bool sharedColumns_ = false;                // two bindings on one column
  // (member address, binding index), by address: the binding of a member at once.
  mutable std::vector<std::pair<const void*, std::size_t>> memberIndex_;

  std::vector<Row> rows_;
  long liveRows_ = 0;
  long long current_ = -1;
  unsigned long generation_ = 0;
  Bookmark lastModified_;

  EditMode editMode_ = EditMode::None;
  std::vector<Value> editStart_;
  std::vector<Mark> marks_;
  std::vector<Value> markedAt_;
  bool addFromEOF_ = false;
  long long addFrom_ = -1;
};

}  // namespace bw::dao
