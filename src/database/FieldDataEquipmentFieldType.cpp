/*
 * Opens the shared rows for one operation and field type, then normalises them; a fixed list tells
 * which field types stay in the user's unit.
 */
#include "database/FieldDataEquipmentFieldType.h"

#include <algorithm>
#include <iterator>

namespace bw {
namespace {

// Sorted, for binary search.
constexpr long kKeptInUserUnit[] = {
    100004, 100006, 100008, 100014, 100018, 100042, 100080, 100113,
    100121, 100165, 100167, 100183, 100185, 100202, 100203,
};

}  // namespace

void CFieldDataEquipmentFieldType::bindParameters(dao::FieldExchange& fx) {
  DFX_Long(fx, "POperationID", m_POperationID);
  DFX_Long(fx, "PFieldTypeID", m_PFieldTypeID);
}

// 100042 is listed and answers true; 100045 falls between two entries and answers false.
bool CFieldDataEquipmentFieldType::keepsUserUnitOf(long fieldTypeID) {
  return std::binary_search(std::begin(kKeptInUserUnit), std::end(kKeptInUserUnit), fieldTypeID);
}

bool CFieldDataEquipmentFieldType::OpenSet(unsigned long stepID, long operationID, long fieldTypeID) {
  const bool opened = openSharedOnStep(stepID, [&] {
    m_POperationID = operationID;
    m_PFieldTypeID = fieldTypeID;
  });
  // Runs whether or not the opening succeeded; the caller gets only the opening's result.
  normalise();
  return opened;
}

}  // namespace bw
