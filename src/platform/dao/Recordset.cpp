/*
 * Runs a select, or a lookup of one table row by key, through SQLite, keeps the rows in memory and
 * copies the current one into members bound by DoFieldExchange. An open goes through
 * prepareSource, bindFields and fetch; after it, navigation moves current_ over rows_ and
 * loadMembers fills the members. Edit or AddNew records a start state, the caller changes the
 * members, and Update works out from the difference what to write. A written row is kept as its
 * key alone, marked stale, and read again by ensureLoaded. Moves, searches and a requery drop a
 * pending edit through endEdit.
 */
#include "platform/dao/Recordset.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>

#include "platform/dao/DaoException.h"
#include "platform/dao/Database.h"
#include "platform/dao/QueryDef.h"
#include "platform/dao/Statement.h"

namespace bw::dao {
namespace {

// Alias of the rowid that is selected behind a table's own columns. It sits at index
// visibleColumns_, which columnIndex refuses, so callers cannot reach it by name.
constexpr char kHiddenRowid[] = "bw$rowid";

// "[Name]" or a single word is a table or query name; anything else is SQL text.
bool isName(const std::string& source) {
  // The first closing bracket must also be the last one: "[Order Items]" is a name, while "[a] +
  // [b]" starts and ends alike but is SQL text.
  if (source.size() >= 2 && source.front() == '[' && source.back() == ']')
    return source.find(']') == source.size() - 1;
  // A name with a space in it has to come in brackets, or it is taken for SQL. An empty source is
  // no name either and fails later in prepareSource.
  return !source.empty() && source.find_first_of(" \t\r\n;()'\",") == std::string::npos;
}

// Edit puts this into a number member whose column is NULL, so that any value written
// there, 0 included, tells from the NULL it replaces; a member left at it keeps the NULL.
// A bool, a text and a date cannot hold such a marker.
bool putPseudoNull(const FieldBinding& binding) {
  switch (binding.type) {
    case ColumnType::Long: *static_cast<long*>(binding.member) = std::numeric_limits<long>::min(); return true;
    case ColumnType::Short: *static_cast<short*>(binding.member) = std::numeric_limits<short>::min(); return true;
    // lowest() is the most negative double; min() would be the smallest positive one.
    case ColumnType::Double:
      *static_cast<double*>(binding.member) = std::numeric_limits<double>::lowest();
      return true;
    default: return false;
  }
}

// Counts characters by skipping UTF-8 continuation bytes, which have the form 10xxxxxx. For "é",
// stored as C3 A9, the C3 counts and the A9 does not, giving 1.
std::size_t utf8Length(const std::string& text) {
  std::size_t n = 0;
  for (unsigned char c : text) n += (c & 0xC0) != 0x80;
  return n;
}

// <0, 0, >0; null is handled by the caller. Numbers sort before texts.
int compareValues(const Value& a, const Value& b) {
  if (a.isNumber() != b.isNumber()) return a.isNumber() ? -1 : 1;
  if (a.isNumber()) {
    // Two integers are compared as integers because a double cannot tell large neighbours apart:
    // 9007199254740993 would equal 9007199254740992. A mixed pair is compared as reals.
    if (a.type() == Value::Type::Integer && b.type() == Value::Type::Integer)
      return a.asInteger() < b.asInteger() ? -1 : a.asInteger() > b.asInteger();
    return a.asReal() < b.asReal() ? -1 : a.asReal() > b.asReal();
  }
  // Texts compare byte by byte and with case, so "Zebra" comes before "apple".
  const int c = a.text().compare(b.text());
  return c < 0 ? -1 : c > 0;
}

// A null on either side fails the criterion, NotEqual included, just as a comparison with NULL
// selects no row in SQL.
bool holds(const Value& cell, const Criterion& criterion) {
  if (cell.isNull() || criterion.value.isNull()) return false;
  const int c = compareValues(cell, criterion.value);
  switch (criterion.compare) {
    case Compare::Equal: return c == 0;
    case Compare::NotEqual: return c != 0;
    case Compare::Less: return c < 0;
    case Compare::LessOrEqual: return c <= 0;
    case Compare::Greater: return c > 0;
    case Compare::GreaterOrEqual: return c >= 0;
  }
  return false;
}

}  // namespace

Recordset::Recordset(Database* database) { SetDatabase(database); }

Recordset::~Recordset() {
  // Close must run while db_ is still set, because it hands the prepared statements back to that
  // database.
  Close();
  if (db_) db_->detach(this);
}

// Closes the set before changing db_, so that the statements return to the database that prepared
// them. Setting the same database again does nothing and leaves an open set open.
void Recordset::SetDatabase(Database* database) {
  if (database == db_) return;
  Close();
  if (db_) db_->detach(this);
  db_ = database;
  if (db_) db_->attach(this);
}

// --- Opening -------------------------------------------------------------------------

void Recordset::Open(OpenType type, const std::string& sql) {
  openOn(type, sql.empty() ? GetDefaultSQL() : sql, {}, {});
}

void Recordset::Open(QueryDef& query, OpenType type) {
  // Checked here as well as in openOn, because SetDatabase below would close a set that is still
  // open instead of refusing the call.
  if (open_) fail("open", "the recordset is already open; close it first");
  if (!query.IsOpen()) {
    objectName_ = "the query definition";
    fail("open", "the query definition is not open");
  }
  if (query.GetDatabase() != db_) SetDatabase(query.GetDatabase());
  // The name passed is never empty, which keeps openOn from looking up the query's SQL text as a
  // table or query name.
  openOn(type, query.GetSQL(), query.params(), query.GetName().empty() ? "the SQL text" : "[" + query.GetName() + "]");
}

void Recordset::openOn(OpenType type, const std::string& source,
                       const std::vector<std::pair<std::string, Value>>& queryParams, const std::string& queryName) {
  if (open_) fail("open", "the recordset is already open; close it first");
  const bool byName = queryName.empty() && isName(source);
  objectName_ = !queryName.empty() ? queryName : byName ? "[" + stripBrackets(source) + "]" : "the SQL text";
  if (!db_ || !db_->IsOpen()) fail("open", "the database is not open");
  try {
    // The type asked for wins, then the default of this set, then Dynaset: UseDefault with a
    // defaultType_ of Snapshot opens a snapshot.
    type_ = type != OpenType::UseDefault ? type : defaultType_ != OpenType::UseDefault ? defaultType_ : OpenType::Dynaset;
    prepareSource(source, byName);
    bindFields();
    for (const auto& [name, value] : queryParams) {
      const int index = query_->parameterIndex(name);
      if (index == 0) fail("open", "it has no parameter :" + stripBrackets(name));
      // Values are kept by parameter index, so that each later fetch can bind them again without
      // the query definition.
      queryParams_.emplace_back(index, value);
    }
    open_ = true;
    fetch();
  } catch (...) {
    // Called directly because Close does nothing while open_ is false, and a failure in
    // prepareSource or bindFields comes before it is set.
    resetState();
    throw;
  }
}

// Turns the source into a statement in query_ and settles how many of its columns are visible. A
// name is looked up as a stored query first and as a table second, so a query hides a table of the
// same name; with the type Table only tables are considered.
void Recordset::prepareSource(const std::string& source, bool byName) {
  std::string sql = source;
  hiddenRowid_ = false;
  if (type_ == OpenType::Table && !byName) fail("open", "only a table opens as a table");
  if (byName) {
    const std::string name = stripBrackets(source);
    std::optional<std::string> stored;
    if (type_ == OpenType::Table) {
      Database::TableSeek* seek = db_->findTableSeek(name, kHiddenRowid);
      if (!seek) fail("open", "there is no such table");
      hiddenRowid_ = seek->table.hasRowid;
      // The statement belongs to the database's seek entry, so query_ only borrows it and select_
      // stays empty. resetState therefore drops the pointer and releases nothing for it.
      query_ = seek->statement.get();
      sql = "SELECT * FROM " + quoteIdentifier(seek->table.name);
    } else if ((stored = db_->findStoredQuery(name))) {
      sql = *stored;
    } else if (std::optional<Database::TableInfo> table = db_->findTable(name)) {
      hiddenRowid_ = table->hasRowid;
      // The rowid goes last so that the numbers of the table's own columns do not shift. It lets
      // resolveKey address rows even when the table declares no primary key.
      sql = std::string("SELECT *") + (hiddenRowid_ ? ", rowid AS " + quoteIdentifier(kHiddenRowid) : "") +
            " FROM " + quoteIdentifier(table->name);
    } else {
      fail("open", "there is no such table or query");
    }
  }
  if (sql.empty()) fail("open", "no table, query or SQL text is given");
  sql_ = sql;
  if (type_ != OpenType::Table) {
    select_ = db_->prepare(sql_, "Cannot open " + objectName_ + " in '" + db_->GetName() + "'");
    query_ = select_.get();
  }
  const int count = query_->columnCount();
  if (count == 0) fail("open", "it does not select rows");
  // With three table columns and the hidden rowid, count is 4, visibleColumns_ is 3 and index 3 is
  // the rowid.
  visibleColumns_ = count - (hiddenRowid_ ? 1 : 0);
  // Points into the statement's own list, so it must be dropped together with query_.
  columnNames_ = &query_->columnNames();
}

void Recordset::bindFields() {
  FieldExchange fx;
  DoFieldExchange(fx);
  fx.takeBindings(columns_, params_);
  checkedBindings_.clear();
  sharedColumns_ = false;
  std::vector<char> bound(static_cast<std::size_t>(visibleColumns_), 0);
  // A statement opened again by a set of the same bindings answers from what it found before.
  std::vector<std::pair<std::string, int>>& resolved = query_->resolvedBindings();
  // The earlier answer counts only if the names agree in number and order. Bindings ID, Name after
  // an open with Name, ID are looked up afresh and replace the remembered list.
  const bool known = resolved.size() == columns_.size() &&
                     std::equal(columns_.begin(), columns_.end(), resolved.begin(),
                                [](const FieldBinding& b, const std::pair<std::string, int>& r) { return b.name == r.first; });
  for (std::size_t i = 0; i < columns_.size(); ++i) {
    FieldBinding& binding = columns_[i];
    binding.column = known ? resolved[i].second : columnIndex(binding.name);
    if (binding.column < 0) fail("open", "it has no field [" + binding.name + "]");
    // Only texts and dates can fail checkWritable, so Update walks this short list and not all the
    // bindings.
    if (binding.type == ColumnType::Text || binding.type == ColumnType::DateTime) checkedBindings_.push_back(i);
    char& seen = bound[static_cast<std::size_t>(binding.column)];
    // Set when two members are bound to one column. Update then has to keep track of columns,
    // since one statement must not write the same column twice.
    sharedColumns_ = sharedColumns_ || seen;
    seen = 1;
  }
  if (!known) {
    resolved.clear();
    for (const FieldBinding& binding : columns_) resolved.emplace_back(binding.name, binding.column);
  }
  for (FieldBinding& binding : params_) {
    // For a parameter, column holds its number in the statement. These start at 1, so 0 means not
    // found, whereas a missing field is below 0.
    binding.column = query_->parameterIndex(binding.name);
    if (binding.column == 0) fail("open", "it has no parameter :" + binding.name);
  }
  memberIndex_.clear();  // made on first need
}

// The first call after an open may query the database for the table's key; later calls answer from
// the stored result.
bool Recordset::CanUpdate() {
  if (!open_) return false;
  resolveKey();
  return updatable_;
}

// Decided on first need: most sets are only read.
void Recordset::resolveKey() {
  if (keyResolved_) return;
  // Set before the checks, so that a negative outcome is also kept, with its reason, until the set
  // is closed.
  keyResolved_ = true;
  updatable_ = false;
  baseTable_.clear();
  keyColumns_.clear();
  autoNumberColumn_ = -1;
  const int count = query_->columnCount();
  originNames_.assign(static_cast<std::size_t>(count), std::string());
  if (type_ == OpenType::Snapshot) {
    notUpdatableReason_ = "it is a snapshot";
    return;
  }
  if (db_->IsReadOnly()) {
    notUpdatableReason_ = "the database is opened read-only";
    return;
  }
  sqlite3_stmt* stmt = query_->get();
  for (int i = 0; i < visibleColumns_; ++i) {
    // SQLite answers null for a column that is an expression: a set over SELECT a, a + b is not
    // updatable as a whole. These functions exist only in an SQLite built with column metadata
    // enabled.
    const char* table = sqlite3_column_table_name(stmt, i);
    const char* origin = sqlite3_column_origin_name(stmt, i);
    const char* schema = sqlite3_column_database_name(stmt, i);
    if (!table || !origin || !schema) {
      notUpdatableReason_ = "its field [" + (*columnNames_)[static_cast<std::size_t>(i)] + "] is computed";
      return;
    }
    if (std::strcmp(schema, "main") != 0) {
      notUpdatableReason_ = "its rows come from an attached database";
      return;
    }
    if (baseTable_.empty()) {
      baseTable_ = table;
    } else if (!equalsNoCase(baseTable_, table)) {
      notUpdatableReason_ = "its rows join several tables";
      return;
    }
    originNames_[static_cast<std::size_t>(i)] = origin;
  }
  auto keyInfo = db_->prepare("SELECT name, type FROM pragma_table_info(?1) WHERE pk > 0 ORDER BY pk",
                              "Cannot read the key of [" + baseTable_ + "] in '" + db_->GetName() + "'");
  keyInfo->bind(1, Value(baseTable_));
  std::vector<std::pair<std::string, std::string>> key;
  while (keyInfo->step()) key.emplace_back(keyInfo->column(0).asText(), keyInfo->column(1).asText());
  db_->release(std::move(keyInfo));
  // Compares names as the table has them, not as the select shows them, so a key field selected
  // under an alias is still found.
  const auto visibleColumnOf = [&](const std::string& origin) {
    for (int i = 0; i < visibleColumns_; ++i)
      if (equalsNoCase(originNames_[static_cast<std::size_t>(i)], origin)) return i;
    return -1;
  };
  // A lone INTEGER key is as a rule the rowid itself in SQLite, which lets Update learn a new key
  // from the last inserted rowid. The value stays -1 when the select leaves that column out.
  if (key.size() == 1 && equalsNoCase(key[0].second, "INTEGER")) autoNumberColumn_ = visibleColumnOf(key[0].first);
  if (hiddenRowid_) {
    keyColumns_.push_back(visibleColumns_);
    originNames_[static_cast<std::size_t>(visibleColumns_)] = "rowid";
  } else {
    if (key.empty()) {
      notUpdatableReason_ = "the table [" + baseTable_ + "] has no primary key";
      return;
    }
    for (const auto& [name, type] : key) {
      const int column = visibleColumnOf(name);
      // Every part of the key is needed. With a key of OrderId and Line, a set showing OrderId
      // alone could change or delete all lines of an order, so the columns found so far are
      // dropped too.
      if (column < 0) {
        notUpdatableReason_ = "its key field [" + name + "] is not among its fields";
        keyColumns_.clear();
        return;
      }
      keyColumns_.push_back(column);
    }
  }
  updatable_ = true;
}

void Recordset::fetch() {
  // Resolved before the old rows go, so a filter on an unknown field throws while a requeried set
  // still has its rows.
  std::vector<std::pair<int, const Criterion*>> criteria = resolve(filter_);
  rows_.clear();
  liveRows_ = 0;
  // On an empty result 0 is already past the end, so IsEOF and IsBOF both answer true.
  current_ = 0;
  // Bookmarks carry the generation they were made in, so raising it makes those of the earlier
  // rows invalid.
  ++generation_;
  lastModified_ = {};
  // A set opened as a table has no row until Seek supplies a key. Requery then comes through here
  // and looks up the same key again.
  if (type_ == OpenType::Table) {
    if (!seekKey_.empty())
      seekRow();
    else
      clearMembers();
    return;
  }
  try {
    // When heldRows answers true its rows stand in for running the statement. Each needs a value
    // for every bound or filtered column, because matches and loadMembers index them without a
    // check.
    if (std::vector<std::vector<Value>> held; heldRows(held)) {
      for (std::vector<Value>& values : held) {
        Row row;
        row.values = std::move(values);
        if (criteria.empty() || matches(row, criteria)) rows_.push_back(std::move(row));
      }
      liveRows_ = static_cast<long>(rows_.size());
      loadMembers();
      return;
    }
    // While the database holds its reads, a select asked again for the same values takes
    // the rows it gave before.
    std::string heldKey = db_->HoldsReads() ? resultKey() : std::string();
    if (!heldKey.empty()) {
      if (const std::vector<std::vector<Value>>* held = db_->findHeldRows(heldKey)) {
        // Held rows are copied because the database keeps its own for the next asker. They are
        // stored unfiltered, so sets with different filters can share them.
        for (const std::vector<Value>& values : *held) {
          Row row;
          row.values = values;
          if (criteria.empty() || matches(row, criteria)) rows_.push_back(std::move(row));
        }
        liveRows_ = static_cast<long>(rows_.size());
        loadMembers();
        return;
      }
    }
    // SQLite refuses to bind to a statement that is part way through its rows. The text parameters
    // are bound without a copy, so their members must not change before the reset after the loop.
    query_->reset();
    for (const FieldBinding& param : params_) bindMember(*query_, param.column, param);
    for (const auto& [index, value] : queryParams_) query_->bind(index, value);
    query_->requireAllBound();
    const int count = query_->columnCount();
    std::vector<std::vector<Value>> toHold;
    while (query_->step()) {
      Row row;
      row.values.reserve(static_cast<std::size_t>(count));
      for (int i = 0; i < count; ++i) row.values.push_back(query_->column(i));
      if (!heldKey.empty()) {
        // Past the limit everything gathered is thrown away, since a partial list would later pass
        // for the full result. With a limit of 2, the third row clears both the key and the list,
        // and reading goes on without holding.
        if (toHold.size() < Database::kHeldRowsPerSelect) {
          toHold.push_back(row.values);
        } else {
          heldKey.clear();
          toHold.clear();
        }
      }
      if (criteria.empty() || matches(row, criteria)) rows_.push_back(std::move(row));
    }
    query_->reset();
    if (!heldKey.empty()) db_->holdRows(std::move(heldKey), std::move(toHold));
  } catch (...) {
    // A failed requery leaves the set open but empty, with its members cleared, so no half-read
    // result can be used.
    rows_.clear();
    clearMembers();
    throw;
  }
  liveRows_ = static_cast<long>(rows_.size());
  loadMembers();
}

// Builds the key under which rows are held: the SQL, then for each parameter its index and its
// value. The type stands before the value, so the number 5 and the text "5" give different keys.
std::string Recordset::resultKey() const {
  std::string key = sql_;
  const auto add = [&](const Value& value) {
    key += '\x1f';
    key += static_cast<char>('0' + static_cast<int>(value.type()));
    key += value.asText();
  };
  for (const FieldBinding& param : params_) {
    key += '\x1e';
    key += std::to_string(param.column);
    add(memberValue(param));
  }
  for (const auto& [index, value] : queryParams_) {
    key += '\x1e';
    key += std::to_string(index);
    add(value);
  }
  return key;
}

bool Recordset::Seek(const std::vector<Value>& key) {
  requireOpen("seek in");
  if (type_ != OpenType::Table) fail("seek in", "only a set opened as a table seeks");
  endEdit();
  // The lookup has one parameter per key column, so a partial key is refused. Values are bound in
  // the order given, which must be that of the statement's parameters.
  if (query_->parameterCount() != static_cast<int>(key.size()))
    fail("seek in", "its primary key has " + std::to_string(query_->parameterCount()) + " columns");
  // Kept after the lookup so that Requery can repeat it.
  seekKey_ = key;
  rows_.clear();
  liveRows_ = 0;
  current_ = 0;
  ++generation_;
  lastModified_ = {};
  seekRow();
  return liveRows_ > 0;
}

void Recordset::seekRow() {
  try {
    query_->reset();
    // Statement parameters count from 1, so seekKey_[0] goes to parameter 1.
    for (std::size_t k = 0; k < seekKey_.size(); ++k) query_->bind(static_cast<int>(k) + 1, seekKey_[k]);
    if (query_->step()) {
      Row row;
      for (int i = 0; i < query_->columnCount(); ++i) row.values.push_back(query_->column(i));
      rows_.push_back(std::move(row));
      liveRows_ = 1;
    }
    // The borrowed statement is reset as soon as the row is copied out, so it holds no read open.
    query_->reset();
  } catch (...) {
    query_->reset();
    rows_.clear();
    liveRows_ = 0;
    clearMembers();
    throw;
  }
  loadMembers();
}

void Recordset::Close() {
  if (open_) resetState();
}

// Brings the set back to its closed state, also after a failed open. The bound members keep their
// last values, since only the bindings are dropped, and objectName_ stays so that a later error
// can still name what was open.
void Recordset::resetState() {
  editMode_ = EditMode::None;
  open_ = false;
  updatable_ = false;
  keyResolved_ = false;
  // The statements go back to the database, so that the next open of the same SQL does
  // not parse it again.
  if (db_) {
    db_->release(std::move(select_));
    db_->release(std::move(refetch_));
    for (auto& [mask, statement] : writes_) db_->release(std::move(statement));
  }
  select_.reset();
  query_ = nullptr;
  refetch_.reset();
  seekKey_.clear();
  writes_.clear();
  queryParams_.clear();
  columns_.clear();
  params_.clear();
  memberIndex_.clear();
  columnNames_ = nullptr;
  originNames_.clear();
  keyColumns_.clear();
  rows_.clear();
  liveRows_ = 0;
  current_ = -1;
  ++generation_;
  lastModified_ = {};
}

// Parameter members are read anew by fetch, so changing them and calling Requery gives the rows
// for the new values. The pending edit ends first because its position refers to the old rows.
void Recordset::Requery() {
  requireOpen("re-query");
  endEdit();
  fetch();
}

// --- Errors --------------------------------------------------------------------------

void Recordset::fail(const std::string& verb, const std::string& reason) const {
  const std::string file = db_ ? db_->GetName() : std::string();
  throw DaoException("Cannot " + verb + " " + objectName_ + " in '" + file + "': " + reason, 0, file,
                     objectName_ + ": " + reason);
}

void Recordset::requireOpen(const char* verb) const {
  if (!open_) {
    // objectName_ is empty only while no open has been tried, so there is nothing to name in the
    // message.
    if (objectName_.empty()) throw DaoException(std::string("Cannot ") + verb + " a recordset that is not open");
    fail(verb, "the recordset is not open");
  }
}

void Recordset::requireUpdatable(const char* verb) {
  // Must come first: resolveKey works on query_, which is null in a closed set.
  requireOpen(verb);
  resolveKey();
  if (!updatable_) fail(verb, notUpdatableReason_);
}

const std::vector<std::string>& Recordset::GetColumnNames() const {
  // Gives a closed set something to return by reference that outlives the call.
  static const std::vector<std::string> none;
  return columnNames_ ? *columnNames_ : none;
}

int Recordset::columnIndex(std::string_view name) const {
  if (name.size() >= 2 && name.front() == '[' && name.back() == ']') name = name.substr(1, name.size() - 2);
  const int column = query_->columnIndex(name);
  // Hides the rowid added by prepareSource: with three visible fields, index 3 becomes -1, the
  // answer for a field that is not there.
  return column < visibleColumns_ ? column : -1;
}

std::size_t Recordset::bindingIndex(const void* member, const char* verb) const {
  requireOpen(verb);
  if (memberIndex_.empty() && !columns_.empty()) {
    memberIndex_.reserve(columns_.size());
    for (std::size_t i = 0; i < columns_.size(); ++i) memberIndex_.emplace_back(columns_[i].member, i);
    // By address; a member bound twice answers for its first binding, as a scan would.
    std::stable_sort(memberIndex_.begin(), memberIndex_.end(),
                     [](const auto& a, const auto& b) { return std::less<const void*>()(a.first, b.first); });
  }
  // std::less gives one consistent order for pointers to unrelated objects, which a plain < does
  // not promise. The search must use the same order as the sort.
  const auto found =
      std::lower_bound(memberIndex_.begin(), memberIndex_.end(), member,
                       [](const std::pair<const void*, std::size_t>& a, const void* b) { return std::less<const void*>()(a.first, b); });
  if (found != memberIndex_.end() && found->first == member) return found->second;
  fail(verb, "the member is not bound as a column");
}

// --- Members -------------------------------------------------------------------------

void Recordset::assign(const FieldBinding& binding, const Value& value) {
  switch (binding.type) {
    case ColumnType::Long: *static_cast<long*>(binding.member) = static_cast<long>(value.asInteger()); break;
    case ColumnType::Double: *static_cast<double*>(binding.member) = value.asReal(); break;
    case ColumnType::Text:
      if (value.type() == Value::Type::Text)
        static_cast<std::string*>(binding.member)->assign(value.text());
      else
        *static_cast<std::string*>(binding.member) = value.asText();
      break;
    case ColumnType::Bool: *static_cast<bool*>(binding.member) = value.asInteger() != 0; break;
    // For example, a stored 40000 reads as -25536 and 70000 as 4464.
    case ColumnType::Short:
      // A 16-bit column keeps the low 16 bits of what is stored.
      *static_cast<short*>(binding.member) = static_cast<short>(static_cast<std::uint16_t>(value.asInteger()));
      break;
    case ColumnType::DateTime: {
      DateTime& target = *static_cast<DateTime*>(binding.member);
      if (value.isNull()) target = DateTime{};
      else if (value.type() == Value::Type::Text) target = DateTime::parse(value.text());
      else target = DateTime::fromSerial(value.asReal());
      break;
    }
  }
}

Value Recordset::memberValue(const FieldBinding& binding) const {
  switch (binding.type) {
    case ColumnType::Long: return Value(*static_cast<const long*>(binding.member));
    case ColumnType::Double: return Value(*static_cast<const double*>(binding.member));
    case ColumnType::Text: return Value(*static_cast<const std::string*>(binding.member));
    case ColumnType::Bool: return Value(*static_cast<const bool*>(binding.member));
    case ColumnType::Short: return Value(*static_cast<const short*>(binding.member));
    case ColumnType::DateTime: {
      const DateTime& date = *static_cast<const DateTime*>(binding.member);
      // Both a null date and an invalid one become a null value, so callers that must tell them
      // apart look at the status themselves.
      return date.status == DateTime::Status::Valid ? Value(date.toText()) : Value();
    }
  }
  return Value();
}

// Compares type as well as value, without converting: the real 5.0 does not equal a long member
// holding 5. This suits values taken from memberValue, which gives each binding its own type.
bool Recordset::memberEquals(const FieldBinding& binding, const Value& value) const {
  switch (binding.type) {
    case ColumnType::Long:
      return value.type() == Value::Type::Integer && value.asInteger() == *static_cast<const long*>(binding.member);
    case ColumnType::Double:
      return value.type() == Value::Type::Real && value.asReal() == *static_cast<const double*>(binding.member);
    case ColumnType::Text:
      return value.type() == Value::Type::Text && value.text() == *static_cast<const std::string*>(binding.member);
    case ColumnType::Bool:
      return value.type() == Value::Type::Integer && value.asInteger() == (*static_cast<const bool*>(binding.member) ? 1 : 0);
    case ColumnType::Short:
      return value.type() == Value::Type::Integer && value.asInteger() == *static_cast<const short*>(binding.member);
    case ColumnType::DateTime: {
      // A stored value that is no date reads as a date that is not valid: left as read, it is
      // unchanged, and an update leaves it as it is stored.
      const DateTime& date = *static_cast<const DateTime*>(binding.member);
      if (date.status == DateTime::Status::Invalid)
        return !value.isNull() && date == (value.type() == Value::Type::Text ? DateTime::parse(value.text())
                                                                             : DateTime::fromSerial(value.asReal()));
      return memberValue(binding) == value;
    }
  }
  return false;
}

// What clearMembers leaves in a member (a date that is not valid reads as its null too).
bool Recordset::memberIsEmpty(const FieldBinding& binding) const {
  switch (binding.type) {
    case ColumnType::Long: return *static_cast<const long*>(binding.member) == 0;
    case ColumnType::Double: {
      const double v = *static_cast<const double*>(binding.member);
      return v == 0.0;
    }
    case ColumnType::Text: return static_cast<const std::string*>(binding.member)->empty();
    case ColumnType::Bool: return !*static_cast<const bool*>(binding.member);
    case ColumnType::Short: return *static_cast<const short*>(binding.member) == 0;
    case ColumnType::DateTime: return static_cast<const DateTime*>(binding.member)->status != DateTime::Status::Valid;
  }
  return false;
}

// AddNew has no recorded start: its members begin at the empty value, and editStart_ belongs to
// the last Edit, so it is not read in that mode.
bool Recordset::atStart(std::size_t i) const {
  return editMode_ == EditMode::AddNew ? memberIsEmpty(columns_[i]) : memberEquals(columns_[i], editStart_[i]);
}

// The mark holds only while the member keeps the value it had when marked. Assigning 7 after
// SetFieldNull makes the field 7, but assigning 0 to a number marked null is no visible change and
// NULL is written.
bool Recordset::markedNull(std::size_t i) const {
  return marks_[i] == Mark::Null && memberEquals(columns_[i], markedAt_[i]);
}

void Recordset::bindForWrite(Statement& statement, int index, const FieldBinding& binding) const {
  sqlite3_stmt* stmt = statement.get();
  int rc = SQLITE_OK;
  switch (binding.type) {
    case ColumnType::Long: rc = sqlite3_bind_int64(stmt, index, *static_cast<const long*>(binding.member)); break;
    case ColumnType::Double: rc = sqlite3_bind_double(stmt, index, *static_cast<const double*>(binding.member)); break;
    case ColumnType::Text: {
      // Not copied: the member stays as it is until the statement has run.
      const std::string& text = *static_cast<const std::string*>(binding.member);
      // SQLITE_STATIC makes SQLite read the member's own bytes, so between this bind and the step
      // nothing may assign to it.
      rc = sqlite3_bind_text(stmt, index, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
      break;
    }
    case ColumnType::Bool: rc = sqlite3_bind_int64(stmt, index, *static_cast<const bool*>(binding.member) ? 1 : 0); break;
    case ColumnType::Short: rc = sqlite3_bind_int64(stmt, index, *static_cast<const short*>(binding.member)); break;
    case ColumnType::DateTime: statement.bind(index, memberValue(binding)); return;
  }
  if (rc != SQLITE_OK) statement.bind(index, memberValue(binding));  // fails again, with its description
}

void Recordset::bindMember(Statement& statement, int index, const FieldBinding& binding) const {
  switch (binding.type) {
    case ColumnType::Long: statement.bindInteger(index, *static_cast<const long*>(binding.member)); return;
    case ColumnType::Double: statement.bindReal(index, *static_cast<const double*>(binding.member)); return;
    case ColumnType::Text: statement.bindTextNoCopy(index, *static_cast<const std::string*>(binding.member)); return;
    case ColumnType::Bool: statement.bindInteger(index, *static_cast<const bool*>(binding.member) ? 1 : 0); return;
    case ColumnType::Short: statement.bindInteger(index, *static_cast<const short*>(binding.member)); return;
    case ColumnType::DateTime: statement.bind(index, memberValue(binding)); return;
  }
}

void Recordset::checkWritable(const FieldBinding& binding) const {
  if (binding.type != ColumnType::Text && binding.type != ColumnType::DateTime) return;
  // A maxLength of 0 sets no limit. With a limit of 5, "Größe" has 7 bytes, so it is counted,
  // found to have 5 characters and accepted.
  if (binding.type == ColumnType::Text) {
    const std::string& text = *static_cast<const std::string*>(binding.member);
    // Bytes never number fewer than characters: only a long text needs counting.
    if (binding.maxLength > 0 && text.size() > static_cast<std::size_t>(binding.maxLength) &&
        utf8Length(text) > static_cast<std::size_t>(binding.maxLength))
      fail("update", "the text for [" + binding.name + "] is longer than " + std::to_string(binding.maxLength) +
                         " characters");
  } else if (binding.type == ColumnType::DateTime &&
             static_cast<const DateTime*>(binding.member)->status == DateTime::Status::Invalid) {
    fail("update", "the date for [" + binding.name + "] is not valid");
  }
}

// Overwrites every bound column, so unsaved changes are lost. A stale row has no values to index,
// which is why callers run ensureLoaded on it first.
void Recordset::loadMembers() {
  if (!onRow() || rows_[static_cast<std::size_t>(current_)].deleted) {
    clearMembers();
    return;
  }
  const Row& row = rows_[static_cast<std::size_t>(current_)];
  for (const FieldBinding& binding : columns_) assign(binding, row.values[static_cast<std::size_t>(binding.column)]);
}

// Must leave exactly what memberIsEmpty accepts, because AddNew starts from these values and finds
// changes by that test.
void Recordset::clearMembers() {
  for (const FieldBinding& binding : columns_) {
    switch (binding.type) {
      case ColumnType::Long: *static_cast<long*>(binding.member) = 0; break;
      case ColumnType::Double: *static_cast<double*>(binding.member) = 0.0; break;
      case ColumnType::Text: static_cast<std::string*>(binding.member)->clear(); break;
      case ColumnType::Bool: *static_cast<bool*>(binding.member) = false; break;
      case ColumnType::Short: *static_cast<short*>(binding.member) = 0; break;
      case ColumnType::DateTime: *static_cast<DateTime*>(binding.member) = DateTime{}; break;
    }
  }
}

// --- Navigation ----------------------------------------------------------------------

bool Recordset::ensureLoaded(std::size_t index) {
  Row& row = rows_[index];
  if (row.deleted) return false;
  // Only a row written through this set is stale; all others still hold the values from the fetch.
  if (!row.stale) return true;
  if (!refetch_) {
    std::string sql = "SELECT ";
    // Lists the columns in the order of the original select, so the values read land at the
    // indexes the bindings use, with the hidden rowid last.
    for (std::size_t i = 0; i < originNames_.size(); ++i)
      sql += (i ? ", " : "") + (i == static_cast<std::size_t>(visibleColumns_) ? std::string("rowid")
                                                                                : quoteIdentifier(originNames_[i]));
    sql += " FROM " + quoteIdentifier(baseTable_) + " WHERE " + keyWhere();
    refetch_ = db_->prepare(sql, "Cannot read a row of " + objectName_ + " in '" + db_->GetName() + "'");
  }
  refetch_->reset();
  for (std::size_t k = 0; k < row.key.size(); ++k) refetch_->bind(static_cast<int>(k) + 1, row.key[k]);
  if (refetch_->step()) {
    // The filter is not applied again: a row changed so that it no longer meets it stays in the
    // set until the next fetch.
    row.values.clear();
    for (int i = 0; i < refetch_->columnCount(); ++i) row.values.push_back(refetch_->column(i));
    row.key.clear();
    row.stale = false;
  } else {
    // The row is gone from the table. Its slot stays and is only flagged, so the indexes of the
    // other rows and their bookmarks remain right.
    row.deleted = true;
    --liveRows_;
  }
  refetch_->reset();
  return !row.deleted;
}

// Goes from the given index in the given direction to the first row that still exists. With rows 0
// to 4 and 2 and 3 deleted, MoveNext from 1 starts at 2 and lands on 4; were 4 deleted too,
// current_ would become 5, past the end.
void Recordset::moveTo(long long from, int step) {
  const long long size = static_cast<long long>(rows_.size());
  for (long long i = from; i >= 0 && i < size; i += step) {
    if (ensureLoaded(static_cast<std::size_t>(i))) {
      current_ = i;
      loadMembers();
      return;
    }
  }
  current_ = step > 0 ? size : -1;
  clearMembers();
}

void Recordset::MoveFirst() {
  requireOpen("move in");
  endEdit();
  moveTo(0, 1);
}

void Recordset::MoveLast() {
  requireOpen("move in");
  endEdit();
  // On an empty set this starts at -1, so the loop never runs and the position ends before the
  // first row.
  moveTo(static_cast<long long>(rows_.size()) - 1, -1);
}

void Recordset::MovePastLast() {
  requireOpen("move in");
  endEdit();
  current_ = static_cast<long long>(rows_.size());
  clearMembers();
}

void Recordset::MoveNext() {
  requireOpen("move in");
  // Checked before endEdit, so a refused move leaves a pending edit as it was.
  if (current_ >= static_cast<long long>(rows_.size())) fail("move in", "there is no current row: the set is at its end");
  endEdit();
  // endEdit has put back the position held before an AddNew, so the move counts from that row.
  moveTo(current_ + 1, 1);
}

void Recordset::MovePrev() {
  requireOpen("move in");
  if (current_ < 0) fail("move in", "there is no current row: the set is at its beginning");
  endEdit();
  moveTo(current_ - 1, -1);
}

bool Recordset::IsEOF() const {
  // The last part makes a set without live rows answer true at both ends. Right after Delete the
  // position is still on the deleted slot, so even with no row left this answers false until a
  // move.
  return !open_ || current_ >= static_cast<long long>(rows_.size()) || (current_ < 0 && liveRows_ == 0);
}

bool Recordset::IsBOF() const {
  return !open_ || current_ < 0 || (current_ >= static_cast<long long>(rows_.size()) && liveRows_ == 0);
}

// Counts live rows only, so it also falls when a reread finds that a row has gone.
long Recordset::GetRecordCount() const { return open_ ? liveRows_ : 0; }

// Looks the names up once for the whole search. The result points into the criteria passed in, so
// they must outlive it.
std::vector<std::pair<int, const Criterion*>> Recordset::resolve(const std::vector<Criterion>& criteria) const {
  std::vector<std::pair<int, const Criterion*>> resolved;
  for (const Criterion& criterion : criteria) {
    const int column = columnIndex(criterion.column);
    if (column < 0) fail("search", "it has no field [" + stripBrackets(criterion.column) + "]");
    resolved.emplace_back(column, &criterion);
  }
  return resolved;
}

bool Recordset::matches(const Row& row, const std::vector<std::pair<int, const Criterion*>>& criteria) const {
  // All criteria must hold, so an empty list matches every row.
  for (const auto& [column, criterion] : criteria)
    if (!holds(row.values[static_cast<std::size_t>(column)], *criterion)) return false;
  return true;
}

bool Recordset::FindFirst(const Criterion& criterion) { return FindFirst(std::vector<Criterion>{criterion}); }

bool Recordset::FindFirst(const std::vector<Criterion>& criteria) {
  requireOpen("search");
  const auto resolved = resolve(criteria);
  // Comes after the names are resolved, so an unknown field does not cost the caller a pending
  // edit. A search that finds nothing does end the edit, but leaves the position alone.
  endEdit();
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    // The row is loaded before it is matched, since a stale one has no values to compare.
    if (!ensureLoaded(i) || !matches(rows_[i], resolved)) continue;
    current_ = static_cast<long long>(i);
    loadMembers();
    return true;
  }
  return false;
}

// --- Field status --------------------------------------------------------------------

Value Recordset::GetFieldValue(int index) const {
  requireOpen("read a field of");
  if (index < 0 || index >= visibleColumns_) fail("read a field of", "it has no field number " + std::to_string(index));
  // Answers from the stored row and not from the members, so changes of a pending edit do not show
  // here.
  if (!onRow() || rows_[static_cast<std::size_t>(current_)].deleted ||
      rows_[static_cast<std::size_t>(current_)].stale)
    return Value();
  return rows_[static_cast<std::size_t>(current_)].values[static_cast<std::size_t>(index)];
}

bool Recordset::IsFieldNull(const void* member) const {
  const std::size_t i = bindingIndex(member, "read a field of");
  const FieldBinding& binding = columns_[i];
  if (editMode_ != EditMode::None) {
    // While editing, a mark that still holds decides first, then another mark or a changed value
    // means not null. An untouched field is null in AddNew, and in Edit it answers as the row is
    // stored.
    if (markedNull(i)) return true;
    if (marks_[i] != Mark::None || !atStart(i)) return false;
    if (editMode_ == EditMode::AddNew) return true;
  }
  if (!onRow() || rows_[static_cast<std::size_t>(current_)].deleted) return true;
  return rows_[static_cast<std::size_t>(current_)].values[static_cast<std::size_t>(binding.column)].isNull();
}

bool Recordset::IsFieldDirty(const void* member) const {
  const std::size_t i = bindingIndex(member, "read a field of");
  if (editMode_ == EditMode::None) return false;
  // Works by value: assigning a member the value it started with does not make it dirty.
  return marks_[i] != Mark::None || !atStart(i);
}

void Recordset::SetFieldNull(void* member, bool null) {
  // A null pointer stands for all bound columns.
  if (!member) {
    if (editMode_ == EditMode::None) fail("set a field of", "AddNew or Edit was not called first");
    for (const FieldBinding& binding : columns_) SetFieldNull(binding.member, null);
    return;
  }
  const std::size_t i = bindingIndex(member, "set a field of");
  if (editMode_ == EditMode::None) fail("set a field of", "AddNew or Edit was not called first");
  // Written as the member: a member still at Edit's marker is written as its null value.
  const bool atMarker = editMode_ == EditMode::Edit && pseudoNull_[i] && atStart(i);
  // After Edit on a NULL long the member holds the marker. SetFieldNull(&member, false) turns it
  // into the null value first, so that the marker itself is not written as data.
  if (null || atMarker) assign(columns_[i], Value());
  marks_[i] = null ? Mark::Null : Mark::NotNull;
  // Taken after the assignment above, so that markedNull can tell a later change by the caller
  // from the value set here.
  markedAt_[i] = memberValue(columns_[i]);
}

// --- Editing -------------------------------------------------------------------------

void Recordset::endEdit() {
  if (editMode_ == EditMode::None) return;
  const EditMode mode = editMode_;
  editMode_ = EditMode::None;
  // Update has already appended its row when it gets here. In a set of three rows left at its end,
  // the old position 3 would now be the new row, so the end is worked out again as 4.
  if (mode == EditMode::AddNew) current_ = addFromEOF_ ? static_cast<long long>(rows_.size()) : addFrom_;
  if (onRow()) ensureLoaded(static_cast<std::size_t>(current_));
  // Restores the members from the row, which is what discards changes that were not saved.
  loadMembers();
}

void Recordset::CancelUpdate() { endEdit(); }

void Recordset::Edit() {
  requireUpdatable("edit");
  // A second Edit thus first throws away the changes of the one before it.
  endEdit();
  if (!onRow() || !ensureLoaded(static_cast<std::size_t>(current_))) fail("edit", "there is no current row");
  const Row& row = rows_[static_cast<std::size_t>(current_)];
  editStart_.clear();
  pseudoNull_.assign(columns_.size(), false);
  for (std::size_t i = 0; i < columns_.size(); ++i) {
    const FieldBinding& binding = columns_[i];
    const Value& stored = row.values[static_cast<std::size_t>(binding.column)];
    // Has to come before the start value is taken: the marker is then part of the start, and an
    // untouched NULL does not look changed.
    if (stored.isNull()) pseudoNull_[i] = putPseudoNull(binding);
    // A date read as no date starts from the value stored, which it stands for.
    const bool noDate = binding.type == ColumnType::DateTime &&
                        static_cast<const DateTime*>(binding.member)->status == DateTime::Status::Invalid;
    // The start is what the member holds, not what the row stores. A stored 70000 read into a
    // short as 4464 starts at 4464 and is left alone unless the member changes.
    editStart_.push_back(noDate ? stored : memberValue(binding));
  }
  startMarks();
  editMode_ = EditMode::Edit;
}

// markedAt_ is read only where a mark is set: it keeps its old values otherwise.
void Recordset::startMarks() {
  marks_.assign(columns_.size(), Mark::None);
  if (markedAt_.size() != columns_.size()) markedAt_.assign(columns_.size(), Value());
}

void Recordset::AddNew() {
  requireUpdatable("add a row to");
  endEdit();
  // current_ itself does not move during AddNew; these two values let endEdit return to the same
  // place after a row was added.
  addFrom_ = current_;
  addFromEOF_ = current_ >= static_cast<long long>(rows_.size());
  clearMembers();
  // The start of every member is its empty value (see atStart): nothing to copy.
  startMarks();
  editMode_ = EditMode::AddNew;
}

// For a key of OrderId and Line this gives both columns compared with ? and joined by AND; for a
// hidden rowid just rowid = ?. The values must be bound in the order of keyColumns_, as keyOf
// delivers them.
std::string Recordset::keyWhere() const {
  std::string where;
  for (std::size_t k = 0; k < keyColumns_.size(); ++k)
    where += (k ? " AND " : "") +
             (hiddenRowid_ ? std::string("rowid") : quoteIdentifier(originNames_[static_cast<std::size_t>(keyColumns_[k])])) +
             " = ?";
  return where;
}

// Takes the key from the row as read and not from the members, so a row whose key member was
// changed is still found under its old key.
std::vector<Value> Recordset::keyOf(const Row& row) const {
  if (row.stale) return row.key;
  std::vector<Value> key;
  for (int column : keyColumns_) key.push_back(row.values[static_cast<std::size_t>(column)]);
  return key;
}

Statement* Recordset::keptWrite(const std::string& cacheKey) {
  for (auto& [key, statement] : writes_) {
    if (key != cacheKey) continue;
    // A step that threw in an earlier call skipped its own reset, and SQLite takes no new values
    // before one.
    statement->reset();
    return statement.get();
  }
  return nullptr;
}

Statement& Recordset::addWrite(const std::string& cacheKey, const std::string& sql, const char* verb) {
  writes_.emplace_back(cacheKey, db_->prepare(sql, std::string("Cannot ") + verb + " " + objectName_ + " in '" +
                                                       db_->GetName() + "'"));
  return *writes_.back().second;
}

void Recordset::Update() {
  requireOpen("update");
  // Edit and AddNew have already checked that the set is updatable, so an active edit mode is
  // proof enough.
  if (editMode_ == EditMode::None) fail("update", "AddNew or Edit was not called first");
  // An edit writes only what changed: a value kept as it was read is not judged again.
  for (std::size_t i : checkedBindings_)
    if (editMode_ != EditMode::Edit || marks_[i] != Mark::None || !atStart(i)) checkWritable(columns_[i]);

  // Which bindings to write, one per column: the kind of statement ('U' or 'I') and a '1'
  // per binding written name the statement; nulls_ says which of them are written as NULL.
  std::string& mask = maskBuffer_;
  mask.assign(columns_.size() + 1, '0');
  // With three bindings of which only the second changed, an edit gives "U010". Equal masks mean
  // equal SQL, so the statement can be used again.
  mask[0] = editMode_ == EditMode::Edit ? 'U' : 'I';
  nulls_.assign(columns_.size(), 0);
  if (sharedColumns_) columnTaken_.assign(originNames_.size(), 0);
  bool any = false;
  for (std::size_t i = 0; i < columns_.size(); ++i) {
    const auto column = static_cast<std::size_t>(columns_[i].column);
    // The first binding that writes a shared column keeps it. In an edit, an unchanged first
    // member does not take the column, so a change in the second one is still written.
    if (sharedColumns_ && columnTaken_[column]) continue;
    const bool null = markedNull(i);
    bool write;
    // An edit writes what changed or was marked. A new row gets the other bindings whether touched
    // or not, so an untouched number goes in as 0 and an untouched text as empty, not as the
    // column's default.
    if (editMode_ == EditMode::Edit)
      write = marks_[i] != Mark::None || !atStart(i);
    else  // an autonumber key left at 0 is numbered by the database
      write = !(columns_[i].column == autoNumberColumn_ && marks_[i] == Mark::None && memberEquals(columns_[i], Value(0)));
    if (write) {
      mask[i + 1] = '1';
      nulls_[i] = null ? 1 : 0;
      if (sharedColumns_) columnTaken_[column] = 1;
      any = true;
    }
  }
  const auto written = [&](std::size_t i) { return mask[i + 1] == '1'; };
  // Binds the written bindings in order from `index`.
  const auto bindWritten = [&](Statement& statement, int& index) {
    // Walks the bindings in the same order as the loops that build the SQL below; the placeholders
    // carry no names, so both must stay in step.
    for (std::size_t i = 0; i < columns_.size(); ++i) {
      if (!written(i)) continue;
      if (nulls_[i])
        statement.bindNull(index++);
      else
        bindForWrite(statement, index++, columns_[i]);
    }
  };
  // The value a written binding put into `column`; null when none is written.
  const auto writtenValue = [&](int column) {
    for (std::size_t i = 0; i < columns_.size(); ++i)
      if (written(i) && columns_[i].column == column) return nulls_[i] ? Value() : memberValue(columns_[i]);
    return Value();
  };
  const auto writesColumn = [&](int column) {
    for (std::size_t i = 0; i < columns_.size(); ++i)
      if (written(i) && columns_[i].column == column) return true;
    return false;
  };

  if (editMode_ == EditMode::Edit) {
    // Nothing changed, so no statement runs and the last modified bookmark stays where it was.
    if (!any) {
      editMode_ = EditMode::None;
      return;
    }
    Row& row = rows_[static_cast<std::size_t>(current_)];
    // Read before row.values is emptied, and holding the old key, which is what the WHERE clause
    // must match.
    std::vector<Value> key = keyOf(row);
    Statement* kept = keptWrite(mask);
    if (!kept) {
      std::string sql = "UPDATE " + quoteIdentifier(baseTable_) + " SET ";
      bool first = true;
      for (std::size_t i = 0; i < columns_.size(); ++i)
        if (written(i)) {
          sql += (first ? "" : ", ") + quoteIdentifier(originNames_[static_cast<std::size_t>(columns_[i].column)]) +
                 " = ?";
          first = false;
        }
      kept = &addWrite(mask, sql + " WHERE " + keyWhere(), "update");
    }
    Statement& update = *kept;
    int index = 1;
    bindWritten(update, index);
    // index runs on from the written values: after two of them the key starts at placeholder 3.
    for (const Value& part : key) update.bind(index++, part);
    update.step();
    update.reset();
    // No row matched the key. The edit mode is still set here, so the members keep the caller's
    // values until CancelUpdate or a move.
    if (sqlite3_changes(db_->handle()) == 0) fail("update", "its row is no longer in the table");
    // The row is read again: the table's types and triggers decide what it now holds.
    for (std::size_t k = 0; k < keyColumns_.size(); ++k) {
      // If the update changed the key, the row must be looked up under the new one. When a hidden
      // rowid is the key and its INTEGER column goes from 5 to 9, the rowid is 9 as well.
      if (writesColumn(keyColumns_[k])) key[k] = writtenValue(keyColumns_[k]);
      else if (hiddenRowid_ && writesColumn(autoNumberColumn_)) key[k] = writtenValue(autoNumberColumn_);
    }
    row.key = std::move(key);
    row.values.clear();
    row.stale = true;
    lastModified_ = {static_cast<std::size_t>(current_), generation_};
    editMode_ = EditMode::None;
    ensureLoaded(static_cast<std::size_t>(current_));
    loadMembers();
    return;
  }

  Statement* kept = keptWrite(mask);
  if (!kept) {
    std::string names, marks;
    for (std::size_t i = 0; i < columns_.size(); ++i)
      if (written(i)) {
        names += (names.empty() ? "" : ", ") + quoteIdentifier(originNames_[static_cast<std::size_t>(columns_[i].column)]);
        marks += marks.empty() ? "?" : ", ?";
      }
    // SQLite has no form with an empty column list, so a row with nothing to write, such as one
    // whose only binding is an autonumber left at 0, uses DEFAULT VALUES.
    kept = &addWrite(mask,
                     "INSERT INTO " + quoteIdentifier(baseTable_) +
                         (names.empty() ? " DEFAULT VALUES" : " (" + names + ") VALUES (" + marks + ")"),
                     "add a row to");
  }
  Statement& insert = *kept;
  int index = 1;
  bindWritten(insert, index);
  insert.step();
  insert.reset();
  // Read straight after the insert, because the connection remembers only the latest rowid.
  const long long rowid = sqlite3_last_insert_rowid(db_->handle());
  Row row;
  row.key.reserve(keyColumns_.size());
  // A key the database numbers is taken from the rowid; the other key columns hold what was just
  // written.
  for (int column : keyColumns_)
    row.key.push_back((hiddenRowid_ || column == autoNumberColumn_) ? Value(rowid) : writtenValue(column));
  row.stale = true;
  // The new row goes to the end of the set, whatever the sort order or filter of the select, and
  // is read only when it is first visited.
  rows_.push_back(std::move(row));
  ++liveRows_;
  lastModified_ = {rows_.size() - 1, generation_};
  // Goes back to the row that was current before AddNew. To reach the new one, pass
  // GetLastModifiedBookmark to SetBookmark.
  endEdit();
}

void Recordset::Delete() {
  requireUpdatable("delete a row of");
  endEdit();
  if (!onRow() || rows_[static_cast<std::size_t>(current_)].deleted) fail("delete a row of", "there is no current row");
  Row& row = rows_[static_cast<std::size_t>(current_)];
  // Update's masks begin with U or I, so this key cannot meet one of them.
  Statement* kept = keptWrite("D");
  Statement& erase =
      kept ? *kept : addWrite("D", "DELETE FROM " + quoteIdentifier(baseTable_) + " WHERE " + keyWhere(), "delete a row of");
  const std::vector<Value> key = keyOf(row);
  for (std::size_t k = 0; k < key.size(); ++k) erase.bind(static_cast<int>(k) + 1, key[k]);
  erase.step();
  erase.reset();
  if (sqlite3_changes(db_->handle()) == 0) fail("delete a row of", "its row is no longer in the table");
  // The position stays on the deleted slot and the members keep its values until the next move, so
  // a loop of Delete and MoveNext visits each row once.
  row.deleted = true;
  --liveRows_;
}

Bookmark Recordset::GetLastModifiedBookmark() const {
  requireOpen("find the last changed row of");
  // The bookmark is emptied by each fetch, Seek and close, so only changes made since then count;
  // Delete does not touch it.
  if (!lastModified_.isValid()) fail("find the last changed row of", "no row was added or changed since it opened");
  return lastModified_;
}

Bookmark Recordset::GetBookmark() const {
  requireOpen("mark");
  if (!onRow()) fail("mark", "there is no current record");
  // The index stays right while rows are added or deleted, because new ones go to the end and
  // deleted ones keep their slot.
  return {static_cast<std::size_t>(current_), generation_};
}

void Recordset::SetBookmark(const Bookmark& bookmark) {
  requireOpen("move in");
  // The generation is compared because the index alone may still fit: a bookmark on row 2 made
  // before a Requery would otherwise land on whatever row is now third.
  if (!bookmark.isValid() || bookmark.generation != generation_ || bookmark.row >= rows_.size())
    fail("move in", "the bookmark is not valid");
  endEdit();
  // current_ changes only after this succeeds, so a bookmark on a vanished row leaves the position
  // alone, though a pending edit has already ended.
  if (!ensureLoaded(bookmark.row)) fail("move in", "the row of the bookmark was deleted");
  current_ = static_cast<long long>(bookmark.row);
  loadMembers();
}

}  // namespace bw::dao
