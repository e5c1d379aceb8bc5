// The material ids an operation's data hold, checked where the operation reads them: one
// that names no material (or no utility, where the field names the medium of a utility)
// would quietly become the first material of a query, an empty component or a medium the
// run chooses.
#include <vector>

#include "database/FieldReferenceRows.h"
#include "database/MaterialReferences.h"
#include "equipment/Utility.h"
#include "operations/framework/Operation.h"

namespace bw {

namespace {

constexpr long kUtilityMediumField = 100090;

struct Reference {
  long fieldTypeID;
  long groupID;
  long id;
};

std::string referenceFault(const Reference& reference) {
  const std::string fault = materialReferenceFault(reference.id, MaterialKind::Any);
  const bool given = reference.id != 0 && reference.id != kParameterMissingId;
  if (reference.fieldTypeID != kUtilityMediumField || !given || reference.id == -1) return fault;
  return Utility::isService(reference.id) ? "" : "which names no utility";
}

}  // namespace

void Operation::checkMaterialReferences() {
  const long stepID = getStepId();
  if (stepID < 0) return;
  std::vector<Reference> references;
  {
    // -1: every row of the step that names a material; this operation's are kept.
    CTblFieldDataMaterial rows;
    if (rows.OpenSet(static_cast<unsigned long>(stepID), -1)) {
      guardDao([&] {
        for (; !rows.IsEOF(); rows.MoveNext())
          if (rows.m_OperationID == getId() && !rows.IsFieldNull(&rows.m_LongValue))
            references.push_back({rows.m_FieldTypeID, rows.m_GroupID, rows.m_LongValue});
      });
    }
    rows.CloseSet();
  }
  for (const Reference& reference : references) {
    const std::string fault = referenceFault(reference);
    if (!fault.empty()) noteBadReference(reference.fieldTypeID, reference.groupID, reference.id, fault);
  }
}

}  // namespace bw
