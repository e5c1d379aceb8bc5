/*
 * Opens and reads the emission-control sets. A keyed open stores the key in the set's parameter
 * member, lets openOnFile re-query or reopen, and then calls normalizeCurrent, so callers read
 * markers only after a successful open. The flash details and the device set follow their own
 * variants of that path. Each DoFieldExchange ties members to result columns first and to query
 * parameters last. The release table at the end deletes the shared sets, after which pointers
 * taken from Instance are no longer valid.
 */
#include "database/EmissionControlSets.h"

#include "database/DatabaseLocator.h"
#include "database/DefaultECPForEquipment.h"
#include "database/ReferenceConnections.h"
#include "foundation/NumericHelpers.h"

namespace bw {

namespace {

constexpr char kNoDeviceTable[] = "Can't open the Emission Control Device table in the database!";

// An empty path is resolved anew on each call, so nothing here remembers an earlier project path.
std::string projectPathOr(const std::string& dbPath) { return dbPath.empty() ? getDBPath() : dbPath; }

// IsFieldNull finds the column by the address of its bound member. The reference therefore has to
// name the member itself; a local copy would not be recognized.
void orMarker(const dao::Recordset& set, double& member) {
  if (set.IsFieldNull(&member)) member = kNotGiven;
}

void orMarker(const dao::Recordset& set, long& member) {
  if (set.IsFieldNull(&member)) member = kMissingId;
}

void orMarker(const dao::Recordset& set, std::string& member) {
  if (set.IsFieldNull(&member)) member.clear();
}

}  // namespace

// The key goes in as a callback because openOnFile must store it before the query runs, whether it
// re-queries or opens anew. On failure normalizeCurrent is skipped, so the bound fields must not
// be read after a false answer.
template <class K>
bool EmissionControlRecordset<K>::OpenSet(const Key& key, const std::string& dbPath) {
  if (!openOnFile(projectPathOr(dbPath), true, [&] { setParameter(key); }, kNotEnoughMemory, keptReadConnection))
    return false;
  normalizeCurrent();
  return true;
}

// The body of OpenSet is visible in this file only. A set with another key type needs an
// instantiation here and an extern declaration in the header, or it will not link.
template class EmissionControlRecordset<long>;
template class EmissionControlRecordset<std::string>;

// Binds result columns only, so callers must run it before they switch the exchange to parameters.
// The flash set adds its pressure and contact columns after these.
void CondenserDetailColumns::bindCondenserColumns(dao::FieldExchange& fx) {
  DFX_Long(fx, "[EquipmentID]", m_EquipmentID);
  DFX_Double(fx, "[OutletTemperature]", m_OutletTemperature);
  DFX_Text(fx, "[OutletTemperatureUOM]", m_OutletTemperatureUOM);
  DFX_Text(fx, "[CondensateName]", m_CondensateName);
  DFX_Text(fx, "[CondensateCode]", m_CondensateCode);
  DFX_Long(fx, "[CondensateCategoryID]", m_CondensateCategoryID);
  DFX_Long(fx, "[CondensateDestinationID]", m_CondensateDestinationID);
  DFX_Long(fx, "[UtilityID]", m_UtilityID);
  DFX_Double(fx, "[AvaTemperature]", m_AvaTemperature);
  DFX_Text(fx, "[AvaTemperatureUOM]", m_AvaTemperatureUOM);
  DFX_Text(fx, "[ApplyTo]", m_ApplyTo);
  DFX_Double(fx, "[Flowrate]", m_Flowrate);
  DFX_Text(fx, "[FlowrateUOM]", m_FlowrateUOM);
  DFX_Double(fx, "[UtilityOutletTemperature]", m_UtilityOutletTemperature);
  DFX_Text(fx, "[UtilityOutletTemperatureUOM]", m_UtilityOutletTemperatureUOM);
  DFX_Text(fx, "[ProcessCondenser]", m_ProcessCondenser);
}

// The lists hold pointers to the members, not copies, because the null check goes by address.
// m_EquipmentID gets no marker, so a missing row is to be told by IsEOF instead.
void CondenserDetailColumns::normalizeCondenserColumns(const dao::Recordset& set) {
  for (double* number : {&m_OutletTemperature, &m_AvaTemperature, &m_Flowrate, &m_UtilityOutletTemperature})
    orMarker(set, *number);
  for (long* id : {&m_CondensateCategoryID, &m_CondensateDestinationID, &m_UtilityID}) orMarker(set, *id);
  for (std::string* text : {&m_CondensateName, &m_CondensateCode, &m_AvaTemperatureUOM, &m_ApplyTo, &m_FlowrateUOM})
    orMarker(set, *text);
  if (set.IsEOF()) m_OutletTemperatureUOM.clear();
}

// What is bound before SetFieldType(param) is a result column, what follows it a parameter of the
// stored query. A new column must therefore go above that call. This holds for every exchange
// below.
void CECPDeviceCategoryEfficiency::DoFieldExchange(dao::FieldExchange& fx) {
  DFX_Long(fx, "[EquipmentID]", m_EquipmentID);
  DFX_Text(fx, "[CategoryName]", m_CategoryName);
  DFX_Double(fx, "[ControlEfficiency]", m_ControlEfficiency);
  fx.SetFieldType(dao::FieldExchange::param);
  DFX_Long(fx, "pEquipmentID", m_pEquipmentID);
}

// Neither efficiency set overrides normalizeCurrent, so no marker shows that a device has no row;
// check IsEOF before using the percentage.
void CECPDeviceComponentEfficiency::DoFieldExchange(dao::FieldExchange& fx) {
  DFX_Long(fx, "[EquipmentID]", m_EquipmentID);
  DFX_Long(fx, "[ComponentID]", m_ComponentID);
  DFX_Double(fx, "[ControlEfficiency]", m_ControlEfficiency);
  fx.SetFieldType(dao::FieldExchange::param);
  DFX_Long(fx, "pEquipmentID", m_pEquipmentID);
}

void CECPDeviceCondenserDetails::DoFieldExchange(dao::FieldExchange& fx) {
  bindCondenserColumns(fx);
  fx.SetFieldType(dao::FieldExchange::param);
  DFX_Long(fx, "pEquipmentID", m_pEquipmentID);
}

// database_ is destroyed after this body but before the base class, so the base must already be
// closed and detached by then.
CECPDeviceFlashDetail::~CECPDeviceFlashDetail() {
  Close();
  SetDatabase(nullptr);
}

void CECPDeviceFlashDetail::DoFieldExchange(dao::FieldExchange& fx) {
  bindCondenserColumns(fx);
  DFX_Double(fx, "[OutletPressure]", m_OutletPressure);
  DFX_Text(fx, "[OutletPressureUOM]", m_OutletPressureUOM);
  DFX_Long(fx, "[UtilityContactID]", m_UtilityContactID);
  fx.SetFieldType(dao::FieldExchange::param);
  DFX_Long(fx, "pEquipmentID", m_pEquipmentID);
}

bool CECPDeviceFlashDetail::OpenSet(long equipmentID, const std::string& dbPath) {
  // Also -1 is used as it is: with a filter set, the rows of every device that pass it.
  m_pEquipmentID = equipmentID;
  // Closing first keeps the base OpenSet from taking its re-query branch, even if the kept
  // connection turns out to be the same one. The set lets go of the database before its reference
  // is dropped.
  Close();
  SetDatabase(nullptr);
  database_.reset();
  // A database that does not open has been shown; the set then answers false.
  const std::string path = projectPathOr(dbPath);
  guardDao([&] { database_ = keptReadConnection(path, true); });
  // After a failed connection database_ is still null, which the base OpenSet refuses without
  // showing a second message.
  const bool opened = CVNDaoRecordset::OpenSet(database_.get());
  if (opened) normalizeCurrent();
  return opened;
}

void CECPDeviceFlashDetail::normalizeCurrent() {
  normalizeCondenserColumns(*this);
  orMarker(*this, m_OutletPressure);
  orMarker(*this, m_UtilityContactID);
  if (IsEOF()) m_OutletPressureUOM.clear();
}

// Call this before OpenSet. With unit 42 set, OpenSet(-1) lists every device that sends its
// condensate to unit 42. The set is shared, so a caller that leaves the filter on also narrows
// what the next caller reads.
void CECPDeviceFlashDetail::setCondensateDestinationFilter(long unitID) {
  if (unitID == kMissingId) {
    SetFilter({});
    return;
  }
  SetFilter({{"[CondensateDestinationID]", dao::Compare::Equal, unitID}});
}

void CECPDeviceGeneratedComponent::DoFieldExchange(dao::FieldExchange& fx) {
  DFX_Long(fx, "[EquipmentID]", m_EquipmentID);
  DFX_Long(fx, "[ComponentID]", m_ComponentID);
  DFX_Double(fx, "[Amount]", m_Amount);
  DFX_Text(fx, "[AmountUOM]", m_AmountUOM);
  DFX_Double(fx, "[FlowRate]", m_FlowRate);
  DFX_Text(fx, "[FlowRateUOM]", m_FlowRateUOM);
  fx.SetFieldType(dao::FieldExchange::param);
  DFX_Long(fx, "pEquipmentID", m_pEquipmentID);
}

// The markers keep a missing amount or rate apart from a stored 0. The unit texts are emptied only
// at the end of the data; on a row with a null unit they stay as the exchange left them.
void CECPDeviceGeneratedComponent::normalizeCurrent() {
  orMarker(*this, m_Amount);
  orMarker(*this, m_FlowRate);
  if (!IsEOF()) return;
  m_AmountUOM.clear();
  m_FlowRateUOM.clear();
}

void CECPDeviceLiquidRingPump::DoFieldExchange(dao::FieldExchange& fx) {
  DFX_Long(fx, "[EquipmentID]", m_EquipmentID);
  DFX_Double(fx, "[SealFluidTemperature]", m_SealFluidTemperature);
  DFX_Text(fx, "[SealFluidTemperatureUOM]", m_SealFluidTemperatureUOM);
  fx.SetFieldType(dao::FieldExchange::param);
  DFX_Long(fx, "pEquipmentID", m_pEquipmentID);
}

// A missing temperature becomes 1e35, so test for the marker before converting units.
void CECPDeviceLiquidRingPump::normalizeCurrent() {
  orMarker(*this, m_SealFluidTemperature);
  if (IsEOF()) m_SealFluidTemperatureUOM.clear();
}

void CECPEquipment::DoFieldExchange(dao::FieldExchange& fx) {
  DFX_Long(fx, "[EquipmentID]", m_EquipmentID);
  fx.SetFieldType(dao::FieldExchange::param);
  DFX_Long(fx, "pEquipmentID", m_pEquipmentID);
}

void CECPEquipmentSequence::DoFieldExchange(dao::FieldExchange& fx) {
  DFX_Long(fx, "[EmissionControlPathID]", m_EmissionControlPathID);
  DFX_Long(fx, "[EquipmentID]", m_EquipmentID);
  DFX_Long(fx, "[SequenceNumber]", m_SequenceNumber);
  fx.SetFieldType(dao::FieldExchange::param);
  DFX_Long(fx, "pECPID", m_pECPID);
}

void CEmissionControlEfficiencyDefaultsSet::DoFieldExchange(dao::FieldExchange& fx) {
  DFX_Text(fx, "[ComponentCategory]", m_ComponentCategory);
  DFX_Double(fx, "[ControlEfficiency]", m_ControlEfficiency);
  fx.SetFieldType(dao::FieldExchange::param);
  DFX_Text(fx, "pCategory", m_pCategory);
}

void EmissionControlPathColumns::bindPathColumns(dao::FieldExchange& fx) {
  DFX_Long(fx, "[EmissionControlPathID]", m_EmissionControlPathID);
  DFX_Long(fx, "[PlantID]", m_PlantID);
  DFX_Text(fx, "[EmissionControlPathName]", m_EmissionControlPathName);
  DFX_Long(fx, "[FinalDestinationEquipmentID]", m_FinalDestinationEquipmentID);
  DFX_Text(fx, "[FinalVaporStreamName]", m_FinalVaporStreamName);
}

// Shares its columns with CEmissionControlPathName but does not normalize: a null final
// destination is not turned into -999999999 here.
void CEmissionControlPathID::DoFieldExchange(dao::FieldExchange& fx) {
  bindPathColumns(fx);
  fx.SetFieldType(dao::FieldExchange::param);
  DFX_Text(fx, "pECPName", m_pECPName);
}

void CEmissionControlPathName::DoFieldExchange(dao::FieldExchange& fx) {
  bindPathColumns(fx);
  fx.SetFieldType(dao::FieldExchange::param);
  DFX_Long(fx, "pECPID", m_pECPID);
}

// A null final destination is marked on any row, while the other fields are replaced only at the
// end of the data. An m_EmissionControlPathID of -999999999 thus means that no path was found.
void CEmissionControlPathName::normalizeCurrent() {
  orMarker(*this, m_FinalDestinationEquipmentID);
  if (!IsEOF()) return;
  m_EmissionControlPathID = m_PlantID = kMissingId;
  m_EmissionControlPathName.clear();
  m_FinalVaporStreamName.clear();
}

// The qualified call does the move; an unqualified one would call this method again without end.
void CEmissionControlPathName::MoveNext() {
  EngineRecordset::MoveNext();
  normalizeCurrent();
}

void CEmissionCtrlDeviceSet::DoFieldExchange(dao::FieldExchange& fx) {
  DFX_Long(fx, "[PlantID]", m_PlantID);
  DFX_Long(fx, "[EquipmentID]", m_EquipmentID);
  DFX_Bool(fx, "[MultipleUse]", m_MultipleUse);
  fx.SetFieldType(dao::FieldExchange::param);
  DFX_Long(fx, "pPlantID", m_pPlantID);
  DFX_Long(fx, "pEquipmentID", m_pEquipmentID);
}

bool CEmissionCtrlDeviceSet::OpenSet(long plantID, long equipmentID) {
  if (IsOpen()) return true;
  const bool opened = openOnFile(
      getDBPath(), true,
      [&] {
        m_pPlantID = plantID;
        m_pEquipmentID = equipmentID;
      },
      kNotEnoughMemory, keptReadConnection);
  // A query that fails after the connection was made leaves the database and its path in the set.
  // CloseSet drops both, so the next call starts afresh.
  if (!opened) CloseSet();
  return opened;
}

// The set is local, so OpenSet cannot answer at once from an earlier device's open rows. A failure
// during the search counts as no match and leaves multipleUse unchanged.
void CEmissionCtrlDeviceSet::getMultipleUse(long plantID, long equipmentID, bool& multipleUse) {
  CEmissionCtrlDeviceSet devices;
  if (!devices.OpenSet(plantID, equipmentID)) {
    showMessage(kNoDeviceTable);
    return;
  }
  if (devices.findFromFirst([&] { return devices.m_EquipmentID == equipmentID; }))
    multipleUse = devices.m_MultipleUse;
  devices.CloseSet();
}

namespace {

// The set classes share no base with these static functions, so each entry carries plain pointers
// to them and one loop can serve all sets.
struct Release {
  const char* name;
  bool (*created)();
  void (*destroy)();
};

// Takes the functions' addresses without calling Instance, so building the table creates no set.
// The name is typed by hand and must match the class.
template <class Set>
constexpr Release releaseOf(const char* name) {
  return {name, &Set::IsCreated, &Set::Destroy};
}

// The clean-up's order. The condenser and liquid-ring sets are never created by a run; they
// go last, should anything have made them.
constexpr Release kReleaseOrder[] = {
    releaseOf<CEmissionControlEfficiencyDefaultsSet>("CEmissionControlEfficiencyDefaultsSet"),
    releaseOf<CEmissionControlPathID>("CEmissionControlPathID"),
    releaseOf<CEmissionControlPathName>("CEmissionControlPathName"),
    releaseOf<CECPEquipmentSequence>("CECPEquipmentSequence"),
    releaseOf<CECPDeviceComponentEfficiency>("CECPDeviceComponentEfficiency"),
    releaseOf<CECPDeviceCategoryEfficiency>("CECPDeviceCategoryEfficiency"),
    releaseOf<CECPDeviceGeneratedComponent>("CECPDeviceGeneratedComponent"),
    releaseOf<CECPEquipment>("CECPEquipment"),
    releaseOf<CECPDeviceFlashDetail>("CECPDeviceFlashDetail"),
    releaseOf<CDefaultECPForEquipment>("CDefaultECPForEquipment"),
    releaseOf<CECPDeviceCondenserDetails>("CECPDeviceCondenserDetails"),
    releaseOf<CECPDeviceLiquidRingPump>("CECPDeviceLiquidRingPump"),
};

}  // namespace

// If only CECPEquipment and CEmissionControlPathID exist, the answer is CEmissionControlPathID,
// then CECPEquipment: table order, not creation order. A second call straight after it answers an
// empty list. A later Instance creates its set again.
std::vector<std::string> releaseEmissionControlSets() {
  std::vector<std::string> released;
  for (const Release& set : kReleaseOrder) {
    if (!set.created()) continue;
    set.destroy();
    released.push_back(set.name);
  }
  return released;
}

}  // namespace bw
