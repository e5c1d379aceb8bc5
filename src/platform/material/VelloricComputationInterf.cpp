/*
 * Carries one equilibrium request to whichever property system is installed, and holds the answer.
 * The constructor copies the inputs, a calculate call hands the whole object over, and the
 * property system writes back through setResults, after which the getters have something to
 * report. All requests share one process-wide pointer, which starts out null.
 */
#include "platform/material/VelloricComputationInterf.h"

namespace bw {

namespace {

// Returns a reference to the pointer, so that setPropertySystem can assign through it. The pointer
// is not owned: nothing here deletes the property system.
PropertySystem*& installedSystem() {
  static PropertySystem* system = nullptr;
  return system;
}

}  // namespace

VelloricComputationInterf::VelloricComputationInterf(const std::string& first, const std::string& basis,
                                                     const std::string& phase, double temperature, double pressure,
                                                     const Array<std::string>& names, const Array<double>& amounts,
                                                     const std::string& last)
    : first_(first),
      basis_(basis),
      phase_(phase),
      last_(last),
      temperature_(temperature),
      pressure_(pressure),
      names_(names),
      amounts_(amounts) {}

VelloricComputationInterf::~VelloricComputationInterf() {
  // Release does not depend on isInstalled or on an earlier calculation, so an installed pointer
  // must stay valid until the last request is destroyed.
  if (PropertySystem* system = installedSystem()) system->release(*this);
}

bool VelloricComputationInterf::isInstalled() {
  const PropertySystem* system = installedSystem();
  return system && system->isInstalled();
}

PropertySystem* VelloricComputationInterf::setPropertySystem(PropertySystem* system) {
  PropertySystem* previous = installedSystem();
  installedSystem() = system;
  return previous;
}

bool VelloricComputationInterf::calculateEquilibrium() { return calculate(2); }

bool VelloricComputationInterf::calculateEquilibrium3() { return calculate(3); }

bool VelloricComputationInterf::calculate(int phaseCount) {
  PropertySystem* system = installedSystem();
  // The order matters: the null test guards both calls, and a system that reports itself not
  // installed is never asked to calculate.
  return system && system->isInstalled() && system->calculate(*this, phaseCount);
}

void VelloricComputationInterf::setResults(double vaporFraction, double l2Fraction, const Array<double>& vapor,
                                           const Array<double>& liquid1, const Array<double>& liquid2) {
  vaporFraction_ = vaporFraction;
  l2Fraction_ = l2Fraction;
  vapor_ = vapor;
  liquid1_ = liquid1;
  liquid2_ = liquid2;
}

}  // namespace bw
