/*
 * Turns two snapshots of the vessel material into gas exchange rates by comparing how much of each
 * gas the vapour holds before and after. The snapshots and the duration have to be set before
 * runCalculation. It asks findGasAmounts for oxygen and then for carbon dioxide, divides each
 * change by the duration and keeps the rates in members. The ratio comes last because it reads
 * both of those rates.
 */
#include "submodels/material/SubModelFerment.h"

#include "foundation/NumericHelpers.h"
#include "foundation/TextHelpers.h"

namespace bw {

namespace {

constexpr long kFermentationTimeDefault = 146;
constexpr double kSameAmount = 1e-9;  // kmol

// The last component of the material's VAPOR phase whose common name is one of the names.
bool findGas(const Contents& material, std::initializer_list<const char*> names, PureComponent& found) {
  const Mixture& vapor = *material.getPhase(VAPOR)->getMixture();
  bool any = false;
  for (int i = 0; i < vapor.getNumPureComponent(); ++i)
    for (const char* name : names)
      if (equalsIgnoreCase(vapor.getComponent(i).getCommonName(), name)) {
        // A later match overwrites an earlier one, and found is left untouched when nothing
        // matches, so callers must test the return value first.
        found = vapor.getComponent(i);
        any = true;
      }
  return any;
}

}  // namespace

SubModelFerment::SubModelFerment() { duration_ = getDefault(kFermentationTimeDefault); }

void SubModelFerment::setDuration(double duration) {
  if (duration != kNotGiven && duration > 0) duration_ = duration;
}

bool SubModelFerment::hasDuration() const { return duration_ > 0 && duration_ != kNotGiven; }

SubModelFerment::GasAmounts SubModelFerment::findGasAmounts(std::initializer_list<const char*> names) const {
  GasAmounts gas;
  PureComponent component;
  // A match with component ID 0 counts as absent. A gas found only in the final material keeps
  // before at 0, so its whole final amount counts as produced.
  if (findGas(initialContents_, names, component) && component.getComponentID() != 0) {
    gas.before = initialContents_.getComponentMolesInPhase(VAPOR, component);
    gas.present = true;
  } else if (findGas(finalContents_, names, component) && component.getComponentID() != 0) {
    gas.present = true;
  }
  if (!gas.present) return gas;
  gas.after = finalContents_.getComponentMolesInPhase(VAPOR, component);
  // Rounding noise would otherwise give a tiny negative difference, and the caller's test for >= 0
  // would drop the row instead of reporting a rate of 0.
  snapToTarget(gas.after, gas.before, kSameAmount);
  return gas;
}

int SubModelFerment::runCalculation() {
  const GasAmounts oxygen = findGasAmounts({"Oxygen", "O2"});
  if (oxygen.present && oxygen.before - oxygen.after >= 0 && hasDuration()) {
    oxygenUptakeRate_ = (oxygen.before - oxygen.after) / duration_;
    addResult("Oxygen Uptake Rate (OUR)", "Calculated", "MoleFlowRate", oxygenUptakeRate_, 0, 0);
  }
  const GasAmounts carbonDioxide = findGasAmounts({"Carbon Dioxide", "Carbon-Dioxide", "CO2"});
  if (carbonDioxide.present && carbonDioxide.after - carbonDioxide.before >= 0 && hasDuration()) {
    carbonDioxideEffluxRate_ = (carbonDioxide.after - carbonDioxide.before) / duration_;
    addResult("CO2 Efflux Rate (CER)", "Calculated", "MoleFlowRate", carbonDioxideEffluxRate_, 0, 0);
  }
  // Guards the division. For example, an uptake of 0.002 and an efflux of 0.0018 kmol/s give 0.9.
  if (oxygenUptakeRate_ > 0) {
    respiratoryQuotient_ = carbonDioxideEffluxRate_ / oxygenUptakeRate_;
    addResultRow("Respiratory Quotient (Ratio of CER to OUR)", "Calculated", respiratoryQuotient_, "");
  }
  return 0;
}

}  // namespace bw
