#pragma once
// The values of a plan's and a process's own rows, checked before a run as a step's field
// values are: a value the column cannot hold (a date that is none or outside the years a date
// may have, an earliest start later than 1e9 s after the run's start, a flag other than 0 or 1,
// a number of batches below 0, above what a 16-bit batch number counts or not whole, an
// interval or amount outside what its unit's quantity admits, a unit of the wrong kind) is
// shown naming the table, the row and the column. A null value is not given.

namespace bw {

namespace dao {
class Database;
}

// Whether every value of the plan's ProductionPlan, PlanRequirements, PlanSummary and
// ProductionPlanDetail rows can be used, and its batches in all can be numbered
// (planBatchTotalsAdmitted); false (after a message for each one that cannot, or the
// reader's) also when the rows cannot be read.
bool planRowValuesAdmitted(dao::Database& project, long planID);

// The same for the process's Process and StepToProcess rows.
bool processRowValuesAdmitted(dao::Database& project, long processID);

}  // namespace bw
