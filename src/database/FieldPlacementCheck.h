#pragma once
// The check that every parameter row of a step sits where its operation reads it, by the
// step's record of operation fields (OperationField): a group whose type is not given reads
// nothing, and a field row in a group whose type does not hold its field type is read by no
// reader (a row moved to another group of its operation); a text the operation compares is one
// of its options, as its reader compares them (TextOptions.h), and a text that names a stream
// is a label the step gives one. Each fault names the table, the
// column and the row. Once per read of the run's data, one select for the whole step.

#include <vector>

#include "database/ReferenceCheck.h"

namespace bw {

namespace dao {
class Database;
}

// The faults of the step database's parameter rows; none when it holds no record (the run's
// check names the record missing). A database that cannot be read is a fault.
std::vector<ReferenceFault> checkFieldPlacement(dao::Database& step);

}  // namespace bw
