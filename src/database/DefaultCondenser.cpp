#include "database/DefaultCondenser.h"

#include "database/DatabaseLocator.h"
#include "foundation/NumericHelpers.h"
#include "platform/dao/Database.h"
#include "database/EquipmentDatabaseSets.h"
#include "database/ReferenceConnections.h"
#include "foundation/UniqueIds.h"

namespace bw {

namespace {

constexpr int kMaxIdRedraws = 100;
constexpr long kCondenserClassId = 3;
constexpr char kCondenserTag[] = "Default Condenser";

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

void addCondenser(CActualEquipmentUnitSet& units, long id, long plantID) {
  units.AddNew();
  units.m_ActualEquipmentID = id;
  units.m_EquipmentClassID = kCondenserClassId;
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
    id = drawFreeUnitId(&db);
    CActualEquipmentUnitSet writer;
    writer.SetDatabase(&db);
    writer.m_pEquipmentID = id;
    writer.Open();
    addCondenser(writer, id, plantID);
    writer.Close();
    db.CommitTrans();  // closing without it rolls back
  });
  return added ? id : kMissingId;
}

}  // namespace bw
