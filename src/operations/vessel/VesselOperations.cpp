/*
 * Ties the numeric operation types of the vessel family to the factory by handing it one creator
 * function per type. Only function addresses are passed, so no operation is built here; the call
 * has to come before the factory is asked for a type that relies on these entries.
 */
#include "operations/vessel/VesselOperations.h"

#include "engine/OperationFactory.h"
#include "operations/vessel/BatchAge.h"
#include "operations/vessel/BatchClean.h"
#include "operations/vessel/BatchCleanInPlace.h"
#include "operations/vessel/BatchModifyState.h"
#include "operations/vessel/BatchPurge.h"
#include "operations/vessel/BatchQCTest.h"
#include "operations/vessel/BatchSterilize.h"
#include "operations/vessel/BatchSweep.h"
#include "operations/vessel/BatchUtilize.h"
#include "operations/vessel/BatchVent.h"

namespace bw {

void registerVesselOperations() {
  installOperationCreator(1, &createOperationOf<BatchAge>);
  installOperationCreator(2, &createOperationOf<BatchClean>);
  installOperationCreator(3, &createOperationOf<BatchQCTest>);
  installOperationCreator(30, &createOperationOf<BatchPurge>);
  installOperationCreator(31, &createOperationOf<BatchVent>);
  // Types 33 and 34 share one creator, so the class built does not by itself tell which of the two
  // was requested.
  installOperationCreator(33, &createOperationOf<BatchSweep>);
  installOperationCreator(34, &createOperationOf<BatchSweep>);
  installOperationCreator(48, &createOperationOf<BatchUtilize>);
  installOperationCreator(51, &createOperationOf<BatchVentOpenClose>);
  installOperationCreator(60, &createOperationOf<BatchSterilize>);
  installOperationCreator(87, &createOperationOf<BatchCleanInPlace>);
  installOperationCreator(91, &createOperationOf<BatchModifyState>);
}

}  // namespace bw
