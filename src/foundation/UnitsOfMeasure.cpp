/*
 * Converts values between the units a user types and the internal ones, using the factor, offset
 * and basis of the unit's row. Going in, the value is scaled and shifted first, and then molecular
 * weight or molar density turns mass and volume into moles; coming out undoes these steps in
 * reverse order. Rates and products use the factors alone. Unit texts are found through case-blind
 * maps that are filled on first use, with a small store of recent answers in front of the unit
 * map. An unknown unit is reported by a message in the conversions, but not in the plain lookups.
 */
#include "foundation/UnitsOfMeasure.h"

#include <array>
#include <cmath>
#include <string_view>
#include <unordered_map>
#include <optional>

#include "foundation/NumericHelpers.h"
#include "foundation/TextHelpers.h"
#include "platform/host/MessageSink.h"
#include "platform/host/Settings.h"

namespace bw {
namespace {

// Upper-cased keys, looked up as toUpperAscii compares texts without making an upper-cased
// copy per look-up: the writers convert several values of every row.
char upperAscii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
// Texts that UpperAsciiEqual calls equal must hash alike, or the map would miss them. The two have
// to fold case the same way and change together.
struct UpperAsciiHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view text) const {
    std::size_t hash = 1469598103934665603ULL;
    for (char c : text) hash = (hash ^ static_cast<unsigned char>(upperAscii(c))) * 1099511628211ULL;
    return hash;
  }
};
// is_transparent on both the hash and the equality lets find take a string_view without building a
// string.
struct UpperAsciiEqual {
  using is_transparent = void;
  bool operator()(std::string_view a, std::string_view b) const { return equalsIgnoreCase(a, b); }
};
using IndexMap = std::unordered_map<std::string, int, UpperAsciiHash, UpperAsciiEqual>;

// Filled on first use and kept for the life of the process.
IndexMap& unitIndex() {
  static IndexMap map;
  return map;
}
IndexMap& simulatorUnitIndex() {
  static IndexMap map;
  return map;
}
IndexMap& simulatorKeywordIndex() {
  static IndexMap map;
  return map;
}

// emplace never replaces a key, so the first row of a text wins.
template <typename Row, typename Key>
void fillIndex(IndexMap& map, std::span<const Row> rows, Key key) {
  // A map with entries counts as complete, so rows must not change after the first lookup. This
  // also makes the call cheap enough to repeat before each lookup.
  if (!map.empty()) return;
  for (int i = 0; i < static_cast<int>(rows.size()); ++i) map.emplace(toUpperAscii(key(rows[i])), i);
}

int lookUp(const IndexMap& map, const std::string& text) {
  const auto it = map.find(std::string_view(text));
  return it == map.end() ? -1 : it->second;
}

// The pressures measured against the atmosphere.
bool isGaugeUnit(std::string_view text) {
  // Compared exactly, so callers pass the row's own text and not what the user typed: "PSIG" would
  // fail here where the row's "psig" matches.
  static constexpr std::array<std::string_view, 6> kGaugeUnits = {"psig",       "mbar(g)",     "bar(g)",
                                                                  "kg/sqcm(g)", "in-water(g)", "kPa(g)"};
  for (const auto gauge : kGaugeUnits)
    if (text == gauge) return true;
  return false;
}

void reportUnknownToInternal(const std::string& unit) {
  showMessage("Could not convert user units to internal units.  Unit String = \"" + unit + "\"");
}

void reportUnknownToUser(const std::string& unit) {
  showMessage("Could not convert internal units to user units.  Unit String = \"" + unit + "\"");
}

// The row of a unit that a further conversion needs; a message when there is none.
const UnitTableEntry* requireUnit(const std::string& unit, void (*report)(const std::string&)) {
  const int index = findUnitIndex(unit);
  if (index < 0) {
    report(unit);
    return nullptr;
  }
  return &getUnitTable()[index];
}

}  // namespace

double getAmbientPressure() {
  // Read anew on each call, so a changed setting applies from the next gauge conversion on.
  const std::optional<double> setting = getNumericSetting(kAmbientPressureSetting);
  // A pressure that is not a finite positive number would poison every gauge value.
  if (!setting || !std::isfinite(*setting) || *setting <= 0.0) return kStandardAmbientPressure;
  return *setting;
}

