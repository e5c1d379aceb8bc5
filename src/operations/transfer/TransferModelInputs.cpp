/*
 * Collects a transfer model's inputs and offers derived models two calculations on them: the phase
 * change of moved material and the duty to the final temperature. Amount, times and flow start at
 * 0, final temperature and cake percentages at 1e35, so a refused first value still reads as not
 * given. Accepted phase-change inputs raise one shared flag, which changePhases consults. Inputs
 * have to be set before runCase, because it runs the model at once.
 */
#include "operations/transfer/TransferModelInputs.h"

#include <cmath>

#include "foundation/NumericHelpers.h"
#include "operations/transfer/PhaseChange.h"

namespace bw {

namespace {

// Zero fails here but passes in setPercentSolidsInCake, since a cake may hold no solids. The
// marker 1e35 fails the upper bound.
bool isPercentAboveZero(double percent) { return percent > 0.0 && percent <= 100.0; }

}  // namespace

void TransferModelInputs::setAmount(double amount) {
  if (usable(amount)) amount_ = amount;
}

void TransferModelInputs::setFlowRate(double flowRate) {
  if (usable(flowRate)) flowRate_ = flowRate;
}

void TransferModelInputs::setTransferTime(double time) {
  if (usable(time)) transferTime_ = time;
}

void TransferModelInputs::setLeadTime(double time) {
  if (usable(time)) leadTime_ = time;
}

void TransferModelInputs::setPercent(double percent) {
  if (isPercentAboveZero(percent)) percent_ = percent;
}

void TransferModelInputs::setStreamFields(long categoryID, const std::string& label, const std::string& companyCode) {
  streamCategoryID_ = categoryID == kMissingId ? 0 : categoryID;
  streamLabel_ = label;
  companyCode_ = companyCode;
}

void TransferModelInputs::setPercentSolidsInCake(double percent) {
  if (percent >= 0.0 && percent <= 100.0) percentSolidsInCake_ = percent;
}

void TransferModelInputs::setComponentDistribution(const Array<PureComponent>& components,
                                                   const Array<double>& percents) {
  components_ = components;
  distributionPercents_ = percents;
  // An empty table is stored too, but neither raises the flag nor lowers one that a percentage
  // raised.
  if (!components.isEmpty()) phaseChange_ = true;
}

void TransferModelInputs::setPercentSolidsDissolved(double percent) {
  if (!isPercentAboveZero(percent)) return;
  percentSolidsDissolved_ = percent;
  phaseChange_ = true;
}

void TransferModelInputs::setPercentVaporCondensed(double percent) {
  if (!isPercentAboveZero(percent)) return;
  percentVaporCondensed_ = percent;
  phaseChange_ = true;
}

void TransferModelInputs::setFinalTemperature(double temperature) {
  if (usable(temperature)) finalTemperature_ = temperature;
}

int TransferModelInputs::runCase(int calculationCase) {
  setCalculationCase(calculationCase);
  return run();
}

Contents TransferModelInputs::changePhases(const Contents& material) {
  if (!phaseChange_) return material;
  return dissolveSolidsAndCondenseVapor(*this, material, components_, distributionPercents_, percentSolidsDissolved_,
                                        percentVaporCondensed_);
}

double TransferModelInputs::dutyToFinalTemperature(const Contents& contents, double t) const {
  // The tolerance skips the property call when nothing changes, as from 300 K to 300 K. The final
  // temperature has to be set before this, because 1e35 would count as a real target.
  return std::fabs(finalTemperature_ - t) > 1e-9 ? contents.getHeatPerMole(t, finalTemperature_) * contents.getMoles()
                                                   : 0.0;
}

}  // namespace bw
