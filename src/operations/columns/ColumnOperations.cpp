/*
 * Ties seven chromatography column operation types to the numeric type ids under which the
 * operation factory creates them, so an id changed here changes which class is built for it; the
 * load, equilibrate, wash and regenerate classes share one header.
 */
#include "operations/columns/ColumnOperations.h"

#include "engine/OperationFactory.h"
#include "operations/columns/BatchEluteColumn.h"
#include "operations/columns/BatchPackColumn.h"
#include "operations/columns/BatchUnpackColumn.h"
#include "operations/columns/ColumnPassOperations.h"

namespace bw {

void registerColumnOperations() {
  installOperationCreator(11, &createOperationOf<BatchLoadColumn>);
  installOperationCreator(12, &createOperationOf<BatchEluteColumn>);
  installOperationCreator(13, &createOperationOf<BatchRegenerateColumn>);
  installOperationCreator(43, &createOperationOf<BatchEquilibriateColumn>);
  installOperationCreator(44, &createOperationOf<BatchWashColumn>);
  installOperationCreator(88, &createOperationOf<BatchPackColumn>);
  installOperationCreator(89, &createOperationOf<BatchUnpackColumn>);
}

}  // namespace bw
