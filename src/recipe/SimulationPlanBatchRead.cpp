// The chart of one plan batch of a step built from the plan's user-defined sequence (or the
// re-simulation sequence that replaces it): the batch's elements, with operations of other
// batches and steps placed into it, and the transitions that run them in the records' order.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "database/DatabaseLocator.h"
#include "database/RecipeChartSets.h"
#include "engine/Simulation.h"
#include "foundation/TextHelpers.h"
#include "operations/framework/Operation.h"
#include "platform/siblings/DataExchangeTextRecipe.h"
#include "platform/siblings/SharedTextRecipeFunctions.h"
#include "recipe/SfcElement.h"
#include "recipe/SfcTransition.h"
#include "recipe/SimulationReadSupport.h"
#include "recipe/Step.h"
#include "recipe/UnitProcedure.h"

namespace bw {

using simread::BuildResult;

namespace {

// Builds the chart of one plan batch in two passes over the same selected sequence records.
// readPlanBatchSequence first has readBatchElements place an element for each unit procedure run
// and each operation it can find or build. buildUserSequenceChart then lists the records as
// entries, converts the list to transition records and joins those to the elements. The order
// matters, because a join looks through elements the step already holds. Both passes call an
// operation interleaved when its record's own batch differs from the simulated one, and those two
// tests have to agree for a transition to find its element.
constexpr char kUnitProcedureType[] = "Unit Procedure";
constexpr char kOperationType[] = "Operation";

// The step takes ownership of the element in the first call and gets the same object for its chart
// in the second, so the raw pointer must be taken before the move empties the unique_ptr.
void addUnitProcedureElement(Step& step, UnitProcedure* unitProcedure, int batch) {
  auto element = std::make_unique<SfcElement>(unitProcedure);
  element->setBatchKey(batch);
  element->setOwnBatch(batch);
  SfcElement* raw = element.get();
  step.addUnitProcedureElement(std::move(element));
  step.addUnitProcedureElementToChart(raw);
}

// An element of another batch's operation hands that batch over to the operation.
void addOperationElement(Step& step, UnitProcedure& unitProcedure, Operation* operation, int batch, int ownBatch,
                         bool interleaved) {
  auto element = std::make_unique<SfcElement>(operation);
  // An operation of batch 2 placed while batch 5 is read gets batch key 5, own batch 2 and number
  // 2; one of batch 5 itself gets 5, 5 and number 0.
  element->setBatchKey(batch);
  element->setOwnBatch(ownBatch);
  element->setInterleaved(interleaved);
  element->setBatchNumber(interleaved ? ownBatch : 0);
  SfcElement* raw = element.get();
  step.addOperationElement(std::move(element));
  unitProcedure.addOperationElement(raw);
}

// The first visible line of that type and id; null when none.
const CDataExchangeTextRecipe* findVisibleLine(const Array<CDataExchangeTextRecipe>& lines, const char* type, long id) {
  // The type is tested along with the id because unit procedures and operations are numbered in
  // separate tables, and 1 is the default start id of both.
  for (const CDataExchangeTextRecipe& line : lines)
    if (!line.isHidden() && line.getID() == id && line.isOfType(type)) return &line;
  return nullptr;
}

// Copies just what the recipe line knows. The batch and interleaving fields are left as
// constructed, and buildUserSequenceChart sets them from the sequence record where they are
// needed.
SequenceEntry entryOf(const CDataExchangeTextRecipe& line) {
  SequenceEntry entry;
  entry.label = line.getLabel();
  entry.unitProcedureNumber = line.getUPNumber();
  entry.operationNumber = line.getOPNumber();
  entry.indent = line.getIndent();
  entry.id = line.getID();
  entry.type = line.getType();
  return entry;
}

// The first row's id of a START query; `fallback` when it has none or does not open.
template <class StartSet, class Column>
long readStartId(unsigned long stepID, Column column, long fallback) {
  StartSet start;
  long id = fallback;
  // A query that opens without rows gives 1; the fallback is kept only when the query does not
  // open.
  if (start.OpenSet(stepID)) id = start.IsEOF() ? 1 : start.*column;
  start.CloseSet();
  return id;
}

// Compares object ids and not element pointers, so two elements of one operation or unit procedure
// count as the same member of a side. It serves both chart levels, and null entries are passed
// over.
bool listsObject(const SfcTransition& transition, bool fromSide, long operationID) {
  const int count = fromSide ? transition.getFromCount() : transition.getToCount();
  for (int i = 0; i < count; ++i) {
    const SfcElement* element = fromSide ? transition.getFromElement(i) : transition.getToElement(i);
    if (element && element->getObjectId() == operationID) return true;
  }
  return false;
}

}  // namespace

// Places the START unit procedure first, then for each run its unit procedure, the START operation
// there and the run's operations in record order. Nothing is placed when the step is null, has no
// unit procedure rows or its start ids cannot be read. What the step already holds is reused and
// gets a further element for this batch; what it lacks is built from its row.
void Simulation::readBatchElements(Step* step, int batch) {
  if (!step) return;
  const auto stepID = static_cast<unsigned long>(step->getId());
  CUnitProcedureSet unitProcedures;
  // The set must be open before its rows are looked at, and the start ids are read only when a
  // unit procedure exists to use them. The set then stays open through the loop, since
  // findOrBuildUnitProcedure may search it for each run.
  if (!unitProcedures.OpenSet(stepID) || unitProcedures.IsEOF() || !simread::readStartIds(*this, stepID)) {
    unitProcedures.CloseSet();
    return;
  }
  // Passing false stops findOrBuildUnitProcedure from adding an element of its own, which would
  // carry no batch key; addUnitProcedureElement makes the one for this batch.
  if (UnitProcedure* start =
          simread::findOrBuildUnitProcedure(*step, unitProcedures, getStartUnitProcedureId(), false))
    addUnitProcedureElement(*step, start, batch);

  std::vector<UserSequenceRecord> records;
  selectBatchRecords(records, batch);
  std::vector<UnitProcedureRun> runs;
  findUnitProcedureRuns(runs, records);
  for (const UnitProcedureRun& run : runs) {
    UnitProcedure* unitProcedure =
        simread::findOrBuildUnitProcedure(*step, unitProcedures, run.unitProcedureId, false);
    if (!unitProcedure) {
      // No row: nothing of the run can be placed, and the batch runs without it. Another
      // step's use may stand under its own unit procedure: only this step's records must
      // name one of its own.
      if (records[static_cast<std::size_t>(run.first)].stepId == step->getId())
        step->reportRecipeFault("PlacementUnitProcedureID of a sequence record of batch " + std::to_string(batch),
                                run.unitProcedureId, "which names no unit procedure of the step");
      continue;
    }
    addUnitProcedureElement(*step, unitProcedure, batch);

    Operation* start = step->findOperationInUnitProcedure(unitProcedure->getId(), getStartOperationId());
    // When the START operation has to be built, buildOperation writes it through &start, so start
    // is set past this test. If it cannot be built, the run keeps its unit procedure element but
    // none of its operations are placed.
    if (!start && simread::buildOperation(*step, *unitProcedure, getStartOperationId(), false, &start) !=
                      BuildResult::Built)
      continue;
    addOperationElement(*step, *unitProcedure, start, batch, batch, false);

    std::vector<UserSequenceRecord> ofRun;
    copyUnitProcedureRun(ofRun, records, run.unitProcedureId, run.first);
    for (const UserSequenceRecord& record : ofRun) {
      // Where to look depends on whose operation it is. While batch 5 is read, a record with own
      // batch 5 is sought under the unit procedure it is placed in. One with own batch 4 from the
      // same step is sought under the unit procedure it belongs to, and one from another step
      // through the simulation's steps.
      Operation* operation = nullptr;
      if (record.ownBatch == record.simulatedBatch)
        operation = step->findOperationInUnitProcedure(record.placementUnitProcedureId, record.operationId);
      else if (record.stepId == record.simulatingStepId)
        operation = step->findOperationInUnitProcedure(record.ownUnitProcedureId, record.operationId);
      else
        operation = findStepOperation(record.operationId, record.ownUnitProcedureId, record.stepId);
      if (!operation) {
        // No element is asked for, because the one added below carries the batch keys. An
        // operation of another step that has no row in this one is skipped without a fault.
        const BuildResult built = simread::buildOperation(*step, *unitProcedure, record.operationId, false, &operation);
        if (built == BuildResult::Missing && record.stepId == step->getId())
          step->reportRecipeFault("OperationID of a sequence record of batch " + std::to_string(batch),
                                  record.operationId, "which names no operation of the step");
        if (built != BuildResult::Built) continue;
        // Parameters are read here only for an operation built just now; one that was found is
        // placed as it is.
        if (!operation->isDataRead()) readOperationParameters(*operation, getProjectDB());
      }
      addOperationElement(*step, *unitProcedure, operation, batch, record.ownBatch,
                          record.ownBatch != record.simulatedBatch);
    }
  }
  unitProcedures.CloseSet();
}

// The elements must be on the step before the chart is built, because the transitions join what
// they find there. Both record lists and the success flag are dropped on return.
void Simulation::readPlanBatchSequence(Step* step, int batch) {
  readBatchElements(step, batch);
  std::vector<TransitionRecord> unitProcedureLevel;
  std::vector<TransitionRecord> operationLevel;
  buildUserSequenceChart(step, unitProcedureLevel, operationLevel, batch);
}

// Works in three stages: the records become a flat list, the list is cut into one range per unit
// procedure, and each level is converted and installed, unit procedures first. When a conversion
// fails, the level's old chart has been cleared already, and unit procedures handled before the
// failure keep their new operation transitions.
bool Simulation::buildUserSequenceChart(Step* step, std::vector<TransitionRecord>& unitProcedureLevel,
                                        std::vector<TransitionRecord>& operationLevel, int batch) {
  if (!step) return false;
  const long stepID = step->getId();
  std::vector<UserSequenceRecord> copies;
  selectBatchRecords(copies, batch);

  // Each step's text recipe is read once for the whole build.
  std::map<long, Array<CDataExchangeTextRecipe>> recipes;
  const auto recipeOf = [&recipes](long id) -> const Array<CDataExchangeTextRecipe>& {
    auto found = recipes.find(id);
    if (found == recipes.end()) {
      // References into a std::map stay valid while other steps are inserted. The entry stays even
      // if the read fills nothing, so that step is not read again.
      found = recipes.emplace(id, Array<CDataExchangeTextRecipe>()).first;
      CSharedTextRecipeFunctions::readTextRecipeData(id, -1, "all", found->second);
    }
    return found->second;
  };

  // The list is unit procedures, each followed by the operations placed under it: a series
  // at both levels, without block keywords.
  std::vector<SequenceEntry> list;
  long current = 0;
  bool headerWritten = false;
  // The index moves on only at the end of the body, so a record that opens a new unit procedure
  // passes twice: once to note the change, once to write the header and its own entry. Operations
  // 11 and 12 in unit procedure 2, then 13 in unit procedure 3, give the list 2, 11, 12, 3, 13.
  for (std::size_t i = 0; i < copies.size();) {
    const UserSequenceRecord& copy = copies[i];
    const Array<CDataExchangeTextRecipe>& lines = recipeOf(copy.stepId);
    if (const CDataExchangeTextRecipe* header =
            findVisibleLine(lines, kUnitProcedureType, copy.placementUnitProcedureId)) {
      if (!headerWritten) {
        SequenceEntry entry = entryOf(*header);
        entry.ownBatch = copy.ownBatch;
        list.push_back(entry);
        headerWritten = true;
        // The lookup matched on this id, so current now equals the record's placement id and the
        // test below cannot send the same record round again.
        current = header->getID();
      }
      if (copy.placementUnitProcedureId != current) {
        // The copy opens a new unit procedure: its header first.
        current = copy.placementUnitProcedureId;
        headerWritten = false;
        continue;
      }
    }
    // An operation hidden in its recipe (or not in it) has no entry.
    if (const CDataExchangeTextRecipe* line = findVisibleLine(lines, kOperationType, copy.operationId)) {
      SequenceEntry entry = entryOf(*line);
      if (copy.ownBatch != copy.simulatedBatch) {
        entry.interleaved = true;
        entry.ownStepId = copy.stepId;
        entry.ownUnitProcedureId = copy.ownUnitProcedureId;
        entry.ownBatch = copy.ownBatch;
      }
      list.push_back(entry);
    }
    ++i;
  }

  // Each unit procedure's members run up to the next unit procedure.
  struct Range {
    std::size_t position;
    std::size_t last;
  };
  std::vector<Range> ranges;
  std::vector<SequenceEntry> unitProcedureList;
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (!equalsIgnoreCase(list[i].type, kUnitProcedureType)) continue;
    std::size_t last = i;
    while (last + 1 < list.size() && !equalsIgnoreCase(list[last + 1].type, kUnitProcedureType)) ++last;
    ranges.push_back({i, last});
    unitProcedureList.push_back(list[i]);
  }

