#include "operations/solids/BatchFluidBedDryModel.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "equipment/EquipmentUnit.h"
#include "foundation/Bisection.h"
#include "foundation/EquipmentUnitList.h"
#include "foundation/MaterialHelpers.h"
#include "foundation/TextHelpers.h"
#include "operations/framework/HeatLoss.h"
#include "operations/solids/GasSaturation.h"
#include "submodels/material/CakeAtMoisture.h"

namespace bw {

namespace {

constexpr long kDefaultStageTime = 247;
constexpr long kDefaultInletAirFlow = 248;
constexpr long kDefaultInletAirTemperature = 249;
constexpr long kDefaultBedTemperature = 250;
constexpr long kDefaultBedMoisture = 252;
constexpr int kMostFluidBedStages = 5;

constexpr long kMessageNothingToDry = 10000002;
constexpr long kMessageBedWithoutArea = 10000308;
constexpr long kMessageExhaustBelowZero = 10000503;
constexpr long kMessageNoStages = 10000517;
constexpr long kMessageStageValueInvalid = 10000524;
constexpr long kMessageStageWithoutTime = 10000526;
constexpr long kMessageBedDriedOverNoTime = 10000912;
constexpr long kMessageAirCarriesPart = 10000970;
constexpr long kMessageNoAirCarries = 10000971;
constexpr long kMessageBedNotWarmed = 10000972;

constexpr double kLowestBedTemperature = 1.0;  // K
constexpr double kBedTemperatureTolerance = 1e-6;  // K
constexpr int kBedTemperatureHalvings = 200;

constexpr int kInletAirKind = 18;
constexpr int kExhaustKind = 5;
constexpr int kProductLossKind = 16;
constexpr int kEvaporatedKind = 17;

std::string fluidBedStageLabel(int number) {
  char text[16];
  std::snprintf(text, sizeof text, "%3i", number);
  return text;
}

std::string numberText(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", value);
  return text;
}

}  // namespace

BatchFluidBedDryModel::BatchFluidBedDryModel(const Contents& initial) : air_(createAir()) {
  contentsStates_.add(initial);
  duration_ = 0.0;
  finalMoisture_ = getDefault(kDefaultBedMoisture);
  air_.setMoles(0.0);
}

BatchFluidBedDryModel::~BatchFluidBedDryModel() = default;

void BatchFluidBedDryModel::setPercentRetained(double percent) {
  if (percent >= 0.0 && percent <= 100.0) percentRetained_ = percent;
}

void BatchFluidBedDryModel::setService(const EquipmentServiceSpec& service) {
  service_ = std::make_unique<EquipmentServiceSpec>(service);
}

void BatchFluidBedDryModel::setExtraTime(double time) {
  if (time > 0.0 && time != kNotGiven) extraTime_ = time;
}

void BatchFluidBedDryModel::setOutletSpec(const TransferSpec& spec) { outletSpec_ = std::make_unique<TransferSpec>(spec); }

void BatchFluidBedDryModel::setHeatLossRate(double rate) {
  if (rate != kNotGiven && std::isfinite(rate)) heatLossRate_ = rate;
}

void BatchFluidBedDryModel::setReferenceArea(double area) {
  if (area > 0.0 && area != kNotGiven) referenceArea_ = area;
}

int BatchFluidBedDryModel::run() {
  calculate();
  createVentStreams(0, 0.0, nullptr);
  return 0;
}

StageSpec BatchFluidBedDryModel::computeStage(StageSpec& stage) {
  const std::string label = fluidBedStageLabel(stage.getStageNumber());
  double time = stage.getTime();
  if (time == kNotGiven) {
    // The record keeps its time not given; only this run takes the default.
    addMessage(kMessageStageWithoutTime, label);
    time = getDefault(kDefaultStageTime);
    addResult("Drying Time for Stage" + label, "Default", "Time", time, 0.0, 0.0);
  }
  if (stage.getInletAirFlowRate() == kNotGiven) {
    stage.setInletAirFlowRate(getDefault(kDefaultInletAirFlow));
    addResult("Inlet Air Volumetric Flowrate for Stage" + label, "Default", "VolumeFlowRate",
              stage.getInletAirFlowRate(), 0.0, 0.0);
  }
  // A negative or non-finite value would take air out of the balance (or the sum of the
  // times below the time the other stages blew): named, and taken as 0.
  if (!(time >= 0.0 && std::isfinite(time))) {
    addMessage(kMessageStageValueInvalid, label, "drying time", numberText(time));
    time = 0.0;
  }
  double flow = stage.getInletAirFlowRate();
  if (!(flow >= 0.0 && std::isfinite(flow))) {
    addMessage(kMessageStageValueInvalid, label, "inlet air flow rate", numberText(flow));
    flow = 0.0;
  }
  Contents stageAir(createAir());
  stageAir.setVolume(time * flow);
  if (stage.getBedTemperature() == kNotGiven) {
    stage.setBedTemperature(getDefault(kDefaultBedTemperature));
    addResult("Bed Temperature for Stage" + label, "Default", "Temperature", stage.getBedTemperature(), 0.0, 0.0);
  }
  if (stage.getInletAirTemperature() == kNotGiven) {
    stage.setInletAirTemperature(getDefault(kDefaultInletAirTemperature));
    addResult("Inlet Air Temperature for Stage" + label, "Default", "Temperature", stage.getInletAirTemperature(),
              0.0, 0.0);
  }
  stageAir.setTemperature(stage.getInletAirTemperature());
  const double start = contentsStates_[0].getTime() + duration_;
  if (stageAir.getMoles() > 0.0 && time > 0.0) streams_.add(createAirStream(stageAir, start, time, true));
  duration_ += time;
  exhaust_ += stageAir;
  air_ += stageAir;
  lastBedTemperature_ = stage.getBedTemperature();
  return stage;
}

Stream BatchFluidBedDryModel::createAirStream(const Contents& air, double start, double time, bool inlet) const {
  Stream stream = createStreamFromContents(air);
  stream.setTemperature(air.getTemperature());
  stream.setStartTime(start);
  stream.setEndTime(start + time);
  if (time > 0.0) stream.setMoleFlowRate(air.getMoles() / time);
  if (inlet) {
    stream.setDescription(getStreamDescription(nullptr, dryerUnit_, kInletAirKind));
    stream.setToUnits(EquipmentUnitList(dryerUnit_));
  } else {
    stream.setDescription(getStreamDescription(dryerUnit_, nullptr, kExhaustKind));
    stream.setFromUnits(EquipmentUnitList(dryerUnit_));
  }
  return stream;
}

void BatchFluidBedDryModel::evaporateMoisture(Contents& solids, Contents& evaporated) {
  Contents wet = removeVaporPhase(solids);
  if (!(wet.getMoles() > 0.0)) return;
  wet = moveSolidsToSolidPhase(wet);
  Contents cake = formCakeAtMoisture(*this, wet, finalMoisture_);
  evaporated += wet;
  evaporated -= cake;
  addPhaseToContents(solids, cake, VAPOR, VAPOR);
  solids = cake;
}

void BatchFluidBedDryModel::runStages() {
  if (numberOfStages_ == kNotGiven && stages_.isEmpty()) {
    addMessage(kMessageNoStages);
    numberOfStages_ = 1.0;
    StageSpec stage;
    stage.setTime(getDefault(kDefaultStageTime));
    stage.setStageNumber(1);
    addResult("Drying Time", "Default", "Time", stage.getTime(), 0.0, 0.0);
    stages_.add(computeStage(stage));
    return;
  }
  // Positions past the records run default stages that join the list; the bound is fixed
  // before the list grows.
  const int records = stages_.getCount();
  int runs = records;
  if (numberOfStages_ != kNotGiven) {
    runs = 0;
    while (runs < kMostFluidBedStages && runs < numberOfStages_) ++runs;
  }
  for (int j = 0; j < runs; ++j) {
    if (j < records) {
      computeStage(stages_[j]);
    } else {
      StageSpec stage;
      stage.setStageNumber(j + 1);
      stages_.add(computeStage(stage));
    }
  }
}

double BatchFluidBedDryModel::meanInletTemperature() const {
  if (stages_.isEmpty()) return getDefault(kDefaultInletAirTemperature);
  double sum = 0.0;
  for (const StageSpec& stage : stages_)
    sum += stage.getInletAirTemperature() == kNotGiven ? getDefault(kDefaultInletAirTemperature)
                                                       : stage.getInletAirTemperature();
  return sum / stages_.getCount();
}

void BatchFluidBedDryModel::calculate() {
  const Contents& first = contentsStates_[0];
  const double start = first.getTime();
  Contents held = removeVaporPhase(first);
  runStages();
  if (extraTime_ > 1e-9) duration_ += extraTime_;
  bedTemperature_ = lastBedTemperature_ == kNotGiven ? getDefault(kDefaultBedTemperature) : lastBedTemperature_;

  if (held.getMoles() < 1e-9 || !(duration_ > 0.0)) {
    if (held.getMoles() < 1e-9)
      addMessage(kMessageNothingToDry);
    else
      addMessage(kMessageBedDriedOverNoTime, "the fluid-bed drying");
    Contents after = first;
    after.addTime(duration_);
    contentsStates_.add(after);
    // The air blown through the bed leaves again, or it would stay in the dryer unseen.
    addExhaustStream(start);
    return;
  }

  const double heatGained =
      computeHeatLoss(*this, heatLossRate_, duration_, referenceArea_, dryerUnit_, kMessageBedWithoutArea);
  if (heatGained != 0.0) addResult("Heat Loss", "Calculated", "Energy", heatGained, 0.0, 0.0);

  Contents evaporated;
  evaporateMoisture(held, evaporated);
  keepWhatTheAirCannotCarry(first, heatGained, held, evaporated);
  held.setTemperature(bedTemperature_);
  totalHeatDuty_ = first.getSensibleHeat(first.getTemperature(), bedTemperature_);
  if (evaporated.getMoles() > 0.0)
    totalHeatDuty_ += evaporated.getMoles() * evaporated.getHeatOfVaporization(bedTemperature_);
  addResult("Total Heat Duty Required for Drying", "Calculated", "Energy", totalHeatDuty_, 0.0, 0.0);
  estimateExhaustTemperature(heatGained);

  if (percentRetained_ == kNotGiven) percentRetained_ = 100.0;
  Contents product = removeVaporPhase(held);
  Contents loss = product;
  loss.setMoles(product.getMoles() * (100.0 - percentRetained_) / 100.0);
  loss.setTemperature(bedTemperature_);
  product.setMoles(product.getMoles() * percentRetained_ / 100.0);
  product.setTime(start + duration_);
  addPhaseToContents(first, product, VAPOR, VAPOR);
  product.setTemperature(bedTemperature_);
  product.setEquipmentUnit(first.getEquipmentUnit());
  contentsStates_.add(product);

  if (loss.getMoles() > 0.0) {
    Stream stream = createStreamWithoutVapor(loss);
    stream.setFromUnits(EquipmentUnitList(dryerUnit_));
    stream.setMoleFlowRate(loss.getMoles() / duration_);
    stream.setStartTime(start);
    stream.setEndTime(start + duration_);
    stream.setDescription(getStreamDescription(dryerUnit_, nullptr, kProductLossKind));
    streams_.add(stream);
  }
  exhaust_ += gatherPhasesIntoOne(evaporated, VAPOR);
  addExhaustStream(start);

  if (service_) {
    service_->setStartTime(start);
    service_->setEndTime(start + duration_);
    service_->setEquipmentUnit(dryerUnit_);
    equipmentServices_.add(*service_);
  }
}

// The air's heat J: cooling from its inlet state to `temperature`, per kmol of it.
double BatchFluidBedDryModel::airHeatPerKmolDownTo(double temperature) const {
  Contents probe(createAir());
  probe.setMoles(1.0);
  const double inlet = air_.getMoles() > 0.0 ? air_.getTemperature() : meanInletTemperature();
  return probe.getHeatPerMole(temperature, inlet);
}

// The bed temperature T where the air's heat and the gain warm (or cool) the bed:
// Q_bed(T0 -> T) = E + n h_air(T -> T_in). Only asked where the bed temperature is beyond them,
// so T lies below it; the search widens downward from the lowest temperature of the two.
double BatchFluidBedDryModel::commonBedTemperature(const Contents& first, double heatGained) const {
  const double start = first.getTemperature();
  const double moles = air_.getMoles();
  const auto surplus = [&](double t) {
    return first.getSensibleHeat(start, t) - heatGained - moles * airHeatPerKmolDownTo(t);
  };
  double low = std::min(start, bedTemperature_);
  if (moles > 0.0) low = std::min(low, air_.getTemperature());
  for (int pass = 0; pass < 60 && surplus(low) > 0.0 && low > kLowestBedTemperature; ++pass)
    low = std::max(kLowestBedTemperature, low - std::max(10.0, bedTemperature_ - low));
  if (surplus(low) > 0.0) return low;
  bisectFromNonPositive(low, bedTemperature_, kBedTemperatureTolerance, kBedTemperatureHalvings, surplus);
  return low;
}

// The air carries off what its heat (cooling to the bed, the exhaust no colder than the bed)
// and its saturation at the bed temperature allow; the rest of the moisture stays in the bed.
void BatchFluidBedDryModel::keepWhatTheAirCannotCarry(const Contents& first, double heatGained, Contents& held,
                                                      Contents& evaporated) {
  const double full = evaporated.getMoles();
  const double airMoles = air_.getMoles();
  const double perKmol = airHeatPerKmolDownTo(bedTemperature_);  // J/kmol of air
  const double available = heatGained + airMoles * perKmol;
  const double sensible = first.getSensibleHeat(first.getTemperature(), bedTemperature_);
  const double latent = full > 0.0 ? full * evaporated.getHeatOfVaporization(bedTemperature_) : 0.0;
  // The vapour of the whole target leaves with n_air of air at most saturated at the bed:
  // s a / (n_air + s n) <= 1, a = n S(vapour alone), a share s of the n kmol evaporating.
  Contents probe(createAir());
  const double pressure = probe.getPressure();
  const double condensing =
      full > 0.0 ? full * gasSaturation(gatherPhasesIntoOne(evaporated, VAPOR), bedTemperature_, pressure) : 0.0;
  const bool saturates = condensing > full;

  double share = 1.0;
  if (sensible > available) {
    const double aimed = bedTemperature_;
    bedTemperature_ = commonBedTemperature(first, heatGained);
    addMessage(kMessageBedNotWarmed, formatFixed(aimed, 2), formatFixed(bedTemperature_, 2));
    share = 0.0;
  } else if (latent > available - sensible) {
    share = (available - sensible) / latent;
  }
  if (saturates) share = std::min(share, airMoles / (condensing - full));
  if (!(full > 0.0) || share >= 1.0) return;

  share = std::max(0.0, share);
  Contents carried(evaporated);
  carried.setMoles(full * share);
  held += evaporated - carried;
  evaporated = carried;

  const double liquid = held.getPhaseMass(LIQUID1) + held.getPhaseMass(LIQUID2);
  const double nonVapour = held.getNonVaporMass();
  const double reached = nonVapour > 0.0 ? 100.0 * liquid / nonVapour : 0.0;
  // The air the whole target needs: enough heat above the bed and enough to hold the vapour.
  const double target = sensible + latent - heatGained;
  double needed = 0.0;  // kmol
  if (target > 0.0) needed = perKmol > 0.0 ? target / perKmol : kNotGiven;
  if (saturates && needed != kNotGiven) needed = std::max(needed, condensing - full);
  if (needed == kNotGiven) {
    addMessage(kMessageNoAirCarries, formatGeneral(reached), formatGeneral(finalMoisture_));
    return;
  }
  probe.setMoles(1.0);
  const double m3PerKmol = probe.getVolume();
  addMessage(kMessageAirCarriesPart, formatGeneral(reached), formatGeneral(finalMoisture_),
             formatGeneral(needed * m3PerKmol), formatGeneral(airMoles * m3PerKmol));
}

// T_out = T_in,mean + (E - Q) / (n c_p); none without air or its heat capacity.
void BatchFluidBedDryModel::estimateExhaustTemperature(double heatGained) {
  const double moles = air_.getMoles();
  const double heatCapacity = moles > 0.0 ? air_.getHeatCapacity() : 0.0;
  if (!(moles > 0.0) || !(heatCapacity > 0.0) || !std::isfinite(heatCapacity)) return;
  const double estimate = meanInletTemperature() + (heatGained - totalHeatDuty_) / moles / heatCapacity;
  if (estimate < 0.0) {
    char text[32];
    std::snprintf(text, sizeof text, "%6.1f", estimate);
    addMessage(kMessageExhaustBelowZero, text, " K ");
    return;
  }
  if (air_.addHeat(heatGained - totalHeatDuty_))
    addResult("Average Exhaust Temperature", "Calculated", "Temperature", air_.getTemperature(), 0.0, 0.0);
}

void BatchFluidBedDryModel::addExhaustStream(double start) {
  if (!(exhaust_.getMoles() > 0.0) || !(duration_ > 0.0)) return;
  Stream stream = createVaporStream(exhaust_);
  stream.setFromUnits(EquipmentUnitList(dryerUnit_));
  stream.setStartTime(start);
  stream.setEndTime(start + duration_);
  stream.setMoleFlowRate(exhaust_.getMoles() / duration_);
  stream.setTemperature(bedTemperature_);
  stream.setDescription(getStreamDescription(dryerUnit_, nullptr, kEvaporatedKind));
  streams_.add(stream);
}

}  // namespace bw
