/*
 * Finds a step's open database and walks a recordset over it, handing control to a callback at
 * each row.
 */
#include "platform/siblings/StepRows.h"

#include "platform/dao/DaoException.h"
#include "platform/dao/Database.h"
#include "platform/host/DBConnectionMngr.h"
#include "platform/host/MessageSink.h"

namespace bw {

dao::Database* openStepDatabase(long stepID) {
  if (stepID < 0) return nullptr;
  dao::Database* step = CDBConnectionMngr::Instance()->GetStepDB(static_cast<unsigned long>(stepID));
  return step && step->IsOpen() ? step : nullptr;
}

bool readStepRows(long stepID, dao::Recordset& set, const std::function<void()>& onRow) {
  dao::Database* step = openStepDatabase(stepID);
  if (!step) return false;
  try {
    set.SetDatabase(step);
    set.Open(dao::OpenType::Snapshot);
    // The callback gets no argument and has to reach the current row through the set itself; a
    // DaoException thrown inside it also ends the loop with false.
    for (; !set.IsEOF(); set.MoveNext()) onRow();
    return true;
  } catch (const dao::DaoException& e) {
    showMessage(e.description());
  }
  return false;
}

}  // namespace bw
