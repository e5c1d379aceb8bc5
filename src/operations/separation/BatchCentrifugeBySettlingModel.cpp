/*
 * Works out one settling batch from the values the setters have stored. calculate takes the charge
 * from the feed, fixes its duration, completes the component rows, splits the charge together with
 * the centrifuge's condensed contents, then records before-and-after states and streams. charged_,
 * duration_, light_ and heavy_ carry the results from step to step, so the steps must keep their
 * order. The setters turn outside texts into a few fixed words, which lets the calculation compare
 * strings exactly.
 */
#include "operations/separation/BatchCentrifugeBySettlingModel.h"

#include <cmath>

#include "foundation/MaterialHelpers.h"
#include "foundation/NumericHelpers.h"
#include "database/TextOptions.h"
#include "foundation/TextHelpers.h"
#include "operations/separation/PortionSplit.h"
#include "submodels/material/FilterDryerStages.h"
#include "operations/transfer/TransferRules.h"

namespace bw {

namespace {

constexpr long kChargePercentDefault = 145;
constexpr long kChargeTimeDefault = 144;
constexpr long kMessageNothingOverNoTime = 10000912;
// Serves as the band around a concentration factor of 1 and as the kmol below which a charge over
// no time raises no message.
constexpr double kSettlingTiny = 1e-9;

// These are the internal words. The data's text for light is "Centrate (Light)", so a text must
// pass through settlingFraction before it is compared with them.
const char kLightFraction[] = "Light Fraction";
const char kHeavyFraction[] = "Heavy Fraction";

// Any text other than the light option, an empty one included, counts as heavy.
std::string settlingFraction(const std::string& text) {
  return textoptions::settlingFractions().is(text, "Centrate (Light)") ? kLightFraction : kHeavyFraction;
}

// An unrecognised phase text falls back to LIQUID1.
std::string settlingPhase(const std::string& text) {
  if (textoptions::settlingPhases().is(text, "LIQUID2")) return "LIQUID2";
  if (textoptions::settlingPhases().is(text, "SOLID")) return "SOLID";
  return "LIQUID1";
}

}  // namespace

BatchCentrifugeBySettlingModel::BatchCentrifugeBySettlingModel() { duration_ = 0.0; }

// In the four charge setters an unusable value leaves the field as it was. The initial 0 therefore
// means "not given", which chargePortion tests for.
void BatchCentrifugeBySettlingModel::setChargeAmount(double kmol) {
  if (usable(kmol)) chargeAmount_ = kmol;
}

void BatchCentrifugeBySettlingModel::setChargePercent(double percent) {
  if (usable(percent)) chargePercent_ = percent;
}

void BatchCentrifugeBySettlingModel::setChargeTime(double seconds) {
  if (usable(seconds)) chargeTime_ = seconds;
}

void BatchCentrifugeBySettlingModel::setChargeFlowRate(double kmolPerSecond) {
  if (usable(kmolPerSecond)) chargeFlowRate_ = kmolPerSecond;
}

void BatchCentrifugeBySettlingModel::setFeedStreamFields(long categoryID, const std::string& label,
                                                         const std::string& companyCode) {
  feedFields_ = streamLabelsOf(categoryID, label, companyCode);
}

void BatchCentrifugeBySettlingModel::setLightStreamFields(long categoryID, const std::string& label,
                                                          const std::string& companyCode) {
  lightFields_ = streamLabelsOf(categoryID, label, companyCode);
}

void BatchCentrifugeBySettlingModel::setHeavyStreamFields(long categoryID, const std::string& label,
                                                          const std::string& companyCode) {
  heavyFields_ = streamLabelsOf(categoryID, label, companyCode);
}

// The four lists are read by index as one table: entry i of each belongs to the same row.
void BatchCentrifugeBySettlingModel::setComponentSplit(const Array<double>& percents,
                                                       const Array<PureComponent>& components,
                                                       const Array<std::string>& phases,
                                                       const Array<std::string>& fractions) {
  components_ = components;
  percents_ = percents;
  phases_.removeAll();
  fractions_.removeAll();
  for (const std::string& phase : phases) phases_.add(settlingPhase(phase));
  for (const std::string& fraction : fractions) fractions_.add(settlingFraction(fraction));
}

// Until this is called the field is empty, which the test for a light default in calculate takes
// as not light.
void BatchCentrifugeBySettlingModel::setDefaultFraction(const std::string& text) {
  defaultFraction_ = settlingFraction(text);
}

void BatchCentrifugeBySettlingModel::setConcentrationFactor(double factor) {
  if (!isGivenValue(factor) || factor < 1.0 - kSettlingTiny) return;
  // Snapping to exactly 1 lets calculate test the factor with ==. For example 1.0000000005 is
  // stored as 1, while 0.9 has already been refused and leaves the former factor.
  concentrationFactor_ = std::abs(factor - 1.0) <= kSettlingTiny ? 1.0 : factor;
}

void BatchCentrifugeBySettlingModel::setCellSplit(const Array<double>& percents, const Array<std::string>& cellPhases,
                                                  const Array<std::string>& fractions) {
  cellPercents_ = percents;
  cellPhases_.removeAll();
  cellFractions_.removeAll();
  for (const std::string& phase : cellPhases) cellPhases_.add(equalsIgnoreCase(phase, "CELL2") ? "CELL2" : "CELL1");
  for (const std::string& fraction : fractions) cellFractions_.add(settlingFraction(fraction));
}

void BatchCentrifugeBySettlingModel::setCellDefaultFraction(const std::string& text) {
  cellDefaultFraction_ = settlingFraction(text);
}

// The vents are formed from the recorded states, so calculate has to come first.
int BatchCentrifugeBySettlingModel::runCalculation() {
  calculate();
  createVentStreams(0, 0.0, nullptr);
  return 0;
}

void BatchCentrifugeBySettlingModel::addDefaultRows() {
  appendConcentrationRows(feedContents_, concentrationFactor_, defaultFraction_, components_, phases_, percents_,
                          fractions_);
}

// A given percent wins over a given amount, and the default serves only when both are 0. With 8
// kmol condensed in the feed, an amount of 2 kmol becomes 25 %; 12 kmol becomes 150 %, which is
// reported and cut to 100 %, so no more than the feed holds is charged.
Contents BatchCentrifugeBySettlingModel::chargePortion() {
  Contents portion = removeVaporPhase(feedContents_);
  const double available = portion.getMoles();
  double percent = chargePercent_;
  if (percent == 0.0 && chargeAmount_ > 0.0) {
    // An amount over a feed without moles charges nothing.
    percent = available > 0.0 ? chargeAmount_ * 100.0 / available : 0.0;
  } else if (percent == 0.0) {
    percent = getDefault(kChargePercentDefault);
  }
  if (percent > 100.0) {
    addMessage(transfer::kMessageAboveHundred, transfer::tagOf(feedContents_.getEquipmentUnit()));
    percent = 100.0;
  }
  // A default below 0 charges nothing instead of giving negative moles.
  portion.setMoles(available * std::max(percent, 0.0) / 100.0);
  return portion;
}

// Sets duration_ and flowRate_ together. The time may come from the input, the flow or the
// default, and the minimum may still lengthen it.
void BatchCentrifugeBySettlingModel::timeCharge(double moles) {
  double time = chargeTime_;
  flowRate_ = chargeFlowRate_;
  if (!completeTimeOrFlow(moles, &time, &flowRate_)) {
    time = getDefault(kChargeTimeDefault);
    addResult("Time", "Default", "Time", time, 0.0, 0.0);
  }
  // A default that is no time leaves 0 for the minimum to set.
  if (!(time > 0.0) || !isGivenValue(time)) time = 0.0;
  applyMinimumTransferTime(*this, moles, getDefault(transfer::kDefaultMinimumTime), time, flowRate_);
  duration_ = time;
  // The flow is formed again from the final time, so that flow times duration equals the charge
  // even after the minimum has changed the time.
  flowRate_ = flowOverTime(moles, duration_);
}

void BatchCentrifugeBySettlingModel::calculate() {
  charged_ = chargePortion();
  timeCharge(charged_.getMoles());
  // Must run before the percents are turned into light percents below, because it appends to the
  // same row lists.
  addDefaultRows();

  // The centrifuge's vapour takes no part in the split; it is held here and put back in addStates.
  Contents vapour;
  addPhaseToContents(centrifugeContents_, vapour, VAPOR, VAPOR);
  Contents feed = removeVaporPhase(centrifugeContents_);
  feed += charged_;
  feed.setEquipmentUnit(centrifugeContents_.getEquipmentUnit());

  // Written as a negation so that a duration that is not a number also counts as no time.
  const bool overNoTime = !(duration_ > 0.0);
  if (overNoTime) {
    // A stream over no time carries nothing: nothing is charged and nothing separates.
    if (charged_.getMoles() > kSettlingTiny)
      addMessage(kMessageNothingOverNoTime, transfer::tagOf(centrifugeContents_.getEquipmentUnit()));
    charged_.setMoles(0.0);
    light_ = Contents();
    // The former condensed contents become the heavy part, so addStates returns them to the
    // centrifuge unchanged.
    heavy_ = removeVaporPhase(centrifugeContents_);
  } else {
    // splitOffPortion wants the percent going to the light side, so heavy rows are turned round. A
    // factor of 4 with a heavy default gives a row of 25 % heavy, which becomes 75 % here.
    Array<double> toLight;
    for (int i = 0; i < percents_.getCount() && i < fractions_.getCount(); ++i)
      toLight.add(fractions_[i] == kLightFraction ? percents_[i] : 100.0 - percents_[i]);
    // Phases listed here go whole to the light fraction for components without a row; with the
    // list empty those components stay heavy.
    Array<std::string> defaultPhases;
    if (concentrationFactor_ == 1.0 && defaultFraction_ == kLightFraction)
      for (const char* phase : {"LIQUID1", "LIQUID2", "SOLID"}) defaultPhases.add(phase);
    const Array<double> cellsToLight = cellPercentsSentOn(cellPhases_, cellPercents_, cellFractions_, kLightFraction,
                                                          cellDefaultFraction_ == kLightFraction);
    light_ = splitOffPortion(*this, feed, components_, toLight, phases_, defaultPhases, cellsToLight);
    light_.setTemperature(feed.getTemperature());
    // Taking the heavy fraction as the remainder makes the two fractions add up to the feed. Both
    // are given the feed's temperature.
    heavy_ = feed - light_;
    heavy_.setTemperature(feed.getTemperature());
  }
  // Without a heavy destination unit, or over no time, the concentrate remains in the centrifuge
  // and gets no stream.
  const bool heavyLeaves = !overNoTime && heavyDestinationContents_.getEquipmentUnit() != nullptr;
  addStates(vapour, heavyLeaves);
  addStreams(heavyLeaves);
}

void BatchCentrifugeBySettlingModel::addStates(const Contents& vapour, bool heavyLeaves) {
  addPairOver(contentsStates_, feedContents_, feedContents_ - charged_, duration_);
  if (lightDestinationContents_.getEquipmentUnit())
    addPairOver(contentsStates_, lightDestinationContents_, lightDestinationContents_ + light_, duration_);
  // The after state starts from zero amounts because heavy_ already includes what the centrifuge
  // held before; adding it to the former contents would count that material twice.
  Contents centrifugeAfter = centrifugeContents_;
  centrifugeAfter -= centrifugeContents_;
  if (!heavyLeaves) centrifugeAfter += heavy_;
  centrifugeAfter += vapour;
  addPairOver(contentsStates_, centrifugeContents_, centrifugeAfter, duration_);
  if (heavyLeaves)
    addPairOver(contentsStates_, heavyDestinationContents_, heavyDestinationContents_ + heavy_, duration_);
}

// All streams share the feed's start time and the one duration, so charging and discharging run
// side by side. The charge stream is written even with no moles, the two outlet streams only when
// they carry something.
void BatchCentrifugeBySettlingModel::addStreams(bool heavyLeaves) {
  IEquipmentUnit* centrifuge = centrifugeContents_.getEquipmentUnit();
  const double start = feedContents_.getTime();
  streams_.add(
      transferStreamOver(charged_, start, duration_, feedContents_.getEquipmentUnit(), centrifuge, feedFields_));
  // A missing light destination skips only that unit's state; the stream is still written, with no
  // unit at its end.
  if (light_.getMoles() > 0.0)
    streams_.add(transferStreamOver(light_, start, duration_, centrifuge, lightDestinationContents_.getEquipmentUnit(),
                                    lightFields_));
  if (heavyLeaves && heavy_.getMoles() > 0.0)
    streams_.add(transferStreamOver(heavy_, start, duration_, centrifuge, heavyDestinationContents_.getEquipmentUnit(),
                                    heavyFields_));
}

}  // namespace bw
