#pragma once
// The check of a run's types and values against the column classes: every type column of
// the databases named holds a member of its domain, every value column a number its
// quantity admits, and the materials database's correlations and heats of reaction give
// what no plant can be refused. Judged in SQL where the bounds allow (the bounds in the
// select, so that only refused values come back), once per read of the run's data. A fault
// names the table and column, the row (the database where it is not the step's) and the
// value.

#include <string>
#include <vector>

#include "database/ReferenceCheck.h"

namespace bw {

// The faults of the databases named (schema file names: "step", "project", "equipment",
// "materials", "catalog"), in the classes' order; the classes are those of the judge's step
// database. A column its reader judges, a table or column the file lacks, is passed over;
// classes or a column that cannot be read are a fault with no value.
std::vector<ReferenceFault> checkColumnClasses(ReferenceJudge& judge, const std::vector<std::string>& databases);

}  // namespace bw
