#pragma once
// Positioning a per-use set on the first row whose key column equals a key.

#include <string>

#include "platform/dao/Recordset.h"

namespace bw {

// Makes the first row whose `column` equals `key` current and answers true; without such
// a row leaves the set at its end (every member at its null value) and answers false.
// A database failure is shown once and answered false.
bool positionOnKey(dao::Recordset& set, const std::string& column, long key);

// For a set opened as a table: makes the row whose one-column primary key equals `key` the
// set's one row and answers true, through the table's index rather than a walk over its
// rows; without such a row the set is at its end. A database failure is shown once and
// answered false.
bool seekOnKey(dao::Recordset& set, long key);

}  // namespace bw
