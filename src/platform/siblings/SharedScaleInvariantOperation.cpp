/*
 * Reads the operation ids that a step lists as scale invariant, and tests one id against that
 * list. The test reads the whole list anew on each call.
 */
#include "platform/siblings/SharedScaleInvariantOperation.h"

#include "platform/dao/DaoException.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/host/DBConnectionMngr.h"
#include "platform/host/MessageSink.h"
#include "platform/siblings/StepRows.h"

namespace bw {

namespace {

class ScaleInvariantSet : public dao::Recordset {
 public:
  using dao::Recordset::Recordset;
  long m_OperationID = 0;
  long m_StepID = 0;
  std::string GetDefaultSQL() const override { return "[QryScaleInvariantOperation]"; }
  void DoFieldExchange(dao::FieldExchange& fx) override {
    DFX_Long(fx, "[OperationID]", m_OperationID);
    fx.SetFieldType(dao::FieldExchange::param);
    DFX_Long(fx, "StepID", m_StepID);
  }
};

}  // namespace

bool CSharedScaleInvariantOperation::IsScaleInvariant(long stepID, long operationID) {
  Array<long> ids;
  // A failed read gives the same answer as an operation that is not listed.
  if (!getScaleInvariantOperationSet(stepID, ids)) return false;
  for (int i = 0; i < ids.getCount(); ++i) {
    if (ids[i] == operationID) return true;
  }
  return false;
}

bool CSharedScaleInvariantOperation::getScaleInvariantOperationSet(long stepID, Array<long>& ids) {
  ids.removeAll();
  dao::Database* step = openStepDatabase(stepID);
  if (!step) return false;
  try {
    ScaleInvariantSet set(step);
    // The parameter must be set before Open, which runs the query with it.
    set.m_StepID = stepID;
    set.Open(dao::OpenType::Snapshot);
    for (; !set.IsEOF(); set.MoveNext()) {
      // Rows whose operation id is null are skipped.
      if (!set.IsFieldNull(&set.m_OperationID)) ids.add(set.m_OperationID);
    }
    return true;
  } catch (const dao::DaoException& e) {
    showMessage(e.description());
  }
  // Reached only after an exception; ids read before it are dropped.
  ids.removeAll();
  return false;
}

}  // namespace bw
