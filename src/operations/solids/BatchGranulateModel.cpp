/*
 * Works out one granulation pass and records its streams, vessel states and utilities. calculate
 * sets the order: the portion fixes the time, the charges may stretch it, and only then are the
 * gas volume, heat terms and flow rates worked out, as they all depend on duration_. Portion,
 * charges and gas are mixed into one contents, which is heated and dried; the product is split
 * into retained and lost parts, while the gas and the removed moisture leave by routeGas. Unset
 * inputs are filled in by the step that first needs them, which also stores the default in the
 * member.
 */
#include "operations/solids/BatchGranulateModel.h"

#include <cmath>

#include "equipment/EquipmentUnit.h"
#include "foundation/EquipmentUnitList.h"
#include "foundation/MaterialHelpers.h"
#include "foundation/NumericHelpers.h"
#include "operations/framework/TransferPortion.h"
#include "operations/solids/BatchMillModel.h"
#include "operations/solids/SolidsModelSteps.h"
#include "operations/solids/SolidsStream.h"
#include "operations/transfer/UnitContentsAtStart.h"
#include "submodels/material/CakeAtMoisture.h"

namespace bw {

namespace {

constexpr long kDefaultGranulationGasFlow = 56;
constexpr long kDefaultGranulationTime = 169;

constexpr long kMessageChargesOutlastGranulation = 10000006;
constexpr long kMessageGranulatorWithoutArea = 10000308;
constexpr long kMessageNoGranulesMedian = 10000370;
constexpr long kMessageGranulatorCondenserWithoutUnit = 10000372;
constexpr long kMessageGranulationTimeDefault = 10000386;

// a + b, where either may hold nothing (an empty contents has no material to add).
Contents granulatorSum(const Contents& a, const Contents& b) {
  // The negated comparison also treats a NaN amount as nothing. With both empty the first test
  // returns a, so the sum is empty too.
  if (!(b.getMoles() > 0.0)) return a;
  if (!(a.getMoles() > 0.0)) return b;
  return a + b;
}

}  // namespace

BatchGranulateModel::BatchGranulateModel() = default;

BatchGranulateModel::~BatchGranulateModel() = default;

// A refused value leaves the field as it was. On a new model the flow, pressure and temperature
// fields then stay at 1e35, which later steps test for before they use a default.
void BatchGranulateModel::setGranulationTime(double time) { if (usable(time)) duration_ = time; }
void BatchGranulateModel::setTransferFlowRate(double rate) { if (usable(rate)) transferFlowRate_ = rate; }
void BatchGranulateModel::setGasVolumetricFlow(double flow) { if (usable(flow)) gasVolumetricFlow_ = flow; }
void BatchGranulateModel::setGasPressure(double pressure) { if (usable(pressure)) gasPressure_ = pressure; }
void BatchGranulateModel::setGasTemperature(double temperature) {
  if (usable(temperature)) gasTemperature_ = temperature;
}
void BatchGranulateModel::setPressure(double pressure) { if (pressure != kNotGiven) pressure_ = pressure; }
void BatchGranulateModel::setAverageParticleSize(double size) {
  if (size >= 0.0 && size < kNotGiven) averageParticleSize_ = size;
}
// Both ends are allowed: 0 dries fully and 100 is accepted. NaN and 1e35 fail the range test, so
// they never replace a value.
void BatchGranulateModel::setFinalMoisture(double percent) {
  if (percent >= 0.0 && percent <= 100.0) finalMoisture_ = percent;
}
void BatchGranulateModel::setPercentRetained(double percent) {
  if (percent >= 0.0 && percent <= 100.0) percentRetained_ = percent;
}
void BatchGranulateModel::setDryingGasMaterial(const Material& material) {
  // The comparison is exact, so a material with a vapour fraction of 0.999 is refused.
  if (material.getPhaseFraction(VAPOR) == 1.0) dryingGas_ = material;
}

int BatchGranulateModel::runCalculation() {
  calculate();
  createVentStreams(0, 0.0, nullptr);
  return 0;
}

void BatchGranulateModel::findGranulationTime(const Contents& portion) {
  if (duration_ != kNotGiven) return;
  if (transferFlowRate_ != kNotGiven) {
    const double rate = convertUserToInternalUnits(transferFlowRateUnit_, transferFlowRate_,
                                                   input_.getTransferMolecularWeight(), input_.getTransferDensity());
    const double time = portion.getMoles() / rate;
    duration_ = std::isfinite(time) && time > 0.0 ? time : 0.0;
    return;
  }
  duration_ = getDefault(kDefaultGranulationTime);
  addMessage(kMessageGranulationTimeDefault);
  addResult("Granulation Time", "Default", "Time", duration_, 0.0, 0.0);
}

// chargeSolidsUnit works on the model's vesselContents_, so the granules are placed there before
// the call and copied back after it. If the portion takes 600 s and the charges 900 s, duration_
// becomes 900, while calculate keeps 600 as the transfer time.
void BatchGranulateModel::chargeGranulator(Contents& granules, ChargeResults& feed) {
  if (chargeList_.isEmpty()) return;
  vesselContents_ = granules;
  const double feedTime = chargeSolidsUnit(*this, feed);
  granules = vesselContents_;
  if (feedTime > duration_) {
    duration_ = feedTime;
    addMessage(kMessageChargesOutlastGranulation);
  }
}

// Returns the gas as it enters the granulator, at inlet temperature. The steps are ordered:
// pressure before volume, because the amount follows from the volume at the gas's state, and
// heating after it, because the flow is meant at the gas's own temperature.
Contents BatchGranulateModel::takeDryingGas() {
  if (dryingGas_.getCompositionListInPhase(VAPOR).getCount() == 0) return Contents();
  Contents gas(dryingGas_);
  if (gasPressure_ != kNotGiven) gas.setPressure(gasPressure_);
  if (gasVolumetricFlow_ == kNotGiven) {
    gasVolumetricFlow_ = getDefault(kDefaultGranulationGasFlow);
    addResult("Drying Gas Volumetric Flowrate", "Default", "VolumeFlowRate", gasVolumetricFlow_, 0.0, 0.0);
  }
  gas.setTime(startTime_);
  // The gas is heated on its way from the source vessel's side: the search starts there.
  gas.setEquipmentUnit(input_.getEquipmentUnit());
  // For example, 3600 s at 0.5 m3/s gives 1800 m3.
  gas.setVolume(duration_ * gasVolumetricFlow_);
  // Without an inlet temperature the gas keeps its own, so the duty stays 0 and no utility is
  // sought.
  if (gasTemperature_ == kNotGiven) gasTemperature_ = gas.getTemperature();
  if (gasTemperature_ != gas.getTemperature())
    gasHeatingDuty_ = gas.getHeatPerMole(gas.getTemperature(), gasTemperature_) * gas.getMoles();
  // The duty is negative when the inlet temperature lies below the gas's own; the absolute value
  // lets that case look for a utility too. The gas is passed on still unheated and takes its new
  // temperature only afterwards.
  if (std::fabs(gasHeatingDuty_) > 0.0) heatDryingGas(gas);
  gas.setTemperature(gasTemperature_);
  gas.setEquipmentUnit(granulator_);
  return gas;
}

void BatchGranulateModel::heatDryingGas(const Contents& gas) {
  BatchMillModel::sizeUtility(*this, gas, utility_.get(), usedUtility_, gasHeatingDuty_, gasTemperature_, duration_,
                              startTime_);
  // The search may leave usedUtility_ null, so it is tested here and again in calculate before it
  // is recorded.
  if (usedUtility_) usedUtility_->setEquipmentUnit(granulator_);
}

// Dries only the non-vapour part and returns what was removed, still in the phases it had in the
// wet granules. With nothing but vapour present it returns empty contents and leaves the granules
// as they were.
Contents BatchGranulateModel::dry(Contents& granules) {
  Contents wet = removeVaporPhase(granules);
  if (!(wet.getMoles() > 0.0)) return Contents();
  wet = moveSolidsToSolidPhase(wet);
  if (finalMoisture_ == kNotGiven) {
    finalMoisture_ = 0.0;
    addResultRow("Final Percent Moisture", "Default", 0.0, "");
  }
  Contents dried = formCakeAtMoisture(*this, wet, finalMoisture_);
  const Contents removed = wet - dried;
  // The vapour set aside above is put back from the old granules, so this must come before they
  // are overwritten.
  addPhaseToContents(granules, dried, VAPOR, VAPOR);
  granules = dried;
  return removed;
}

// Reporting only: the given average size changes no stream, and the median comes from the size
// classes alone.
void BatchGranulateModel::reportSizes() {
  if (averageParticleSize_ != kNotGiven)
    addResult("Average Particle Size", "Defined", "Length", averageParticleSize_, 0.0, 0.0);
  if (sizes_.isEmpty()) return;
  const double dp50 = getMedianParticleSize(sizes_);
  if (dp50 > 0.0) {
    addResult("Average Particle Size (dp50 value)", "Calculated", "Length", dp50, 0.0, 0.0);
  } else {
    addMessage(kMessageNoGranulesMedian);
  }
}

void BatchGranulateModel::calculate() {
  startTime_ = input_.getTime();
  Contents portion = takeTransferPortion(*this, input_, feedTransfer_, PortionMessages::TagOnly);
  findGranulationTime(portion);
  // The transfer runs over the granulation time, even where the charges outlast it.
  const double transferTime = duration_;
  // This comes before the granules are copied from the portion, so that a portion held back over
  // no time does not reach the granulator either.
  holdOverNoTime(*this, portion, transferTime, "the granulation");

  Contents granules = portion;
  granules.setEquipmentUnit(granulator_);
  ChargeResults feed;
  chargeGranulator(granules, feed);

  // The gas flows over the duration as the charges left it, so longer charging also means more
  // gas.
  const Contents gas = duration_ > 0.0 ? takeDryingGas() : Contents();
  granules = granulatorSum(granules, gas);
  addSolidsHeatTerms(*this, granules, feed.streams, heat_, duration_, granulator_, kMessageGranulatorWithoutArea);
  const Contents removed = dry(granules);

  // The vapour is dropped here because the gas leaves by its own route; keeping it would count it
  // in the product as well.
  Contents product = removeVaporPhase(granules);
  if (!sizes_.isEmpty() && product.getMoles() > 0.0) setNormalizedPhaseSizeDistribution(product, SOLID, sizes_);
  reportSizes();
  const double retained = percentRetained_ == kNotGiven ? 100.0 : percentRetained_;
  // The loss is taken from the full amount before product is reduced. With 95 percent retained, 20
  // kmol splits into 1 kmol lost and 19 kmol of product.
  Contents loss = product;
  loss.setMoles(product.getMoles() * (100.0 - retained) / 100.0);
  product.setMoles(product.getMoles() * retained / 100.0);

  auto* source = dynamic_cast<EquipmentUnit*>(input_.getEquipmentUnit());
  if (input_.getMoles() > 0.0) {
    contentsStates_.add(input_);
    Contents after = input_ - portion;
    // The source's second state is dated at the end of the transfer, which may be earlier than the
    // end of the granulation.
    after.setTime(startTime_ + transferTime);
    contentsStates_.add(after);
  }
  if (portion.getMoles() > 0.0)
    streams_.add(makeSolidsStream(portion, "Transfer stream", source, granulator_, startTime_, transferTime,
                                  &feedTransfer_));
  const Contents nothing;
  recordMachinePassage(*this, MachinePassage{nothing, nothing, product, loss, granulator_, feedTransfer_,
                                             productTransfer_, nullptr, duration_});
  streams_.append(feed.streams);
  contentsStates_.append(feed.sources);
  contentsStates_.append(feed.passThroughs);
  contentsStates_.append(feed.filters);
  routeGas(gas, removed);
  if (usedUtility_) utilities_.add(*usedUtility_);
  utilities_.append(feed.utilities);
}

void BatchGranulateModel::routeGas(const Contents& gas, const Contents& removed) {
  // The moisture is turned wholly into vapour for the exhaust only; removed itself keeps its
  // liquid phases for the condenser split below.
  const Contents vapour = removed.getMoles() > 0.0 ? gatherPhasesIntoOne(removed, VAPOR) : Contents();
  const Contents exhaust = granulatorSum(gas, vapour);
  addGasStream(gas, "Drying gas stream", gasSource_, granulator_, nullptr);
  IEquipmentUnit* gasDestination = gasOutlet_ ? gasOutlet_->getDestinationUnit() : nullptr;
  IEquipmentUnit* condenserUnit = condenser_ ? condenser_->getFirstUnit100012() : nullptr;
  if (!condenserUnit) {
    addGasStream(exhaust, "Drying gas stream", granulator_, gasDestination, gasOutlet_.get());
    // The message is for a condenser record that names no unit; with no record at all the gas goes
    // straight to the outlet silently.
    if (condenser_) addMessage(kMessageGranulatorCondenserWithoutUnit);
    if (gasOutlet_) addReceivedPair(contentsStates_, *gasOutlet_, exhaust, duration_);
    return;
  }
  addGasStream(exhaust, "Drying gas stream", granulator_, condenserUnit, nullptr);
  // A fixed split: the gas goes on as vapour, the removed moisture is caught as liquid.
  const Contents passing = granulatorSum(gas, removed);
  Contents gasOn;
  replacePhaseContents(passing, gasOn, VAPOR, VAPOR);
  Contents caught;
  replacePhaseContents(passing, caught, LIQUID1, LIQUID1);
  replacePhaseContents(passing, caught, LIQUID2, LIQUID2);
  addGasStream(gasOn, "Vapor stream", condenserUnit, gasDestination, gasOutlet_.get());
  addGasStream(caught, "Liquid stream", condenserUnit, condenser_->getDestinationUnit(), condenser_.get());
  // The condenser unit gets the same contents at the start and at the end, only the time moved on,
  // since all that enters it leaves in the two streams.
  Contents held = unitContentsAtStart(dynamic_cast<EquipmentUnit*>(condenserUnit), startTime_);
  contentsStates_.add(held);
  held.addTime(duration_);
  contentsStates_.add(held);
  if (gasOutlet_) addReceivedPair(contentsStates_, *gasOutlet_, gasOn, duration_);
  // No null test is needed for condenser_ here, because condenserUnit could only have come from
  // it.
  addReceivedPair(contentsStates_, *condenser_, caught, duration_);
}

void BatchGranulateModel::addGasStream(const Contents& material, const std::string& base, IEquipmentUnit* from,
                                       IEquipmentUnit* to, const TransferSpec* labels) {
  // The guard drops empty streams and also protects the division below from a zero duration.
  if (!(duration_ > 0.0) || !(material.getMoles() > 0.0)) return;
  Stream stream = createStreamFromContents(material);
  routeSolidsStream(stream, base, dynamic_cast<EquipmentUnit*>(from), dynamic_cast<EquipmentUnit*>(to), startTime_,
                    duration_, labels);
  // The gas-side texts close without a full stop.
  std::string description = stream.getDescription();
  // pop_back needs a non-empty text, so it must follow routeSolidsStream, which describes the
  // stream.
  description.pop_back();
  stream.setDescription(description);
  // The whole amount is spread evenly over the duration: 36 kmol over 1800 s is 0.02 kmol/s.
  stream.setMoleFlowRate(material.getMoles() / duration_);
  streams_.add(stream);
}

}  // namespace bw
