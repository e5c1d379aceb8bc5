/*
 * Keeps one shared query set in a function-level static and reads each row's model default from a
 * query with two parameters. The first Instance call creates and opens it, later calls return the
 * same object until Destroy, and OpenSet can query it again for other types.
 */
#include "database/VaporEmissionDefaultsSet.h"

#include "database/DatabaseLocator.h"
#include "database/ReferenceConnections.h"

namespace bw {

std::unique_ptr<CVaporEmissionDefaultsSet>& CVaporEmissionDefaultsSet::shared() {
  static std::unique_ptr<CVaporEmissionDefaultsSet> set;
  return set;
}

CVaporEmissionDefaultsSet* CVaporEmissionDefaultsSet::Instance() {
  std::unique_ptr<CVaporEmissionDefaultsSet>& set = shared();
  if (set) return set.get();
  // The object is stored before the open is tried, so a failed open shows its message once, not on
  // each call, until Destroy clears it.
  set = std::make_unique<CVaporEmissionDefaultsSet>();
  if (!set->OpenSet(-1, -1, "")) {
    showMessage("Could not open VaporEmissionsDefaults Table in Vantrel");
    return nullptr;
  }
  return set.get();
}

void CVaporEmissionDefaultsSet::Destroy() { shared().reset(); }

void CVaporEmissionDefaultsSet::DoFieldExchange(dao::FieldExchange& fx) {
  DFX_Long(fx, "[OperationTypeID]", m_OperationTypeID);
  DFX_Long(fx, "[EquipmentFieldTypeID]", m_EquipmentFieldTypeID);
  DFX_Long(fx, "[SequenceNumber]", m_SequenceNumber);
  DFX_Long(fx, "[AirEmissionModelID]", m_AirEmissionModelID);
  fx.SetFieldType(dao::FieldExchange::param);
  DFX_Long(fx, "OpTypeID", m_OpTypeID);
  DFX_Long(fx, "EqTypeID", m_EqTypeID);
}

bool CVaporEmissionDefaultsSet::OpenSet(long opTypeID, long eqTypeID, const std::string& path) {
  const std::string file = path.empty() ? getDBPath() : path;
  return openOnFile(
      file, true,
      [&] {
        m_OpTypeID = opTypeID;
        m_EqTypeID = eqTypeID;
      },
      kNotEnoughMemory, keptReadConnection);
}

}  // namespace bw
