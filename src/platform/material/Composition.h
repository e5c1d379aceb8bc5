/*
 * Pairs a component with its two fractions as plain stored values: neither fraction is derived
 * from the other, checked or normalised, so whoever changes one must bring the other into line.
 */
#pragma once
// One component of a material or phase with its mole and mass fractions.

#include "platform/material/PureComponent.h"

namespace bw {

class Composition {
 public:
  Composition() = default;
  Composition(const PureComponent& component, double moleFraction, double massFraction = 0.0)
      : component_(component), moleFraction_(moleFraction), massFraction_(massFraction) {}

  const PureComponent& getComponent() const { return component_; }
  void setComponent(const PureComponent& component) { component_ = component; }
  double getMoleFraction() const { return moleFraction_; }
  void setMoleFraction(double fraction) { moleFraction_ = fraction; }
  double getMassFraction() const { return massFraction_; }
  void setMassFraction(double fraction) { massFraction_ = fraction; }

  // Compares the component alone: entries with mole fractions 0.2 and 0.8 of the same component
  // are equal.
  bool operator==(const Composition& other) const { return component_ == other.component_; }

 private:
  PureComponent component_;
  double moleFraction_ = 0.0;
  double massFraction_ = 0.0;
};

}  // namespace bw
