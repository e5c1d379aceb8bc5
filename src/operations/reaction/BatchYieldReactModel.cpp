#include "operations/reaction/BatchYieldReactModel.h"

#include <cmath>

#include "database/TextOptions.h"
#include "equipment/EquipmentUnit.h"
#include "foundation/NumericHelpers.h"
#include "foundation/TextHelpers.h"
#include "submodels/heat/HeatSubModelHelpers.h"
#include "submodels/heat/UtilitySelection.h"

namespace bw {

namespace {

constexpr long kReactionTimeDefault = 31;

}  // namespace

BatchYieldReactModel::BatchYieldReactModel() = default;
BatchYieldReactModel::~BatchYieldReactModel() = default;

void BatchYieldReactModel::setReactionTime(double time) {
  if (time > 0.0 && time != kNotGiven) duration_ = time;
}

void BatchYieldReactModel::setFinalTemperature(double temperature) {
  if (temperature > 1e-9 && temperature < kNotGiven) finalTemperature_ = temperature;
}

void BatchYieldReactModel::setHeatMode(const std::string& mode) {
  if (!mode.empty()) heatMode_ = mode;
}

void BatchYieldReactModel::setHeatOfReactionPerMass(double heat) {
  if (heat != kNotGiven) yieldSpec_.setValue(heat);
}

int BatchYieldReactModel::runCalculation() {
  calculate();
  createVentStreams(0, 0.0, nullptr);
  return 0;
}

void BatchYieldReactModel::takeDefaultDuration() {
  addDefaultMessage({0, {100068}}, 10000129);
  duration_ = getDefault(kReactionTimeDefault);
  addResult("Reaction Time", "Default", "Time", duration_, 0.0, 0.0);
}

void BatchYieldReactModel::finishReaction(const Contents&) {}

void BatchYieldReactModel::calculate() {
  contentsStates_.add(vesselContents_);
  if (duration_ == kNotGiven) takeDefaultDuration();

  Array<Contents> sourceStates, passThroughStates, filterStates;
  Array<Stream> feedStreams;
  Array<Utility> feedUtilities;
  double feedTime = 0.0;
  // The feed adds to the vessel only the streams that end there.
  chargeMaterials(sourceStates, passThroughStates, filterStates, feedStreams, feedUtilities, feedTime);
  if (feedTime > duration_) {
    duration_ = feedTime;
    addMessage(10000006);
  }

  const Contents beforeReaction = vesselContents_;
  reactByYield(&yieldSpec_, heatOfReaction_);
  // The reaction itself keeps the temperature: only the energy step changes it.
  vesselContents_.setTemperature(beforeReaction.getTemperature());

  initialTemperature_ = vesselContents_.getTemperature();
  if (finalTemperature_ == kNotGiven) finalTemperature_ = initialTemperature_;

  if (textoptions::heatModes().is(heatMode_, "Adiabatic")) {
    addMessage(10000321);
    takeUpHeat(*this, vesselContents_, -heatOfReaction_);
    finalTemperature_ = vesselContents_.getTemperature();
    if (std::fabs(heatOfReaction_) > 0.0)
      addResult("Overall Heat Of Reaction", "Calculated", "Energy", heatOfReaction_, 0.0, 0.0);
  } else if (textoptions::heatModes().is(heatMode_, "Isothermal")) {
    addMessage(10000322);
    overallEnergy_ =
        vesselContents_.getMoles() * vesselContents_.getHeatPerMole(initialTemperature_, finalTemperature_) +
        heatOfReaction_;
    if (std::fabs(overallEnergy_) > 0.0) chooseUtility();
    vesselContents_.setTemperature(finalTemperature_);
  }

  vesselContents_.setTime(contentsStates_[0].getTime() + duration_);
  contentsStates_.add(vesselContents_);
  contentsStates_.append(sourceStates);
  contentsStates_.append(passThroughStates);
  contentsStates_.append(filterStates);
  streams_.append(feedStreams);
  utilities_.append(feedUtilities);
  if (selectedUtility_) utilities_.add(*selectedUtility_);

  if (overallEnergy_ != 0.0) addResult("Overall Energy Exchange", "Calculated", "Energy", overallEnergy_, 0.0, 0.0);
  finishReaction(beforeReaction);
}

void BatchYieldReactModel::chooseUtility() {
  calculateUtilityUsage(dynamic_cast<EquipmentUnit*>(vesselContents_.getEquipmentUnit()), &vesselContents_,
                        specifiedUtility_.get(), selectedUtility_, overallEnergy_, finalTemperature_,
                        contentsStates_[0].getTime(), duration_, 20, messages_, messageCodes_, 0.0, 0.0, kNotGiven);
}

}  // namespace bw
