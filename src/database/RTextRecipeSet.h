#pragma once
// The run's [TextRecipe] rows in the results database.
// One row per operation of the step, copied from the step database's operation rows by an
// INSERT without a column list, so the template keeps exactly this column order.
// Local: built by its writer for one call; CloseSet closes it.

#include <span>
#include <string>

#include "database/ResultsTableSet.h"

namespace bw {

struct TextRecipeRow {
  static constexpr char kTable[] = "[TextRecipe]";
  static std::span<const ResultsColumn<TextRecipeRow>> columns() {
    using R = TextRecipeRow;
    static const ResultsColumn<R> list[] = {
        {"[StepID]", &R::m_StepID},
        {"[OperationID]", &R::m_OperationID},
        {"[OperationName]", &R::m_OperationName},
        {"[ModelTypeID]", &R::m_ModelTypeID},
        {"[RecipeText]", &R::m_RecipeText, kMemo},
        {"[UserComments]", &R::m_UserComments, kMemo},
        {"[RangeText]", &R::m_RangeText, kMemo},
        {"[UnitProcedureSequenceNumber]", &R::m_UnitProcedureSequenceNumber},
        {"[OperationSequenceNumber]", &R::m_OperationSequenceNumber},
    };
    return list;
  }

  long m_StepID = 0;
  long m_OperationID = 0;
  std::string m_OperationName;
  long m_ModelTypeID = 0;
  std::string m_RecipeText;
  std::string m_UserComments;
  std::string m_RangeText;
  long m_UnitProcedureSequenceNumber = 0;
  long m_OperationSequenceNumber = 0;
};

class CRTextRecipeSet : public ResultsTableSet<TextRecipeRow, EngineRecordset> {};

}  // namespace bw
