/*
 * Writes chosen operation defaults as SQL and clears the shared defaults around a test, so that
 * they are read from its own project.
 */
#include "support/ProjectDefaults.h"

#include "database/OperationDefaultsSet.h"
#include "foundation/TextHelpers.h"
#include "platform/material/AmbientConditions.h"

namespace bw::test {

std::string defaultsSql(const std::vector<DefaultRow>& rows) {
  std::string sql;
  // Seventeen significant digits bring a double back unchanged from its text. An empty list gives
  // empty SQL.
  for (const DefaultRow& row : rows)
    sql += "UPDATE [PREFER-OperationDefaults] SET CurrentDefaultValue = " + formatGeneral(row.value, 17) +
           ", CurrentValueUOM = '" + row.unit + "' WHERE OPDefaultID = " + std::to_string(row.id) + ";";
  return sql;
}

FreshDefaults::FreshDefaults() { COperationDefaultsSet::Destroy(); }

FreshDefaults::~FreshDefaults() {
  COperationDefaultsSet::Destroy();
  CAmbientConditions::Instance()->setAmbient(298.15, 101325.0);
}

}  // namespace bw::test
