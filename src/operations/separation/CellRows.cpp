/*
 * Reads the cell rows of one separation group into lists that line up by row, with the ids
 * collected before any name is looked up.
 */
#include "operations/separation/CellRows.h"

#include "database/FieldDataSet.h"
#include "database/ParallelLists.h"
#include "operations/framework/CellPhaseName.h"
#include "operations/framework/FieldReaders.h"
#include "operations/framework/FieldRows.h"

namespace bw {

CellRows readCellRows(long stepID, long groupID) {
  CellRows rows;
  CFieldDataSet* fields = CFieldDataSet::Instance();
  // Collected first: the cell-type look-up must not run inside the field set's walk.
  ParallelLists lists(fields, stepID, groupID, true);
  const Array<long> cellTypes = lists.ids(100153);
  std::string previous;
  for (long type : cellTypes) {
    const std::string name = cellPhaseName(stepID, type);
    // Types of CELL1, neither and CELL2 give the names CELL1, CELL1 and CELL2: adding a name for
    // each type keeps the names in step with the percents.
    if (!name.empty()) previous = name;
    rows.names.add(previous);
  }
  rows.percents = lists.values(100047);
  rows.destinations = lists.texts(100159);
  lists.judge(100153, {100047});
  readFieldText(100099, &rows.otherCellsDestination, fields, stepID, groupID);
  return rows;
}

}  // namespace bw
