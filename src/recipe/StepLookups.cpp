// The step's searches, Starts-After queries, parallel-block answers, equipment membership
// and plan positions.

#include <algorithm>
#include <vector>

#include "database/EmissionControlSets.h"
#include "database/EquipmentDatabaseSets.h"
#include "database/FieldReferenceRows.h"
#include "database/PlanSets.h"
#include "foundation/TextHelpers.h"
#include "operations/framework/Operation.h"
#include "platform/siblings/SharedParallelBlockStructure.h"
#include "platform/siblings/SharedTextRecipeFunctions.h"
#include "recipe/SfcElement.h"
#include "recipe/StartElement.h"
#include "recipe/Step.h"
#include "recipe/UnitProcedure.h"

namespace bw {

namespace {

constexpr char kStartsAfter[] = "Starts-After";
// The answer of getStartsAfterLimit() when no condition bounds the operation, so callers must
// compare against it before doing arithmetic with the result.
constexpr double kNoLimit = 1e35;

// Null for a null operation, for one without a unit procedure and for a unit procedure of another
// class behind the interface. Callers treat the three alike.
const UnitProcedure* unitProcedureOf(const IOperation* operation) {
  return operation ? dynamic_cast<const UnitProcedure*>(operation->getUnitProcedure()) : nullptr;
}

}  // namespace

// The step keeps ownership; the pointer is borrowed and is null when no operation has the ID.
Operation* Step::findOperation(long operationID) const {
  for (const auto& operation : operations) {
    if (operation->getId() == operationID) return operation.get();
  }
  return nullptr;
}

Operation* Step::findOperationInUnitProcedure(long unitProcedureID, long operationID) const {
  for (const auto& operation : operations) {
    const IUnitProcedure* owner = operation->getUnitProcedure();
    if (operation->getId() == operationID && owner && owner->getId() == unitProcedureID) return operation.get();
  }
  return nullptr;
}

UnitProcedure* Step::findUnitProcedure(long unitProcedureID) const {
  for (const auto& unitProcedure : unitProcedures) {
    if (unitProcedure->getId() == unitProcedureID) return unitProcedure.get();
  }
  return nullptr;
}

// Searches the batch elements, not the step's own operations, so it can tell apart the operations
// that different batches have under one ID. Batch number and batch key must both match.
Operation* Step::findOperationForBatch(long operationID, int batchNumber, int batchKey) const {
  for (const auto& element : operationElements) {
    const Operation* operation = element->getOperation();
    if (element->getBatchKey() == batchKey && element->getBatchNumber() == batchNumber && operation &&
        operation->getId() == operationID) {
      return element->getOperation();
    }
  }
  return nullptr;
}

// The index counts only the elements with the given batch key, inactive ones included. With keys
// 2, 1, 1 and the match on the third element, the index for key 1 is 1, not 2. When nothing
// matches, index keeps the caller's value and found is the one to test.
void Step::findActiveOperationElement(long operationID, int batchKey, int& index, bool& found) const {
  found = false;
  int position = 0;
  for (const auto& element : operationElements) {
    if (element->getBatchKey() != batchKey) continue;
    const Operation* operation = element->getOperation();
    if (element->isActive() && operation && operation->getId() == operationID) {
      index = position;
      found = true;
      return;
    }
    ++position;
  }
}

// The output is written on a match alone, so a caller's default survives a false answer. The
// overload below keeps the same rule for its time.
bool Step::findPlanBatchTime(long batch, PlanBatchTime& out) const {
  for (const PlanBatchTime& entry : planBatchTimes) {
    if (entry.batch != batch) continue;
    out = entry;
    return true;
  }
  return false;
}

bool Step::findPlanBatchTime(int batch, double& time) const {
  PlanBatchTime entry;
  if (!findPlanBatchTime(static_cast<long>(batch), entry)) return false;
  time = entry.time;
  return true;
}

// Both loops leave out index 0: the operation there is neither found as the starting point nor
// given as an answer. For an operation at index 3 the candidates are 2 and then 1, and the first
// that is not a start element and is available on the text recipe is returned. An unknown ID
// leaves the position at -1, so the second loop does not run and the answer is null.
Operation* Step::getPreviousRecipeOperation(long operationID) const {
  int at = -1;
  for (size_t i = 1; i < operations.size(); ++i) {
    if (operations[i]->getId() == operationID) {
      at = static_cast<int>(i);
      break;
    }
  }
  for (int j = at - 1; j >= 1; --j) {
    Operation* candidate = operations[static_cast<size_t>(j)].get();
    if (isStartElement(*candidate)) continue;
    if (CSharedTextRecipeFunctions::isOperationAvailableOnTextRecipe(StepID, candidate->getId())) return candidate;
  }
  return nullptr;
}

bool Step::isKeyOperation(long operationID) const {
  for (const Operation* operation : keyOperations) {
    if (operation && operation->getId() == operationID) return true;
  }
  return false;
}

// The operation's own conditions and those of its unit procedure both have to be met, so the later
// time wins: 300 s and 450 s give 450 s. Without either the answer is 0.
double Step::getEarliestAllowedStart(int batch, IOperation* operation) const {
  const auto* own = dynamic_cast<Operation*>(operation);
  double start = own ? own->getStartsAfterTime(batch) : 0.0;
  if (const UnitProcedure* unitProcedure = unitProcedureOf(operation)) {
    start = std::max(start, unitProcedure->getStartsAfterStartTime());
  }
  return start;
}

// Looks the other way from getEarliestAllowedStart(): it asks how late this operation may be
// before it collides with those that wait for it. A dependent that starts at 600 s with a delay of
// 120 s gives 480 s, another at 500 s without delay gives 500 s, and the smaller, 480 s, is
// returned.
double Step::getStartsAfterLimit(int batch, IOperation* operation) const {
  double limit = kNoLimit;
  if (!operation) return limit;
  for (const auto& dependent : operations) {
    for (const ScheduleConstraint& condition : dependent->getScheduleConstraints()) {
      if (condition.otherOperationId != operation->getId() || !equalsIgnoreCase(condition.type, kStartsAfter)) continue;
      limit = std::min(limit, dependent->getEarliestStartOfBatch(batch) - condition.delay);
    }
  }
  // Conditions between unit procedures bind their operations too, so the procedures that wait for
  // this operation's procedure can lower the limit further.
  if (const UnitProcedure* own = unitProcedureOf(operation)) {
    for (const auto& unitProcedure : unitProcedures) {
      if (!unitProcedure->hasConditionOn(own->getId())) continue;
      limit = std::min(limit, unitProcedure->getStartTime() - unitProcedure->getConditionDelay(own->getId()));
    }
  }
  return limit;
}

// A condition with no delay does not count, and conditions between unit procedures are not looked
// at.
bool Step::hasDelayedStartsAfterDependent(long operationID) const {
  for (const auto& dependent : operations) {
    for (const ScheduleConstraint& condition : dependent->getScheduleConstraints()) {
      if (condition.otherOperationId == operationID && equalsIgnoreCase(condition.type, kStartsAfter) &&
          condition.delay > 0) {
        return true;
      }
    }
  }
  return false;
}

void Step::setUpParallelBlocks() {
  hasParallelBlocks_ = hasStartParallelRow(StepID);
  if (!hasParallelBlocks_) return;
  // An existing structure is rebuilt in place instead of being replaced, so other holders of the
  // shared pointer see the new blocks.
  if (parallelBlockStructure) {
    parallelBlockStructure->buildParallelBlockList(StepID);
  } else {
    parallelBlockStructure = std::make_shared<CSharedParallelBlockStructure>(StepID);
  }
}

bool Step::hasStartParallelRow(long stepID) {
  Array<CDataExchangeTextRecipe> rows;
  CSharedTextRecipeFunctions::readTextRecipeData(stepID, -1, "all", rows);
  for (const CDataExchangeTextRecipe& row : rows) {
    // A hidden row does not make the step parallel.
    if (!row.isHidden() && row.isOfType("Start Parallel")) return true;
  }
  return false;
}

// This query and the ones after it pass the question on to the structure that
// setUpParallelBlocks() makes for a step with a visible "Start Parallel" row. Without a structure
// they answer that nothing is parallel, so callers need no check of their own.
bool Step::areTwoOperationsInParallel(long operationA, long operationB, Array<long>& blockStarts) const {
  return parallelBlockStructure && parallelBlockStructure->areTwoOperationsInParallel(operationA, operationB, blockStarts);
}

bool Step::getParallelBlockId(long operationID, long& blockID) const {
  return parallelBlockStructure && parallelBlockStructure->getParallelBlockID(StepID, operationID, blockID);
}

// Without a structure the answer is 0, so 0 has to be read as no previous operation.
long Step::getPrevOpIdInSeries(long operationID) const {
  return parallelBlockStructure ? parallelBlockStructure->getPrevOpIDInSeries(operationID) : 0;
}

bool Step::isFirstOpInNonFirstSeries(long operationID) const {
  return parallelBlockStructure && parallelBlockStructure->isFirstOpInNonFirstSeries(operationID);
}

bool Step::isFirstOperationInFirstSeries(long operationID) const {
  return parallelBlockStructure && parallelBlockStructure->isFirstOperationInFirstSeries(operationID);
}

bool Step::isNonFirstOpInSeries(long operationID) const {
  return parallelBlockStructure && parallelBlockStructure->isNonFirstOpInSeries(operationID);
}

bool Step::isOperationInParallelBlock(long operationID) const {
  return parallelBlockStructure && parallelBlockStructure->isOperationInParallelBlock(operationID);
}

// The list is emptied first, even if the answer is then false. Branches {11, 12}, {} and {15} give
// 11 and 15: an empty branch has no first operation and is left out.
bool Step::getParallelBlockStartOperations(long operationID, Array<long>& out) const {
  out.removeAll();
  Array<Array<long>> branches;
  if (!parallelBlockStructure || !parallelBlockStructure->getParallelBlock(operationID, branches)) return false;
  for (const Array<long>& branch : branches) {
    if (branch.getCount() > 0) out.add(branch[0]);
  }
  return true;
}

// The time belongs to the first operation of the block's set, whichever operation of the block was
// asked about. It is written on success alone.
bool Step::getParallelBlockStartTime(long operationID, int batchNumber, int batchKey, double& time) const {
  if (!parallelBlockStructure) return false;
  Array<Array<long>> branches;
  if (!parallelBlockStructure->getParallelBlock(operationID, branches)) return false;
  Array<long> blockOperations;
  if (!parallelBlockStructure->getParallelOperationSet(operationID, blockOperations) ||
      blockOperations.getCount() == 0 || !simulation) {
    return false;
  }
  const long first = blockOperations[0];
  // In a re-simulation the batches have operations of their own, so the batch's element is
  // searched; otherwise the step's operation is used and the batch arguments play no part.
  const Operation* opening =
      simulation->isResimulating() ? findOperationForBatch(first, batchNumber, batchKey) : findOperation(first);
  if (!opening) return false;
  time = opening->getParallelBlockStartTime();
  return true;
}

// Asks one source after another and stops at the first hit: the step's equipment fields, by pool
// or by unit, then the emission-control devices, then the flash details that name the unit as
// condensate destination.
bool Step::usesEquipment(long unitID) const {
  std::vector<long> pools;
  {
    // The pool IDs are copied out and the set is closed before the next queries, which run once
    // for each pool.
    CEquipmentPoolSet poolSet;
    if (!poolSet.OpenSet(unitID, "Equipment")) return false;
    for (; !poolSet.IsEOF(); poolSet.MoveNext()) pools.push_back(poolSet.m_EquipmentPoolID);
    poolSet.CloseSet();
  }
  // The result is stored before the set is closed, because the end-of-set test needs it open.
  const auto namedByStep = [this](long id) {
    CTblFieldDataEquipment fieldRows;
    const bool found = fieldRows.OpenSet(static_cast<unsigned long>(StepID), id) && !fieldRows.IsEOF();
    fieldRows.CloseSet();
    return found;
  };
  if (pools.empty()) {
    if (namedByStep(unitID)) return true;
  } else {
    for (long pool : pools) {
      if (namedByStep(pool) || namedByStep(unitID)) return true;
    }
  }
  if (CECPEquipment* devices = CECPEquipment::Instance()) {
    if (devices->OpenSet(unitID, "") && !devices->IsEOF()) return true;
  }
  if (CECPDeviceFlashDetail* flash = CECPDeviceFlashDetail::Instance()) {
    // The filter is a bound value, and it is cleared again so the devices' own reads of
    // the shared set are not narrowed by it.
    flash->setCondensateDestinationFilter(unitID);
    // The outcome is kept in a variable so that the filter can be cleared before returning, on a
    // hit as well as on a miss.
    const bool reached = flash->OpenSet(-1, "") && !flash->IsEOF();
    flash->setCondensateDestinationFilter(-999999999);
    if (reached) return true;
  }
  return false;
}

// Positions are counted from 1 over the plan's rows, and a step can hold several. Rows for steps
// 7, 4 and 7 give step 7 the positions 1 and 3.
void Step::readPlanPositions(long planID) {
  CPPDetailSet rows;
  // A plan that cannot be opened or has no rows leaves the positions read before untouched; they
  // are cleared only once there are rows to replace them.
  if (!rows.OpenSet(planID) || rows.IsEOF()) {
    rows.CloseSet();
    return;
  }
  planPositions.removeAll();
  int position = 0;
  for (; !rows.IsEOF(); rows.MoveNext()) {
    ++position;
    if (rows.m_StepID == StepID) planPositions.add(position);
  }
  rows.CloseSet();
}

}  // namespace bw
