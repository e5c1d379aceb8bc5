/*
 * Supplies material data to tests in three forms: component records built in code, rows taken from
 * the demo script, and a small script for the facades. ComponentLibrary and DatabaseComponents
 * each replace the data source of the shared Materials instance and give the earlier one back when
 * destroyed, so they must be nested like scopes. In the library, add writes to records that the
 * installed source reads on a later load, and the same records count those loads.
 */
#include "support/MaterialTestData.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "BuildPaths.h"
#include "platform/material/MaterialsDatabaseSource.h"

namespace bw::test {

// Held jointly by the library, which writes it, and the installed source, which reads it, so
// components can still be added after the source has been handed over.
struct ComponentLibrary::Records {
  std::map<long, PureComponentData> byId;
  int loads = 0;
};

namespace {

// Serves loads from the shared records in place of a database.
class InMemorySource : public PureComponentDataSource {
 public:
  explicit InMemorySource(std::shared_ptr<ComponentLibrary::Records> records) : records_(std::move(records)) {}
  std::string getPath() const override { return "memory:test"; }
  std::shared_ptr<const PureComponentData> load(long materialID) override;

 private:
  std::shared_ptr<ComponentLibrary::Records> records_;
};

PureComponentData component(long id, const char* name, const char* phase, double mw, double tc, double pc, double zc,
                            double tb) {
  PureComponentData d;
  // A pure component refers to itself for its constants. Temperatures are in K and the pressure in
  // Pa, as water's 647.096 and 2.2064e7 show.
  d.materialID = d.constantsMaterialID = id;
  d.name = name;
  d.phase = phase;
  d.molecularWeight = mw;
  d.criticalTemperature = tc;
  d.criticalPressure = pc;
  d.criticalCompressibility = zc;
  d.boilingPoint = tb;
  return d;
}

}  // namespace

// Defined after Records is complete.
std::shared_ptr<const PureComponentData> InMemorySource::load(long materialID) {
  // Counted before the lookup, so a request for an unknown id, which returns null, counts too.
  ++records_->loads;
  auto it = records_->byId.find(materialID);
  if (it == records_->byId.end()) return nullptr;
  // The caller gets a copy, so replacing the record later does not alter data already handed out.
  return std::make_shared<PureComponentData>(it->second);
}

// Coefficients fill the block from the first place on. Those beyond its size are dropped, and
// places not given keep the block's default: two values set just c[0] and c[1].
CorrelationBlock siBlock(std::initializer_list<double> coefficients, double tLow, double tHigh) {
  CorrelationBlock b;
  b.given = true;
  std::size_t i = 0;
  for (double c : coefficients)
    if (i < b.c.size()) b.c[i++] = c;
  b.tLow = tLow;
  b.tHigh = tHigh;
  b.temperatureUnit = "K";
  return b;
}

// The one record here with an alias and a Rackett parameter.
PureComponentData waterData() {
  PureComponentData d = component(kWaterID, "Water", "Liquid1", 18.01528, 647.096, 2.2064e7, 0.229, 373.15);
  d.alias = "H2O";
  d.casCode = "7732185";
  d.rackettParameter = 0.2432;
  // The zeros hold the third and fourth places so that 2 lands in the seventh, as the power of T:
  // ln p = 73.649 - 7258.2/T - 7.3037 ln T + 4.1653e-6 T^2, about 101.3 kPa at 373.15 K.
  d.vaporPressure = siBlock({73.649, -7258.2, 0, 0, -7.3037, 4.1653e-6, 2}, 273.16, 647.096);
  // Fitted to the IAPWS saturated-liquid densities (as db/demo/materials.sql says).
  d.liquidDensity = siBlock({4.5117, 0.26777, 585.24, 0.13745}, 303.15, 533.15);
  d.liquidHeatCapacity = siBlock({276370, -2090.1, 8.125, -0.014116, 9.3701e-6}, 273.16, 533.15);
  d.idealGasHeatCapacity = siBlock({33363, 26790, 2610.5, 8896, 1169}, 100, 2273.15);
  d.heatOfVaporization = siBlock({5.2053e7, 0.3199, -0.212, 0.25795}, 273.16, 647.096);
  d.liquidViscosity = siBlock({-52.843, 3703.6, 5.866, -5.879e-29, 10}, 273.16, 646.15);
  d.vaporViscosity = siBlock({1.7096e-8, 1.1146}, 273.16, 1073.15);
  d.liquidThermalConductivity = siBlock({-0.432, 0.0057255, -8.078e-6, 1.861e-9}, 273.16, 633.15);
  d.vaporThermalConductivity = siBlock({6.2041e-6, 1.3973}, 273.16, 1073.15);
  return d;
}

// Liquid viscosity and liquid thermal conductivity are left unset, as they are for oxygen.
PureComponentData nitrogenData() {
  PureComponentData d = component(kNitrogenID, "Nitrogen", "Gas", 28.0134, 126.2, 3.4e6, 0.289, 77.35);
  d.casCode = "7727379";
  d.vaporPressure = siBlock({58.282, -1084.1, 0, 0, -8.3144, 0.044127, 1}, 63.15, 126.2);
  d.liquidDensity = siBlock({3.2091, 0.2861, 126.2, 0.2966}, 63.15, 126.2);
  d.liquidHeatCapacity = siBlock({281970, -12281, 248, -2.2182, 0.0074902}, 63.15, 112);
  d.idealGasHeatCapacity = siBlock({29105, 8614.9, 1701.6, 103.47, 909.79}, 50, 1500);
  d.heatOfVaporization = siBlock({7.4905e6, 0.40406, -0.317, 0.27343}, 63.15, 126.2);
  d.vaporViscosity = siBlock({6.5592e-7, 0.6081, 54.714}, 63.15, 1970);
  d.vaporThermalConductivity = siBlock({0.00033143, 0.7722, 16.323, 373.72}, 63.15, 1500);
  return d;
}

PureComponentData oxygenData() {
  PureComponentData d = component(kOxygenID, "Oxygen", "Gas", 31.9988, 154.58, 5.043e6, 0.288, 90.17);
  d.casCode = "7782447";
  d.vaporPressure = siBlock({51.245, -1200.2, 0, 0, -6.4361, 0.028405, 1}, 54.36, 154.58);
  d.liquidDensity = siBlock({3.9143, 0.28772, 154.58, 0.2924}, 54.35, 154.58);
  d.liquidHeatCapacity = siBlock({175430, -6152.3, 113.92, -0.92382, 0.0027963}, 54.36, 142);
  d.idealGasHeatCapacity = siBlock({29103, 10040, 2526.5, 9356, 1153.8}, 50, 1500);
  d.heatOfVaporization = siBlock({9.008e6, 0.4542, -0.4096, 0.3183}, 54.36, 154.58);
  d.vaporViscosity = siBlock({1.101e-6, 0.5634, 96.3}, 54.35, 1500);
  d.vaporThermalConductivity = siBlock({0.00044994, 0.7456, 56.699}, 80, 2000);
  return d;
}

PureComponentData benzeneData() {
  PureComponentData d = component(kBenzeneID, "Benzene", "Liquid1", 78.11184, 562.05, 4.895e6, 0.268, 353.24);
  d.casCode = "71432";
  d.vaporPressure = siBlock({83.107, -6486.2, 0, 0, -9.2194, 6.9844e-6, 2}, 278.68, 562.05);
  d.liquidDensity = siBlock({1.0259, 0.26666, 562.05, 0.28394}, 278.68, 562.05);
  // Ranges differ from block to block: 360 K lies within the vapor pressure's range but above this
  // one, which stops at the boiling point.
  d.liquidHeatCapacity = siBlock({129440, -169.5, 0.64781}, 278.68, 353.24);
  d.idealGasHeatCapacity = siBlock({44767, 230850, 1479.2, 168360, 677.66}, 200, 1500);
  d.heatOfVaporization = siBlock({4.5346e7, 0.39053}, 278.68, 562.05);
  d.liquidViscosity = siBlock({7.5117, 294.68, -2.794}, 278.68, 545);
  d.vaporViscosity = siBlock({3.134e-8, 0.9676, 7.9}, 278.68, 1000);
  d.liquidThermalConductivity = siBlock({0.23444, -0.00030572}, 278.68, 413.1);
  d.vaporThermalConductivity = siBlock({1.652e-5, 1.3117, 491}, 339.15, 1000);
  return d;
}

PureComponentData tolueneData() {
  PureComponentData d = component(kTolueneID, "Toluene", "Liquid1", 92.13842, 591.75, 4.108e6, 0.264, 383.78);
  d.casCode = "108883";
  d.vaporPressure = siBlock({76.945, -6729.8, 0, 0, -8.179, 5.3017e-6, 2}, 178.18, 591.75);
  d.liquidDensity = siBlock({0.8792, 0.27136, 591.75, 0.29241}, 178.18, 591.75);
  d.liquidHeatCapacity = siBlock({140140, -152.3, 0.695}, 178.18, 500);
  d.idealGasHeatCapacity = siBlock({58140, 286300, 1440.6, 189800, 650.43}, 200, 1500);
  d.heatOfVaporization = siBlock({4.9507e7, 0.37742}, 178.18, 591.75);
  d.liquidViscosity = siBlock({-226.08, 6805.7, 37.542, -0.060853, 1}, 178.18, 593);
  d.vaporViscosity = siBlock({8.7268e-7, 0.49397, 323.79}, 178.18, 1000);
  d.liquidThermalConductivity = siBlock({0.2043, -0.000239}, 178.18, 474.85);
  d.vaporThermalConductivity = siBlock({2.392e-5, 1.2694, 537}, 383.78, 1000);
  return d;
}

PureComponentData sodiumChlorideData() {
  PureComponentData d = component(kSodiumChlorideID, "Sodium Chloride", "Solid", 58.44277, 1e35, 1e35, 1e35, 1738);
  d.casCode = "7647145";
  // Densities are molar, so the mass density is divided by the molecular weight: 2165 / 58.44277
  // is about 37.04 kmol/m3.
  d.solidDensity = siBlock({2165.0 / 58.44277}, 1e35, 1e35);
  d.solidHeatCapacity = siBlock({45145, 17.573}, 273, 1074);
  return d;
}

// Round numbers for hand calculation: 8 kmol/m3 at 100 kg/kmol is 800 kg/m3, and warming 1 kmol by
// 10 K takes 1.5 MJ. Not among the standard components, so a test must add it itself.
PureComponentData constantCpLiquidData() {
  PureComponentData d = component(kConstantCpLiquidID, "Test Oil", "Liquid1", 100.0, 1e35, 1e35, 1e35, 1e35);
  // DIPPR 105 with C4 = 0 and C2 = 1: rho = C1 at every temperature below C3.
  d.liquidDensity = siBlock({8.0, 1.0, 5000.0, 0.0}, 1e35, 1e35);
  d.liquidHeatCapacity = siBlock({150000.0}, 1e35, 1e35);
  // Equal to the liquid value, so the phase makes no difference to the heat capacity.
  d.solidHeatCapacity = siBlock({150000.0}, 1e35, 1e35);
  return d;
}

// A mixture, given by its parts instead of constants and correlations. The parts are named by id
// and have records of their own.
PureComponentData airData() {
  PureComponentData d;
  d.materialID = kAirID;
  d.name = "Air";
  d.materialTypeID = 2;
  // Mass fractions that add up to 1; by moles they come to about 0.21 oxygen and 0.79 nitrogen.
  d.composition = {{kOxygenID, "VAPOR", 0.2329}, {kNitrogenID, "VAPOR", 0.7671}};
  return d;
}

// With false the library starts empty, and a load finds just what the test adds.
ComponentLibrary::ComponentLibrary(bool standardComponents) : records_(std::make_shared<Records>()) {
  previous_ = Materials::Instance()->setDataSource(std::make_unique<InMemorySource>(records_));
  if (standardComponents) addStandardComponents();
}

ComponentLibrary::~ComponentLibrary() { Materials::Instance()->setDataSource(std::move(previous_)); }

// A record with the same id is replaced. The store is updated before the clean-up, so a load that
// follows it finds the new data.
void ComponentLibrary::add(const PureComponentData& data) {
  records_->byId[data.materialID] = data;
  Materials::Instance()->CleanUpPureComponentArray();
}

void ComponentLibrary::addStandardComponents() {
  for (const PureComponentData& d :
       {waterData(), nitrogenData(), oxygenData(), benzeneData(), tolueneData(), sodiumChlorideData(), airData()})
    add(d);
}

// Counts requests that reach the source; an answer Materials gives without asking it does not show
// here.
int ComponentLibrary::loads() const { return records_->loads; }

std::string demoMaterialsSql() {
  const std::string path = std::string(BW_SOURCE_DIR) + "/db/demo/materials.sql";
  // Binary mode keeps the file's line ends as they are, which is why demoMaterialSql strips
  // carriage returns.
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Turns each script line that starts with the material's id into an INSERT of its own; an id
// without such lines gives an empty string.
std::string demoMaterialSql(long materialID) {
  std::istringstream lines(demoMaterialsSql());
  // The bracket and comma make the match exact: the key for 12 does not match a row of 120.
  const std::string key = "(" + std::to_string(materialID) + ",";
  std::string sql;
  for (std::string line; std::getline(lines, line);) {
    const std::size_t at = line.find(key);
    // The key must be the first text after any leading spaces; a match further along the line is
    // passed over.
    if (at == std::string::npos || line.find_first_not_of(' ') != at) continue;
    // The trailing separator has to go before the commas are counted: a property row has five
    // inside it, and its list comma would make six, the count of a MaterialCommon row.
    std::string row = line.substr(at);
    while (!row.empty() && (row.back() == ',' || row.back() == ';' || row.back() == '\r')) row.pop_back();
    // A MaterialCommon row has seven values, a property row six.
    const bool common = std::count(row.begin(), row.end(), ',') == 6;
    sql += common ? "INSERT INTO MaterialCommon (MaterialID, MaterialName, Alias, CASCode, MaterialTypeID, Class, "
                    "DataSource) VALUES "
                  : "INSERT INTO ActualMaterialProperty (MaterialID, MaterialPropertyID, DoubleValue, ValueUOM, "
                    "TextValue, IntegerValue) VALUES ";
    sql += row + ";\n";
  }
  return sql;
}

// Covers edge cases by id: 5001 has no name, 5021 and 5022 have quotes in theirs, and 5002 holds
// the id 5003 in an integer column. The recursive queries generate rows: 5006 gets properties 302
// to 311 with a hundredth of the number as value (302 gives 3.02), and 5030 gets 1 to 468, each
// valued at its own number.
std::string facadeMaterialsSql() {
  return R"sql(
INSERT INTO MaterialCommon (MaterialID, MaterialName, Alias, MaterialTypeID, Class) VALUES
  (5001, NULL, NULL, 1, NULL),
  (5002, 'Brine', 'Salt water', 2, NULL),
  (5003, 'Target water', 'H2O', 1, NULL),
  (5004, 'Vapour pressure only', NULL, 1, NULL),
  (5005, 'Viscosity only', NULL, 1, NULL),
  (5006, 'Solid range only', NULL, 1, NULL),
  (5011, 'Kind 1', NULL, 1, 'solvents'),
  (5012, 'Kind 2', NULL, 2, NULL),
  (5013, 'Kind 3', NULL, 3, NULL),
  (5014, 'Kind 4', NULL, 4, NULL),
  (5015, 'Kind 5', NULL, 5, NULL),
  (5016, 'Kind 7', NULL, 7, NULL),
  (5021, 'Tank "A" blend', NULL, 2, NULL),
  (5022, 'O''Brien''s salt', NULL, 1, NULL),
  (5030, 'Every property', 'All', 1, NULL);
INSERT INTO ActualMaterialProperty (MaterialID, MaterialPropertyID, DoubleValue, ValueUOM, TextValue, IntegerValue)
VALUES
  (5002, 469, NULL, NULL, NULL, 5003),
  (5003, 1, 18.015, NULL, NULL, NULL),
  (5003, 31, 647.096, 'K', NULL, NULL),
  (5003, 32, 22064000, 'Pa', NULL, NULL),
  (5003, 35, 373.124, 'K', NULL, NULL),
  (5004, 138, 73.649, NULL, NULL, NULL),
  (5004, 139, -7258.2, NULL, NULL, NULL),
  (5005, 176, -52.843, NULL, NULL, NULL), (5005, 177, 3703.6, NULL, NULL, NULL),
  (5005, 178, 5.866, NULL, NULL, NULL), (5005, 179, -5.879e-29, NULL, NULL, NULL),
  (5005, 180, 10, NULL, NULL, NULL), (5005, 181, 273.16, NULL, NULL, NULL),
  (5005, 182, 646.15, NULL, NULL, NULL),
  (5005, 183, NULL, 'cP', NULL, NULL), (5005, 184, NULL, 'K', NULL, NULL);
WITH RECURSIVE n(i) AS (SELECT 302 UNION ALL SELECT i + 1 FROM n WHERE i < 311)
INSERT INTO ActualMaterialProperty (MaterialID, MaterialPropertyID, DoubleValue) SELECT 5006, i, i / 100.0 FROM n;
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 468)
INSERT INTO ActualMaterialProperty (MaterialID, MaterialPropertyID, DoubleValue, ValueUOM, TextValue)
SELECT 5030, i, i, 'K', 'text ' || i FROM n;
)sql";
}

DatabaseComponents::DatabaseComponents(const std::string& path) {
  auto source = std::make_unique<MaterialsDatabaseSource>(path);
  // Taken before the move, which leaves the local pointer empty; Materials owns the source from
  // then on, and this pointer just observes it.
  source_ = source.get();
  previous_ = Materials::Instance()->setDataSource(std::move(source));
}

DatabaseComponents::~DatabaseComponents() { Materials::Instance()->setDataSource(std::move(previous_)); }

// Valid while this object lives, since its destructor takes the source out of use.
long DatabaseComponents::queries() const { return source_->getQueryCount(); }

}  // namespace bw::test
