#pragma once
// One from/to pair of a chart transition to be installed; all pairs with the same label
// form one transition.

#include <string>

namespace bw {

struct TransitionRecord {
  std::string label;
  long fromId = 0;
  long toId = 0;
  // StepID for unit-procedure transitions, UnitProcedureID for operation transitions.
  long ownerId = 0;
  // "Series", "Start Parallel", "End Parallel", "Start Or" or "End Or".
  std::string kind;
  bool fromInterleaved = false;
  bool toInterleaved = false;
  long fromStepId = 0;
  long toStepId = 0;
  long fromUnitProcedureId = 0;
  long toUnitProcedureId = 0;
  long fromBatch = 0;
  long toBatch = 0;
};

}  // namespace bw
