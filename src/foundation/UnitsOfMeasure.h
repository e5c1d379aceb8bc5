#pragma once
// Units of measure. The engine computes only in internal units: SI with kmol as the unit of
// amount (K, Pa, m, m3, kg, kmol, s, J, W). A user unit is a row of a constant table:
//
//   internal = factor * user + offset, then by the row's basis
//     mass:       / molecular weight (kg/kmol)   -> molar
//     volume:     * molar density (kmol/m3)      -> molar
//     per mass:   * molecular weight             -> per kmol
//     per volume: / molar density                -> per kmol
//
// each basis step only when the material value it uses is given (> 0 inwards, != 0 outwards),
// so "kg" with molecular weight 0 stays kg. Gauge pressures add the host's ambient pressure
// (setting "AmbientPressure", Pa; 101325 when unset) in place of their stored offset.
// Temperatures are absolute: a caller holding a C, F or R difference corrects the offset itself.
//
// Lookups upper-case the text (ASCII), so they ignore case; of two rows with one text the
// first wins. An unknown unit shows a message and leaves the value unchanged towards internal
// units, and gives 0 towards user units; tryConvertUserToInternalUnits answers no value
// instead, for readers that then take the value as not given.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace bw {

enum UnitBasis : std::int32_t {
  kUnitBasisMass = 1,
  kUnitBasisNone = 2,
  kUnitBasisVolume = 3,
  kUnitBasisPerMass = 4,
  kUnitBasisPerVolume = 5,
};

struct UnitTableEntry {
  std::int32_t basis;
  double factor;  // one user unit in the internal unit of its quantity
  double offset;  // added after the factor towards internal units (C, F, gauge pressures)
  std::string_view text;
};

// One row of the flowsheet simulator's unit keywords.
struct SimulatorUnitEntry {
  std::string_view keyword;
  std::string_view unitName;
};

inline constexpr int kUnitTableSize = 582;
inline constexpr int kSimulatorUnitTableSize = 582;
inline constexpr double kStandardAmbientPressure = 101325.0;  // Pa
inline constexpr const char* kAmbientPressureSetting = "AmbientPressure";

std::span<const UnitTableEntry> getUnitTable();
std::span<const SimulatorUnitEntry> getSimulatorUnitTable();

// The ambient pressure in Pa for gauge units, read at each call.
double getAmbientPressure();

double convertUserToInternalUnits(const std::string& unit, double value, double molecularWeight,
                                  double molarDensity);
// The same; no value (after the same message) when the table does not hold the unit.
std::optional<double> tryConvertUserToInternalUnits(const std::string& unit, double value, double molecularWeight,
                                                    double molarDensity);
double convertInternalToUserUnits(const std::string& unit, double value, double molecularWeight,
                                  double molarDensity);

// Row of the unit table; -1 when absent.
int findUnitIndex(const std::string& unit);
void buildUnitIndexMap();
// 1 to 5 (UnitBasis); 0 for an empty text or a unit not in the table.
int getUnitBasis(const std::string& unit);

// The simulator keyword of a unit name; the argument itself when the name is not in the table.
std::string toSimulatorUnitName(const std::string& unitName);
// The unit name of the first row with that keyword; the argument itself when none has it.
std::string fromSimulatorUnitName(const std::string& keyword);
int findSimulatorUnitIndex(const std::string& unitName);
int findSimulatorKeywordIndex(const std::string& keyword);
void buildSimulatorUnitIndexMap();
void buildSimulatorKeywordIndexMap();

// value * factor(unit) / (factor(durationUnit) * duration); the value unchanged when the
// duration or that divisor is 0. No offsets, bases or gauge rule.
double convertRateToInternalUnits(double value, const std::string& unit, double duration,
                                  const std::string& durationUnit);
// a * b / (factor(A) * factor(B)) when A has basis none; otherwise a.
double convertProductToUserUnits(double a, double b, const std::string& unitA, const std::string& unitB);
// value / (factor(A) * factor(B)); the value unchanged when it is 1e35 or either unit is empty.
double convertInternalToUserProductUnits(double value, const std::string& unitA, const std::string& unitB);

}  // namespace bw
