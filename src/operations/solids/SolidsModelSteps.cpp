/*
 * Shared steps for solids models: they work out passing times, heat effects, particle sizes and
 * speed checks, and write the resulting rows and messages into the model handed in. Nothing is
 * kept between calls, so a caller carries results on through return values and records. The heat
 * path runs from heatTermsOf, which turns an operation's inputs into terms, to addSolidsHeatTerms,
 * which combines the heat effect and the heat loss into one change of the contents. The value 1e35
 * stands for an input not given.
 */
#include "operations/solids/SolidsModelSteps.h"

#include <cmath>

#include "equipment/EquipmentUnit.h"
#include "foundation/MaterialHelpers.h"
#include "foundation/NumericHelpers.h"
#include "foundation/UnitsOfMeasure.h"
#include "operations/framework/BatchModel.h"
#include "operations/framework/HeatLoss.h"
#include "operations/framework/Model.h"
#include "operations/solids/SizeClassBalance.h"
#include "submodels/heat/SubModelHeatEffect.h"

namespace bw {

namespace {

constexpr long kMessageSolidsTimeDefault = 10000398;
constexpr long kMessageNoMedianParticleSize = 10000370;

}  // namespace

// Divides amount by speed: 10 moles of condensed material at a converted rate of 0.002 per second
// take 5000 s. Only the default branch leaves a message and a row.
double timeFromRateOrDefault(Model& model, const Contents& vessel, double rate, const std::string& rateUnit,
                             double defaultTime, const std::string& what, const std::string& row) {
  double time = 0.0;
  if (rate != 1e35) {
    const double converted =
        convertUserToInternalUnits(rateUnit, rate, vessel.getTransferMolecularWeight(), vessel.getTransferDensity());
    time = removeVaporPhase(vessel).getMoles() / converted;
  } else {
    time = defaultTime;
    model.addMessage(kMessageSolidsTimeDefault, what);
    model.addResult(row, "Default", "Time", time, 0.0, 0.0);
  }
  // A converted rate of 0 makes the quotient infinite, or NaN when the vessel is empty too; the
  // finite test turns both into 0.
  return std::isfinite(time) && time > 0.0 ? time : 0.0;
}

double runSolidsHeatEffect(Model& model, const Contents& contents, const Array<Stream>& feeds,
                           const std::string& basis, double specificHeatEffect, const PureComponent* keyComponent,
                           Contents* heated) {
  SubModelHeatEffect effect;
  effect.setOperation(model.getOperation());
  effect.setContents(contents);
  effect.setFeedStreams(feeds);
  effect.setBasis(basis);
  effect.setSpecificHeatEffect(specificHeatEffect);
  effect.setKeyComponent(keyComponent);
  effect.run();
  model.appendResults(effect);
  // The second state holds the contents after the effect, so a run that left fewer than two states
  // leaves the caller's object untouched.
  if (heated && effect.getContentsStates()->getCount() > 1) *heated = (*effect.getContentsStates())[1];
  return effect.getHeatEffect();
}

double chargeSolidsUnit(BatchModel& model, ChargeResults& results) {
  double duration = 0.0;
  model.chargeMaterials(results.sources, results.passThroughs, results.filters, results.streams, results.utilities,
                        duration);
  return usable(duration) && std::isfinite(duration) ? duration : 0.0;
}

SolidsHeatTerms heatTermsOf(const SolidsHeatInputs& inputs) {
  SolidsHeatTerms terms;
  terms.effectBasis = inputs.effectBasis;
  terms.specificHeatEffect = inputs.specificHeatEffect;
  // The pointer is borrowed, so the inputs must outlive the terms made from them.
  terms.keyComponent = inputs.keyComponent.get();
  terms.lossRate = inputs.lossRate;
  // An area of 0 or below counts as not given.
  terms.referenceArea = inputs.referenceArea > 0.0 ? inputs.referenceArea : 1e35;
  return terms;
}

void addSolidsHeatTerms(Model& model, Contents& contents, const Array<Stream>& feeds, const SolidsHeatTerms& terms,
                        double duration, const EquipmentUnit* unit, long missingAreaMessage) {
  double effect = 0.0;
  if (terms.specificHeatEffect != 1e35) {
    // No heated contents are asked for here: the effect must reach the contents once only, through
    // addHeat below.
    effect = runSolidsHeatEffect(model, contents, feeds, terms.effectBasis, terms.specificHeatEffect,
                                 terms.keyComponent);
    if (effect != 0.0) model.addResult("Heat Effect", "Calculated", "Energy", effect, 0.0, 0.0);
  }
  const double loss = computeHeatLoss(model, terms.lossRate, duration, terms.referenceArea, unit, missingAreaMessage);
  if (loss != 0.0) model.addResult("Heat Loss", "Calculated", "Energy", loss, 0.0, 0.0);
  // An effect of 500 J and a loss of -500 J still give two rows, but their sum is 0 and the
  // contents stay as they are. Contents without moles take up no heat.
  if (std::fabs(effect + loss) >= 1e-9 && contents.getMoles() > 0.0) contents.addHeat(effect + loss);
}

void reportParticleSizes(Model& model, double maximumSize, const Array<SizeDistributionElement>& sizes) {
  if (maximumSize != kNotGiven) model.addResult("Maximum Particle Size", "Defined", "Length", maximumSize, 0.0, 0.0);
  if (sizes.isEmpty()) return;
  const double dp50 = medianOfClassShares(sizes);
  if (dp50 > 0.0) {
    model.addResult("Average Particle Size (dp50 value)", "Calculated", "Length", dp50, 0.0, 0.0);
  } else {
    model.addMessage(kMessageNoMedianParticleSize, "");
  }
}

void checkSpeedLimits(Model& model, const EquipmentUnit* unit, double speed, long aboveMaximum, long belowMinimum) {
  if (!unit) return;
  const double maximum = unit->getMaximumSpeed();
  const double minimum = unit->getMinimumSpeed();
  // The comparison is strict, so a speed equal to a limit passes without a message.
  if (maximum != kNotGiven && speed > maximum) model.addMessage(aboveMaximum);
  if (minimum != kNotGiven && minimum > speed) model.addMessage(belowMinimum);
}

}  // namespace bw
