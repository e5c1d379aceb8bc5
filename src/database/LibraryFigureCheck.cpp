#include "database/LibraryFigureCheck.h"

#include <cmath>
#include <map>
#include <string>

#include "database/CheckRows.h"
#include "database/FieldDataLimits.h"
#include "database/SqlRows.h"
#include "foundation/NumericHelpers.h"
#include "foundation/TextHelpers.h"
#include "foundation/UnitsOfMeasure.h"
#include "platform/dao/Database.h"
#include "platform/dao/DaoException.h"
#include "platform/material/Correlations.h"
#include "platform/material/Materials.h"
#include "platform/material/PureComponentDataBuilder.h"

namespace bw {

namespace {

constexpr double kLowestTemperature = 1.0;      // K
constexpr double kHighestTemperature = 10000.0;  // K
constexpr double kDefaultLow = 200.0;           // K, where a correlation gives no range
constexpr double kDefaultHigh = 600.0;          // K
constexpr int kIntervals = 64;                  // points a range is judged at, less one
constexpr double kLargestEnergyPerMole = 1e15;   // J/kmol, the column's own bound

const char* const kPropertyTables[] = {"ActualMaterialProperty", "PureCompsAMP", "InorganicsAMP", "SolidsAMP"};

enum class CorrelationForm { Polynomial, IdealGasCp, Density105, Latent106, LatentWatson, Viscosity101, Vapor102 };

// A correlation standing for a property above 0: its rows (elements, then value and
// temperature units) and how the library evaluates it.
struct Correlation {
  const char* what;
  long first;
  long last;
  CorrelationBlock PureComponentData::*block;
  CorrelationForm form;
  const char* unit;  // internal
};

const Correlation kCorrelations[] = {
    {"ideal-gas heat capacity", 72, 80, &PureComponentData::idealGasHeatCapacity, CorrelationForm::IdealGasCp, "J/(kmol K)"},
    {"liquid heat capacity", 94, 102, &PureComponentData::liquidHeatCapacity, CorrelationForm::Polynomial, "J/(kmol K)"},
    {"solid heat capacity", 429, 437, &PureComponentData::solidHeatCapacity, CorrelationForm::Polynomial, "J/(kmol K)"},
    {"heat of vaporization", 150, 158, &PureComponentData::heatOfVaporization, CorrelationForm::Latent106, "J/kmol"},
    {"heat of vaporization (Watson)", 159, 165, &PureComponentData::heatOfVaporizationWatson, CorrelationForm::LatentWatson,
     "J/kmol"},
    {"liquid density", 119, 127, &PureComponentData::liquidDensity, CorrelationForm::Density105, "kmol/m3"},
    {"solid density", 420, 428, &PureComponentData::solidDensity, CorrelationForm::Polynomial, "kmol/m3"},
    {"liquid viscosity", 176, 184, &PureComponentData::liquidViscosity, CorrelationForm::Viscosity101, "Pa s"},
    {"vapour viscosity", 167, 175, &PureComponentData::vaporViscosity, CorrelationForm::Vapor102, "Pa s"},
    {"liquid thermal conductivity", 195, 203, &PureComponentData::liquidThermalConductivity, CorrelationForm::Polynomial,
     "W/(m K)"},
    {"vapour thermal conductivity", 186, 194, &PureComponentData::vaporThermalConductivity, CorrelationForm::Vapor102,
     "W/(m K)"},
};

constexpr long kMolecularWeight = 1;
constexpr long kCriticalTemperature = 31;

bool evaluateCorrelation(const Correlation& correlation, const CorrelationBlock& block, double t, double tc, double& out) {
  switch (correlation.form) {
    case CorrelationForm::Polynomial: return evaluatePolynomial(block, t, out);
    case CorrelationForm::IdealGasCp: return evaluateIdealGasCp(block, t, out);
    case CorrelationForm::Density105: return evaluateDensity105(block, t, tc, out);
    case CorrelationForm::Latent106: return evaluateHeatOfVaporization106(block, t, tc, out);
    case CorrelationForm::LatentWatson: return evaluateHeatOfVaporizationWatson(block, t, tc, out);
    case CorrelationForm::Viscosity101: return evaluateLiquidViscosity101(block, t, out);
    case CorrelationForm::Vapor102: return evaluateVapor102(block, t, out);
  }
  return false;
}

bool isLatentHeat(const Correlation& correlation) {
  return correlation.form == CorrelationForm::Latent106 || correlation.form == CorrelationForm::LatentWatson;
}

std::string shownKelvin(double t) { return formatGeneral(t) + " K"; }

// One material's rows of a property table, the blocks' rows dropped where their unit is one
// the units table does not hold (the library then takes the block as not given, and says
// so when it reads the material).
MaterialPropertyRows usableRows(MaterialPropertyRows rows) {
  for (const Correlation& correlation : kCorrelations) {
    for (const long unitRow : {correlation.last - 1, correlation.last}) {
      const auto found = rows.find(unitRow);
      if (found == rows.end()) continue;
      const std::string unit = trim(found->second.valueUOM);
      if (!unit.empty() && findUnitIndex(unit) < 0) rows.erase(correlation.first);
    }
  }
  return rows;
}

class CorrelationJudge {
 public:
  CorrelationJudge(const std::string& table, std::vector<ReferenceFault>& faults) : table_(table), faults_(faults) {}

