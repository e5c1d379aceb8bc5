#pragma once
// The multi-drop filter (operation type 78): BatchMultiDropOperation on main group 200115,
// the filter in its field 100016; the model reports the filter's drop-count messages.

#include <string>

#include "operations/separation/BatchMultiDropOperation.h"

namespace bw {

class BatchMultiDropFilter final : public BatchMultiDropOperation {
 public:
  BatchMultiDropFilter(long operationID, const std::string& label, IUnitProcedure* owner)
      : BatchMultiDropOperation(operationID, label, owner, Kind{200115, 100016, "filter"}) {}
};

}  // namespace bw
