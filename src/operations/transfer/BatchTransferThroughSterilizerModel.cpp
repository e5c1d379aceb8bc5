/*
 * Works out one transfer from the material outward: how much liquid leaves the source and how long
 * that takes, what the yield reaction makes of it, then the temperature at each point of the
 * sterilizer. Only with these settled does it build the two streams, run an in-line exchanger for
 * heating and one for cooling, and derive the vessel states from the streams. The setters must
 * come before the run, and 0 in a numeric setting stands for not given. The duration and the
 * temperatures are members that later steps read, so the order of the steps matters.
 */
#include "operations/transfer/BatchTransferThroughSterilizerModel.h"

#include "equipment/EquipmentUnit.h"
#include "foundation/EquipmentUnitList.h"
#include "foundation/MaterialHelpers.h"
#include "operations/transfer/TransferRules.h"
#include "submodels/heat/HeatSubModelHelpers.h"
#include "submodels/heat/SubModelHeatExchanger.h"

namespace bw {

using namespace transfer;

namespace {

constexpr long kDefaultSterilizerFlow = 140;
constexpr long kDefaultSterilizerPercent = 141;
constexpr long kDefaultApproach = 147;

constexpr long kMessageAboveSource = 10000397;
constexpr long kMessageUtilityServes = 10000412;
constexpr long kMessageSterilizationBelowSource = 10000413;
constexpr long kMessageNoPreheaterOutlet = 10000414;
constexpr long kMessagePreheaterAboveSterilization = 10000415;
constexpr long kMessageApproachLimits = 10000416;
constexpr long kMessageNoHeating = 10000417;
constexpr long kMessageNoOutletTemperature = 10000418;
constexpr long kUnitsGroup = 200078;
constexpr long kMessageNoCooling = 10000419;
constexpr long kMessagePreheaterBelowSource = 10000420;

}  // namespace

// duration_ is not declared in this class, so it gets its start value here instead of in the
// header.
BatchTransferThroughSterilizerModel::BatchTransferThroughSterilizerModel() { duration_ = 0.0; }

// A rejected value leaves the member as it is, at the initial 0 or at an earlier accepted value,
// so passing 0 does not clear a setting. The other numeric setters work the same way.
void BatchTransferThroughSterilizerModel::setAmount(double amount) {
  if (usable(amount)) amount_ = amount;
}

void BatchTransferThroughSterilizerModel::setPercent(double percent) {
  if (usable(percent)) percent_ = percent;
}

void BatchTransferThroughSterilizerModel::setTransferTime(double time) {
  if (usable(time)) transferTime_ = time;
}

void BatchTransferThroughSterilizerModel::setFlowRate(double flowRate) {
  if (usable(flowRate)) flowRate_ = flowRate;
}

void BatchTransferThroughSterilizerModel::setSterilizationTemperature(double temperature) {
  if (usable(temperature)) sterilizationTemperature_ = temperature;
}

void BatchTransferThroughSterilizerModel::setPreheaterOutletTemperature(double temperature) {
  if (usable(temperature)) preheaterOutletTemperature_ = temperature;
}

void BatchTransferThroughSterilizerModel::setOutletTemperature(double temperature) {
  if (usable(temperature)) outletTemperature_ = temperature;
}

void BatchTransferThroughSterilizerModel::setInletStreamFields(long categoryID, const std::string& label,
                                                               const std::string& companyCode) {
  inletFields_ = {categoryID == kMissingId ? 0 : categoryID, label, companyCode};
}

void BatchTransferThroughSterilizerModel::setOutletStreamFields(long categoryID, const std::string& label,
                                                                const std::string& companyCode) {
  outletFields_ = {categoryID == kMissingId ? 0 : categoryID, label, companyCode};
}

// The spec is filled as a new object and then replaces the member, so nothing of an earlier
// reaction is left in it.
void BatchTransferThroughSterilizerModel::setYieldSpec(const Array<PureComponent>& components,
                                                       const Array<std::string>& phases, const Array<double>& values) {
  ComponentYieldSpec spec;
  spec.setComponents(components);
  spec.setPhases(phases);
  spec.setValues(values);
  yieldSpec_ = spec;
}

// The vent streams are created even when calculate returned early for an empty source.
int BatchTransferThroughSterilizerModel::runCalculation() {
  calculate();
  createVentStreams(0, 0.0, nullptr);
  return 0;
}

// Reads duration_ and the source's time, so calculate must have fixed the duration first. Both
// streams cover the same interval; 10 kmol over 500 s flow at 0.02 kmol/s.
Stream BatchTransferThroughSterilizerModel::makeStream(const Contents& material, IEquipmentUnit* from,
                                                       IEquipmentUnit* to, const StreamFields& fields) const {
  // What the sterilizer makes as gas goes on with the liquid.
  Stream stream = material.getPhaseMoles(VAPOR) > 0.0 ? createStreamFromContents(material)
                                                       : createStreamWithoutVapor(material);
  stream.setFromUnits(EquipmentUnitList(from));
  stream.setToUnits(EquipmentUnitList(to));
  stream.setMoleFlowRate(duration_ > 0.0 ? material.getMoles() / duration_ : 0.0);
  stream.setStartTime(source_.getTime());
  stream.setEndTime(source_.getTime() + duration_);
  stream.setDescription(getStreamDescription(from, to, kTransferStreamKind));
  stream.setStreamCategoryID(static_cast<int>(fields.categoryID));
  stream.setUserLabel(fields.label);
  stream.setCompanyCode(fields.companyCode);
  return stream;
}

// The exchanger starts from the temperature the stream carries, so the caller sets that first.
// Only the first utility the exchanger reports joins utilities_, and the caller compares counts to
// learn whether there was one.
double BatchTransferThroughSterilizerModel::exchangeHeat(const Stream& outlet, const Utility* utility, double target) {
  SubModelHeatExchanger exchanger(outlet);
  if (utility) exchanger.setUtility(*utility);
  exchanger.setOutletTemperature(target);
  exchanger.setHeatExchangerUnit(sterilizerUnit_);
  exchanger.setFlowArrangement("CounterCurrent");
  exchanger.run();
  if (!exchanger.getUtilities()->isEmpty()) utilities_.add((*exchanger.getUtilities())[0]);
  appendResults(exchanger);
  return exchanger.getHeatDuty();
}

void BatchTransferThroughSterilizerModel::calculate() {
  Contents moved = liquidOf(source_);
  const double tSource = source_.getTemperature();
  const double available = moved.getMoles();
  // Written as a negation so that a NaN amount ends here too. The duration is set first because
  // recordNoTransfer receives it.
  if (!(available > 0.0)) {
    addMessage(kMessageNothingToMove);
    duration_ = getDefault(kDefaultMinimumTime);
    recordNoTransfer(*this, duration_, source_, destination_);
    return;
  }

  double percent = percent_;
  // A given percentage wins over an amount, and the default applies only when neither is given.
  // With 50 kmol available, an amount of 20 gives 40 percent; an amount of 60 gives 120, which the
  // cap below brings back to 100 with a message.
  if (percent == 0.0 && amount_ > 0.0) percent = amount_ * 100.0 / available;
  if (percent == 0.0 && amount_ == 0.0) percent = getDefault(kDefaultSterilizerPercent);
  if (percent > 100.0) {
    addMessage(kMessageAboveSource, "", tagOf(source_.getEquipmentUnit()));
    percent = 100.0;
  }
  moved.setMoles(available * percent / 100.0);
  const double n = moved.getMoles();

  calculateTransferTime(*this, n, moved.getDensity(), getDefault(kDefaultSterilizerFlow),
                        getDefault(kDefaultMinimumTime), transferTime_, flowRate_);
  applyMinimumTransferTime(*this, n, getDefault(kDefaultMinimumTime), transferTime_, flowRate_);
  // The duration follows from the flow rate, so it has to wait for both timing calls. Without
  // moles or flow it is 0, which makeStream turns into a flow of 0 instead of dividing.
  duration_ = n > 0.0 && flowRate_ > 0.0 ? n / flowRate_ : 0.0;

  // reactByYield is handed no material; the reacted contents are read back from vesselContents_
  // below. The local copy stays as it left the source and becomes the inlet stream.
  vesselContents_ = moved;
  double heatOfReaction = 0.0;
  reactByYield(&yieldSpec_, heatOfReaction);
  // The broth reacts on its way through the sterilizer: balanced there in total mass.
  markReacting(sterilizerUnit_);
  Contents sterilized = vesselContents_;

  // The temperatures along the sterilizer; every comparison is exact.
  double& tS = sterilizationTemperature_;
  // These are references, so each correction below changes the member itself.
  double& tP = preheaterOutletTemperature_;
  double& tC = outletTemperature_;
  // A temperature that was not given is 0 and ends here too. With a source at 298 K, tS, tP and
  // the cooler inlet all become 298, and neither preheating nor heating follows.
  if (tS < tSource) {
    addMessage(kMessageSterilizationBelowSource);
    tS = tSource;
  }
  // With no span to heat over, a given preheater temperature has no effect and is overwritten.
  if (tS == tSource) tP = tS;
  double tCoolerInlet = tS;
  // A missing value means no preheating: with tP at the source temperature the preheater block is
  // skipped.
  if (tP == 0.0) {
    addDefaultMessage({kUnitsGroup, {100160}}, kMessageNoPreheaterOutlet);
    tP = tSource;
  }
  // tS is at least tSource by now, so this limit and the next cannot conflict; after both, tP lies
  // between tSource and tS.
  if (tP > tS) {
    addMessage(kMessagePreheaterAboveSterilization);
    tP = tS;
  }
  if (tP < tSource) {
    addMessage(kMessagePreheaterBelowSource);
    tP = tSource;
  }
  const double approach = getDefault(kDefaultApproach);
  // The heat that the cold side takes up from tSource to tP is drawn from the hot side at tS, and
  // the temperature left there is the cooler inlet. With a constant heat capacity, 300, 380 and
  // 410 K for tSource, tP and tS give 410 - 80 = 330 K.
  if (tP != tSource) {
    const double moles = sterilized.getMoles();
    preheaterDuty_ = moles * sterilized.getHeatPerMole(tSource, tP);
    sterilized.setTemperature(tS);
    takeUpHeat(*this, sterilized, -preheaterDuty_);
    tCoolerInlet = sterilized.getTemperature();
    // The hot side may not come closer to the source temperature than the approach. With 300 and
    // 410 K, an approach of 10 K and tP at 405, the cooler inlet would be 305. It is held at 310
    // instead, the duty covers 410 down to 310, and tP comes out as 400 for a constant heat
    // capacity.
    if (tCoolerInlet < tSource + approach) {
      preheaterDuty_ = moles * sterilized.getHeatPerMole(tSource + approach, tS);
      sterilized.setTemperature(tSource);
      takeUpHeat(*this, sterilized, preheaterDuty_);
      tP = sterilized.getTemperature();
      tCoolerInlet = tSource + approach;
      const std::string unit = getUnitString("Temperature");
      // A difference: 1.8 per K on the Fahrenheit and Rankine scales, no offset.
      addResultRow("Preheater approach temperature", "Default:", unit == "F" || unit == "R" ? approach * 1.8 : approach,
                   unit);
      addMessage(kMessageApproachLimits);
    }
  }
  if (tCoolerInlet > 0.0) addResult("Cooler Inlet Temperature", "Calculated", "Temperature", tCoolerInlet, 0.0, 0.0);
  if (tP > 0.0) addResult("Cold Stream Preheater Outlet Temperature", "Calculated", "Temperature", tP, 0.0, 0.0);

  IEquipmentUnit* sourceUnit = source_.getEquipmentUnit();
  IEquipmentUnit* destinationUnit = destination_.getEquipmentUnit();
  const Stream inlet = makeStream(moved, sourceUnit, sterilizerUnit_, inletFields_);
  streams_.add(inlet);
  Stream outlet = makeStream(sterilized, sterilizerUnit_, destinationUnit, outletFields_);
  // The outlet is added now so that it follows the inlet, and its index is kept because this entry
  // is replaced once the outlet temperature is known.
  const int outletIndex = streams_.getCount();
  streams_.add(outlet);

  bool heaterAdded = false;
  // The preheater has already brought the stream to tP, so the heater covers only the rest up to
  // tS.
  if (tS > tP) {
    outlet.setTemperature(tP);
    const int before = utilities_.getCount();
    heatingDuty_ = exchangeHeat(outlet, heatingUtility_.get(), tS);
    heaterAdded = utilities_.getCount() > before;
  } else {
    addMessage(kMessageNoHeating);
  }
  // A missing outlet temperature becomes the cooler inlet temperature, so the test below finds
  // nothing to cool.
  if (tC == 0.0) {
    addDefaultMessage({kUnitsGroup, {100161}}, kMessageNoOutletTemperature);
    tC = tCoolerInlet;
  }
  bool coolerAdded = false;
  if (tCoolerInlet > tC) {
    outlet.setTemperature(tCoolerInlet);
    const int before = utilities_.getCount();
    coolingDuty_ = exchangeHeat(outlet, coolingUtility_.get(), tC);
    coolerAdded = utilities_.getCount() > before;
  } else {
    addMessage(kMessageNoCooling);
  }
  // The destination receives the outlet at the outlet temperature, and so it is recorded.
  outlet.setTemperature(tC);
  streams_[outletIndex] = outlet;

  // The source loses the inlet as it was before the reaction, while the destination gains the
  // reacted outlet, so this must come after the last change to the outlet.
  contentsStates_.add(source_);
  Contents sourceAfter = source_;
  sourceAfter -= inlet;
  sourceAfter.addTime(duration_);
  contentsStates_.add(sourceAfter);
  contentsStates_.add(destination_);
  Contents destinationAfter = destination_;
  destinationAfter += outlet;
  destinationAfter.addTime(duration_);
  contentsStates_.add(destinationAfter);

  // Each side brings one utility: the operation's own only when its exchanger chose none.
  if (heatingUtility_ && heatingUtility_->getHeatDuty() != 0.0 && !heaterAdded) utilities_.add(*heatingUtility_);
  if (coolingUtility_ && coolingUtility_->getHeatDuty() != 0.0 && !coolerAdded) utilities_.add(*coolingUtility_);

  // Each row asks for the temperature span as well as a duty, so a step that was skipped shows no
  // row.
  if (preheaterDuty_ != 0.0 && tP > tSource && tS > tCoolerInlet)
    addResult("Preheater Duty", "Calculated", "Energy", preheaterDuty_, 0.0, 0.0);
  if (heatingDuty_ != 0.0 && tS > tP) addResult("Heating Duty", "Calculated", "Energy", heatingDuty_, 0.0, 0.0);
  if (coolingDuty_ != 0.0 && tCoolerInlet > tC) addResult("Cooling Duty", "Calculated", "Energy", coolingDuty_, 0.0, 0.0);
  if (heatingUtility_ && tS > tP) addMessage(kMessageUtilityServes, heatingUtility_->getName(), "the heat-up");
  if (coolingUtility_ && tCoolerInlet > tC) addMessage(kMessageUtilityServes, coolingUtility_->getName(), "the cool-down");
}

}  // namespace bw
