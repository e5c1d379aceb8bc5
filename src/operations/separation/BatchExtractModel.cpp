/*
 * Splits the liquid of a settled vessel into a top and a bottom layer and sends one of them out as
 * a transfer stream. The setters store the input, and calculate uses the first split that has a
 * list: partition coefficients, then amount shares, then percents. The split fills top_ and
 * bottom_, transferLayer turns a copy of the chosen one into a stream and a duration, and the
 * vessel's after state is settled_ less that copy. Every split begins with startLayers, which
 * resets the layers, settled_ and relayered_ that calculate reads afterwards.
 */
#include "operations/separation/BatchExtractModel.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <utility>
#include <vector>

#include "database/TextOptions.h"
#include "equipment/EquipmentUnit.h"
#include "foundation/MaterialHelpers.h"
#include "foundation/NumericHelpers.h"
#include "foundation/TextHelpers.h"
#include "operations/framework/TransferSpec.h"
#include "operations/transfer/TransferRules.h"
#include "platform/material/Composition.h"
#include "submodels/material/SubModelPhaseDistribution.h"
#include "submodels/material/SubModelTransferStream.h"

namespace bw {

namespace {

// Keys handed to getDefault, not a flow or a time in themselves.
constexpr long kDefaultLayerFlow = 51;
constexpr long kDefaultMinimumTransferTime = 112;

// Numbers for addMessage. Only the empty vessel ends the calculation early; after the others it
// goes on.
constexpr long kMessageEmptyVessel = 10000002;
constexpr long kMessageDefaultLayerFlow = 10000074;
constexpr long kMessageNoPartitionRoot = 10000207;
constexpr long kMessageAbsentComponent = 10000311;
constexpr long kMessageSettlingMeasuredDensity = 10000545;
constexpr long kMessageLayerFlowMeasuredDensity = 10000546;

constexpr int kPortionCase = 1009;
constexpr int kLayerAmountCase = 1010;
constexpr int kTopLayerStream = 13;
constexpr int kBottomLayerStream = 14;

// Each grid step covers 2.5 % of the range searched for psi.
constexpr int kGridSteps = 40;
constexpr int kMostHalvings = 101;
constexpr double kRootTolerance = 2e-8;
// Below this the unlisted share of a bottom layer is nothing.
constexpr double kNoUnlistedLiquid = 1e-10;

// The comparison with 0 is also false for NaN, so a setter that gets one keeps its earlier value.
bool takenValue(double value) { return value > 0.0 && value != kNotGiven; }

// Vapour and solid get codes of their own, but splitByPercent tests only for top and bottom, so
// those rows take the default layer's percent just as kKeepDefault does.
int layerCodeOf(const std::string& text) {
  const TextOptions& layers = textoptions::splitLayers();
  if (layers.is(text, "Liquid1") || layers.is(text, "Top")) return BatchExtractModel::kTop;
  if (layers.is(text, "Liquid2") || layers.is(text, "Bottom")) return BatchExtractModel::kBottom;
  if (layers.is(text, "Vapor")) return BatchExtractModel::kVapour;
  if (layers.is(text, "Solid")) return BatchExtractModel::kSolid;
  return BatchExtractModel::kKeepDefault;
}

// Looks at the first count entries only. The equilibrium split passes the number of components
// that have a coefficient, so a component beyond the end of the coefficient list counts as
// unlisted.
bool isListed(const Array<PureComponent>& components, int count, const PureComponent& component) {
  for (int i = 0; i < count; ++i)
    if (components[i].getComponentID() == component.getComponentID()) return true;
  return false;
}

// Copies unit, time and temperature but no material, so that a layer filled later belongs to the
// same vessel and moment.
Contents emptyLayerOf(const Contents& vessel) {
  Contents layer;
  layer.setEquipmentUnit(vessel.getEquipmentUnit());
  layer.setTime(vessel.getTime());
  layer.setTemperature(vessel.getTemperature());
  return layer;
}

struct PhaseAmount {
  PHASE phase;
  PureComponent component;
  double kmol;
};

// The amounts added in one pass: one total and one pressure update, not one per amount.
// Amounts under 1e-9 kmol are left out, as a single addition leaves them.
void addAmounts(Contents& contents, const std::vector<PhaseAmount>& amounts) {
  // Read before the loop, because the final total is this value plus the accepted amounts.
  const double held = contents.getMoles();
  double added = 0.0;
  contents.setMaterialBasis(held);
  for (const PhaseAmount& a : amounts) {
    // Written as a negated comparison so that a NaN amount is dropped along with the tiny ones. A
    // component without data is skipped too, and neither counts towards the total.
    if (!(a.kmol >= 1e-9) || !a.component.getData()) continue;
    contents.addPureComponentToPhaseInMaterial(a.phase, a.component, a.kmol);
    added += a.kmol;
  }
  if (added > 0.0) {
    contents.setMoles(held + added);
    contents.updatePressure();
  }
}

}  // namespace

// The balance of the equilibrium split: z_i and K_i of the listed components, the layer
// that takes the unlisted liquid, and t = 1 - sum z_i for a bottom layer.
struct BatchExtractModel::Balance {
  // z and k run in parallel: entry i of both belongs to the same listed component.
  std::vector<double> z;
  std::vector<double> k;
  bool top = false;
  double t = 0.0;

