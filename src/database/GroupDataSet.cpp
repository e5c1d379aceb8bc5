/*
 * Serves an operation's parameter groups from held rows or from the stored query, in the order
 * sort_ gives. OpenSet decides whether the open statement can stay, sets the parameters that both
 * sources use, then lets normalise mark missing ids.
 */
#include "database/GroupDataSet.h"

#include "database/HeldParameterRows.h"

namespace bw {

CGroupDataSet::CGroupDataSet()
    : EngineRecordset(NotOpenedText::Opened),
      sort_("QryTblGroupDataForOperationIDGroupTypeIDGroupIndex", "SequenceNumber", "GroupID") {}

// The held rows go with the shared set at the run's clean-up.
CGroupDataSet::~CGroupDataSet() { HeldParameterRows::releaseAll(); }

std::string CGroupDataSet::GetDefaultSQL() const { return sort_.sql(GetDatabase()); }

bool CGroupDataSet::heldRows(std::vector<std::vector<dao::Value>>& rows) {
  const HeldParameterRows* held = HeldParameterRows::of(GetDatabase());
  return held && held->groupRows(m_POperationID, m_PGroupTypeID, m_PGroupIndex, m_PSequenceNumber,
                                 !sort_.text().empty(), GetColumnNames(), rows);
}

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
    // A null GroupID on a real row still goes on to the two checks below; at the end there is no
    // row to check, and the other members are left alone.
    m_GroupID = kParameterMissingId;
    if (IsEOF() || IsBOF()) return;
  }
  if (IsFieldNull(&m_GroupIndex)) m_GroupIndex = kParameterMissingId;
  if (IsFieldNull(&m_SequenceNumber)) m_SequenceNumber = kParameterMissingId;
}

// A statement keeps the order it was made with, so a changed sort closes the set first, unless
// held rows on the same step can supply the new order.
bool CGroupDataSet::OpenSet(unsigned long stepID, long operationID, long groupTypeID, long groupIndex,
                            long sequenceNumber) {
  // Held rows come in the order asked for whatever the open statement's order.
  if (IsOpen() && sort_.differsFromOpened() && !(openStepID() == stepID && HeldParameterRows::of(GetDatabase())))
    Close();
  // The statement follows the order asked for only when it is made now.
  const bool makesStatement = !IsOpen() || openStepID() != stepID;
  const bool opened = openSharedOnStep(stepID, [&] {
    m_POperationID = operationID;
    m_PGroupTypeID = groupTypeID;
    m_PGroupIndex = groupIndex;
    m_PSequenceNumber = sequenceNumber;
  });
  // A re-query under held rows leaves the old statement in place. Marking it would hide the
  // difference in order, and a later open without held rows would then keep the wrong order.
  if (opened && makesStatement) sort_.markOpened();
  normalise();
  return opened;
}

}  // namespace bw
