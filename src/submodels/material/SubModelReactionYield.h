#pragma once
// A reaction given by yields: the mass M of the listed components, each in its listed
// phase, is pooled and shared out again over the list by mass fraction,
//
//   m_i = y_i / sum(y) * M   (kg; n_i = m_i / M_i kmol)
//
// while every component not listed for a phase keeps its amount there; a component listed
// twice for one phase receives the shares of both entries. The listed mass is
// thus kept whatever the yields sum to; they are expected to sum to 1 (message 10000335
// when they are set otherwise), and yields that sum to 0 leave the material unchanged, as
// does a listed component without a molecular weight (error 10000914).
// With a key component, the heat of reaction is
//
//   Q = q |m_key,after - m_key,before|   (J; q in J/kg of key component)
//
// in the key's phase (an unknown phase text means LIQUID1). Components in the VAPOR phase
// of a held material are added to the unit's reaction components.

#include <memory>
#include <string>

#include "foundation/Array.h"
#include "foundation/Contents.h"
#include "operations/framework/Model.h"
#include "platform/material/PureComponent.h"

namespace bw {

class SubModelReactionYield : public Model {
 public:
  SubModelReactionYield() = default;

  void setContents(const Contents& contents) { contents_ = contents; }
  // The listed components, reactants and products alike.
  void setProducts(const Array<PureComponent>& components) { components_ = components; }
  // Appends one name per text, case ignored: "VAPOR" or "GAS" give "VAPOR"; "LIQUID2",
  // "SOLID", "CELL1", "CELL2" themselves; any other text "LIQUID1".
  void setProductPhases(const Array<std::string>& phases);
  // Mass fractions, one per listed component (set the components first): their sum over
  // the listed components is kept, and a sum away from 1 by more than 1e-9 adds 10000335.
  void setProductYields(const Array<double>& yields);
  void setKeyComponent(const PureComponent& component);
  void setKeyComponentPhase(const std::string& phase) { keyPhaseText_ = phase; }
  // J/kg of key component.
  void setHeatOfReactionPerMass(double heat) { heatPerMass_ = heat; }

  // The states are then (given, reacted). Returns 0.
  int runCalculation() override;
  // J.
  double getHeatOfReaction() const { return heatOfReaction_; }

 private:
  // Whether some entry lists the component for the phase; `yield` (when given) receives
  // the sum of those entries' yields.
  bool isListed(const PureComponent& component, PHASE phase, double* yield = nullptr) const;
  double yieldOf(int entry) const;

  Array<double> yields_;
  Array<PureComponent> components_;
  Array<std::string> phaseNames_;
  double yieldSum_ = 0;
  std::unique_ptr<PureComponent> keyComponent_;
  std::string keyPhaseText_;
  double heatPerMass_ = 0;   // J/kg
  double heatOfReaction_ = 0;  // J
  Contents contents_;
};

}  // namespace bw
