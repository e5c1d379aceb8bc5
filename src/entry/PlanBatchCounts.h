#pragma once
// A plan's batches counted whole: the batch number of a line item is a 16-bit number, so a
// plan of more batches in all than it counts is refused before it runs; a requirement that
// adds no batch is said, as a warning naming its row.

#include <string>
#include <vector>

namespace bw {

namespace dao {
class Database;
}

// Whether the plan's line items (one batch each) and the batches its PlanSummary rows give
// its requirements each come to no more than 32767 in all; false after a message naming
// the total and the bound (or the reader's, when the rows cannot be read).
bool planBatchTotalsAdmitted(dao::Database& project, long planID);

// The warning texts of the plan's PlanRequirements rows that ask for no batch: a quantity
// of 0, or PlanSummary rows that come to 0 batches. Rows that cannot be read give none.
std::vector<std::string> requirementsWithoutBatches(dao::Database& project, long planID);

// The warning texts of the plan's rows that disagree on its batches: a requirement asked for in
// batches whose PlanSummary rows give another number (or none), and a step whose PlanSummary
// batches for a requirement are not the number of its line items of that requirement. The
// run takes the line items, one batch each. Rows that cannot be read give none.
std::vector<std::string> planRowsThatDisagree(dao::Database& project, long planID);

}  // namespace bw
