#pragma once
// The continuous decanter (operation type 79): the continuous extractor under its own type,
// reading its units and feed rate from group 200116.

#include <string>

#include "operations/continuous/ContinuousExtract.h"

namespace bw {

class ContinuousDecant : public ContinuousExtract {
 public:
  ContinuousDecant(long operationID, const std::string& label, IUnitProcedure* owner);
};

}  // namespace bw
