/*
 * Holds fixed tables of the ranges that numbers may take, and the lookups that lead from a stored
 * value to its range. A property or a database column is first resolved to a quantity name,
 * pinnedQuantity turns that name into a range, and admits then tests the value. Correlations are
 * found by property ID and carry a quantity name of their own for the same second step. The tables
 * link by name alone, so a name used in one of the later tables must also be spelled exactly so in
 * the first. Lookups that find nothing return null or an empty string.
 */
#include "support/PinnedQuantities.h"

#include <cmath>

#include "foundation/TextHelpers.h"

namespace bw::test {

namespace {

// Stands for a missing bound in the table, which admits skips. CorrelationElement has neither
// bound and so takes every finite number, while RoundingLimit lacks only the upper one.
constexpr std::nullopt_t kNone = std::nullopt;

// "a..b" holds the whole numbers a to b; any other scope only itself.
bool scopeHolds(const std::string& scope, const std::string& value) {
  // For "38..47" dots is 2, so the lower bound is read from the first two characters and the upper
  // bound from position 4 on, just past the two dots.
  const std::size_t dots = scope.find("..");
  // A scope without dots is compared as text and not as a number: "01" does not match "1", though
  // "038" does fall in "38..47". Ignoring case lets "capacity" find the scope "Capacity".
  if (dots == std::string::npos) return equalsIgnoreCase(scope, value);
  try {
    std::size_t used = 0;
    // stol stops at the first character that is not part of a number and reports in used how far
    // it got. For "40x" it returns 40 with used 2, and the comparison with the length 3 then
    // refuses the text.
    const long id = std::stol(value, &used);
    // Both ends belong to the range, so "38" and "47" hold in "38..47" and "48" does not.
    return used == value.size() && id >= std::stol(scope.substr(0, dots)) && id <= std::stol(scope.substr(dots + 2));
  } catch (const std::exception&) {
    // stol throws on text with no leading number and on a number too large for long. Such a value
    // is simply outside the range, so an equipment property name or an empty text can be asked
    // about without an error reaching the caller.
    return false;
  }
}

}  // namespace

// The tests run from general to special, and the first one that fails refuses the value. For
// FillFactor, 0 fails at the lower bound, 0.0005 at the smallest size and 1.2 at the upper bound,
// while 0.001 and 1 pass. The difference flag plays no part in the decision.
bool PinnedQuantity::admits(double value) const {
  // This has to come first. NaN compares false with everything, so it would slip past each bound
  // below, and infinity would pass wherever the upper bound is missing.
  if (!std::isfinite(value)) return false;
  // With above set, the lower bound itself is refused: Mass turns 0 down while Amount, with the
  // same bound of 0, takes it.
  if (low && (above ? value <= *low : value < *low)) return false;
  // The upper bound always belongs to the range, so a Fraction of exactly 1 is admitted.
  if (high && value > *high) return false;
  // Refuses numbers too close to zero to be meant, but lets an exact zero through if the lower
  // bound did. The size is taken without sign, so a TimeOffset of -0.005 fails against 0.01 just
  // as 0.005 does. A value equal to smallest passes.
  if (value != 0.0 && std::fabs(value) < smallest) return false;
  // A number with a fractional part differs from its floor: 2.5 gives 2 and -2.5 gives -3, so both
  // are refused when whole is set, while 2 passes.
  return !whole || value == std::floor(value);
}

// name, low, high, above, smallest, whole, difference
const std::vector<PinnedQuantity>& pinnedQuantities() {
  // Pairs of similar names differ in how they treat zero: Volume needs a positive number, while
  // VolumeOrNone also takes 0. MolecularWeightOrNone gets the same effect from smallest, since 0
  // passes, 0.5 is refused and 1 passes. PositiveCount excludes 0 and must be whole, so it begins
  // at 1. Whole spans a signed 32-bit integer, and BatchCount ends at the largest signed 16-bit
  // one. Only TemperatureApproach sets the last flag.
  static const std::vector<PinnedQuantity> quantities{
      {"Number", -1e+20, 1e+20, false, 0.0, false, false},
      {"Whole", -2147483648.0, 2147483647.0, false, 0.0, true, false},
      {"Position", 0.0, 2147483647.0, false, 0.0, true, false},
      {"Count", 0.0, 1000.0, false, 0.0, false, false},
      {"WholeCount", 0.0, 1000.0, false, 0.0, true, false},
      {"PositiveCount", 0.0, 1000.0, true, 0.0, true, false},
      {"BatchCount", 0.0, 32767.0, false, 0.0, true, false},
      {"Share", 0.0, 1000000.0, false, 1e-09, false, false},
      {"Fraction", 0.0, 1.0, false, 1e-09, false, false},
      {"FillFactor", 0.0, 1.0, true, 0.001, false, false},
      {"VoidFraction", 0.0, 1.0, true, 0.001, false, false},
      {"Compressibility", 0.0, 1.0, true, 0.001, false, false},
      {"Percent", 0.0, 100.0, false, 1e-07, false, false},
      {"Factor", 0.0, 1000000000.0, false, 0.0, false, false},
      {"ScaleFactor", 0.0, 1000000000.0, true, 1e-09, false, false},
      {"Ratio", 0.0, 1000000.0, false, 0.0, false, false},
      {"PositiveRatio", 0.0, 1000000.0, true, 1e-06, false, false},
      {"Exponent", -10.0, 10.0, false, 0.0, false, false},
      {"CostExponent", 0.0, 10.0, false, 0.0, false, false},
      {"RateConstant", 0.0, 1e+20, false, 0.0, false, false},
      {"ActivityCoefficient", 0.0, 1000000.0, true, 1e-09, false, false},
      {"SpecificGravity", 0.0, 100.0, true, 1e-05, false, false},
      {"Money", 0.0, 1000000000000000.0, false, 0.0, false, false},
      {"RoundingLimit", 0.0, kNone, false, 0.0, false, false},
      {"Year", 1.0, 9999.0, false, 0.0, true, false},
      {"Stoichiometry", -10000000000.0, 10000000000.0, false, 1e-10, false, false},
      {"CorrelationElement", kNone, kNone, false, 0.0, false, false},
      {"Amount", 0.0, 1000000000.0, false, 1e-09, false, false},
      {"BatchSize", 0.0, 1000000000.0, false, 1e-09, false, false},
      {"Mass", 0.0, 1000000000.0, true, 1e-09, false, false},
      {"MassRatio", 0.0, 1000000.0, false, 0.0, false, false},
      {"Volume", 0.0, 1000000.0, true, 1e-09, false, false},
      {"VolumeOrNone", 0.0, 1000000.0, false, 1e-09, false, false},
      {"Capacity", 0.0, 1000000.0, true, 1e-09, false, false},
      {"CapacityOrNone", 0.0, 1000000.0, false, 1e-09, false, false},
      {"SizeFactor", 0.0, 1000000000.0, false, 0.0, false, false},
      {"RelativeVolume", 0.0, 10000.0, false, 1e-09, false, false},
      {"Time", 0.0, 1000000000.0, false, 0.01, false, false},
      {"TimeOffset", -1000000000.0, 1000000000.0, false, 0.01, false, false},
      {"PositiveTime", 0.0, 1000000000.0, true, 0.01, false, false},
      {"ElapsedTime", 0.0, 1000000000.0, false, 0.0, false, false},
      {"Flow", 0.0, 1000000.0, false, 1e-12, false, false},
      {"PositiveFlow", 0.0, 1000000.0, true, 1e-12, false, false},
      {"Velocity", 0.0, 10000.0, false, 1e-12, false, false},
      {"VolumeFlux", 0.0, 10.0, false, 1e-12, false, false},
      {"MassFlux", 0.0, 10000.0, false, 1e-12, false, false},
      {"BedVolumeRate", 0.0, 1.0, false, 1e-09, false, false},
      {"Frequency", 0.0, 1000000.0, false, 1e-09, false, false},
      {"Temperature", 1.0, 10000.0, false, 0.0, false, false},
      {"TemperatureDifference", -10000.0, 10000.0, false, 0.0, false, false},
      {"TemperatureRate", -1000.0, 1000.0, false, 0.0, false, false},
      {"Pressure", 0.0, 1000000000.0, true, 0.1, false, false},
      {"StatePressure", 0.0, 1000000000.0, false, 0.1, false, false},
      {"PressureOrVacuum", 0.0, 1000000000.0, false, 0.1, false, false},
      {"VaporPressure", 0.0, 1000000000.0, false, 0.0, false, false},
      {"Energy", -1000000000000000.0, 1000000000000000.0, false, 0.0, false, false},
      {"EnergyPerMass", -1000000000.0, 1000000000.0, false, 0.0, false, false},
      {"EnergyPerMole", -1000000000000000.0, 1000000000000000.0, false, 0.0, false, false},
      {"LatentHeat", 0.0, 1000000000000000.0, true, 1000.0, false, false},
      {"Power", -1000000000.0, 1000000000.0, false, 0.0, false, false},
      {"PositivePower", 0.0, 1000000000.0, true, 0.001, false, false},
      {"HeatCapacity", 0.0, 1000000000000.0, true, 0.001, false, false},
      {"HeatCapacityPerMass", 0.0, 1000000.0, false, 0.001, false, false},
      {"HeatCapacityPerMole", 0.0, 1000000000.0, false, 0.001, false, false},
      {"PositiveHeatCapacityPerMole", 0.0, 1000000000.0, true, 0.001, false, false},
      {"HeatTransferCoefficient", 0.0, 1000000.0, false, 1e-06, false, false},
      {"PositiveHeatTransferCoefficient", 0.0, 1000000.0, true, 1e-06, false, false},
      {"ThermalConductivity", 0.0, 10000.0, false, 1e-06, false, false},
      {"PositiveThermalConductivity", 0.0, 10000.0, true, 1e-06, false, false},
      {"Viscosity", 0.0, 1000000000.0, false, 1e-09, false, false},
      {"PositiveViscosity", 0.0, 1000000000.0, true, 1e-09, false, false},
      {"Density", 0.0, 100000.0, false, 0.0, false, false},
      {"MolarDensity", 0.0, 10000.0, false, 1e-12, false, false},
      {"PositiveMolarDensity", 0.0, 10000.0, true, 1e-12, false, false},
      {"MolarVolume", 0.0, 1000000.0, false, 0.0, false, false},
      {"PositiveMolarVolume", 0.0, 1000000.0, true, 0.0001, false, false},
      {"MolecularWeight", 1.0, 10000000000.0, false, 0.0, false, false},
      {"MolecularWeightOrNone", 0.0, 10000000000.0, false, 1.0, false, false},
      {"Length", 0.0, 100000.0, false, 1e-12, false, false},
      {"PositiveLength", 0.0, 100000.0, true, 1e-12, false, false},
      {"Size", 0.0, 100000.0, false, 1e-12, false, false},
      {"Area", 0.0, 10000000.0, false, 1e-12, false, false},
      {"PositiveArea", 0.0, 10000000.0, true, 1e-12, false, false},
      {"RotationalSpeed", 0.0, 1000000.0, false, 1e-06, false, false},
      {"Angle", -10000.0, 10000.0, false, 0.0, false, false},
      {"CakeResistance", 0.0, 1e+20, false, 1.0, false, false},
      {"MediumResistance", 0.0, 1e+16, false, 1.0, false, false},
      {"Force", 0.0, 1000000000.0, false, 0.0, false, false},
      {"ForcePerLength", 0.0, 1000000000.0, false, 0.0, false, false},
      {"Acceleration", 0.0, 10000000.0, false, 0.0, false, false},
      {"TemperatureApproach", 0.0, 10000.0, true, 0.001, false, true},
  };
  // The table is built on the first call and lives until the program ends, so callers may keep
  // this reference and pointers to its rows.
  return quantities;
}

const std::vector<PinnedPropertyQuantity>& pinnedPropertyQuantities() {
  // Each row gives a domain, a scope and a quantity name. The scope is one ID or name, a range of
  // IDs, or empty for the fallback of the whole domain. IDs in the gaps, such as 37 and 60, get
  // the fallback Number. Ranges and single IDs do not overlap; keep it so, because the lookup
  // stops at the first scope that holds.
  static const std::vector<PinnedPropertyQuantity> properties{
      {"MaterialProperty", "", "Number"},
      {"MaterialProperty", "1", "MolecularWeight"},
      {"MaterialProperty", "31", "Temperature"},
      {"MaterialProperty", "32", "Pressure"},
      {"MaterialProperty", "33", "PositiveMolarVolume"},
      {"MaterialProperty", "34", "Compressibility"},
      {"MaterialProperty", "35", "Temperature"},
      {"MaterialProperty", "36", "Temperature"},
      {"MaterialProperty", "38..47", "Whole"},
      {"MaterialProperty", "48..57", "Share"},
      {"MaterialProperty", "58", "EnergyPerMole"},
      {"MaterialProperty", "59", "EnergyPerMole"},
      {"MaterialProperty", "61", "EnergyPerMole"},
      {"MaterialProperty", "63", "LatentHeat"},
      {"MaterialProperty", "64", "Compressibility"},
      {"MaterialProperty", "65..69", "MassRatio"},
      {"MaterialProperty", "70", "EnergyPerMole"},
      {"MaterialProperty", "376", "SpecificGravity"},
      {"MaterialProperty", "385", "PositiveMolarVolume"},
      {"MaterialProperty", "391", "PositiveMolarVolume"},
      {"MaterialProperty", "396", "EnergyPerMole"},
      {"MaterialProperty", "397", "EnergyPerMole"},
      {"MaterialProperty", "470", "VoidFraction"},
      {"EquipmentProperty", "Capacity", "Capacity"},
      {"EquipmentProperty", "Maximum Fill Factor (0 - 1)", "FillFactor"},
      {"EquipmentProperty", "Membrane Area", "PositiveArea"},
      {"EquipmentProperty", "Agitator Diameter", "PositiveLength"},
      {"EquipmentProperty", "Bottom Clearance", "Length"},
      {"EquipmentProperty", "Jacket Volume", "Volume"},
      {"EquipmentProperty", "Minimum Stirred Volume", "VolumeOrNone"},
      {"EquipmentProperty", "Speed", "RotationalSpeed"},
      {"EquipmentProperty", "Number of Blades", "WholeCount"},
      {"EquipmentProperty", "Number Of Stations", "PositiveCount"},
      {"EquipmentProperty", "U-Liquid Service", "PositiveHeatTransferCoefficient"},
      {"EquipmentProperty", "Wall Conductivity", "PositiveThermalConductivity"},
      {"EquipmentProperty", "Heat Capacity of the Vessel", "HeatCapacity"},
      {"EquipmentProperty", "Vessel Mass", "Mass"},
      {"EquipmentProperty", "%Vessel Mass for Heat Transfer Calculations", "Percent"},
      {"EquipmentProperty", "Pitch/Diameter Ratio", "PositiveRatio"},
      {"EquipmentProperty", "Blade Angle", "Angle"},
      {"EquipmentProperty", "Maximum Liquid Service Flowrate", "PositiveFlow"},
      {"EquipmentProperty", "Motor Drive", "PositivePower"},
      {"EquipmentProperty", "DeltaT", "TemperatureApproach"},
      {"EquipmentProperty", "Purchase Cost", "Money"},
      {"EquipmentProperty", "Surface Area", "PositiveArea"},
      {"EquipmentProperty", "Agitator Travel Distance", "PositiveLength"},
      {"EquipmentProperty", "Clearance between Agitator Lower Limit/Base Plate", "Length"},
      {"EquipmentProperty", "Total Volume", "Volume"},
      {"EquipmentProperty", "Speed - Minimum", "RotationalSpeed"},
      {"EquipmentProperty", "Blades Per Turbine", "WholeCount"},
      {"EquipmentProperty", "Number Of Sides", "PositiveCount"},
      {"EquipmentProperty", "U-Condensing Service", "PositiveHeatTransferCoefficient"},
      {"EquipmentProperty", "Lining Conductivity", "PositiveThermalConductivity"},
      {"EquipmentProperty", "% Straight Side", "Percent"},
      {"EquipmentProperty", "Nozzle/Diameter Ratio", "PositiveRatio"},
      {"EquipmentProperty", "Development Angle", "Angle"},
      {"EquipmentProperty", "Maximum Condensing Service Flowrate", "PositiveFlow"},
      {"EquipmentProperty", "Flow Area Per Pass", "PositiveArea"},
      {"EquipmentProperty", "Internal Diameter", "PositiveLength"},
      {"EquipmentProperty", "Lining Thickness", "Length"},
      {"EquipmentProperty", "Maximum Cake Volume", "Volume"},
      {"EquipmentProperty", "Speed - Maximum", "RotationalSpeed"},
      {"EquipmentProperty", "# Baffles", "WholeCount"},
      {"EquipmentProperty", "Number Of Trays", "PositiveCount"},
      {"EquipmentProperty", "Fouling Coefficient", "PositiveHeatTransferCoefficient"},
      {"EquipmentProperty", "% Immersion", "Percent"},
      {"EquipmentProperty", "Aspect Ratio", "PositiveRatio"},
      {"EquipmentProperty", "Transfer Rate", "PositiveFlow"},
      {"EquipmentProperty", "Straight Side", "PositiveLength"},
      {"EquipmentProperty", "Minimum Height", "Length"},
      {"EquipmentProperty", "Surge Volume", "Volume"},
      {"EquipmentProperty", "Maximum Impeller Speed", "RotationalSpeed"},
      {"EquipmentProperty", "# Nozzles", "WholeCount"},
      {"EquipmentProperty", "# Parallel Passes", "PositiveCount"},
      {"EquipmentProperty", "% Baffle Leakage", "Percent"},
      {"EquipmentProperty", "Gas Transfer Rate", "PositiveFlow"},
      {"EquipmentProperty", "Diameter", "PositiveLength"},
      {"EquipmentProperty", "Minimum Impeller Speed", "RotationalSpeed"},
      {"EquipmentProperty", "# Propellors", "WholeCount"},
      {"EquipmentProperty", "# Coil Turns Per Pass", "PositiveCount"},
      {"EquipmentProperty", "Cake Discharge Rate", "PositiveFlow"},
      {"EquipmentProperty", "Length", "PositiveLength"},
      {"EquipmentProperty", "Maximum Chopper Speed", "RotationalSpeed"},
      {"EquipmentProperty", "# Ribbons", "WholeCount"},
      {"EquipmentProperty", "Height", "PositiveLength"},
      {"EquipmentProperty", "Minimum Chopper Speed", "RotationalSpeed"},
      {"EquipmentProperty", "# Turbines", "WholeCount"},
      {"EquipmentProperty", "Vessel Height", "PositiveLength"},
      {"EquipmentProperty", "Vessel Length", "PositiveLength"},
      {"EquipmentProperty", "Wall Thickness", "PositiveLength"},
      {"EquipmentProperty", "Half-Pipe Size", "PositiveLength"},
      {"EquipmentProperty", "Coil Diameter", "PositiveLength"},
      {"EquipmentProperty", "Tube Internal Diameter", "PositiveLength"},
      {"EquipmentProperty", "Tube External Diameter", "PositiveLength"},
      {"EquipmentProperty", "Dimple Diameter 1", "PositiveLength"},
      {"EquipmentProperty", "Dimple Diameter 2", "PositiveLength"},
      {"EquipmentProperty", "Baffle Width", "PositiveLength"},
      {"EquipmentProperty", "Blade Width", "PositiveLength"},
      {"EquipmentProperty", "Passage Width", "PositiveLength"},
      {"EquipmentProperty", "Nozzle Size", "PositiveLength"},
      {"EquipmentProperty", "Equivalent Diameter", "PositiveLength"},
      {"EquipmentProperty", "Center-To-Center Distance", "PositiveLength"},
      {"EquipmentProperty", "Impeller Diameter", "PositiveLength"},
      {"EquipmentProperty", "Jacket Gap", "PositiveLength"},
      {"EquipmentProperty", "", "Number"},
  };
  return properties;
}

const std::vector<PinnedColumnQuantity>& pinnedColumnQuantities() {
  // Each row names a database, a table, a column and the quantity its values must meet. The choice
  // is made per column: MaximumDesignPressure is a Pressure and must be above 0, whereas
  // MinimumDesignPressure is a PressureOrVacuum and may be 0. Coefficient in RxnCoeffTable is a
  // Stoichiometry, so negative numbers such as -2 are admitted.
  static const std::vector<PinnedColumnQuantity> columns{
      {"equipment", "ActualEquipment", "MaximumDesignPressure", "Pressure"},
      {"equipment", "ActualEquipment", "MaximumDesignTemperature", "Temperature"},
      {"equipment", "ActualEquipment", "MinimumDesignPressure", "PressureOrVacuum"},
      {"equipment", "ActualEquipment", "MinimumDesignTemperature", "Temperature"},
      {"equipment", "ActualPackagingMaterialProperty", "DoubleValue", "Number"},
      {"equipment", "EquipmentClass", "BaseCapacity", "Capacity"},
      {"equipment", "EquipmentClass", "BaseCost", "Money"},
      {"equipment", "EquipmentClass", "BaseYear", "Year"},
      {"equipment", "EquipmentClass", "CostExponent", "CostExponent"},
      {"materials", "AdsorptionConcentrationExponents", "Exponent", "Exponent"},
      {"materials", "AdsorptionConcentrationExponents", "TermNumber", "Position"},
      {"materials", "AdsorptionConstantCoefficients", "CoefficientA", "Number"},
      {"materials", "AdsorptionConstantCoefficients", "CoefficientB", "Number"},
      {"materials", "AdsorptionConstantCoefficients", "CoefficientC", "Number"},
      {"materials", "AdsorptionConstantCoefficients", "CoefficientD", "Number"},
      {"materials", "AdsorptionConstantCoefficients", "TermNumber", "Position"},
      {"materials", "MaterialCommon", "AvailablePressure", "Pressure"},
      {"materials", "MaterialCommon", "AvailableTemperature", "Temperature"},
      {"materials", "MaterialCommon", "Cost", "Money"},
      {"materials", "MaterialComposition", "MassParts", "Share"},
      {"materials", "MaterialSizeDistribution", "Fraction", "Share"},
      {"materials", "MaterialSizeDistribution", "LowerSize", "Size"},
      {"materials", "MaterialSizeDistribution", "UpperSize", "Size"},
      {"materials", "ReactionTable", "ActivationEnergy", "EnergyPerMole"},
      {"materials", "ReactionTable", "AdsorptionPower", "Exponent"},
      {"materials", "ReactionTable", "Conversion", "Percent"},
      {"materials", "ReactionTable", "DrivingForceCoeffATerm1", "Number"},
      {"materials", "ReactionTable", "DrivingForceCoeffATerm2", "Number"},
      {"materials", "ReactionTable", "DrivingForceCoeffBTerm1", "Number"},
      {"materials", "ReactionTable", "DrivingForceCoeffBTerm2", "Number"},
      {"materials", "ReactionTable", "DrivingForceCoeffCTerm1", "Number"},
      {"materials", "ReactionTable", "DrivingForceCoeffCTerm2", "Number"},
      {"materials", "ReactionTable", "DrivingForceCoeffDTerm1", "Number"},
      {"materials", "ReactionTable", "DrivingForceCoeffDTerm2", "Number"},
      {"materials", "ReactionTable", "HeatOfReaction", "EnergyPerMole"},
      {"materials", "ReactionTable", "NumberOfAdsorptionTerms", "WholeCount"},
      {"materials", "ReactionTable", "PreExponentialConstant", "RateConstant"},
      {"materials", "ReactionTable", "ReferenceTemperature", "Temperature"},
      {"materials", "ReactionTable", "SequenceNumber", "Position"},
      {"materials", "ReactionTable", "TemperatureExponent", "Exponent"},
      {"materials", "RxnCoeffTable", "Coefficient", "Stoichiometry"},
      {"materials", "RxnCoeffTable", "DrivingForceExponentTerm1", "Exponent"},
      {"materials", "RxnCoeffTable", "DrivingForceExponentTerm2", "Exponent"},
      {"materials", "RxnCoeffTable", "KineticExponent", "Exponent"},
  };
  return columns;
}

// first, last, quantity, meaning, low (K), high (K), below the critical temperature
const std::vector<PropertyCorrelation>& pinnedCorrelations() {
  // The ID ranges include both ends and do not overlap, so an ID belongs to one correlation at
  // most. IDs 158 and 159 lie side by side but fall to different heat of vaporization rows. The
  // last flag is set for vapour pressure and both vaporization rows, because a liquid and its
  // vapour are distinct only below the critical temperature. At that point the heat of
  // vaporization drops to zero, which LatentHeat would refuse.
  static const std::vector<PropertyCorrelation> correlations{
      {72, 80, "PositiveHeatCapacityPerMole", "ideal-gas heat capacity", 200.0, 600.0, false},
      {94, 102, "PositiveHeatCapacityPerMole", "liquid heat capacity", 200.0, 600.0, false},
      {119, 127, "PositiveMolarDensity", "liquid density", 200.0, 600.0, false},
      {138, 148, "VaporPressure", "vapour pressure", 200.0, 600.0, true},
      {150, 158, "LatentHeat", "heat of vaporization", 200.0, 600.0, true},
      {159, 165, "LatentHeat", "heat of vaporization (Watson)", 200.0, 600.0, true},
      {167, 175, "PositiveViscosity", "vapour viscosity", 200.0, 600.0, false},
      {176, 184, "PositiveViscosity", "liquid viscosity", 200.0, 600.0, false},
      {186, 194, "PositiveThermalConductivity", "vapour thermal conductivity", 200.0, 600.0, false},
      {195, 203, "PositiveThermalConductivity", "liquid thermal conductivity", 200.0, 600.0, false},
      {420, 428, "PositiveMolarDensity", "solid density", 200.0, 600.0, false},
      {429, 437, "PositiveHeatCapacityPerMole", "solid heat capacity", 200.0, 600.0, false},
  };
  return correlations;
}

// Finds a range by its exact name, case included. The pointer leads into the static table, so the
// caller must not delete it and may keep it.
const PinnedQuantity* pinnedQuantity(const std::string& name) {
  for (const PinnedQuantity& quantity : pinnedQuantities())
    if (quantity.name == name) return &quantity;
  // An unknown name gives null, and an empty name does too, so the result of a failed property or
  // column lookup can be passed in but the pointer must be checked before admits is called.
  return nullptr;
}

// Picks the most specific quantity for a property. For "MaterialProperty" and "40" the empty scope
// first sets Number aside, the single IDs do not match, and "38..47" then returns Whole. For "37"
// no scope holds and Number comes back.
std::string pinnedPropertyQuantity(const std::string& domain, const std::string& scope) {
  // Keeps the fallback of the domain until all rows have been tried.
  std::string every;
  for (const PinnedPropertyQuantity& property : pinnedPropertyQuantities()) {
    // Domains are compared with case, unlike the scopes within them.
    if (property.domain != domain) continue;
    // A fallback row must not end the search, since it may stand before the special rows, as for
    // MaterialProperty, or after them, as for EquipmentProperty. Remembering it makes its place in
    // the table irrelevant.
    if (property.scope.empty()) {
      every = property.quantity;
    } else if (scopeHolds(property.scope, scope)) {
      // A scope that holds beats the fallback at once, whether or not the fallback row has been
      // reached.
      return property.quantity;
    }
  }
  // Stays empty for a domain without any row, which tells the caller that nothing is pinned for
  // it.
  return every;
}

// All three names must match exactly, including case. ("materials", "MaterialCommon", "Cost")
// gives Money, while the same names with "cost" give nothing.
std::string pinnedColumnQuantity(const std::string& database, const std::string& table, const std::string& column) {
  for (const PinnedColumnQuantity& pinned : pinnedColumnQuantities())
    if (pinned.database == database && pinned.table == table && pinned.column == column) return pinned.quantity;
  // There is no fallback as there is for properties: a column that is not listed yields an empty
  // string and not Number.
  return {};
}

// Finds the correlation whose ID range holds the property. ID 140 lies in 138 to 148 and gives the
// vapour pressure row, whose quantity name can then go to pinnedQuantity.
const PropertyCorrelation* pinnedCorrelationOf(long materialPropertyID) {
  for (const PropertyCorrelation& correlation : pinnedCorrelations())
    if (materialPropertyID >= correlation.first && materialPropertyID <= correlation.last) return &correlation;
  // IDs between the ranges, such as 149 or 166, belong to no correlation and give null. They may
  // still have a quantity through pinnedPropertyQuantity.
  return nullptr;
}

}  // namespace bw::test
