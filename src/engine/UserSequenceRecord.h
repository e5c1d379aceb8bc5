#pragma once
// One line of a plan's user-defined simulation sequence: which operation of which batch is
// simulated while which batch runs, and under which unit procedure the chart places it.

#include <cstdint>

namespace bw {

struct UserSequenceRecord {
  // Plan batch to which the operation belongs.
  std::int32_t ownBatch = 0;
  // Plan batch during whose simulation the operation runs.
  std::int32_t simulatedBatch = 0;
  std::int32_t stepId = 0;
  // StepID of the step simulated in simulatedBatch.
  std::int32_t simulatingStepId = 0;
  std::int32_t ownUnitProcedureId = 0;
  // The unit procedure under which the operation is placed in the chart.
  std::int32_t placementUnitProcedureId = 0;
  std::int32_t operationId = 0;

  friend bool operator==(const UserSequenceRecord&, const UserSequenceRecord&) = default;
};

}  // namespace bw
