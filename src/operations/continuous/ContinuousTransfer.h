#pragma once
// Moves material continuously out of a unit: the primary feed of the batch (see
// ContOperation) leaves its source unit, which records giving it up. No processing unit,
// no product split, no feed specifications and no outlet records.

#include <string>

#include "operations/continuous/ContOperation.h"

namespace bw {

class ContinuousTransfer : public ContOperation {
 public:
  ContinuousTransfer(long operationID, const std::string& label, IUnitProcedure* owner);

  // Group 200101: the source unit (100019) and the transfer rate with its unit (100018; not
  // given, a batch source runs at operation default 197). Valid with a source unit.
  void readData(dao::Database* database) override;
  int simulate(int batch) override;
};

}  // namespace bw
