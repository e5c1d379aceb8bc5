#include "operations/columns/ColumnOperations.h"

#include "engine/OperationFactory.h"
#include "operations/columns/BatchUnpackColumn.h"

namespace bw {

void registerColumnOperations() {
  installOperationCreator(89, &createOperationOf<BatchUnpackColumn>);
}

}  // namespace bw
