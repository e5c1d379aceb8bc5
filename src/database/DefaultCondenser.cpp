#include "database/DefaultCondenser.h"

#include <optional>
#include <string>

#include "database/CheckRows.h"
#include "database/DatabaseLocator.h"
#include "database/DeviceKinds.h"
#include "database/EngineRecordset.h"
#include "foundation/EngineeringHelpers.h"
#include "foundation/EquipmentClassNames.h"
#include "foundation/TextHelpers.h"
#include "platform/dao/Statement.h"
#include "platform/host/MessageSink.h"
#include "foundation/NumericHelpers.h"
#include "platform/dao/Database.h"
#include "database/EquipmentDatabaseSets.h"
#include "database/ReferenceConnections.h"
#include "foundation/UniqueIds.h"

namespace bw {

namespace {

constexpr int kMaxIdRedraws = 100;
constexpr long kUsualCondenserClassId = 3;
constexpr char kCondenserTag[] = "Default Condenser";
constexpr long kNoCondenserClass = 10001308;

// The class the condenser goes under: the one whose role is vent condenser, by its name (class
// 3 where that is it, else the first by number), or by its drop-down rows where no class the
// engine names is one. None when no class has the role.
std::optional<long> condenserClassId(dao::Database& db) {
  std::optional<long> named, listed;
  forEachCheckRow(db, "SELECT EquipmentClassID, ClassName FROM EquipmentClass ORDER BY EquipmentClassID", {},
                  [&](const dao::Statement& row) {
                    const long id = static_cast<long>(row.column(0).asInteger());
                    const std::string name = row.column(1).isNull() ? std::string() : row.column(1).asText();
                    // A name no unit can be known by (blank, or a known one with blanks) is none.
                    if (trim(name).empty() || !nearClassName(name).empty()) return;
                    if (isKnownClassName(name)) {
                      if (hasClassRole(name, class_role::kVentCondenser) &&
                          (!named || id == kUsualCondenserClassId))
                        named = id;
                    } else if (!listed && (dropDownRoles(id) & class_role::kVentCondenser)) {
                      listed = id;
                    }
                  });
  return named ? named : listed;
}

// A new unique id that no unit of the database holds; throws when none is found.
long drawFreeUnitId(dao::Database* db) {
  CActualEquipmentUnitSet probe;
  probe.SetDatabase(db);
  for (int draw = 0; draw < kMaxIdRedraws; ++draw) {
    const long id = createUniqueID();
    if (id == kIdDrawFailed) break;
    probe.m_pEquipmentID = id;
    if (probe.IsOpen())
      probe.Requery();
    else
      probe.Open();
    if (probe.IsEOF()) return id;
  }
  throw dao::DaoException("No free equipment id for the default condenser in '" + db->GetName() + "'");
}

void addCondenser(CActualEquipmentUnitSet& units, long id, long classID, long plantID) {
  units.AddNew();
  units.m_ActualEquipmentID = id;
  units.m_EquipmentClassID = classID;
  units.m_PlantID = plantID;
  units.m_VNTag = kCondenserTag;
  units.m_MaximumDesignPressure = 0;
  units.m_MaximumDesignTemperature = 0;
  units.m_MinimumDesignPressure = 0;
  units.m_MinimumDesignTemperature = 0;
  units.SetFieldNull(&units.m_AreaID);
  units.SetFieldNull(&units.m_FactoryID);
  units.SetFieldNull(&units.m_BuildingID);
  units.Update();

  CActualEquipmentPropertySet properties;
  properties.SetDatabase(units.GetDatabase());
  properties.m_pEquipmentID = id;
  properties.Open();
  properties.AddNew();
  properties.m_ActualEquipmentID = id;
  properties.m_EquipmentPropertyID = 1;
  properties.m_PropertyName = "Capacity";
  properties.m_DoubleValue = 10.0;
  properties.m_ValueUOM = "liter";
  properties.SetFieldNull(&properties.m_TextValue);
  properties.Update();
  properties.Close();
}

}  // namespace

long getDefaultCondenserId(long plantID) {
  CActualEquipmentUnitSet units;
  units.SetFilter({{"[VNTag]", dao::Compare::Equal, kCondenserTag}, {"[PlantID]", dao::Compare::Equal, plantID}});
  if (!units.OpenSet(-1)) return kMissingId;
  if (!units.IsEOF()) {
    const long id = units.m_ActualEquipmentID;
    units.CloseSet();
    return id;
  }
  units.CloseSet();
  // The equipment database is shared and read read-only: this one write opens it for
  // writing for its own transaction, keeping its journal mode.
  long id = kMissingId;
  endKeptReferenceReads(getEquipDBPath());
  const bool added = guardDao([&] {
    dao::Database db;
    db.OpenKeepingJournal(getEquipDBPath());
    db.BeginTrans();
    const std::optional<long> classID = condenserClassId(db);
    if (!classID) {
      // No unit of a class that does not exist: the run is told, and nothing is written.
      showMessage(formatErrorMessage(kNoCondenserClass, std::to_string(plantID), db.GetName()));
      return;
    }
    id = drawFreeUnitId(&db);
    CActualEquipmentUnitSet writer;
    writer.SetDatabase(&db);
    writer.m_pEquipmentID = id;
    writer.Open();
    addCondenser(writer, id, *classID, plantID);
    writer.Close();
    db.CommitTrans();  // closing without it rolls back
  });
  return added ? id : kMissingId;
}

}  // namespace bw
