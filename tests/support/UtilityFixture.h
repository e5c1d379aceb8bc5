#pragma once
// A connected project for utility tests. Its materials database holds the demo materials
// and services, a test medium and a service made of it:
//   30001 "Cooling Water"  water, 303.15 K, 101325 Pa, 0.00005 USD/kg
//   30002 "Brine"          water, 263.15 K, 101325 Pa, 0.02 USD/kwh
//   30003 "Steam"          water, 423.15 K, 300 kPa,   0.02 USD/kg
//   31101 "Hot Oil"        the test medium, 423.15 K, 101325 Pa, no cost
// Test medium 31001: 18 kg/kmol, a liquid of 55 kmol/m3 and constant heat capacity
// 75300 J/(kmol K), heat of vaporization 4e7 J/kmol at every temperature; it does not
// evaporate. The material library reads this database, and the operation defaults are the
// shipped table's with the values below. fillAvailableUtilities builds the list of
// available utilities from every service row; the fixture empties it when it ends.

#include <string>

#include "support/MaterialTestData.h"
#include "support/ProjectDefaults.h"
#include "support/ProjectFixture.h"

namespace bw::test {

inline constexpr long kCoolingWaterID = 30001;
inline constexpr long kBrineID = 30002;
inline constexpr long kSteamID = 30003;
inline constexpr long kTestMediumID = 31001;
inline constexpr long kHotOilID = 31101;

inline constexpr double kTestMediumHeatCapacity = 75300.0;  // J/(kmol K)
inline constexpr double kTestMediumLatentHeat = 4.0e7;      // J/kmol

// The fixture's operation defaults, in internal units.
inline constexpr double kMassFlowDefault = 0.1;          // 151: 360 kg/h
inline constexpr double kVolumeFlowDefault = 0.01;       // 65: 36 Cubic m/h
inline constexpr double kMinimumApproachDefault = 12.0;  // 16: K
inline constexpr double kTargetDefault = 298.15;         // 42: K
inline constexpr double kLiquidUDefault = 400.0;         // 66: W/(m2 K)
inline constexpr double kCondensingUDefault = 800.0;     // 67: W/(m2 K)
inline constexpr double kAreaDefault = 4.0;              // 113: m2

// The materials-database rows of test medium 31001 and its service 31101 "Hot Oil".
std::string testMediumSql();
// Empties the list of available utilities and fills it from every service row of the
// materials database at `materialsPath`, in order.
void fillAvailableUtilitiesFrom(const std::string& materialsPath);

class UtilityFixture {
 public:
  // `materialsSql` adds rows to the materials database.
  explicit UtilityFixture(const std::string& materialsSql = "");
  ~UtilityFixture();
  UtilityFixture(const UtilityFixture&) = delete;
  UtilityFixture& operator=(const UtilityFixture&) = delete;

  // Empties the list of available utilities and fills it from every service row, in order.
  void fillAvailableUtilities() const;
  std::string materialsPath() const { return project_.databasePath(dblayout::kMaterialsDatabase); }
  ProjectFixture& project() { return project_; }

 private:
  FreshDefaults fresh_;
  ProjectFixture project_;
  DatabaseComponents components_;
};

}  // namespace bw::test
