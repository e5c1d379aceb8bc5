#pragma once
// Reads the first row of a recordset over a stored query of a step's database: `bind` sets
// the query's parameters, `take` reads the row and answers the result. False without a step
// database or a row, and after the message of a failed read.

#include "platform/siblings/StepRows.h"

namespace bw {

template <class Set, class Bind, class Take>
bool readFirstStepRow(long stepID, Bind&& bind, Take&& take) {
  Set set;
  bind(set);
  bool found = false;
  bool taken = false;
  const bool read = readStepRows(stepID, set, [&] {
    if (found) return;
    found = true;
    taken = take(set);
  });
  return read && taken;
}

}  // namespace bw
