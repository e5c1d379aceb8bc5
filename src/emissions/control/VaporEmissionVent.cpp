#include "emissions/control/VaporEmissionVent.h"

#include "emissions/control/EmissionControlPath.h"

namespace bw {

VaporEmissionVent::VaporEmissionVent(const std::string& name) { name_ = name; }

VaporEmissionVent::~VaporEmissionVent() = default;

void VaporEmissionVent::calculateOutletStreams(EmissionControlPath&) {
  // Everything that reaches the vent leaves it, the carried gas too; a copy that ran before
  // starts afresh.
  outlet_ = Contents();
  for (const Composition& entry : inlet_.getCompositionListInPhase(VAPOR))
    outlet_.addComponentToPhase(VAPOR, entry.getComponent(), inlet_.getComponentMolesInPhase(VAPOR, entry.getComponent()));
}

}  // namespace bw
