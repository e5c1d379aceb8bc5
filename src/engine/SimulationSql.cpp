// Statements the run controller runs on a database of its own choosing.

#include "database/EngineRecordset.h"
#include "engine/Simulation.h"
#include "platform/dao/QueryDef.h"

namespace bw {

bool Simulation::executeSql(dao::Database* database, const std::string& sql, const dao::NamedValues& parameters) {
  if (!database) return false;
  return guardDao([&] {
    dao::QueryDef query(database);
    query.SetSQL(sql);
    for (const auto& [name, value] : parameters) query.SetParamValue(name, value);
    query.Execute();
  });
}

}  // namespace bw
