/*
 * Works out one depth filtration batch on a single working amount, filtered_. calculate fills it
 * with the source's condensed contents, cutToPercent reduces it, timeTransfer gives it a duration
 * and separate divides it into filtrate_ and retained_. Each helper relies on the one before it,
 * and a batch that moves nothing still ends in addStatesAndStreams, so its states are recorded.
 */
#include "operations/separation/BatchDepthFilterModel.h"

#include "foundation/MaterialHelpers.h"
#include "foundation/NumericHelpers.h"
#include "foundation/TextHelpers.h"
#include "operations/separation/PortionSplit.h"
#include "submodels/material/FilterDryerStages.h"
#include "operations/transfer/TransferRules.h"

namespace bw {

namespace {

constexpr long kDepthPercentDefault = 143;
constexpr long kDepthVolumetricFlowDefault = 142;
constexpr long kMessageEmptySource = 10000316;
constexpr long kMessageNoTimeToFilter = 10000912;

}  // namespace

BatchDepthFilterModel::BatchDepthFilterModel() { duration_ = 0.0; }

// As in the three setters below, an unusable value is ignored, so 0 keeps meaning "not given" in
// the calculation.
void BatchDepthFilterModel::setAmount(double kmol) {
  if (usable(kmol)) amount_ = kmol;
}

void BatchDepthFilterModel::setPercent(double percent) {
  if (usable(percent)) percent_ = percent;
}

void BatchDepthFilterModel::setTransferTime(double seconds) {
  if (usable(seconds)) transferTime_ = seconds;
}

void BatchDepthFilterModel::setFlowRate(double kmolPerSecond) {
  if (usable(kmolPerSecond)) givenFlowRate_ = kmolPerSecond;
}

void BatchDepthFilterModel::setFeedLabels(long categoryID, const std::string& label, const std::string& companyCode) {
  feedLabels_ = streamLabelsOf(categoryID, label, companyCode);
}

void BatchDepthFilterModel::setFiltrateLabels(long categoryID, const std::string& label,
                                              const std::string& companyCode) {
  filtrateLabels_ = streamLabelsOf(categoryID, label, companyCode);
}

// Percents are matched to components by position, so the order of both lists matters.
void BatchDepthFilterModel::setComponentSpec(const Array<PureComponent>& components, const Array<std::string>& texts,
                                             const Array<double>& percents) {
  components_ = components;
  texts_ = texts;
  percents_ = percents;
}

void BatchDepthFilterModel::setCellPhases(const Array<std::string>& names, const Array<double>& percents) {
  cellNames_.removeAll();
  // A name other than CELL2 counts as CELL1, including an empty one.
  for (const std::string& name : names) cellNames_.add(equalsIgnoreCase(name, "CELL2") ? "CELL2" : "CELL1");
  cellPercents_ = percents;
}

int BatchDepthFilterModel::runCalculation() {
  calculate();
  createVentStreams(0, 0.0, nullptr);
  return 0;
}

// Needs filtered_ to hold more than 0 moles, as it divides by them; calculate checks this first. A
// given percent wins over an amount. With 20 kmol available, an amount of 5 gives 25 % and 5 kmol
// are filtered, while 30 gives 150 %, which is reported and cut to 100 %.
void BatchDepthFilterModel::cutToPercent() {
  const double available = filtered_.getMoles();
  double percent = percent_;
  if (percent == 0.0) percent = amount_ > 0.0 ? 100.0 * amount_ / available : getDefault(kDepthPercentDefault);
  if (percent > 100.0) {
    addMessage(transfer::kMessageAboveHundred, transfer::tagOf(sourceContents_.getEquipmentUnit()));
    percent = 100.0;
  }
  filtered_.setMoles(available * std::max(percent, 0.0) / 100.0);
}

// Must follow cutToPercent, because the time depends on the moles actually filtered. With neither
// time nor flow given, 10 kmol at 50 kmol/m3 and a default of 0.001 m3/s flow at 0.05 kmol/s and
// take 200 s before the minimum is applied.
void BatchDepthFilterModel::timeTransfer() {
  const double moles = filtered_.getMoles();
  double time = transferTime_;
  flowRate_ = givenFlowRate_;
  if (!completeTimeOrFlow(moles, &time, &flowRate_)) {
    const double density = filtered_.getDensity();
    const double volumetricFlow = getDefault(kDepthVolumetricFlowDefault);
    // Without a density or a default flow no time can be formed: the minimum sets it.
    if (density > 0.0 && volumetricFlow > 0.0)
      calculateTransferTime(*this, moles, density, volumetricFlow, 0.0, time, flowRate_);
    else
      time = 0.0;
  }
  // Turns a negative, missing or not-a-number time into 0, so that the minimum transfer time
  // starts from a plain value.
  if (!(time > 0.0) || !isGivenValue(time)) time = 0.0;
  applyMinimumTransferTime(*this, moles, getDefault(transfer::kDefaultMinimumTime), time, flowRate_);
  duration_ = time;
  // Formed again because the minimum may have lengthened the time: 10 kmol stretched from 200 s to
  // 250 s flow at 0.04 kmol/s, not 0.05.
  flowRate_ = flowOverTime(moles, duration_);
}

// Each component's single percent is spread over three phase rows, so two components make six
// rows. The three arrays grow together and must stay aligned by index.
void BatchDepthFilterModel::separate() {
  Array<PureComponent> components;
  Array<double> percents;
  Array<std::string> phases;
  for (int i = 0; i < components_.getCount(); ++i) {
    // A component beyond the percent list passes nothing, as a row without a value.
    const double percent = i < percents_.getCount() ? percents_[i] : 0.0;
    for (const char* phase : {"LIQUID1", "LIQUID2", "SOLID"}) {
      components.add(components_[i]);
      percents.add(percent);
      phases.add(phase);
    }
  }
  // These phases pass whole for components without a row. SOLID is left out, which is what keeps
  // their solids in the filter.
  Array<std::string> defaultPhases;
  defaultPhases.add("LIQUID1");
  defaultPhases.add("LIQUID2");
  filtrate_ = splitOffPortion(*this, filtered_, components, percents, phases, defaultPhases,
                              cellPercentsSentOn(cellNames_, cellPercents_));
  // The retained part is the remainder, so filtrate and retained add up to what was filtered.
  retained_ = filtered_ - filtrate_;
}

void BatchDepthFilterModel::calculate() {
  filtered_ = removeVaporPhase(sourceContents_);
  // Cleared first so that a batch which moves nothing does not show the results of an earlier run.
  filtrate_ = retained_ = Contents();
  flowRate_ = 0.0;
  duration_ = 0.0;
  if (filtered_.getMoles() > 0.0) {
    cutToPercent();
    timeTransfer();
    if (!(duration_ > 0.0) && filtered_.getMoles() > 1e-9) {
      // A stream over no time carries nothing: the source keeps it all.
      addMessage(kMessageNoTimeToFilter, transfer::tagOf(filterContents_.getEquipmentUnit()));
      filtered_.setMoles(0.0);
    }
    // Skipped once the amount has been set to 0 above, leaving filtrate and retained empty.
    if (filtered_.getMoles() > 0.0) separate();
  } else {
    addMessage(kMessageEmptySource, transfer::tagOf(sourceContents_.getEquipmentUnit()));
    filtered_.setMoles(0.0);
  }
  addStatesAndStreams();
}

// The source loses filtered_, the filter gains only retained_ and the destination gains filtrate_,
// so the three changes balance. When nothing was filtered the before and after amounts are equal.
void BatchDepthFilterModel::addStatesAndStreams() {
  addPairOver(contentsStates_, sourceContents_, sourceContents_ - filtered_, duration_);
  addPairOver(contentsStates_, filterContents_, filterContents_ + retained_, duration_);
  // May be null: the destination state is then left out, while a filtrate stream is still written
  // without a receiving unit.
  IEquipmentUnit* destination = destinationContents_.getEquipmentUnit();
  if (destination) addPairOver(contentsStates_, destinationContents_, destinationContents_ + filtrate_, duration_);

  IEquipmentUnit* source = sourceContents_.getEquipmentUnit();
  IEquipmentUnit* filter = filterContents_.getEquipmentUnit();
  // Both streams begin at the source's time and last the whole duration, so filtrate leaves while
  // feed is still entering.
  const double start = sourceContents_.getTime();
  if (filtered_.getMoles() > 0.0)
    streams_.add(transferStreamOver(filtered_, start, duration_, source, filter, feedLabels_));
  if (filtrate_.getMoles() > 0.0)
    streams_.add(transferStreamOver(filtrate_, start, duration_, filter, destination, filtrateLabels_));
}

}  // namespace bw
