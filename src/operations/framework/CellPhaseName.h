#pragma once
// The cell phase that holds a cell type of a step, as the models name it.

#include <string>

namespace bw {

// "CELL1" or "CELL2" (the step's phase text compared without regard to case); "" for a cell
// type of another phase, one the step lacks, or a table that cannot be read.
std::string cellPhaseName(long stepID, long cellTypeID);

}  // namespace bw
