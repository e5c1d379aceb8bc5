// The run's check of its references: every mapped id column of the step databases, the
// project database and the reference databases, judged once per read of the run's data. A
// fault about a row is told under the step the row belongs to: its own step database's, the
// step a project row names, the step whose operations use the unit or the emission-control
// path the row names, run the operation type it names or name in their fields the row of
// another kind it names (or the rows that one names in turn: a reaction coefficient's
// reaction, the reaction's set); a row that belongs to no step is told as such. A row of a
// reaction set, whatever check finds its fault, is told under every step of the run that
// names the set, and not at all where none does: only the steps that react it read it.

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "database/ColumnValueCheck.h"
#include "database/OperationDefaultsSet.h"
#include "database/DatabaseLocator.h"
#include "database/EngineRecordset.h"
#include "database/FieldDataLimits.h"
#include "database/FieldPlacementCheck.h"
#include "database/OperationFields.h"
#include "database/ReferenceCheck.h"
#include "database/ReferenceConnections.h"
#include "database/ReferenceTargets.h"
#include "database/ResultTextCheck.h"
#include "database/SqlRows.h"
#include "equipment/EquipmentUnit.h"
#include "foundation/EngineeringHelpers.h"
#include "foundation/EquipmentClassNames.h"
#include "foundation/TextHelpers.h"
#include "operations/framework/Operation.h"
#include "platform/dao/Database.h"
#include "platform/dao/Statement.h"
#include "platform/dao/Transaction.h"
#include "platform/host/DBConnectionMngr.h"
#include "recipe/SimulationReadSupport.h"
#include "recipe/Step.h"

