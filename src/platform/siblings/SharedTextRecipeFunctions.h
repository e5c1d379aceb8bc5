#pragma once
// The text-recipe functions of the shared-classes library, over the step database's
// [TextRecipe] table: one row per unit procedure or operation of the step.

#include <string>

namespace bw {

class CSharedTextRecipeFunctions {
 public:
  // The row's breakpoint flag for (step, id, kind "Operation" or "Unit Procedure"; the kind
  // compares ignoring case). False without a row or a step database, and after the
  // message of a failed read.
  static bool isBreakpoint(long stepID, long id, const std::string& kind);
  // The row's two description texts (empty when null); false, texts unchanged, without a
  // row or a step database, and after the message of a failed read.
  static bool readDescription(long stepID, long id, const std::string& kind, std::string& first,
                              std::string& second);
};

}  // namespace bw
