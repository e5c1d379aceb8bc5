#pragma once
// The check of the input's free text against the results text columns it lands in: a text
// that, with what its row adds (an operation's numbers before its label), would run past
// the characters its results column takes is refused before the run, not when the results
// are written. ColumnResultText in the step database says which text lands where and as
// what; the results columns' lengths are their writers' (ResultsTextLimits.h).

#include <string>
#include <vector>

#include "database/ReferenceCheck.h"

namespace bw {

// The texts of the databases named (schema file names) too long for their results columns,
// each named by table, column and row, its length and the most it may hold there; a row of
// the map that names no results text column, or a shape that cannot be read, is a fault of
// the map. A table or column the file lacks is passed over.
std::vector<ReferenceFault> checkResultTexts(ReferenceJudge& judge, const std::vector<std::string>& databases);

}  // namespace bw