namespace bw {

namespace {

constexpr long kReferenceError = 10001020;
constexpr long kReferencesUnread = 10001023;
constexpr long kNoStepError = 10001200;
constexpr long kReferenceDefault = 10001201;
constexpr long kNoStepDefault = 10001202;
constexpr long kPlantClass = 10001300;
constexpr long kAssociationUnread = 10001309;

using Texts = std::vector<std::pair<std::string, bool>>;

std::string databaseName(const std::string& schema) {
  if (schema == "project") return "Project database";
  if (schema == "equipment") return "Equipment database";
  if (schema == "materials") return "Materials database";
  if (schema == "catalog") return "Catalog database";
  return "Step database";
}

// The name of a step of the project that the run does not hold; empty when it has none or
// the id is a process's start element (at StepOrder 0), which is no step.
std::string projectStepName(long stepID) {
  dao::Database* project = getProjectDB();
  std::string name;
  if (project && project->IsOpen())
    guardDao([&] {
      const std::vector<SqlRow> rows =
          selectRows(*project,
                     "SELECT StepName FROM ProjectStep WHERE StepID = :pID AND StepID NOT IN "
                     "(SELECT StepID FROM StepToProcess WHERE StepOrder = 0)",
                     {{"pID", stepID}});
      if (!rows.empty() && !rows.front().front().isNull()) name = rows.front().front().asText();
    });
  return name;
}

// Whether the step uses the unit, or an operation of it a unit of the pool the id names.
bool usesUnit(const Step& step, long unitID) {
  for (int i = 0; i < step.getEquipmentUnitCount(); ++i)
    if (const EquipmentUnit* unit = step.getEquipmentUnit(i); unit && unit->getId() == unitID) return true;
  for (int i = 0; i < step.getOperationCount(); ++i) {
    const Operation* operation = step.getOperation(i);
    for (int u = 0; operation && u < operation->getEquipmentUnitCount(); ++u)
      if (operation->getRequestedId(u) == unitID) return true;
  }
  return false;
}

constexpr long kEmissionPathField = 100299;

// Whether the query finds a row; a database that cannot be read finds none.
bool findsRow(dao::Database* database, const std::string& sql,
              const std::vector<std::pair<std::string, dao::Value>>& parameters) {
  bool found = false;
  if (database && database->IsOpen())
    guardDao([&] { found = !selectRows(*database, sql, parameters).empty(); });
  return found;
}

// Whether the equipment database holds the unit.
bool unitExists(ReferenceJudge& judge, long unitID) {
  return findsRow(judge.targets().database("equipment"),
                  "SELECT 1 FROM ActualEquipment WHERE ActualEquipmentID = :pUnit LIMIT 1", {{"pUnit", unitID}});
}

// Whether a unit field of the step's operations names the unit, as stored: a unit whose own
// row is at fault may be one the operations could not take.
bool namesUnit(const Step& step, long unitID) {
  return findsRow(getStepDB(static_cast<unsigned long>(step.getId())),
                  "SELECT 1 FROM TblFieldData f JOIN FieldTypeReference r ON r.FieldTypeID = f.FieldTypeID "
                  "WHERE r.RefersTo = 'Equipment' AND f.LongValue = :pUnit LIMIT 1",
                  {{"pUnit", unitID}});
}

// Whether an operation of the step names the emission-control path in its own parameters.
bool namesPath(const Step& step, long pathID) {
  return findsRow(getStepDB(static_cast<unsigned long>(step.getId())),
                  "SELECT 1 FROM TblFieldData WHERE FieldTypeID = :pField AND LongValue = :pPath LIMIT 1",
                  {{"pField", kEmissionPathField}, {"pPath", pathID}});
}

// The units whose default emission-control path the path is.
std::vector<long> unitsOfDefaultPath(long pathID) {
  dao::Database* project = getProjectDB();
  std::vector<long> units;
  if (project && project->IsOpen())
    guardDao([&] {
      for (const SqlRow& row : selectRows(
               *project, "SELECT EquipmentID FROM [PREFER-DefaultECP] WHERE EmissionControlPathID = :pPath ORDER BY rowid",
               {{"pPath", pathID}}))
        if (row.front().type() == dao::Value::Type::Integer) units.push_back(static_cast<long>(row.front().asInteger()));
    });
  return units;
}

// Where a fault of a shared database is told: the step of the run it belongs to (or, for a
// step the run does not hold, that step's name), or none.
struct Owner {
  Step* step = nullptr;
  std::string name;
};

// Whether an operation of the step is of the type.
bool runsOperationType(const Step& step, long typeID) {
  for (int i = 0; i < step.getOperationCount(); ++i)
    if (const Operation* operation = step.getOperation(i); operation && operation->getOperationTypeId() == typeID)
      return true;
  return false;
}

// Whether a field of the step's operations names the row of the kind.
bool fieldNames(const Step& step, const std::string& kind, long id) {
  return findsRow(getStepDB(static_cast<unsigned long>(step.getId())),
                  "SELECT 1 FROM TblFieldData f JOIN FieldTypeReference r ON r.FieldTypeID = f.FieldTypeID "
                  "WHERE r.RefersTo = :pKind AND f.LongValue = :pID LIMIT 1",
                  {{"pKind", kind}, {"pID", static_cast<long long>(id)}});
}

Owner ownerOf(const ReferenceFault& fault, const std::vector<Step*>& steps, ReferenceJudge& judge) {
  for (long id : fault.steps) {
    for (Step* step : steps)
      if (step && step->getId() == id) return {step, step->getName()};
    if (std::string name = projectStepName(id); !name.empty()) return {nullptr, name};
  }
  const auto stepUsing = [&](long unitID) -> Step* {
    for (Step* step : steps)
      if (step && usesUnit(*step, unitID)) return step;
    // A unit the operations could not take (its own row at fault) is the step's that names it.
    if (unitExists(judge, unitID))
      for (Step* step : steps)
        if (step && namesUnit(*step, unitID)) return step;
    return nullptr;
  };
  for (long id : fault.units)
    if (Step* step = stepUsing(id)) return {step, step->getName()};
  for (long path : fault.paths) {
    for (Step* step : steps)
      if (step && namesPath(*step, path)) return {step, step->getName()};
    for (long unit : unitsOfDefaultPath(path))
      if (Step* step = stepUsing(unit)) return {step, step->getName()};
  }
  // A row of another kind belongs to the first step that runs it (an operation type) or
  // whose fields name it (a reaction set), else to the step of the rows it names in turn (a
  // coefficient's reaction, the reaction's set).
  std::vector<std::pair<std::string, long>> named = fault.named;
  std::set<std::pair<std::string, long>> seen;
  for (std::size_t i = 0; i < named.size(); ++i) {
    const auto [kind, id] = named[i];
    if (!seen.insert(named[i]).second) continue;
    for (Step* step : steps) {
      if (!step) continue;
      if (kind == "ProjectStep" ? step->getId() == id
          : kind == "Equipment" ? usesUnit(*step, id)
          : kind == "EmissionControlPath" ? namesPath(*step, id)
          : kind == "OperationType" ? runsOperationType(*step, id)
                                   : fieldNames(*step, kind, id))
        return {step, step->getName()};
    }
    for (const std::pair<std::string, long>& further : rowsNamedBy(judge, kind, id)) named.push_back(further);
  }
  return {};
}

// A row of a reaction set (the set, its reactions, their coefficients and adsorption rows) is
// read by the operations whose fields name the set and by none else: its fault is told under
// each step of the run that names it, and under none where no step does. None for a row of no
// reaction set.
std::optional<std::vector<Step*>> reactionSetReaders(const ReferenceFault& fault, const std::vector<Step*>& steps,
                                                     ReferenceJudge& judge) {
  std::vector<std::pair<std::string, long>> named;
  if (fault.rowID && !fault.table.empty())
    if (std::string kind = judge.map().kindOfTable(fault.database, fault.table); !kind.empty())
      named.emplace_back(std::move(kind), *fault.rowID);
  named.insert(named.end(), fault.named.begin(), fault.named.end());
  std::set<std::pair<std::string, long>> seen;
  std::set<long> sets;
  for (std::size_t i = 0; i < named.size(); ++i) {
    const auto [kind, id] = named[i];
    if (!seen.insert(named[i]).second) continue;
    if (kind == "ReactionSet") {
      sets.insert(id);
      continue;
    }
    for (const std::pair<std::string, long>& further : rowsNamedBy(judge, kind, id)) named.push_back(further);
  }
  // A row cut off from its set belongs to no set (and so to no step).
  const ReferenceKindTarget* target = judge.map().target("ReactionSet");
  std::erase_if(sets, [&](long set) {
    return !target || !findsRow(judge.targets().database(target->database),
                                "SELECT 1 FROM " + dao::quoteIdentifier(target->table) + " WHERE " +
                                    dao::quoteIdentifier(target->keyColumn) + " = :pID LIMIT 1",
                                {{"pID", static_cast<long long>(set)}});
  });
  if (sets.empty()) return std::nullopt;
  std::vector<Step*> readers;
  for (Step* step : steps) {
    if (!step) continue;
    for (long set : sets)
      if (fieldNames(*step, "ReactionSet", set)) {
        readers.push_back(step);
        break;
      }
  }
  return readers;
}

// Which steps of the project read each material, as the rows name it: a step's fields and its
// own columns that name materials, with the components of the mixtures named, the components
// of the reactions of the reaction sets its fields name, and the material whose constants a
// material's rows take (property 469), each in turn. A material the project's own rows name
// (a default's gas, a device's component, a process's product), one the engine takes by its
// id, and one no step's rows name, may be read by any step: a fault of those is told as any
// other.
class MaterialReaders {
  // The materials the engine takes by their ids in any step: the oxygen and nitrogen of the
  // air it makes, the water it cleans and dries with.
  static constexpr long kEngineMaterials[] = {11450, 11488, 11507};

