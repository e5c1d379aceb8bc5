/*
 * Gives the field-row sets one shared column binding, to which each adds its own parameters.
 */
#include "database/FieldRowColumns.h"

namespace bw {

void FieldRowColumns::bindFieldColumns(dao::FieldExchange& fx) {
  DFX_Long(fx, "[FieldID]", m_FieldID);
  DFX_Long(fx, "[GroupID]", m_GroupID);
  DFX_Long(fx, "[SubGroupIndex]", m_SubGroupIndex);
  DFX_Long(fx, "[FieldTypeID]", m_FieldTypeID);
  DFX_Double(fx, "[DoubleValue]", m_DoubleValue);
  DFX_Long(fx, "[LongValue]", m_LongValue);
  DFX_Text(fx, "[UOM]", m_UOM);
  DFX_Text(fx, "[StringValue]", m_StringValue);
}

void OperationFieldRows::DoFieldExchange(dao::FieldExchange& fx) {
  bindFieldColumns(fx);
  DFX_Long(fx, "[OperationID]", m_OperationID);
  // What is bound after this switch counts as a parameter, so [OperationID] has to come before it.
  fx.SetFieldType(dao::FieldExchange::param);
  bindParameters(fx);
}

}  // namespace bw
