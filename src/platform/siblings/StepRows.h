#pragma once
// Reading a recordset of a step's database row by row, as the sibling libraries do.

#include <functional>

#include "platform/dao/Recordset.h"

namespace bw {

// The step's database when it is open; null otherwise (and for a negative id).
dao::Database* openStepDatabase(long stepID);

// Opens `set` (its parameters already set) as a snapshot on the step's database and calls
// onRow at every row. False without an open step database, and after the message of a
// failed read.
bool readStepRows(long stepID, dao::Recordset& set, const std::function<void()>& onRow);

}  // namespace bw
