// Drying and mass-balance closure methods: the emission comes from a mass balance, the
// liquid the cake loses or the amounts the record states, and not from vapour pressures.
#include <cmath>

#include "emissions/AirEmissionModel.h"
#include "emissions/EmissionArithmetic.h"
#include "foundation/MaterialHelpers.h"
#include "foundation/NumericHelpers.h"
#include "foundation/RunFiles.h"

namespace bw {

namespace {

using emissionArithmetic::quotient;

constexpr long kAirDryingEstimated = 10000639;

bool isLiquidPhase(PHASE phase) { return phase == LIQUID1 || phase == LIQUID2; }

bool holds(const Array<Composition>& list, const PureComponent& component) {
  for (const Composition& entry : list)
    if (entry.getComponent() == component) return true;
  return false;
}

// The solid of `solidFrom` with the liquid components of `liquidsFrom`, each in the liquid
// phase it is in there; dissolved solids and gases stay out.
Contents cake(const Contents& solidFrom, const Contents& liquidsFrom) {
  Contents result;
  addPhaseToContents(solidFrom, result, SOLID, SOLID);
  for (PHASE phase : {LIQUID1, LIQUID2}) {
    for (const Composition& entry : liquidsFrom.getCompositionListInPhase(phase)) {
      const PureComponent& component = entry.getComponent();
      if (isLiquidPhase(component.getPHASE()))
        result.addComponentToPhase(phase, component, liquidsFrom.getComponentMolesInPhase(phase, component));
    }
  }
  return result;
}

// kg of liquid per kg of wet cake.
double liquidFraction(const Contents& cake) {
  const double liquid = cake.getPhaseMass(LIQUID1) + cake.getPhaseMass(LIQUID2);
  return quotient(liquid, liquid + cake.getPhaseMass(SOLID));
}

}  // namespace

AirEmissionModel::DryingBalance AirEmissionModel::dryingBalance() const {
  DryingBalance balance;
  const Contents wet = cake(initialContents_, initialContents_);
  const Contents dry = cake(initialContents_, finalContents_);

  const double first = wet.getPhaseMoles(LIQUID1), second = wet.getPhaseMoles(LIQUID2);
  const double u = first + second > 0.0 ? first / (first + second) : 1.0;
  for (PHASE phase : {LIQUID1, LIQUID2}) {
    const double share = phase == LIQUID1 ? u : 1.0 - u;
    for (const Composition& entry : wet.getCompositionListInPhase(phase)) {
      // A component in both liquids is listed once, with its whole share: the emission
      // streams and the mass-balance cap take one entry per component.
      const int j = findComponentIndex(entry.getComponent().getComponentID(), balance.liquids);
      if (j >= 0) {
        balance.fractions[j] += entry.getMoleFraction() * share;
        continue;
      }
      balance.liquids.add(entry.getComponent());
      balance.fractions.add(entry.getMoleFraction() * share);
    }
  }
  for (int j = 0; j < balance.liquids.getCount(); ++j)
    balance.meanMolecularWeight += balance.fractions[j] * balance.liquids[j].getMolecularWeight();

  const double solid = wet.getPhaseMass(SOLID);
  const double before = liquidFraction(wet), after = liquidFraction(dry);
  balance.finalLiquidFraction = after;
  balance.solidAfterDry = dry.getPhaseMass(SOLID);
  // Without a solid there is no cake to dry (and both fractions may be 1).
  if (solid > 0.0 && before < 1.0 && after < 1.0)
    balance.liquidRemoved = (before / (1.0 - before) - after / (1.0 - after)) * solid;
  return balance;
}

void AirEmissionModel::takeLiquidList(const DryingBalance& balance) {
  // The fractions and vapour pressures follow the new list, so that whatever pairs them by
  // index (the diagnostics, the control devices) finds the liquid's own.
  components_ = balance.liquids;
  liquidMoleFractions_ = balance.fractions;
  vaporPressures_.removeAll();
  condenserVaporPressures_.removeAll();
  for (const PureComponent& component : components_) {
    vaporPressures_.add(component.getVaporPressure(systemTemperature_));
    condenserVaporPressures_.add(component.getVaporPressure(condenserTemperature_));
  }
}

void AirEmissionModel::addDepartedGases(Contents& vapor) const {
  const Array<Composition> first = initialContents_.getCompositionListInPhase(LIQUID1);
  const Array<Composition> second = initialContents_.getCompositionListInPhase(LIQUID2);
  for (const Composition& entry : initialContents_.getCompositionListInPhase(VAPOR)) {
    const PureComponent& component = entry.getComponent();
    if (holds(first, component) || holds(second, component)) continue;
    const double departed = initialContents_.getComponentMolesInPhase(VAPOR, component) -
                            finalContents_.getComponentMolesInPhase(VAPOR, component);
    if (departed > 0.0) vapor.addComponentToPhase(VAPOR, component, departed);
  }
}

void AirEmissionModel::addFlashedCondenserEstimate(Contents vapor, bool everyComponent) {
  vapor.flash(condenserTemperature_, finalContents_.getPressure());
  for (const PureComponent& component : everyComponent ? vapor.getPureComponentList() : components_) {
    const double kmol = vapor.getComponentMolesInPhase(VAPOR, component);
    if (kmol > 0.0) controlledEmission_.addComponentToPhase(VAPOR, component, kmol);
  }
}

void AirEmissionModel::estimateDrying() {
  const DryingBalance balance = dryingBalance();
  weightOfSolidAfterDry_ = balance.solidAfterDry;
  const double perFraction = quotient(balance.liquidRemoved * atCorrectionFactor_, balance.meanMolecularWeight);
  for (int j = 0; j < balance.liquids.getCount(); ++j) {
    const double kmol = balance.fractions[j] * perFraction;
    if (std::isfinite(kmol) && kmol > 0.0) uncontrolledEmission_.addComponentToPhase(VAPOR, balance.liquids[j], kmol);
  }
  lod_ = balance.finalLiquidFraction * 100.0;
  takeLiquidList(balance);
  if (useDefaultVentCondenser_) {
    Contents vapor = uncontrolledEmission_;
    addDepartedGases(vapor);
    addFlashedCondenserEstimate(vapor, false);
  }
}

void AirEmissionModel::calculateDryingWetSolids() {
  systemPressure_ = finalContents_.getPressure();
  estimateDrying();
  writeMessageList();
}

void AirEmissionModel::calculateAirDryingMACT() {
  addMethodStartMessage();
  estimateDrying();
  addMessage(kAirDryingEstimated);
  writeMessageList();
}

void AirEmissionModel::calculateMassBalanceClosure() {
  auto take = [this](const PureComponent& component, double kmol) {
    // An amount the record does not give states nothing.
    if (kmol == kNotGiven || !std::isfinite(kmol)) return;
    if (component.getPHASE() == VAPOR) nonCondensableMoles_ += kmol;
    if (kmol > 0.0) uncontrolledEmission_.addComponentToPhase(VAPOR, component, kmol);
  };
  for (const ComponentAmount& pair : closureComponentsIn_) take(pair.component, pair.amount);
  for (const ComponentAmount& pair : closureComponentsOut_)
    take(pair.component, pair.amount == kNotGiven ? kNotGiven : pair.amount * eventDuration_);
  if (useDefaultVentCondenser_) addFlashedCondenserEstimate(uncontrolledEmission_, true);
  writeMessageList();
}

std::string AirEmissionModel::messageListText() const {
  std::string text;
  for (const std::string& message : messageTexts_) text += "\t\t" + message + "\r\n";
  return text + "\r\n";
}

void AirEmissionModel::writeMessageList() const { writeToRunFile(RunFile::ADG, messageListText()); }

}  // namespace bw
