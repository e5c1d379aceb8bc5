#pragma once
// What the run controller's readers in this layer share.

#include <memory>
#include <string>
#include <vector>

#include "foundation/neighbours.h"
#include "recipe/SfcElement.h"
#include "recipe/SfcTransition.h"

namespace bw {

class CPlantSet;
class CUnitProcedureSet;
class Facility;
class Operation;
class Simulation;
class Step;
class UnitProcedure;
namespace dao {
class Database;
}

namespace simread {

inline constexpr char kMissingOperationText[] = "Could not find Operation while reading data";

// The recipe step behind the interface; null for another class.
Step* stepOf(IStep* step);
// The running call's status calls; without a status the run goes on (true).
bool reportStatusText(const std::string& text);
bool reportAdvance();
// Appended to the run's DBG file while it is open.
void writeDiagnostics(const std::string& text);
// Moves to the [Plant] row of that id; false, past the rows, when there is none.
bool moveToPlant(CPlantSet& plants, long plantID);
// The run's plant of that id; else one made from the current [Plant] row (an empty one of
// that id when not `atRow`) and added to the run.
Facility* findOrAddPlant(Simulation& simulation, const CPlantSet& plants, long plantID, bool atRow);

// The step has a [UnitProcedure] row, or an [Operation] row, of that id (also when the rows
// cannot be read: that failure is reported where it happens).
bool hasUnitProcedureRow(unsigned long stepID, long unitProcedureID);
bool hasOperationRow(unsigned long stepID, long operationID);

// The step's START unit procedure and START operation ids into the simulation (1 for a
// query without a row; a START operation query that does not open keeps the id held);
// false when the START unit procedure query does not open.
bool readStartIds(Simulation& simulation, unsigned long stepID);

// The step's unit procedure of that id; when it has none, built from its row of `rows` and
// added to the step, with its chart element when `withElement`. Null when no row has it.
UnitProcedure* findOrBuildUnitProcedure(Step& step, CUnitProcedureSet& rows, long unitProcedureID, bool withElement);

enum class BuildResult { Built, Missing, NotBuilt };

// The operation's row read into a new operation of the unit procedure, added to the step
// (and its element to the step and the unit procedure when `withElement`); `built` takes
// the new operation. Missing after "Could not find Operation while reading data".
BuildResult buildOperation(Step& step, UnitProcedure& unitProcedure, long operationID, bool withElement,
                           Operation** built = nullptr);

// The common data, the operation's own, the per-run data, then the read flag.
void readParameters(Operation& operation, dao::Database* projectDB);

// Checks the references of every table the run reads against the reference map, once per
// read of the run's data: each step keeps the faults of its own database, the first step
// (that is not a plan's START) those of the project's and the reference databases.
void checkRunReferences(const std::vector<Step*>& steps);

inline bool isFromElement(const SfcTransition& transition, const SfcElement* element) {
  for (int i = 0; i < transition.getFromCount(); ++i)
    if (transition.getFromElement(i) == element) return true;
  return false;
}

inline bool isToElement(const SfcTransition& transition, const SfcElement* element) {
  for (int i = 0; i < transition.getToCount(); ++i)
    if (transition.getToElement(i) == element) return true;
  return false;
}

// The level's transition with that label (compared exactly), created when missing.
template <class Count, class Get, class Add>
SfcTransition* transitionLabelled(const std::string& label, Count count, Get get, Add add) {
  for (int i = 0; i < count(); ++i) {
    SfcTransition* transition = get(i);
    if (transition && transition->getLabel() == label) return transition;
  }
  auto created = std::make_unique<SfcTransition>(label);
  SfcTransition* raw = created.get();
  add(std::move(created));
  return raw;
}

// Joins the first matching element that is not on that side yet; false when no element
// matches at all.
template <class Count, class Get, class Matches>
bool joinFrom(SfcTransition& transition, Count count, Get get, Matches matches) {
  bool matched = false;
  for (int i = 0; i < count(); ++i) {
    SfcElement* element = get(i);
    if (!element || !matches(*element)) continue;
    matched = true;
    if (!isFromElement(transition, element)) {
      transition.addFromElement(element);
      return true;
    }
  }
  return matched;
}

template <class Count, class Get, class Matches>
bool joinTo(SfcTransition& transition, Count count, Get get, Matches matches) {
  bool matched = false;
  for (int i = 0; i < count(); ++i) {
    SfcElement* element = get(i);
    if (!element || !matches(*element)) continue;
    matched = true;
    if (!isToElement(transition, element)) {
      transition.addToElement(element);
      return true;
    }
  }
  return matched;
}

}  // namespace simread
}  // namespace bw
