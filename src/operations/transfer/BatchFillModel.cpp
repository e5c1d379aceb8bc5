/*
 * Works out how much material leaves the source vessel, how long that takes, how many whole
 * containers it fills and what is left over. The setters come first, then the run reaches
 * runCalculation, which does the balance in fill and adds the vent streams last. Within fill each
 * result feeds the next: the drawn material gives the time, both give the streams, and the
 * container count gives the packaging amounts and the excess. The container count, excess and
 * packaging amounts can be read once the run is over.
 */
#include "operations/transfer/BatchFillModel.h"

#include <cmath>

#include "foundation/EquipmentUnitList.h"
#include "foundation/MaterialHelpers.h"
#include "foundation/TextHelpers.h"
#include "foundation/UnitsOfMeasure.h"
#include "operations/transfer/TransferRules.h"

namespace bw {

using namespace transfer;

namespace {

constexpr long kDefaultFillTime = 180;

constexpr long kMessageNoContainer = 10000375;
constexpr long kMessageSourceEmpty = 10000316;
constexpr long kMessageAllFilled = 10000368;
constexpr long kMessageDefaultTime = 10000374;

// Within 1e-9 below a whole number counts as that number.
constexpr double kWholeSnap = 1e-9;

}  // namespace

// Starts the duration at the not-given marker, so fill can tell that no time was set; fill then
// replaces it with the time it settles on.
BatchFillModel::BatchFillModel() { duration_ = 1e35; }

void BatchFillModel::setAmountPerContainer(double amount) {
  if (usable(amount)) amountPerContainer_ = amount;
}

// An unusable time leaves the marker in place. BatchFill passes 0 for a time the user did not
// give, and that is how the flow or the default gets its turn in fill.
void BatchFillModel::setFillTime(double time) {
  if (usable(time)) duration_ = time;
}

void BatchFillModel::setFillFlowRate(double flowRate) {
  if (usable(flowRate)) fillFlowRate_ = flowRate;
}

int BatchFillModel::runCalculation() {
  // Without a container material nothing moves: the same contents are added twice so that the
  // before and after pair still exists, the time is 0 and no streams are made. The packaging rows
  // keep the amounts they came with.
  if (containerMaterialID_ == 0) {
    duration_ = 0.0;
    contentsStates_.add(vesselContents_);
    contentsStates_.add(vesselContents_);
    addMessage(kMessageNoContainer);
    return 0;
  }
  fill();
  // Comes after fill, because the vents follow from the state changes that fill has added.
  createVentStreams(0, 0.0, nullptr);
  return 0;
}

// Keeps the balance drawn = filled + excess. With 10.5 kmol drawn and 1 kmol per container, the
// source loses 10.5, 10 containers take 10, and 0.5 goes out as excess.
void BatchFillModel::fill() {
  const Contents source = vesselContents_;
  contentsStates_.add(source);
  const double t0 = source.getTime();
  IEquipmentUnit* sourceUnit = source.getEquipmentUnit();
  Contents s = removeVaporPhase(source);
  if (!(s.getMoles() > 0.0) && sourceUnit) addMessage(kMessageSourceEmpty, tagOf(sourceUnit));

  double percent = 0.0, amount = 0.0;
  if (equalsIgnoreCase(transfer_.getAmountUnit(), "percent")) {
    percent = transfer_.getAmount();
  } else {
    amount = convertUserToInternalUnits(transfer_.getAmountUnit(), transfer_.getAmount(), s.getMolecularWeight(),
                                        s.getDensity());
  }
  if (s.getMoles() > 0.0) {
    // A share of 0 with an amount of 0 means that nothing was specified, and the whole content is
    // drawn. Otherwise the amount becomes a share: 25 kmol out of 100 gives 25 percent. A negative
    // amount leaves the share at 0, so nothing is drawn.
    if (percent == 0.0) {
      if (amount > 0.0) {
        percent = amount * 100.0 / s.getMoles();
      } else if (amount == 0.0) {
        percent = 100.0;
        addMessage(kMessageAllFilled, tagOf(sourceUnit));
      }
    }
    // An amount larger than the content also ends here: 150 kmol asked of 100 gives 150 percent,
    // which is cut to 100 so the source cannot go below empty.
    if (percent > 100.0) {
      addMessage(kMessageAboveHundred, tagOf(sourceUnit));
      percent = 100.0;
    }
    s.setMoles(s.getMoles() * percent / 100.0);
  }

  double d = duration_;
  // A given time wins over a given flow, and the default applies when both are missing. 20 kmol at
  // 0.01 kmol/s takes 2000 s; a flow that does not convert to above 0 gives a time of 0.
  if (d == kNotGiven && fillFlowRate_ != kNotGiven) {
    const double flow =
        convertUserToInternalUnits(fillFlowRateUnit_, fillFlowRate_, s.getMolecularWeight(), s.getDensity());
    d = flow > 0.0 ? s.getMoles() / flow : 0.0;
  } else if (d == kNotGiven) {
    d = getDefault(kDefaultFillTime);
    addDefaultMessage({200113, {100068, 100018}}, kMessageDefaultTime);
    addResult("Fill Time", "Default", "Time", d, 0.0, 0.0);
  }
  duration_ = d;

  // Subtracts from the full source and not from the vapor-free copy, so the vapor stays in the
  // vessel.
  Contents after = source;
  after -= s;
  after.setTime(t0 + d);
  contentsStates_.add(after);

  // The streams made here share the same start and end, and each rate is its own moles over d: 20
  // kmol in 2000 s is 0.01 kmol/s. A time of 0 gives a rate of 0 instead of a division by zero.
  const auto streamOf = [&](const Contents& material, IEquipmentUnit* from, IEquipmentUnit* to,
                            const std::string& description) {
    Stream stream = createStreamWithoutVapor(material);
    stream.setFromUnits(EquipmentUnitList(from));
    stream.setToUnits(EquipmentUnitList(to));
    stream.setMoleFlowRate(d > 0.0 ? material.getMoles() / d : 0.0);
    stream.setStartTime(t0);
    stream.setEndTime(t0 + d);
    stream.setDescription(description);
    return stream;
  };
  if (s.getMoles() > 0.0) {
    std::string description = "Transfer stream";
    if (sourceUnit) description += " from " + sourceUnit->getTag();
    if (fillingUnit_) description += " to " + fillingUnit_->getTag();
    Stream in = streamOf(s, sourceUnit, fillingUnit_, description + ".");
    const long category = transfer_.getStreamField100092();
    in.setStreamCategoryID(static_cast<int>(category == kMissingId ? 0 : category));
    in.setUserLabel(transfer_.getStreamLabel());
    in.setCompanyCode(transfer_.getStreamField100091());
    streams_.add(in);
  }

  double x = 0.0;
  double perContainer = 0.0;
  // Without a usable amount per container both values stay 0. The count is then 0 and the whole
  // draw becomes excess.
  if (amountPerContainer_ != kNotGiven && s.getMoles() > 0.0) {
    perContainer = convertUserToInternalUnits(amountPerContainerUnit_, amountPerContainer_, s.getMolecularWeight(),
                                              s.getDensity());
    x = perContainer > 0.0 ? s.getMoles() / perContainer : 0.0;
  }
  // Rounds down, except just below a whole number, where division can lose the last digits. 9.7
  // gives 9, while 9.9999999999 lies 1e-10 below 10 and gives 10.
  double whole = std::ceil(x);
  if (std::fabs(x - whole) > kWholeSnap) whole = std::floor(x);
  containers_ = static_cast<int>(whole);
  excess_ = s.getMoles() - containers_ * perContainer;
  addResultRow("Number of Containers Filled", "Calculated", containers_, "");

  // The division is done in floating point and rounded up once at the end, so a part-used group
  // counts only the units it needs. 25 containers at 12 per group and 2 units per group give 4.17,
  // so 5 units.
  for (PackagingMaterial& row : packaging_) {
    // A row that covers no containers has no count to take its units by.
    row.amount = containers_ >= 1 && row.containersPerGroup > 0.0
                     ? std::ceil(containers_ / row.containersPerGroup * row.quantityPerGroup)
                     : 0.0;
  }
  // Added after the loop, because its amount is already the count and needs no group calculation.
  PackagingMaterial containers;
  containers.materialId = containerMaterialID_;
  containers.name = containerName_;
  containers.quantityPerGroup = containers_;
  containers.containersPerGroup = containers_;
  containers.amount = containers_;
  packaging_.add(containers);

  Contents excess = s;
  // Rounding the count up can leave excess_ slightly below 0; the test turns that into an empty
  // excess.
  if (excess_ > kWholeSnap) {
    excess.setMoles(excess_);
  } else {
    excess.setMoles(0.0);
  }
  const Contents filled = s - excess;

  if (excessReceiver_.getEquipmentUnit()) {
    contentsStates_.add(excessReceiver_);
    Contents received = excessReceiver_;
    received += excess;
    received.addTime(d);
    contentsStates_.add(received);
  }
  if (filled.getMoles() > 0.0) {
    std::string description = "Transfer stream ";
    if (fillingUnit_) description += "from " + fillingUnit_->getTag();
    if (containerDestination_) description += " to " + containerDestination_->getTag();
    const Stream stream = streamOf(filled, fillingUnit_, containerDestination_, description + ".");
    streams_.add(stream);
    // A vessel that takes the containers holds them afterwards.
    recordStreamAtUnit(containerDestination_, stream, +1);
  }
  // The excess is listed as a stream even without a receiver; the description then leaves the
  // receiver out.
  if (excess.getMoles() > kWholeSnap) {
    std::string description = "Excess material stream from ";
    if (fillingUnit_) description += fillingUnit_->getTag();
    if (excessReceiver_.getEquipmentUnit()) description += " to " + excessReceiver_.getEquipmentUnit()->getTag();
    streams_.add(streamOf(excess, fillingUnit_, excessReceiver_.getEquipmentUnit(), description + "."));
  }
  // The pair differs only in time: what flows through this unit does not change its contents.
  if (transfer_.getFirstUnit100078()) {
    const Contents passThrough = transfer_.getThirdContents();
    contentsStates_.add(passThrough);
    Contents later = passThrough;
    later.addTime(d);
    contentsStates_.add(later);
  }
}

}  // namespace bw
