// The ids of rows elsewhere that an operation's data hold, checked where the operation reads
// them: a material (or the medium of a utility) or a cell type of the step that is not there
// would quietly become the first row of a query, an empty component, a medium the run
// chooses or the cell phase of the row before; a labour grade or stream category, a cost of 0.
#include <vector>

#include "database/CCellTypeSet.h"
#include "database/CostCategorySets.h"
#include "database/FieldDataEquipmentFieldType.h"
#include "database/FieldReferenceRows.h"
#include "database/MaterialReferences.h"
#include "equipment/Utility.h"
#include "operations/framework/Operation.h"

namespace bw {

namespace {

constexpr long kUtilityMediumField = 100090;
constexpr long kCellTypeField = 100153;
constexpr long kStreamCategoryField = 100092;
constexpr long kLaborGradeField = 100157;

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

// 0 and the missing marker stand for none: the stream or the labour is given no cost.
bool namesNone(long id) { return id == 0 || id == kParameterMissingId; }

std::string streamCategoryFault(long id) {
  if (namesNone(id)) return "";
  // The set takes -1 for every category.
  if (id == -1) return "which is not a real id";
  CStreamCategorySet category;
  const bool named = !category.OpenSet(id) || !category.IsEOF();
  category.CloseSet();
  return named ? "" : "which names no stream category";
}

std::string laborGradeFault(long id) {
  if (namesNone(id)) return "";
  CLaborCategorySet grade;
  const bool named = !grade.OpenSet(id) || !grade.IsEOF();
  grade.CloseSet();
  return named ? "" : "which names no labour grade";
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
  CFieldDataEquipmentFieldType* rows = CFieldDataEquipmentFieldType::Instance();
  const auto rowsOf = [&](long fieldTypeID) {
    std::vector<Reference> references;
    if (rows->OpenSet(step, getId(), fieldTypeID))
      for (; !rows->IsEOF(); rows->MoveNext()) references.push_back({fieldTypeID, rows->m_GroupID, rows->m_LongValue});
    return references;
  };
  const std::vector<Reference> cellTypes = rowsOf(kCellTypeField);
  const std::vector<Reference> categories = rowsOf(kStreamCategoryField);
  const std::vector<Reference> grades = rowsOf(kLaborGradeField);

  for (const Reference& reference : materials)
    if (const std::string fault = materialFault(reference); !fault.empty())
      noteBadReference(reference.fieldTypeID, reference.groupID, reference.id, fault);
  for (const Reference& reference : cellTypes)
    if (const std::string fault = cellTypeFault(stepID, reference.id); !fault.empty())
      noteBadReference(reference.fieldTypeID, reference.groupID, reference.id, fault);
  // Without its cost row the operation still runs, as without the row that names it.
  for (const Reference& reference : categories)
    if (const std::string fault = streamCategoryFault(reference.id); !fault.empty())
      noteBadReference(reference.fieldTypeID, reference.groupID, reference.id, fault, false);
  for (const Reference& reference : grades)
    if (const std::string fault = laborGradeFault(reference.id); !fault.empty())
      noteBadReference(reference.fieldTypeID, reference.groupID, reference.id, fault, false);
}

}  // namespace bw
