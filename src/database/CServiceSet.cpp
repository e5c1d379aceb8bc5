/*
 * Loads a service row by material ID, then brings its temperature and pressure from the units
 * stored beside them to internal units. Call normalizeCurrent once per loaded row, after OpenSet:
 * it overwrites the values but leaves the unit texts, so a second call would convert again. A
 * stored 25 C becomes 298.15, and would then become 571.3.
 */
#include "database/CServiceSet.h"

#include "foundation/NumericHelpers.h"
#include "foundation/UnitsOfMeasure.h"

namespace bw {

CServiceSet::CServiceSet(dao::Database* /*database*/) {}

void CServiceSet::DoFieldExchange(dao::FieldExchange& fx) {
  DFX_Long(fx, "[MaterialID]", m_MaterialID);
  DFX_Text(fx, "[MaterialName]", m_MaterialName);
  DFX_Text(fx, "[Alias]", m_Alias);
  DFX_Double(fx, "[AvailableTemperature]", m_AvailableTemperature);
  DFX_Text(fx, "[AvailableTemperatureUOM]", m_AvailableTemperatureUOM);
  DFX_Double(fx, "[AvailablePressure]", m_AvailablePressure);
  DFX_Text(fx, "[AvailablePressureUOM]", m_AvailablePressureUOM);
  DFX_Double(fx, "[Cost]", m_Cost);
  DFX_Text(fx, "[CostUOM]", m_CostUOM);
  DFX_Long(fx, "[IntegerValue]", m_IntegerValue);
  DFX_Text(fx, "[CompanyCode]", m_CompanyCode);
  DFX_Text(fx, "[Description]", m_Description);
  DFX_Text(fx, "[WhoEntered]", m_WhoEntered);
  DFX_Text(fx, "[SafetyNote]", m_SafetyNote);
  DFX_Text(fx, "[Comments]", m_Comments);
  fx.SetFieldType(dao::FieldExchange::param);
  DFX_Long(fx, "pMaterialID", m_pMaterialID);
}

bool CServiceSet::OpenSet(long materialID, const std::string& path, bool readOnly, const Connect& connect) {
  // An open set keeps its current row, whatever ID or path is passed; close it first to load
  // another service.
  if (IsOpen()) return true;
  if (openOnFile(path, readOnly, [&] { m_pMaterialID = materialID; }, kNotEnoughMemory, connect)) return true;
  // Nothing can be read through a database that did not open.
  CloseSet();
  return false;
}

// The result says whether the cost is missing, not whether the call succeeded; a closed set
// therefore returns true.
bool CServiceSet::normalizeCurrent() {
  if (!IsOpen()) {
    // No row: nothing is given.
    m_AvailableTemperature = m_AvailablePressure = m_Cost = kNotGiven;
    return true;
  }
  if (IsFieldNull(&m_AvailableTemperature))
    m_AvailableTemperature = kNotGiven;
  else
    m_AvailableTemperature = convertUserToInternalUnits(m_AvailableTemperatureUOM, m_AvailableTemperature, 1.0, 1.0);
  if (IsFieldNull(&m_AvailablePressure))
    m_AvailablePressure = kNotGiven;
  else
    m_AvailablePressure = convertUserToInternalUnits(m_AvailablePressureUOM, m_AvailablePressure, 1.0, 1.0);
  // The cost is not converted and stays in the unit named by m_CostUOM.
  const bool costIsNull = IsFieldNull(&m_Cost);
  if (costIsNull) m_Cost = kNotGiven;
  return costIsNull;
}

}  // namespace bw
