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
constexpr double kShareTolerance = 1e-10;
constexpr int kShareHalvings = 60;
constexpr int kAirDoublings = 60;
constexpr double kAirTolerance = 1e-9;  // of the air's amount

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

int BatchFluidBedDryModel::runCalculation() {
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
    // The air blown through the bed leaves again, or it would stay in the dryer unseen; with
    // no bed to warm it leaves as it came.
    addExhaustStream(start, air_.getTemperature());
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
  exhaust_ += gatherPhasesIntoOne(evaporated, VAPOR);
  const double leaving =
      exhaustTemperature(exhaust_, heatGained + airHeatDownTo(bedTemperature_, air_.getMoles()) - totalHeatDuty_);
  estimateExhaustTemperature(heatGained, leaving);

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
  addExhaustStream(start, leaving);

  if (service_) {
    service_->setStartTime(start);
    service_->setEndTime(start + duration_);
    service_->setEquipmentUnit(dryerUnit_);
    equipmentServices_.add(*service_);
  }
}

// J that `moles` kmol of the blown air give up cooling from their inlet state to `temperature`.
double BatchFluidBedDryModel::airHeatDownTo(double temperature, double moles) const {
  if (!(moles > 0.0)) return 0.0;
  Contents probe(createAir());
  probe.setMoles(1.0);
  const double inlet = air_.getMoles() > 0.0 ? air_.getTemperature() : meanInletTemperature();
  return moles * probe.getHeatPerMole(temperature, inlet);
}

// K at which the exhaust, leaving the bed at the bed temperature, holds `heatLeft` J more:
// n_ex h_ex(T_b -> T) = heatLeft. The bed temperature where no temperature does (a message
// says so).
double BatchFluidBedDryModel::exhaustTemperature(const Contents& exhaust, double heatLeft) const {
  Contents leaving(exhaust);
  leaving.setTemperature(bedTemperature_);
  if (!(leaving.getMoles() > 0.0) || !leaving.addHeat(heatLeft)) return bedTemperature_;
  return leaving.getTemperature();
}

// The bed temperature T where the air's heat and the gain warm (or cool) the bed:
// Q_bed(T0 -> T) = E + n h_air(T -> T_in). Only asked where the bed temperature is beyond them,
// so T lies below it; the search widens downward from the lowest temperature of the two.
double BatchFluidBedDryModel::commonBedTemperature(const Contents& first, double heatGained) const {
  const double start = first.getTemperature();
  const double moles = air_.getMoles();
  const auto surplus = [&](double t) { return first.getSensibleHeat(start, t) - heatGained - airHeatDownTo(t, moles); };
  double low = std::min(start, bedTemperature_);
  if (moles > 0.0) low = std::min(low, air_.getTemperature());
  for (int pass = 0; pass < 60 && surplus(low) > 0.0 && low > kLowestBedTemperature; ++pass)
    low = std::max(kLowestBedTemperature, low - std::max(10.0, bedTemperature_ - low));
  if (surplus(low) > 0.0) return low;
  bisectFromNonPositive(low, bedTemperature_, kBedTemperatureTolerance, kBedTemperatureHalvings, surplus);
  return low;
}

// Whether `airMoles` kmol of the blown air carry off `share` of the evaporated moisture: the
// heat they and the gain bring above the bed covers the bed's sensible heat and the share's
// latent heat (the exhaust leaves no colder than the bed), and the exhaust, at the one
// temperature its heat left gives it, is at most saturated there (GasSaturation.h).
bool BatchFluidBedDryModel::airCarries(const FluidBedDrying& drying, double share, double airMoles) const {
  const double heatLeft =
      drying.heatGained + airHeatDownTo(bedTemperature_, airMoles) - drying.sensible - share * drying.latent;
  if (heatLeft < 0.0) return false;
  Contents exhaust(createAir());
  exhaust.setMoles(airMoles);
  Contents vapour(drying.vapour);
  vapour.setMoles(drying.vapour.getMoles() * share);
  if (airMoles > 0.0)
    exhaust += vapour;
  else
    exhaust = vapour;
  if (!(exhaust.getMoles() > 0.0)) return true;
  const double temperature = exhaustTemperature(exhaust, heatLeft);
  return gasSaturation(exhaust, temperature, drying.pressure) <= 1.0;
}

