#pragma once
// The kinetic reactor's result profiles as plots of the run's results database, in this
// order: reactor temperature (plot type 1), reactor mass (13), composition with a curve per
// component (14), the jacket's duties (15) and the condenser's duty (15). Times in the
// display unit of "Time"; temperature, mass and duties in those of their types; mole
// fractions as held.

#include <string>

#include "external/dynamic/DravenorResults.h"
#include "foundation/Array.h"
#include "platform/material/PureComponent.h"

namespace bw {

struct DravenorProfilePlots {
  long stepID = 0;
  long operationID = 0;
  long reactorID = 0;    // the reactor's EquipmentID
  long condenserID = 0;  // the condenser's
  // The components in the order of the composition profile's blocks.
  Array<PureComponent> components;
  // The names of the jacket's and condenser's curves.
  std::string heatingName;
  std::string coolingName;
  std::string condenserName;
};

// Nothing without profile times. False when a table could not be opened or a row failed.
bool writeDravenorProfilePlots(const DravenorProfilePlots& plots, const DravenorProfiles& profiles);

}  // namespace bw
