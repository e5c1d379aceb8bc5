#include "operations/separation/CellRows.h"

#include "database/FieldDataSet.h"
#include "operations/framework/CellPhaseName.h"
#include "operations/framework/FieldReaders.h"
#include "operations/framework/FieldRows.h"

namespace bw {

CellRows readCellRows(long stepID, long groupID) {
  CellRows rows;
  CFieldDataSet* fields = CFieldDataSet::Instance();
  // Collected first: the cell-type look-up must not run inside the field set's walk.
  Array<long> cellTypes;
  forEachRow(fields, stepID, groupID, 100153, true, [&](const CFieldDataSet& row) { cellTypes.add(row.m_LongValue); });
  std::string previous;
  for (long type : cellTypes) {
    const std::string name = cellPhaseName(stepID, type);
    if (!name.empty()) previous = name;
    rows.names.add(previous);
  }
  rows.percents = readValueList(fields, stepID, groupID, 100047);
  forEachRow(fields, stepID, groupID, 100159, true,
             [&](const CFieldDataSet& row) { rows.destinations.add(row.m_StringValue); });
  readFieldText(100099, &rows.otherCellsDestination, fields, stepID, groupID);
  return rows;
}

}  // namespace bw
