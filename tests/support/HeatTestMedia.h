#pragma once
// The sibling of the test medium and its services, as materials-database rows
// (header-only, so that benchmarks use them too):
//   31002 "Test Medium 18"  18.015 kg/kmol; heat capacity 75300 J/(kmol K) as liquid and as
//                           vapour, heat of vaporization 4e7 J/kmol at every temperature,
//                           ln(P / Pa) = 24.4188 - 4810.9 / T (it boils near 373 K at
//                           101325 Pa); as liquid 55.5 kmol/m3, 1 mPa s and 0.6 W/(m K)
//   31003 "Test Liquid 18"  the same, but it does not evaporate (P = e^-50 Pa)
//   31102 "Medium Steam"    the sibling medium at 423.15 K and 101325 Pa: all vapour
//   31103 "Hot Liquid"      31003 at 423.15 K: a sensible medium
//   31104 "Medium Steam 140" the sibling medium at 413.15 K and 101325 Pa: all vapour

namespace bw::test {

inline constexpr long kSiblingMediumID = 31002;
inline constexpr long kMediumSteamID = 31102;
inline constexpr long kTestLiquidID = 31003;
inline constexpr long kHotLiquidID = 31103;
inline constexpr long kMediumSteam140ID = 31104;
inline constexpr double kSiblingMolecularWeight = 18.015;  // kg/kmol
inline constexpr double kSiblingDensity = 55.5;            // kmol/m3
inline constexpr double kSiblingViscosity = 1e-3;          // Pa s
inline constexpr double kSiblingConductivity = 0.6;        // W/(m K)

// The test medium's rows with its molecular weight, vapour pressure (Clausius-Clapeyron with
// its own heat of vaporization: B = -4e7 / 8314.4), density and an ideal-gas heat capacity
// (Aly-Lee with C1 alone) changed, and a constant liquid viscosity (ln 0.001) and
// conductivity added.
inline constexpr char kSiblingMediumSql[] = R"sql(
INSERT INTO MaterialCommon (MaterialID, MaterialName, MaterialTypeID, Class) VALUES
  (31002, 'Test Medium 18', 1, 'PureComp');
INSERT INTO MaterialCommon (MaterialID, MaterialName, MaterialTypeID, Class, AvailableTemperature,
                            AvailableTemperatureUOM, AvailablePressure, AvailablePressureUOM) VALUES
  (31102, 'Medium Steam', 4, 'Utility', 423.15, 'K', 101325, 'Pa');
INSERT INTO ActualMaterialProperty (MaterialID, MaterialPropertyID, DoubleValue, ValueUOM, TextValue, IntegerValue) VALUES
  (31002, 1, 18.015, NULL, NULL, NULL),
  (31002, 30, NULL, NULL, 'Liquid1', NULL),
  (31002, 31, 100000.0, 'K', NULL, NULL),
  (31002, 138, 24.4188, NULL, NULL, NULL), (31002, 139, -4810.9, NULL, NULL, NULL), (31002, 140, 0.0, NULL, NULL, NULL),
  (31002, 141, 0.0, NULL, NULL, NULL), (31002, 142, 0.0, NULL, NULL, NULL), (31002, 143, 0.0, NULL, NULL, NULL),
  (31002, 144, 0.0, NULL, NULL, NULL), (31002, 145, 1.0, NULL, NULL, NULL), (31002, 146, 5000.0, NULL, NULL, NULL),
  (31002, 147, NULL, 'Pa', NULL, NULL), (31002, 148, NULL, 'K', NULL, NULL),
  (31002, 119, 55.5, NULL, NULL, NULL), (31002, 120, 1.0, NULL, NULL, NULL), (31002, 121, 100000.0, NULL, NULL, NULL),
  (31002, 122, 0.0, NULL, NULL, NULL), (31002, 123, 0.0, NULL, NULL, NULL), (31002, 124, 1.0, NULL, NULL, NULL),
  (31002, 125, 5000.0, NULL, NULL, NULL), (31002, 126, NULL, 'kmole/Cubic m', NULL, NULL),
  (31002, 127, NULL, 'K', NULL, NULL),
  (31002, 94, 75300.0, NULL, NULL, NULL), (31002, 95, 0.0, NULL, NULL, NULL), (31002, 96, 0.0, NULL, NULL, NULL),
  (31002, 97, 0.0, NULL, NULL, NULL), (31002, 98, 0.0, NULL, NULL, NULL), (31002, 99, 1.0, NULL, NULL, NULL),
  (31002, 100, 5000.0, NULL, NULL, NULL), (31002, 101, NULL, 'J/kmole-K', NULL, NULL),
  (31002, 102, NULL, 'K', NULL, NULL),
  (31002, 72, 75300.0, NULL, NULL, NULL), (31002, 73, 0.0, NULL, NULL, NULL), (31002, 74, 0.0, NULL, NULL, NULL),
  (31002, 75, 0.0, NULL, NULL, NULL), (31002, 76, 0.0, NULL, NULL, NULL), (31002, 77, 1.0, NULL, NULL, NULL),
  (31002, 78, 5000.0, NULL, NULL, NULL), (31002, 79, NULL, 'J/kmole-K', NULL, NULL),
  (31002, 80, NULL, 'K', NULL, NULL),
  (31002, 150, 40000000.0, NULL, NULL, NULL), (31002, 151, 0.0, NULL, NULL, NULL), (31002, 152, 0.0, NULL, NULL, NULL),
  (31002, 153, 0.0, NULL, NULL, NULL), (31002, 154, 0.0, NULL, NULL, NULL), (31002, 155, 1.0, NULL, NULL, NULL),
  (31002, 156, 5000.0, NULL, NULL, NULL), (31002, 157, NULL, 'J/kmole', NULL, NULL),
  (31002, 158, NULL, 'K', NULL, NULL),
  (31002, 176, -6.907755278982137, NULL, NULL, NULL), (31002, 195, 0.6, NULL, NULL, NULL),
  (31102, 469, NULL, NULL, NULL, 31002);
INSERT INTO MaterialCommon (MaterialID, MaterialName, MaterialTypeID, Class) VALUES
  (31003, 'Test Liquid 18', 1, 'PureComp');
INSERT INTO ActualMaterialProperty
  SELECT 31003, MaterialPropertyID, DoubleValue, ValueUOM, TextValue, IntegerValue FROM ActualMaterialProperty
  WHERE MaterialID = 31002 AND MaterialPropertyID NOT IN (138, 139);
INSERT INTO ActualMaterialProperty (MaterialID, MaterialPropertyID, DoubleValue) VALUES (31003, 138, -50.0),
  (31003, 139, 0.0);
INSERT INTO MaterialCommon (MaterialID, MaterialName, MaterialTypeID, Class, AvailableTemperature,
                            AvailableTemperatureUOM, AvailablePressure, AvailablePressureUOM) VALUES
  (31103, 'Hot Liquid', 4, 'Utility', 423.15, 'K', 101325, 'Pa'),
  (31104, 'Medium Steam 140', 4, 'Utility', 413.15, 'K', 101325, 'Pa');
INSERT INTO ActualMaterialProperty (MaterialID, MaterialPropertyID, IntegerValue) VALUES
  (31103, 469, 31003), (31104, 469, 31002);
)sql";

}  // namespace bw::test
