// The react model's variants whose time comes from heat transfer: through the vessel's own
// jacket or coil (94), or through an external exchanger (95).
#include <cmath>

#include "equipment/EquipmentUnit.h"
#include "database/TextOptions.h"
#include "foundation/EngineeringHelpers.h"
#include "foundation/NumericHelpers.h"
#include "foundation/TextHelpers.h"
#include "foundation/UnitsOfMeasure.h"
#include "operations/reaction/BatchReactModel.h"
#include "submodels/heat/HeatSubModelHelpers.h"
#include "submodels/heat/SubModelHeatExchangerUBased.h"
#include "submodels/heat/SubModelHeatTransferGeometry.h"
#include "submodels/heat/SubModelUBasedHeat.h"

namespace bw {

namespace {

// One tolerance serves amounts in kmol, heats in J, temperatures in K and times in s.
constexpr double kTolerance = 1e-9;
// Ids handed to getDefault, read when the matching input is 0, which stands for not given.
constexpr long kLiquidServiceUDefault = 66;
constexpr long kCondensingServiceUDefault = 67;
constexpr long kExchangerFlowDefault = 36;

}  // namespace

// Brings the vessel to its reacted state and settles the duty before a time basis is chosen. A
// false return means the shortcut has already run to its end, so the caller must return at once
// and not finish the run again.
bool BatchReactModel::prepareHeatTransferRun(double& heatOfReaction) {
  heatOfReaction = 0.0;
  if (vesselContents_.getNonVaporMoles() < kTolerance) {
    fallBackToShortcut(10000444);
    return false;
  }
  if (dissolving_) {
    distributePhase(SOLID);
    distributePhase(VAPOR);
  }
  heatOfReaction = applyReactions();
  if (!textoptions::heatModes().is(heatMode_, "Isothermal")) {
    if (textoptions::heatModes().is(heatMode_, "Adiabatic")) {
      fallBackToShortcut(10000435);
      return false;
    }
    return true;
  }
  const double t = vesselContents_.getTemperature();
  // The sensible heat uses the reacted moles, so the reactions must come first. With HR = -5e6 J,
  // 10 kmol and 2e5 J/kmol up to Tf, the duty is -5e6 + 2e6 = -3e6 J, which is cooling.
  overallEnergy_ = heatOfReaction + vesselContents_.getMoles() * vesselContents_.getHeatPerMole(t, finalTemperature_);
  // Snapping a duty within the tolerance to exactly 0 is what lets the equality test below work.
  snapToTarget(overallEnergy_, 0.0, kTolerance);
  if (overallEnergy_ == 0.0) {
    fallBackToShortcut(10000434);
    return false;
  }
  // Chooses the time basis later: a vessel already at Tf has only a duty at constant temperature.
  if (std::fabs(finalTemperature_ - t) < kTolerance) atTemperature_ = true;
  return true;
}

void BatchReactModel::fallBackToShortcut(long code) {
  // What the heat-transfer attempt did (feeds, reactions, their rows and messages) is undone,
  // so that the shortcut does it once.
  dropRowsAndMessagesSinceBegin();
  // Added after the drop, which would otherwise take this message away too.
  addMessage(code);
  // The saved state must be copied back before the list is emptied, because beginRun in the
  // shortcut records state 0 anew.
  vesselContents_ = contentsStates_[0];
  contentsStates_.removeAll();
  overallEnergy_ = 0.0;
  atTemperature_ = false;
  runShortcut();
}

// Replaces a coefficient of 0 by its default in the member itself, so the time formulas and
// sub-models that follow use the value reported here.
void BatchReactModel::reportHeatTransferCoefficients() {
  std::string basis = "Defined";
  if (liquidServiceU_ == 0.0) {
    addDefaultMessage({0, {100074}}, 10000089);
    liquidServiceU_ = getDefault(kLiquidServiceUDefault);
    basis = "Default";
  }
  addResult("Heat Transfer Coefficient - Liquid", basis, "HeatTransferCoefficient", liquidServiceU_, 0.0, 0.0);
  basis = "Defined";
  if (condensingServiceU_ == 0.0) {
    addDefaultMessage({0, {100076}}, 10000088);
    condensingServiceU_ = getDefault(kCondensingServiceUDefault);
    basis = "Default";
  }
  addResult("Heat Transfer Coefficient - Vapor", basis, "HeatTransferCoefficient", condensingServiceU_, 0.0, 0.0);
}

void BatchReactModel::beginHeatTransferRun(FeedResults& feeds) {
  beginRun();
  chargeFeeds(feeds);
  // Charging can move the vessel's clock on; the heat-transfer time counts from the same start as
  // the feeds.
  vesselContents_.setTime(contentsStates_[0].getTime());
}

// Works for both heating sub-models because they share these getters. The utility is copied, since
// the sub-model is a local of the caller and ends with it.
template <class Heating>
void BatchReactModel::adoptHeating(const Heating& heating) {
  resultRemarks_.append(*heating.getResultRemarks());
  appendResults(heating);
  if (!heating.getUtilities()->isEmpty()) selectedUtility_ = std::make_unique<Utility>((*heating.getUtilities())[0]);
  duration_ = heating.getDuration();
  overallEnergy_ = heating.getHeatDuty();
  area_ = heating.getHeatTransferArea();
  profiles_.time = heating.getTimeProfile();
  profiles_.temperature = heating.getTemperatureProfile();
  // Needs the duty taken over above, as this is the heat put into the vessel.
  takeUpHeat(*this, vesselContents_, overallEnergy_);
}

void BatchReactModel::runHeatTransferLimited() {
  FeedResults feeds;
  beginHeatTransferRun(feeds);
  double heatOfReaction = 0.0;
  if (!prepareHeatTransferRun(heatOfReaction)) return;
  reportHeatTransferCoefficients();

  if (atTemperature_) {
    SubModelHeatTransferGeometry geometry(&vesselContents_);
    geometry.run();
    area_ = geometry.getHeatTransferArea();
    const double tf = finalTemperature_;
    // A first duration is needed before calculateUtility, which sizes the medium's flow over it;
    // here the given supply and return temperatures are enough to find one.
    if (specifiedUtility_ && specifiedUtility_->getOptionCode() == 1 && specifiedUtility_->getServiceType() != 2) {
      // For a supply at 400 K, a return at 380 K and Tf = 350 K the differences are 50 and 30 K,
      // so the mean is 20 / ln(50/30), about 39.2 K.
      const double lmtd = logMeanTemperatureDifference(specifiedUtility_->getSupplyTemperature(), tf,
                                                       specifiedUtility_->getReturnTemperature(), tf);
      takeDuration(overallEnergy_, liquidServiceU_ * area_ * lmtd);
    }
    calculateUtility(33, liquidServiceU_, condensingServiceU_, area_);
    if (selectedUtility_ && selectedUtility_->getMolarFlowRate() > 0.0) {
      // The service type is brought up to date for Tf before it decides between the condensing and
      // the sensible formula.
      selectedUtility_->updateServiceType(tf);
      if (selectedUtility_->getServiceType() == 2) {
        const double dT = selectedUtility_->getSupplyTemperature() - tf;
        const double latent = selectedUtility_->getLatentHeat();
        const double flow = selectedUtility_->getMolarFlowRate();
        // The medium cannot condense more than its flow brings.
        if (latent != 0.0 && condensingServiceU_ * area_ * dT / latent > flow && area_ * dT != 0.0)
          condensingServiceU_ = flow * latent / (area_ * dT);
        takeDuration(overallEnergy_, condensingServiceU_ * area_ * dT);
      } else {
        const double lmtd = logMeanTemperatureDifference(selectedUtility_->getSupplyTemperature(), tf,
                                                         selectedUtility_->getReturnTemperature(), tf);
        takeDuration(overallEnergy_, liquidServiceU_ * area_ * lmtd);
      }
    }
  } else {
    heatThroughJacket(heatOfReaction);
  }
  completeHeatTransferRun(feeds);
  vesselContents_.setTemperature(finalTemperature_);
  finishRun(feeds, heatOfReaction);
}

void BatchReactModel::heatThroughJacket(double heatOfReaction) {
  SubModelUBasedHeat heat;
  heat.setContents(vesselContents_);
  heat.setFinalTemperature(finalTemperature_);
  heat.setOwnerCalculationCase(calculationCase_);
  if (specifiedUtility_) heat.setUtility(*specifiedUtility_);
  heat.setCalculationCase(33);
  heat.setLiquidServiceU(liquidServiceU_);
  heat.setCondensingServiceU(condensingServiceU_);
  // The contents have already reacted, so their heat of reaction has to be passed separately to
  // count in the duty and the time.
  heat.setExtraHeat(heatOfReaction);
  heat.run();
  adoptHeating(heat);
}

void BatchReactModel::runHeatExchanger() {
  FeedResults feeds;
  beginHeatTransferRun(feeds);
  double heatOfReaction = 0.0;
  if (!prepareHeatTransferRun(heatOfReaction)) return;

  const double density = vesselContents_.getTransferDensity();
  const double molecularWeight = vesselContents_.getTransferMolecularWeight();
  const char* description = "Volumetric Flowrate through Heat Exchanger";
  if (circulationFlow_ == 0.0) {
    addDefaultMessage({200056, {100113}}, 10000090);
    const double volumeFlow = getDefault(kExchangerFlowDefault);
    addResult(description, "Default", "VolumeFlowRate", volumeFlow, molecularWeight, density);
    // Volume flow times molar density gives kmol/s: 0.01 m3/s at 50 kmol/m3 is 0.5 kmol/s.
    circulationRate_ = volumeFlow * density;
  } else {
    circulationRate_ =
        convertUserToInternalUnits(circulationFlowUnit_, circulationFlow_, molecularWeight, density);
    // The row shows a volume flow, so the molar rate is divided back; a density of 0 shows 0
    // instead of dividing by it.
    addResult(description, "Defined", "VolumeFlowRate", density > 0.0 ? circulationRate_ / density : 0.0,
              molecularWeight, density);
  }
  resultRemarks_.add(std::string());

  heatThroughExchanger(heatOfReaction);
  completeHeatTransferRun(feeds);
  vesselContents_.setTemperature(finalTemperature_);
  finishRun(feeds, heatOfReaction);
}

void BatchReactModel::heatThroughExchanger(double heatOfReaction) {
  SubModelHeatExchangerUBased exchanger;
  exchanger.setContents(vesselContents_);
  exchanger.setFinalTemperature(finalTemperature_);
  if (specifiedUtility_) exchanger.setUtility(*specifiedUtility_);
  exchanger.setCalculationCase(35);
  exchanger.setLiquidServiceU(liquidServiceU_);
  exchanger.setCondensingServiceU(condensingServiceU_);
  exchanger.setHeatExchangerUnit(exchangerUnit_);
  exchanger.setCirculationRate(circulationRate_);
  exchanger.setFlowArrangement(flowArrangement_);
  exchanger.setOwnerCalculationCase(calculationCase_);
  exchanger.setExtraHeat(heatOfReaction);
  exchanger.run();
  adoptHeating(exchanger);
  // The coefficients are read back from the exchanger, so the getters report what it ended with,
  // not what was passed in.
  liquidServiceU_ = exchanger.getLiquidServiceU();
  condensingServiceU_ = exchanger.getCondensingServiceU();
  profiles_.utilityFlow = exchanger.getUtilityFlowProfile();
}

// Reconciles the heat-transfer time with the feed time, then fits the utility to the result.
// Spread feeds are stretched or shortened to the duration; otherwise the longer of the two times
// wins.
void BatchReactModel::completeHeatTransferRun(FeedResults& feeds) {
  const double start = contentsStates_[0].getTime();
  const double feedTime = feeds.time;
  if (spreadFeeds_) {
    // Over no time nothing is spread: the feeds keep their times.
    if (duration_ > 0.0) {
      const double end = start + duration_;
      if (!feeds.streams.isEmpty()) addMessage(10000533);
      for (Stream& stream : feeds.streams) {
        // Read before the rate changes. A feed of 6 kmol starting at 600 s in a run ending at 3600
        // s gets 6 / 3000 = 0.002 kmol/s.
        const double moles = stream.getTotalMoles();
        // Each feed keeps its moles over its new span (a feed that starts later than the
        // model does too).
        if (end - stream.getStartTime() <= kTolerance) continue;
        stream.setMoleFlowRate(moles / (end - stream.getStartTime()));
        stream.setEndTime(end);
      }
      setAfterStateTimes(feeds.sourceStates, end);
      setAfterStateTimes(feeds.passThroughStates, end);
      setAfterStateTimes(feeds.filterStates, end);
    }
  } else if (feedTime > duration_) {
    if (duration_ > 0.0) {
      // Feeds of 1800 s against a duration of 600 s give 3: the utility flows at a third of its
      // rate for three times as long, and profile times 0, 300, 600 become 0, 900, 1800.
      const double ratio = feedTime / duration_;
      if (selectedUtility_) {
        selectedUtility_->setMolarFlowRate(selectedUtility_->getMolarFlowRate() / ratio);
        selectedUtility_->setEndTime(start + feedTime);
      }
      Array<double>& times = profiles_.time;
      if (!times.isEmpty()) {
        const double t0 = times[0];
        for (int i = 0; i < times.getCount(); ++i) times[i] = t0 + (times[i] - t0) * ratio;
      }
    }
    // Outside the test above, so a duration of 0 also takes the feed time.
    duration_ = feedTime;
  }
  if (!selectedUtility_) return;
  selectedUtility_->setEndTime(start + duration_);
  selectedUtility_->setHeatDuty(overallEnergy_);
  selectedUtility_->setEquipmentUnit(vesselUnit());
  if (selectedUtility_->getServiceType() == 2 && !(calculationCase_ == 95 && atTemperature_)) {
    const double latent = selectedUtility_->getLatentHeat();
    // No flow is derived over no time or without a latent heat.
    if (latent * duration_ != 0.0) {
      // Derived from the final duration, replacing any flow scaled above: 3.6e8 J over 3600 s at
      // 4e7 J/kmol is 0.0025 kmol/s. The absolute value keeps the flow positive for a negative
      // duty.
      selectedUtility_->setMolarFlowRate(std::fabs(overallEnergy_ / (latent * duration_)));
      addMessage(10000083);
    }
  }
}

// States come in before and after pairs, so the odd indexes are the after states; an empty list is
// left alone.
void BatchReactModel::setAfterStateTimes(Array<Contents>& states, double time) {
  for (int i = 1; i < states.getCount(); i += 2) states[i].setTime(time);
}

}  // namespace bw
