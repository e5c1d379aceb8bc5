#pragma once
// What the run roads of this layer share: the project's lock before anything is written,
// and the net under a road that turns an escaped failure into the run's answer.

#include <exception>

#include "engine/Simulation.h"
#include "platform/dao/DaoException.h"
#include "platform/host/MessageSink.h"

namespace bw {

// One host writes a project at a time: false (after the message) when another process
// holds the project or its lock cannot be taken.
bool lockProjectForRun();

// The road's answer; a failure that escapes it is shown, the run is cleaned up, and the
// answer is 2 once `simulating` was set (results may be half made), else 1.
template <class Road>
int runGuarded(Simulation& simulation, const bool& simulating, Road road) {
  try {
    return road();
  } catch (const dao::DaoException& e) {
    showMessage(e.description());
  } catch (const std::exception& e) {
    showMessage(e.what());
  }
  simulation.cleanUpRun();
  return simulating ? 2 : 1;
}

}  // namespace bw