// The air carries off what its heat (cooling towards the bed, the exhaust no colder than the
// bed) and its saturation at the temperature it leaves at allow; the rest of the moisture stays
// in the bed.
void BatchFluidBedDryModel::keepWhatTheAirCannotCarry(const Contents& first, double heatGained, Contents& held,
                                                      Contents& evaporated) {
  const double full = evaporated.getMoles();
  const double airMoles = air_.getMoles();
  FluidBedDrying drying;
  drying.heatGained = heatGained;
  drying.sensible = first.getSensibleHeat(first.getTemperature(), bedTemperature_);
  drying.latent = full > 0.0 ? full * evaporated.getHeatOfVaporization(bedTemperature_) : 0.0;
  if (full > 0.0) drying.vapour = gatherPhasesIntoOne(evaporated, VAPOR);
  drying.pressure = Contents(createAir()).getPressure();
  const double available = heatGained + airHeatDownTo(bedTemperature_, airMoles);

  double share = 1.0;
  if (drying.sensible > available) {
    const double aimed = bedTemperature_;
    bedTemperature_ = commonBedTemperature(first, heatGained);
    addMessage(kMessageBedNotWarmed, formatFixed(aimed, 2), formatFixed(bedTemperature_, 2));
    share = 0.0;
  } else if (full > 0.0 && !airCarries(drying, 1.0, airMoles)) {
    // The heat alone bounds the share at the bed temperature; saturation, where it binds, below it.
    share = drying.latent > available - drying.sensible ? (available - drying.sensible) / drying.latent : 1.0;
    if (!airCarries(drying, share, airMoles)) {
      double carried = 0.0;
      bisectFromNonPositive(carried, share, kShareTolerance * share, kShareHalvings,
                            [&](double s) { return airCarries(drying, s, airMoles) ? -1.0 : 1.0; });
      share = carried;
    }
  }
  if (!(full > 0.0) || share >= 1.0) return;

  share = std::max(0.0, share);
  Contents carried(evaporated);
  carried.setMoles(full * share);
  held += evaporated - carried;
  evaporated = carried;

  const double liquid = held.getPhaseMass(LIQUID1) + held.getPhaseMass(LIQUID2);
  const double nonVapour = held.getNonVaporMass();
  const double reached = nonVapour > 0.0 ? 100.0 * liquid / nonVapour : 0.0;
  // The air the whole target needs: from what its heat asks, doubled until it also holds the
  // vapour, then halved back to the least that does.
  Contents probe(createAir());
  probe.setMoles(1.0);
  const double perKmol = airHeatDownTo(bedTemperature_, 1.0);
  const double target = drying.sensible + drying.latent - heatGained;
  double enough = target > 0.0 ? (perKmol > 0.0 ? target / perKmol : kNotGiven) : 0.0;
  if (enough != kNotGiven && !airCarries(drying, 1.0, enough)) {
    double tooLittle = enough;
    enough = std::max({2.0 * enough, airMoles, 1e-6 * full});
    int doublings = 0;
    for (; doublings < kAirDoublings && !airCarries(drying, 1.0, enough); ++doublings) {
      tooLittle = enough;
      enough *= 2.0;
    }
    if (doublings == kAirDoublings) {
      enough = kNotGiven;
    } else {
      bisectFromNonPositive(enough, tooLittle, kAirTolerance * enough, kShareHalvings,
                            [&](double n) { return airCarries(drying, 1.0, n) ? -1.0 : 1.0; });
    }
  }
  if (enough == kNotGiven) {
    addMessage(kMessageNoAirCarries, formatGeneral(reached), formatGeneral(finalMoisture_));
    return;
  }
  const double m3PerKmol = probe.getVolume();
  addMessage(kMessageAirCarriesPart, formatGeneral(reached), formatGeneral(finalMoisture_),
             formatGeneral(enough * m3PerKmol), formatGeneral(airMoles * m3PerKmol));
}

// The estimate T_in,mean + (E - Q) / (n c_p) only screens out an exhaust below 0 K; the
// temperature reported is the one the exhaust leaves at, and the air takes it.
void BatchFluidBedDryModel::estimateExhaustTemperature(double heatGained, double leaving) {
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
  air_.setTemperature(leaving);
  addResult("Average Exhaust Temperature", "Calculated", "Temperature", leaving, 0.0, 0.0);
}

void BatchFluidBedDryModel::addExhaustStream(double start, double temperature) {
  if (!(exhaust_.getMoles() > 0.0) || !(duration_ > 0.0)) return;
  Stream stream = createVaporStream(exhaust_);
  stream.setFromUnits(EquipmentUnitList(dryerUnit_));
  stream.setStartTime(start);
  stream.setEndTime(start + duration_);
  stream.setMoleFlowRate(exhaust_.getMoles() / duration_);
  stream.setTemperature(temperature);
  stream.setDescription(getStreamDescription(dryerUnit_, nullptr, kEvaporatedKind));
  streams_.add(stream);
}

}  // namespace bw
