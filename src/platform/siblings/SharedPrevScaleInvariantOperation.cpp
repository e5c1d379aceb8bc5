/*
 * Reads and replaces a step's kept list of operation ids in the step database. Reading goes
 * through a recordset whose only parameter is the step id; writing deletes the step's rows and
 * inserts the new ones as one unit.
 */
#include "platform/siblings/SharedPrevScaleInvariantOperation.h"

#include "platform/dao/DaoException.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/Transaction.h"
#include "platform/host/MessageSink.h"
#include "platform/siblings/StepRows.h"

namespace bw {

namespace {

class PrevScaleInvariantSet : public dao::Recordset {
 public:
  using dao::Recordset::Recordset;
  long m_OperationID = 0;
  long m_StepID = 0;
  std::string GetDefaultSQL() const override { return "[QryPrevScaleInvariantOperation]"; }
  void DoFieldExchange(dao::FieldExchange& fx) override {
    DFX_Long(fx, "[OperationID]", m_OperationID);
    // From here on the exchange binds query parameters, not result columns.
    fx.SetFieldType(dao::FieldExchange::param);
    DFX_Long(fx, "StepID", m_StepID);
  }
};

}  // namespace

bool CSharedPrevScaleInvariantOperation::getPrevScaleInvariantOperationSet(long stepID, Array<long>& ids) {
  ids.removeAll();
  PrevScaleInvariantSet set;
  set.m_StepID = stepID;
  if (readStepRows(stepID, set, [&] { ids.add(set.m_OperationID); })) return true;
  // Drops the ids that were added before the read failed.
  ids.removeAll();
  return false;
}

bool CSharedPrevScaleInvariantOperation::updatePrevScaleInvariantOperationSet(long stepID, Array<long> ids,
                                                                              Array<std::string> names) {
  dao::Database* step = openStepDatabase(stepID);
  if (!step) return false;
  try {
    // The delete must share the transaction with the inserts, or a failed insert would lose the
    // old list.
    dao::allOrNothing(*step, [&] {
      step->Execute("DELETE FROM PrevScaleInvariantOperation WHERE StepID = ?", {stepID});
      for (int i = 0; i < ids.getCount(); ++i) {
        // With three ids and two names, the third row gets an empty value as its name.
        const dao::Value name = i < names.getCount() ? dao::Value(names[i]) : dao::Value();
        step->Execute(
            "INSERT INTO PrevScaleInvariantOperation (StepID, Position, OperationID, OperationName) VALUES (?, ?, ?, "
            "?)",
            {stepID, static_cast<long>(i), ids[i], name});
      }
    });
    return true;
  } catch (const dao::DaoException& e) {
    showMessage(e.description());
  }
  return false;
}

}  // namespace bw
