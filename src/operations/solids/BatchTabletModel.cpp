/*
 * Settles how long a press needs for the inlet's portion of the source, then divides that portion
 * into product and loss and passes both to recordMachinePassage. The time, speed and weight
 * setters drop unusable values, so 1e35 in those fields means not given, and calculate picks its
 * path by that test. The time has to be settled before the production rate and the passage, which
 * both use it. The speed check comes last and only adds messages.
 */
#include "operations/solids/BatchTabletModel.h"

#include "equipment/EquipmentUnit.h"
#include "foundation/NumericHelpers.h"
#include "operations/framework/TransferPortion.h"
#include "operations/solids/SolidsStream.h"

namespace bw {

namespace {

constexpr long kDefaultTabletingTime = 166;

constexpr long kMessageNoPressStations = 10000484;
constexpr long kMessageNoPressSides = 10000485;
constexpr long kMessageTabletingTimeDefault = 10000398;
constexpr long kMessageNoTabletWeight = 10000408;
constexpr long kMessagePressAboveMaximumSpeed = 10000486;
constexpr long kMessagePressBelowMinimumSpeed = 10000487;

constexpr double kPressRadiansPerTurn = 6.28318530718;

}  // namespace

BatchTabletModel::BatchTabletModel() = default;

BatchTabletModel::~BatchTabletModel() = default;

void BatchTabletModel::setService(const EquipmentServiceSpec& service) {
  service_ = std::make_unique<EquipmentServiceSpec>(service);
}

void BatchTabletModel::setTime(double time) { if (usable(time)) duration_ = time; }
void BatchTabletModel::setSpeed(double speed) { if (usable(speed)) speed_ = speed; }
void BatchTabletModel::setTabletWeight(double weight) { if (usable(weight)) tabletWeight_ = weight; }

// A percent of 1e35 fails the range test and leaves the field alone; 0 is kept and turns the whole
// portion into loss.
void BatchTabletModel::setPercentRetained(double percent) {
  if (percent >= 0.0 && percent <= 100.0) percentRetained_ = percent;
}

int BatchTabletModel::runCalculation() {
  calculate();
  createVentStreams(0, 0.0, nullptr);
  return 0;
}

// For 10 kg of 0.0005 kg tablets at 6.28318530718 rad/s, one turn a second, a press with 20
// stations and 2 sides makes 40 tablets a second, so 20000 tablets take 500 s.
double BatchTabletModel::pressingTime(double kg) {
  double stations = 1.0;
  double sides = 1.0;
  if (press_) {
    stations = press_->getNumberOfStations();
    if (!usable(stations)) {
      addMessage(kMessageNoPressStations);
      stations = 1.0;
    }
    sides = press_->getNumberOfSides();
    if (!usable(sides)) {
      addMessage(kMessageNoPressSides);
      sides = 1.0;
    }
  }
  // Tested after the press, so the station and side messages appear even without a weight;
  // calculate then takes the default time.
  if (tabletWeight_ == kNotGiven) return kNotGiven;
  return kg / tabletWeight_ / (speed_ / kPressRadiansPerTurn) / stations / sides;
}

void BatchTabletModel::calculate() {
  Contents pressed = takeTransferPortion(*this, source_, inlet_, PortionMessages::FromIn);
  // A given time wins over the speed, which then serves only checkSpeed.
  if (duration_ == kNotGiven && speed_ != kNotGiven) duration_ = pressingTime(pressed.getMass());
  if (duration_ == kNotGiven) {
    duration_ = getDefault(kDefaultTabletingTime);
    addMessage(kMessageTabletingTimeDefault, "Tableting");
    addResult("Tableting Time", "Default", "Time", duration_, 0.0, 0.0);
  }
  // The negated test also turns a NaN into 0.
  if (!(duration_ > 0.0)) duration_ = 0.0;
  holdOverNoTime(*this, pressed, duration_, "the tableting");

  const double retained = percentRetained_ == kNotGiven ? 100.0 : percentRetained_;
  Contents product = pressed;
  Contents loss = product;
  // product is still the whole portion here and is cut only after the counts. With 95 percent
  // retained, 200 mol give a loss of 10 and later a product of 190.
  loss.setMoles(product.getMoles() * (100.0 - retained) / 100.0);
  if (tabletWeight_ != kNotGiven) {
    totalCount_ = product.getMass() / tabletWeight_;
    lossCount_ = loss.getMass() / tabletWeight_;
    addResultRow("Total Tablet Count", "Calculated", totalCount_, "");
    addResultRow("Tablet Loss Count", "Calculated", lossCount_, "");
    // Over no time there is no rate.
    if (duration_ > 0.0)
      addResult("Rate Of Tablet Production", "Calculated", "Frequency", totalCount_ / duration_, 0.0, 0.0);
  } else {
    addMessage(kMessageNoTabletWeight);
  }
  product.setMoles(product.getMoles() * retained / 100.0);

  recordMachinePassage(*this, {source_, pressed, product, loss, press_, inlet_, outlet_, service_.get(), duration_});
  checkSpeed();
}

void BatchTabletModel::checkSpeed() {
  if (!press_ || speed_ == kNotGiven) return;
  const double maximum = press_->getMaximumSpeed();
  const double minimum = press_->getMinimumSpeed();
  // Both comparisons are strict, so a speed exactly at a limit passes.
  if (maximum != kNotGiven && maximum < speed_) addMessage(kMessagePressAboveMaximumSpeed);
  if (minimum != kNotGiven && minimum > speed_) addMessage(kMessagePressBelowMinimumSpeed);
}

}  // namespace bw
