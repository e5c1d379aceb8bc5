#include "database/LibraryFigureCheck.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "database/CheckRows.h"
#include "database/ColumnClassMap.h"
#include "database/FieldDataLimits.h"
#include "database/SqlRows.h"
#include "foundation/NumericHelpers.h"
#include "foundation/TextHelpers.h"
#include "foundation/UnitsOfMeasure.h"
#include "platform/dao/DaoException.h"
#include "platform/dao/Database.h"
#include "platform/material/Materials.h"
#include "platform/material/PureComponentDataBuilder.h"

namespace bw {

namespace {

constexpr int kIntervals = 64;  // points a range is judged at, less one

const char* const kPropertyTables[] = {"ActualMaterialProperty", "PureCompsAMP", "InorganicsAMP", "SolidsAMP"};

constexpr long kMolecularWeight = 1;
constexpr long kConstantsOf = 469;  // the material whose constants a material takes
constexpr long kCriticalTemperature = 31;

std::string shownKelvin(double t) { return formatGeneral(t) + " K"; }

// An error about a row of the database.
ReferenceFault fault(const std::string& database, const std::string& where, const std::string& id,
                     const std::string& reason) {
  ReferenceFault made;
  made.database = database;
  made.where = where;
  made.id = id;
  made.reason = reason;
  return made;
}

// A fault of the map itself: a name it gives that its own tables do not hold.
ReferenceFault mapFault(const std::string& where, const std::string& name, const std::string& reason) {
  return fault("step", where, name, reason);
}

// One material's rows of a property table, the blocks' rows dropped where their unit is one
// the units table does not hold (the library then takes the block as not given, and says
// so when it reads the material).
MaterialPropertyRows usableRows(MaterialPropertyRows rows, const std::vector<PropertyCorrelation>& correlations) {
  for (const PropertyCorrelation& correlation : correlations) {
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
  CorrelationJudge(const std::string& table, const ColumnClassMap& classes, const ValueQuantity& temperature,
                   std::vector<ReferenceFault>& faults)
      : table_(table), classes_(classes), temperature_(temperature), faults_(faults) {}

  // `weighed`: a material of its own figures (a pure component or pseudocomponent), which the
  // runs weigh and count by its molecular weight.
  void judge(long materialID, const std::string& name, bool weighed, MaterialPropertyRows rows) {
    if (weighed) judgeMolecularWeight(materialID, name, rows);
    judgeUnits(materialID, name, rows);
    for (const PropertyCorrelation& correlation : classes_.correlations())
      judgeFirstElement(materialID, name, correlation, rows);
    PureComponentData data;
    readCorrelationBlocks(usableRows(rows, classes_.correlations()), data);
    for (const PropertyCorrelation& correlation : classes_.correlations()) {
      const CorrelationBlock* block = correlationBlockAt(data, correlation.first);
      const ValueQuantity* quantity = classes_.quantity(correlation.quantity);
      if (!block || !block->given) continue;
      judgeElements(materialID, name, correlation, rows);
      if (quantity) judgeBlock(materialID, name, correlation, *quantity, data, *block);
    }
  }

 private:
  std::string where(long materialID, const std::string& name, const PropertyCorrelation& correlation) const {
    return table_ + " rows " + std::to_string(correlation.first) + " to " + std::to_string(correlation.last) +
           " of MaterialID " + std::to_string(materialID) + " in the materials database (the " + correlation.meaning +
           (name.empty() ? std::string() : " of " + name) + ")";
  }

  // A material the runs weigh whose rows give no molecular weight and take their constants from
  // no other material's (property 469): no amount of it could be weighed or counted.
  void judgeMolecularWeight(long materialID, const std::string& name, const MaterialPropertyRows& rows) {
    if (rows.count(kConstantsOf)) return;
    const auto row = rows.find(kMolecularWeight);
    if (row != rows.end() && std::isfinite(row->second.doubleValue) && row->second.doubleValue != kNotGiven) return;
    faults_.push_back(fault("materials",
                            table_ + ".DoubleValue of MaterialID " + std::to_string(materialID) +
                                ", MaterialPropertyID 1 in the materials database (the molecular weight" +
                                (name.empty() ? std::string() : " of " + name) + ")",
                            row == rows.end() ? "no row" : "no value",
                            "which no amount of the material can be weighed or counted without"));
  }

  // Each unit a figure given is read by, not given (no row, NULL or blank): where a unit is
  // named for it, the run takes that one, told; else the figure cannot be read, an error.
  void judgeUnits(long materialID, const std::string& name, const MaterialPropertyRows& rows) {
    const auto given = [&](long property) {
      const auto row = rows.find(property);
      return row != rows.end() && std::isfinite(row->second.doubleValue) && row->second.doubleValue != kNotGiven;
    };
    for (const FigureUnit& unit : figureUnits()) {
      if (!given(unit.valueProperty)) continue;
      const auto row = rows.find(unit.property);
      if (row != rows.end() && !trim(row->second.valueUOM).empty()) continue;
      const bool constant = unit.property == unit.valueProperty;
      const PropertyCorrelation* correlation = nullptr;
      for (const PropertyCorrelation& c : classes_.correlations())
        if (c.first == unit.valueProperty) correlation = &c;
      if (!constant && !correlation) continue;  // a block the map gives no rows of is the map's to name
      std::string meaning;
      if (constant) classes_.propertyQuantity("MaterialProperty", std::to_string(unit.property), &meaning);
      const std::string where =
          constant ? table_ + ".ValueUOM of the row MaterialID " + std::to_string(materialID) + ", MaterialPropertyID " +
                         std::to_string(unit.property) + " in the materials database (the " +
                         (meaning.empty() ? "property " + std::to_string(unit.property) : meaning) +
                         (name.empty() ? std::string() : " of " + name) + ")"
                   : this->where(materialID, name, *correlation);
      const std::string id = constant             ? std::string("no unit")
                             : row == rows.end() ? "no row " + std::to_string(unit.property)
                                                 : "no unit in row " + std::to_string(unit.property);
      const std::string of = constant ? "which is the unit of its value"
                             : unit.temperature ? "which is the unit of the correlation's temperatures"
                                                : "which is the unit of the correlation's values";
      ReferenceFault made = fault("materials", where, id, of);
      if (unit.taken) {
        made.error = false;
        made.taken = "\"" + std::string(unit.taken) + "\" for that unit";
      } else {
        made.reason += ", which no unit stands in for: the library would read the figure in a unit it never meant";
      }
      faults_.push_back(std::move(made));
    }
  }

  // Rows of a correlation without its first element (moved to another property number, or
  // never given): the library takes the block as not given and an estimate in its place, and
  // the rows go unread. An error naming the rows and the element.
  void judgeFirstElement(long materialID, const std::string& name, const PropertyCorrelation& correlation,
                         const MaterialPropertyRows& rows) {
    const auto first = rows.find(correlation.first);
    if (first != rows.end() && std::isfinite(first->second.doubleValue) && first->second.doubleValue != kNotGiven)
      return;
    std::string given;
    for (auto row = rows.lower_bound(correlation.first + 1); row != rows.end() && row->first <= correlation.last;
         ++row) {
      const MaterialPropertyRow& value = row->second;
      const bool holds = (std::isfinite(value.doubleValue) && value.doubleValue != kNotGiven) ||
                         !trim(value.valueUOM).empty() || !trim(value.textValue).empty();
      if (holds) given += (given.empty() ? "" : ", ") + std::to_string(row->first);
    }
    if (given.empty()) return;
    faults_.push_back(fault("materials", where(materialID, name, correlation),
                            first == rows.end() ? "no row " + std::to_string(correlation.first)
                                                : "no value in row " + std::to_string(correlation.first),
                            "which is the correlation's first element, without which the library takes the "
                            "correlation as not given and its rows " + given + " go unread"));
  }

  // Each further element of a block the library reads, not given: where 0 is what its absence
  // means, a warning that the run takes it; else an error, as the library would compute with a
  // value the element never meant.
  void judgeElements(long materialID, const std::string& name, const PropertyCorrelation& correlation,
                     const MaterialPropertyRows& rows) {
    const int count = correlationElementCount(correlation.first);
    for (int element = 2; element <= count; ++element) {
      const std::optional<NotGivenElement> notGiven = notGivenElement(correlation.first, element);
      if (!notGiven) continue;
      const long property = correlation.first + element - 1;
      const auto row = rows.find(property);
      if (row != rows.end() && std::isfinite(row->second.doubleValue) && row->second.doubleValue != kNotGiven)
        continue;
      ReferenceFault made = fault("materials", where(materialID, name, correlation),
                                  row == rows.end() ? "no row " + std::to_string(property)
                                                    : "no value in row " + std::to_string(property),
                                  "which is the correlation's element " + std::to_string(element));
      if (notGiven->meant) {
        made.error = false;
        made.taken = notGiven->taken + " for that element";
      } else {
        made.reason += ", which has no meaning when not given: the library would compute with " + notGiven->taken +
                       " in its place";
      }
      faults_.push_back(std::move(made));
    }
  }

  void judgeBlock(long materialID, const std::string& name, const PropertyCorrelation& correlation,
                  const ValueQuantity& quantity, const PureComponentData& data, const CorrelationBlock& block) {
    const bool lowGiven = block.tLow != kNotGiven;
    const bool highGiven = block.tHigh != kNotGiven;
    const double low = lowGiven ? block.temperature.toInternal(block.tLow) : correlation.low;
    const double high = highGiven ? block.temperature.toInternal(block.tHigh) : std::max(correlation.high, low);
    const auto outside = [&](double t) { return temperature_.refusal(t).has_value(); };
    if ((lowGiven && outside(low)) || (highGiven && outside(high)) || !(low <= high)) {
      faults_.push_back(fault("materials", where(materialID, name, correlation),
                         "a range of " + shownKelvin(low) + " to " + shownKelvin(high),
                         "which is not a range of temperatures from " +
                             shownKelvin(temperature_.low.value_or(0.0)) + " to " +
                             shownKelvin(temperature_.high.value_or(0.0))));
      return;
    }
    const double tc = data.criticalTemperature;
    const bool belowCritical = correlation.belowCritical && tc != kNotGiven && tc > 0.0;
    // Only a fault shows it: every material is judged before each run.
    const auto range = [&] {
      return "; the correlation is taken on " + shownKelvin(low) + " to " +
             shownKelvin(belowCritical ? std::min(high, tc) : high) +
             (belowCritical ? ", below the critical temperature" : "");
    };
    for (int k = 0; k <= kIntervals; ++k) {
      const double t = low + (high - low) * k / kIntervals;
      if (belowCritical && t >= tc) break;
      double value = 0.0;
      if (!evaluateCorrelationAt(data, correlation.first, t, value)) {
        // The library would take an estimate, or nothing, in its place without a word.
        faults_.push_back(fault("materials", where(materialID, name, correlation), "no value at " + shownKelvin(t),
                           "which is none the library can compute with" +
                               std::string(tc == kNotGiven ? " (the material gives no critical temperature)" : "") +
                               range()));
        return;
      }
      const std::optional<std::string> refusal = quantity.refusal(value);
      if (!refusal) continue;
      faults_.push_back(fault("materials", where(materialID, name, correlation),
                         formatGeneral(value) + " " + quantity.unit + " at " + shownKelvin(t),
                         *refusal + range()));
      return;
    }
  }

  std::string table_;
  const ColumnClassMap& classes_;
  const ValueQuantity& temperature_;
  std::vector<ReferenceFault>& faults_;
};

// Whether a property row is one a correlation's judgement reads: the molecular weight, the
// critical temperature and the rows of each correlation, compared as numbers (as a select
// would compare the stored value).
bool judgedProperty(const dao::Value& property, const std::vector<PropertyCorrelation>& correlations) {
  if (!property.isNumber()) return false;
  const double id = property.asReal();
  if (id == kMolecularWeight || id == kCriticalTemperature || id == kConstantsOf) return true;
  static const std::vector<FigureUnit> units = figureUnits();
  for (const FigureUnit& unit : units)
    if (id == unit.property) return true;
  for (const PropertyCorrelation& correlation : correlations)
    if (id >= correlation.first && id <= correlation.last) return true;
  return false;
}

bool sameRows(const MaterialPropertyRows& a, const MaterialPropertyRows& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const auto& x, const auto& y) {
    return x.first == y.first &&
           std::bit_cast<std::uint64_t>(x.second.doubleValue) == std::bit_cast<std::uint64_t>(y.second.doubleValue) &&
           x.second.valueUOM == y.second.valueUOM && x.second.textValue == y.second.textValue &&
           x.second.integerValue == y.second.integerValue;
  });
}

// What the judgement of each material's correlations found, kept for the process: the
// materials database is read anew by every run (on a new connection, to a file each run
// writes), and a material's verdict follows from its rows, its name and the map's
// correlations and quantities, the gauge units' ambient pressure besides. A material is
// judged again when any of them changed; the whole memo is dropped when the map or the
// pressure did.
class CorrelationVerdicts {
 public:
  // Drops every verdict unless they were reached with these correlations and quantities.
  void judgeWith(const std::vector<PropertyCorrelation>& correlations, const ColumnClassMap& classes) {
    std::map<std::string, std::optional<ValueQuantity>> quantities;
    for (const PropertyCorrelation& correlation : correlations)
      quantities.emplace(correlation.quantity, quantityOf(classes, correlation.quantity));
    quantities.emplace("Temperature", quantityOf(classes, "Temperature"));
    const double ambient = getAmbientPressure();
    if (correlations == correlations_ && quantities == quantities_ &&
        std::bit_cast<std::uint64_t>(ambient) == std::bit_cast<std::uint64_t>(ambient_))
      return;
    verdicts_.clear();
    correlations_ = correlations;
    quantities_ = std::move(quantities);
    ambient_ = ambient;
  }