  // Gives the listed fractions of the bottom layer less the sum they must reach. That sum is 1
  // when the bottom holds listed components only. When it also takes the unlisted share t, they
  // fill just 1 - t / (1 - psi): with t = 0.2 and psi = 0.5 that is 0.6. The search keeps psi at
  // or below 1 - t in that case, so 1 - psi stays at least t and the division holds.
  double operator()(double psi) const {
    double sum = 0.0;
    for (std::size_t i = 0; i < z.size(); ++i) sum += z[i] / ((k[i] - 1.0) * psi + 1.0);
    return sum - (t > 0.0 ? 1.0 - t / (1.0 - psi) : 1.0);
  }
};

BatchExtractModel::BatchExtractModel() { duration_ = 0.0; }

// Leaves coefficients_ and shares_ alone. Since calculate tests those first, the percents come
// into use only while both are empty.
void BatchExtractModel::setPercentSplit(const Array<PureComponent>& components, const Array<double>& percents,
                                        const Array<std::string>& layerTexts, const std::string& defaultLayer) {
  components_ = components;
  percents_ = percents;
  layerCodes_.removeAll();
  for (const std::string& text : layerTexts) layerCodes_.add(layerCodeOf(text));
  const TextOptions& layers = textoptions::splitDefaultLayers();
  if (layers.is(defaultLayer, "Liquid1") || layers.is(defaultLayer, "Top")) defaultLayer_ = kTop;
  else if (layers.is(defaultLayer, "Liquid2") || layers.is(defaultLayer, "Bottom")) defaultLayer_ = kBottom;
  else if (layers.is(defaultLayer, "Gas")) defaultLayer_ = kVapour;
  else if (layers.is(defaultLayer, "Solid")) defaultLayer_ = kSolid;
}

// Turns the ratios into percent rows for splitByPercent, each coded as top so that the percent is
// used as it stands. A ratio of 3 gives 100 * 3 / 4 = 75 % to the top, and 0 gives nothing.
void BatchExtractModel::setRatioSplit(const Array<PureComponent>& components, const Array<double>& ratios,
                                      const std::string& defaultLayer) {
  components_ = components;
  percents_.removeAll();
  layerCodes_.removeAll();
  for (double ratio : ratios) {
    percents_.add(100.0 * ratio / (ratio + 1.0));
    layerCodes_.add(kTop);
  }
  if (textoptions::decanterLayers().is(defaultLayer, "Top")) defaultLayer_ = kTop;
  else if (textoptions::decanterLayers().is(defaultLayer, "Bottom")) defaultLayer_ = kBottom;
}

// A coefficient of 1, used where none is given, makes the component's fraction the same in both
// layers.
void BatchExtractModel::setPartitionCoefficients(const Array<PureComponent>& components,
                                                 const Array<double>& coefficients, const std::string& layer) {
  components_ = components;
  coefficients_.removeAll();
  for (double k : coefficients) coefficients_.add(k == kNotGiven ? 1.0 : k);
  equilibriumLayer_ = textoptions::decanterLayers().is(layer, "Top") ? "Top" : "Bottom";
}

void BatchExtractModel::setAmountShares(const Array<PureComponent>& components, const Array<double>& shares,
                                        const std::string& basis) {
  components_ = components;
  shares_.removeAll();
  for (double share : shares) {
    shares_.add(share == kNotGiven ? 0.0 : share);
    layerCodes_.add(kTop);
  }
  if (textoptions::amountBases().is(basis, "Mass")) amountBasis_ = "mass";
  else if (textoptions::amountBases().is(basis, "Mole")) amountBasis_ = "mole";
  else amountBasis_ = "Mole";
}

void BatchExtractModel::setLayerAmount(double amount, const std::string& unit) {
  layerAmountUnit_ = unit;
  if (takenValue(amount)) layerAmount_ = amount;
}

void BatchExtractModel::setSettlingTime(double time) {
  if (takenValue(time)) settlingTime_ = time;
}

void BatchExtractModel::setSettlingRate(double rate) {
  if (takenValue(rate)) settlingRate_ = rate;
}

void BatchExtractModel::setVolumetricFlowRate(double flow) {
  if (takenValue(flow)) flowRate_ = flow;
}

void BatchExtractModel::setTransferTime(double time) {
  if (takenValue(time)) transferTime_ = time;
}

// The vent streams come last and are made even when calculate returns early for an empty vessel.
// Problems are reported as messages, not through the answer.
int BatchExtractModel::runCalculation() {
  calculate();
  createVentStreams(0, 0.0, nullptr);
  return 0;
}

// The settling time has to be known first, because the empty-vessel branch shifts its second state
// by it and the transfer starts after it.
void BatchExtractModel::calculate() {
  IEquipmentUnit* vessel = vesselContents_.getEquipmentUnit();
  if (transfer_) destination_ = transfer_->getFirstContents();
  // A given time wins over a rate. With a rate of 0.001 m3/s, 2 m3 of vapour-free contents settle
  // in 2000 s.
  if (settlingRate_ > 1e-9 && !(settlingTime_ > 0.0)) {
    settlingTime_ = removeVaporPhase(vesselContents_).getVolume() / settlingRate_;
    if (vesselContents_.getMeasuredDensity() != 0.0)
      addMessage(kMessageSettlingMeasuredDensity, transfer::tagOf(vessel), "settling time");
  }
  // Nothing can be split or transferred here, so the two states differ only in time and no stream
  // is made.
  if (vesselContents_.getMoles() == 0.0) {
    addMessage(kMessageEmptyVessel);
    contentsStates_.add(vesselContents_);
    Contents later = vesselContents_;
    later.addTime(settlingTime_);
    contentsStates_.add(later);
    return;
  }

  if (!coefficients_.isEmpty()) splitByPartition();
  else if (!shares_.isEmpty()) splitByAmount();
  else splitByPercent();
  top_.setTemperature(vesselContents_.getTemperature());
  bottom_.setTemperature(vesselContents_.getTemperature());
  if (relayered_) {
    // The layers re-share the listed liquid between LIQUID1 and LIQUID2: the settled vessel
    // holds them in place of its own liquid, so that taking a layer out takes it whole.
    Contents liquid = emptyLayerOf(vesselContents_);
    addPhaseToContents(vesselContents_, liquid, LIQUID1, LIQUID1);
    addPhaseToContents(vesselContents_, liquid, LIQUID2, LIQUID2);
    // Vapour and solids remain from the vessel while both new layers replace the old liquid.
    // Without this exchange, subtracting a layer could ask LIQUID1 or LIQUID2 for more of a
    // component than the vessel held in that phase.
    settled_ = vesselContents_ - liquid;
    settled_ += top_;
    settled_ += bottom_;
  }

  // A copy, so that the new unit and measured properties do not reach top_ or bottom_, which the
  // getters report. The unit is set before transferLayer, which reads it for its messages.
  Contents layer = transferBottom_ ? bottom_ : top_;
  layer.setEquipmentUnit(destination_.getEquipmentUnit());
  applyMeasuredProperties(layer);
  const double delay = transfer_ ? transfer_->getStartDelay() : 0.0;
  // With the vessel at time 0, 600 s of settling and a delay of 60 s, the transfer starts at 660
  // s; if it takes 300 s, duration_ becomes 960 s.
  const double start = vesselContents_.getTime() + settlingTime_ + delay;
  transferLayer(layer, start);
  duration_ = settlingTime_ + delay + transferDuration_;

  Contents after = settled_ - layer;
  after.setEquipmentUnit(vessel);
  after.setTime(vesselContents_.getTime() + duration_);
  // The after state goes in before the sub-model's pairs.
  Array<Contents> subStates = contentsStates_;
  contentsStates_.removeAll();
  contentsStates_.add(vesselContents_);
  contentsStates_.add(after);
  contentsStates_.append(subStates);
}

// Settles the transfer time and the molar flow, then runs the stream sub-model and collects its
// streams, states, utilities and results.
void BatchExtractModel::transferLayer(Contents& layer, double startTime) {
  const double n = layer.getMoles();
  const double volume = layer.getVolume();
  const double minimumTime = getDefault(kDefaultMinimumTransferTime);
  // At most one of these two flags holds. When both a time and a flow are given, or neither, both
  // are false and the default flow is used in place of any given one.
  const bool timeAlone = transferTime_ > 0.0 && flowRate_ == 0.0;
  const bool flowAlone = transferTime_ == 0.0 && flowRate_ > 0.0;
  double flow = flowRate_;
  if (!timeAlone) {
    // Without a destination the layer's volume is measured in the vessel.
    IEquipmentUnit* unit = layer.getEquipmentUnit() ? layer.getEquipmentUnit() : vesselContents_.getEquipmentUnit();
    if (layer.getMeasuredDensity() != 0.0)
      addMessage(kMessageLayerFlowMeasuredDensity, transfer::tagOf(unit), "transfer");
    if (!flowAlone) {
      flow = getDefault(kDefaultLayerFlow);
      addMessage(kMessageDefaultLayerFlow);
    }
  }
  double time = timeAlone ? transferTime_ : 0.0;
  double moleFlow = 0.0;
  // A layer of 10 kmol in 0.5 m3 has 20 kmol/m3, so a flow of 0.01 m3/s moves 0.2 kmol/s and the
  // layer needs 50 s. Zero marks a layer without volume, which the test below keeps away from the
  // transfer rules unless a time is given.
  const double molarDensity = volume > 0.0 ? n / volume : 0.0;
  if (timeAlone || (flow > 0.0 && molarDensity > 0.0)) {
    // The transfer rules in kmol/s: the flow F (m3/s) moves F n / V; with the default flow
    // they report it.
    if (flowAlone) moleFlow = flow * molarDensity;
    calculateTransferTime(*this, n, molarDensity, flow, minimumTime, time, moleFlow);
  } else if (!flowAlone) {
    // No flow or no volume to divide: nothing settles the time but the minimum.
    addResult("Volumetric Flow Rate", "Default", "VolumeFlowRate", flow, 0.0, 0.0);
  }
  // The stream's end time and the stored duration must use the time as it stands after this call,
  // so neither may be set earlier.
  applyMinimumTransferTime(*this, n, minimumTime, time, moleFlow);
  transferDuration_ = time;

  SubModelTransferStream stream;
  stream.setOperation(operation_);
  stream.setBatchNumber(batchNumber_);
  stream.setContents(layer);
  stream.setSourceUnit(vesselContents_.getEquipmentUnit());
  stream.setDestinationUnit(destination_.getEquipmentUnit());
  stream.setTransferSpec(transfer_);
  stream.setStreamKind(transferBottom_ ? kBottomLayerStream : kTopLayerStream);
  stream.setFlowRate(moleFlow);
  stream.setStartTime(startTime);
  stream.setEndTime(startTime + time);
  stream.setIconLocation("2-Bottom");
  stream.run();
  streams_.append(*stream.getStreams());
  // The filter and pass-through states are appended whether or not there is a destination unit.
  if (destination_.getEquipmentUnit()) contentsStates_.append(stream.getDestinationStates());
  contentsStates_.append(stream.getFilterStates());
  contentsStates_.append(stream.getPassThroughStates());
  utilities_.append(*stream.getUtilities());
  appendResults(stream);
}

// Clears what an earlier split left behind. relayered_ must go back to false here, or a percent or
// amount split after an equilibrium split would have its vessel liquid exchanged in calculate.
void BatchExtractModel::startLayers() {
  top_ = emptyLayerOf(vesselContents_);
  bottom_ = emptyLayerOf(vesselContents_);
  settled_ = vesselContents_;
  relayered_ = false;
}

// Has the sub-model pick out the top layer and takes the bottom as what is left, so the two add up
// to the vapour-free contents, solids included.
void BatchExtractModel::splitByPercent() {
  startLayers();
  const Contents liquid = removeVaporPhase(vesselContents_);
  // The shortest list sets the number of rows. A component cut off this way has no row and goes
  // with the default layer.
  const int rows = std::min({components_.getCount(), percents_.getCount(), layerCodes_.getCount()});
  const double byDefault = defaultLayer_ == kTop ? 100.0 : 0.0;
  Array<PureComponent> rowComponents;
  Array<double> rowPercents;
  Array<std::string> from;
  Array<std::string> to;
  for (int i = 0; i < rows; ++i) {
    double p = byDefault;
    // The percent belongs to the layer named in the row, while the sub-model wants the share for
    // the top: 30 % to the bottom becomes 70 here.
    if (layerCodes_[i] == kTop) p = percents_[i];
    else if (layerCodes_[i] == kBottom) p = 100.0 - percents_[i];
    // One input row becomes three, each moving material from a phase into the same phase, so the
    // split never turns one phase into another.
    for (const char* phase : {"LIQUID1", "LIQUID2", "SOLID"}) {
      rowComponents.add(components_[i]);
      rowPercents.add(p);
      from.add(phase);
      to.add(phase);
    }
  }
  // Checks the whole component list, rows or not. An absent component only causes a message; its
  // rows stay in the distribution.
  for (const PureComponent& component : components_) {
    const double held = vesselContents_.getComponentMolesInPhase(LIQUID1, component) +
                        vesselContents_.getComponentMolesInPhase(LIQUID2, component) +
                        vesselContents_.getComponentMolesInPhase(SOLID, component);
    if (held <= 1e-9) addMessage(kMessageAbsentComponent, component.getCommonName());
  }

  SubModelPhaseDistribution portion;
  portion.setOperation(operation_);
  portion.setCalculationCase(kPortionCase);
  portion.setContents(liquid);
  portion.setComponents(rowComponents);
  portion.setDistributionPercents(rowPercents);
  portion.setFromPhases(from);
  portion.setToPhases(to);
  // Needed for the top only. With the bottom as default, components without a row are simply not
  // picked and stay in the remainder.
  if (defaultLayer_ == kTop) {
    Array<std::string> phases;
    for (const char* phase : {"LIQUID1", "LIQUID2", "SOLID"}) phases.add(phase);
    portion.setDefaultFromPhases(phases);
    portion.setDefaultToPhases(phases);
  }
  portion.run();
  const Array<Contents>& states = *portion.getContentsStates();
  // The second state holds the distributed part. If there is none, top_ stays empty and the bottom
  // gets everything.
  if (states.getCount() > 1) top_ = states[1];
  appendResults(portion);
  bottom_ = liquid - top_;
}

// amountLocation_ says which layer the amount describes, transferBottom_ which layer leaves. The
// two are independent, so the layer sent out may be the remainder.
void BatchExtractModel::splitByAmount() {
  startLayers();
  const Contents liquid = removeVaporPhase(vesselContents_);
  const int pairs = std::min(components_.getCount(), shares_.getCount());
  Array<PureComponent> components;
  Array<double> shares;
  for (int i = 0; i < pairs; ++i) {
    components.add(components_[i]);
    shares.add(shares_[i]);
  }
  SubModelPhaseDistribution amount;
  amount.setOperation(operation_);
  amount.setCalculationCase(kLayerAmountCase);
  amount.setContents(liquid);
  amount.setAmount(layerAmount_, layerAmountUnit_);
  amount.setAmountBasis(amountBasis_);
  amount.setComponents(components);
  amount.setComponentShares(shares);
  amount.setAmountLocation(amountLocation_);
  amount.setReceiverOptionName(transferBottom_ ? "bottom" : "top");
  amount.setReceiverUnit(dynamic_cast<EquipmentUnit*>(destination_.getEquipmentUnit()));
  amount.run();
  appendResults(amount);
  const Array<Contents>& states = *amount.getContentsStates();
  // Without a second state the named layer is empty and the other takes all the vapour-free
  // contents.
  const Contents named = states.getCount() > 1 ? states[1] : emptyLayerOf(liquid);
  if (textoptions::decanterLayers().is(amountLocation_, "Top")) {
    top_ = named;
    bottom_ = liquid - named;
  } else {
    bottom_ = named;
    top_ = liquid - named;
  }
}

// Works on LIQUID1 and LIQUID2 as one liquid of n kmol, finds psi and then builds both layers from
// lists of amounts. Solids and vapour enter neither layer; they stay in settled_.
void BatchExtractModel::splitByPartition() {
  startLayers();
  const Contents& w = vesselContents_;
  const int m = std::min(coefficients_.getCount(), components_.getCount());
  const double l1 = w.getPhaseMoles(LIQUID1);
  const double l2 = w.getPhaseMoles(LIQUID2);
  const double n = l1 + l2;
  Balance balance;
  balance.top = equalsIgnoreCase(equilibriumLayer_, "Top");
  double a = 0.0;
  double b = 0.0;
  double s = 0.0;
  for (int i = 0; i < m; ++i) {
    const double inL1 = w.getComponentMolesInPhase(LIQUID1, components_[i]);
    const double inL2 = w.getComponentMolesInPhase(LIQUID2, components_[i]);
    a += inL1;
    b += inL2;
    balance.z.push_back(n > 0.0 ? (inL1 + inL2) / n : 0.0);
    balance.k.push_back(coefficients_[i]);
    s += balance.z.back();
  }
  // The cutoff keeps a rounding residue from passing for unlisted liquid. At psi = s even a
  // residue of 1e-16 would make t / (1 - psi) equal 1 and turn the required sum from 1 to 0.
  if (!balance.top && 1.0 - s >= kNoUnlistedLiquid) balance.t = 1.0 - s;

  evaluations_ = 0;
  topFraction_ = n > 0.0 ? findTopFraction(balance) : 0.0;
  if (!(n > 0.0)) addMessage(kMessageNoPartitionRoot);
  const double psi = topFraction_;
  // With 6 kmol of listed components in LIQUID1 and 2 in LIQUID2, fL1 is 0.75, and every listed
  // amount in either layer is shared 3 to 1. With nothing listed it falls back to 1, which avoids
  // dividing by zero.
  const double fL1 = a + b > 0.0 ? a / (a + b) : 1.0;
  const double fL2 = 1.0 - fL1;
  std::vector<PhaseAmount> toTop;
  std::vector<PhaseAmount> toBottom;
  for (int i = 0; i < m && n > 0.0; ++i) {
    // The two amounts below always add up to z n, because x ((k - 1) psi + 1) = z. For z = 0.5, k
    // = 3, psi = 0.5 and n = 10, x is 0.25, the bottom gets 1.25 kmol and the top 3.75. At psi = 0
    // the bottom gets all of it.
    const double x = balance.z[i] / ((balance.k[i] - 1.0) * psi + 1.0);
    for (auto [amounts, amount] : {std::pair{&toBottom, x * (1.0 - psi) * n}, std::pair{&toTop, balance.k[i] * x * psi * n}}) {
      if (!(amount > 0.0)) continue;
      amounts->push_back({LIQUID1, components_[i], amount * fL1});
      amounts->push_back({LIQUID2, components_[i], amount * fL2});
    }
  }
  // The unlisted liquid, phase by phase, goes to the equilibrium layer.
  std::vector<PhaseAmount>& remainder = balance.top ? toTop : toBottom;
  // These amounts keep their own phase and are not shared by fL1 and fL2.
  for (PHASE phase : {LIQUID1, LIQUID2})
    for (const Composition& entry : w.getCompositionListInPhase(phase))
      if (!isListed(components_, m, entry.getComponent()))
        remainder.push_back({phase, entry.getComponent(), w.getComponentMolesInPhase(phase, entry.getComponent())});
  addAmounts(top_, toTop);
  addAmounts(bottom_, toBottom);
  // Tells calculate to put these layers into settled_ in place of the vessel's own liquid.
  relayered_ = true;
}

// Scans the range on the grid for a bracket, then halves it. For z = 0.5 and 0.5 with k = 3 and
// 1/3, f is 0 at psi = 0.5 (0.25 + 0.75 - 1) and about 0.67 at psi = 1, so 0.5 is the fraction
// found.
double BatchExtractModel::findTopFraction(const Balance& balance) {
  const double s = std::accumulate(balance.z.begin(), balance.z.end(), 0.0);
  // The layer that takes the unlisted liquid holds at least that share. A top layer therefore
  // cannot be smaller than 1 - s, and beside such a bottom layer the top cannot exceed s.
  const double lo = balance.top ? 1.0 - s : 0.0;
  const double hi = balance.top ? 1.0 : s;
  auto f = [&](double psi) {
    ++evaluations_;
    return balance(psi);
  };
  const double fHi = f(hi);
  const double step = (hi - lo) / kGridSteps;
  // The last point returns hi itself, since lo + 40 * step may miss it by rounding.
  auto psiAt = [&](int k) { return k == kGridSteps ? hi : lo + k * step; };
  double values[kGridSteps + 1];
  // At 0 the trivial root x = z, never a root of the split.
  values[0] = lo > 0.0 ? f(lo) : 0.0;
  for (int k = 1; k < kGridSteps; ++k) values[k] = f(psiAt(k));
  values[kGridSteps] = fHi;

  int found = -1;
  bool exact = false;
  // Runs to the end without stopping, so a later find replaces an earlier one. The strict
  // comparisons leave a point that is exactly zero to the first test.
  for (int k = 0; k < kGridSteps; ++k) {
    if (k >= 1 && values[k] == 0.0) {
      found = k;
      exact = true;
    }
    if ((values[k] < 0.0 && values[k + 1] > 0.0) || (values[k] > 0.0 && values[k + 1] < 0.0)) {
      found = k;
      exact = false;
    }
  }
  if (!(fHi > 0.0) || found < 0) {
    addMessage(kMessageNoPartitionRoot);
    return 0.0;
  }
  if (exact) return psiAt(found);

  double left = psiAt(found);
  double right = psiAt(found + 1);
  const bool leftPositive = values[found] > 0.0;
  double psi = 0.5 * (left + right);
  // Over a full range from 0 to 1 the bracket starts 0.025 wide and is below the tolerance after
  // 21 halvings, so the limit of 101 is only a backstop.
  for (int halving = 0; halving < kMostHalvings; ++halving) {
    psi = 0.5 * (left + right);
    if (psi >= 1.0 || psi <= 0.0) break;
    const double g = f(psi);
    if (std::fabs(g) <= kRootTolerance) break;
    // The half whose ends differ in sign is kept: the midpoint replaces the end that has its sign.
    if ((g > 0.0) == leftPositive) left = psi;
    else right = psi;
    if (!(std::fabs(right - left) > kRootTolerance)) break;
  }
  return psi;
}

}  // namespace bw
