/*
 * Fetches one stored field through the shared CFieldDataSet instance and converts its value from
 * the unit saved beside it.
 */
#include "operations/transfer/StoredQuantity.h"

#include "database/FieldDataSet.h"
#include "foundation/UnitsOfMeasure.h"

namespace bw {

bool readStoredQuantity(long stepID, long groupID, long fieldTypeID, double molecularWeight, double molarDensity,
                        double& value, std::string* unit) {
  // A negative step has to be turned away before the cast to unsigned long, which would turn it
  // into a huge number.
  if (stepID < 0) return false;
  CFieldDataSet* fields = CFieldDataSet::Instance();
  if (!fields->OpenSet(static_cast<unsigned long>(stepID), groupID, fieldTypeID) || fields->IsEOF()) return false;
  value = convertUserToInternalUnits(fields->m_UOM, fields->m_DoubleValue, molecularWeight, molarDensity);
  if (unit) *unit = fields->m_UOM;
  return true;
}

}  // namespace bw
