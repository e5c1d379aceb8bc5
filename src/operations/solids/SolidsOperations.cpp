/*
 * Ties operation type numbers to the classes that carry out drying and solids steps, so that the
 * factory can create an operation from its number. Each entry hands over the address of a
 * createOperationOf instantiation; no operation is constructed here. The numbers are distinct, so
 * the order of the entries has no effect.
 */
#include "operations/solids/SolidsOperations.h"

#include "engine/OperationFactory.h"
#include "operations/solids/BatchAirDry.h"
#include "operations/solids/BatchClassify.h"
#include "operations/solids/BatchCoat.h"
#include "operations/solids/BatchDry.h"
#include "operations/solids/BatchEncapsulate.h"
#include "operations/solids/BatchExtrude.h"
#include "operations/solids/BatchFreezeDry.h"
#include "operations/solids/BatchGranulate.h"
#include "operations/solids/BatchHighShearGranulate.h"
#include "operations/solids/BatchFluidBedDry.h"
#include "operations/solids/BatchRollerCompact.h"
#include "operations/solids/BatchTablet.h"
#include "operations/solids/BatchMill.h"
#include "operations/solids/BatchMix.h"
#include "operations/solids/BatchPulverize.h"
#include "operations/solids/BatchScreen.h"

namespace bw {

void registerSolidsOperations() {
  installOperationCreator(18, &createOperationOf<BatchDry>);
  installOperationCreator(71, &createOperationOf<BatchExtrude>);
  installOperationCreator(85, &createOperationOf<BatchEncapsulate>);
  // StageSpec.cpp compares an operation's type with this number, and with 83 for fluid-bed drying,
  // to choose the fields of a stage. Changing either number here alone would leave such stages to
  // be recognised by their label.
  installOperationCreator(74, &createOperationOf<BatchCoat>);
  installOperationCreator(72, &createOperationOf<BatchAirDry>);
  installOperationCreator(75, &createOperationOf<BatchFreezeDry>);
  installOperationCreator(83, &createOperationOf<BatchFluidBedDry>);
  installOperationCreator(68, &createOperationOf<BatchClassify>);
  installOperationCreator(69, &createOperationOf<BatchTablet>);
  installOperationCreator(84, &createOperationOf<BatchRollerCompact>);
  installOperationCreator(65, &createOperationOf<BatchMill>);
  installOperationCreator(66, &createOperationOf<BatchScreen>);
  installOperationCreator(73, &createOperationOf<BatchGranulate>);
  installOperationCreator(80, &createOperationOf<BatchHighShearGranulate>);
  installOperationCreator(64, &createOperationOf<BatchMix>);
  installOperationCreator(70, &createOperationOf<BatchPulverize>);
}

}  // namespace bw
