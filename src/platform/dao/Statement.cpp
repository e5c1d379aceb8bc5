/*
 * Wraps one prepared SQLite statement and turns SQLite's error codes into DaoException. The
 * constructor prepares the text and copies the column names; after that a caller binds values,
 * calls step until it answers false, and reads cells while a row is current. Every bind goes
 * through bound, whose flags requireAllBound checks later. A statement that has been stepped must
 * be reset before it is bound again, since SQLite refuses to bind a running one. The helpers at
 * the top compare, fold and quote names for ASCII letters only.
 */
#include "platform/dao/Statement.h"

#include <sqlite3.h>

#include <bit>
#include <cstdint>

#include "platform/dao/DaoException.h"

namespace bw::dao {

std::string stripBrackets(std::string_view name) {
  // Brackets come off only as a pair, so "[Name" stays as it is. The length test comes first
  // because front and back need a non-empty name.
  if (name.size() >= 2 && name.front() == '[' && name.back() == ']') name = name.substr(1, name.size() - 2);
  return std::string(name);
}

std::string quoteIdentifier(std::string_view name) {
  std::string out = "\"";
  for (char c : name) {
    // A quote inside the name is doubled, so a"b becomes "a""b" and cannot end the identifier
    // early.
    if (c == '"') out += '"';
    out += c;
  }
  return out + '"';
}

std::string upperCase(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  return out;
}

// Folds the same letters as equalsNoCase, so names equal there also hash alike. Change both
// together, or a lookup may miss its entry.
std::size_t NoCaseHash::operator()(std::string_view text) const {
  std::size_t hash = 14695981039346656037ull;  // FNV-1a over the upper-cased bytes
  for (char c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
    hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
  }
  return hash;
}

bool equalsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x + 32);
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y + 32);
    if (x != y) return false;
  }
  return true;
}

std::string databaseFile(sqlite3* db) {
  const char* file = db ? sqlite3_db_filename(db, "main") : nullptr;
  return file ? file : "";
}

void throwSqliteError(sqlite3* db, int rc, const std::string& context) {
  // With a connection the message is the detailed one of its last failure, so no other call on
  // that connection may come between the failure and this one.
  const char* message = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
  const std::string reason = message ? message : sqlite3_errstr(rc);
  throw DaoException(context + ": " + reason, rc, databaseFile(db), reason);
}

Statement::Statement(sqlite3* db, std::string_view sql, const std::string& context)
    : db_(db), sql_(sql), context_(context) {
  const char* tail = nullptr;
  const int rc = sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &stmt_, &tail);
  if (rc != SQLITE_OK) throwSqliteError(db, rc, context_);
  // SQLite reports success with a null statement for text that is empty or only a comment.
  if (!stmt_) throw DaoException(context_ + ": the SQL text holds no statement");
  // SQLite compiles just the first statement and leaves tail behind it. Spaces, line ends and
  // semicolons may follow; "SELECT 1; SELECT 2" stops at the second S.
  for (const char* p = tail; p && p < sql.data() + sql.size(); ++p) {
    if (*p != ' ' && *p != '\t' && *p != '\r' && *p != '\n' && *p != ';') {
      // The destructor does not run when a constructor throws, so the statement is released here.
      sqlite3_finalize(stmt_);
      stmt_ = nullptr;
      throw DaoException(context_ + ": the SQL text holds more than one statement");
    }
  }
  const int count = sqlite3_column_count(stmt_);
  columnNames_.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    const char* name = sqlite3_column_name(stmt_, i);
    columnNames_.emplace_back(name ? name : "");
  }
}

Statement::~Statement() { sqlite3_finalize(stmt_); }

int Statement::parameterCount() const { return sqlite3_bind_parameter_count(stmt_); }

// Finds a ":name" parameter whatever its case, so "[opid]" matches ":OPID". SQLite counts
// parameters from 1, which leaves 0 free to mean not found.
int Statement::parameterIndex(std::string_view name) const {
  const std::string plain = stripBrackets(name);
  const int count = parameterCount();
  for (int i = 1; i <= count; ++i) {
    const char* p = sqlite3_bind_parameter_name(stmt_, i);
    if (p && p[0] == ':' && equalsNoCase(p + 1, plain)) return i;
  }
  return 0;
}

void Statement::bind(int index, const Value& value) {
  int rc = SQLITE_OK;
  switch (value.type()) {
    case Value::Type::Null: rc = sqlite3_bind_null(stmt_, index); break;
    case Value::Type::Integer: rc = sqlite3_bind_int64(stmt_, index, value.asInteger()); break;
    case Value::Type::Real: rc = sqlite3_bind_double(stmt_, index, value.asReal()); break;
    case Value::Type::Text:
      // SQLITE_TRANSIENT makes SQLite take its own copy, so the value may be gone before the
      // statement runs.
      rc = sqlite3_bind_text(stmt_, index, value.text().data(), static_cast<int>(value.text().size()),
                             SQLITE_TRANSIENT);
      break;
  }
  bound(rc, index);
}

