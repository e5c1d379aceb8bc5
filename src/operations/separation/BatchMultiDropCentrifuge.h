#pragma once
// The multi-drop centrifuge (operation type 47): BatchMultiDropOperation on main group
// 200063, the centrifuge in its field 100083.

#include <string>

#include "operations/separation/BatchMultiDropOperation.h"

namespace bw {

class BatchMultiDropCentrifuge final : public BatchMultiDropOperation {
 public:
  BatchMultiDropCentrifuge(long operationID, const std::string& label, IUnitProcedure* owner)
      : BatchMultiDropOperation(operationID, label, owner, Kind{200063, 100083, ""}) {}
};

}  // namespace bw
