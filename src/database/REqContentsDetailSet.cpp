#include "database/REqContentsDetailSet.h"

namespace bw {

bool CREqContentsDetailSet::findDetail(long equipmentID, long operationID, long batchNumber) {
  return findFromFirst([&] {
    return m_EquipmentID == equipmentID && (operationID == 0 || m_OperationID == operationID) &&
           (batchNumber == 0 || m_BatchNumber == batchNumber);
  });
}

}  // namespace bw
