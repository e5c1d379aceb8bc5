#include "database/EmissionControlSets.h"

#include "database/DatabaseLocator.h"

namespace bw {

namespace {

template <class Set>
std::unique_ptr<Set>& sharedObject() {
  static std::unique_ptr<Set> set;
  return set;
}

template <class Set>
Set* sharedInstance(const char* openFailure) {
  auto& set = sharedObject<Set>();
  if (set) return set.get();
  set = std::make_unique<Set>();
  if (!set->OpenSet(-1, "")) {
    showMessage(openFailure);
    return nullptr;
  }
  return set.get();
}

std::string projectPathOr(const std::string& dbPath) { return dbPath.empty() ? getDBPath() : dbPath; }

}  // namespace

void CECPEquipment::DoFieldExchange(dao::FieldExchange& fx) {
  DFX_Long(fx, "[EquipmentID]", m_EquipmentID);
  fx.SetFieldType(dao::FieldExchange::param);
  DFX_Long(fx, "pEquipmentID", m_pEquipmentID);
}

CECPEquipment* CECPEquipment::Instance() {
  return sharedInstance<CECPEquipment>("Could not open ECPEquipment table");
}

void CECPEquipment::Destroy() { sharedObject<CECPEquipment>().reset(); }

bool CECPEquipment::OpenSet(long equipmentID, const std::string& dbPath) {
  return openOnFile(projectPathOr(dbPath), false, [&] { m_pEquipmentID = equipmentID; });
}

void CECPDeviceFlashDetail::DoFieldExchange(dao::FieldExchange& fx) {
  DFX_Long(fx, "[EquipmentID]", m_EquipmentID);
  DFX_Long(fx, "[CondensateDestinationID]", m_CondensateDestinationID);
  fx.SetFieldType(dao::FieldExchange::param);
  DFX_Long(fx, "pEquipmentID", m_pEquipmentID);
}

CECPDeviceFlashDetail* CECPDeviceFlashDetail::Instance() {
  return sharedInstance<CECPDeviceFlashDetail>("Could not open ECPDeviceFlashDetail table");
}

void CECPDeviceFlashDetail::Destroy() { sharedObject<CECPDeviceFlashDetail>().reset(); }

bool CECPDeviceFlashDetail::OpenSet(long equipmentID, const std::string& dbPath) {
  m_pEquipmentID = equipmentID;
  CloseSet();
  if (!openOnFile(projectPathOr(dbPath), false, [&] { m_pEquipmentID = equipmentID; })) return false;
  if (IsEOF()) m_CondensateDestinationID = -999999999;
  return true;
}

void CECPDeviceFlashDetail::setCondensateDestinationFilter(long unitID) {
  if (unitID == -999999999) {
    SetFilter({});
    return;
  }
  SetFilter({{"[CondensateDestinationID]", dao::Compare::Equal, unitID}});
}

}  // namespace bw