  void judge(long materialID, const std::string& name, const MaterialPropertyRows& rows) {
    PureComponentData data;
    readCorrelationBlocks(usableRows(rows), data);
    const double tc = data.criticalTemperature;
    for (const Correlation& correlation : kCorrelations) {
      const CorrelationBlock& block = data.*correlation.block;
      if (block.given) judgeBlock(materialID, name, correlation, block, tc);
    }
  }

 private:
  std::string where(long materialID, const std::string& name, const Correlation& correlation) const {
    return table_ + " rows " + std::to_string(correlation.first) + " to " + std::to_string(correlation.last) +
           " of MaterialID " + std::to_string(materialID) + " in the materials database (the " + correlation.what +
           (name.empty() ? std::string() : " of " + name) + ")";
  }

  void judgeBlock(long materialID, const std::string& name, const Correlation& correlation,
                  const CorrelationBlock& block, double tc) {
    const bool lowGiven = block.tLow != kNotGiven;
    const bool highGiven = block.tHigh != kNotGiven;
    const double low = lowGiven ? block.temperature.toInternal(block.tLow) : kDefaultLow;
    const double high = highGiven ? block.temperature.toInternal(block.tHigh) : std::max(kDefaultHigh, low);
    const auto outside = [](double t) { return !(t >= kLowestTemperature && t <= kHighestTemperature); };
    if ((lowGiven && outside(low)) || (highGiven && outside(high)) || !(low <= high)) {
      faults_.push_back({"materials", where(materialID, name, correlation), "a range of " + shownKelvin(low) + " to " + shownKelvin(high),
                         "which is not a range of temperatures from " + shownKelvin(kLowestTemperature) + " to " +
                             shownKelvin(kHighestTemperature),
                         true});
      return;
    }
    const bool belowCritical = isLatentHeat(correlation) && tc != kNotGiven && tc > 0.0;
    for (int k = 0; k <= kIntervals; ++k) {
      const double t = low + (high - low) * k / kIntervals;
      if (belowCritical && t >= tc) break;
      double value = 0.0;
      if (!evaluateCorrelation(correlation, block, t, tc, value)) return;  // the data cannot give a value: not a bound's case
      if (value > 0.0 && std::isfinite(value)) continue;
      faults_.push_back({"materials", where(materialID, name, correlation),
                         formatGeneral(value) + " " + correlation.unit + " at " + shownKelvin(t),
                         "which is not above 0 over " + shownKelvin(low) + " to " +
                             shownKelvin(belowCritical ? std::min(high, tc) : high) + ", the range it is taken on" +
                             (belowCritical ? " below the critical temperature" : ""),
                         true});
      return;
    }
  }

