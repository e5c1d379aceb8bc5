#pragma once
// What the run roads of this layer share: the project's lock before anything is written,
// the net under a road that turns an escaped failure into the run's answer, and the
// transaction that keeps a road's writes of the step database all or nothing.

#include <exception>

#include "engine/Simulation.h"
#include "platform/dao/DaoException.h"
#include "platform/dao/Database.h"
#include "platform/host/MessageSink.h"
#include "platform/host/ProjectLock.h"

namespace bw {

class CStepSet;

// Whether a run stored its results in the step's row: only a run times itself, and a
// scale-up clears the row's figures until its results are in place. A step without them
// has only the sizes its row was given, and nothing a design could start from.
bool holdsRunResults(const CStepSet& row);

// One host writes a project at a time: the project's lock for this process. When this
// call takes it, no run of the project is going on anywhere, so the plans that a killed
// process run left in the project database are removed (a failure to remove them is shown
// and does not stop the run).
ProjectLock::Result takeProjectLock(std::string* reason);

// takeProjectLock for a run: false (after the message) when another process holds the
// project or its lock cannot be taken.
bool lockProjectForRun();

// The start of every run road: the project's lock, then what earlier runs left behind is
// cleared: the temporaries of a killed run, and the values refused while a stopped run
// wrote, which are not this run's errors. False (after the message) without the lock.
bool startRun();

// The road's answer; a failure that escapes it is shown, the run is cleaned up, and the
// answer is `failed()`.
template <class Road, class Failed>
auto runCatching(Simulation& simulation, Road road, Failed failed) -> decltype(road()) {
  try {
    return road();
  } catch (const dao::DaoException& e) {
    showMessage(e.description());
  } catch (const std::exception& e) {
    showMessage(e.what());
  }
  simulation.cleanUpRun();
  return failed();
}

// The same for a simulate road: 2 once `simulating` was set (results may be half made),
// else 1.
template <class Road>
int runGuarded(Simulation& simulation, const bool& simulating, Road road) {
  return runCatching(simulation, road, [&] { return simulating ? 2 : 1; });
}

// One transaction on a database (a savepoint inside one already open); rolled back unless
// committed, also when a failure escapes. A null database makes every step a no-op.
class DatabaseWrite {
 public:
  explicit DatabaseWrite(dao::Database* database) : database_(database) {
    if (database_) database_->BeginTrans();
  }
  ~DatabaseWrite() { rollback(); }
  DatabaseWrite(const DatabaseWrite&) = delete;
  DatabaseWrite& operator=(const DatabaseWrite&) = delete;
  void commit() {
    if (database_) database_->CommitTrans();
    database_ = nullptr;
  }
  void rollback() {
    if (!database_) return;
    dao::Database* database = database_;
    database_ = nullptr;
    try {
      database->Rollback();
    } catch (const dao::DaoException&) {
      // The road ends on its own failure; this one adds nothing to it.
    }
  }

 private:
  dao::Database* database_;
};

}  // namespace bw
