#pragma once
// The units of a database's columns, as the column classes pair them with their values: a
// unit column of a value the map judges holds a unit the engine knows, of the value's quantity
// (a property's, by the row's property; a correlation's unit row, by what its rows give the
// units of), and a unit column scoped by a unit type (a unit set, the units library) a unit of
// that type. A unit the engine does not know, or one of another kind, is a fault naming the
// table, the unit column, the row, the unit and what the value holds.

#include <functional>
#include <string>
#include <vector>

#include "database/ReferenceCheck.h"

namespace bw {

class ColumnClassMap;
class UnitDomains;

namespace dao {
class Database;
}

// Adds the faults of the database's unit columns (the schema file's name: "equipment", ...),
// of the tables `holdsRows` answers true for (an empty table holds no unit to judge).
// Throws DaoException when a table cannot be read.
void checkUnitColumns(const ColumnClassMap& classes, const UnitDomains& units, dao::Database& database,
                      const std::string& name, std::vector<ReferenceFault>& faults,
                      const std::function<bool(const std::string& table)>& holdsRows);

}  // namespace bw
