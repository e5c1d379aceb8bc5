#pragma once
// A query definition: a stored query of the database (table QueryDefs(Name, Sql), its
// parameters written :Name) or a temporary one from an SQL text, with parameter values
// that are always bound, never pasted into the SQL. A recordset opens on it, or Execute
// runs it as an action query.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/dao/Value.h"

namespace bw::dao {

class Database;

class QueryDef {
 public:
  explicit QueryDef(Database* database) : db_(database) {}

  // The stored query `name` (without brackets; case-blind). Throws when there is none.
  void Open(const std::string& name);
  // A temporary query over `sql` (one statement).
  void SetSQL(const std::string& sql);
  bool IsOpen() const { return open_; }
  void Close();

  const std::string& GetName() const { return name_; }
  const std::string& GetSQL() const { return sql_; }
  Database* GetDatabase() const { return db_; }

  // `name` as "[OPID]" or "OPID"; a later value for the same name replaces the earlier.
  void SetParamValue(std::string_view name, Value value);
  const std::vector<std::pair<std::string, Value>>& params() const { return params_; }

  // Runs an action query (not a select); answers the number of rows changed.
  long Execute();

  // "[Name] in 'file'" (or "the SQL text in 'file'") for descriptions.
  std::string describe() const;

 private:
  Database* db_;
  std::string name_;
  std::string sql_;
  bool open_ = false;
  std::vector<std::pair<std::string, Value>> params_;
};

}  // namespace bw::dao