void buildUnitIndexMap() {
  fillIndex(unitIndex(), getUnitTable(), [](const UnitTableEntry& row) { return row.text; });
}

void buildSimulatorUnitIndexMap() {
  fillIndex(simulatorUnitIndex(), getSimulatorUnitTable(), [](const SimulatorUnitEntry& row) { return row.unitName; });
}

void buildSimulatorKeywordIndexMap() {
  fillIndex(simulatorKeywordIndex(), getSimulatorUnitTable(), [](const SimulatorUnitEntry& row) { return row.keyword; });
}

int findUnitIndex(const std::string& unit) {
  // A report converts value after value in a few units: the texts asked last answer at once.
  struct Kept {
    std::string unit;
    int index = -1;
    // Tells an unused slot from one that holds the empty text; without it an empty unit would
    // match a fresh slot.
    bool asked = false;
  };
  static std::array<Kept, 8> kept;
  static std::size_t next = 0;
  // The match is exact, so "KG" and "kg" take two slots with the same index. Unknown texts are
  // kept as well, with -1, and are not looked up again while they stay. A ninth text overwrites
  // the oldest slot.
  for (const Kept& k : kept)
    if (k.asked && k.unit == unit) return k.index;
  buildUnitIndexMap();
  const int index = lookUp(unitIndex(), unit);
  Kept& slot = kept[next];
  next = (next + 1) % kept.size();
  slot.asked = false;  // until the text is kept whole
  slot.unit = unit;
  slot.index = index;
  slot.asked = true;
  return index;
}

int findSimulatorUnitIndex(const std::string& unitName) {
  buildSimulatorUnitIndexMap();
  return lookUp(simulatorUnitIndex(), unitName);
}

int findSimulatorKeywordIndex(const std::string& keyword) {
  buildSimulatorKeywordIndexMap();
  return lookUp(simulatorKeywordIndex(), keyword);
}

int getUnitBasis(const std::string& unit) {
  if (unit.empty()) return 0;
  const int index = findUnitIndex(unit);
  // An unknown unit gives the same 0 as an empty one, and no message.
  return index < 0 ? 0 : getUnitTable()[index].basis;
}

std::string toSimulatorUnitName(const std::string& unitName) {
  const int index = findSimulatorUnitIndex(unitName);
  return index < 0 ? unitName : std::string(getSimulatorUnitTable()[index].keyword);
}

std::string fromSimulatorUnitName(const std::string& keyword) {
  const int index = findSimulatorKeywordIndex(keyword);
  // An unknown keyword comes back unchanged. Should several rows share a keyword, the first one's
  // unit name is returned, so a name sent there and back may differ.
  return index < 0 ? keyword : std::string(getSimulatorUnitTable()[index].unitName);
}

double convertUserToInternalUnits(const std::string& unit, double value, double molecularWeight,
                                  double molarDensity) {
  // An unknown unit shows its message and the value comes back unconverted; a caller that must
  // notice this needs the optional form.
  return tryConvertUserToInternalUnits(unit, value, molecularWeight, molarDensity).value_or(value);
}

std::optional<double> tryConvertUserToInternalUnits(const std::string& unit, double value, double molecularWeight,
                                                    double molarDensity) {
  // Tested before any arithmetic, which would turn the marker into an ordinary number.
  if (value == kNotGiven) return value;
  // Values relative to a vessel, a bed or a maximum stay as entered.
  if (unit.empty() || equalsIgnoreCase(unit, "Vessel-Volume") || equalsIgnoreCase(unit, "Bed Volume") ||
      equalsIgnoreCase(unit, "% max"))
    return value;
  const int index = findUnitIndex(unit);
  if (index < 0) {
    reportUnknownToInternal(unit);
    return std::nullopt;
  }
  const UnitTableEntry& row = getUnitTable()[index];
  // For a gauge unit the ambient pressure replaces the row's offset, so a reading of 0 becomes the
  // ambient pressure itself. The setting must therefore be in internal pressure units.
  const double offset = isGaugeUnit(row.text) ? getAmbientPressure() : row.offset;
  double x = row.factor * value + offset;
  switch (row.basis) {
    case kUnitBasisMass:
      // With a molecular weight of 18, a scaled mass of 36 becomes 2 moles. Without a positive
      // weight the value stays a mass, and no message tells so.
      if (molecularWeight > 0.0) x /= molecularWeight;
      break;
    case kUnitBasisVolume:
      if (molarDensity > 0.0) x *= molarDensity;
      break;
    case kUnitBasisPerMass:
      // The quantity is per mass here, so the weight multiplies: 10 per mass at weight 18 is 180
      // per mole.
      if (molecularWeight > 0.0) x *= molecularWeight;
      break;
    case kUnitBasisPerVolume:
      if (molarDensity > 0.0) x /= molarDensity;
      break;
    default:
      break;
  }
  return x;
}

