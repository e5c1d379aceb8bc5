#pragma once
// The operations that the last scaling of a step left unscaled, as the step database's
// [PrevScaleInvariantOperation] table keeps them: the undo of that scaling treats them as
// it did. The table lies beside [ScaleInvariantOperation], so a scaling's transaction on the
// step database covers both.

#include <string>

#include "foundation/Array.h"

namespace bw {

class CSharedPrevScaleInvariantOperation {
 public:
  // Empties ids, then appends the kept operation ids in their order; false (ids empty)
  // without a step database or after the message of a failed read.
  static bool getPrevScaleInvariantOperationSet(long stepID, Array<long>& ids);
  // Replaces the step's kept set by `ids`, the i-th name beside the i-th id (none where the
  // names run out), in one transaction; false without a step database or after the message
  // of a failed write (the set is then as it was).
  static bool updatePrevScaleInvariantOperationSet(long stepID, Array<long> ids, Array<std::string> names);
};

}  // namespace bw
