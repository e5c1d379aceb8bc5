// The ids an operation's field rows hold, judged when the operation reads its data by the
// reference map of its step database: what kind of row each field names, whether an empty
// value is "not given" and whether the operation can go on without the row. An id that names
// nothing would quietly become the first row of a query, an empty component, a medium the run
// chooses or the cell phase of the row before; a unit of the wrong kind would be taken as one
// of the right kind.
#include <optional>
#include <vector>

#include "database/DatabaseLocator.h"
#include "database/FieldRowColumns.h"
#include "database/ReferenceCheck.h"
#include "operations/framework/Operation.h"

namespace bw {

namespace {

constexpr long kReferenceDefault = 10001203;
constexpr char kOperationRefusal[] = "which this operation cannot use";

bool isEmpty(const FieldReferenceRow& row) {
  return row.id == 0 || row.id == kParameterMissingId || (row.rule && row.id == row.rule->noneValue);
}

}  // namespace

const ReferenceRule* Operation::fieldReferenceRule(long groupID, long fieldTypeID) const {
  const auto found = fieldRules_.find({groupID, fieldTypeID});
  return found == fieldRules_.end() ? nullptr : &found->second;
}

void Operation::checkReferences() {
  fieldRules_.clear();
  const long stepID = getStepId();
  if (stepID < 0) return;
  dao::Database* database = getStepDB(static_cast<unsigned long>(stepID));
  std::vector<FieldReferenceRow> rows;
  if (!readFieldReferences(database, getId(), getOperationTypeId(), rows)) return;
  ReferenceJudge* judge = ReferenceCheckScope::judgeFor(database);
  std::optional<ReferenceJudge> own;
  if (!judge) judge = &own.emplace(database);

  for (const FieldReferenceRow& row : rows) {
    // A stored missing marker holds no id.
    if (row.id == kParameterMissingId) continue;
    if (!row.rule) {
      notifyUnmappedField(row.fieldTypeID, row.groupID, row.id);
      continue;
    }
    fieldRules_.emplace(std::make_pair(row.groupID, row.fieldTypeID), *row.rule);
    const ReferenceVerdict verdict = judge->targets().judge(*row.rule, row.id, kOperationRefusal);
    if (verdict.fine()) continue;
    if (row.rule->refersTo == "Equipment") {
      // Whether the operation can run without the unit is its own say, as when it reads it.
      noteUnitReference(row.fieldTypeID, row.groupID, row.id, verdict.reason, isEmpty(row));
    } else if (verdict.severity == ReferenceRule::Severity::Warn) {
      noteDataFault(kReferenceDefault, fieldLabel(row.fieldTypeID, row.groupID),
                    std::to_string(row.id) + ", " + verdict.reason, row.rule->taken, false);
    } else {
      noteBadReference(row.fieldTypeID, row.groupID, row.id, verdict.reason);
    }
  }
}

}  // namespace bw
