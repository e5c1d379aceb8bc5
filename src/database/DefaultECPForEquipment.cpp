/*
 * Binds the path ID as result column and the unit ID as query parameter.
 */
#include "database/DefaultECPForEquipment.h"

namespace bw {

void CDefaultECPForEquipment::DoFieldExchange(dao::FieldExchange& fx) {
  DFX_Long(fx, "[EmissionControlPathID]", m_EmissionControlPathID);
  fx.SetFieldType(dao::FieldExchange::param);
  DFX_Long(fx, "pEquipmentID", m_pEquipmentID);
}

}  // namespace bw
