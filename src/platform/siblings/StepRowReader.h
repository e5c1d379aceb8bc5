#pragma once
// Reads the first row of a recordset over a stored query of a step's database: `bind` sets
// the query's parameters, `take` reads the row and answers the result. False without a step
// database or a row, and after the message of a failed read.

#include "platform/dao/DaoException.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/host/DBConnectionMngr.h"
#include "platform/host/MessageSink.h"

namespace bw {

template <class Set, class Bind, class Take>
bool readFirstStepRow(long stepID, Bind&& bind, Take&& take) {
  if (stepID < 0) return false;
  dao::Database* step = CDBConnectionMngr::Instance()->GetStepDB(static_cast<unsigned long>(stepID));
  if (!step || !step->IsOpen()) return false;
  try {
    Set set(step);
    bind(set);
    set.Open(dao::OpenType::Snapshot);
    return !set.IsEOF() && take(set);
  } catch (const dao::DaoException& e) {
    showMessage(e.description());
  }
  return false;
}

}  // namespace bw
