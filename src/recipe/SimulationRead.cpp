// The run controller's step reader: the rows of a step become its plant, unit procedures,
// operations and chart. These members build recipe objects, so they live in this layer.

#include <ctime>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "database/DatabaseLocator.h"
#include "database/SqlRows.h"
#include "database/PlantSet.h"
#include "database/RecipeChartSets.h"
#include "database/StepSet.h"
#include "database/UOMDefaultsSet.h"
#include "engine/OperationFactory.h"
#include "engine/Simulation.h"
#include "foundation/EngineeringHelpers.h"
#include "foundation/RunFiles.h"
#include "foundation/SimStatus.h"
#include "foundation/TextHelpers.h"
#include "foundation/Utf16TextStream.h"
#include "operations/framework/Operation.h"
#include "platform/host/MessageSink.h"
#include "platform/material/Material.h"
#include "platform/siblings/SharedTextRecipeFunctions.h"
#include "recipe/ChartCheck.h"
#include "recipe/Facility.h"
#include "recipe/SfcElement.h"
#include "recipe/SfcTransition.h"
#include "recipe/SimulationReadSupport.h"
#include "recipe/Step.h"
#include "recipe/UnitProcedure.h"
#include "platform/dao/DaoException.h"
#include "platform/dao/Transaction.h"

