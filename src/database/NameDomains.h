#pragma once
// The names the engine keys on, each a closed domain of the names its readers compare: the
// unit types of a unit set, the algorithm options. (A class's name is judged by its role where
// a unit is read, EquipmentClassNames.h; property names and a material's property numbers are
// the plant's own: one the engine does not read is never judged.) The column classes of the step database
// (ColumnClass) class the columns holding them as types of these domains; the engine, not the
// map, holds their members, so that what the check of a run's data admits is what the readers
// compare. A name outside its domain is a name no reader finds: the check names it as an error.

#include <span>
#include <string>

namespace bw {

namespace dao {
class Value;
}

class NameDomain {
 public:
  virtual ~NameDomain() = default;
  // As ColumnClass.Domain names it.
  virtual const char* name() const = 0;
  // How a fault names the domain's members: "the unit types the engine knows".
  virtual std::string shownMembers() const = 0;
  virtual bool holds(const dao::Value& value) const = 0;
  bool holds(const std::string& name) const;
};

// The domain the map names so, held by the engine; null for any other name.
const NameDomain* engineNameDomain(const std::string& name);

// A column whose values are names of an engine domain, compared by name by its readers.
struct NameKeyedColumn {
  const char* database;  // the schema file's name
  const char* table;
  const char* column;
  const char* domain;
};
std::span<const NameKeyedColumn> nameKeyedColumns();

// Tells the test's observer (platform/host/NameWatch.h) when the domain does not hold a name
// a reader read and goes on with; nothing is judged without one.
void watchNameRead(const char* domain, const std::string& name);

}  // namespace bw