double convertInternalToUserUnits(const std::string& unit, double value, double molecularWeight,
                                  double molarDensity) {
  // A value not given comes out as 0 here, while the inward conversion hands the marker on.
  if (value == kNotGiven) return 0.0;
  if (unit.empty() || equalsIgnoreCase(unit, "Vessel-Volume")) return value;
  const int index = findUnitIndex(unit);
  if (index < 0) {
    reportUnknownToUser(unit);
    return 0.0;
  }
  const UnitTableEntry& row = getUnitTable()[index];
  double x = value;
  // The basis is undone before offset and factor because it was applied last. With factor 2,
  // offset 10 and no basis, 5 goes in as 20 and returns as (20 - 10) / 2 = 5.
  switch (row.basis) {
    case kUnitBasisMass:
      if (molecularWeight != 0.0) x *= molecularWeight;
      break;
    case kUnitBasisVolume:
      if (molarDensity != 0.0) x /= molarDensity;
      break;
    case kUnitBasisPerMass:
      if (molecularWeight != 0.0) x /= molecularWeight;
      break;
    case kUnitBasisPerVolume:
      if (molarDensity != 0.0) x *= molarDensity;
      break;
    default:
      break;
  }
  const double offset = isGaugeUnit(row.text) ? getAmbientPressure() : row.offset;
  return (x - offset) / row.factor;
}

double convertRateToInternalUnits(double value, const std::string& unit, double duration,
                                  const std::string& durationUnit) {
  if (duration == 0.0 || unit.empty() || durationUnit.empty()) return value;
  // Both units are looked up before either is tested, so two unknown units give two messages.
  const UnitTableEntry* amount = requireUnit(unit, reportUnknownToInternal);
  const UnitTableEntry* time = requireUnit(durationUnit, reportUnknownToInternal);
  if (!amount || !time) return value;
  // Offset and basis play no part. With an amount factor of 2, a value of 30, a time factor of 60
  // and a duration of 0.5, the rate is 60 / 30 = 2.
  const double x = amount->factor * value;
  const double divisor = time->factor * duration;
  return divisor != 0.0 ? x / divisor : x;
}

double convertProductToUserUnits(double a, double b, const std::string& unitA, const std::string& unitB) {
  if (unitA.empty() || unitB.empty()) return a;
  const UnitTableEntry* first = requireUnit(unitA, reportUnknownToUser);
  // The first unit must have no basis. When this or a lookup fails, a comes back alone, not
  // multiplied by b.
  if (!first || first->basis != kUnitBasisNone) return a;
  const UnitTableEntry* second = requireUnit(unitB, reportUnknownToUser);
  if (!second) return a;
  return a * b / (second->factor * first->factor);
}

double convertInternalToUserProductUnits(double value, const std::string& unitA, const std::string& unitB) {
  if (value == kNotGiven || unitA.empty() || unitB.empty()) return value;
  const UnitTableEntry* first = requireUnit(unitA, reportUnknownToUser);
  const UnitTableEntry* second = requireUnit(unitB, reportUnknownToUser);
  if (!first || !second) return value;
  // Internal 600 with factors 60 and 2 gives 600 / 120 = 5.
  return value / (second->factor * first->factor);
}

}  // namespace bw
