#pragma once
// The rows of one SQL select as the file holds them, its :Name parameters bound by name. For
// readers whose SQL is built at run time from names the database itself confirmed; values are
// always bound. Throws DaoException when the select fails.

#include <string>
#include <utility>
#include <vector>

#include "platform/dao/Value.h"

namespace bw {

namespace dao {
class Database;
}

using SqlRow = std::vector<dao::Value>;

std::vector<SqlRow> selectRows(dao::Database& database, const std::string& sql,
                               const std::vector<std::pair<std::string, dao::Value>>& parameters = {});

// The stored spelling of table `name` in the database, or "" when it has none; and the same
// for a column of that table. Names taken from data are used only through these.
std::string storedTableName(dao::Database& database, const std::string& name);
std::string storedColumnName(dao::Database& database, const std::string& table, const std::string& column);
// The table's primary key columns in key order; empty for a table keyed by its rowid alone.
std::vector<std::string> primaryKeyColumns(dao::Database& database, const std::string& table);

}  // namespace bw
