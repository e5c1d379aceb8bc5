#include "operations/framework/YieldLists.h"

#include "operations/framework/FieldRows.h"
#include "operations/framework/OperationRecords.h"

namespace bw {

YieldLists readYieldLists(CFieldDataSet* fields, long stepID, long groupID) {
  YieldLists lists;
  if (groupID == op::kMissingId) return lists;
  forEachRow(fields, stepID, groupID, 100041, true, [&](const CFieldDataSet& row) {
    if (row.m_LongValue != op::kMissingId) lists.components.add(PureComponent(row.m_LongValue));
  });
  forEachRow(fields, stepID, groupID, 100050, true,
             [&](const CFieldDataSet& row) { lists.phases.add(row.m_StringValue); });
  forEachRow(fields, stepID, groupID, 100082, true,
             [&](const CFieldDataSet& row) { lists.fractions.add(row.m_DoubleValue); });
  return lists;
}

}  // namespace bw
