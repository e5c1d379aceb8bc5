#pragma once
// The components of one phase with their amounts on the owning material's basis (kmol);
// mole fractions are the amounts over their sum. Components keep the order in which they
// were first added; a component whose amount reaches zero leaves the list.

#include <vector>

#include "platform/material/Phase.h"
#include "platform/material/PureComponent.h"

namespace bw {

class Mixture {
 public:
  explicit Mixture(PHASE phase = LIQUID1) : phase_(phase) {}

  PHASE getPHASE() const { return phase_; }
  int getNumPureComponent() const { return static_cast<int>(entries_.size()); }
  // The i-th component; the empty component for an index out of range.
  const PureComponent& getComponent(int i) const;
  double getMoleFraction(int i) const;
  double getMoleFraction(const PureComponent& component) const;
  int indexOf(long componentID) const;

  // kg/kmol: sum of x_i M_i; 0 when empty.
  double getMolecularWeight() const;
  // kmol/m3. Vapour: P / (R T). Condensed: 1 / sum(x_i / rho_i); 0 when empty or when a
  // component present has no density.
  double getDensity(double temperature, double pressure) const;

  void removeAllComponents() { entries_.clear(); }

  // Amounts on the material's basis, kmol.
  double getTotalMoles() const;
  double getMoles(int i) const;
  double getMoles(long componentID) const;
  long getOrder(int i) const;
  // Adds dn kmol (negative removes, never below zero); `order` places a new component.
  void addMoles(const PureComponent& component, double dn, long order);
  void setMoles(const PureComponent& component, double moles, long order);
  void scaleMoles(double factor);

 private:
  struct Entry {
    PureComponent component;
    double moles = 0.0;
    long order = 0;
  };

  PHASE phase_;
  std::vector<Entry> entries_;
};

}  // namespace bw
