#pragma once
// The project's operation defaults held in memory for one run, in internal units.
//
// Each stored row (id, value in its user unit, unit text) is normalised once, on entry:
//   - a null (or infinite) value is 1e35 (not given);
//   - id 197 keeps the stored number: its readers convert it with its unit text themselves;
//   - every other value is convertUserToInternalUnits(unit, value, 1, 1);
//   - ids 16, 147 and 153 hold temperature differences (K). Their unit text, compared
//     exactly, decides: "C" gives converted - 273.15; "R" the converted value (stored x 5/9);
//     "F" ((converted - 273.15) x 1.8 + 32) x 5/9 (stored x 5/9); any other unit the
//     converted value.
// The first entry of an id wins; lookups go through an index of those by id.
// An id without an entry answers 0 and the empty unit text.

#include <optional>
#include <string>
#include <unordered_map>

#include "foundation/Array.h"

namespace bw {

struct OperationDefaultEntry {
  long id = 0;
  double value = 0.0;  // internal units
  std::string uom;     // the unit text as stored (for some ids a setting word)
};

class OperationDefaultsTable {
 public:
  static constexpr long kAmbientTemperatureId = 42;  // K
  static constexpr long kAmbientPressureId = 43;     // Pa
  static constexpr long kUnconvertedId = 197;

  // The value of a stored row in internal units; no value (SQL null) gives 1e35.
  static double normalise(long id, std::optional<double> storedValue, const std::string& uom);

  // Appends a stored row after normalising its value.
  void add(long id, std::optional<double> storedValue, const std::string& uom);
  void clear();

  int getCount() const { return entries_.getCount(); }
  bool isEmpty() const { return entries_.isEmpty(); }

  double getDefault(long id) const;
  // The value rounded half away from zero; 0 when absent or outside 32 bits (1e35 included).
  int getDefaultAsLong(long id) const;
  std::string getDefaultUOM(long id) const;
  bool contains(long id) const { return find(id) != nullptr; }

 private:
  const OperationDefaultEntry* find(long id) const;

  Array<OperationDefaultEntry> entries_;
  std::unordered_map<long, int> firstEntry_;  // id -> place of its first entry
};

}  // namespace bw
