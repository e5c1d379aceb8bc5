#pragma once
// The cell rows of a separation (group type 200076), read in sub-group order: per row the
// cell phase of its cell type (100153; "CELL1" or "CELL2", a type of neither phase repeats
// the row before it, "" for the first), its percent (100047) and its destination text
// (100159); and the group's text for the cells without a row (100099).

#include <string>

#include "foundation/Array.h"

namespace bw {

struct CellRows {
  Array<std::string> names;
  Array<double> percents;
  Array<std::string> destinations;
  std::string otherCellsDestination;
};

// The rows of group `groupID` of the step.
CellRows readCellRows(long stepID, long groupID);

}  // namespace bw
