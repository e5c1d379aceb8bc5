/*
 * Works a batch crystallization as a chain of steps that all change the same working contents,
 * while the vessel at the start stays untouched beside them. The setters only record inputs, so
 * they must come before a run. The model type then picks a road, and the short-cut road fixes the
 * time, charges the feed, moves solute to solid, adds the heat effect and brings the vessel to its
 * final temperature. The order matters: the feed may lengthen the time and supplies the streams a
 * "Feed" heat effect needs. The chosen utilities and the pass-through and filter states are booked
 * once the road is done.
 */
#include "operations/thermal/BatchCrystallizeModel.h"

#include <cmath>

#include "database/TextOptions.h"
#include "foundation/NumericHelpers.h"
#include "foundation/TextHelpers.h"
#include "submodels/heat/SubModelHeatEffect.h"
#include "submodels/heat/SubModelShortCutHeat.h"
#include "submodels/material/SubModelPhaseDistribution.h"

namespace bw {

namespace {

constexpr int kCrystallizeCase = 1005;
constexpr long kDefaultCrystallizationTimeId = 4;  // s

constexpr long kMessageNoMaterial = 10000002;
constexpr long kMessageFeedLongerThanTime = 10000006;
constexpr long kMessageOptionCodeReset = 10000017;
constexpr long kMessageNoLiquidToCrystallize = 10000231;
constexpr long kMessageDefaultTime = 10000232;
constexpr long kCrystallizerGroup = 200033;
constexpr long kMessageNoFeedStreams = 10000318;
constexpr long kMessageTimeAndRateGiven = 10000467;

}  // namespace

// Two copies of the vessel are kept: vessel_ stays as the start for times, the first state and a
// restart, while vesselContents_ is what the steps change.
BatchCrystallizeModel::BatchCrystallizeModel(const Contents& vessel, const Array<PureComponent>& components,
                                             const Array<double>& percents)
    : vessel_(vessel), crystallizationComponents_(components), crystallizationPercents_(percents) {
  vesselContents_ = vessel;
  duration_ = 0.0;
  calculationCase_ = kShortCut;
}

BatchCrystallizeModel::~BatchCrystallizeModel() = default;

// An unusable value returns early, so a duration of 0 goes on meaning "no time given", which is
// what the short-cut tests for.
void BatchCrystallizeModel::setCrystallizationTime(double t) {
  if (!usable(t)) return;
  duration_ = t;
  crystallizationTime_ = t;
}

void BatchCrystallizeModel::setCondensateStreamIdentity(long categoryID, const std::string& userLabel,
                                                        const std::string& companyCode) {
  condensateCategoryID_ = categoryID == kMissingId ? 0 : categoryID;
  condensateLabel_ = userLabel;
  condensateCompanyCode_ = companyCode;
}

void BatchCrystallizeModel::setEvaporationComponents(const Array<PureComponent>& components,
                                                     const Array<double>& percents,
                                                     const Array<std::string>& destinations) {
  evaporationComponents_ = components;
  evaporationPercents_ = percents;
  evaporationDestinations_ = destinations;
}

// An unknown text leaves the earlier basis in place.
void BatchCrystallizeModel::setHeatEffectBasis(const std::string& basis) {
  if (textoptions::heatEffectBases().holds(basis)) heatEffectBasis_ = basis;
}

// A negative value is kept as well, since addHeatEffect tests the magnitude; 0 switches the step
// off.
void BatchCrystallizeModel::setSpecificHeatEffect(double heatPerMass) {
  if (heatPerMass != kNotGiven) specificHeatEffect_ = heatPerMass;
}

void BatchCrystallizeModel::setEvaporationTemperature(double t) {
  if (usable(t)) evaporationTemperature_ = t;
}

void BatchCrystallizeModel::setFinalTemperature(double t) {
  if (usable(t)) finalTemperature_ = t;
}

void BatchCrystallizeModel::setCoolingRate(double rate) {
  if (usable(rate)) coolingRate_ = rate;
}

void BatchCrystallizeModel::setLiquidServiceU(double u) {
  if (usable(u)) liquidServiceU_ = u;
}

void BatchCrystallizeModel::setCondensingServiceU(double u) {
  if (usable(u)) condensingServiceU_ = u;
}

// Chooses the road and then books what every road shares. Type 65 needs a positive rate for rate
// control and otherwise goes to the utility-limited road; any type but 64 and 65 takes the
// short-cut.
int BatchCrystallizeModel::runModelType(long modelTypeID) {
  calculationCase_ = static_cast<int>(modelTypeID);
  // Done before the road starts, because the roads hand this utility on with its option code.
  if (specifiedUtility_ && specifiedUtility_->getOptionCode() == 1) {
    specifiedUtility_->setOptionCode(0);
    addMessage(kMessageOptionCodeReset);
  }
  if (modelTypeID == kEvaporative)
    runEvaporative();
  else if (modelTypeID == kCooling && coolingRate_ > 0.0)
    runRateControlledCooling();
  else if (modelTypeID == kCooling)
    runUtilityLimitedCooling();
  else
    runShortCut();
  // The utilities are booked here and not in the road, so a road sets chosenUtility_ and
  // chosenCondenser_ and must not add them itself.
  if (chosenUtility_) utilities_.add(*chosenUtility_);
  if (chosenCondenser_) utilities_.add(*chosenCondenser_);
  createVentStreams(0, 0.0, nullptr);
  // These follow the states the road added, which keeps the vessel's start and end at the front of
  // the list.
  contentsStates_.append(passThroughStates_);
  contentsStates_.append(filterStates_);
  return 0;
}

// The time is counted from the vessel's start, not from the working contents, so repeated calls do
// not add up. It must be called again whenever duration_ changes or a submodel's state replaces
// the contents.
void BatchCrystallizeModel::stampWorkingContents() {
  vesselContents_.setTime(vessel_.getTime() + duration_);
  vesselContents_.setEquipmentUnit(vessel_.getEquipmentUnit());
}

// Without charges streams_ stays empty, which addHeatEffect checks for.
void BatchCrystallizeModel::feed() {
  if (chargeList_.isEmpty()) return;
  Array<Stream> streams;
  Array<Utility> utilities;
  double feedTime = 0.0;
  chargeMaterials(sourceStates_, passThroughStates_, filterStates_, streams, utilities, feedTime);
  feedTime_ = feedTime;
  // The batch cannot end before its feed does: with 3600 s given and 5400 s of feeding, duration_
  // becomes 5400 s.
  if (feedTime_ > duration_) {
    duration_ = feedTime_;
    addMessage(kMessageFeedLongerThanTime);
  }
  streams_.append(streams);
  utilities_.append(utilities);
  stampWorkingContents();
}

void BatchCrystallizeModel::crystallize() {
  SubModelPhaseDistribution distribution;
  distribution.setContents(vesselContents_);
  if (!crystallizationComponents_.isEmpty()) {
    distribution.setComponents(crystallizationComponents_);
    distribution.setDistributionPercents(crystallizationPercents_);
    for (const PureComponent& component : crystallizationComponents_) {
      // A component with no liquid in either phase earns a message only; the distribution still
      // runs for the others.
      if (vesselContents_.getComponentMolesInPhase(LIQUID1, component) +
              vesselContents_.getComponentMolesInPhase(LIQUID2, component) <=
          0.0)
        addMessage(kMessageNoLiquidToCrystallize, component.getCommonName());
    }
  }
  distribution.setCalculationCase(kCrystallizeCase);
  distribution.run();
  // State 0 is the start and state 1 the result, so a submodel that gave no result leaves the
  // working contents as they were.
  if (distribution.getContentsStates()->getCount() > 1) vesselContents_ = (*distribution.getContentsStates())[1];
  appendResults(distribution);
  stampWorkingContents();
}

// Crystallization happens in the liquor at its temperature: the solid's heat goes to the
// heat effect, not to a change of temperature.
void BatchCrystallizeModel::crystallizeKeepingTemperature() {
  const double t0 = vesselContents_.getTemperature();
  // Without liquid there is nothing to move, so the distribution and its messages are skipped.
  if (vesselContents_.getMolesInPhase(LIQUID1) > 0.0 || vesselContents_.getMolesInPhase(LIQUID2) > 0.0) crystallize();
  vesselContents_.setTemperature(t0);
}

// Needs feed() to have run, since the "Feed" basis works on streams_. The temperature may change
// here, so it comes after the step that holds it.
void BatchCrystallizeModel::addHeatEffect() {
  if (!(std::fabs(specificHeatEffect_) > 0.0)) return;
  if (textoptions::heatEffectBases().is(heatEffectBasis_, "Feed") && streams_.isEmpty()) {
    addMessage(kMessageNoFeedStreams);
    return;
  }
  SubModelHeatEffect effect;
  effect.setContents(vesselContents_);
  effect.setBasis(heatEffectBasis_);
  effect.setSpecificHeatEffect(specificHeatEffect_);
  effect.setFeedStreams(streams_);
  if (keyComponent_) effect.setKeyComponent(keyComponent_);
  effect.run();
  heatDuty_ = effect.getHeatEffect();
  if (heatDuty_ != 0.0) addResult("Heat Effect Duty", "Calculated", "Energy", heatDuty_, 0.0, 0.0);
  if (effect.getContentsStates()->getCount() > 1) vesselContents_ = (*effect.getContentsStates())[1];
  messages_.append(*effect.getMessages());
  messageCodes_.append(*effect.getMessageCodes());
  stampWorkingContents();
}

// A road that gives up leaves nothing of its own but its messages. The feed's utilities go
// too: the short-cut charges again.
void BatchCrystallizeModel::clear() {
  // The messages are left alone on purpose, as they tell why the road gave up.
  condensate_.reset();
  contentsStates_.removeAll();
  streams_.removeAll();
  utilities_.removeAll();
  resultDescriptions_.removeAll();
  resultBases_.removeAll();
  resultUnits_.removeAll();
  resultValues_.removeAll();
  resultRemarks_.removeAll();
  heatDuty_ = 0.0;
  condenserDuty_ = 0.0;
}

// The vessel before and after; the charges' source vessels give up what they charged.
void BatchCrystallizeModel::addFinalStates(bool withSources) {
  // Start first and end second is the order that readers of the states rely on; the source states
  // come after them.
  contentsStates_.add(vessel_);
  contentsStates_.add(vesselContents_);
  if (withSources) contentsStates_.append(sourceStates_);
}

// Begins again from vessel_, so it also serves as the fallback after another road has already
// changed the working contents.
void BatchCrystallizeModel::runShortCut() {
  vesselContents_ = vessel_;
  // Returns before any state is added, so an empty vessel gives just a message.
  if (vesselContents_.getNonVaporMoles() <= 1e-9) {
    addMessage(kMessageNoMaterial);
    return;
  }
  // A time of 0 means none was given. With a rate it follows from the temperature change: 350 K to
  // 300 K at 0.01 K/s takes 5000 s. Without a rate the default is used, and when both are given
  // the time wins with a message.
  if (duration_ == 0.0 && coolingRate_ != 0.0) {
    duration_ = std::fabs(vesselContents_.getTemperature() - finalTemperature_) / coolingRate_;
    addResult("Crystallization Time", "Calculated", "Time", duration_, 0.0, 0.0);
  } else if (duration_ == 0.0) {
    addDefaultMessage({kCrystallizerGroup, {100068, 100067}}, kMessageDefaultTime);
    duration_ = getDefault(kDefaultCrystallizationTimeId);
    addResult("Crystallization Time", "Default", "Time", duration_, 0.0, 0.0);
  } else if (coolingRate_ != 0.0) {
    addMessage(kMessageTimeAndRateGiven);
  }
  feed();
  crystallizeKeepingTemperature();
  addHeatEffect();

  double target = vesselContents_.getTemperature();
  if (finalTemperature_ > 0.0) {
    target = finalTemperature_;
    // For a final temperature above the start the rate sets a ceiling: from 300 K at 0.01 K/s for
    // 1000 s the target is 310 K even if 320 K was asked for.
    if (coolingRate_ > 0.0) target = std::min(finalTemperature_, vessel_.getTemperature() + coolingRate_ * duration_);
  }
  // The crystallization ends after its time, whichever step ran before.
  stampWorkingContents();
  // Within 1e-9 K of the target there is no duty, so no utility is chosen.
  if (std::fabs(target - vesselContents_.getTemperature()) > 1e-9) {
    SubModelShortCutHeat heat;
    heat.setContents(vesselContents_);
    heat.setFinalTemperature(target);
    heat.setDuration(duration_);
    heat.setOwnerCalculationCase(calculationCase_);
    if (specifiedUtility_) heat.setUtility(*specifiedUtility_);
    heat.run();
    if (!heat.getUtilities()->isEmpty()) {
      chosenUtility_ = std::make_unique<Utility>((*heat.getUtilities())[0]);
      chosenUtility_->setStartTime(vessel_.getTime());
      // Relies on the stamp above: the working contents' time is the start plus the final
      // duration_.
      chosenUtility_->setEndTime(vesselContents_.getTime());
    }
    heatDuty_ = heat.getHeatDuty();
    if (heatDuty_ != 0.0) addResult("Crystallization Utility Duty", "Calculated", "Energy", heatDuty_, 0.0, 0.0);
    messages_.append(*heat.getMessages());
    messageCodes_.append(*heat.getMessageCodes());
    // Only the temperature is taken over from the heating; the composition stays as the earlier
    // steps left it.
    vesselContents_.setTemperature(target);
  }
  addFinalStates(true);
}

}  // namespace bw
