#pragma once
// The quantities that the store keeps in the user's unit (an amount 100004, a flow rate
// 100018, a target amount 100406), read afresh from one parameter group and converted with
// the material they measure, so that every simulate starts from the user's value.

#include <string>

namespace bw {

// value := the field's stored value converted with the molecular weight (kg/kmol) and molar
// density (kmol/m3); `unit` (when given) := its unit text. False, with both unchanged, when
// the group lacks the field or the store cannot be read.
bool readStoredQuantity(long stepID, long groupID, long fieldTypeID, double molecularWeight, double molarDensity,
                        double& value, std::string* unit = nullptr);

}  // namespace bw
