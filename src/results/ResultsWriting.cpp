/*
 * Gives the results writers their shared access to the target database, to the source files of
 * table copies and to the status line. Source connections are looked up by path and reused until
 * closeCopySources empties the map.
 */
#include "results/ResultsWriting.h"

#include <map>
#include <memory>

#include "database/EngineRecordset.h"
#include "database/ReferenceConnections.h"
#include "database/ResultsDatabase.h"
#include "engine/Simulation.h"
#include "foundation/SimStatus.h"
#include "platform/dao/Database.h"
#include "platform/host/MessageSink.h"
#include "recipe/Step.h"

namespace bw::results_writing {

dao::Database* openResultsDatabase() {
  ResultsDatabase* holder = ResultsDatabase::Instance("");
  if (!holder || !holder->getDatabase()) return nullptr;
  if (!holder->getDatabase()->IsOpen()) {
    showMessage(kNotOpenedYet);
    return nullptr;
  }
  return holder->getDatabase();
}

namespace {

std::map<std::string, std::shared_ptr<dao::Database>>& copySources() {
  static std::map<std::string, std::shared_ptr<dao::Database>> sources;
  return sources;
}

}  // namespace

dao::Database& copySource(const std::string& path) {
  // The lookup creates an empty slot for a new path; if opening throws, the slot stays unfilled
  // and the next call tries again.
  std::shared_ptr<dao::Database>& source = copySources()[path];
  // The run's read connection of the file: the project's readers have opened it already.
  if (!source || !source->IsOpen()) source = keptReadConnection(path, true);
  return *source;
}

void closeCopySources() { copySources().clear(); }

bool reportStatus(const std::string& text, double progressPercent) {
  // Without a status there is nothing to cancel, so the caller carries on.
  if (!currentStatus) return true;
  if (currentStatus->setStatusText(text) == 0) return false;
  if (progressPercent >= 0.0) currentStatus->setProgressPosition(progressPercent);
  return true;
}

// The cast also yields null for a step that is not a Step.
Step* stepAt(const Simulation& simulation, int i) { return dynamic_cast<Step*>(simulation.getStep(i)); }

}  // namespace bw::results_writing
