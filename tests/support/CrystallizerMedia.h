#pragma once
// Materials-database rows for the crystallizer tests (header-only, so that benchmarks use
// them too), beside UtilityFixture's test medium 31001:
//   31006 "Test Solute"   the test medium's properties under another name: a solute to
//                         crystallize out of it
//   31105 "Test Coolant"  a service of the test medium at 290 K and 101325 Pa: a sensible
//                         coolant of 75300 J/(kmol K), as "Hot Oil" is a sensible heater

namespace bw::test {

inline constexpr long kTestSoluteID = 31006;
inline constexpr long kTestCoolantID = 31105;
inline constexpr double kTestCoolantTemperature = 290.0;  // K

inline constexpr char kCrystallizerMediaSql[] = R"sql(
INSERT INTO MaterialCommon (MaterialID, MaterialName, MaterialTypeID, Class) VALUES
  (31006, 'Test Solute', 1, 'PureComp');
INSERT INTO ActualMaterialProperty
  SELECT 31006, MaterialPropertyID, DoubleValue, ValueUOM, TextValue, IntegerValue FROM ActualMaterialProperty
  WHERE MaterialID = 31001;
INSERT INTO MaterialCommon (MaterialID, MaterialName, MaterialTypeID, Class, AvailableTemperature,
                            AvailableTemperatureUOM, AvailablePressure, AvailablePressureUOM) VALUES
  (31105, 'Test Coolant', 4, 'Utility', 290.0, 'K', 101325, 'Pa');
INSERT INTO ActualMaterialProperty (MaterialID, MaterialPropertyID, IntegerValue) VALUES (31105, 469, 31001);
)sql";

}  // namespace bw::test
