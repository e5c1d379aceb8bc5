#pragma once
// The readers every operation uses for its parameters: one field type of one parameter
// group of the step's store, through the shared field set. A missing row, an empty field and
// a value not given are one case: a value reads 0 (1e35 with keepNotGiven) with an empty
// unit, a text "", a long -999999999, an equipment list null entries, a flag false. When the
// step's database cannot be used the value readers and the equipment reader leave their
// outputs unchanged.

#include <string>

namespace bw {

class CFieldDataSet;
class EquipmentUnitList;
class Operation;

void readFieldValueWithUnit(long fieldTypeID, double* value, std::string* unit, CFieldDataSet* set, long stepID,
                            long groupID, bool keepNotGiven = false);
void readFieldValue(long fieldTypeID, double* value, CFieldDataSet* set, long stepID, long groupID,
                    bool keepNotGiven = false);
void readFieldText(long fieldTypeID, std::string* text, CFieldDataSet* set, long stepID, long groupID);
void readFieldLong(long fieldTypeID, long* value, CFieldDataSet* set, long stepID, long groupID);
// The field of the unit an operation draws its material from. A pool there stands for its
// members; the operation draws from the member the pool chose for the batch.
inline constexpr long kSourceUnitField = 100019;

// -999999999 turns every entry to null and keeps the count; any other id takes the units the
// operation finds for it, of `unitKind` (empty: the kind the operation takes in that field),
// a bad id giving none and a fault that names the field (Operation::getFieldEquipmentUnits).
void readFieldEquipment(long fieldTypeID, EquipmentUnitList* units, Operation* operation, CFieldDataSet* set,
                        long stepID, long groupID, const std::string& unitKind = {});
// True only for the text "Yes", compared exactly.
void readFieldFlag(long fieldTypeID, int* flag, CFieldDataSet* set, long stepID, long groupID);
void readFieldFlag(long fieldTypeID, bool* flag, CFieldDataSet* set, long stepID, long groupID);

}  // namespace bw
