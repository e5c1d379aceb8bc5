#pragma once
// Which parameters of an operation the worst-case emission estimate searches for range rows,
// and in which parameter group an operation keeps its source unit. Both are fixed per
// OperationTypeID: the pairs of each type in the order they are searched.

#include <span>

namespace bw {

// One (group type, field type) pair of the parameter store that an operation type searches.
struct RangeFieldPair {
  long operationTypeID;
  long groupTypeID;
  long fieldTypeID;
};

// Every pair of every type that has any, grouped by type, each type's pairs in search order.
std::span<const RangeFieldPair> getRangeFieldPairs();
// The pairs of one operation type in search order; empty for a type without any.
std::span<const RangeFieldPair> getRangeFieldPairsOfType(long operationTypeID);
// The group type holding the operation's source unit (field 100019); 0 for a type without one.
long getSourceGroupTypeOfType(long operationTypeID);

}  // namespace bw
