#include "operations/solids/BatchFluidBedDryModel.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "equipment/EquipmentUnit.h"
#include "foundation/EquipmentUnitList.h"
#include "foundation/MaterialHelpers.h"
#include "operations/framework/HeatLoss.h"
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
    // The air blown through the bed leaves again, or it would stay in the dryer unseen.
    addExhaustStream(start);
    return;
  }

  const double heatGained =
      computeHeatLoss(*this, heatLossRate_, duration_, referenceArea_, dryerUnit_, kMessageBedWithoutArea);
  if (heatGained != 0.0) addResult("Heat Loss", "Calculated", "Energy", heatGained, 0.0, 0.0);

  Contents evaporated;
  evaporateMoisture(held, evaporated);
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
