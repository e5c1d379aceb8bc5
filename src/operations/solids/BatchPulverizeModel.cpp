/*
 * Balances mass and energy for one pulverizing. The setters keep usable inputs and leave the rest
 * at 1e35, which calculate takes as the sign to derive a value or look up a default. calculate
 * works in a fixed order: portion, duration, gas amounts, energy, then the split into product and
 * exhaust, each step using the results before it. Resolved values are written back into the
 * members, so a model is meant for one run. States, streams and result rows are recorded at the
 * end.
 */
#include "operations/solids/BatchPulverizeModel.h"

#include <algorithm>
#include <cmath>

#include "database/MaterialReferences.h"
#include "equipment/EquipmentUnit.h"
#include "foundation/MaterialHelpers.h"
#include "foundation/NumericHelpers.h"
#include "operations/framework/HeatLoss.h"
#include "operations/framework/TransferPortion.h"
#include "operations/solids/SolidsModelSteps.h"
#include "operations/solids/SolidsStream.h"

namespace bw {

namespace {

// These are keys of default records, not the values themselves; the notes beside them describe
// what the lookup gives.
constexpr long kDefaultPulverizeTime = 167;
constexpr long kDefaultPulverizeGasFlow = 193;  // m3/s
constexpr long kDefaultFeedGasFlow = 194;       // m3/s
constexpr long kDefaultPulverizeGas = 198;      // material id

constexpr long kPulverizeGasNotVapour = 10000118;
constexpr long kFeedGasNotVapour = 10000119;
constexpr long kPulverizeGasDefaulted = 10000120;
constexpr long kPulverizerWithoutArea = 10000399;

// A looser test than the one in takeGas: one component in the vapour phase is enough here, whereas
// takeGas wants the whole material to be vapour.
bool hasVapourComponents(const Material& material) { return !material.getCompositionListInPhase(VAPOR).isEmpty(); }

// The gas's unit and given values; its material only when it is all vapour.
void takeGas(Model& model, BatchPulverizeModel::Gas& into, const BatchPulverizeModel::Gas& gas, long notVapour) {
  into.unit = gas.unit;
  if (usable(gas.flowRate)) into.flowRate = gas.flowRate;
  if (usable(gas.pressure)) into.pressure = gas.pressure;
  if (usable(gas.temperature)) into.temperature = gas.temperature;
  // No material is not an error at this point, so it passes without a message; calculate decides
  // what to do about it.
  if (gas.material.getNumberOfComponents() == 0) return;
  // The comparison is exact: a vapour fraction of 0.999 is refused. The refused gas keeps an empty
  // material, which calculate then treats as not given.
  if (gas.material.getPhaseFraction(VAPOR) == 1.0) {
    into.material = gas.material;
  } else {
    model.addMessage(notVapour);
  }
}

}  // namespace

BatchPulverizeModel::BatchPulverizeModel() = default;

BatchPulverizeModel::~BatchPulverizeModel() = default;

void BatchPulverizeModel::setPulverizeTime(double time) { if (usable(time)) duration_ = time; }
void BatchPulverizeModel::setFeedFlowRate(double rate) { if (usable(rate)) feedFlowRate_ = rate; }
void BatchPulverizeModel::setOperatingTemperature(double temperature) {
  if (usable(temperature)) operatingTemperature_ = temperature;
}

void BatchPulverizeModel::setMaximumParticleSize(double size) {
  // Unlike the setters using usable, this one accepts 0.
  if (size >= 0.0 && size < kNotGiven) maximumParticleSize_ = size;
}

void BatchPulverizeModel::setProductPercent(double percent) {
  // At 0 all of the product leaves with the exhaust. NaN fails both comparisons and is ignored.
  if (percent >= 0.0 && percent <= 100.0) productPercent_ = percent;
}

void BatchPulverizeModel::setSpecificHeatEffect(double heat) {
  // There is no sign test, because a negative effect is meaningful: it raises the overall energy
  // requirement.
  if (heat != kNotGiven) specificHeatEffect_ = heat;
}

void BatchPulverizeModel::setHeatLossRate(double rate) {
  if (rate != kNotGiven) heatLossRate_ = rate;
}

void BatchPulverizeModel::setHeatLossReferenceArea(double area) {
  if (usable(area)) heatLossReferenceArea_ = area;
}

void BatchPulverizeModel::setPulverizeGas(const Gas& gas) { takeGas(*this, pulverizeGas_, gas, kPulverizeGasNotVapour); }
void BatchPulverizeModel::setFeedGas(const Gas& gas) { takeGas(*this, feedGas_, gas, kFeedGasNotVapour); }

int BatchPulverizeModel::runCalculation() {
  calculate();
  createVentStreams(0, 0.0, nullptr);
  return 0;
}

// Fixes the gas amount by volume, so the order matters: pressure first, then volume, then the
// final temperature, which must not influence the moles. The flow and temperature that were
// settled on are stored back in `gas`.
Contents BatchPulverizeModel::addGas(Gas& gas, long defaultFlow, const std::string& flowRow, Contents& mixture) {
  if (!hasVapourComponents(gas.material)) return Contents();
  Contents amount(gas.material);
  if (gas.pressure != kNotGiven) amount.setPressure(gas.pressure);
  if (gas.flowRate == kNotGiven) {
    gas.flowRate = getDefault(defaultFlow);
    addResult(flowRow, "Default", "VolumeFlowRate", gas.flowRate, 0.0, 0.0);
  }
  // The volume at the gas's own temperature and the pressure given, then its temperature.
  const double volume = duration_ * gas.flowRate;
  // For example, 0.2 m3/s over 100 s is 20 m3, about 0.82 kmol at 101325 Pa and 298.15 K. A zero,
  // negative or non-finite product becomes 0 and adds no gas.
  amount.setVolume(std::isfinite(volume) && volume > 0.0 ? volume : 0.0);
  if (gas.temperature != kNotGiven) {
    amount.setTemperature(gas.temperature);
  } else {
    gas.temperature = amount.getTemperature();
  }
  mixture += amount;
  return amount;
}

void BatchPulverizeModel::addGasStream(const Contents& gas, const Gas& from, const std::string& kind) {
  // Also protects the division below: a gas with moles had a positive volume and therefore a
  // positive duration.
  if (!(gas.getMoles() > 0.0)) return;
  Stream stream = createStreamFromContents(gas);
  stream.setMoleFlowRate(gas.getMoles() / duration_);
  routeSolidsStream(stream, kind, from.unit, pulverizer_, source_.getTime(), duration_, nullptr);
  streams_.add(stream);
}

void BatchPulverizeModel::calculate() {
  Contents portion = takeTransferPortion(*this, source_, feedTransfer_, PortionMessages::FromIn);
  // A given time wins over the feed rate, and the rate over the default. With no time given, a
  // portion of 30 kmol fed at 0.1 kmol/s takes 300 s.
  if (duration_ == kNotGiven)
    duration_ = timeFromRateOrDefault(*this, portion, feedFlowRate_, feedFlowRateUnit_,
                                      getDefault(kDefaultPulverizeTime), "Pulverize", "Pulverize Time");
  // Must settle the portion before the mixture copies it, so that a duration of 0 carries nothing
  // into the later steps.
  holdOverNoTime(*this, portion, duration_, "the pulverizing");

  Contents mixture = portion;
  const Contents feedGas = addGas(feedGas_, kDefaultFeedGasFlow, "Feed Gas Volumetric Flowrate", mixture);
  // The feed gas is optional: a missing one raises no message, and one without vapour components
  // is reported and adds nothing.
  if (feedGas_.material.getNumberOfComponents() > 0 && !hasVapourComponents(feedGas_.material))
    addMessage(kFeedGasNotVapour);
  const bool noPulverizeGas = pulverizeGas_.material.getNumberOfComponents() == 0;
  // The pulverize gas is not optional, so a default material steps in. A material refused by
  // takeGas arrives here empty and so gets both messages, the refusal and the defaulting. A given
  // flow, pressure or temperature still applies to the default gas.
  if (noPulverizeGas || !hasVapourComponents(pulverizeGas_.material)) {
    pulverizeGas_.material = defaultGas(kDefaultPulverizeGas);
    addMessage(noPulverizeGas ? kPulverizeGasDefaulted : kPulverizeGasNotVapour);
  }
  const Contents pulverizeGas =
      addGas(pulverizeGas_, kDefaultPulverizeGasFlow, "Pulverize Gas Volumetric Flowrate", mixture);

  // Without an operating temperature the mixture's own is used, which makes the sensible heat 0.
  if (operatingTemperature_ == kNotGiven) operatingTemperature_ = mixture.getTemperature();
  const double moles = mixture.getMoles();
  double sensible = moles > 0.0 ? moles * mixture.getHeatPerMole(mixture.getTemperature(), operatingTemperature_) : 0.0;
  if (!std::isfinite(sensible)) sensible = 0.0;
  if (specificHeatEffect_ != kNotGiven)
    heatEffect_ = runSolidsHeatEffect(*this, mixture, Array<Stream>(), heatEffectBasis_, specificHeatEffect_,
                                      keyComponent_);
  heatLoss_ = computeHeatLoss(*this, heatLossRate_, duration_, heatLossReferenceArea_, pulverizer_,
                              kPulverizerWithoutArea);
  // Both terms are subtracted with their signs: 5 MJ sensible, an effect of 2 MJ and a loss of -1
  // MJ require 4 MJ.
  overallEnergy_ = sensible - heatEffect_ - heatLoss_;

  Contents product = removeVaporPhase(mixture);
  // Done before `loss` is copied from the product, so the lost part carries the same size classes.
  if (!sizes_.isEmpty() && product.getMoles() > 0.0) setNormalizedPhaseSizeDistribution(product, SOLID, sizes_);
  reportParticleSizes(*this, maximumParticleSize_, sizes_);
  const double percent = productPercent_ == kNotGiven ? 100.0 : productPercent_;
  Contents loss = product;
  // The loss is worked out while the product still has its full amount. For 80 kmol at 90 percent,
  // 8 kmol are lost and 72 kept; reducing the product first would make the loss 7.2.
  loss.setMoles(product.getMoles() * (100.0 - percent) / 100.0);
  product.setMoles(product.getMoles() * percent / 100.0);

  Contents exhaust;
  addPhaseToContents(mixture, exhaust, VAPOR, VAPOR);
  exhaust += loss;
  product.setTemperature(operatingTemperature_);
  exhaust.setTemperature(operatingTemperature_);
  // The gases' own pressures, whatever pressure each was fed at.
  double pressure = kNotGiven;
  // Starting from 1e35 lets the first real pressure win: 200000 and 101325 Pa give 101325. A gas
  // without components is passed over.
  for (const Gas* gas : {&feedGas_, &pulverizeGas_})
    if (gas->material.getNumberOfComponents() > 0) pressure = std::min(pressure, gas->material.getPressure());
  if (pressure != kNotGiven) exhaust.setPressure(pressure);

  recordMachinePassage(*this, MachinePassage{source_, portion, product, Contents(), pulverizer_, feedTransfer_,
                                             productTransfer_, nullptr, duration_});
  // Without an exhaust outlet no receiving state is recorded, but the exhaust stream below is
  // still made, with a null destination.
  if (exhaustTransfer_) addReceivedPair(contentsStates_, *exhaustTransfer_, exhaust, duration_);
  addGasStream(feedGas, feedGas_, "Feed gas stream");
  addGasStream(pulverizeGas, pulverizeGas_, "Pulverize gas stream");
  if (exhaust.getMoles() > 0.0) {
    Stream stream = createStreamFromContents(exhaust);
    stream.setMoleFlowRate(exhaust.getMoles() / duration_);
    auto* destination =
        exhaustTransfer_ ? dynamic_cast<EquipmentUnit*>(exhaustTransfer_->getDestinationUnit()) : nullptr;
    routeSolidsStream(stream, "Exhaust gas stream", pulverizer_, destination, source_.getTime(), duration_,
                      exhaustTransfer_.get());
    streams_.add(stream);
  }

  // Rows with a value of 0 are left out, so a missing row means the term was 0 or not given.
  if (heatEffect_ != 0.0) addResult("Heat Effect", "Calculated", "Energy", heatEffect_, 0.0, 0.0);
  if (heatLoss_ != 0.0) addResult("Heat Loss", "Calculated", "Energy", heatLoss_, 0.0, 0.0);
  if (overallEnergy_ != 0.0) addResult("Overall Energy Requirement", "Calculated", "Energy", overallEnergy_, 0.0, 0.0);
}

}  // namespace bw
