#pragma once
// Where, in a batch's user-defined sequence records, a run of consecutive records placed
// under one unit procedure begins.

namespace bw {

struct UnitProcedureRun {
  long unitProcedureId = 0;
  // Position of the run's first record.
  int first = 0;

  friend bool operator==(const UnitProcedureRun&, const UnitProcedureRun&) = default;
};

}  // namespace bw
