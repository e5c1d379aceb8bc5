/*
 * Looks up property values by material and property id in a table-type recordset. OpenSet opens
 * the databank's table unless it is already open on the same file, and position then seeks the
 * row, so repeated lookups cost only a seek. The two value getters wrap this in open, read and
 * close. Deletion bypasses the recordset and runs SQL on a database opened for writing.
 */
#include "properties/CMaterialPropertySet.h"

#include "database/DatabaseLocator.h"

namespace bw {

CMaterialPropertySet* CMaterialPropertySet::Instance(dao::Database*) {
  return MaterialSingleton<CMaterialPropertySet>::instance();
}

void CMaterialPropertySet::Destroy() { MaterialSingleton<CMaterialPropertySet>::destroy(); }

// Seek works only on table-type recordsets, so position depends on this default.
CMaterialPropertySet::CMaterialPropertySet() { SetDefaultType(dao::OpenType::Table); }

bool CMaterialPropertySet::singletonExists() const { return MaterialSingleton<CMaterialPropertySet>::exists(); }

std::string CMaterialPropertySet::GetDefaultSQL() const {
  switch (databank()) {
    case MaterialDatabank::Own:
      return "[ActualMaterialProperty]";
    case MaterialDatabank::PureComponents:
      return "[PureCompsAMP]";
    case MaterialDatabank::Inorganics:
      return "[InorganicsAMP]";
    case MaterialDatabank::Solids:
      return "[SolidsAMP]";
    case MaterialDatabank::Unknown:
      break;
  }
  return {};
}

void CMaterialPropertySet::DoFieldExchange(dao::FieldExchange& fx) {
  DFX_Long(fx, "[MaterialID]", m_MaterialID);
  DFX_Long(fx, "[MaterialPropertyID]", m_MaterialPropertyID);
  DFX_Double(fx, "[DoubleValue]", m_DoubleValue);
  DFX_Text(fx, "[ValueUOM]", m_ValueUOM);
  DFX_Text(fx, "[TextValue]", m_TextValue);
  DFX_Long(fx, "[IntegerValue]", m_IntegerValue);
}

bool CMaterialPropertySet::position(long materialID, long materialPropertyID) {
  // With -1 for either id no seek is made, and the current record stays where it was.
  if (materialID == -1 || materialPropertyID == -1) return true;
  bool found = false;
  // The guard's result tells whether the seek ran, and found whether the row exists; both must
  // hold. The key values are given as material first, property second.
  if (!guardDao([&] { found = Seek({dao::Value(materialID), dao::Value(materialPropertyID)}); })) return false;
  return found;
}

bool CMaterialPropertySet::OpenSet(long materialID, long materialPropertyID, const std::string& dbPath,
                                   const std::string& databank) {
  const std::string path = beginOpen(dbPath, databank);
  if (IsOpen() && path == getDatabasePath()) return position(materialID, materialPropertyID);
  if (!connect(path)) return false;
  if (!guardDao([this] { Open(); })) return false;
  return position(materialID, materialPropertyID);
}

bool CMaterialPropertySet::deleteMaterialProperties(long materialID) {
  // The set reads the materials database read-only; this one write opens it for writing.
  const std::string path = GetDatabase() && GetDatabase()->IsOpen() ? getDatabasePath() : getMaterialsDBPath();
  return guardDao([&] {
    MaterialsWrite write(path);
    // The table name is fixed, so the databank chosen by the last OpenSet has no influence on what
    // is deleted.
    write.database().Execute("DELETE FROM ActualMaterialProperty WHERE MaterialID = ?", {dao::Value(materialID)});
  });
}

double CMaterialPropertySet::getDoubleValueFor(long materialID, long propertyID) {
  // The value is copied out before CloseSet, which runs whether or not the row was found.
  const double value = OpenSet(materialID, propertyID, {}, {}) ? getDoubleValue() : 1e35;
  CloseSet();
  return value;
}

long CMaterialPropertySet::getIntegerValueFor(long materialID, long propertyID) {
  // A missing row gives -999999999, the same number the field starts with.
  const long value = OpenSet(materialID, propertyID, {}, {}) ? getIntegerValue() : -999999999;
  CloseSet();
  return value;
}

}  // namespace bw
