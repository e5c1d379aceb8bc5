/*
 * Turns an operation type number into a ready operation through a table of 91 rows, built at its
 * first use and kept for the rest of the run. Creators are put into the rows by the install
 * functions, and createOperation later reads the same rows, so a family has to register before its
 * operations are created. A new operation gets its identity in two steps: the creator receives the
 * id, label and owner, and the display name, type and model are set on the finished object.
 */
#include "engine/OperationFactory.h"

#include <array>
#include <new>

#include "database/ModelsLibrarySet.h"
#include "engine/Simulation.h"
#include "operations/framework/BatchOperation.h"
#include "platform/host/MessageSink.h"

namespace bw {
namespace {

constexpr long kTypeCount = 91;

std::unique_ptr<Operation> createBatchOperation(long operationID, const std::string& label, IUnitProcedure* owner) {
  return std::make_unique<BatchOperation>(operationID, label, owner);
}

using ClassTable = std::array<OperationClassRow, kTypeCount>;

// Row i holds type number i + 1, so a lookup is an index.
ClassTable makeTable() {
  // The position in this list is the type number, so a name must not be inserted or dropped: a
  // shift would rename every later type. A list that is too short would end in null pointers,
  // which must not be assigned to a std::string. Names may repeat (22 and 23 are both
  // BatchQuench), so a name does not identify a row.
  static const char* const kClassNames[kTypeCount] = {
      "BatchAge", "BatchClean", "BatchQCTest", "BatchCharge", "BatchLineBlow",  // 1-5
      "", "BatchTransfer", "", "BatchTransferHeatExchanger", "BatchCentrifuge",  // 6-10
      "BatchLoadColumn", "BatchEluteColumn", "BatchRegenerateColumn", "BatchConcentrate",
      "BatchCrystallize",  // 11-15
      "BatchDecant", "BatchDistillation", "BatchDry", "BatchExtract", "BatchFilter",  // 16-20
      "BatchFilterInPlace", "BatchQuench", "BatchQuench", "BatchWashCake", "BatchHeatTransfer",  // 21-25
      "BatchHeatTransfer", "BatchHeatToReflux", "BatchPresEvac", "BatchPresEvac", "BatchPurge",  // 26-30
      "BatchVent", "BatchReact", "BatchSweep", "BatchSweep", "BatchpHAdjust",  // 31-35
      "BatchOperation", "ContinuousCrystallization", "ContinuousDistillation", "ContinuousDry",
      "ContinuousExtract",  // 36-40
      "ContFilter", "", "BatchEquilibriateColumn", "BatchWashColumn", "BatchMultipleTransfer",  // 41-45
      "BatchLineFlush", "BatchMultiDropCentrifuge", "BatchUtilize", "BatchYieldReact",
      "ContinuousReact",  // 46-50
      "BatchVentOpenClose", "BatchReactDistill", "BatchFerment", "BatchCellDisrupt", "BatchDiafilter",  // 51-55
      "BatchUltrafilter", "BatchMicrofilter", "BatchDepthFilter", "BatchCentrifugeBySettling",
      "BatchSterilize",  // 56-60
      "BatchTransferThroughSterilizer", "ContinuousFerment", "BatchCustom", "BatchMix", "BatchMill",  // 61-65
      "BatchScreen", "ContinuousTransfer", "BatchClassify", "BatchTablet", "BatchPulverize",  // 66-70
      "BatchExtrude", "BatchAirDry", "BatchGranulate", "BatchCoat", "BatchFreezeDry",  // 71-75
      "BatchPressureTransfer", "BatchFill", "BatchMultiDropFilter", "ContinuousDecant",
      "BatchHighShearGranulate",  // 76-80
      "BatchFilterDry", "BatchRefluxThroughDeanAndStark", "BatchFluidBedDry", "BatchRollerCompact",
      "BatchEncapsulate",  // 81-85
      "BatchChargeToLevel", "BatchCleanInPlace", "BatchPackColumn", "BatchUnpackColumn",
      "BatchSeparate",  // 86-90
      "BatchModifyState",  // 91
  };
  ClassTable table;
  for (long i = 0; i < kTypeCount; ++i) {
    table[static_cast<std::size_t>(i)].typeNumber = i + 1;
    table[static_cast<std::size_t>(i)].className = kClassNames[i];
  }
  // Index 35 is type 36, the one row that has a creator from the start; the others stay null until
  // a creator is set.
  table[36 - 1].create = &createBatchOperation;
  return table;
}

ClassTable& classTable() {
  // A local static is built at the first call, so a registration that runs during static
  // initialisation of another source file still finds the table complete.
  static ClassTable table = makeTable();
  return table;
}

OperationClassRow* rowOf(long typeNumber) {
  // Type 1 maps to index 0 and type 91 to index 90; 0 and 92 give null. The array never resizes,
  // so row pointers stay valid.
  if (typeNumber < 1 || typeNumber > kTypeCount) return nullptr;
  return &classTable()[static_cast<std::size_t>(typeNumber - 1)];
}

std::string displayName(long unitProcedureNumber, long operationNumber, const std::string& label) {
  // Numbers 3 and 2 with the label Charge give "3.2. Charge".
  return std::to_string(unitProcedureNumber) + "." + std::to_string(operationNumber) + ". " + label;
}

}  // namespace

const OperationClassRow* findOperationClass(long typeNumber) { return rowOf(typeNumber); }

bool setOperationCreator(long typeNumber, OperationCreator create, OperationCreator* previous) {
  OperationClassRow* row = rowOf(typeNumber);
  if (!row || row->className.empty()) return false;
  // Written only on success. A caller can keep the old creator and put it back later; a null
  // creator is accepted too and makes the row unbuildable again.
  if (previous) *previous = row->create;
  row->create = create;
  return true;
}

bool installOperationCreator(long typeNumber, OperationCreator create) {
  const OperationClassRow* row = findOperationClass(typeNumber);
  // The first creator installed wins; replacing it takes setOperationCreator.
  if (!row || row->create) return false;
  return setOperationCreator(typeNumber, create);
}

// The caller owns the result and must expect null: for a number without a class, a row without a
// creator, exhausted memory or a creator that returns nothing. Only the missing creator is
// reported to the user.
std::unique_ptr<Operation> Simulation::createOperation(long operationID, const std::string& label,
                                                       const std::string& displayLabel, long operationTypeID,
                                                       long modelTypeID, long unitProcedureNumber,
                                                       long operationNumber, IUnitProcedure* unitProcedure) {
  const OperationClassRow* row = findOperationClass(operationTypeID);
  if (!row || row->className.empty()) return nullptr;
  if (!row->create) {
    // A recipe never loses an operation silently: the reader skips it after this.
    showMessage("Operation " + displayName(unitProcedureNumber, operationNumber, displayLabel) + " (type " +
                std::to_string(operationTypeID) + ") needs the class " + row->className +
                ", which this engine does not build; the operation is not simulated.");
    return nullptr;
  }

  std::string modelName;
  {
    // The inner block ends the set's life before the operation is built. A model that is not found
    // is no failure: the name stays empty.
    CModelsLibrarySet models;
    if (models.OpenSet(modelTypeID)) modelName = models.m_ModelName;
    models.CloseSet();
  }

  std::unique_ptr<Operation> operation;
  // Only exhausted memory becomes a null result; any other exception from a constructor reaches
  // the caller.
  try {
    operation = row->create(operationID, label, unitProcedure);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
  if (!operation) return nullptr;
  // These values arrive after construction, so an operation's constructor cannot rely on its
  // display name, type or model.
  operation->setDisplayName(displayLabel, static_cast<int>(unitProcedureNumber), static_cast<int>(operationNumber));
  operation->setOperationTypeId(operationTypeID);
  operation->setModelName(modelName);
  operation->setModelTypeId(modelTypeID);
  return operation;
}

}  // namespace bw
