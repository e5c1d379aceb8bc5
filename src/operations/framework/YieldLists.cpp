/*
 * Reads the entries of a reaction by yield and checks the key component its heat is counted on.
 * Problems found on the way are noted on the operation instead of being returned, so the caller
 * gets its lists even when an entry is at fault.
 */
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
  // A component, its phase and its fraction line up by position.
  ParallelLists parallel(fields, stepID, groupID, true);
  for (const long id : parallel.ids(kComponentField)) {
    if (id == op::kMissingId) continue;
    lists.components.add(PureComponent(id));
    // The component is already in the list when it is judged, so one that fails the look-up still
    // counts as an entry.
    if (const std::string fault = materialReferenceFault(id, MaterialKind::PureComponent, true); !fault.empty())
      operation.noteBadReference(kComponentField, groupID, id, fault);
  }
  lists.phases = parallel.texts(100050);
  lists.fractions = parallel.values(100082);
  // A yield is made in the phase of its entry: a component without one makes nothing.
  parallel.judge(kComponentField, {100050, 100082});
  return lists;
}

void checkKeyComponent(Operation& operation, long groupID, long keyID, double heatOfReactionPerMass) {
  const bool heatGiven = heatOfReactionPerMass != 0.0 && heatOfReactionPerMass != op::kNotGiven;
  if (!heatGiven || groupID == op::kMissingId) return;
  const std::string needed = "the heat of reaction given per mass of the key component needs one";
  // A missing key is noted as a missing field and ends the check, so the same key is not reported
  // a second time as a bad reference.
  if (keyID == op::kMissingId) {
    operation.noteMissingField(kKeyComponentField, groupID, "but " + needed);
    return;
  }
  if (const std::string fault = materialReferenceFault(keyID, MaterialKind::PureComponent, true); !fault.empty())
    operation.noteBadReference(kKeyComponentField, groupID, keyID, fault + ": " + needed);
}

}  // namespace bw