 public:
  explicit MaterialReaders(ReferenceJudge& judge) {
    dao::Database* project = getProjectDB();
    dao::Database* materials = judge.targets().database("materials");
    dao::Database* map = judge.targets().database("step");
    if (!project || !project->IsOpen() || !materials || !materials->IsOpen() || !map || !map->IsOpen()) return;
    // A step database that cannot be read leaves every material judged for every run: the
    // step's own run says why it cannot be read.
    try {
      std::map<long, std::set<long>> named;  // step -> materials its rows name
      std::map<long, std::set<long>> sets;   // step -> reaction sets its fields name
      // A process's start element (at StepOrder 0) is no step.
      for (const SqlRow& row : selectRows(*project,
                                          "SELECT StepID FROM ProjectStep WHERE StepID NOT IN (SELECT StepID FROM "
                                          "StepToProcess WHERE StepOrder = 0)",
                                          {})) {
        const long stepID = static_cast<long>(row[0].asInteger());
        dao::Database* step = getStepDB(static_cast<unsigned long>(stepID));
        dao::Database own;
        if (!step || !step->IsOpen()) {
          std::string path = getStepDBPath(static_cast<unsigned long>(stepID));
          if (path.empty()) path = getProjectDirectory() + dblayout::stepDatabaseFile(static_cast<unsigned long>(stepID));
          own.OpenToQuery(path);
          step = &own;
        }
        for (const SqlRow& id : selectRows(*step,
                                           "SELECT r.RefersTo, f.LongValue FROM TblFieldData f JOIN FieldTypeReference r "
                                           "ON r.FieldTypeID = f.FieldTypeID WHERE r.RefersTo IN ('Material', "
                                           "'ReactionSet') AND f.LongValue IS NOT NULL",
                                           {}))
          (id[0].asText() == "Material" ? named : sets)[stepID].insert(static_cast<long>(id[1].asInteger()));
        for (const long id : namedBy(*step, *map, "step")) named[stepID].insert(id);
      }
      byAny_ = namedBy(*project, *map, "project");
      byAny_.insert(std::begin(kEngineMaterials), std::end(kEngineMaterials));
      const Held held(*materials);
      byAny_ = held.closure(byAny_);
      for (auto& [stepID, ids] : named) {
        for (const long set : sets[stepID])
          if (const auto found = held.ofSet.find(set); found != held.ofSet.end())
            ids.insert(found->second.begin(), found->second.end());
        for (const long id : held.closure(ids)) byStep_[id].insert(stepID);
      }
      known_ = true;
    } catch (const std::exception&) {
      byAny_.clear();
      byStep_.clear();
    }
  }

