/*
 * Reads and writes the scale factor kept for an operation of a step. Reading runs a stored query
 * through readStepRows; both writers share storeFactor and differ only in what their SQL does when
 * the row already exists.
 */
#include "platform/siblings/InterfaceOperation.h"

#include <string>

#include "platform/dao/DaoException.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/host/MessageSink.h"
#include "platform/siblings/StepRows.h"

namespace bw {

namespace {

class ScaleFactorSet : public dao::Recordset {
 public:
  using dao::Recordset::Recordset;
  double m_ScaleFactor = 0;
  long m_StepID = 0;
  long m_OperationID = 0;
  std::string GetDefaultSQL() const override { return "[QryOperationScaleFactor]"; }
  void DoFieldExchange(dao::FieldExchange& fx) override {
    DFX_Double(fx, "[ScaleFactor]", m_ScaleFactor);
    fx.SetFieldType(dao::FieldExchange::param);
    DFX_Long(fx, "StepID", m_StepID);
    DFX_Long(fx, "OperationID", m_OperationID);
  }
};

}  // namespace

bool CInterfaceOperation::getScaleFactor(long stepID, long operationID, double& factor) {
  ScaleFactorSet set;
  set.m_StepID = stepID;
  set.m_OperationID = operationID;
  bool found = false;
  double value = 0;
  // The row callback keeps the first factor that is not null and passes over the rest. It writes
  // to a local, so the caller's factor changes only once the whole read has succeeded.
  const bool read = readStepRows(stepID, set, [&] {
    if (found || set.IsFieldNull(&set.m_ScaleFactor)) return;
    value = set.m_ScaleFactor;
    found = true;
  });
  if (!read || !found) return false;
  factor = value;
  return true;
}

namespace {

// One statement of (StepID, OperationID, factor) on the step's database.
bool storeFactor(long stepID, long operationID, double factor, const char* sql) {
  dao::Database* step = openStepDatabase(stepID);
  if (!step) return false;
  try {
    // The values fill the placeholders by position, so each statement passed in must take step,
    // operation and factor in that order.
    step->Execute(sql, {stepID, operationID, factor});
    return true;
  } catch (const dao::DaoException& e) {
    showMessage(e.description());
  }
  return false;
}

}  // namespace

bool CInterfaceOperation::setScaleFactor(long stepID, long operationID, double factor) {
  // One statement both inserts and replaces, so no lookup is needed first. The conflict clause
  // relies on StepID and OperationID being unique together.
  return storeFactor(stepID, operationID, factor,
                     "INSERT INTO OperationScaleFactor (StepID, OperationID, ScaleFactor) VALUES (?, ?, ?) "
                     "ON CONFLICT (StepID, OperationID) DO UPDATE SET ScaleFactor = excluded.ScaleFactor");
}

bool CInterfaceOperation::updateScaleFactor(long stepID, long operationID, double factor) {
  // Here excluded.ScaleFactor is the factor passed in. With 2 kept, a call with 3 stores 6; with a
  // null kept, the product is null and COALESCE stores 3. Repeating a call therefore multiplies
  // again, unlike setScaleFactor.
  return storeFactor(stepID, operationID, factor,
                     "INSERT INTO OperationScaleFactor (StepID, OperationID, ScaleFactor) VALUES (?, ?, ?) "
                     "ON CONFLICT (StepID, OperationID) DO UPDATE SET "
                     "ScaleFactor = COALESCE(ScaleFactor * excluded.ScaleFactor, excluded.ScaleFactor)");
}

}  // namespace bw
