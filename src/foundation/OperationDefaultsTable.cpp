#include "foundation/OperationDefaultsTable.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "foundation/NumericHelpers.h"
#include "foundation/UnitsOfMeasure.h"

namespace bw {
namespace {

constexpr double kKelvinOffset = 273.15;

bool isTemperatureDifference(long id) { return id == 16 || id == 147 || id == 153; }

// Whether `uom` is the unit `unit` as the conversion finds it (any case), so that the
// difference is taken in the unit the value was converted from.
bool isUnit(const std::string& uom, const std::string& unit) {
  const int index = findUnitIndex(uom);
  return index >= 0 && index == findUnitIndex(unit);
}

// A converted (absolute) temperature back to the difference the user meant.
double toTemperatureDifference(double converted, const std::string& uom) {
  if (isUnit(uom, "C")) return converted - kKelvinOffset;
  if (isUnit(uom, "R")) return converted;
  if (isUnit(uom, "F")) return ((converted - kKelvinOffset) * 1.8 + 32.0) * 5.0 / 9.0;
  return converted;
}

}  // namespace

double OperationDefaultsTable::normalise(long id, std::optional<double> storedValue, const std::string& uom) {
  // An infinite number in the table is as good as none.
  if (!storedValue || !std::isfinite(*storedValue)) return kNotGiven;
  if (id == kUnconvertedId) return *storedValue;
  const double converted = convertUserToInternalUnits(uom, *storedValue, 1.0, 1.0);
  if (isTemperatureDifference(id) && converted != kNotGiven) return toTemperatureDifference(converted, uom);
  return converted;
}

void OperationDefaultsTable::add(long id, std::optional<double> storedValue, const std::string& uom) {
  firstEntry_.emplace(id, entries_.getCount());
  entries_.add(OperationDefaultEntry{id, normalise(id, storedValue, uom), uom});
}

void OperationDefaultsTable::clear() {
  entries_.removeAll();
  firstEntry_.clear();
}

const OperationDefaultEntry* OperationDefaultsTable::find(long id) const {
  const auto found = firstEntry_.find(id);
  return found == firstEntry_.end() ? nullptr : &entries_[found->second];
}

double OperationDefaultsTable::getDefault(long id) const {
  const OperationDefaultEntry* entry = find(id);
  return entry ? entry->value : 0.0;
}

int OperationDefaultsTable::getDefaultAsLong(long id) const {
  const double value = getDefault(id);
  const double rounded = std::trunc(value > 0.0 ? value + 0.5 : value - 0.5);
  if (!std::isfinite(rounded) || rounded < std::numeric_limits<std::int32_t>::min() ||
      rounded > std::numeric_limits<std::int32_t>::max())
    return 0;
  return static_cast<int>(rounded);
}

std::string OperationDefaultsTable::getDefaultUOM(long id) const {
  const OperationDefaultEntry* entry = find(id);
  return entry ? entry->uom : std::string();
}

}  // namespace bw