namespace bw {

namespace simread {

// Turns the rows of a step into unit procedures, operations, chart elements and transitions, and
// notes on the step the rows that name nothing usable. readStepRecipe drives the work: the text
// recipe decides what is built, and the transition rows then join the elements made on the way, so
// the two stages cannot be swapped. The start ids are stored in the simulation before anything is
// built, and later stages take them from there. With the interleave option set or a re-simulation
// under way, no elements are made and the transition rows stay unread, because the batch reader
// builds the chart through the same helpers.
Step* stepOf(IStep* step) { return dynamic_cast<Step*>(step); }

// Without a status object there is nothing to update and the answer is true; false is given only
// when the status itself returned 0.
bool reportStatusText(const std::string& text) {
  ISimStatus* status = currentStatus;
  return !status || status->setStatusText(text) != 0;
}

// Answers by the same rule as reportStatusText, so a caller can treat both results alike.
bool reportAdvance() {
  ISimStatus* status = currentStatus;
  return !status || status->advance(0) != 0;
}

void writeDiagnostics(const std::string& text) {
  writeToRunFile(RunFile::DBG, text);
}

// On success the set is left standing on the plant's row, which findOrAddPlant needs when it is
// told atRow: the Facility is then constructed from the set's current row. After a failed search
// the set no longer stands on a usable row.
bool moveToPlant(CPlantSet& plants, long plantID) {
  bool found = false;
  guardDao([&] {
    for (plants.MoveFirst(); !plants.IsEOF(); plants.MoveNext()) {
      if (plants.m_PlantID == plantID) {
        found = true;
        return;
      }
    }
  });
  return found;
}

// A plant is added once per id, so later calls with the same id return the one already held and
// ignore atRow. atRow must be true only while the set stands on that plant's row. The simulation
// owns the result and the caller just borrows the pointer.
Facility* findOrAddPlant(Simulation& simulation, const CPlantSet& plants, long plantID, bool atRow) {
  for (int i = 0; i < simulation.getFacilityCount(); ++i) {
    auto* held = dynamic_cast<Facility*>(simulation.getFacility(i));
    if (held && held->getId() == plantID) return held;
  }
  // Without its row the plant is still the step's own: an empty one of that id.
  auto made = atRow ? std::make_unique<Facility>(plants) : std::make_unique<Facility>(plantID, std::string());
  Facility* raw = made.get();
  simulation.addFacility(std::move(made));
  return raw;
}

// Looks in the step first, so a unit procedure named several times is built once, and withElement
// has no effect on one that already exists. Null means that neither the step nor the rows have the
// id. The caller keeps the set open, and its position has changed whenever a search was needed.
UnitProcedure* findOrBuildUnitProcedure(Step& step, CUnitProcedureSet& rows, long unitProcedureID, bool withElement) {
  if (UnitProcedure* found = step.findUnitProcedure(unitProcedureID)) return found;
  bool atRow = false;
  guardDao([&] {
    // The search restarts at the first row because the same set serves many calls and stands
    // wherever the last one left it. Leaving at the match keeps it on the row that the
    // UnitProcedure constructor reads.
    for (rows.MoveFirst(); !rows.IsEOF(); rows.MoveNext()) {
      if (rows.m_UnitProcedureID == unitProcedureID) {
        atRow = true;
        return;
      }
    }
  });
  if (!atRow) return nullptr;
  auto unitProcedure = std::make_unique<UnitProcedure>(rows, &step);
  UnitProcedure* raw = unitProcedure.get();
  step.addUnitProcedure(std::move(unitProcedure));
  // The step owns the element, and its chart gets the same object through the raw pointer.
  if (withElement) {
    auto element = std::make_unique<SfcElement>(raw);
    SfcElement* rawElement = element.get();
    step.addUnitProcedureElement(std::move(element));
    step.addUnitProcedureElementToChart(rawElement);
  }
  return raw;
}

// Builds without looking for an existing operation, so a caller must search the unit procedure
// first or the step gets a second one. Missing means the query opened and found no row; NotBuilt
// covers a query that did not open and a type that could not be created. The output pointer may be
// null and is written only on Built.
BuildResult buildOperation(Step& step, UnitProcedure& unitProcedure, long operationID, bool withElement,
                           Operation** built) {
  const long stepID = step.getId();
  long typeID = 0;
  long modelTypeID = 0;
  long unitProcedureNumber = 0;
  long operationNumber = 0;
  std::string label;
  {
    // The row is copied into locals and its set closed before the operation is created, so nothing
    // built afterwards depends on an open set.
    COperationSet row;
    if (!row.OpenSet(static_cast<unsigned long>(stepID), operationID)) {
      row.CloseSet();
      return BuildResult::NotBuilt;
    }
    if (row.IsEOF()) {
      row.CloseSet();
      showMessage(kMissingOperationText);
      return BuildResult::Missing;
    }
    // A NULL column leaves its local at 0 or empty, so an operation without a type goes on to
    // createOperation with type 0.
    if (!row.IsFieldNull(&row.m_OperationTypeID)) typeID = row.m_OperationTypeID;
    if (!row.IsFieldNull(&row.m_ModelTypeID)) modelTypeID = row.m_ModelTypeID;
    if (!row.IsFieldNull(&row.m_VantrelLabel)) label = row.m_VantrelLabel;
    if (!row.IsFieldNull(&row.m_UnitProcedureSequenceNumber)) unitProcedureNumber = row.m_UnitProcedureSequenceNumber;
    if (!row.IsFieldNull(&row.m_OperationSequenceNumber)) operationNumber = row.m_OperationSequenceNumber;
    row.CloseSet();
  }
  std::unique_ptr<Operation> operation = Simulation::createOperation(
      operationID, label, label, typeID, modelTypeID, unitProcedureNumber, operationNumber, &unitProcedure);
  if (!operation) {
    writeDiagnostics("Operation " + std::to_string(operationID) + " (type " + std::to_string(typeID) +
                     ") could not be built and is left out of the run.\r\n");
    // The fault text separates a type that is known but has no implementation here from a number
    // that is no operation type at all.
    step.noteRecipeFault("OperationTypeID of Operation " + std::to_string(operationID), typeID,
                         findOperationClass(typeID) ? "which names an operation type this engine does not build"
                                                    : "which names no operation type");
    return BuildResult::NotBuilt;
  }
  // The plain pointer is taken before the move, since the element, the unit procedure and the
  // caller all need the operation once the step owns it.
  Operation* raw = operation.get();
  step.addOperation(std::move(operation));
  if (withElement) {
    auto element = std::make_unique<SfcElement>(raw);
    SfcElement* rawElement = element.get();
    step.addOperationElement(std::move(element));
    unitProcedure.addOperationElement(rawElement);
  }
  if (built) *built = raw;
  return BuildResult::Built;
}

// Answers true when the set does not open, so that a failed query is not reported a second time as
// an id without a row. In that case the loop is not entered, because found is already set.
bool hasUnitProcedureRow(unsigned long stepID, long unitProcedureID) {
  CUnitProcedureSet rows;
  bool found = !rows.OpenSet(stepID);  // a set that does not open has said so
  guardDao([&] {
    for (; !found && !rows.IsEOF(); rows.MoveNext()) found = rows.m_UnitProcedureID == unitProcedureID;
  });
  rows.CloseSet();
  return found;
}

// The query is for a single operation, so having any row is the answer. A query that does not open
// counts as found, as in hasUnitProcedureRow.
bool hasOperationRow(unsigned long stepID, long operationID) {
  COperationSet row;
  const bool found = !row.OpenSet(stepID, operationID) || !row.IsEOF();
  row.CloseSet();
  return found;
}

// Fails only when the START unit procedure query does not open. Tables that open without rows give
// id 1. If the START operation query does not open, the simulation keeps the operation id it had
// and the result is still true.
bool readStartIds(Simulation& simulation, unsigned long stepID) {
  {
    CSTARTUnitProcedure start;
    if (!start.OpenSet(stepID)) {
      start.CloseSet();
      return false;
    }
    simulation.setStartUnitProcedureId(start.IsEOF() ? 1 : start.m_UnitProcedureID);
    start.CloseSet();
  }
  CSTARTOperation start;
  if (start.OpenSet(stepID)) simulation.setStartOperationId(start.IsEOF() ? 1 : start.m_OperationID);
  start.CloseSet();
  return true;
}

}  // namespace simread

namespace {

// Note: an operation whose text-recipe line is hidden is left out of the run.
constexpr long kHiddenOperation = 10001710;

// An id of a chart row as a fault names it.
std::string idText(bool null, long id) { return null ? std::string("NULL") : std::to_string(id); }

// Compares the step's tables with what the recipe names and what was built, and notes a fault for
// each id found in neither. The START ids are exempt, since they are built without a line of their
// own. A step without a database is left unchecked.
void noteUnbuiltRecipe(Step& step, const Array<CDataExchangeTextRecipe>& recipe, long startUnitProcedureID,
                       long startOperationID) {
  // Every operation and unit procedure of the step's tables is built, or a line of the text
  // recipe (a hidden one) leaves it out: one no line names would be left out in silence.
  std::set<long> namedOperations, namedUnitProcedures;
  // Lines of any type but Operation go into the unit procedure set, and hidden lines count as
  // naming their id too.
  for (const CDataExchangeTextRecipe& line : recipe)
    (line.isOfType("Operation") ? namedOperations : namedUnitProcedures).insert(line.getID());
  dao::Database* database = getStepDB(static_cast<unsigned long>(step.getId()));
  if (!database) return;
  const std::string notNamed = "which no line of the text recipe (TextRecipeRow) names, so it is neither built nor run";
  try {
    // Both queries share one try block, so if the first cannot be read the operations are not
    // checked either.
    for (const SqlRow& row : selectRows(*database, "SELECT UnitProcedureID FROM UnitProcedure ORDER BY UnitProcedureID")) {
      if (row[0].isNull()) continue;
      const long id = static_cast<long>(row[0].asInteger());
      if (id != startUnitProcedureID && !namedUnitProcedures.count(id) && !step.findUnitProcedure(id))
        step.noteRecipeFault("UnitProcedureID of UnitProcedure", id, notNamed);
    }
    for (const SqlRow& row : selectRows(*database, "SELECT OperationID FROM Operation ORDER BY OperationID")) {
      if (row[0].isNull()) continue;
      const long id = static_cast<long>(row[0].asInteger());
      if (id != startOperationID && !namedOperations.count(id) && !step.findOperation(id))
        step.noteRecipeFault("OperationID of Operation", id, notNamed);
    }
  } catch (const dao::DaoException&) {
    // Tables that cannot be read were named by the read of the recipe.
  }
}

}  // namespace

using simread::BuildResult;
using simread::buildOperation;
using simread::findOrBuildUnitProcedure;
using simread::joinFrom;
using simread::joinTo;
using simread::stepOf;
using simread::transitionLabelled;
using simread::writeDiagnostics;

// Runs the whole read in the order its parts depend on: objects, parallel blocks, transitions of
// both levels, then the check of the finished charts. The check is left out with a user-defined
// sequence, as no chart exists at that point.
void Simulation::readStepRecipe(Step* step) {
  if (!step) return;
  // Old faults go first, or reading the same step again would list them beside the new ones.
  step->forgetRecipeFaults();
  // The object has a name so that it lives until the function returns and spans all the reads
  // below; an unnamed temporary would be destroyed at the end of this statement.
  const dao::ReadTransaction stepReads(getStepDB(static_cast<unsigned long>(step->getId())));
  readUnitProceduresAndOperations(step);
  step->setUpParallelBlocks();
  // A user-defined sequence builds the chart itself.
  if (getInterleaveOption() || isResimulating()) return;
  readUnitProcedureTransitions(step);
  readOperationTransitions(step);
  checkStepCharts(*step);
}

// Walks the text recipe in order, with current as the unit procedure that the operation lines
// after it belong to. Lines for unit procedure 2, operation 5 and operation 6 build 2, then the
// START operation in 2, then 5 and 6. Nothing is built when the step has no unit procedure rows or
// the start ids cannot be read.
void Simulation::readUnitProceduresAndOperations(Step* step) {
  if (!step) return;
  const auto stepID = static_cast<unsigned long>(step->getId());
  CUnitProcedureSet unitProcedures;
  if (!unitProcedures.OpenSet(stepID) || unitProcedures.IsEOF()) {
    unitProcedures.CloseSet();
    return;
  }
  if (!simread::readStartIds(*this, stepID)) {
    unitProcedures.CloseSet();
    return;
  }

  // With a user-defined sequence the batch reader places an element per batch, so elements made
  // here would stand beside those without a batch key.
  const bool withElements = !getInterleaveOption() && !isResimulating();
  // The START unit procedure needs no recipe line. It is also where operations go that come before
  // the first unit procedure line, and null if it has no row.
  UnitProcedure* current =
      findOrBuildUnitProcedure(*step, unitProcedures, getStartUnitProcedureId(), withElements);

  Array<CDataExchangeTextRecipe> recipe;
  CSharedTextRecipeFunctions::readTextRecipeData(step->getId(), 0, "all", recipe);
  // Each operation has one line: a second line naming it stands where another operation's
  // line should, and that operation would never be built.
  std::map<long, long> lineOfOperation;
  for (const CDataExchangeTextRecipe& line : recipe) {
    const bool isOperation = line.isOfType("Operation");
    if (isOperation) {
      // emplace keeps the first entry, so with operation 7 on rows 3 and 9 the fault is noted for
      // row 9 and names row 3. The line is registered before the hidden test, so a hidden first
      // line also bars a later visible one.
      const auto [first, added] = lineOfOperation.emplace(line.getID(), line.getRecipeSequenceNumber());
      if (!added) {
        step->noteRecipeFault("ID of TextRecipeRow " + std::to_string(line.getRecipeSequenceNumber()), line.getID(),
                              "which names the operation that TextRecipeRow " + std::to_string(first->second) +
                                  " names already");
        continue;
      }
    }
    if (line.isHidden()) {
      if (!isOperation) continue;
      // Hiding its line leaves an operation out of the run: the user is told which.
      step->noteRecipeNote(formatErrorMessage(kHiddenOperation, step->getName(),
                                              Operation::displayName(line.getLabel(), line.getUPNumber(),
                                                                     line.getOPNumber()),
                                              std::to_string(line.getRecipeSequenceNumber())));
      if (!current) continue;
      // Repeated lines were skipped above, so an operation found here was in the step before this
      // walk began or is the START operation. It stays in the step but is marked as left out, and
      // its data counts as unread.
      if (Operation* built = step->findOperationInUnitProcedure(current->getId(), line.getID())) {
        step->markOperationUnsimulated(line.getID());
        built->setDataRead(false);
      }
      continue;
    }
    const std::string recipeRow = "ID of TextRecipeRow " + std::to_string(line.getRecipeSequenceNumber());
    if (line.isOfType("Unit Procedure")) {
      // Null is kept on purpose as the new current: operations after an unknown unit procedure
      // must be refused, not put under the one before it.
      current = findOrBuildUnitProcedure(*step, unitProcedures, line.getID(), withElements);
      if (!current) step->noteRecipeFault(recipeRow, line.getID(), "which names no unit procedure of the step");
      continue;
    }
    if (!isOperation) continue;
    if (!current) {
      step->noteRecipeFault(recipeRow, line.getID(),
                            "which follows a line of a unit procedure the step does not have, so the operation is "
                            "neither built nor run");
      continue;
    }
    // The START operation is built with the first visible operation of a unit procedure, so one
    // without any gets none. If its row is missing the line's operation is not built either, while
    // any other outcome lets the line go on.
    if (!step->findOperationInUnitProcedure(current->getId(), getStartOperationId()) &&
        buildOperation(*step, *current, getStartOperationId(), withElements) == BuildResult::Missing) {
      step->noteRecipeFault("OperationID of the START operation", getStartOperationId(),
                            "which names no operation of the step");
      continue;
    }
    // Only Missing is noted here, because buildOperation notes a type it cannot create by itself.
    if (!step->findOperationInUnitProcedure(current->getId(), line.getID()) &&
        buildOperation(*step, *current, line.getID(), withElements) == BuildResult::Missing)
      step->noteRecipeFault(recipeRow, line.getID(), "which names no operation of the step");
  }
  unitProcedures.CloseSet();
  // Skipped with a user-defined sequence, since readBatchElements can still build what the
  // sequence names and the recipe does not.
  if (withElements) noteUnbuiltRecipe(*step, recipe, getStartUnitProcedureId(), getStartOperationId());
}


// Each row links one unit procedure to another, and rows with the same id add to one transition:
// T1 from 2 to 3 and T1 from 2 to 4 join 3 and 4 on its to side. The elements must exist already.
// A step without such rows ends with its old chart cleared.
void Simulation::readUnitProcedureTransitions(Step* step) {
  if (!step) return;
  step->clearUnitProcedureChart();
  CUPTransition rows;
  if (!rows.OpenSet(static_cast<unsigned long>(step->getId())) || rows.IsEOF()) {
    rows.CloseSet();
    return;
  }
  const auto count = [&] { return step->getUnitProcedureElementCount(); };
  const auto element = [&](int i) { return step->getUnitProcedureElement(i); };
  guardDao([&] {
    for (; !rows.IsEOF(); rows.MoveNext()) {
      const std::string label = rows.IsFieldNull(&rows.m_UnitProcedureTransitionID) ? std::string()
                                                                                      : rows.m_UnitProcedureTransitionID;
      // Rows of one id are one transition: a row without one joins none, and the chart would
      // lose what it leads to.
      if (trim(label).empty()) {
        step->noteRecipeFault("UnitProcedureTransitionID of the UnitProcedureTransition from unit procedure " +
                                  idText(rows.IsFieldNull(&rows.m_FromUnitProcedureID), rows.m_FromUnitProcedureID) +
                                  " to " +
                                  idText(rows.IsFieldNull(&rows.m_ToUnitProcedureID), rows.m_ToUnitProcedureID),
                              "no id", "and a transition needs one");
        continue;
      }
      SfcTransition* transition = transitionLabelled(
          label, [&] { return step->getUnitProcedureTransitionCount(); },
          [&](int i) { return step->getUnitProcedureTransition(i); },
          [&](std::unique_ptr<SfcTransition> made) { step->addUnitProcedureTransition(std::move(made)); });
      const auto ofUnitProcedure = [](long id) {
        return [id](const SfcElement& e) { return e.getUnitProcedure() && e.getUnitProcedure()->getId() == id; };
      };
      // A side that joins nothing leaves the chart without what follows; a unit procedure the
      // step has but left out of its recipe is no fault.
      const auto joined = [&](bool matched, const char* column, long id) {
        // The table is queried only after a failed join, so ordinary rows cost no extra read.
        if (!matched && !simread::hasUnitProcedureRow(static_cast<unsigned long>(step->getId()), id))
          step->noteRecipeFault(std::string(column) + " of UnitProcedureTransition " + label, id,
                                "which names no unit procedure of the step");
      };
      // A NULL side joins nothing and is no fault, so a row may fill just one side of its
      // transition.
      if (!rows.IsFieldNull(&rows.m_FromUnitProcedureID))
        joined(joinFrom(*transition, count, element, ofUnitProcedure(rows.m_FromUnitProcedureID)),
               "FromUnitProcedureID", rows.m_FromUnitProcedureID);
      if (!rows.IsFieldNull(&rows.m_ToUnitProcedureID))
        joined(joinTo(*transition, count, element, ofUnitProcedure(rows.m_ToUnitProcedureID)), "ToUnitProcedureID",
               rows.m_ToUnitProcedureID);
    }
  });
  rows.CloseSet();
}

// Reads the rows of each unit procedure in turn, but keeps all the transitions on the step, where
// they are found by label. A unit procedure without rows is passed over and the rest are still
// read.
void Simulation::readOperationTransitions(Step* step) {
  if (!step) return;
  // This has to stay ahead of the loop: clearing per unit procedure would discard the transitions
  // of those already read.
  step->clearOperationChart();
  const auto count = [&] { return step->getOperationElementCount(); };
  const auto element = [&](int i) { return step->getOperationElement(i); };
  for (int u = 0; u < step->getUnitProcedureCount(); ++u) {
    UnitProcedure* unitProcedure = step->getUnitProcedure(u);
    if (!unitProcedure) continue;
    COpTransition rows;
    if (!rows.OpenSet(static_cast<unsigned long>(step->getId()), unitProcedure->getId()) || rows.IsEOF()) {
      rows.CloseSet();
      continue;
    }
    // The START operation is in every unit procedure: its unit procedure tells them apart.
    const auto ofOperation = [unitProcedure](long id) {
      return [unitProcedure, id](const SfcElement& e) {
        const Operation* operation = e.getOperation();
        return operation && operation->getId() == id && operation->getUnitProcedure() == unitProcedure;
      };
    };
    guardDao([&] {
      for (; !rows.IsEOF(); rows.MoveNext()) {
        const std::string label =
            rows.IsFieldNull(&rows.m_OperationTransitionID) ? std::string() : rows.m_OperationTransitionID;
        if (trim(label).empty()) {
          step->noteRecipeFault("OperationTransitionID of the OperationTransition from operation " +
                                    idText(rows.IsFieldNull(&rows.m_FromOperationID), rows.m_FromOperationID) +
                                    " to " + idText(rows.IsFieldNull(&rows.m_ToOperationID), rows.m_ToOperationID),
                                "no id", "and a transition needs one");
          continue;
        }
        SfcTransition* transition = transitionLabelled(
            label, [&] { return step->getOperationTransitionCount(); },
            [&](int i) { return step->getOperationTransition(i); },
            [&](std::unique_ptr<SfcTransition> made) { step->addOperationTransition(std::move(made)); });
        const auto joined = [&](bool matched, const char* column, long id) {
          // A side naming START is left out of the reports even when nothing was joined.
          if (matched || id == getStartOperationId()) return;
          const std::string field = std::string(column) + " of OperationTransition " + label;
          // Built in another unit procedure: the chart of this one cannot reach it.
          if (const Operation* elsewhere = step->findOperation(id))
            step->noteRecipeFault(field, id,
                                  "which names an operation of unit procedure " +
                                      std::to_string(elsewhere->getUnitProcedure()->getId()) + ", not of " +
                                      std::to_string(unitProcedure->getId()));
          else if (!simread::hasOperationRow(static_cast<unsigned long>(step->getId()), id))
            step->noteRecipeFault(field, id, "which names no operation of the step");
        };
        if (!rows.IsFieldNull(&rows.m_FromOperationID))
          joined(joinFrom(*transition, count, element, ofOperation(rows.m_FromOperationID)), "FromOperationID",
                 rows.m_FromOperationID);
        if (!rows.IsFieldNull(&rows.m_ToOperationID))
          joined(joinTo(*transition, count, element, ofOperation(rows.m_ToOperationID)), "ToOperationID",
                 rows.m_ToOperationID);
      }
    });
    rows.CloseSet();
  }
}

// Lets readBatchElements reach an operation of another step, which must already be held by the
// simulation; nothing is built here. All three ids have to fit, and null means no such operation.
Operation* Simulation::findStepOperation(long operationID, long unitProcedureID, long stepID) const {
  for (int i = 0; i < getStepCount(); ++i) {
    Step* step = stepOf(getStep(i));
    if (!step || step->getId() != stepID) continue;
    // A step of the right id that lacks the operation does not end the search, so a later step
    // with the same id is still tried.
    if (Operation* operation = step->findOperationInUnitProcedure(unitProcedureID, operationID)) return operation;
  }
  return nullptr;
}

}  // namespace bw