  // The faults of the material's rows of the table: those found before for the same name and
  // rows, else what `judge` adds to them.
  template <class Judge>
  const std::vector<ReferenceFault>& of(const std::string& table, long materialID, const std::string& name, long type,
                                        MaterialPropertyRows rows, Judge&& judge) {
    Verdict& verdict = verdicts_[{table, materialID}];
    if (verdict.judged && verdict.name == name && verdict.type == type && sameRows(verdict.rows, rows))
      return verdict.faults;
    if (verdicts_.size() > kMostKept) {  // runs that write new materials, one after another
      verdicts_.clear();
      return of(table, materialID, name, type, std::move(rows), std::forward<Judge>(judge));
    }
    verdict.judged = false;
    verdict.name = name;
    verdict.type = type;
    verdict.rows = rows;
    verdict.faults.clear();
    judge(std::move(rows), verdict.faults);
    verdict.judged = true;
    return verdict.faults;
  }

 private:
  static constexpr std::size_t kMostKept = 20000;
  static std::optional<ValueQuantity> quantityOf(const ColumnClassMap& classes, const std::string& name) {
    const ValueQuantity* quantity = classes.quantity(name);
    return quantity ? std::optional<ValueQuantity>(*quantity) : std::nullopt;
  }
  struct Verdict {
    bool judged = false;
    std::string name;
    long type = 0;
    MaterialPropertyRows rows;
    std::vector<ReferenceFault> faults;
  };
  std::vector<PropertyCorrelation> correlations_;
  std::map<std::string, std::optional<ValueQuantity>> quantities_;
  double ambient_ = 0.0;
  std::map<std::pair<std::string, long>, Verdict> verdicts_;
};

CorrelationVerdicts& correlationVerdicts() {
  static CorrelationVerdicts verdicts;
  return verdicts;
}

void checkCorrelations(dao::Database& materials, const ColumnClassMap& classes, std::vector<ReferenceFault>& faults) {
  const ValueQuantity* temperature = classes.quantity("Temperature");
  if (!temperature) {
    faults.push_back(mapFault("The quantities (ValueQuantity)", "Temperature", "which the map does not give"));
    return;
  }
  // A correlation the library does not evaluate, or of a quantity the map lacks, is the map's
  // fault, named once.
  std::vector<PropertyCorrelation> known;
  for (const PropertyCorrelation& correlation : classes.correlations()) {
    PureComponentData none;
    if (!correlationBlockAt(none, correlation.first)) {
      faults.push_back(mapFault("PropertyCorrelation.First of the row First " + std::to_string(correlation.first),
                                std::to_string(correlation.first),
                                "which is the first row of no correlation the material library evaluates"));
    } else if (!classes.quantity(correlation.quantity)) {
      faults.push_back(mapFault("PropertyCorrelation.Quantity of the row First " + std::to_string(correlation.first),
                                "\"" + correlation.quantity + "\"", "which is no quantity of ValueQuantity"));
    } else {
      known.push_back(correlation);
    }
  }
  if (known.empty()) return;
  std::map<long, std::string> names;
  std::map<long, long> types;  // a material of no master row is judged as no kind
  if (!storedTableName(materials, "MaterialCommon").empty())
    forEachCheckRow(materials, "SELECT MaterialID, MaterialName, MaterialTypeID FROM MaterialCommon", {},
                    [&](const dao::Statement& row) {
                      const long id = static_cast<long>(row.column(0).asInteger());
                      names[id] = row.column(1).isNull() ? std::string() : row.column(1).asText();
                      types[id] = materialTypeOfMaster(row.column(2).isNumber()
                                                           ? static_cast<long>(row.column(2).asInteger())
                                                           : -999999999);
                    });
  CorrelationVerdicts& verdicts = correlationVerdicts();
  verdicts.judgeWith(known, classes);
  for (const char* table : kPropertyTables) {
    if (storedTableName(materials, table).empty()) continue;
    long current = 0;
    bool any = false;
    MaterialPropertyRows rows;
    const auto flush = [&] {
      if (any) {
        const std::vector<ReferenceFault>& found =
            verdicts.of(table, current, names[current], types[current], std::move(rows),
                        [&](MaterialPropertyRows judged, std::vector<ReferenceFault>& into) {
                          const long type = types[current];
                          CorrelationJudge(table, classes, *temperature, into)
                              .judge(current, names[current], type == 1 || type == 5, std::move(judged));
                          for (ReferenceFault& found : into) found.material = current;
                        });
        faults.insert(faults.end(), found.begin(), found.end());
      }
      rows.clear();
    };
    forEachCheckRow(materials,
                    "SELECT MaterialID, MaterialPropertyID, DoubleValue, ValueUOM FROM " + dao::quoteIdentifier(table) +
                        " ORDER BY MaterialID",
                    {}, [&](const dao::Statement& row) {
                      if (!judgedProperty(row.column(1), known)) return;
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

// A component's molecular weight as the library reads it (its own rows or those its redirect
// names); none where it gives none or names no material.
std::optional<double> molecularWeightOf(long componentID) {
  const std::shared_ptr<const PureComponentData> component = Materials::Instance()->GetPureComponentData(componentID);
  if (!component || component->molecularWeight == kNotGiven || !(component->molecularWeight > 0.0)) return std::nullopt;
  return component->molecularWeight;
}

// A reaction's heat per kilogram of its key component, as the react models take it.
void checkHeatsOfReaction(dao::Database& materials, const ColumnClassMap& classes,
                          std::vector<ReferenceFault>& faults) {
  if (storedTableName(materials, "ReactionTable").empty()) return;
  const ValueQuantity* perMass = classes.quantity("EnergyPerMass");
  const ValueQuantity* perMoleBounds = classes.quantity("EnergyPerMole");
  if (!perMass || !perMoleBounds) {
    faults.push_back(mapFault("The quantities (ValueQuantity)", perMass ? "EnergyPerMole" : "EnergyPerMass",
                              "which the map does not give"));
    return;
  }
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
    if (perMoleBounds->refusal(perMole)) continue;  // refused as the column's
    const long key = static_cast<long>(row[3].asInteger());
    const std::optional<double> weight = molecularWeightOf(key);
    if (!weight) continue;  // the key component's own faults say why
    const double heat = perMole / *weight;
    const std::optional<std::string> refusal = refusedInQuantity(heat, *perMass);
    if (!refusal) continue;
    faults.push_back(fault("materials", "ReactionTable.HeatOfReaction of the row ReactionID " + row[0].asText() +
                          " in the materials database",
                      shownFieldValue(row[1], unit),
                      "which is " + formatGeneral(heat) + " J per kg of its key component " + std::to_string(key) +
                          ": " + *refusal));
    faults.back().table = "ReactionTable";
    faults.back().rowID = static_cast<long>(row[0].asInteger());
  }
}

}  // namespace

void checkLibraryFigures(dao::Database& materials, const ColumnClassMap& classes, std::vector<ReferenceFault>& faults) {
  try {
    checkCorrelations(materials, classes, faults);
  } catch (const dao::DaoException& e) {
    faults.push_back(fault("materials", "The correlations of the materials database", "", e.description()));
  }
  try {
    checkHeatsOfReaction(materials, classes, faults);
  } catch (const dao::DaoException& e) {
    faults.push_back(fault("materials", "ReactionTable.HeatOfReaction in the materials database", "", e.description()));
  }
}

}  // namespace bw
