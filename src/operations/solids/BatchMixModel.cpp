/*
 * Charges the vessel, redistributes its phases, balances the heat over the mix time and takes off
 * the part not kept as a loss stream. calculate drives it all, and vesselContents_ carries the
 * result from step to step. The vessel's first state goes into contentsStates_ before anything
 * else, because sizeUtility and recordFilterStates read the start time from entry 0. The duration
 * is final only once the charges are in, so heat, states and streams come after them.
 */
#include "operations/solids/BatchMixModel.h"

#include <cmath>

#include "database/OperationComponentSpec.h"
#include "equipment/EquipmentUnit.h"
#include "foundation/EquipmentUnitList.h"
#include "foundation/MaterialHelpers.h"
#include "foundation/NumericHelpers.h"
#include "foundation/UnitsOfMeasure.h"
#include "operations/framework/HeatLoss.h"
#include "operations/solids/BatchMillModel.h"
#include "operations/solids/SolidsModelSteps.h"
#include "operations/solids/SolidsStream.h"
#include "submodels/material/SubModelPhaseDistribution.h"

namespace bw {

namespace {

constexpr long kDefaultMixTime = 154;

constexpr long kMixTimeDefaultMessage = 10000306;
constexpr long kMixerWithoutAreaMessage = 10000308;
constexpr long kMixVesselTooFast = 10000486;
constexpr long kMixVesselTooSlow = 10000487;
constexpr long kMixAuxiliaryTooFast = 10000488;
constexpr long kMixAuxiliaryTooSlow = 10000489;

// A missing unit and one of another type both give kMissingId, so two such units look alike;
// recordFilterStates therefore tests for null as well.
long mixUnitIdOf(IEquipmentUnit* unit) {
  auto* held = dynamic_cast<EquipmentUnit*>(unit);
  return held ? held->getId() : kMissingId;
}

}  // namespace

// Zero is this model's mark for a mix time not given, and calculate tests for it. The mill tests
// for kNotGiven instead.
BatchMixModel::BatchMixModel() { duration_ = 0.0; }

BatchMixModel::~BatchMixModel() = default;

void BatchMixModel::setMixTime(double time) { if (usable(time)) duration_ = time; }
void BatchMixModel::setFinalTemperature(double temperature) {
  if (usable(temperature)) finalTemperature_ = temperature;
}

void BatchMixModel::setComponentSpec(const OperationComponentSpec& spec) {
  componentSpec_ = std::make_unique<OperationComponentSpec>(spec);
}

void BatchMixModel::setSpecificHeatEffect(double heat) {
  if (heat != kNotGiven) specificHeatEffect_ = heat;
}

void BatchMixModel::setHeatLossRate(double rate) {
  if (rate != kNotGiven) heatLossRate_ = rate;
}

void BatchMixModel::setHeatLossReferenceArea(double area) { if (usable(area)) heatLossReferenceArea_ = area; }

// The rate and its unit are kept or dropped together, so a refused rate cannot leave its unit on
// an earlier one.
void BatchMixModel::setCirculationRate(double rate, const std::string& unit) {
  if (!usable(rate)) return;
  circulationRate_ = rate;
  circulationRateUnit_ = unit;
}

void BatchMixModel::setPercentKept(double percent) {
  if (percent >= 0.0 && percent <= 100.0) percentKept_ = percent;
}

void BatchMixModel::setAuxiliarySpeed(double speed) { if (usable(speed)) auxiliarySpeed_ = speed; }
void BatchMixModel::setVesselSpeed(double speed) { if (usable(speed)) vesselSpeed_ = speed; }

EquipmentUnit* BatchMixModel::vesselUnit() const {
  return dynamic_cast<EquipmentUnit*>(vesselContents_.getEquipmentUnit());
}

int BatchMixModel::runCalculation() {
  calculate();
  createVentStreams(0, 0.0, nullptr);
  return 0;
}

// Needs the vessel's first state in contentsStates_, whose time starts the search. The chosen
// utility then serves from the current time of vesselContents_, so call this before the clock is
// advanced.
void BatchMixModel::sizeUtility() {
  BatchMillModel::sizeUtility(*this, vesselContents_, utility_.get(), resultUtility_, heatDuty_, finalTemperature_,
                              duration_, contentsStates_[0].getTime());
}

void BatchMixModel::calculate() {
  // Must stay the first state added; later steps take entry 0 as the start of the mix.
  contentsStates_.add(vesselContents_);
  const double start = vesselContents_.getTime();
  if (duration_ == 0.0) {
    const double time = getDefault(kDefaultMixTime);
    // A default that is not finite or not positive becomes zero, so no invalid time reaches the
    // heat balance or the streams.
    duration_ = std::isfinite(time) && time > 0.0 ? time : 0.0;
    addMessage(kMixTimeDefaultMessage);
    addResult("Mix Time", "Default", "Time", duration_, 0.0, 0.0);
  }

  Array<Contents> feedSources, feedPassThrough, feedFilters;
  Array<Stream> feedStreams;
  Array<Utility> feedUtilities;
  double feedTime = 0.0;
  chargeMaterials(feedSources, feedPassThrough, feedFilters, feedStreams, feedUtilities, feedTime);
  // The charges' streams are in; the mix itself moves the vessel's clock.
  vesselContents_.setTime(start);
  // The mix lasts at least as long as its charging: a mix of 1800 s with charges taking 2400 s
  // becomes 2400 s. Heat loss, utility and streams below rely on this final value.
  if (feedTime > duration_) duration_ = feedTime;

  if (componentSpec_) redistributePhases();
  balanceHeat(feedStreams);
  // Advanced only after the heat balance, since the utility is stamped from the vessel's time. A
  // start at 100 s and a duration of 1800 s put the final state at 1900 s.
  vesselContents_.addTime(duration_);

  Contents loss = removeVaporPhase(vesselContents_);
  const double kept = percentKept_ == kNotGiven ? 100.0 : percentKept_;
  // The loss is the share not kept of the non-vapour material: 10 kmol at 98 percent kept gives 10
  // x 2 / 100 = 0.2. Vapour stays in the vessel whatever the percentage.
  loss.setMoles(loss.getMoles() * (100.0 - kept) / 100.0);
  // Comes before the subtraction, so the vessel loses exactly what the loss stream will carry.
  holdOverNoTime(*this, loss, duration_, "the mixing");
  vesselContents_ -= loss;

  contentsStates_.add(vesselContents_);
  contentsStates_.append(feedSources);
  contentsStates_.append(feedPassThrough);
  recordFilterStates(feedFilters);

  streams_.append(feedStreams);
  if (loss.getMoles() > 0.0)
    streams_.add(makeSolidsStream(loss, "Product loss stream", vesselUnit(), nullptr, start, duration_, nullptr));
  addCirculationStreams(start);

  utilities_.append(feedUtilities);
  if (resultUtility_) utilities_.add(*resultUtility_);
  if (service_) {
    service_->setStartTime(start);
    service_->setEndTime(start + duration_);
    service_->setEquipmentUnit(vesselUnit());
    equipmentServices_.add(*service_);
  }
  if (heatEffect_ != 0.0) addResult("Heat Effect", "Calculated", "Energy", heatEffect_, 0.0, 0.0);
  if (heatLoss_ != 0.0) addResult("Heat Loss", "Calculated", "Energy", heatLoss_, 0.0, 0.0);
  checkSpeeds();
}

void BatchMixModel::redistributePhases() {
  vesselContents_ = redistributeByRecord(*this, vesselContents_, *componentSpec_);
}

void BatchMixModel::balanceHeat(const Array<Stream>& feedStreams) {
  if (specificHeatEffect_ != kNotGiven && specificHeatEffect_ != 0.0)
    heatEffect_ = runSolidsHeatEffect(*this, vesselContents_, feedStreams, heatEffectBasis_, specificHeatEffect_,
                                      keyComponent_, &vesselContents_);
  heatLoss_ = computeHeatLoss(*this, heatLossRate_, duration_, heatLossReferenceArea_, vesselUnit(),
                              kMixerWithoutAreaMessage);
  // The loss goes into the contents before the duty is worked out, so the duty starts from the
  // contents as the loss left them. Subtracting it again, as the mill's balance does, would count
  // it twice.
  vesselContents_.addHeat(heatLoss_);
  // Without a target there is no duty and no utility; the temperature stays where the steps above
  // left it.
  if (finalTemperature_ == kNotGiven) return;
  const double moles = vesselContents_.getMoles();
  if (moles > 0.0) {
    const double duty = moles * vesselContents_.getHeatPerMole(vesselContents_.getTemperature(), finalTemperature_);
    // A duty that is not finite counts as zero, which skips the utility, yet the contents still
    // take the final temperature below.
    heatDuty_ = std::isfinite(duty) ? duty : 0.0;
  }
  if (heatDuty_ != 0.0) sizeUtility();
  vesselContents_.setTemperature(finalTemperature_);
}

void BatchMixModel::recordFilterStates(const Array<Contents>& feedFilterStates) {
  Array<Contents> filters = feedFilterStates;
  const long filterID = mixUnitIdOf(filterContents_.getEquipmentUnit());
  if (filterContents_.getEquipmentUnit()) {
    // A filter that a charge already passes keeps the charge's pair, spread over the mix.
    bool found = false;
    // States come as before and after pairs, hence the step of two; the bound keeps i + 1 inside
    // the array. Units are matched by ID, and the search stops at the first pair that fits.
    for (int i = 0; i + 1 < filters.getCount() && !found; i += 2) {
      if (!filters[i].getEquipmentUnit() || mixUnitIdOf(filters[i].getEquipmentUnit()) != filterID) continue;
      const double start = contentsStates_[0].getTime();
      filters[i].setTime(start);
      filters[i + 1].setTime(start + duration_);
      found = true;
    }
    // No charge passes this filter, so it gets its own pair with unchanged contents, moved on only
    // in time.
    if (!found) {
      Contents after = filterContents_;
      after.addTime(duration_);
      contentsStates_.add(filterContents_);
      contentsStates_.add(after);
    }
  }
  contentsStates_.append(filters);
}

// Circulation is a pair of equal, opposite streams between the vessel and the circulation unit.
// They cancel out, so no contents change and no states are added.
void BatchMixModel::addCirculationStreams(double start) {
  if (circulationRate_ <= 0.0) return;
  Stream out = createStreamWithoutVapor(vesselContents_);
  // The conversion uses the vessel's molecular weight and density after the loss has been taken
  // off.
  out.setMoleFlowRate(convertUserToInternalUnits(circulationRateUnit_, circulationRate_,
                                                 vesselContents_.getTransferMolecularWeight(),
                                                 vesselContents_.getTransferDensity()));
  out.setStartTime(start);
  out.setEndTime(start + duration_);
  out.setStreamType("Intermediate");
  out.setExcludedFromEmissions(true);
  // Copied once the rate, times, type and flag are set, so both streams agree; only the units
  // differ.
  Stream back = out;
  out.setFromUnits(EquipmentUnitList(vesselUnit()));
  out.setToUnits(EquipmentUnitList(circulationUnit_));
  back.setFromUnits(EquipmentUnitList(circulationUnit_));
  back.setToUnits(EquipmentUnitList(vesselUnit()));
  streams_.add(out);
  streams_.add(back);
}

void BatchMixModel::checkSpeeds() {
  // Zero also means not given for the auxiliary speed, whereas the vessel speed below is tested
  // against kNotGiven alone.
  if (auxiliarySpeed_ != kNotGiven && auxiliarySpeed_ != 0.0)
    checkSpeedLimits(*this, auxiliaryUnit_, auxiliarySpeed_, kMixAuxiliaryTooFast, kMixAuxiliaryTooSlow);
  if (vesselSpeed_ != kNotGiven)
    checkSpeedLimits(*this, vesselUnit(), vesselSpeed_, kMixVesselTooFast, kMixVesselTooSlow);
}

}  // namespace bw