  const auto stepKey = static_cast<unsigned long>(stepID);
  step->clearUnitProcedureChart();
  const long startUnitProcedure = readStartId<CSTARTUnitProcedure>(stepKey, &CSTARTUnitProcedure::m_UnitProcedureID, 1);
  std::vector<TransitionRecord> install;
  if (!convertRecipeListToTransitions(kUnitProcedureType, unitProcedureList, stepID, stepID, startUnitProcedure,
                                      unitProcedureLevel, install))
    return false;
  addUnitProcedureTransitions(step, install);

  step->clearOperationChart();
  // If the START operation query does not open, the start unit procedure's id is used instead.
  const long startOperation =
      readStartId<CSTARTOperation>(stepKey, &CSTARTOperation::m_OperationID, startUnitProcedure);
  for (const Range& range : ranges) {
    // The first index skips the unit procedure's own entry and the end is one past last, so {0, 2}
    // copies entries 1 and 2, while {3, 3} gives an empty list that is still converted.
    const std::vector<SequenceEntry> members(list.begin() + static_cast<std::ptrdiff_t>(range.position + 1),
                                             list.begin() + static_cast<std::ptrdiff_t>(range.last + 1));
    const long unitProcedureID = list[range.position].id;
    // The buffer is emptied for each unit procedure; otherwise the records of the one before would
    // be added again under the next id.
    install.clear();
    if (!convertRecipeListToTransitions(kOperationType, members, stepID, unitProcedureID, startOperation,
                                        operationLevel, install))
      return false;
    addOperationTransitions(step, unitProcedureID, install);
  }
  return true;
}