  // The steps of the run that read the material; none where any step may read it.
  std::optional<std::vector<Step*>> of(long material, const std::vector<Step*>& steps) const {
    if (!known_ || byAny_.count(material)) return std::nullopt;
    const auto found = byStep_.find(material);
    if (found == byStep_.end()) return std::nullopt;
    std::vector<Step*> readers;
    for (Step* step : steps)
      if (step && found->second.count(step->getId())) readers.push_back(step);
    return readers;
  }

 private:
  // The materials the database's own columns name, as the map (ColumnReference) gives them.
  static std::set<long> namedBy(dao::Database& database, dao::Database& map, const char* schema) {
    std::set<long> ids;
    const std::vector<SqlRow> columns =
        selectRows(map,
                   "SELECT DISTINCT TableName, ColumnName FROM ColumnReference WHERE DatabaseName = :pDb AND "
                   "RefersTo = 'Material'",
                   {{"pDb", std::string(schema)}});
    for (const SqlRow& column : columns) {
      const std::string table = column[0].asText(), name = column[1].asText();
      if (storedTableName(database, table).empty()) continue;
      for (const SqlRow& id :
           selectRows(database, "SELECT DISTINCT CAST(" + dao::quoteIdentifier(name) + " AS INTEGER) FROM " +
                                    dao::quoteIdentifier(table) + " WHERE " + dao::quoteIdentifier(name) + " IS NOT NULL",
                      {}))
        ids.insert(static_cast<long>(id[0].asInteger()));
    }
    return ids;
  }

