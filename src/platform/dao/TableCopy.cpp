/*
 * Reads rows through a prepared select on the source connection and binds their values into one
 * prepared insert on the target's. Both entry points prepare and bind the select before the
 * target's transaction begins, so a bad select or a wrong parameter leaves nothing to roll back.
 * The insert is prepared inside that transaction, after any new table exists.
 */
#include "platform/dao/TableCopy.h"

#include <sqlite3.h>

#include <memory>

#include "platform/dao/DaoException.h"
#include "platform/dao/Database.h"
#include "platform/dao/Statement.h"
#include "platform/dao/Transaction.h"

namespace bw::dao {
namespace {

// Checks names both ways: a value the select does not use is refused here, and a parameter left
// without a value is refused by requireAllBound.
std::unique_ptr<Statement> prepareSelect(Database& from, const std::string& select, const NamedValues& params) {
  const std::string context = "Cannot read the rows to copy in '" + from.GetName() + "'";
  auto statement = from.prepare(select, context);
  for (const auto& [name, value] : params) {
    const int index = statement->parameterIndex(name);
    if (index == 0) throw DaoException(context + ": the SQL text has no parameter :" + name);
    statement->bind(index, value);
  }
  statement->requireAllBound();
  return statement;
}

// A declared type as the source's schema gives it, kept only when it is a plain type name
// ("INTEGER", "VARCHAR(255)"); anything else is left out and the column takes no affinity.
std::string plainTypeName(const char* declared) {
  // SQLite gives no declared type for an expression such as count(*), hence the null.
  if (!declared) return {};
  const std::string type(declared);
  for (const char c : type) {
    const bool allowed = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == ' ' ||
                         c == '_' || c == '(' || c == ')' || c == ',' || c == '.' || c == '+' || c == '-';
    if (!allowed) return {};
  }
  return type;
}

long insertRows(Statement& source, Database& to, const std::string& target, const std::vector<std::string>& columns) {
  const std::string context = "Cannot copy rows into [" + target + "] in '" + to.GetName() + "'";
  const int count = source.columnCount();
  // The loop below indexes `columns` up to the select's own count, so the two must agree first.
  if (static_cast<int>(columns.size()) != count)
    throw DaoException(context + ": " + std::to_string(count) + " columns read for " + std::to_string(columns.size()));
  std::string names;
  std::string marks;
  for (int i = 0; i < count; ++i) {
    // For columns a and b this builds "a", "b" in `names` and ?, ? in `marks`.
    names += (i ? ", " : "") + quoteIdentifier(columns[static_cast<std::size_t>(i)]);
    marks += i ? ", ?" : "?";
  }
  auto insert = to.prepare("INSERT INTO " + quoteIdentifier(target) + " (" + names + ") VALUES (" + marks + ")", context);
  long rows = 0;
  while (source.step()) {
    // SQLite refuses to bind on a statement that has run until it is reset.
    insert->reset();
    // Result columns count from 0, parameters from 1.
    for (int i = 0; i < count; ++i) insert->bind(i + 1, source.column(i));
    while (insert->step()) {
    }
    ++rows;
  }
  return rows;
}

}  // namespace

long copyIntoNewTable(Database& from, const std::string& select, const NamedValues& params, Database& to,
                      const std::string& target) {
  auto source = prepareSelect(from, select, params);
  std::vector<std::string> columns;
  std::string definition;
  for (int i = 0; i < source->columnCount(); ++i) {
    const char* name = sqlite3_column_name(source->get(), i);
    columns.emplace_back(name ? name : "");
    const std::string type = plainTypeName(sqlite3_column_decltype(source->get(), i));
    definition += (i ? ", " : "") + quoteIdentifier(columns.back()) + (type.empty() ? "" : " " + type);
  }
  return allOrNothing(to, [&] {
    // SQLite creates tables transactionally, so a failed insert also takes the new table away.
    to.Execute("CREATE TABLE " + quoteIdentifier(target) + " (" + definition + ")");
    return insertRows(*source, to, target, columns);
  });
}

long appendRows(Database& from, const std::string& select, const NamedValues& params, Database& to,
                const std::string& target, const std::vector<std::string>& columns) {
  auto source = prepareSelect(from, select, params);
  return allOrNothing(to, [&] { return insertRows(*source, to, target, columns); });
}

}  // namespace bw::dao
