#include "database/MaterialReferences.h"

#include <cstdint>
#include <map>
#include <optional>

#include "database/DatabaseLocator.h"
#include "database/EngineRecordset.h"
#include "database/FieldRowColumns.h"
#include "database/OperationDefaultsSet.h"
#include "database/ReferenceConnections.h"
#include "database/SqlRows.h"
#include "foundation/MaterialHelpers.h"
#include "platform/material/Materials.h"

namespace bw {

namespace {

constexpr long kMixture = 2;

// A heating or cooling service is a utility row of the database's own (no databank's).
bool isService(long id) {
  const std::string path = getMaterialsDBPath();
  if (path.empty()) return false;
  std::shared_ptr<dao::Database> materials;
  try {
    materials = keptReferenceConnection(path, true);
  } catch (const dao::DaoException&) {
    return false;  // a file the run cannot open is reported by the reader that needs it
  }
  bool service = false;
  guardDao([&] {
    const std::vector<SqlRow> rows = selectRows(
        *materials, "SELECT MaterialTypeID = 4 AND Databank IS NULL FROM MaterialCommon WHERE MaterialID = :pID",
        {{"pID", id}});
    service = !rows.empty() && rows.front().front().asInteger() != 0;
  });
  return service;
}

bool isStoredRow(long id) {
  const std::string path = getMaterialsDBPath();
  if (path.empty()) return false;
  bool stored = false;
  try {
    const std::shared_ptr<dao::Database> materials = keptReferenceConnection(path, true);
    guardDao([&] {
      stored = !selectRows(*materials, "SELECT 1 FROM MaterialCommon WHERE MaterialID = :pID", {{"pID", id}}).empty();
    });
  } catch (const dao::DaoException&) {
    return false;
  }
  return stored;
}

// A material's name and what its composition rows give: whether there are any, whether any
// gives mass, and the component through which a mixture holds itself (0: none).
struct CompositionRows {
  std::string name;
  bool rows = false;
  bool mass = false;
  long heldThrough = 0;
  std::string heldThroughName;
};

// What the material's composition rows give; none where the file cannot be read (its reader
// says so).
std::optional<CompositionRows> compositionOf(long id) {
  const std::string path = getMaterialsDBPath();
  if (path.empty()) return std::nullopt;
  // A run asks of the same few materials for every operation: a row found is kept while the
  // library keeps its data (a run's start or a material written forgets them).
  struct Known {
    std::uint64_t generation = 0;
    std::string path;
    std::map<long, CompositionRows> rows;
  };
  static Known known;
  const std::uint64_t generation = Materials::Instance()->generation();
  if (known.generation != generation || known.path != path) known = Known{generation, path, {}};
  if (const auto kept = known.rows.find(id); kept != known.rows.end()) return kept->second;
  std::optional<CompositionRows> found;
  const auto text = [](const dao::Value& value) { return value.isNull() ? std::string() : value.asText(); };
  try {
    const std::shared_ptr<dao::Database> materials = keptReferenceConnection(path, true);
    guardDao([&] {
      // A premix's rows count as its own: a mixture that reaches itself through them holds
      // itself (UNION ends the walk on a cycle).
      const std::vector<SqlRow> rows = selectRows(
          *materials,
          "WITH RECURSIVE held (id, via) AS (SELECT ComponentID, ComponentID FROM MaterialComposition "
          "WHERE MaterialID = :pID AND MassParts > 0 UNION SELECT c.ComponentID, held.via FROM MaterialComposition c "
          "JOIN held ON c.MaterialID = held.id WHERE c.MassParts > 0) "
          "SELECT m.MaterialName, EXISTS (SELECT 1 FROM MaterialComposition WHERE MaterialID = :pID), "
          "EXISTS (SELECT 1 FROM MaterialComposition WHERE MaterialID = :pID AND MassParts > 0), "
          "(SELECT via FROM held WHERE id = :pID ORDER BY via LIMIT 1), "
          "(SELECT MaterialName FROM MaterialCommon WHERE MaterialID = (SELECT via FROM held WHERE id = :pID "
          "ORDER BY via LIMIT 1)) FROM MaterialCommon m WHERE m.MaterialID = :pID",
          {{"pID", id}});
      if (rows.empty()) return;
      const SqlRow& row = rows.front();
      found.emplace(CompositionRows{text(row[0]), row[1].asInteger() != 0, row[2].asInteger() != 0,
                                    row[3].isNumber() ? static_cast<long>(row[3].asInteger()) : 0, text(row[4])});
    });
  } catch (const dao::DaoException&) {
    return std::nullopt;
  }
  if (found) known.rows.emplace(id, *found);
  return found;
}

}  // namespace

std::string noMaterialReason(MaterialKind kind) {
  return kind == MaterialKind::Utility ? "which names no utility" : "which names no material";
}

std::string materialReferenceFault(long id, MaterialKind kind, bool required) {
  if (id == 0 || id == kParameterMissingId) return required ? noMaterialReason(kind) : "";
  // The queries' "every material"; other ids below 0 are drawn ids of materials the engine made.
  if (id == -1) return "which is not a real id";
  // The material library knows what the run can make a material of; its master row says
  // enough, and a material the run never uses is not loaded whole for the check.
  const std::optional<long> type = Materials::Instance()->materialTypeOf(id);
  // A mixture a step of this run wrote is in the database before the library has read it.
  if (!type) return kind == MaterialKind::Any && isStoredRow(id) ? "" : noMaterialReason(kind);
  // A material is what its kind says: a mixture of its composition, anything else of its own
  // properties. Taken the other way, it would make nothing (or its components' nothing) in silence.
  if (const auto composition = compositionOf(id)) {
    if (composition->rows != (*type == kMixture))
      return "which is " + composition->name +
             (*type == kMixture ? ", a mixture whose rows give no composition"
                                : ", not a mixture by its kind (MaterialTypeID " + std::to_string(*type) +
                                      "), yet its rows give a composition");
    // Charged, it would be nothing: no mass, or itself within itself without end.
    if (*type == kMixture && !composition->mass)
      return "which is " + composition->name + ", a mixture whose composition rows (MaterialComposition.MassParts) "
             "are all 0 or not given: it holds no mass";
    if (*type == kMixture && composition->heldThrough != 0)
      return "which is " + composition->name + ", a mixture whose component " + composition->heldThroughName +
             " (material " + std::to_string(composition->heldThrough) + ") holds " + composition->name +
             " in turn: a mixture cannot hold itself";
  }
  if (kind == MaterialKind::PureComponent && *type == kMixture)
    return "which is a mixture, not a pure component";
  if (kind == MaterialKind::Utility && !isService(id)) return noMaterialReason(kind);
  if (kind == MaterialKind::Gas) {
    Material material;
    if (!material.createFromMaterialID(id, -1)) return noMaterialReason(kind);
    const double gas = material.getPhaseFraction(VAPOR);
    if (gas < 1.0) return "which is " + material.getName() + (gas > 0.0 ? ", partly not a gas" : ", not a gas");
  }
  return "";
}

long defaultGasID(long defaultID) {
  const COperationDefaultsSet* defaults = COperationDefaultsSet::Instance();
  const long id = defaults ? defaults->getDefaultAsLong(defaultID) : 0;
  return materialReferenceFault(id, MaterialKind::Gas, true).empty() ? id : 0;
}

Material defaultGas(long defaultID) {
  const long id = defaultGasID(defaultID);
  Material gas;
  if (id == 0 || !gas.createFromMaterialID(id, -1)) return createAir();
  return gas;
}

std::string unmadeMaterialFault(long id) {
  const std::string fault = materialReferenceFault(id, MaterialKind::Any, true);
  return fault.empty() ? "which names no material" : fault;
}

}  // namespace bw
