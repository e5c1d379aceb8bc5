#pragma once
// The text-recipe functions of the shared-classes library, over the step database's
// [TextRecipe] table: one row per unit procedure or operation of the step.

#include <string>

#include "foundation/Array.h"
#include "platform/siblings/DataExchangeTextRecipe.h"

namespace bw {

class CSharedTextRecipeFunctions {
 public:
  // The row's breakpoint flag for (step, id, kind "Operation" or "Unit Procedure"; the kind
  // compares ignoring case). False without a row or a step database, and after the
  // message of a failed read.
  static bool isBreakpoint(long stepID, long id, const std::string& kind);

  // The step's text-recipe lines ([TextRecipeRow]) in recipe order, hidden ones included,
  // replacing what rows held. unitProcedureNumber above 0 keeps the lines of that unit
  // procedure number; filter "all" (ignoring case) keeps every type, another text only
  // the lines of that type (ignoring case). False, with rows empty, without a step
  // database, and after the message of a failed read.
  static bool readTextRecipeData(long stepID, long unitProcedureNumber, const std::string& filter,
                                 Array<CDataExchangeTextRecipe>& rows);
  // A visible "Operation" line of the step's text recipe has the operation's id.
  static bool isOperationAvailableOnTextRecipe(long stepID, long operationID);
  // The row's two description texts (empty when null); false, texts unchanged, without a
  // row or a step database, and after the message of a failed read.
  static bool readDescription(long stepID, long id, const std::string& kind, std::string& first,
                              std::string& second);
  // The recipe sequence number of the step's text-recipe line with that id and type (the
  // type compares ignoring case); 0 when there is none or the lines cannot be read.
  static long getRecipeSequenceNumber(long stepID, long id, const std::string& kind);
};

}  // namespace bw
