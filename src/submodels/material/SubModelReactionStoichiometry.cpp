#include "submodels/material/SubModelReactionStoichiometry.h"

#include <cmath>
#include <string>

#include "equipment/EquipmentUnit.h"

namespace bw {

namespace {

constexpr double kRatioTolerance = 1e-9;      // equal limiting ratios keep the first reactant
constexpr double kConversionTolerance = 1e-10;  // kmol of extent the key may ask beyond z

// The phase text of the absent-reactant message.
std::string phaseText(int phase) {
  if (phase == LIQUID1 || phase == LIQUID2) return "Liquid";
  if (phase == SOLID) return "Solid";
  return "Gas";
}

// A contents of the components of these coefficients, each in its own phase, moving
// |nu| e kmol, at the temperature and pressure of `condition` (no flash: the amounts stay
// in the phases the reaction names).
Contents amountsOf(const Reaction& reaction, const Array<int>& coefficients, double extent,
                   const Contents& condition) {
  Contents amounts;
  for (int i : coefficients)
    amounts.addComponentToPhase(static_cast<PHASE>(reaction.getPhaseIndex(i)), reaction.getComponent(i),
                                std::fabs(reaction.getCoefficient(i)) * extent);
  amounts.setTemperature(condition.getTemperature());
  amounts.setPressure(condition.getPressure());
  return amounts;
}

}  // namespace

void SubModelReactionStoichiometry::setContents(const Contents& contents) {
  workingContents_ = contents;
  initialContents_ = contents;
}

int SubModelReactionStoichiometry::runCalculation() {
  markReacting(initialContents_.getEquipmentUnit());
  for (int v = 0; v < reactions_.getCount(); ++v) applyReaction(reactions_[v], v + 1);
  contentsStates_.add(initialContents_);
  contentsStates_.add(workingContents_);
  return 0;
}

double SubModelReactionStoichiometry::molesOf(int coefficient) const {
  return workingContents_.getComponentMolesInPhase(static_cast<PHASE>(workReaction_.getPhaseIndex(coefficient)),
                                                   workReaction_.getComponent(coefficient));
}

void SubModelReactionStoichiometry::applyReaction(const Reaction& reaction, int number) {
  workReaction_ = reaction;
  const std::string numberText = std::to_string(number);
  Array<int> reactants;
  Array<int> products;
  for (int i = 0; i < workReaction_.getComponentCount(); ++i) {
    if (workReaction_.getCoefficient(i) < 0) reactants.add(i);
    if (workReaction_.getCoefficient(i) > 0) products.add(i);
  }
  // Without a reactant nothing limits the reaction: forming products would create mass.
  if (reactants.isEmpty()) {
    addMessage(10000431, "", "", numberText);
    return;
  }

  // The search starts above every ratio, so that even a very large amount can limit.
  int limiting = -1;
  double bestRatio = 0;
  for (int r : reactants) {
    const double n = molesOf(r);
    if (n <= 0) {
      limiting = r;
      break;
    }
    const double ratio = n / std::fabs(workReaction_.getCoefficient(r));
    if (limiting < 0 || bestRatio - kRatioTolerance > ratio) {
      limiting = r;
      bestRatio = ratio;
    }
  }
  const PureComponent limitingComponent = workReaction_.getComponent(limiting);
  const double nLimiting = molesOf(limiting);
  if (nLimiting <= 0) {
    addMessage(10000431, limitingComponent.getCommonName(), phaseText(workReaction_.getPhaseIndex(limiting)),
               numberText);
    return;
  }

  const double keyCoefficient = std::fabs(workReaction_.getKeyComponentCoefficient());
  const PureComponent key = workReaction_.getKeyComponent();
  double keyExtent = 0;
  if (keyCoefficient > 0)
    keyExtent = workingContents_.getComponentMolesInPhase(workReaction_.getKeyPhase(), key) / keyCoefficient;
  else if (key.getMolecularWeight() == 0)
    addMessage(10000134);
  else
    addMessage(10000228, key.getCommonName(), numberText);

  const double limitingExtent = nLimiting / std::fabs(workReaction_.getCoefficient(limiting));
  bool stoichiometric = reactants.getCount() >= 2;
  for (int r : reactants)
    if (molesOf(r) / std::fabs(workReaction_.getCoefficient(r)) != limitingExtent) stoichiometric = false;
  if (stoichiometric)
    addMessage(10000432, numberText);
  else
    addMessage(10000433, numberText, limitingComponent.getCommonName());

  const double conversion = workReaction_.getConversion();
  const double asked = conversion * keyExtent / 100;
  double extent;
  if (keyExtent != 0 && asked - limitingExtent <= 0) {
    extent = asked;
  } else if (keyExtent != 0 && asked - limitingExtent > kConversionTolerance) {
    addMessage(10000135);
    extent = limitingExtent;
  } else {
    extent = conversion / 100 * limitingExtent;
  }
  // A stored conversion outside 0..100 percent would take more than the limiting reactant
  // holds, or run the reaction backwards.
  if (extent > limitingExtent) extent = limitingExtent;
  if (!(extent > 0)) extent = 0;

  const Contents consumed = amountsOf(workReaction_, reactants, extent, initialContents_);
  const Contents formed = amountsOf(workReaction_, products, extent, initialContents_);
  if (auto* unit = dynamic_cast<EquipmentUnit*>(workingContents_.getEquipmentUnit())) {
    const Mixture& vapor = *formed.getPhase(VAPOR)->getMixture();
    for (int i = 0; i < vapor.getNumPureComponent(); ++i) unit->addReactionComponentId(vapor.getComponent(i).getComponentID());
  }
  workingContents_ -= consumed;
  workingContents_ += formed;

  if (keyExtent != 0)
    heatOfReaction_ += workReaction_.getHeatOfReaction() * extent * keyCoefficient;
  else
    heatOfReaction_ += workReaction_.getHeatOfReaction() * extent;
}

}  // namespace bw
