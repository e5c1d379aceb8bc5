#pragma once
// Reaches the host entry's private members that tests check directly.

#include <string>

#include "entry/EngineEntry.h"

namespace bw {

class EngineEntryTestAccess {
 public:
  static CSimDialog* createSimulationDialog(EngineEntry& entry, const std::string& caption,
                                            const std::string& titleLine, const std::string& statusText) {
    return entry.CreateSimulationDialog(caption, titleLine, statusText);
  }
  static void updateStepsInProject(EngineEntry& entry, Simulation* run) { entry.updateStepsInProject(run); }
};

}  // namespace bw