// Records that share a label gather on one transition. If the elements exist, T1 from 2 to 3 and
// T1 from 2 to 4 leave 2 once on the from side, with 3 and 4 on the to side.
void Simulation::addUnitProcedureTransitions(Step* step, const std::vector<TransitionRecord>& records) {
  if (!step) return;
  const auto count = [step] { return step->getUnitProcedureElementCount(); };
  const auto element = [step](int i) { return step->getUnitProcedureElement(i); };
  const auto ofUnitProcedure = [](long id) {
    return [id](const SfcElement& e) { return e.getUnitProcedure() && e.getUnitProcedure()->getId() == id; };
  };
  for (const TransitionRecord& record : records) {
    SfcTransition* transition = simread::transitionLabelled(
        record.label, [step] { return step->getUnitProcedureTransitionCount(); },
        [step](int i) { return step->getUnitProcedureTransition(i); },
        [step](std::unique_ptr<SfcTransition> made) { step->addUnitProcedureTransition(std::move(made)); });
    // A unit procedure already on a side is not joined again by another of its elements.
    if (!listsObject(*transition, true, record.fromId))
      simread::joinFrom(*transition, count, element, ofUnitProcedure(record.fromId));
    if (!listsObject(*transition, false, record.toId))
      simread::joinTo(*transition, count, element, ofUnitProcedure(record.toId));
  }
}