  // The materials' own ties: a mixture's components, a material's constants material, a
  // reaction set's components.
  struct Held {
    std::map<long, std::set<long>> of;
    std::map<long, std::set<long>> ofSet;
    explicit Held(dao::Database& materials) {
      const auto add = [&](std::map<long, std::set<long>>& to, const std::string& sql) {
        if (sql.empty()) return;
        for (const SqlRow& row : selectRows(materials, sql, {}))
          if (row[0].isNumber() && row[1].isNumber())
            to[static_cast<long>(row[0].asInteger())].insert(static_cast<long>(row[1].asInteger()));
      };
      const auto tableHas = [&](const char* table) { return !storedTableName(materials, table).empty(); };
      if (tableHas("MaterialComposition")) add(of, "SELECT MaterialID, ComponentID FROM MaterialComposition");
      for (const char* table : {"ActualMaterialProperty", "PureCompsAMP", "InorganicsAMP", "SolidsAMP"})
        if (tableHas(table))
          add(of, std::string("SELECT MaterialID, IntegerValue FROM ") + table + " WHERE MaterialPropertyID = 469");
      if (tableHas("ReactionTable")) {
        add(ofSet, "SELECT ReactionDataSetID, KeyComponentID FROM ReactionTable");
        if (tableHas("RxnCoeffTable"))
          add(ofSet,
              "SELECT r.ReactionDataSetID, c.ComponentID FROM ReactionTable r JOIN RxnCoeffTable c ON c.ReactionID = "
              "r.ReactionID");
      }
    }
    std::set<long> closure(std::set<long> ids) const {
      std::vector<long> open(ids.begin(), ids.end());
      while (!open.empty()) {
        const long id = open.back();
        open.pop_back();
        if (const auto found = of.find(id); found != of.end())
          for (const long next : found->second)
            if (ids.insert(next).second) open.push_back(next);
      }
      return ids;
    }
  };

