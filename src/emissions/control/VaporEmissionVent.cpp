#include "emissions/control/VaporEmissionVent.h"

#include "emissions/control/EmissionControlPath.h"

namespace bw {

VaporEmissionVent::VaporEmissionVent(const std::string& name) { name_ = name; }

VaporEmissionVent::~VaporEmissionVent() = default;

void VaporEmissionVent::calculateOutletStreams(EmissionControlPath& path) {
  for (const PureComponent& component : path.getComponents())
    outlet_.addComponentToPhase(VAPOR, component, inlet_.getComponentMolesInPhase(VAPOR, component));
}

}  // namespace bw
