/*
 * Walks from an operation to its simulation and on to the links, stopping with null at the first
 * gap.
 */
#include "operations/framework/ExternalModelLinks.h"

#include "foundation/neighbours.h"
#include "operations/framework/Operation.h"

namespace bw {

IExternalModelLinks* externalModelLinksOf(const Operation* operation) {
  ISimulation* simulation = operation ? operation->getSimulation() : nullptr;
  return simulation ? simulation->getExternalModelLinks() : nullptr;
}

}  // namespace bw