  bool known_ = false;
  std::set<long> byAny_;
  std::map<long, std::set<long>> byStep_;  // material -> the steps reading it
};

// `stepName` names the step the row belongs to; a table that cannot be read is told under
// `runStep`, the step whose references went unchecked.
std::string faultText(const ReferenceFault& fault, const std::optional<std::string>& stepName,
                      const std::string& runStep) {
  if (fault.id.empty()) return formatErrorMessage(kReferencesUnread, runStep, fault.where, fault.reason);
  if (!fault.error)
    return stepName ? formatErrorMessage(kReferenceDefault, *stepName, fault.where, fault.id + ", " + fault.reason,
                                         fault.taken)
                    : formatErrorMessage(kNoStepDefault, databaseName(fault.database), fault.where,
                                         fault.id + ", " + fault.reason, fault.taken);
  return stepName ? formatErrorMessage(kReferenceError, *stepName, fault.where, fault.id, fault.reason)
                  : formatErrorMessage(kNoStepError, databaseName(fault.database), fault.where, fault.id, fault.reason);
}

// The classes of the plant's own among the units each step uses (its own and its operations',
// with their agitators and jackets), each told once a run, under the first step that uses it.
// A class whose name no unit can be known by is an error instead: a field's unit is told by the
// check of the field, an agitator or jacket, which no field names, here under `texts`.
void noteClassesOfThePlant(const std::vector<Step*>& steps, std::map<Step*, Texts>& texts) {
  std::set<std::string> told;
  std::set<long> faulted;
  for (Step* step : steps) {
    if (!step) continue;
    std::vector<std::string> notes;
    const auto note = [&](const EquipmentUnit* unit) {
      if (!unit || !classNameFault(unit->getClassName(), unit->getEquipmentClassId()).empty() ||
          isKnownClassName(unit->getClassName()))
        return;
      if (!told.insert(toUpperAscii(unit->getClassName())).second) return;
      notes.push_back(formatErrorMessage(kPlantClass, step->getName(), unit->getClassName(), unit->getTag(),
                                         unit->getUnitType()));
    };
    // A unit with its agitator and its jacket or coil.
    const auto noteWithAssociated = [&](const EquipmentUnit* unit) {
      note(unit);
      for (int a = 0; unit && a < unit->getAssociatedUnitCount(); ++a) {
        const EquipmentUnit* associated = unit->getAssociatedUnit(a);
        note(associated);
        if (!associated || !faulted.insert(associated->getId()).second) continue;
        const std::string fault = classNameFault(associated->getClassName(), associated->getEquipmentClassId());
        if (!fault.empty())
          texts[step].emplace_back(formatErrorMessage(kReferenceError, step->getName(),
                                                      "AssociatedEquipment of " + unit->getTag(),
                                                      associated->getTag(), "whose " + fault),
                                   true);
        // A unit is read beside another only as its agitator or its jacket or coil.
        else if (!(associated->getClassRoles() & (class_role::kAgitator | class_role::kHeatingDevice)))
          texts[step].emplace_back(formatErrorMessage(kAssociationUnread, step->getName(), associated->getTag(),
                                                      unit->getTag(), associated->getClassName()),
                                   false);
      }
    };
    for (int i = 0; i < step->getEquipmentUnitCount(); ++i) noteWithAssociated(step->getEquipmentUnit(i));
    for (int i = 0; i < step->getOperationCount(); ++i)
      if (const Operation* operation = step->getOperation(i))
        for (int u = 0; u < operation->getEquipmentUnitCount(); ++u) noteWithAssociated(operation->getEquipmentUnit(u));
    step->setClassNotes(std::move(notes));
  }
}

}  // namespace

void simread::checkRunReferences(const std::vector<Step*>& steps) {
  Step* first = nullptr;
  for (Step* step : steps)
    if (step && !first) first = step;
  std::map<Step*, Texts> texts;
  std::set<Step*> tooLong;  // the steps whose check found a text too long for the results
  // Each file read in one transaction for the whole check: its many small selects take no
  // lock each and see one state of it.
  std::vector<std::shared_ptr<dao::Database>> references;  // outlive their reads
  std::vector<std::unique_ptr<dao::ReadTransaction>> reads;
  const auto holdReads = [&](dao::Database* database) {
    if (database) reads.push_back(std::make_unique<dao::ReadTransaction>(database, true));
  };
  const auto holdReferenceReads = [&](dao::Database* database) {
    for (const std::shared_ptr<dao::Database>& kept : keptReferenceConnections())
      if (kept.get() == database) {
        references.push_back(kept);
        holdReads(database);
      }
  };
  std::optional<MaterialReaders> materialReaders;  // read once, where a fault of a material needs them
  holdReads(getProjectDB());
  for (Step* step : steps)
    if (step) holdReads(getStepDB(static_cast<unsigned long>(step->getId())));
  for (Step* step : steps) {
    if (!step) continue;
    dao::Database* database = getStepDB(static_cast<unsigned long>(step->getId()));
    ReferenceJudge* judge = ReferenceCheckScope::judgeFor(database);
    std::optional<ReferenceJudge> own;
    if (!judge) judge = &own.emplace(database);
    if (step == first)
      for (const char* name : {"equipment", "materials", "catalog"})
        holdReferenceReads(judge->targets().database(name));
    Texts& ownTexts = texts[step];
    const auto add = [&](Texts& to, const ReferenceFault& fault, const std::optional<std::string>& stepName) {
      to.emplace_back(faultText(fault, stepName, step->getName()), fault.error);
    };
    // A step database made before the engine kept these tables in it: one call mends it.
    const std::string notHeld = "the step database holds none that can be read (a step database of an earlier "
                                "version: `upgrade " + std::to_string(step->getId()) + "` brings it up to date)";
    // Without its map a step's references go unchecked: that is no clean run.
    if (!judge->map().loaded() || judge->map().columns().empty())
      add(ownTexts,
          {"step", "The reference map (ColumnReference)", "", notHeld, true,
           {}, {}, {}, {}, {}},
          step->getName());
    // Without its quantities a value given without a unit goes unbounded.
    if (!FieldQuantities::of(database))
      add(ownTexts,
          {"step", "The field types' quantities (FieldTypeQuantity)", "", notHeld,
           true, {}, {}, {}, {}, {}},
          step->getName());
    // Without its record of operation fields a value not given goes unjudged.
    if (database && !OperationFields::of(database))
      add(ownTexts,
          {"step", "The record of operation fields (OperationField)", "", notHeld,
           true, {}, {}, {}, {}},
          step->getName());
    for (const ReferenceFault& fault : checkColumnReferences(*judge, {"step"})) add(ownTexts, fault, step->getName());
    if (database)
      for (const ReferenceFault& fault : checkFieldPlacement(*database)) add(ownTexts, fault, step->getName());
    // Types and values are told under the step whose check found them: the shared databases'
    // under the run's first step, which judges them once.
    const std::vector<std::string> judged = step == first ? std::vector<std::string>{"step", "project", "equipment",
                                                                                      "materials", "catalog"}
                                                          : std::vector<std::string>{"step"};
    // A shared row of a reaction set, or of a material's figures, is its readers' to answer for.
    const auto tell = [&](const ReferenceFault& fault) -> std::vector<Step*> {
      if (fault.database != "step" && !fault.id.empty() && fault.material) {
        if (!materialReaders) materialReaders.emplace(*judge);
        if (const std::optional<std::vector<Step*>> readers = materialReaders->of(*fault.material, steps)) {
          for (Step* reader : *readers) add(texts[reader], fault, reader->getName());
          return *readers;
        }
      }
      if (fault.database != "step" && !fault.id.empty())
        if (const std::optional<std::vector<Step*>> readers = reactionSetReaders(fault, steps, *judge)) {
          for (Step* reader : *readers) add(texts[reader], fault, reader->getName());
          return *readers;
        }
      add(ownTexts, fault, step->getName());
      return {step};
    };
    for (const ReferenceFault& fault : checkColumnClasses(*judge, judged)) tell(fault);
    // A text too long for its results column, before anything is simulated to be written there.
    for (const ReferenceFault& fault : checkResultTexts(*judge, judged))
      for (Step* teller : tell(fault))
        if (!fault.id.empty()) tooLong.insert(teller);
    if (step != first) continue;
    // The settings among the operation defaults, once for the run.
    for (const ReferenceFault& fault : checkDefaultSettings()) add(ownTexts, fault, std::nullopt);
    // The shared databases once, each fault under the step its row belongs to; the run's
    // first step counts those of steps it does not hold and of rows of no step.
    for (const ReferenceFault& fault : checkColumnReferences(*judge, {"project", "equipment", "materials", "catalog"})) {
      if (const std::optional<std::vector<Step*>> readers = reactionSetReaders(fault, steps, *judge)) {
        for (Step* reader : *readers) add(texts[reader], fault, reader->getName());
        continue;
      }
      const Owner owner = ownerOf(fault, steps, *judge);
      add(texts[owner.step ? owner.step : first], fault,
          owner.name.empty() ? std::nullopt : std::optional<std::string>(owner.name));
    }
  }
  noteClassesOfThePlant(steps, texts);
  for (auto& [step, faults] : texts) step->setReferenceFaults(std::move(faults), tooLong.count(step) > 0);
}

}  // namespace bw
