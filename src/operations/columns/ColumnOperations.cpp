#include "operations/columns/ColumnOperations.h"

#include "engine/OperationFactory.h"

namespace bw {

void registerColumnOperations() {
}

}  // namespace bw
