#pragma once
// What the run controller's readers in this layer share.

#include <string>

#include "foundation/neighbours.h"

namespace bw {

class CPlantSet;
class Facility;
class Simulation;
class Step;

namespace simread {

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

}  // namespace simread
}  // namespace bw
