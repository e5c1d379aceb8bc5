#include "engine/SimStatusDefault.h"

#include "engine/Simulation.h"

namespace bw {

ISimStatus* Simulation::selectStatus(ISimStatus* hostStatus) {
  // Stateless, so one object serves every run and nothing is left to free.
  static CSimStatusDefault silent;
  currentStatus = hostStatus ? hostStatus : &silent;
  return currentStatus;
}

}  // namespace bw
