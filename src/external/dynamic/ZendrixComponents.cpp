/*
 * Builds the run file suffix from an operation and its owners, and forwards the registry calls to
 * the driver behind `zendrixApp`. Each registry call tests that pointer first, so a session
 * without a driver gets empty texts and lists.
 */
#include "external/dynamic/ZendrixComponents.h"

#include <cstdio>

#include "foundation/NumericHelpers.h"
#include "foundation/neighbours.h"
#include "platform/siblings/SimulatorApps.h"

namespace bw {

std::string makeRunFileSuffix(const IOperation* operation) {
  long stepID = kMissingId;
  long unitProcedureID = kMissingId;
  long operationID = kMissingId;
  if (operation) {
    operationID = operation->getId();
    if (const IUnitProcedure* unitProcedure = operation->getUnitProcedure()) {
      unitProcedureID = unitProcedure->getId();
      if (const IStep* step = unitProcedure->getStep()) stepID = step->getId();
    }
  }
  char text[64];
  // Three 64-bit ids of 20 characters, the four separators and signs included, need at most 63
  // characters and the terminator, which is exactly this buffer.
  std::snprintf(text, sizeof text, "_%ld-%ld-%ld", stepID, unitProcedureID, operationID);
  return text;
}

std::string addZendrixComponent(long componentID, std::string& name) {
  return zendrixApp ? zendrixApp->AddComponent(componentID, name) : std::string();
}

void clearZendrixComponents() {
  if (zendrixApp) zendrixApp->ClearComponents();
}

std::string getZendrixComponent(long componentID) {
  return zendrixApp ? zendrixApp->GetComponent(componentID) : std::string();
}

void getZendrixComponentIDs(Array<long>& ids) {
  // Clearing first keeps a caller's old ids from passing as registered ones when there is no
  // driver.
  ids.clear();
  if (zendrixApp) zendrixApp->GetAllComponentIDs(ids);
}

void getZendrixComponentNames(Array<std::string>& names) {
  names.clear();
  if (zendrixApp) zendrixApp->GetAllComponentNames(names);
}

}  // namespace bw
