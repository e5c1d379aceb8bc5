// The ids of rows elsewhere that an operation's data hold, checked where the operation reads
// them: a material (or the medium of a utility) or a cell type of the step that is not there
// would quietly become the first row of a query, an empty component, a medium the run
// chooses or the cell phase of the row before.
#include <vector>

#include "database/CCellTypeSet.h"
#include "database/FieldDataEquipmentFieldType.h"
#include "database/FieldReferenceRows.h"
#include "database/MaterialReferences.h"
#include "equipment/Utility.h"
#include "operations/framework/Operation.h"

namespace bw {

namespace {

constexpr long kUtilityMediumField = 100090;
constexpr long kCellTypeField = 100153;

struct Reference {
  long fieldTypeID;
  long groupID;
  long id;
};

std::string materialFault(const Reference& reference) {
  const std::string fault = materialReferenceFault(reference.id, MaterialKind::Any);
  const bool given = reference.id != 0 && reference.id != kParameterMissingId;
  if (reference.fieldTypeID != kUtilityMediumField || !given || reference.id == -1) return fault;
  return Utility::isService(reference.id) ? "" : "which names no utility";
}

std::string cellTypeFault(long stepID, long id) {
  if (id == kParameterMissingId) return "";
  // The set takes -1 for every cell type of the step.
  if (id == -1) return "which is not a real id";
  CCellTypeSet cellType;
  const bool named = !cellType.OpenSet(stepID, id) || !cellType.IsEOF();
  cellType.CloseSet();
  return named ? "" : "which names no cell type of the step";
}

}  // namespace

void Operation::checkReferences() {
  const long stepID = getStepId();
  if (stepID < 0) return;
  const auto step = static_cast<unsigned long>(stepID);
  std::vector<Reference> materials;
  {
    // -1: every row of the step that names a material; this operation's are kept.
    CTblFieldDataMaterial rows;
    if (rows.OpenSet(step, -1)) {
      guardDao([&] {
        for (; !rows.IsEOF(); rows.MoveNext())
          if (rows.m_OperationID == getId() && !rows.IsFieldNull(&rows.m_LongValue))
            materials.push_back({rows.m_FieldTypeID, rows.m_GroupID, rows.m_LongValue});
      });
    }
    rows.CloseSet();
  }
  std::vector<Reference> cellTypes;
  CFieldDataEquipmentFieldType* rows = CFieldDataEquipmentFieldType::Instance();
  if (rows->OpenSet(step, getId(), kCellTypeField))
    for (; !rows->IsEOF(); rows->MoveNext()) cellTypes.push_back({kCellTypeField, rows->m_GroupID, rows->m_LongValue});

  for (const Reference& reference : materials)
    if (const std::string fault = materialFault(reference); !fault.empty())
      noteBadReference(reference.fieldTypeID, reference.groupID, reference.id, fault);
  for (const Reference& reference : cellTypes)
    if (const std::string fault = cellTypeFault(stepID, reference.id); !fault.empty())
      noteBadReference(reference.fieldTypeID, reference.groupID, reference.id, fault);
}

}  // namespace bw
