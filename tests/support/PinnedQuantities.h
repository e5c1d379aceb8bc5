#pragma once
// What the tests hold true of the library's values and of every quantity a value is read in,
// written here and not read from the step database's map: a quantity's bounds (in its internal
// unit), the quantity of each library column and property, and the temperature correlations
// the material library evaluates. A bound loosened in the map differs from these, and a sweep
// that judges by them sees what the map lets through.

#include <optional>
#include <string>
#include <vector>

#include "database/ColumnClassMap.h"

namespace bw::test {

struct PinnedQuantity {
  std::string name;
  std::optional<double> low;  // none: no bound on that side
  std::optional<double> high;
  bool above = false;      // low itself refused
  double smallest = 0.0;   // a value nearer 0 than this, and not 0, refused
  bool whole = false;
  bool difference = false;  // converted without its unit's offset

  bool admits(double value) const;
};

struct PinnedPropertyQuantity {
  std::string domain;  // "MaterialProperty" (scope: an id or ids "a..b"), "EquipmentProperty" (a name)
  std::string scope;   // "": every other property of the domain
  std::string quantity;
};

struct PinnedColumnQuantity {
  std::string database;
  std::string table;
  std::string column;
  std::string quantity;
};

const std::vector<PinnedQuantity>& pinnedQuantities();
const std::vector<PinnedPropertyQuantity>& pinnedPropertyQuantities();
const std::vector<PinnedColumnQuantity>& pinnedColumnQuantities();
const std::vector<PropertyCorrelation>& pinnedCorrelations();

// Null or "" when none is pinned.
const PinnedQuantity* pinnedQuantity(const std::string& name);
// The quantity of the property `scope` (an id or a name, names compared ignoring case) of the
// domain: its own row's, else the domain's row for every other property.
std::string pinnedPropertyQuantity(const std::string& domain, const std::string& scope);
std::string pinnedColumnQuantity(const std::string& database, const std::string& table, const std::string& column);
// The correlation whose rows hold the material property; null when none does.
const PropertyCorrelation* pinnedCorrelationOf(long materialPropertyID);

}  // namespace bw::test