// An operation id alone does not pick an element here: START stands in several unit procedures,
// and an operation of another batch can be placed beside the batch's own. The unit procedure id
// narrows the match for entries that are not interleaved.
void Simulation::addOperationTransitions(Step* step, long unitProcedureId, const std::vector<TransitionRecord>& records) {
  if (!step) return;
  const auto count = [step] { return step->getOperationElementCount(); };
  const auto element = [step](int i) { return step->getOperationElement(i); };
  // An interleaved entry matches only the element placed for its own step, unit procedure
  // and batch.
  const auto matching = [unitProcedureId](long id, bool interleaved, long ownStep, long ownUnitProcedure,
                                          long ownBatch) {
    // The predicate holds copies of its values, so it does not depend on the lifetime of the call
    // that made it.
    return [=](const SfcElement& e) {
      const Operation* operation = e.getOperation();
      if (!operation || operation->getId() != id) return false;
      const IUnitProcedure* unitProcedure = operation->getUnitProcedure();
      if (!unitProcedure) return false;
      if (!interleaved) return unitProcedure->getId() == unitProcedureId;
      // An interleaved operation is charted under a unit procedure that need not be its own, so it
      // is checked against its own unit procedure and step and not against unitProcedureId.
      const IStep* owner = unitProcedure->getStep();
      return unitProcedure->getId() == ownUnitProcedure && owner && owner->getId() == ownStep &&
             e.getInterleavedBatchNumber() == ownBatch && e.isInterleaved();
    };
  };
  for (const TransitionRecord& record : records) {
    SfcTransition* transition = simread::transitionLabelled(
        record.label, [step] { return step->getOperationTransitionCount(); },
        [step](int i) { return step->getOperationTransition(i); },
        [step](std::unique_ptr<SfcTransition> made) { step->addOperationTransition(std::move(made)); });
    if (!listsObject(*transition, true, record.fromId))
      simread::joinFrom(*transition, count, element,
                        matching(record.fromId, record.fromInterleaved, record.fromStepId, record.fromUnitProcedureId,
                                 record.fromBatch));
    if (!listsObject(*transition, false, record.toId))
      simread::joinTo(*transition, count, element,
                      matching(record.toId, record.toInterleaved, record.toStepId, record.toUnitProcedureId,
                               record.toBatch));
  }
}

}  // namespace bw
