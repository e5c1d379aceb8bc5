/*
 * Each reader positions the shared field set through open() and copies out what it needs at once,
 * because the next read moves the same set. When open() fails, the value and equipment readers
 * return early, while the text, long and flag readers still store their empty value.
 */
#include "operations/framework/FieldReaders.h"

#include "database/FieldDataSet.h"
#include "database/TextOptions.h"
#include "foundation/EquipmentUnitList.h"
#include "operations/framework/Operation.h"

namespace bw {

namespace {

// A negative step id is refused before the cast, which would turn -1 into a huge unsigned id.
bool open(CFieldDataSet* set, long stepID, long groupID, long fieldTypeID) {
  return set && stepID >= 0 && set->OpenSet(static_cast<unsigned long>(stepID), groupID, fieldTypeID);
}

}  // namespace

void readFieldValueWithUnit(long fieldTypeID, double* value, std::string* unit, CFieldDataSet* set, long stepID,
                            long groupID, bool keepNotGiven) {
  if (!open(set, stepID, groupID, fieldTypeID)) return;
  *value = set->m_DoubleValue;
  if (unit) *unit = set->m_UOM;
  // After this a 0 can be a stored zero or a value not given. A caller that must tell them apart
  // passes keepNotGiven and tests for kParameterNotGiven.
  if (*value == kParameterNotGiven && !keepNotGiven) {
    *value = 0;
    if (unit) unit->clear();
  }
}

void readFieldValue(long fieldTypeID, double* value, CFieldDataSet* set, long stepID, long groupID,
                    bool keepNotGiven) {
  readFieldValueWithUnit(fieldTypeID, value, nullptr, set, stepID, groupID, keepNotGiven);
}

void readFieldText(long fieldTypeID, std::string* text, CFieldDataSet* set, long stepID, long groupID) {
  *text = open(set, stepID, groupID, fieldTypeID) ? set->m_StringValue : std::string();
}

void readFieldLong(long fieldTypeID, long* value, CFieldDataSet* set, long stepID, long groupID) {
  *value = open(set, stepID, groupID, fieldTypeID) ? set->m_LongValue : kParameterMissingId;
}

void readFieldEquipment(long fieldTypeID, EquipmentUnitList* units, Operation* operation, CFieldDataSet* set,
                        long stepID, long groupID, const std::string& unitKind) {
  if (!open(set, stepID, groupID, fieldTypeID)) return;
  const long id = set->m_LongValue;
  // The operation does the lookup, so without one even a valid id ends in null entries.
  if (id == kParameterMissingId || !operation) {
    *units = static_cast<IEquipmentUnit*>(nullptr);
    return;
  }
  *units = operation->getFieldEquipmentUnits(fieldTypeID, groupID, id,
                                             unitKind.empty() ? operation->unitKindForField(fieldTypeID) : unitKind);
}

void readFieldFlag(long fieldTypeID, bool* flag, CFieldDataSet* set, long stepID, long groupID) {
  *flag = open(set, stepID, groupID, fieldTypeID) && textoptions::flags().is(set->m_StringValue, "Yes");
}

// Goes through the bool overload so that both flag types follow one rule.
void readFieldFlag(long fieldTypeID, int* flag, CFieldDataSet* set, long stepID, long groupID) {
  bool on = false;
  readFieldFlag(fieldTypeID, &on, set, stepID, groupID);
  *flag = on ? 1 : 0;
}

}  // namespace bw
