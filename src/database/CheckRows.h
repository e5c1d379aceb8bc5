#pragma once
// The rows of one select of a check of the run's data, read straight off a statement of its
// own: a check runs each select once per read of the data, so it neither keeps its
// statements (they would crowd those the run keeps for its many small reads) nor copies its
// rows. Parameters are bound by position (?1, ?2, ...). Throws DaoException when the select
// fails.

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/dao/Database.h"
#include "platform/dao/Statement.h"
#include "platform/dao/Value.h"

namespace bw {

// A table's name as a fault shows it: bracketed where it is not a plain word.
std::string shownTableName(const std::string& name);
// " in the materials database" for every file but the step's own.
std::string inDatabaseText(const std::string& database);

// The rows of the table the condition selects (parameters ?1, ?2, ...), each named by its key
// ("the row MaterialID 11530, MaterialPropertyID 1", or "row 3" by its rowid), in key order.
std::vector<std::string> checkRowLabels(dao::Database& database, const std::string& table, const std::string& condition,
                                        const std::vector<dao::Value>& values);
// The same, each with the row's id where its key is one whole number: what ties a fault of the
// row to the row of its kind.
struct CheckRow {
  std::string label;
  std::optional<long> id;
  std::optional<long> material;  // a key column MaterialID's value
};
std::vector<CheckRow> checkRows(dao::Database& database, const std::string& table, const std::string& condition,
                                const std::vector<dao::Value>& values);

// The names of the file's tables and columns as stored (as storedTableName and
// storedColumnName give them), each table's columns looked up once for one check.
class StoredNames {
 public:
  explicit StoredNames(dao::Database& database) : database_(database) {}
  std::string table(const std::string& name);
  std::string column(const std::string& table, const std::string& name);

 private:
  dao::Database& database_;
  std::unordered_map<std::string, std::string> tables_;
  std::unordered_map<std::string, std::vector<dao::Database::ColumnInfo>> columns_;
};

// Adds a stored value to a key: its type and its bytes, so that NULL, '' and 0 stay apart.
void appendCheckKey(std::string& key, const dao::Value& value);

template <class Each>
void forEachCheckRow(dao::Database& database, const std::string& sql, const std::vector<dao::Value>& parameters,
                     Each&& each) {
  dao::Statement statement(database.handle(), sql, "Cannot read the data to check them");
  for (std::size_t i = 0; i < parameters.size(); ++i) statement.bind(static_cast<int>(i + 1), parameters[i]);
  while (statement.step()) each(static_cast<const dao::Statement&>(statement));
}

// The rows of a select a check runs again and again with other parameters: its statement is
// kept by the connection between uses. Errors carry `context`.
template <class Each>
void forEachKeptRow(dao::Database& database, const std::string& sql, const std::string& context,
                    const std::vector<dao::Value>& parameters, Each&& each) {
  std::unique_ptr<dao::Statement> statement = database.prepare(sql, context);
  statement->reset();
  for (std::size_t i = 0; i < parameters.size(); ++i) statement->bind(static_cast<int>(i + 1), parameters[i]);
  while (statement->step()) each(static_cast<const dao::Statement&>(*statement));
  statement->reset();
  database.release(std::move(statement));
}

}  // namespace bw
