#pragma once
// The later entries of a list field (every row after the first a reader walks to) that hold
// no value, or 0 where 0 may stand for none: each is judged as the field's first row is.
// Rows walked to outside a FieldValueChecks scope are not listed.

#include <vector>

#include "database/FieldDataRows.h"

namespace bw {

// The entries the innermost scope listed so far, each row once, in the order met; the list
// empties. Empty without a scope.
std::vector<FieldRead> takeLaterEntriesNotGiven();

// While one exists, rows walked to are no entries of a list (a walk over every row of a group).
class LaterEntriesPaused {
 public:
  LaterEntriesPaused();
  ~LaterEntriesPaused();
  LaterEntriesPaused(const LaterEntriesPaused&) = delete;
  LaterEntriesPaused& operator=(const LaterEntriesPaused&) = delete;
};

}  // namespace bw
