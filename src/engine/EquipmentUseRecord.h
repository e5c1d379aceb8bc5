#pragma once
// One use of an equipment unit by an operation of a plan batch, as the run's equipment
// schedule lists it: what the re-simulation of interleaved equipment reads and reorders.

#include <string>

namespace bw {

struct EquipmentUseRecord {
  int batch = 0;
  long stepId = 0;
  long unitProcedureId = 0;
  long operationId = 0;
  // In timeUnit.
  double startTime = 0;
  double endTime = 0;
  std::string timeUnit;
  long equipmentId = 0;

  friend bool operator==(const EquipmentUseRecord&, const EquipmentUseRecord&) = default;
};

}  // namespace bw
