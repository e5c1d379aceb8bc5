#include "platform/siblings/StepRows.h"

#include "platform/dao/DaoException.h"
#include "platform/dao/Database.h"
#include "platform/host/DBConnectionMngr.h"
#include "platform/host/MessageSink.h"

namespace bw {

bool readStepRows(long stepID, dao::Recordset& set, const std::function<void()>& onRow) {
  if (stepID < 0) return false;
  dao::Database* step = CDBConnectionMngr::Instance()->GetStepDB(static_cast<unsigned long>(stepID));
  if (!step || !step->IsOpen()) return false;
  try {
    set.SetDatabase(step);
    set.Open(dao::OpenType::Snapshot);
    for (; !set.IsEOF(); set.MoveNext()) onRow();
    return true;
  } catch (const dao::DaoException& e) {
    showMessage(e.description());
  }
  return false;
}

}  // namespace bw
