/*
 * Turns a portion of powder and the capsule weights into capsule counts, contents states, streams,
 * an equipment service and messages. Callers fill in the inputs through the setters;
 * runCalculation then has calculate do the work and makes the vent streams last. calculate takes
 * the powder, settles the duration, lets fillCapsules add the shells to product and loss, and
 * records the outcome in the base model's lists. An absent value is held as kNotGiven, and the
 * number setters drop unusable input silently, so a bad number looks like a missing one.
 */
#include "operations/solids/BatchEncapsulateModel.h"

#include "equipment/EquipmentUnit.h"
#include "foundation/MaterialHelpers.h"
#include "foundation/NumericHelpers.h"
#include "operations/framework/TransferPortion.h"
#include "operations/solids/SolidsStream.h"

namespace bw {

namespace {

constexpr long kDefaultEncapsulatingTime = 268;

constexpr long kMessageEncapsulatingTimeDefault = 10000398;
constexpr long kMessageNoStations = 10000514;
constexpr long kMessageFillNotPositive = 10000525;
constexpr long kMessageNoCapsuleCounts = 10000516;
constexpr long kMessageAboveMaximumSpeed = 10000486;
constexpr long kMessageBelowMinimumSpeed = 10000487;
constexpr long kMessageNoCapsuleFillingTime = 10000912;

constexpr double kCapsuleRadiansPerTurn = 6.28318530718;

}  // namespace

BatchEncapsulateModel::BatchEncapsulateModel() = default;

BatchEncapsulateModel::~BatchEncapsulateModel() = default;

// The model needs its own copy because calculate writes the times and the unit into it; without
// this call service_ stays null and no service is recorded.
void BatchEncapsulateModel::setEquipmentService(const EquipmentServiceSpec& service) {
  service_ = std::make_unique<EquipmentServiceSpec>(service);
}

void BatchEncapsulateModel::setEncapsulatingTime(double time) { if (usable(time)) duration_ = time; }
void BatchEncapsulateModel::setMachineSpeed(double speed) { if (usable(speed)) machineSpeed_ = speed; }
void BatchEncapsulateModel::setEncapsulationSpeed(double speed) { if (usable(speed)) encapsulationSpeed_ = speed; }
void BatchEncapsulateModel::setEmptyCapsuleWeight(double weight) { if (usable(weight)) emptyWeight_ = weight; }
void BatchEncapsulateModel::setFilledCapsuleWeight(double weight) { if (usable(weight)) filledWeight_ = weight; }

// 1e35 and NaN both fail the range test, so the percent stays not given and calculate counts it as
// 100.
void BatchEncapsulateModel::setPercentProductRetained(double percent) {
  if (percent >= 0.0 && percent <= 100.0) percentRetained_ = percent;
}

int BatchEncapsulateModel::runCalculation() {
  calculate();
  createVentStreams(0, 0.0, nullptr);
  return 0;
}

void BatchEncapsulateModel::calculate() {
  Contents taken = takeTransferPortion(*this, powder_, powderTransfer_, PortionMessages::FromIn);
  if (duration_ == kNotGiven) {
    duration_ = getDefault(kDefaultEncapsulatingTime);
    addMessage(kMessageEncapsulatingTimeDefault, "Encapsulating");
    addResult("Encapsulating Time", "Default", "Time", duration_, 0.0, 0.0);
  }
  // The negated test also catches NaN. It has to come before the split below, because emptying
  // taken here is what brings product and loss down to nothing.
  if (!(duration_ > 0.0)) {
    // No stream carries material over no time: the powder stays where it is.
    duration_ = 0.0;
    if (taken.getMoles() > 0.0) {
      addMessage(kMessageNoCapsuleFillingTime, "the capsule filling");
      taken.setMoles(0.0);
    }
  }
  if (encapsulator_ && machineSpeed_ != kNotGiven) {
    double stations = encapsulator_->getNumberOfStations();
    if (!(stations > 0.0) || stations == kNotGiven) {
      addMessage(kMessageNoStations);
      stations = 1.0;
    }
    // Turns per second times stations: 12.566 rad/s is 2 turns a second, so 20 stations give 40
    // capsules a second.
    addResult("Theoretical encapsulation speed", "Calculated", "Frequency",
              machineSpeed_ / kCapsuleRadiansPerTurn * stations, 0.0, 0.0);
  }

  const double retained = percentRetained_ == kNotGiven ? 100.0 : percentRetained_;
  Contents product = taken;
  Contents loss = product;
  // The loss is set before fillCapsules, which counts lost capsules from its mass. Product goes in
  // whole, so that the shells of the full count are added before it is cut to the retained share.
  loss.setMoles(product.getMoles() * (100.0 - retained) / 100.0);
  fillCapsules(taken, product, loss);
  product.setMoles(product.getMoles() * retained / 100.0);

  if (powder_.getMoles() > 0.0) {
    contentsStates_.add(powder_);
    // The source's pair goes in ahead of the destination's, so the first state, read below as the
    // start of the run, is the source's when it holds powder.
    Contents after = powder_ - taken;
    after.setTime(powder_.getTime() + duration_);
    contentsStates_.add(after);
  }
  auto* destination = dynamic_cast<EquipmentUnit*>(productTransfer_.getDestinationUnit());
  if (destination) {
    const Contents before = productTransfer_.getFirstContents();
    Contents after = before + product;
    after.setTime(before.getTime() + duration_);
    contentsStates_.add(before);
    contentsStates_.add(after);
  }
  // Without a state the run starts with the powder.
  const double start = contentsStates_.isEmpty() ? powder_.getTime() : contentsStates_[0].getTime();
  if (service_) {
    service_->setStartTime(start);
    service_->setEndTime(start + duration_);
    service_->setEquipmentUnit(encapsulator_);
    equipmentServices_.add(*service_);
  }

  auto* source = dynamic_cast<EquipmentUnit*>(powder_.getEquipmentUnit());
  const double powderTime = powder_.getTime();
  if (taken.getMoles() > 0.0)
    streams_.add(makeSolidsStream(taken, "Transfer stream", source, encapsulator_, powderTime, duration_,
                                  &powderTransfer_));
  if (shells_.getMoles() > 0.0)
    streams_.add(makeSolidsStream(shells_, "Capsule material stream", nullptr, encapsulator_, powderTime, duration_,
                                  nullptr));
  if (product.getMoles() > 0.0)
    streams_.add(
        makeSolidsStream(product, "Product stream", encapsulator_, destination, start, duration_, &productTransfer_));
  if (loss.getMoles() > 0.0)
    streams_.add(makeSolidsStream(loss, "Product loss stream", encapsulator_, nullptr, start, duration_, nullptr));

  // These pairs are added after the start was read, so they cannot become the first state and
  // shift it.
  addUnchangedPassThroughPair(contentsStates_, powderTransfer_, duration_);
  if (product.getMoles() > 0.0) addUnchangedPassThroughPair(contentsStates_, productTransfer_, duration_);

  if (encapsulator_ && machineSpeed_ != kNotGiven) {
    const double maximum = encapsulator_->getMaximumSpeed();
    const double minimum = encapsulator_->getMinimumSpeed();
    // A speed exactly at a limit raises nothing, and one outside the limits is reported but not
    // changed.
    if (maximum != kNotGiven && machineSpeed_ > maximum) addMessage(kMessageAboveMaximumSpeed);
    if (minimum != kNotGiven && machineSpeed_ < minimum) addMessage(kMessageBelowMinimumSpeed);
  }
}

// Example: weights of 0.0001 kg empty and 0.0005 kg filled give a fill of 0.0004 kg. 10 kg of
// powder make 25000 capsules with 2.5 kg of shells; at 98 percent retained, 0.2 kg of lost powder
// means 500 lost capsules and 0.05 kg of lost shells. The caller then cuts the 12.5 kg of product
// to 12.25 kg.
void BatchEncapsulateModel::fillCapsules(const Contents& powder, Contents& product, Contents& loss) {
  double fill = 0.0;
  if (emptyWeight_ != kNotGiven && filledWeight_ != kNotGiven) {
    fill = filledWeight_ - emptyWeight_;
    if (fill > 0.0) {
      addResult("Powder fill weight", "Calculated", "Mass", fill, 0.0, 0.0);
    } else {
      addMessage(kMessageFillNotPositive);
    }
  }
  const bool withShells = !capsuleMaterial_.getPureComponentList().isEmpty() && emptyWeight_ != kNotGiven;
  shells_ = withShells ? Contents(capsuleMaterial_) : Contents();
  Contents lostShells = shells_;
  // fill is still 0 when a weight is missing, so this guards the divisions below against missing
  // and non-positive fills alike. Product and loss then go back without shells.
  if (!(fill > 0.0)) {
    addMessage(kMessageNoCapsuleCounts);
    return;
  }
  totalCount_ = powder.getMass() / fill;
  lossCount_ = loss.getMass() / fill;
  addResultRow("Total Capsule Count", "Calculated", totalCount_, "");
  addResultRow("Capsule Loss Count", "Calculated", lossCount_, "");
  addResultRow("Actual Capsule Count", "Calculated", totalCount_ - lossCount_, "");
  if (withShells) {
    shells_.setMass(emptyWeight_ * totalCount_);
    lostShells.setMass(emptyWeight_ * lossCount_);
  }
  product += shells_;
  loss += lostShells;
}

}  // namespace bw
