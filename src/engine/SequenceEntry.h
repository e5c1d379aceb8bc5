#pragma once
// One entry of a linear recipe list: a text-recipe line (a unit procedure, an operation or
// a block keyword) with the interleave data of the user-defined sequence record it was
// found for.

#include <string>

namespace bw {

struct SequenceEntry {
  std::string label;
  long unitProcedureNumber = 0;
  long operationNumber = 0;
  long indent = 0;
  // UnitProcedureID or OperationID of the line.
  long id = 0;
  // "Unit Procedure", "Operation", "Start Parallel", "End Parallel", "Start Or", "End Or"
  // or "Series"; compared ignoring case.
  std::string type;
  // An operation whose record runs it inside another batch.
  bool interleaved = false;
  long ownStepId = 0;
  long ownUnitProcedureId = 0;
  long ownBatch = 0;
};

}  // namespace bw
