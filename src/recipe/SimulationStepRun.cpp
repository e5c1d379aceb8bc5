// The run controller's services on the step it holds: resetting results from a place in
// the operation sequence, the operations the host changed, the step's reactions and its
// start date.

#include "database/ResultsDatabase.h"
#include "database/StepSet.h"
#include "engine/Simulation.h"
#include "equipment/EquipmentUnit.h"
#include "foundation/TextHelpers.h"
#include "operations/framework/Operation.h"
#include "platform/dao/Database.h"
#include "platform/host/MessageSink.h"
#include "recipe/Facility.h"
#include "recipe/StartElement.h"
#include "recipe/Step.h"

namespace bw {

namespace {

// Gives null both for an unknown id and for a held element that is not a Step, so callers test the
// result once.
Step* heldStep(const Simulation& simulation, long stepID) {
  for (int i = 0; i < simulation.getStepCount(); ++i) {
    auto* step = dynamic_cast<Step*>(simulation.getStep(i));
    if (step && step->getId() == stepID) return step;
  }
  return nullptr;
}

bool resultsDatabaseOpen() {
  ResultsDatabase* holder = ResultsDatabase::Instance("");
  return holder && holder->getDatabase() && holder->getDatabase()->IsOpen();
}

}  // namespace

// start is an index into sequence, not an operation id. An empty sequence or a start of -1 means
// there is nothing to reset and counts as success; false comes back only when the results database
// is not open, before anything has been changed.
bool Simulation::resetFrom(const Array<long>& sequence, int start) {
  if (sequence.getCount() == 0 || start == -1) return true;
  if (!resultsDatabaseOpen()) {
    showMessage(kNotOpenedYet);
    return false;
  }
  auto* step = dynamic_cast<Step*>(getFirstStep());
  if (!step) return true;
  step->truncateResultsFrom(sequence, start);
  if (IFacility* facility = step->getFacility()) {
    for (int i = 0; i < facility->getEquipmentUnitCount(); ++i)
      if (EquipmentUnit* unit = facility->getEquipmentUnit(i)) unit->truncateHistory(sequence, start);
  }
  // A negative start other than -1 is taken as 0, and one past the end resets nothing. With
  // sequence {7, 9, 12} and start 1, operations 9 and 12 are reset and 7 keeps its results. Ids
  // the step does not know are skipped.
  for (int i = start < 0 ? 0 : start; i < sequence.getCount(); ++i)
    if (Operation* operation = step->findOperation(sequence[i])) operation->resetResults();
  return true;
}

// An unknown step gives an empty array, the same answer as a step with no changed operations.
Array<Operation*> Simulation::getModifiedOperations(long stepID) const {
  Array<Operation*> modified;
  const Step* step = heldStep(*this, stepID);
  if (!step) return modified;
  for (int i = 0; i < step->getOperationCount(); ++i) {
    Operation* operation = step->getOperation(i);
    // An operation counts as modified while its data-read flag is off; start elements are left out
    // whatever their flag says.
    if (operation && !operation->isDataRead() && !isStartElement(*operation))
      modified.add(operation);
  }
  return modified;
}

Array<Reaction> Simulation::collectStepReactions() const {
  auto* step = dynamic_cast<Step*>(getFirstStep());
  if (!step) return {};
  Array<Reaction> reactions = step->collectOperationReactions();
  // The reactions are stored on the step before the yield is calculated from the same list, so a
  // call to this method changes the step although it is const.
  step->setReactions(reactions);
  step->calculateProductYield(reactions);
  return reactions;
}

// resultsStartTime_ keeps its earlier value when the row is absent or its date is not valid.
void Simulation::readStepStartDate(long stepID) {
  CStepSet row;
  if (row.OpenSet(static_cast<unsigned long>(stepID)) && !row.IsEOF() && row.m_StartDateTime.isValid())
    storeDate(row.m_StartDateTime, resultsStartTime_);
  row.CloseSet();
}

}  // namespace bw
