#include "database/ReferenceTargets.h"

#include <cmath>

#include "database/CheckRows.h"
#include "database/DatabaseLocator.h"
#include "database/DeviceKinds.h"
#include "database/EngineRecordset.h"
#include "database/MaterialReferences.h"
#include "database/ReferenceConnections.h"
#include "database/SqlRows.h"
#include "foundation/EquipmentClassNames.h"
#include "foundation/TextHelpers.h"
#include "platform/dao/Database.h"
#include "platform/dao/Statement.h"

namespace bw {

namespace {

constexpr long kMissingMarker = -999999999;

using Severity = ReferenceRule::Severity;

const char* typeWord(const std::string& unitType) {
  if (unitType == "Batch") return "batch unit";
  if (unitType == "Continuous") return "continuous unit";
  return "continuous storage";
}

MaterialKind materialKindOf(const ReferenceRule& rule) {
  if (rule.allows("Pure")) return MaterialKind::PureComponent;
  if (rule.allows("Utility")) return MaterialKind::Utility;
  if (rule.allows("Gas")) return MaterialKind::Gas;
  return MaterialKind::Any;
}

// The id a stored value gives, when it is a whole number.
std::optional<long> idOf(const dao::Value& value) {
  if (value.type() == dao::Value::Type::Integer) return static_cast<long>(value.asInteger());
  if (value.type() == dao::Value::Type::Real) {
    const double real = value.asReal();
    if (std::isfinite(real) && real == std::floor(real) && std::fabs(real) < 2147483648.0)
      return static_cast<long>(real);
  }
  return std::nullopt;
}

// The kind a field listing only classes of `kinds` asks for, as a refusal names it.
std::string kindWord(std::uint32_t kinds) {
  if (kinds & class_role::kPackedColumn) return "a chromatography column";
  if (kinds & class_role::kCentrifuge) return "a centrifuge";
  return "a vent condenser";
}

// What a refusal of a class adds: the classes the field takes, or where they are listed when
// they are too many to read in a message.
std::string acceptedClasses(const std::vector<std::string>& classes) {
  constexpr std::size_t kMostListed = 8;
  if (classes.size() > kMostListed)
    return std::string(" (the classes it takes are listed in ") + kClassNamesSection + ")";
  std::string list;
  for (std::size_t i = 0; i < classes.size(); ++i)
    list += (i == 0 ? "" : i + 1 == classes.size() ? " or " : ", ") + ("\"" + classes[i] + "\"");
  return " (it takes " + list + (kindRolesListed(classes) ? ")" : ", or a class of the plant's own)");
}

}  // namespace

std::string classNameFault(const std::string& className, long classID) {
  // A class is known by its whole name: a blank around a name the engine gives a role would
  // make it a class of the plant's own and drop that role in silence.
  if (trim(className).empty())
    return "class " + std::to_string(classID) + " has " + (className.empty() ? "no name" : "a name of blanks only") +
           ", where a unit's class is known by its name (" + kClassNamesSection + " lists those the engine knows)";
  if (const std::string_view near = nearClassName(className); !near.empty())
    return "class " + std::to_string(classID) + " is named \"" + className + "\", which is \"" + std::string(near) +
           "\" with blanks around it; a class is known by its whole name";
  return {};
}

namespace {

// `classRow`: the unit's class row was found (a missing one is told by the check of the unit's
// own row). A reference that asks for no kind or class of unit (a property row's unit) reads no
// class: its name is judged where a unit is used.
std::string kindRefusal(const ReferenceRule& rule, const std::string& unitType, const std::string& className,
                        long classID, const std::string& tag, const std::string& refusal, bool classRow) {
  if (classRow && (!rule.kinds.empty() || !rule.classes.empty()))
    if (const std::string fault = classNameFault(className, classID); !fault.empty())
      return "the unit " + tag + ", whose " + fault;
  const bool bufferTank = isBufferTankClassName(className);
  bool fits = rule.kinds.empty();
  if (equalsIgnoreCase(unitType, "ContinuousStorage")) {
    fits = fits || rule.allows("Storage");
  } else {
    const bool batch = equalsIgnoreCase(unitType, "Batch") || bufferTank;
    const bool continuous = equalsIgnoreCase(unitType, "Continuous") || bufferTank;
    fits = fits || (batch && rule.allows("Batch")) || (continuous && rule.allows("Continuous")) ||
           (rule.allows("Device") && isDeviceClass(classID));
  }
  const std::string unit = "the " + std::string(typeWord(unitType)) + " " + tag;
  const bool vowel = !className.empty() && std::string("AEIOUaeiou").find(className.front()) != std::string::npos;
  const std::string ofClass = (vowel ? ", an " : ", a ") + className;
  if (!fits && rule.kinds.size() == 1 && rule.allows("Device"))
    return unit + ofClass + ", a class with no emission-control drop-down row (FlashEmissionControlList or "
                            "VaporEmissionControlList), so no emission-control device";
  if (!fits) return unit + ", " + refusal;
  // The classes the field lists are all it takes of the classes the engine gives a role; a
  // class of the plant's own is a unit of its type, which fits. A unit whose class row is
  // missing is told by the check of its own row.
  if (rule.classes.empty()) return {};
  if (!isKnownClassName(className)) {
    // A field listing only classes of a kind (a chromatography column, a centrifuge, a vent
    // condenser) takes a class of the plant's own only in that kind, which its drop-down rows
    // alone can give it.
    const std::uint32_t kinds = kindRolesListed(rule.classes);
    // Drop-down rows make a vent condenser at most: only then are they read.
    if (!kinds || ((kinds & class_role::kVentCondenser) && (dropDownRoles(classID) & kinds))) return {};
    return unit + ofClass + ", a class of the plant's own that no drop-down row makes " + kindWord(kinds) + ", " +
           refusal + acceptedClasses(rule.classes);
  }
  for (const std::string& name : rule.classes)
    if (equalsIgnoreCase(name, className)) return {};
  return unit + ofClass + ", " + refusal + acceptedClasses(rule.classes);
}

}  // namespace

std::string unitKindRefusal(const ReferenceRule& rule, const std::string& unitType, const std::string& className,
                            long classID, const std::string& tag, const std::string& refusal) {
  return kindRefusal(rule, unitType, className, classID, tag, refusal, true);
}

std::string poolRefusal(const std::string& tag) { return "the pool " + tag + ", where one unit is needed"; }

std::string poolMemberRefusal(const ReferenceRule& rule, const std::string& poolTag, const std::string& unitType,
                              const std::string& className, long classID, const std::string& tag,
                              const std::string& refusal) {
  // A pool stands for units one of which a batch occupies: an inventory location is never
  // occupied, so the pool could not tell whether it is free.
  if (isInventoryLocationClassName(className))
    return "the pool " + poolTag + ", whose member " + tag + " is an inventory location, which no pool can hold";
  const std::string why = unitKindRefusal(rule, unitType, className, classID, tag, refusal);
  return why.empty() ? why : "the pool " + poolTag + ", whose member is " + why;
}

ReferenceTargets::ReferenceTargets(const ReferenceMap& map, dao::Database* stepDatabase)
    : map_(map), step_(stepDatabase) {}

ReferenceTargets::~ReferenceTargets() = default;

dao::Database* ReferenceTargets::database(const std::string& name) {
  if (name == "step") return step_;
  if (name == "project") return getProjectDB();
  if (const auto kept = libraries_.find(name); kept != libraries_.end()) return kept->second.get();
  const std::string path = name == "equipment"   ? getEquipDBPath()
                           : name == "materials" ? getMaterialsDBPath()
                           : name == "catalog"   ? getCatEquipDBPath()
                                                 : std::string();
  std::shared_ptr<dao::Database> connection;
  if (!path.empty()) {
    try {
      connection = keptReferenceConnection(path, true);
    } catch (const dao::DaoException&) {
      // A file the run cannot open is reported by the reader that needs it.
    }
  }
  libraries_[name] = connection;
  return connection.get();
}

std::string ReferenceTargets::noun(const std::string& kind) const {
  const ReferenceKindTarget* target = map_.target(kind);
  return target && !target->noun.empty() ? target->noun : "row of its kind";
}

ReferenceVerdict ReferenceTargets::judge(const ReferenceRule& rule, const dao::Value& value,
                                         const std::string& refusal) {
  if (!rule.namesARow()) return {};
  const std::optional<long> id = idOf(value);
  const bool empty = value.isNull() || (id && (*id == kMissingMarker || *id == rule.noneValue));
  if (empty)
    return {rule.empty, rule.refersTo == "Material" ? noMaterialReason(materialKindOf(rule))
                                                    : "which names no " + noun(rule.refersTo)};
  // -1 is the stored queries' "every row": never an id of one.
  if (!id || *id == -1) return {rule.missing, "which is not a real id"};
  const std::string fault = rowFault(rule, *id, refusal);
  if (fault.empty()) return {};
  return {rule.missing, fault};
}

std::string ReferenceTargets::rowFault(const ReferenceRule& rule, long id, const std::string& refusal) {
  if (rule.refersTo == "Equipment") {
    if (!database("equipment")) return {};  // nothing can be said of the unit
    const Unit* found = unit(id);
    if (!found) return "which names no unit";
    if (found->pool) {
      if (rule.kinds.empty()) return {};
      if (!rule.allows("Pool")) return poolRefusal(found->tag);
      // Where the pool stands for a unit, its members are judged as that unit.
      return rule.kinds.size() > 1 ? poolFault(rule, id, refusal) : std::string();
    }
    if (rule.kinds.size() == 1 && rule.allows("Pool")) return "the unit " + found->tag + ", which is no pool";
    return kindRefusal(rule, found->type, found->className, found->classID, found->tag, refusal, found->classRow);
  }
  if (rule.refersTo == "Material") return materialFault(id, rule);
  if (rule.refersTo == "FieldType" && rule.allows("Equipment"))
    return isEquipmentFieldType(id) ? std::string() : "which names no field type of a unit";
  if (!exists(rule.refersTo, id)) return "which names no " + noun(rule.refersTo);
  if (rule.refersTo == "ProjectStep" && rule.allows("Step") && isStartPseudoStep(id))
    return "which is the START of a process's chart, not a step";
  return {};
}

const ReferenceTargets::Unit* ReferenceTargets::unit(long id) {
  const auto known = units_.find(id);
  if (known != units_.end()) return known->second ? &*known->second : nullptr;
  std::optional<Unit> found;
  if (dao::Database* equipment = database("equipment")) {
    guardDao([&] {
      std::vector<SqlRow> rows;
      forEachKeptRow(
          *equipment,
          "SELECT a.VNTag, a.Pool, a.EquipmentClassID, c.ClassName, c.EquipmentType, c.EquipmentClassID IS NOT NULL "
          "FROM ActualEquipment AS a "
          "LEFT JOIN EquipmentClass AS c ON c.EquipmentClassID = a.EquipmentClassID WHERE a.ActualEquipmentID = ?1",
          "Cannot open the SQL text in '" + equipment->GetName() + "'", {dao::Value(static_cast<long long>(id))},
          [&](const dao::Statement& row) {
            if (rows.empty())
              rows.push_back({row.column(0), row.column(1), row.column(2), row.column(3), row.column(4), row.column(5)});
          });
      if (rows.empty()) return;
      const SqlRow& row = rows.front();
      found = Unit{row[0].asText(), row[1].asInteger() != 0, static_cast<long>(row[2].asInteger()), row[3].asText(),
                   row[4].asText(), row[5].asInteger() != 0};
    });
  }
  return (units_[id] = found) ? &*units_[id] : nullptr;
}

std::string ReferenceTargets::poolFault(const ReferenceRule& rule, long poolID, const std::string& refusal) {
  Unit* pool = units_[poolID] ? &*units_[poolID] : nullptr;
  dao::Database* equipment = database("equipment");
  if (!pool || !equipment) return {};
  if (!pool->members) {
    pool->members.emplace();
    guardDao([&] {
      for (const SqlRow& row : selectRows(*equipment,
                                          "SELECT EquipmentID FROM EquipmentPool WHERE EquipmentPoolID = :pID "
                                          "ORDER BY rowid",
                                          {{"pID", poolID}}))
        if (const std::optional<long> member = idOf(row.front())) pool->members->push_back(*member);
    });
  }
  const std::string poolTag = pool->tag;
  for (long id : std::vector<long>(*pool->members)) {
    // A member that names no unit, or another pool, is the fault of the pool's own rows.
    const Unit* member = unit(id);
    if (!member || member->pool) continue;
    std::string fault = poolMemberRefusal(rule, poolTag, member->type, member->className, member->classID,
                                          member->tag, refusal);
    if (!fault.empty()) return fault;
  }
  return {};
}

const std::string& ReferenceTargets::materialFault(long id, const ReferenceRule& rule) {
  const MaterialKind kind = materialKindOf(rule);
  const auto key = std::make_pair(id, static_cast<int>(kind));
  if (const auto known = materialFaults_.find(key); known != materialFaults_.end()) return known->second;
  return materialFaults_[key] = materialReferenceFault(id, kind, true);
}

bool ReferenceTargets::exists(const std::string& kind, long id) {
  const auto key = std::make_pair(kind, id);
  if (const auto known = rows_.find(key); known != rows_.end()) return known->second;
  bool found = true;  // a kind the run cannot look up is taken as it is
  const ReferenceKindTarget* target = map_.target(kind);
  // A kind of no database is one of the engine's own lists.
  if (target && target->database.empty()) return rows_[key] = engineListHolds(kind, id);
  dao::Database* holder = target ? database(target->database) : nullptr;
  if (holder) {
    guardDao([&] {
      // The select of the kind's rows, looked up once: a run asks it of many ids.
      auto select = rowSelects_.find(kind);
      if (select == rowSelects_.end()) {
        const std::string table = storedTableName(*holder, target->table);
        const std::string column =
            table.empty() ? std::string() : storedColumnName(*holder, table, target->keyColumn);
        select = rowSelects_
                     .emplace(kind, column.empty() ? std::string()
                                                   : "SELECT 1 FROM " + dao::quoteIdentifier(table) + " WHERE " +
                                                         dao::quoteIdentifier(column) + " = ?1 LIMIT 1")
                     .first;
      }
      if (select->second.empty()) return;
      bool any = false;
      forEachKeptRow(*holder, select->second, "Cannot open the SQL text in '" + holder->GetName() + "'",
                     {dao::Value(static_cast<long long>(id))}, [&](const dao::Statement&) { any = true; });
      found = any;
    });
  }
  return rows_[key] = found;
}

bool ReferenceTargets::isStartPseudoStep(long stepID) {
  dao::Database* project = database("project");
  bool start = false;
  if (project)
    guardDao([&] {
      start = !selectRows(*project, "SELECT 1 FROM StepToProcess WHERE StepID = :pID AND StepOrder = 0",
                          {{"pID", stepID}})
                   .empty();
    });
  return start;
}

bool ReferenceTargets::isEquipmentFieldType(long fieldTypeID) {
  if (!step_) return true;
  bool equipment = true;
  guardDao([&] {
    equipment =
        !selectRows(*step_, "SELECT 1 FROM FieldTypeReference WHERE FieldTypeID = :pID AND RefersTo = 'Equipment'",
                    {{"pID", fieldTypeID}})
             .empty();
  });
  return equipment;
}

}  // namespace bw
