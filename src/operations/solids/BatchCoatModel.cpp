/*
 * Balances a tablet coating run: solution is sprayed into the coater in stages, gas passes
 * through, the product is dried, and states and streams are recorded. calculate drives it in a
 * fixed order. spray picks the amount of solution, runStages spreads it over time and adds up
 * duration_, and then gas, heat, drying, product loss and venting change vesselContents_ in turn.
 * The members coatingLoss_, removedMoisture_ and productLoss_ carry what left the coater to
 * buildGasStreams. If a stage is too short to calculate, sprayTooShort_ ends the run with both
 * vessels as they were.
 */
#include "operations/solids/BatchCoatModel.h"

#include <cmath>
#include <cstdio>

#include "database/MaterialReferences.h"
#include "database/FieldDataLimits.h"
#include "database/OperationDefaultsSet.h"
#include "equipment/EquipmentUnit.h"
#include "foundation/EquipmentUnitList.h"
#include "foundation/MaterialHelpers.h"
#include "foundation/Stream.h"
#include "foundation/TextHelpers.h"
#include "operations/framework/HeatLoss.h"
#include "operations/transfer/UnitContentsAtStart.h"
#include "submodels/heat/UtilitySelection.h"
#include "submodels/material/CakeAtMoisture.h"

namespace bw {

namespace {

constexpr long kDefaultCoatTime = 170;
constexpr long kDefaultCoatingGasFlow = 192;
constexpr long kDefaultCoatingMoisture = 199;
constexpr long kDefaultCoatingGas = 200;
constexpr long kDefaultWeightGain = 243;
constexpr long kDefaultCoatingEfficiency = 244;
constexpr long kDefaultSprayRate = 270;

constexpr long kMessageNoTablets = 10000495;
constexpr long kMessageWeightGainDefault = 10000498;
constexpr long kMessageEfficiencyDefault = 10000499;
constexpr long kMessageNoTabletsWeight = 10000520;
constexpr long kMessageSolutionWithoutSolids = 10000496;
constexpr long kMessageTooFewSolids = 10000497;
constexpr long kMessageStagesDefault = 10000517;
constexpr long kMessageSprayRateDefault = 10000527;
constexpr long kMessageCoatTimeDefault = 10000371;
constexpr long kMessageAmountsOverrunGiven = 10000523;
constexpr long kMessageAmountsOverrun = 10000528;
constexpr long kMessagePanTooFast = 10000486;
constexpr long kMessagePanTooSlow = 10000487;
constexpr long kMessageNoDryingGas = 10000013;
constexpr long kMessageDryingGasWithoutVapor = 10000012;
constexpr long kMessageCoaterWithoutArea = 10000308;
constexpr long kMessageCondenserWithoutSeparator = 10000372;
constexpr long kMessageCoatingOverNoTime = 10000912;
constexpr long kMessageSprayTooShort = 10001262;

bool givenAndPositive(double value) { return value > 0.0 && value != kNotGiven; }
// Unlike givenAndPositive this lets a negative value through; it rejects just 0 and the not-given
// marker.
bool givenAndNotZero(double value) { return value != kNotGiven && value != 0.0; }

std::string stageLabel(const StageSpec& stage) {
  char text[16];
  // Padded to three characters, so stage 2 becomes two spaces and a 2, and a row title such as
  // "Coat Time for Stage" can be joined to it directly. Sixteen characters hold any int.
  std::snprintf(text, sizeof text, "%3i", stage.getStageNumber());
  return text;
}

// Null when the contents name no unit or one of another kind, so callers test the result before
// using its tag or limits.
EquipmentUnit* heldBy(const Contents& contents) { return dynamic_cast<EquipmentUnit*>(contents.getEquipmentUnit()); }

}  // namespace

void BatchCoatModel::setDryingGasMaterial(const Material& material) {
  // Noted even when the material is refused below, so that heatDryingGas can tell a gas of the
  // wrong phase from no gas at all.
  gasOffered_ = true;
  if (material.getPhaseFraction(VAPOR) == 1.0) dryingGasMaterial_ = material;
}
void BatchCoatModel::setFinalPercentMoisture(double percent) {
  // The range test also drops kNotGiven, so a missing moisture stays missing and dry takes the
  // default. 0 is allowed.
  if (percent >= 0.0 && percent <= 100.0) finalMoisture_ = percent;
}
void BatchCoatModel::setHeatInputRate(double rate) {
  // Just the marker is refused: a rate of 0 or a negative one is kept.
  if (rate != kNotGiven) heatInputRate_ = rate;
}
void BatchCoatModel::setReferenceArea(double area) {
  if (givenAndPositive(area)) referenceArea_ = area;
}
void BatchCoatModel::setDryingGasFlowRate(double rate) {
  if (givenAndPositive(rate)) gasFlowRate_ = rate;
}
void BatchCoatModel::setDryingGasPressure(double pressure) {
  if (givenAndPositive(pressure)) gasPressure_ = pressure;
}
void BatchCoatModel::setDryingGasTemperature(double temperature) {
  if (givenAndPositive(temperature)) gasTemperature_ = temperature;
}
void BatchCoatModel::setPercentProductRetained(double percent) {
  if (percent >= 0.0 && percent <= 100.0) percentRetained_ = percent;
}
void BatchCoatModel::setPercentWeightGain(double percent) {
  if (percent >= 0.0 && percent <= 100.0) weightGain_ = percent;
}
void BatchCoatModel::setCoatingEfficiency(double percent) {
  // 0 is refused here, unlike in the other percent setters, because the required solids are
  // divided by the efficiency.
  if (percent > 0.0 && percent <= 100.0) efficiency_ = percent;
}
void BatchCoatModel::setTabletsWeight(double weight) {
  if (givenAndPositive(weight)) tabletsWeight_ = weight;
}
void BatchCoatModel::setPostCoatingTime(double time) {
  if (givenAndPositive(time)) postCoatingTime_ = time;
}

int BatchCoatModel::runCalculation() {
  calculate();
  return 0;
}

EquipmentUnit* BatchCoatModel::coaterUnit() const { return heldBy(initialCoater_); }
EquipmentUnit* BatchCoatModel::solutionUnit() const { return heldBy(solution_); }

// Runs the whole balance. The recorded states begin with the solution before and after, go on with
// the separator and route destinations, and end with the coater before and after.
void BatchCoatModel::calculate() {
  duration_ = 0.0;
  // Kept apart because vesselContents_ changes below. coaterUnit reads its unit from this copy, so
  // the copy must exist before the first message that names the coater.
  initialCoater_ = vesselContents_;
  const double solutionNonVapor = solution_.getNonVaporMass();
  // A solution without non-vapour material has no solids to spray: fraction 0.
  solidsFraction_ = solutionNonVapor > 0.0 ? solution_.getPhaseMass(SOLID) / solutionNonVapor : 0.0;
  const double tablets = initialCoater_.getPhaseMass(SOLID);
  // The message does not end the run. Without tablets the required solids come to 0, while gas and
  // drying still go ahead if there is any duration.
  if (!(tablets > 0.0)) addMessage(kMessageNoTablets, coaterUnit() ? coaterUnit()->getTag() : "");
  if (weightGain_ == kNotGiven) {
    weightGain_ = getDefault(kDefaultWeightGain);
    addResultRow("Percent Weight Gain", "Default", weightGain_, "Percent");
    addMessage(kMessageWeightGainDefault);
  }
  if (efficiency_ == kNotGiven) {
    efficiency_ = getDefault(kDefaultCoatingEfficiency);
    addResultRow("Coating Efficiency", "Default", efficiency_, "Percent");
    addMessage(kMessageEfficiencyDefault);
  }
  // The coated weight is the given one plus its gain: with 3 percent, 0.002 kg becomes 0.00206 kg.
  if (tabletsWeight_ != kNotGiven)
    addResult("The Average 10's Weight of Coated Tablets", "Calculated", "Mass",
              (1.0 + weightGain_ / 100.0) * tabletsWeight_, 0.0, 0.0);
  else
    addMessage(kMessageNoTabletsWeight);
  // Solids to spray so that the gain is reached after losses. For 100 kg of tablets, a gain of 3
  // percent and an efficiency of 90 percent, 3 / 0.9 gives about 3.33 kg. An efficiency of 0 gives
  // 0 and avoids the division.
  requiredSolids_ = efficiency_ > 0.0 ? (weightGain_ / 100.0) * tablets / (efficiency_ / 100.0) : 0.0;

  contentsStates_.add(solution_);
  const double firstTime = solution_.getTime();
  spray();
  runStages();
  // Tested before the vessels are changed, so leaveAsItWas can record solution_ and initialCoater_
  // as they stand.
  if (sprayTooShort_) {
    leaveAsItWas();
    return;
  }
  // The solution moves only through its stage streams: over no spraying time nothing moves.
  if (duration_ > 0.0) {
    // The solution loses all that was sprayed, while the coater keeps it less the loss. At 90
    // percent efficiency, 50 kg sprayed leaves 45 kg in the coater and 5 kg in the loss stream.
    solution_ -= sprayed_;
    vesselContents_ += sprayed_;
    vesselContents_ -= coatingLoss_;
  } else {
    sprayed_ = Contents();
    coatingLoss_ = Contents();
    // Stages that took no time may still have added streams, which would show a movement the
    // vessels did not make.
    streams_.removeAll();
  }
  Contents solutionAfter = solution_;
  solutionAfter.setTime(firstTime + duration_);
  contentsStates_.add(solutionAfter);
  // Added after the solution's end time is set, because the solution is finished when spraying
  // ends. With 600 s of spraying and 300 s afterwards, the solution's after state is at 600 s from
  // the start, while gas, heat and the coater run to 900 s.
  duration_ += postCoatingTime_;

  Contents dryingGas;
  Stream vented;
  // A post-coating time alone is enough to enter here, so gas and drying can run with nothing
  // sprayed.
  if (duration_ > 0.0) {
    // Gas and heat go in before dry is called, so that drying starts from the contents they have
    // produced.
    dryingGas = heatDryingGas();
    vesselContents_ += dryingGas;
    heatInput_ = computeHeatLoss(*this, heatInputRate_, duration_, referenceArea_, coaterUnit(),
                                 kMessageCoaterWithoutArea);
    vesselContents_.addHeat(heatInput_);
    dry();
    if (percentRetained_ == kNotGiven) percentRetained_ = 100.0;
    // Product loss is a share of the dried, condensed contents: 98 percent retained removes 2
    // percent. It is taken after drying, so that it has the final moisture, and before venting, so
    // that the vent sees what remains.
    productLoss_ = removeVaporPhase(vesselContents_);
    productLoss_.setMoles(productLoss_.getMoles() * (100.0 - percentRetained_) / 100.0);
    vesselContents_ -= productLoss_;
    vented = vesselContents_.vent(duration_, 0.0);
  } else if (tablets > 0.0 || solution_.getNonVaporMass() > 0.0) {
    addMessage(kMessageCoatingOverNoTime, "the coating");
  }
  // Called on the path without duration as well, because the destination states are still recorded
  // there; the gas and loss streams then drop out by their own tests.
  buildGasStreams(dryingGas, vented);
  createVentStreams(0, 0.0, nullptr);
  contentsStates_.add(initialCoater_);
  Contents coaterAfter = vesselContents_;
  coaterAfter.setTime(initialCoater_.getTime() + duration_);
  applyMeasuredProperties(coaterAfter);
  contentsStates_.add(coaterAfter);

  if (chosenUtility_) utilities_.add(*chosenUtility_);
  // The service lasts from the start of spraying to the end of the post-coating time.
  if (service_) {
    service_->setStartTime(firstTime);
    service_->setEndTime(firstTime + duration_);
    service_->setEquipmentUnit(coaterUnit());
    equipmentServices_.add(*service_);
  }
  if (heatDuty_ != 0.0) addResult("Drying-gas stream heat duty", "Calculated", "Energy", heatDuty_, 0.0, 0.0);
}

// Fills sprayed_ and coatingLoss_ but leaves the vessels alone; calculate moves the material once
// the stages have shown that spraying takes time. Needs requiredSolids_ and solidsFraction_.
void BatchCoatModel::spray() {
  const double solids = solution_.getPhaseMass(SOLID);
  const double lossShare = 1.0 - efficiency_ / 100.0;
  if (!(solids > 0.0)) {
    addMessage(kMessageSolutionWithoutSolids, solutionUnit() ? solutionUnit()->getTag() : "");
    // With no solids to aim for, the whole non-vapour solution is sprayed and no loss is worked
    // out.
    sprayed_ = removeVaporPhase(solution_);
    return;
  }
  // When the solution holds too few solids all of it is sprayed and the weight gain is not
  // reached.
  if (requiredSolids_ > solids) {
    addMessage(kMessageTooFewSolids);
    sprayed_ = removeVaporPhase(solution_);
  } else {
    sprayed_ = removeVaporPhase(solution_);
    // Scales the solution until it carries the required solids: 3.33 kg at a solids fraction of
    // 0.1 needs 33.3 kg. Since the required solids do not exceed those present here, the result
    // stays within the non-vapour mass of the vessel. The division needs a fraction above 0, which
    // the test for solids ensures.
    sprayed_.setMass(requiredSolids_ / solidsFraction_);
  }
  // The loss has the composition of the sprayed solution, so solvent is lost in the same share as
  // solids.
  coatingLoss_ = removeVaporPhase(sprayed_);
  coatingLoss_.setMass(lossShare * sprayed_.getMass());
}

void BatchCoatModel::runStages() {
  if (numberOfStages_ == kNotGiven) {
    addMessage(kMessageStagesDefault);
    numberOfStages_ = 1.0;
    StageSpec stage;
    stage.setStageNumber(1);
    stage.setTime(getDefault(kDefaultCoatTime));
    addResult("Coat Time", "Default", "Time", stage.getTime(), 0.0, 0.0);
    // The stages read are not run, so they spray nothing before the default one.
    stages_.removeAll();
    // The stage is added first and then passed as the array's element, because positionOf
    // recognises a stage by its address.
    stages_.add(stage);
    sprayLastStage(stages_[stages_.getCount() - 1]);
    return;
  }
  const int count = stages_.getCount();
  // A number of stages was given but none were read: nothing is sprayed and duration_ stays 0.
  if (count == 0) return;
  int withAmount = 0;
  for (int i = 0; i < count && i < numberOfStages_; ++i)
    if (stages_[i].getSolutionAmount() != kNotGiven) ++withAmount;
  // True only when each stage in the array has an amount and the given number of stages covers
  // them all. With three stages read and the number 2, at most two are counted and the flag is
  // false.
  allAmountsGiven_ = withAmount == count;
  // Stages run in array order, since each one starts where duration_ stands and sums the amounts
  // of those before it. The last is handled apart because it takes whatever is left.
  for (int i = 0; i + 1 < count; ++i) sprayStage(stages_[i]);
  sprayLastStage(stages_[count - 1]);
}

// Stage numbers may leave gaps (a stage group missing): the sums run over array positions.
int BatchCoatModel::positionOf(const StageSpec& stage) const {
  for (int i = 0; i < stages_.getCount(); ++i)
    if (&stages_[i] == &stage) return i;
  return stages_.getCount();
}

// The amount that a stage counts for in the running sums: its given amount, or else time by rate,
// so 600 s at 0.05 kg/s is 30 kg. Defaults written back by sprayStage are what make the product
// usable for stages that came without a time or rate.
double BatchCoatModel::amountSprayedBy(const StageSpec& stage) const {
  if (allAmountsGiven_) return stage.getSolutionAmount();
  if (givenAndNotZero(stage.getSolutionAmount())) return stage.getSolutionAmount();
  return stage.getTime() * stage.getSprayRate();
}

void BatchCoatModel::sprayStage(StageSpec& stage) {
  const std::string label = stageLabel(stage);
  // This is the total for all stages together, against which the running sum is compared.
  const double sprayedMass = sprayed_.getNonVaporMass();
  if (!givenAndNotZero(stage.getSprayRate())) {
    addMessage(kMessageSprayRateDefault, label);
    // Written back into the stage, so that later stages find this rate when they sum what has gone
    // before.
    stage.setSprayRate(getDefault(kDefaultSprayRate));
    addResult("Coat Solution Spray Rate for Stage" + label, "Default", "MassFlowRate", stage.getSprayRate(), 0.0, 0.0);
  }
  // The sums run over the array positions up to this stage's own.
  double cumulative = 0.0;
  // One past the stage's index, so the sum takes in the stage itself.
  const int position = positionOf(stage) + 1;
  double time = 0.0;
  if (allAmountsGiven_) {
    if (solidsFraction_ > 0.0 && stage.getSprayRate() > 0.0 && efficiency_ > 0.0) {
      for (int i = 0; i < position && i < stages_.getCount(); ++i) cumulative += stages_[i].getSolutionAmount();
      // The stage that would pass the total gets the remainder instead. With 30 kg to spray and
      // amounts of 20, 20 and 20, stage 1 sprays 20, stage 2 is cut to 10 and stage 3 finds
      // nothing left.
      if (cumulative > sprayedMass) {
        addMessage(kMessageAmountsOverrunGiven);
        sprayLastStage(stage);
        return;
      }
      time = stage.getSolutionAmount() / stage.getSprayRate();
      addResult("Coat Time for Stage" + label, "Calculated", "Time", time, 0.0, 0.0);
    }
  } else {
    if (givenAndNotZero(stage.getTime()) || stage.getSolutionAmount() != kNotGiven) {
      // A given amount decides the time ahead of a given time: 12 kg at 0.04 kg/s takes 300 s
      // whatever time was read.
      time = givenAndNotZero(stage.getSolutionAmount()) ? stage.getSolutionAmount() / stage.getSprayRate()
                                                        : stage.getTime();
    } else {
      addMessage(kMessageCoatTimeDefault, label);
      time = getDefault(kDefaultCoatTime);
      stage.setTime(time);
      addResult("Coat Time for Stage" + label, "Default", "Time", time, 0.0, 0.0);
    }
    for (int i = 0; i < position && i < stages_.getCount(); ++i) cumulative += amountSprayedBy(stages_[i]);
    if (cumulative > sprayedMass) {
      addMessage(kMessageAmountsOverrun);
      sprayLastStage(stage);
      return;
    }
  }
  sprayOverStage(stage, time, stage.getSprayRate());
  checkPanSpeed(stage);
}

// Sprays what the earlier stages left over, without regard to this stage's own amount. Also called
// by sprayStage for a stage that would overrun the total, so the stage need not be the last in the
// array.
void BatchCoatModel::sprayLastStage(StageSpec& stage) {
  const std::string label = stageLabel(stage);
  const double sprayedMass = sprayed_.getNonVaporMass();
  const int position = positionOf(stage) + 1;
  double previous = 0.0;
  // Stops short of the stage itself, unlike the sum in sprayStage, so 20 kg sprayed before it out
  // of 30 leaves 10.
  for (int i = 0; i + 1 < position && i < stages_.getCount(); ++i) previous += amountSprayedBy(stages_[i]);
  double remaining = 0.0;
  double time = 0.0;
  if (allAmountsGiven_) {
    if (solidsFraction_ > 0.0 && efficiency_ > 0.0 && sprayedMass > previous) {
      // A last stage without a spray rate cannot time its amount: the default rate does.
      if (!givenAndPositive(stage.getSprayRate())) {
        addMessage(kMessageSprayRateDefault, label);
        stage.setSprayRate(getDefault(kDefaultSprayRate));
        addResult("Coat Solution Spray Rate for Stage" + label, "Default", "MassFlowRate", stage.getSprayRate(), 0.0,
                  0.0);
      }
      remaining = sprayedMass - previous;
      time = remaining / stage.getSprayRate();
      addResult("Coat Time for Stage" + label, "Calculated", "Time", time, 0.0, 0.0);
    }
  } else {
    if (sprayedMass > previous) remaining = sprayedMass - previous;
    if (givenAndNotZero(stage.getTime()) || stage.getSprayRate() != kNotGiven) {
      // A rate fixes the time from the remainder; without one the stage's own time is kept and the
      // flow below follows from it.
      time = givenAndNotZero(stage.getSprayRate()) ? remaining / stage.getSprayRate() : stage.getTime();
    } else {
      addMessage(kMessageCoatTimeDefault, label);
      time = getDefault(kDefaultCoatTime);
      stage.setTime(time);
      addResult("Coat Time for Stage" + label, "Default", "Time", time, 0.0, 0.0);
    }
  }
  double massFlow = 0.0;
  // A remainder of up to 1e-9 kg is taken as rounding and gets no flow. Otherwise the flow is
  // remainder over time, 10 kg in 400 s giving 0.025 kg/s, so the stream carries exactly what was
  // left.
  if (remaining > 1e-9 && time > 0.0) {
    massFlow = remaining / time;
    addResult("Coat Solution Spray Rate for Stage" + label, "Calculated", "MassFlowRate", massFlow, 0.0, 0.0);
  }
  sprayOverStage(stage, time, massFlow);
  checkPanSpeed(stage);
}

void BatchCoatModel::sprayOverStage(StageSpec& stage, double time, double massFlow) {
  // Material moved over less than the shortest time overflows the balances: an error that
  // names the rate that made the time.
  if (massFlow > 0.0 && time > 0.0 && time < kShortestTime) {
    const std::string rate = formatGeneral(massFlow) + " kg/s";
    const std::string cause =
        stage.getGivenSprayRate() != kNotGiven
            ? "the spray rate of field 100040 of group " + std::to_string(stage.getGroupID()) + ", " + rate
            : "the default spray rate, " + rate;
    addMessage(kMessageSprayTooShort, trim(stageLabel(stage)), formatGeneral(time), cause);
    // The flag does not stop the stages that follow; calculate looks at it after runStages and
    // then discards all the streams.
    sprayTooShort_ = true;
    return;
  }
  Stream stream = createStreamWithoutVapor(removeVaporPhase(sprayed_));
  // Stages follow one another without a pause: after a first stage of 600 s, the second starts 600
  // s after the solution's time. The stage's own time is therefore added to duration_ only at the
  // end.
  const double start = solution_.getTime() + duration_;
  stream.setStartTime(start);
  stream.setEndTime(start + time);
  stream.setMassFlowRate(massFlow);
  stream.setFromUnits(EquipmentUnitList(solutionUnit()));
  stream.setToUnits(EquipmentUnitList(coaterUnit()));
  stream.setDescription(std::string("Coating Solution Stream from ") + (solutionUnit() ? solutionUnit()->getTag() : "") +
                        ".");
  streams_.add(stream);
  duration_ += time;
}

// Completes the states for a run that is given up. The solution's before state is already
// recorded, so one more makes its pair, and the coater gets both of its own. With duration_ at 0,
// before and after share the same time.
void BatchCoatModel::leaveAsItWas() {
  streams_.removeAll();
  sprayed_ = Contents();
  coatingLoss_ = Contents();
  duration_ = 0.0;
  contentsStates_.add(solution_);
  contentsStates_.add(initialCoater_);
  contentsStates_.add(initialCoater_);
}

void BatchCoatModel::checkPanSpeed(const StageSpec& stage) {
  const double speed = stage.getSpeed();
  EquipmentUnit* coater = coaterUnit();
  // Without a speed or a coater there is nothing to compare. Each limit is also skipped when it is
  // not given, and a speed equal to a limit raises no message.
  if (speed == kNotGiven || !coater) return;
  const double maximum = coater->getMaximumSpeed();
  const double minimum = coater->getMinimumSpeed();
  if (maximum != kNotGiven && speed > maximum) addMessage(kMessagePanTooFast, stageLabel(stage));
  if (minimum != kNotGiven && speed < minimum) addMessage(kMessagePanTooSlow, stageLabel(stage));
}

// Returns the gas for the whole run, already at its inlet temperature, and leaves the duty for
// heating or cooling it in heatDuty_. Needs the final duration_, with the post-coating time
// included.
Contents BatchCoatModel::heatDryingGas() {
  if (dryingGasMaterial_.getCompositionListInPhase(VAPOR).getCount() == 0) {
    // A material offered that is not all vapour was not taken: it has no gas to give.
    addMessage(gasOffered_ ? kMessageDryingGasWithoutVapor : kMessageNoDryingGas);
    dryingGasMaterial_ = defaultGas(kDefaultCoatingGas);
  }
  // The default material may have no vapour either; the run then goes on with empty gas.
  if (dryingGasMaterial_.getCompositionListInPhase(VAPOR).getCount() == 0) return Contents();
  Contents gas(dryingGasMaterial_);
  if (gasPressure_ != kNotGiven) gas.setPressure(gasPressure_);
  if (gasFlowRate_ == kNotGiven) {
    gasFlowRate_ = getDefault(kDefaultCoatingGasFlow);
    addResult("Drying Gas Volumetric Flowrate", "Default", "VolumeFlowRate", gasFlowRate_, 0.0, 0.0);
  }
  // The volume covers spraying and the time after it: 0.5 m3/s over 900 s is 450 m3. It is set
  // before the temperature changes, as the duty below needs the moles at the supply temperature.
  gas.setVolume(gasFlowRate_ * duration_);
  gas.setTime(initialCoater_.getTime());
  if (gasTemperature_ == kNotGiven) gasTemperature_ = gas.getTemperature();
  if (gasTemperature_ != gas.getTemperature())
    heatDuty_ = gas.getMoles() * gas.getHeatPerMole(gas.getTemperature(), gasTemperature_);
  // The utility is chosen while the gas still has its supply temperature; the target temperature
  // is passed separately. Equal temperatures need no utility.
  if (heatDuty_ != 0.0) chooseDryingGasUtility(gas);
  gas.setTemperature(gasTemperature_);
  return gas;
}

void BatchCoatModel::chooseDryingGasUtility(const Contents& dryingGas) {
  calculateUtilityUsage(coaterUnit(), &dryingGas, utility_.get(), chosenUtility_, heatDuty_, gasTemperature_,
                        initialCoater_.getTime(), duration_, 20, messages_, messageCodes_, 0.0, 0.0, kNotGiven);
}

// Brings the coater's condensed contents to the final moisture and keeps the liquid taken out in
// removedMoisture_. The gas already in the vessel is put back unchanged.
void BatchCoatModel::dry() {
  Contents wet = removeVaporPhase(vesselContents_);
  if (!(wet.getMoles() > 0.0)) return;
  wet = moveSolidsToSolidPhase(wet);
  if (finalMoisture_ == kNotGiven) {
    finalMoisture_ = getDefault(kDefaultCoatingMoisture);
    addResultRow("Final Percent Moisture", "Default", finalMoisture_, "");
  }
  Contents dried = formCakeAtMoisture(*this, wet, finalMoisture_);
  // Taken before the vapour is added to dried; afterwards the difference would no longer be the
  // moisture alone.
  removedMoisture_ = wet - dried;
  // Carries the gas over from the old contents, which the next line overwrites.
  addPhaseToContents(vesselContents_, dried, VAPOR, VAPOR);
  vesselContents_ = dried;
}

Stream BatchCoatModel::overTheRun(Stream stream, double moles) const {
  const double start = initialCoater_.getTime();
  stream.setStartTime(start);
  stream.setEndTime(start + duration_);
  // Divides by duration_, so callers must have checked that it is above 0, as addGasStream and
  // addLossStream do.
  stream.setMoleFlowRate(moles / duration_);
  return stream;
}

void BatchCoatModel::addGasStream(const Contents& material, const std::string& base, IEquipmentUnit* from,
                                  IEquipmentUnit* to, const TransferSpec* labels) {
  // Empty material or a run without duration adds no stream, so callers need not test for either.
  // Both units may be null and are then left out of the description.
  if (!(duration_ > 0.0) || !(material.getMoles() > 0.0)) return;
  Stream stream = overTheRun(createStreamFromContents(material), material.getMoles());
  stream.setFromUnits(EquipmentUnitList(from));
  stream.setToUnits(EquipmentUnitList(to));
  std::string text = base;
  if (from) text += " from " + from->getTag();
  if (to) text += " to " + to->getTag();
  stream.setDescription(text);
  if (labels) {
    stream.setUserLabel(labels->getStreamLabel());
    stream.setCompanyCode(labels->getStreamField100091());
    const long category = labels->getStreamField100092();
    stream.setStreamCategoryID(category == kMissingId ? 0 : static_cast<int>(category));
  }
  streams_.add(stream);
}

void BatchCoatModel::addLossStream(const Contents& loss, const std::string& base, double minimumMoles) {
  // The limit is passed in because the coating loss ignores traces up to 1e-9 while the product
  // loss counts any amount above 0. The stream names no destination, as the material leaves the
  // balance.
  if (!(loss.getMoles() > minimumMoles) || !(duration_ > 0.0)) return;
  EquipmentUnit* coater = coaterUnit();
  Stream stream = overTheRun(createStreamWithoutVapor(loss), loss.getMoles());
  stream.setFromUnits(EquipmentUnitList(coater));
  stream.setDescription(base + (coater ? " from " + coater->getTag() : std::string()) + ".");
  streams_.add(stream);
}

void BatchCoatModel::addRoutePair(const TransferSpec* route, const Contents& arriving) {
  if (!route || !route->getDestinationUnit()) return;
  Contents before = route->getFirstContents();
  // Contents that name no unit are given the destination, so that both states can be assigned to
  // it.
  if (!before.getEquipmentUnit()) before.setEquipmentUnit(route->getDestinationUnit());
  before.setTime(initialCoater_.getTime());
  Contents after = before;
  // With nothing arriving, the pair is still recorded and differs in time alone.
  if (duration_ > 0.0 && arriving.getMoles() > 0.0) after += arriving;
  after.setTime(before.getTime() + duration_);
  contentsStates_.add(before);
  contentsStates_.add(after);
}

// Lays out the outgoing side in one of two ways. With a separator, the outlet goes there and
// splits into a vapour stream to the exhaust and a liquid stream to the condenser route's
// destination; without one it goes to the exhaust whole. Must follow drying, losses and venting.
void BatchCoatModel::buildGasStreams(const Contents& dryingGas, const Stream& vented) {
  EquipmentUnit* coater = coaterUnit();
  addGasStream(dryingGas, "Drying gas stream", gasSourceUnit_, coater, nullptr);
  // The moisture left the product as vapour, so the outlet stream shows it in that phase, while
  // removedMoisture_ itself keeps its phases for the condensate below.
  const Contents moistureVapor = gatherPhasesIntoOne(removedMoisture_, VAPOR);
  Contents outlet = moistureVapor;
  if (vented.getTotalMoles() > 0.0) {
    // A vented stream with a source unit is gas leaving the coater and joins the moisture. One
    // without a source flows the other way and is recorded by itself.
    if (vented.getFromUnit()) {
      outlet = createContentsFromStream(vented) + moistureVapor;
    } else {
      streams_.add(vented);  // gas drawn in to bring the coater up to its vent pressure
    }
  }
  outlet.setTime(initialCoater_.getTime());
  IEquipmentUnit* separator = condenserRoute_ ? condenserRoute_->getFirstUnit100012() : nullptr;
  if (separator) {
    addGasStream(outlet, "Drying gas stream", coater, separator, nullptr);
    Contents gas = outlet;
    // The moisture is taken out again to leave the vented gas alone, which is then divided by
    // phase. All the removed moisture goes to the liquid, none to the vapour stream.
    if (moistureVapor.getMoles() > 0.0) gas -= moistureVapor;
    Contents vapor;
    replacePhaseContents(gas, vapor, VAPOR, VAPOR);
    Contents liquid;
    replacePhaseContents(gas, liquid, LIQUID1, LIQUID1);
    replacePhaseContents(gas, liquid, LIQUID2, LIQUID2);
    liquid += removedMoisture_;
    IEquipmentUnit* exhaust = exhaustRoute_ ? exhaustRoute_->getDestinationUnit() : nullptr;
    addGasStream(vapor, "Vapor stream", separator, exhaust, exhaustRoute_.get());
    addGasStream(liquid, "Liquid stream", separator, condenserRoute_->getDestinationUnit(), condenserRoute_.get());
    addLossStream(coatingLoss_, "Coating Solution loss stream", 1e-9);
    addLossStream(productLoss_, "Product loss stream", 0.0);
    auto* separatorUnit = dynamic_cast<EquipmentUnit*>(separator);
    // The separator keeps nothing of what passes through, so its two states differ in time alone.
    Contents held = unitContentsAtStart(separatorUnit, initialCoater_.getTime());
    Contents heldAfter = held;
    heldAfter.setTime(held.getTime() + duration_);
    contentsStates_.add(held);
    contentsStates_.add(heldAfter);
    addRoutePair(exhaustRoute_.get(), vapor);
    addRoutePair(condenserRoute_.get(), liquid);
    return;
  }
  IEquipmentUnit* exhaust = exhaustRoute_ ? exhaustRoute_->getDestinationUnit() : nullptr;
  addGasStream(outlet, "Drying gas stream", coater, exhaust, exhaustRoute_.get());
  // Reached only without a separator: a condenser route by itself cannot divide the outlet, so its
  // destination gets neither a stream nor states.
  if (condenserRoute_) addMessage(kMessageCondenserWithoutSeparator);
  addLossStream(coatingLoss_, "Coating Solution loss stream", 1e-9);
  addLossStream(productLoss_, "Product loss stream", 0.0);
  addRoutePair(exhaustRoute_.get(), outlet);
}

}  // namespace bw
