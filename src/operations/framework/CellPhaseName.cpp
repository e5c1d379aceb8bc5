#include "operations/framework/CellPhaseName.h"

#include "database/CCellTypeSet.h"
#include "foundation/TextHelpers.h"

namespace bw {

std::string cellPhaseName(long stepID, long cellTypeID) {
  CCellTypeSet cellType;
  std::string name;
  // -1 would ask the set for every cell type of the step.
  if (cellTypeID != -1 && cellType.OpenSet(stepID, cellTypeID)) {
    const std::string phase = cellType.getPhase();
    if (equalsIgnoreCase(phase, "cell1")) name = "CELL1";
    if (equalsIgnoreCase(phase, "cell2")) name = "CELL2";
  }
  cellType.CloseSet();
  return name;
}

}  // namespace bw
