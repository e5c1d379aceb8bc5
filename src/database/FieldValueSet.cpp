/*
 * Finds a step's field rows by value through an SQL text of its own instead of a stored query.
 * OpenSet fills the five parameter members, and bindParameters binds them under the names the SQL
 * uses.
 */
#include "database/FieldValueSet.h"

namespace bw {

std::string CFieldValueSet::GetDefaultSQL() const {
  // The transition join yields a row per transition, so an operation reached by three would repeat
  // its field rows three times without DISTINCT. The three value tests are alternatives: a search
  // for a text with pLongValue 0 also returns rows whose LongValue is 0.
  return "SELECT DISTINCT TblFieldData.FieldID, TblFieldData.GroupID, TblFieldData.SubGroupIndex, "
         "TblFieldData.FieldTypeID, TblFieldData.DoubleValue, TblFieldData.LongValue, TblFieldData.UOM, "
         "TblFieldData.StringValue, TblGroupData.OperationID "
         "FROM ((OperationTransition INNER JOIN TblGroupData "
         "ON OperationTransition.ToOperationID = TblGroupData.OperationID) "
         "INNER JOIN TblFieldData ON TblGroupData.GroupID = TblFieldData.GroupID) "
         "INNER JOIN Operation ON TblGroupData.OperationID = Operation.OperationID "
         "WHERE TblFieldData.FieldTypeID = :pFieldTypeID "
         "AND (:pGroupTypeID = -1 OR TblGroupData.GroupTypeID = :pGroupTypeID) "
         "AND (TblFieldData.DoubleValue = :pDoubleValue OR TblFieldData.LongValue = :pLongValue "
         "OR TblFieldData.StringValue = :pStringValue) "
         "ORDER BY TblFieldData.FieldID";
}

void CFieldValueSet::bindParameters(dao::FieldExchange& fx) {
  DFX_Long(fx, "pGroupTypeID", m_pGroupTypeID);
  DFX_Long(fx, "pFieldTypeID", m_pFieldTypeID);
  DFX_Double(fx, "pDoubleValue", m_pDoubleValue);
  DFX_Long(fx, "pLongValue", m_pLongValue);
  DFX_Text(fx, "pStringValue", m_pStringValue);
}

bool CFieldValueSet::OpenSet(unsigned long stepID, long groupTypeID, long fieldTypeID, double doubleValue,
                             long longValue, const std::string& stringValue) {
  const bool opened = openSharedOnStep(stepID, [&] {
    m_pGroupTypeID = groupTypeID;
    m_pFieldTypeID = fieldTypeID;
    m_pDoubleValue = doubleValue;
    m_pLongValue = longValue;
    m_pStringValue = stringValue;
  });
  // Only the two ids are marked, so a caller must test one before using the other columns.
  if (IsEOF()) {
    m_FieldID = kParameterMissingId;
    m_GroupID = kParameterMissingId;
  }
  return opened;
}

}  // namespace bw
