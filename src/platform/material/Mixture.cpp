/*
 * Keeps a list of components with their moles and derives totals, fractions, mean molecular weight
 * and molar density from it on each call. Changes by component go through setMoles, which stores
 * only finite amounts above zero and erases the entry otherwise. The list is sorted by order
 * number, so an index is good only until the next insertion or removal.
 */
#include "platform/material/Mixture.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace bw {

const PureComponent& Mixture::getComponent(int i) const {
  // Static, so the reference returned for a bad index stays valid.
  static const PureComponent kEmpty;
  if (i < 0 || i >= getNumPureComponent()) return kEmpty;
  return entries_[static_cast<std::size_t>(i)].component;
}

double Mixture::getTotalMoles() const {
  double total = 0.0;
  for (const Entry& e : entries_) total += e.moles;
  return total;
}

double Mixture::getMoles(int i) const {
  if (i < 0 || i >= getNumPureComponent()) return 0.0;
  return entries_[static_cast<std::size_t>(i)].moles;
}

// An absent component gives index -1, which the overload by index answers with 0.
double Mixture::getMoles(long componentID) const { return getMoles(indexOf(componentID)); }

long Mixture::getOrder(int i) const {
  if (i < 0 || i >= getNumPureComponent()) return 0;
  return entries_[static_cast<std::size_t>(i)].order;
}

double Mixture::getMoleFraction(int i) const {
  const double total = getTotalMoles();
  return total > 0.0 ? getMoles(i) / total : 0.0;
}

double Mixture::getMoleFraction(const PureComponent& component) const {
  return getMoleFraction(indexOf(component.getComponentID()));
}

int Mixture::indexOf(long componentID) const {
  for (std::size_t i = 0; i < entries_.size(); ++i)
    if (entries_[i].component.getComponentID() == componentID) return static_cast<int>(i);
  return -1;
}

double Mixture::getMolecularWeight() const {
  const double total = getTotalMoles();
  if (!(total > 0.0)) return 0.0;
  double sum = 0.0;
  for (const Entry& e : entries_) sum += e.moles * e.component.getMolecularWeight();
  return sum / total;
}

double Mixture::getDensity(double temperature, double pressure) const {
  const double total = getTotalMoles();
  if (!(total > 0.0)) return 0.0;
  if (phase_ == VAPOR)
    return temperature > 0.0 && pressure > 0.0 && pressure < 1e35 ? pressure / (kGasConstant * temperature) : 0.0;
  double volume = 0.0;  // m3 per kmol of the phase
  for (const Entry& e : entries_) {
    const double rho = e.component.getDensityInPhase(phase_, temperature, pressure);
    // One component without a usable density voids the result, since leaving its volume out would
    // overstate the density.
    if (!(rho > 0.0)) return 0.0;
    // Volumes add up, not densities: equal moles at 10 and 20 kmol/m3 give 0.05 + 0.025 = 0.075
    // m3/kmol, so about 13.3 kmol/m3.
    volume += e.moles / total / rho;
  }
  return volume > 0.0 ? 1.0 / volume : 0.0;
}

void Mixture::addMoles(const PureComponent& component, double dn, long order) {
  const int i = indexOf(component.getComponentID());
  const double old = i >= 0 ? entries_[static_cast<std::size_t>(i)].moles : 0.0;
  double moles = old + dn;
  // What is left of a full removal is rounding, not material.
  if (moles <= 4.0 * DBL_EPSILON * (std::fabs(old) + std::fabs(dn))) moles = 0.0;
  // A component already listed keeps its place; the order passed in counts only for a new one.
  setMoles(component, moles, i >= 0 ? entries_[static_cast<std::size_t>(i)].order : order);
}

void Mixture::setMoles(const PureComponent& component, double moles, long order) {
  const int i = indexOf(component.getComponentID());
  // Written as a negation so that NaN is caught as well.
  if (!(moles > 0.0) || !std::isfinite(moles)) {
    if (i >= 0) entries_.erase(entries_.begin() + i);
    return;
  }
  if (i >= 0) {
    entries_[static_cast<std::size_t>(i)].moles = moles;
    return;
  }
  Entry e{component, moles, order};
  // Keep the list in first-added order.
  auto at = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& x) { return x.order > order; });
  // Equal orders stay in the order of arrival: with 1, 2, 3 listed, another 2 goes in just before
  // the 3.
  entries_.insert(at, e);
}

void Mixture::scaleMoles(double factor) {
  // Zero, negative, NaN and infinite factors all empty the mixture.
  if (!(factor > 0.0) || !std::isfinite(factor)) {
    entries_.clear();
    return;
  }
  for (Entry& e : entries_) e.moles *= factor;
}

}  // namespace bw
