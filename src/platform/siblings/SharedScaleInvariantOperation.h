#pragma once
// The operations of a step that the user excluded from scale-ups, as the step database's
// [ScaleInvariantOperation] table keeps them (one row per step and operation).

#include "foundation/Array.h"

namespace bw {

class CSharedScaleInvariantOperation {
 public:
  // The step lists the operation. False without a step database, and after the message of
  // a failed read.
  static bool IsScaleInvariant(long stepID, long operationID);
  // Empties ids, then appends the step's operation ids in the order they were stored; false
  // (ids empty) without a step database or after the message of a failed read.
  static bool getScaleInvariantOperationSet(long stepID, Array<long>& ids);
};

}  // namespace bw