  std::string table_;
  std::vector<ReferenceFault>& faults_;
};

// The rows every correlation's judgement needs, in one select per table.
std::string correlationRowsSql(const std::string& table) {
  std::string sql = "SELECT MaterialID, MaterialPropertyID, DoubleValue, ValueUOM FROM " + table +
                    " WHERE MaterialPropertyID IN (" + std::to_string(kMolecularWeight) + ", " +
                    std::to_string(kCriticalTemperature) + ")";
  for (const Correlation& correlation : kCorrelations)
    sql += " OR MaterialPropertyID BETWEEN " + std::to_string(correlation.first) + " AND " +
           std::to_string(correlation.last);
  return sql + " ORDER BY MaterialID";
}

void checkCorrelations(dao::Database& materials, std::vector<ReferenceFault>& faults) {
  std::map<long, std::string> names;
  if (!storedTableName(materials, "MaterialCommon").empty())
    forEachCheckRow(materials, "SELECT MaterialID, MaterialName FROM MaterialCommon", {},
                    [&](const dao::Statement& row) {
                      names[static_cast<long>(row.column(0).asInteger())] =
                          row.column(1).isNull() ? std::string() : row.column(1).asText();
                    });
  for (const char* table : kPropertyTables) {
    if (storedTableName(materials, table).empty()) continue;
    CorrelationJudge judge(table, faults);
    long current = 0;
    bool any = false;
    MaterialPropertyRows rows;
    const auto flush = [&] {
      if (any) judge.judge(current, names[current], rows);
      rows.clear();
    };
    forEachCheckRow(materials, correlationRowsSql(table), {}, [&](const dao::Statement& row) {
      const long materialID = static_cast<long>(row.column(0).asInteger());
      if (!any || materialID != current) {
        flush();
        current = materialID;
        any = true;
      }
      MaterialPropertyRow& property = rows[static_cast<long>(row.column(1).asInteger())];
      // A value that is no number is the column's own fault; here it is not given.
      const dao::Value value = row.column(2);
      property.doubleValue = value.isNumber() ? value.asReal() : kNotGiven;
      const dao::Value unit = row.column(3);
      property.valueUOM = unit.isNull() ? std::string() : unit.asText();
    });
    flush();
  }
}

// A reaction's heat per kilogram of its key component, as the react models take it.
void checkHeatsOfReaction(dao::Database& materials, std::vector<ReferenceFault>& faults) {
  if (storedTableName(materials, "ReactionTable").empty()) return;
  std::vector<SqlRow> reactions;
  forEachCheckRow(materials,
                  "SELECT ReactionID, HeatOfReaction, HeatOfReactionUOM, KeyComponentID FROM ReactionTable "
                  "WHERE typeof(HeatOfReaction) IN ('integer', 'real') AND HeatOfReaction IS NOT 1e35 "
                  "AND KeyComponentID > 0 ORDER BY ReactionID",
                  {}, [&](const dao::Statement& row) {
                    reactions.push_back({row.column(0), row.column(1), row.column(2), row.column(3)});
                  });
  for (const SqlRow& row : reactions) {
    const std::string unit = row[2].isNull() ? std::string() : trim(row[2].asText());
    if (!unit.empty() && findUnitIndex(unit) < 0) continue;  // its reader says the unit is unknown
    const double perMole = unit.empty() ? row[1].asReal() : convertUserToInternalUnits(unit, row[1].asReal(), 1.0, 1.0);
    if (!std::isfinite(perMole) || std::fabs(perMole) > kLargestEnergyPerMole) continue;  // refused as the column's
    const long key = static_cast<long>(row[3].asInteger());
    const std::shared_ptr<const PureComponentData> component = Materials::Instance()->GetPureComponentData(key);
    const double weight = component ? component->molecularWeight : kNotGiven;
    if (!(weight > 0.0) || weight == kNotGiven) continue;  // the key component's own faults say why
    const double perMass = perMole / weight;
    const std::optional<std::string> refusal = impossibleEnergyPerMass(perMass);
    if (!refusal) continue;
    faults.push_back({"materials", "ReactionTable.HeatOfReaction of the row ReactionID " + row[0].asText() +
                          " in the materials database",
                      shownFieldValue(row[1], unit),
                      "which is " + formatGeneral(perMass) + " J per kg of its key component " + std::to_string(key) +
                          ": " + *refusal,
                      true});
  }
}

}  // namespace

void checkLibraryFigures(dao::Database& materials, std::vector<ReferenceFault>& faults) {
  try {
    checkCorrelations(materials, faults);
  } catch (const dao::DaoException& e) {
    faults.push_back({"materials", "The correlations of the materials database", "", e.description(), true});
  }
  try {
    checkHeatsOfReaction(materials, faults);
  } catch (const dao::DaoException& e) {
    faults.push_back({"materials", "ReactionTable.HeatOfReaction in the materials database", "", e.description(), true});
  }
}

}  // namespace bw
