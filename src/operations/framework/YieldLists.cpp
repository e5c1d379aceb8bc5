#include "operations/framework/YieldLists.h"

#include "database/MaterialReferences.h"
#include "operations/framework/FieldRows.h"
#include "operations/framework/Operation.h"
#include "operations/framework/OperationRecords.h"

namespace bw {

namespace {

constexpr long kComponentField = 100041;
constexpr long kKeyComponentField = 100031;

}  // namespace

YieldLists readYieldLists(Operation& operation, CFieldDataSet* fields, long stepID, long groupID) {
  YieldLists lists;
  if (groupID == op::kMissingId) return lists;
  forEachRow(fields, stepID, groupID, kComponentField, true, [&](const CFieldDataSet& row) {
    const long id = row.m_LongValue;
    if (id == op::kMissingId) return;
    lists.components.add(PureComponent(id));
    if (const std::string fault = materialReferenceFault(id, MaterialKind::PureComponent, true); !fault.empty())
      operation.noteBadReference(kComponentField, groupID, id, fault);
  });
  forEachRow(fields, stepID, groupID, 100050, true,
             [&](const CFieldDataSet& row) { lists.phases.add(row.m_StringValue); });
  lists.fractions = readValueList(fields, stepID, groupID, 100082);
  return lists;
}

void checkKeyComponent(Operation& operation, long groupID, long keyID, double heatOfReactionPerMass) {
  const bool heatGiven = heatOfReactionPerMass != 0.0 && heatOfReactionPerMass != op::kNotGiven;
  if (!heatGiven || groupID == op::kMissingId) return;
  const std::string needed = "the heat of reaction given per mass of the key component needs one";
  if (keyID == op::kMissingId) {
    operation.noteMissingField(kKeyComponentField, groupID, "but " + needed);
    return;
  }
  if (const std::string fault = materialReferenceFault(keyID, MaterialKind::PureComponent, true); !fault.empty())
    operation.noteBadReference(kKeyComponentField, groupID, keyID, fault + ": " + needed);
}

}  // namespace bw
