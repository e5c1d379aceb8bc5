#pragma once
// Copies rows from one database file into another without naming either file in any SQL
// text: the rows are read through a connection to the source and written through the
// target's connection with bound values. It stands in for a select-into or insert-select
// that reads another file, and holds no lock on the source once it returns.

#include <string>
#include <utility>
#include <vector>

#include "platform/dao/Value.h"

namespace bw::dao {

class Database;

using NamedValues = std::vector<std::pair<std::string, Value>>;

// Creates the table `target` in `to` with the columns (names and declared types) of the
// rows that `select` (its :Name parameters taken from `params`) gives on `from`, and
// inserts those rows. All or nothing: a failing select (a missing table), an existing
// `target` or a failing insert leaves `to` as it was. Answers the number of rows copied;
// throws DaoException.
long copyIntoNewTable(Database& from, const std::string& select, const NamedValues& params, Database& to,
                      const std::string& target);

// Appends the rows of `select` on `from` to the existing table `target` of `to`, the i-th
// column of the select into columns[i]. All or nothing, as above.
long appendRows(Database& from, const std::string& select, const NamedValues& params, Database& to,
                const std::string& target, const std::vector<std::string>& columns);

}  // namespace bw::dao
