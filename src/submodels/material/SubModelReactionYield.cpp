/*
 * Pools the mass of the listed components and rebuilds the material phase by phase from their
 * yields. The setters fill parallel lists of components, phase names and yields that are matched
 * by index, and the components come first because the yield sum is taken over them. runCalculation
 * finds what each phase holds, adds listed products that are missing there, then writes either the
 * old moles or a share of the pool into a new contents. The heat comes last, from the key
 * component's mass before and after.
 */
#include "submodels/material/SubModelReactionYield.h"

#include <cmath>

#include "database/TextOptions.h"
#include "equipment/EquipmentUnit.h"
#include "foundation/MaterialHelpers.h"
#include "foundation/TextHelpers.h"

namespace bw {

namespace {

constexpr PHASE kVisitOrder[] = {VAPOR, LIQUID1, LIQUID2, SOLID, CELL1, CELL2};
constexpr double kYieldSumTolerance = 1e-9;
constexpr long kMessageNoMolecularWeight = 10000914;

}  // namespace

// Names are stored in the form phaseNameOf gives, which isListed compares against. A second call
// continues at the next index, so its names pair with later components.
void SubModelReactionYield::setProductPhases(const Array<std::string>& phases) {
  for (const std::string& text : phases) phaseNames_.add(phaseNameOf(phaseOfOption(text).value_or(LIQUID1)));
}

// runCalculation divides by the sum formed here, so replacing the components afterwards calls for
// setting the yields again.
void SubModelReactionYield::setProductYields(const Array<double>& yields) {
  yields_ = yields;
  yieldSum_ = 0;
  for (int i = 0; i < components_.getCount(); ++i) yieldSum_ += yieldOf(i);
  if (std::fabs(yieldSum_ - 1) > kYieldSumTolerance) addMessage(10000335);
}

void SubModelReactionYield::setKeyComponent(const PureComponent& component) {
  keyComponent_ = std::make_unique<PureComponent>(component);
}

// Entries beyond the end of the yields count as 0, so a short list is allowed.
double SubModelReactionYield::yieldOf(int entry) const { return entry < yields_.getCount() ? yields_[entry] : 0; }

// Entries 0.2 and 0.3 for the same component and phase give 0.5. When nothing matches, yield still
// receives 0.
bool SubModelReactionYield::isListed(const PureComponent& component, PHASE phase, double* yield) const {
  bool listed = false;
  double sum = 0;
  // The shorter list ends the search: a component without a phase name is not listed.
  for (int i = 0; i < components_.getCount() && i < phaseNames_.getCount(); ++i)
    if (components_[i].getComponentID() == component.getComponentID() &&
        equalsIgnoreCase(phaseNames_[i], phaseNameOf(phase))) {
      listed = true;
      sum += yieldOf(i);
    }
  if (yield) *yield = sum;
  return listed;
}

int SubModelReactionYield::runCalculation() {
  markReacting(contents_.getEquipmentUnit());
  contentsStates_.add(contents_);
  heatOfReaction_ = 0;
  // A share that cannot become moles would vanish: the material stays as it is.
  bool weighable = true;
  for (int i = 0; i < components_.getCount() && i < phaseNames_.getCount(); ++i) {
    // The loop goes on after a failure, so that each such entry gets its own message.
    if (components_[i].getMolecularWeight() > 0) continue;
    addMessage(kMessageNoMolecularWeight, components_[i].getCommonName());
    weighable = false;
  }
  // Shares of a zero sum are not defined: the material stays as it is.
  if (yieldSum_ == 0 || !weighable) {
    // The unchanged contents are added again, so callers still find two states.
    contentsStates_.add(contents_);
    return 0;
  }

  Contents reacted;
  reacted.setEquipmentUnit(contents_.getEquipmentUnit());
  reacted.setTemperature(contents_.getTemperature());
  reacted.setPressure(contents_.getPressure());
  reacted.setTime(contents_.getTime());

  // The reacting mass: everything except what is not listed for its phase.
  double listedMass = contents_.getMass();
  Array<PureComponent> present[kPhaseCount];
  for (PHASE p : kVisitOrder) {
    const Mixture& mixture = *contents_.getPhase(p)->getMixture();
    for (int i = 0; i < mixture.getNumPureComponent(); ++i) {
      const PureComponent& c = mixture.getComponent(i);
      present[p].add(c);
      // Starting from the total mass, this leaves just the mass of listed pairs of component and
      // phase.
      if (!isListed(c, p)) listedMass -= contents_.getComponentMassInPhase(p, c);
    }
  }
  // Products not yet in their phase, each once.
  for (PHASE p : kVisitOrder)
    for (int i = 0; i < components_.getCount() && i < phaseNames_.getCount(); ++i)
      if (equalsIgnoreCase(phaseNames_[i], phaseNameOf(p)) && !present[p].contains(components_[i]) &&
          contents_.getComponentMassInPhase(p, components_[i]) == 0)
        present[p].add(components_[i]);

  for (PHASE p : kVisitOrder) {
    for (const PureComponent& c : present[p]) {
      double yield = 0;
      if (!isListed(c, p, &yield)) {
        reacted.addComponentToPhase(p, c, contents_.getComponentMolesInPhase(p, c));
        continue;
      }
      // Every entry's share lands somewhere, so that the listed mass is kept.
      reacted.addComponentToPhase(p, c, yield / yieldSum_ * listedMass / c.getMolecularWeight());
    }
  }

  if (auto* unit = dynamic_cast<EquipmentUnit*>(contents_.getEquipmentUnit()))
    for (const PureComponent& c : present[VAPOR]) unit->addReactionComponentId(c.getComponentID());

  if (keyComponent_) {
    const PHASE keyPhase = phaseOfOption(keyPhaseText_).value_or(LIQUID1);
    // The absolute difference leaves the sign of the heat to heatPerMass_, whether the key is
    // consumed or formed.
    heatOfReaction_ = heatPerMass_ * std::fabs(reacted.getComponentMassInPhase(keyPhase, *keyComponent_) -
                                               contents_.getComponentMassInPhase(keyPhase, *keyComponent_));
  }
  contentsStates_.add(reacted);
  return 0;
}

}  // namespace bw
