/*
 * Makes operations of type 63 BatchCustom objects by giving the factory their creator.
 */
#include "external/ExternalOperations.h"

#include "engine/OperationFactory.h"
#include "external/spreadsheet/BatchCustom.h"

namespace bw {

void registerExternalOperations() { installOperationCreator(63, &createOperationOf<BatchCustom>); }

}  // namespace bw