void Statement::bound(int rc, int index) {
  if (rc != SQLITE_OK) throwSqliteError(db_, rc, context_);
  // Flags are stored at the parameter's own index and slot 0 stays unused: binding 3 first makes
  // four slots.
  if (bound_.size() <= static_cast<std::size_t>(index)) bound_.resize(static_cast<std::size_t>(index) + 1, 0);
  bound_[static_cast<std::size_t>(index)] = 1;
}

void Statement::bindNull(int index) { bound(sqlite3_bind_null(stmt_, index), index); }

void Statement::bindInteger(int index, long long value) { bound(sqlite3_bind_int64(stmt_, index, value), index); }

void Statement::bindReal(int index, double value) { bound(sqlite3_bind_double(stmt_, index, value), index); }

// SQLite keeps the pointer, not a copy, so the caller's text must stay alive and unchanged until
// the parameter is bound again or cleared, or the statement is destroyed.
void Statement::bindTextNoCopy(int index, std::string_view text) {
  // A zero-length text still needs a pointer: a null one would bind NULL.
  bound(sqlite3_bind_text(stmt_, index, text.empty() ? "" : text.data(), static_cast<int>(text.size()), SQLITE_STATIC),
        index);
}

// SQLite itself would run with an unbound parameter as NULL; this check turns a forgotten one into
// an error.
void Statement::requireAllBound() const {
  for (int i = 1; i <= parameterCount(); ++i) {
    if (static_cast<std::size_t>(i) < bound_.size() && bound_[static_cast<std::size_t>(i)]) continue;
    const char* name = sqlite3_bind_parameter_name(stmt_, i);
    throw DaoException(context_ + ": no value is given for the parameter " +
                       (name ? std::string(name) : "?" + std::to_string(i)));
  }
}

bool Statement::step() {
  const int rc = sqlite3_step(stmt_);
  if (rc == SQLITE_ROW) return true;
  if (rc == SQLITE_DONE) return false;
  // Keep the step's message: reset may replace it.
  const std::string message = sqlite3_errmsg(db_);
  // Leaves the statement ready to be bound and run again after the failure.
  sqlite3_reset(stmt_);
  throw DaoException(context_ + ": " + message, rc, databaseFile(db_), message);
}

Value Statement::column(int index) const {
  // One call into the statement, then the cell read as it stands: the statement is this
  // thread's alone, so the value needs no lock of its own.
  sqlite3_value* cell = sqlite3_column_value(stmt_, index);
  switch (sqlite3_value_type(cell)) {
    case SQLITE_INTEGER: return Value(static_cast<long long>(sqlite3_value_int64(cell)));
    case SQLITE_FLOAT: return Value(sqlite3_value_double(cell));
    case SQLITE_NULL: return Value();
    default: {
      // The text is fetched before its length, because the conversion to UTF-8 can change the byte
      // count. Blobs take this path too.
      const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(cell));
      return Value(std::string(text ? text : "", text ? static_cast<std::size_t>(sqlite3_value_bytes(cell)) : 0));
    }
  }
}

// Compares without building a Value. Types must match, so an INTEGER 1 does not hold a Real 1.0,
// and reals are compared bit by bit, so 0.0 and -0.0 differ.
bool Statement::columnHolds(int index, const Value& value) const {
  sqlite3_value* cell = sqlite3_column_value(stmt_, index);
  switch (sqlite3_value_type(cell)) {
    case SQLITE_INTEGER:
      return value.type() == Value::Type::Integer && value.asInteger() == sqlite3_value_int64(cell);
    case SQLITE_FLOAT:
      return value.type() == Value::Type::Real &&
             std::bit_cast<std::uint64_t>(value.asReal()) == std::bit_cast<std::uint64_t>(sqlite3_value_double(cell));
    case SQLITE_NULL: return value.isNull();
    default: {
      if (value.type() != Value::Type::Text) return false;
      const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(cell));
      const std::string_view read =
          text ? std::string_view(text, static_cast<std::size_t>(sqlite3_value_bytes(cell))) : std::string_view();
      return read == value.text();
    }
  }
}

int Statement::columnCount() const { return sqlite3_column_count(stmt_); }

// The map is built on the first call, from the last column to the first, so the leftmost of two
// equal names wins: for ID, Name, ID the entry for ID is set to 2, then to 0. Answers -1 for an
// unknown name.
int Statement::columnIndex(std::string_view name) const {
  if (columnByName_.empty())
    for (std::size_t i = columnNames_.size(); i-- > 0;) columnByName_[columnNames_[i]] = static_cast<int>(i);
  const auto found = columnByName_.find(name);
  return found == columnByName_.end() ? -1 : found->second;
}

// Bound values survive a reset. The result is ignored because it only repeats the error of the
// last step.
void Statement::reset() { sqlite3_reset(stmt_); }

void Statement::clearBindings() {
  sqlite3_reset(stmt_);
  sqlite3_clear_bindings(stmt_);
  // The flags are cleared along with the values, so requireAllBound asks for each parameter again.
  bound_.assign(bound_.size(), 0);
}

}  // namespace bw::dao
