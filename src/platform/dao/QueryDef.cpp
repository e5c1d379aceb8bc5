/*
 * Holds one SQL text with named parameter values and runs it as an action query. Open takes the
 * text from the stored queries of the database, SetSQL from the caller, and either sets open_,
 * which Execute demands. Values set before the run wait in params_ until Execute finds each one's
 * index and binds it.
 */
#include "platform/dao/QueryDef.h"

#include <sqlite3.h>

#include "platform/dao/DaoException.h"
#include "platform/dao/Database.h"
#include "platform/dao/Statement.h"

namespace bw::dao {

// Close runs first, so a failed lookup leaves the definition closed and empty. It also drops the
// parameter values, so they have to be set after Open.
void QueryDef::Open(const std::string& name) {
  Close();
  const std::string plain = stripBrackets(name);
  if (!db_ || !db_->IsOpen()) throw DaoException("Cannot open the query [" + plain + "]: the database is not open");
  std::optional<std::string> sql = db_->findStoredQuery(plain);
  if (!sql)
    throw DaoException("Cannot find the query [" + plain + "] in '" + db_->GetName() + "'", 0, db_->GetName(),
                       "no stored query [" + plain + "]");
  name_ = plain;
  sql_ = *sql;
  open_ = true;
}

void QueryDef::SetSQL(const std::string& sql) {
  sql_ = sql;
  open_ = true;
}

void QueryDef::Close() {
  name_.clear();
  sql_.clear();
  params_.clear();
  open_ = false;
}

void QueryDef::SetParamValue(std::string_view name, Value value) {
  const std::string plain = stripBrackets(name);
  for (auto& [known, old] : params_) {
    if (equalsNoCase(known, plain)) {
      old = std::move(value);
      return;
    }
  }
  params_.emplace_back(plain, std::move(value));
}

std::string QueryDef::describe() const {
  const std::string file = db_ ? db_->GetName() : std::string();
  return (name_.empty() ? std::string("the SQL text") : "[" + name_ + "]") + " in '" + file + "'";
}

long QueryDef::Execute() {
  const std::string context = "Cannot execute " + describe();
  if (!open_ || !db_) throw DaoException(context + ": the query definition is not open");
  db_->noteAction();
  auto statement = db_->prepare(sql_, context);
  if (statement->columnCount() > 0) throw DaoException(context + ": it is a select query; open a recordset on it");
  for (const auto& [name, value] : params_) {
    const int index = statement->parameterIndex(name);
    if (index == 0) throw DaoException(context + ": it has no parameter :" + name);
    statement->bind(index, value);
  }
  statement->requireAllBound();
  while (statement->step()) {
  }
  // SQLite keeps this count per connection, so it is read before another statement can run there.
  const long changed = static_cast<long>(sqlite3_changes(db_->handle()));
  db_->release(std::move(statement));
  return changed;
}

}  // namespace bw::dao
