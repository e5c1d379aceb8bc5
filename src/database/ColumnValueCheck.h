#pragma once
// The check of a run's types and values against the column classes: every type column of
// the databases named holds a member of its domain, every value column a number its
// quantity admits, and the materials database's correlations and heats of reaction give
// what no plant can be refused; once per read of the run's data. A fault names the table and
// column, the row (the database where it is not the step's) and the value.

#include <cstddef>
#include <string>
#include <vector>

#include "database/ReferenceCheck.h"

namespace bw {

// The faults of the databases named (schema file names: "step", "project", "equipment",
// "materials", "catalog"), table by table; the classes are those of the judge's step
// database. A column its reader judges, a table or column the file lacks, is passed over;
// classes or a table that cannot be read are a fault with no value. A table of at most
// `rowsJudgedOneByOne` rows is read once and judged row by row; a larger one by a select per
// column that gives back only what its bounds refuse, or its distinct values.
inline constexpr std::size_t kRowsJudgedOneByOne = 4096;
std::vector<ReferenceFault> checkColumnClasses(ReferenceJudge& judge, const std::vector<std::string>& databases,
                                               std::size_t rowsJudgedOneByOne = kRowsJudgedOneByOne);

}  // namespace bw
