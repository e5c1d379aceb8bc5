#include "operations/columns/ColumnOperations.h"

#include "engine/OperationFactory.h"
#include "operations/columns/BatchPackColumn.h"
#include "operations/columns/BatchUnpackColumn.h"

namespace bw {

void registerColumnOperations() {
  installOperationCreator(88, &createOperationOf<BatchPackColumn>);
  installOperationCreator(89, &createOperationOf<BatchUnpackColumn>);
}

}  // namespace bw
