#include "database/GroupDataSet.h"

namespace bw {

CGroupDataSet::CGroupDataSet()
    : EngineRecordset(NotOpenedText::Opened),
      sort_("QryTblGroupDataForOperationIDGroupTypeIDGroupIndex", "SequenceNumber", "GroupID") {}

std::string CGroupDataSet::GetDefaultSQL() const { return sort_.sql(GetDatabase()); }

void CGroupDataSet::DoFieldExchange(dao::FieldExchange& fx) {
  DFX_Long(fx, "[GroupID]", m_GroupID);
  DFX_Long(fx, "[OperationID]", m_OperationID);
  DFX_Long(fx, "[GroupTypeID]", m_GroupTypeID);
  DFX_Long(fx, "[GroupIndex]", m_GroupIndex);
  DFX_Long(fx, "[SequenceNumber]", m_SequenceNumber);
  fx.SetFieldType(dao::FieldExchange::param);
  DFX_Long(fx, "POperationID", m_POperationID);
  DFX_Long(fx, "PGroupTypeID", m_PGroupTypeID);
  DFX_Long(fx, "PGroupIndex", m_PGroupIndex);
  DFX_Long(fx, "PSequenceNumber", m_PSequenceNumber);
}

void CGroupDataSet::normalise() {
  if (IsEOF() || IsBOF() || IsFieldNull(&m_GroupID)) {
    m_GroupID = kParameterMissingId;
    if (IsEOF() || IsBOF()) return;
  }
  if (IsFieldNull(&m_GroupIndex)) m_GroupIndex = kParameterMissingId;
  if (IsFieldNull(&m_SequenceNumber)) m_SequenceNumber = kParameterMissingId;
}

bool CGroupDataSet::OpenSet(unsigned long stepID, long operationID, long groupTypeID, long groupIndex,
                            long sequenceNumber) {
  if (IsOpen() && sort_.differsFromOpened()) Close();
  const bool opened = openSharedOnStep(stepID, [&] {
    m_POperationID = operationID;
    m_PGroupTypeID = groupTypeID;
    m_PGroupIndex = groupIndex;
    m_PSequenceNumber = sequenceNumber;
  });
  if (opened) sort_.markOpened();
  normalise();
  return opened;
}

}  // namespace bw
