/*
 * Turns the requested purge settings into contents states and streams. The constructor and setters
 * fix the gas, limits, times and count, putting in defaults where nothing usable was given, and
 * runCalculation then takes a working copy of state 0 through the vent, the fills and releases and
 * the final pressure step. Each release goes through release(), which moves the clock and
 * duration_ on by one cycle time, while the gas charged gathers in one running total that becomes
 * the single purge stream. The setters must come before the run, the high limit before the low
 * one.
 */
#include "operations/vessel/BatchPurgeModel.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "database/MaterialReferences.h"
#include "equipment/EquipmentUnit.h"
#include "foundation/MaterialHelpers.h"
#include "foundation/NumericHelpers.h"
#include "foundation/TextHelpers.h"
#include "operations/transfer/GasSpace.h"

namespace bw {

namespace {

// One absolute tolerance, used alike for pressures, volumes and amounts; it is not scaled to any
// of them.
constexpr double kTiny = 1e-9;

// These are keys for getDefault, not the values themselves: 21 is where the default count is
// looked up, not a count of 21 purges.
constexpr long kDefaultNumberOfPurges = 21;
constexpr long kDefaultFlowRate = 22;
constexpr long kDefaultPurgeGas = 23;
constexpr long kDefaultFinalPressure = 24;
constexpr long kDefaultLowPressure = 25;
constexpr long kDefaultHighPressure = 26;
constexpr long kDefaultVentTime = 112;

constexpr long kMessageNoGasSpace = 10000114;
constexpr long kMessageHighNotAboveLow = 10000115;
constexpr long kMessageLowNotBelowHigh = 10000116;
constexpr long kMessageAboveHighLimit = 10000208;
constexpr long kMessageDefaultPressureOn = 10000553;
constexpr long kMessageCountOutOfRange = 10000930;

constexpr int kExhaustCategory = -5;

// Zero, negatives and NaN all fail the first test; the not-given marker needs its own comparison.
bool isGiven(double x) { return x > 0.0 && x != kNotGiven; }

// Null when the contents have no unit or one that is not an EquipmentUnit, so callers test the
// result before use.
EquipmentUnit* unitOf(const Contents& contents) { return dynamic_cast<EquipmentUnit*>(contents.getEquipmentUnit()); }

std::string tagOf(const IEquipmentUnit* unit) { return unit ? unit->getTag() : std::string(); }

}  // namespace

BatchPurgeModel::BatchPurgeModel(const Contents& vessel, long purgeGasID) {
  duration_ = 0.0;
  contentsStates_.add(vessel);
  if (purgeGasID == kMissingId)
    purgeGas_ = defaultGas(kDefaultPurgeGas);
  else
    purgeGas_.createFromMaterialID(purgeGasID, -1);
  // Rounded as a double: a default out of any integer's range is refused by the run.
  numberOfPurges_ = std::round(getDefault(kDefaultNumberOfPurges));
  const IEquipmentUnit* unit = vessel.getEquipmentUnit();
  vesselCapacity_ = unit ? unit->getCapacity() : 0.0;
  // The limits start at their defaults so that the first limit setter already has an opposite
  // limit to be checked against.
  highPressure_ = getDefault(kDefaultHighPressure);
  lowPressure_ = getDefault(kDefaultLowPressure);
  purgeStream_ = std::make_unique<Stream>(purgeGas_);
}

BatchPurgeModel::~BatchPurgeModel() = default;

// A time that is not given leaves purgeTime_ as it is, at first 0, which the run takes as the
// request to work it out from the flow.
void BatchPurgeModel::setPurgeTime(double time) {
  if (isGiven(time))
    purgeTime_ = time;
  else
    duration_ = 0.0;
}

void BatchPurgeModel::setVolumetricFlowRate(double rate) {
  if (isGiven(rate)) flowRate_ = rate;
}

void BatchPurgeModel::setFinalPressure(double pressure) {
  if (!isGiven(pressure)) {
    finalPressure_ = getDefault(kDefaultFinalPressure);
    addResult("Final Pressure", "Default", "Pressure", finalPressure_, 0.0, 0.0);
    return;
  }
  finalPressure_ = pressure;
  // The setting goes to the equipment unit itself, not to a copy held by the model, so it outlasts
  // the run. A default final pressure leaves the unit untouched.
  if (EquipmentUnit* unit = unitOf(contentsStates_[0])) {
    unit->setPressureSetting(pressure);
    unit->setHeadspaceGasId(purgeGas_.getMaterialID());
  }
}

// Both limits return to their defaults, though only the named one is reported. After a high limit
// of 300000 was accepted, a missing low limit therefore puts the high one back to its default too,
// which keeps the two a matching pair.
void BatchPurgeModel::takeDefaultLimits(const char* reported) {
  highPressure_ = getDefault(kDefaultHighPressure);
  lowPressure_ = getDefault(kDefaultLowPressure);
  const bool high = std::string(reported) == "High Pressure Limit";
  addResult(reported, "Default", "Pressure", high ? highPressure_ : lowPressure_, 0.0, 0.0);
}

void BatchPurgeModel::setHighPressureLimit(double pressure) {
  if (pressure == 0.0 || pressure == kNotGiven) {
    takeDefaultLimits("High Pressure Limit");
  } else if (pressure > 0.0 && pressure > lowPressure_) {
    highPressure_ = pressure;
  } else {
    addMessage(kMessageHighNotAboveLow);
    takeDefaultLimits("High Pressure Limit");
  }
}

void BatchPurgeModel::setLowPressureLimit(double pressure) {
  if (pressure == 0.0 || pressure == kNotGiven) {
    takeDefaultLimits("Low Pressure Limit");
  } else if (pressure > 0.0 && pressure < highPressure_) {
    lowPressure_ = pressure;
  } else {
    addMessage(kMessageLowNotBelowHigh);
    takeDefaultLimits("Low Pressure Limit");
  }
}

void BatchPurgeModel::setNumberOfPurges(double number) {
  if (number == 0.0 || number == kNotGiven) {
    numberOfPurges_ = getDefault(kDefaultNumberOfPurges);
    addResultRow("Number of Purges", "Default", numberOfPurges_, "");
  } else {
    numberOfPurges_ = number;
  }
}

double BatchPurgeModel::purgeGasHeld(const Contents& contents) const {
  double held = std::numeric_limits<double>::max();
  for (const Composition& c : purgeGas_.getCompositionListInPhase(VAPOR)) {
    const double fraction = c.getMoleFraction();
    if (fraction > 0.0) held = std::min(held, contents.getComponentMolesInPhase(VAPOR, c.getComponent()) / fraction);
  }
  return held == std::numeric_limits<double>::max() ? 0.0 : held;
}

// Needs purgeTime_ above 0, because the stream's rate is divided by it; runCalculation makes sure
// of that before the first call.
void BatchPurgeModel::release(Contents& w, Contents& exhaust, double moles, const std::string& description) {
  replacePhaseContents(w, exhaust, VAPOR, VAPOR);
  exhaust.setMoles(moles);
  w -= exhaust;
  applyMeasuredProperties(w);
  Stream x = createPhaseStream(exhaust, VAPOR);
  x.setFromUnits(EquipmentUnitList(w.getEquipmentUnit()));
  x.setToUnits(EquipmentUnitList());
  // The stream's window is read before w's clock moves on below, so successive exhausts join end
  // to end: with 60 s cycles from 0 they cover 0 to 60, then 60 to 120.
  x.setStartTime(w.getTime());
  x.setEndTime(w.getTime() + purgeTime_);
  x.setMoleFlowRate(moles / purgeTime_);
  x.setName("");
  x.setIconLocation("1-Top");
  x.setStreamCategoryID(kExhaustCategory);
  x.setDescription(description + tagOf(x.getFromUnit()));
  w.addTime(purgeTime_);
  duration_ += purgeTime_;
  exhaustStreams_.add(x);
}

int BatchPurgeModel::getNumberOfPurges() const {
  // Below -1000 a count runs as any negative one does: the first cycle only.
  return isBoundedCount(numberOfPurges_) ? static_cast<int>(std::max(numberOfPurges_, -kMostRepeats)) : 0;
}

int BatchPurgeModel::runCalculation() {
  if (!isBoundedCount(numberOfPurges_)) {
    addMessage(kMessageCountOutOfRange, "number of purges", formatGeneral(numberOfPurges_));
    const Contents unchanged = contentsStates_[0];
    contentsStates_.add(unchanged);
    return 1;
  }
  // Applied to state 0 itself before it is copied, so the recorded start and the working contents
  // agree.
  applyMeasuredProperties(contentsStates_[0]);
  const Contents& start = contentsStates_[0];
  Contents w = start;
  Contents g(purgeGas_);
  EquipmentUnit* unit = unitOf(start);
  // Taken now because the vent below switches the setting; the closing message depends on how the
  // unit stood before the run.
  const int defaultPressure = unit ? unit->isDefaultPressureEnabled() : 1;

  // The tolerance keeps a vessel resting at the limit from being vented over a rounding
  // difference.
  if (start.getPressure() > highPressure_ + kTiny && unit) {
    addMessage(kMessageAboveHighLimit);
    unit->enableDefaultPressure();
    Stream vented = w.vent(getDefault(kDefaultVentTime), highPressure_);
    vented.setStartTime(start.getTime());
    vented.setEndTime(start.getTime() + getDefault(kDefaultVentTime));
    exhaustStreams_.add(vented);
    unit->disableDefaultPressure();
  }

  if (flowRate_ == 0.0 && purgeTime_ == 0.0) {
    purgeGas_.setPressure(highPressure_);
    flowRate_ = getDefault(kDefaultFlowRate);
    addResult("Volumetric Flow Rate", "Default", "VolumeFlowRate", flowRate_, 0.0, 0.0);
    // A mark above 0 tells the cycle loop that the flow was a default, so that each cycle's time
    // is worked out anew.
    defaultFlowMark_ = purgeGas_.getDensity() * flowRate_;
  }

  // Measured once from the start and kept for all cycles.
  const double gasSpace = freeVolume(start, vesselCapacity_, {LIQUID2, LIQUID1, SOLID});
  if (std::fabs(gasSpace) <= kTiny || gasSpace <= 0.0) {
    addMessage(kMessageNoGasSpace);
    contentsStates_.add(start);
    // Time still passes although nothing is purged. The state recorded is the unvented start, so
    // any vent stream gathered above is dropped with it.
    contentsStates_[1].addTime(purgeTime_ > 0.0 ? purgeTime_ : getDefault(kDefaultVentTime));
    exhaustStreams_.clear();
    return 0;
  }

  // The first fill, from the vessel's pressure to the high limit.
  const double fill = idealGasMoles(highPressure_ - w.getPressure(), gasSpace, start.getTemperature());
  double total = 0.0;
  if (std::fabs(fill) > kTiny) {
    g.setMoles(fill);
    g.setTemperature(start.getTemperature());
    total = fill;
    w += g;
    applyMeasuredProperties(w);
  }

  // The first release sets the cycle time when none was given, and the flow from it.
  Contents exhaust;
  // With limits of 300000 and 200000 Pa, 4 m3 of gas space and 300 K, a cycle is 100000 * 4 /
  // (8314.4 * 300), about 0.16 kmol.
  double cycle = idealGasMoles(highPressure_ - lowPressure_, gasSpace, w.getTemperature());
  replacePhaseContents(w, exhaust, VAPOR, VAPOR);
  exhaust.setMoles(cycle);
  const double flowBefore = flowRate_;
  // A given flow yields the missing time: 2 m3 released at 0.01 m3/s takes 200 s. When both were
  // given, both stand.
  if (purgeTime_ == 0.0 && flowRate_ > 0.0) purgeTime_ = exhaust.getVolume() / flowRate_;
  // A released gas without volume gives no time: the default vent time keeps the rates finite.
  if (!(purgeTime_ > 0.0)) purgeTime_ = getDefault(kDefaultVentTime);
  if (flowBefore == 0.0) flowRate_ = g.getVolume() / purgeTime_;
  release(w, exhaust, cycle, "First Exhaust Stream From ");

  // The first cycle is already done, so a count of 3 runs i = 0 and 1. A fraction is cut off: 2.5
  // runs i = 0 alone, two purges in all.
  for (int i = 0; numberOfPurges_ > 1.0 && i <= numberOfPurges_ - 2.0; ++i) {
    // Fill and release are the same amount, so a cycle keeps the total moles and shifts the vapour
    // towards purge gas.
    cycle = idealGasMoles(highPressure_ - lowPressure_, gasSpace, w.getTemperature());
    g.setMoles(cycle);
    g.setTemperature(w.getTemperature());
    total += cycle;
    w += g;
    applyMeasuredProperties(w);
    if (defaultFlowMark_ > 0.0) {
      Contents next;
      replacePhaseContents(w, next, VAPOR, VAPOR);
      next.setMoles(cycle);
      const double time = next.getVolume() / flowRate_;
      if (time > 0.0) purgeTime_ = time;
    }
    char number[16];
    // Numbering goes on from the "First" exhaust, so i = 0 is number 2. The bound on the count
    // keeps the text well inside the buffer.
    std::snprintf(number, sizeof number, "%d", i + 2);
    release(w, exhaust, cycle, std::string("Exhaust Stream Number ") + number + " From ");
  }

  // The final pressure: purge gas charged, or released without a stream.
  const double last = idealGasMoles(finalPressure_ - lowPressure_, gasSpace, w.getTemperature());
  // This step adds no time of its own; its gas is spread over the cycles in the purge stream's
  // mean flow.
  if (last >= 0.0) {
    g.setMoles(last);
    g.setTemperature(w.getTemperature());
    if (last > 0.0) w += g;
    total += last;
  } else {
    // Never more than the vessel holds of the purge gas, nor than the purge charged: the
    // release nets against the purge stream.
    const double taken = std::max(0.0, std::min({-last, purgeGasHeld(w), total}));
    if (taken > 0.0) {
      g.setMoles(taken);
      g.setTemperature(w.getTemperature());
      w -= g;
    }
    total -= taken;
  }
  applyMeasuredProperties(w);
  contentsStates_.add(w);

  purgeStream_->setPressure(highPressure_);
  purgeStream_->setFromUnits(EquipmentUnitList());
  purgeStream_->setToUnits(EquipmentUnitList(start.getEquipmentUnit()));
  purgeStream_->setStartTime(start.getTime());
  purgeStream_->setEndTime(start.getTime() + duration_);
  // A mean over all cycles: 0.8 kmol in 400 s gives 0.002 kmol/s. The guard covers a duration of
  // 0.
  purgeStream_->setMoleFlowRate(duration_ > 0.0 ? total / duration_ : 0.0);
  defaultFlowMark_ = purgeStream_->getMoleFlowRate();
  purgeStream_->setDescription("Purge Stream To " + tagOf(start.getEquipmentUnit()));

  if (unit) {
    if (defaultPressure == 0) addMessage(kMessageDefaultPressureOn, unit->getTag());
    unit->enableDefaultPressure();
  }
  streams_ = exhaustStreams_;
  if (purgeStream_->getMoleFlowRate() > 0.0) streams_.add(*purgeStream_);
  equilibrateStates(0, 0.0, nullptr);
  return 0;
}

}  // namespace bw
