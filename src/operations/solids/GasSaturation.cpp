/*
 * Adds up, for each condensable component of the vapour, its partial pressure over its vapour
 * pressure.
 */
#include "operations/solids/GasSaturation.h"

#include "foundation/Contents.h"
#include "platform/material/PureComponent.h"

namespace bw {

double gasSaturation(const Contents& gas, double temperature, double pressure) {
  const double vapour = gas.getPhaseMoles(VAPOR);
  if (!(vapour > 0.0) || !(pressure > 0.0)) return 0.0;
  double saturation = 0.0;
  for (const PureComponent& c : gas.getPureComponentList()) {
    if (c.getCriticalTemperature() < temperature) continue;
    const double psat = c.getVaporPressure(temperature);
    if (!(psat > 0.0)) continue;
    // A mole fraction of 0.02 at 100000 Pa against a vapour pressure of 4000 Pa adds 0.5.
    saturation += gas.getComponentMolesInPhase(VAPOR, c) / vapour * pressure / psat;
  }
  return saturation;
}

}  // namespace bw
