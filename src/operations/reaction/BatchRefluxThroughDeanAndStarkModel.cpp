/*
 * Works out how much liquid a decanter sends back to a boiling pot, and the duties, temperatures
 * and streams that follow. The setters reduce either kind of layer split to one percentage and one
 * code per component, so a single ratio rule serves both. runCalculation lengthens the duration,
 * and runDecanterReflux then charges, reacts and splits the pot before it takes the reflux from
 * the overhead. The reflux ratio feeds both duties, so it must be known before either is
 * calculated. Pot, duration and duties are members inherited from the base model and are updated
 * in place.
 */
#include "operations/reaction/BatchRefluxThroughDeanAndStarkModel.h"

#include <cmath>

#include "database/TextOptions.h"
#include "equipment/EquipmentUnit.h"
#include "foundation/EquipmentUnitList.h"
#include "foundation/MaterialHelpers.h"
#include "foundation/NumericHelpers.h"
#include "foundation/TextHelpers.h"
#include "platform/material/Mixture.h"
#include "platform/material/ThermoPhase.h"

namespace bw {

namespace {

constexpr long kSplitPercentageDefault = 265;
constexpr long kBoilingTimeDefault = 264;
constexpr long kDistillationTimeDefault = 266;
// These two codes select the formula in ratioOf; 2 and 3, for vapour and solid, give a ratio of 0
// there.
constexpr int kTopLayer = 1;
constexpr int kBottomLayer = 0;

// The layer code of a destination text; `fallback` for any other text.
int layerCode(const std::string& text, int fallback) {
  // The three tests come in turn, and a text that matches none takes the caller's fallback, which
  // is how a component without a usable destination gets the default layer.
  const TextOptions& layers = textoptions::settledLayers();
  for (const char* top : {"Liquid2", "Top Layer", "Overhead"})
    if (layers.is(text, top)) return kTopLayer;
  for (const char* bottom : {"Liquid1", "Bottom Layer", "Bottoms"})
    if (layers.is(text, bottom)) return kBottomLayer;
  if (layers.is(text, "Vapor") || layers.is(text, "Gas")) return 2;
  if (layers.is(text, "Solid")) return 3;
  return fallback;
}

// Top over bottom of a component with v % in the layer of the code.
double ratioOf(int code, double v) {
  // For the top code 60 % gives 0.6 / 0.4 = 1.5; for the bottom code 25 % gives 0.75 / 0.25 = 3.
  // The limits are tested first because p / (1 - p) would divide by zero at 100 %, and (1 - p) / p
  // at 0 %.
  const double p = v * 0.01;
  if (code == kTopLayer) {
    if (v >= 100.0) return 1.0;
    return v > 0.0 ? p / (1.0 - p) : 0.0;
  }
  if (code == kBottomLayer) {
    if (v <= 0.0) return 1.0;
    return v <= 100.0 ? (1.0 - p) / p : 0.0;
  }
  return 0.0;
}

// An empty text for a null unit lets stream descriptions be built when a unit is absent.
std::string tagOf(const IEquipmentUnit* unit) { return unit ? unit->getTag() : std::string(); }

// A stream of the contents from one unit to another over the run.
Stream streamOf(const Contents& material, IEquipmentUnit* from, IEquipmentUnit* to, double start, double duration,
                double temperature) {
  Stream stream = createStreamFromContents(material);
  stream.setTemperature(temperature);
  stream.setFromUnits(EquipmentUnitList(from));
  stream.setToUnits(EquipmentUnitList(to));
  stream.setStartTime(start);
  stream.setEndTime(start + duration);
  // The flow is an average over the run: 30 moles in 600 s give 0.05 mol/s. A zero duration gives
  // 0 instead of a division by zero, and addDecanterStreams leaves out streams without flow.
  stream.setMoleFlowRate(duration > 0.0 ? material.getMoles() / duration : 0.0);
  return stream;
}

}  // namespace

BatchRefluxThroughDeanAndStarkModel::BatchRefluxThroughDeanAndStarkModel(const Contents& reactorContents)
    : BatchReactDistillModel(reactorContents) {}

void BatchRefluxThroughDeanAndStarkModel::setComponentSplits(const Array<PureComponent>& components,
                                                             const Array<double>& percentages,
                                                             const Array<std::string>& destinations) {
  // The caller's list is const, so a copy is filled up until each component has a percentage.
  // Extra percentages are passed on as they are.
  Array<double> padded = percentages;
  while (padded.getCount() < components.getCount()) padded.add(getDefault(kSplitPercentageDefault));
  BatchReactDistillModel::setComponentSplits(components, padded, destinations);
}

void BatchRefluxThroughDeanAndStarkModel::setBoilingTime(double time) {
  if (time != kNotGiven) boilingTime_ = time;
}

void BatchRefluxThroughDeanAndStarkModel::setDecanterUnit(EquipmentUnit* unit) {
  // Later calls change nothing once a unit is held, so the unit cannot be replaced through this
  // setter.
  if (unit && !decanter_) decanter_ = unit;
}

void BatchRefluxThroughDeanAndStarkModel::setLayerSplitByDestination(const Array<PureComponent>& components,
                                                                     const Array<double>& percentages,
                                                                     const Array<std::string>& destinations,
                                                                     const std::string& defaultDestination) {
  // Settled before the loop, which falls back on it for missing or unknown destinations.
  defaultLayerCode_ = layerCode(defaultDestination, kBottomLayer);
  layerComponents_ = components;
  layerPercentages_.removeAll();
  layerCodes_.removeAll();
  // One percentage and one code per component, so that each ratio keeps to its component.
  for (int i = 0; i < components.getCount(); ++i) {
    // A missing percentage counts as 0, whose effect depends on the code: ratio 0 for the top
    // layer, but 1 for the bottom layer.
    const double v = i < percentages.getCount() ? percentages[i] : 0.0;
    layerPercentages_.add(v == kNotGiven ? 0.0 : v);
    layerCodes_.add(i < destinations.getCount() ? layerCode(destinations[i], defaultLayerCode_) : defaultLayerCode_);
  }
}

void BatchRefluxThroughDeanAndStarkModel::setLayerSplitByPartition(const Array<PureComponent>& components,
                                                                   const Array<double>& coefficients,
                                                                   const std::string& defaultDestination) {
  defaultLayerCode_ = layerCode(defaultDestination, kBottomLayer);
  // Vapour and solid are no liquid layers to partition between, so such a default becomes the
  // bottom layer.
  if (defaultLayerCode_ > kTopLayer) defaultLayerCode_ = kBottomLayer;
  layerComponents_ = components;
  layerPercentages_.removeAll();
  layerCodes_.removeAll();
  for (int i = 0; i < components.getCount(); ++i) {
    const double k = i < coefficients.getCount() && coefficients[i] != kNotGiven ? coefficients[i] : 0.0;
    // Turns K into a top-layer percentage that ratioOf turns back: K = 3 gives 100 x 3 / 4 = 75 %,
    // and 0.75 / 0.25 = 3 again. The test keeps K = -1 from dividing by zero.
    layerPercentages_.add(k + 1.0 != 0.0 ? 100.0 * k / (k + 1.0) : 0.0);
    layerCodes_.add(kTopLayer);
  }
}

// Rows are matched by common name, and the first match wins if a name occurs twice. The three
// layer arrays share one index, so they must be filled together, as both split setters do.
double BatchRefluxThroughDeanAndStarkModel::getLayerRatio(const PureComponent& component) const {
  for (int j = 0; j < layerComponents_.getCount(); ++j)
    if (layerComponents_[j].getCommonName() == component.getCommonName())
      return ratioOf(layerCodes_[j], layerPercentages_[j]);
  return defaultLayerCode_ == kTopLayer ? 1.0 : 0.0;
}

int BatchRefluxThroughDeanAndStarkModel::runCalculation() {
  calculationCase_ = 0;
  // Must precede the reflux run, which reads duration_ as the whole time: 3600 s of distillation
  // and 600 s of boiling make 4200 s.
  duration_ += boilingTime_;
  runDecanterReflux();
  finishRun();
  return 0;
}

// Changes its argument for the "Bottom" layer, so the caller's later steps find the overhead in
// LIQUID2. Sets layerRatios_, reflux_ and refluxRatio_, which hold for the latest run only.
void BatchRefluxThroughDeanAndStarkModel::refluxFromDecanter(Contents& overhead) {
  layerRatios_.removeAll();
  // The ratios are listed before any move, because they follow the order of the overhead's LIQUID1
  // phase, which the move below empties.
  const Mixture& bottomLayer = *overhead.getPhase(LIQUID1)->getMixture();
  for (int i = 0; i < bottomLayer.getNumPureComponent(); ++i)
    layerRatios_.add(getLayerRatio(bottomLayer.getComponent(i)));

  reflux_ = Contents();
  const bool top = textoptions::refluxLayers().is(refluxLayer_, "Top");
  const bool bottom = textoptions::refluxLayers().is(refluxLayer_, "Bottom");
  if (bottom) overhead = movePhase(overhead, LIQUID1, LIQUID2);
  if (top || bottom) {
    // The overhead stands for the layer that leaves, and the reflux is built in the other one.
    // With "Top", 4 moles at ratio 1.5 give 6 moles of reflux and R = 6 / 4 = 1.5; with "Bottom",
    // 4 moles at ratio 0.5 give 8 moles and R = 2.
    const PHASE walked = top ? LIQUID1 : LIQUID2;
    const Mixture& layer = *overhead.getPhase(walked)->getMixture();
    for (int i = 0; i < layer.getNumPureComponent(); ++i) {
      const PureComponent& component = layer.getComponent(i);
      const double ratio = getLayerRatio(component);
      const double moles = overhead.getComponentMolesInPhase(walked, component);
      if (top)
        reflux_.addComponentToPhase(LIQUID2, component, ratio * moles);
      else if (ratio != 0.0)
        reflux_.addComponentToPhase(LIQUID1, component, moles / ratio);
    }
  }
  const double n = overhead.getMoles();
  // An empty overhead gives R = 0 rather than a division by zero.
  refluxRatio_ = n > 0.0 ? reflux_.getMoles() / n : 0.0;
}

// The order matters: charging can lengthen the run, the reaction changes what is split, and the
// reflux must be known before the duties. Streams come last because they use the settled
// temperatures and the pot's states.
void BatchRefluxThroughDeanAndStarkModel::runDecanterReflux() {
  if (potPressureForBoth_) condenserPressure_ = 0.0;
  const bool defaultPressureWasOn = beginPotStates();
  const double pb = bottomsPressure_;

  if (boilingTime_ == 0.0) {
    // Reported only: the run's time already holds the boiling time as given.
    boilingTime_ = getDefault(kBoilingTimeDefault);
    addResult("Boiling Time", "Default", "Time", boilingTime_, 0.0, 0.0);
  }
  // A reference, so that the default and the longer charging time below reach duration_ itself,
  // which addDecanterStreams reads.
  double& t = duration_;
  // A boiling time that was given is already in t, so it alone keeps this default from being used.
  if (t == 0.0) {
    t = getDefault(kDistillationTimeDefault);
    addMessage(10000398, "The distillation");
    reportTimeDefault();
  }
  const double chargeDuration = chargeList_.isEmpty() ? 0.0 : runCharges();
  // The run cannot end before its charges do: charges of 900 s in a run of 600 s stretch it to 900
  // s.
  if (chargeDuration > t) {
    t = chargeDuration;
    addMessage(10000006);
  }
  // The reaction works on vesselContents_, so the pot is copied in and the reacted contents are
  // copied back.
  vesselContents_ = pot_;
  double hr = 0.0;
  reactByStoichiometry(reactions_, hr);
  pot_ = vesselContents_;
  heatOfReaction_ = hr;

  const bool tfGiven = settleFinalTemperature();
  const double tf = bottomsTemperature_;
  // Taken after the reaction and before the split, so it covers heating the whole reacted pot,
  // including what later distils.
  const double qs = pot_.getSensibleHeat(pot_.getTemperature(), tf);

  Contents overhead, bottoms;
  splitPot(overhead, bottoms);
  placeSplit(overhead, bottoms, tf);
  // Over no time nothing can distil.
  if (!(t > 0.0)) keepOverheadInPot(overhead);

  // Cleared first so that a run with the decanter off has R = 0 and no reflux left from an earlier
  // run.
  refluxRatio_ = 0.0;
  reflux_ = Contents();
  if (decanterOn_) refluxFromDecanter(overhead);
  const double r = refluxRatio_;
  const double n = overhead.getMoles();
  // Distillate and reflux both have to be vaporized, hence R + 1: an overhead of 10 moles with R =
  // 0.5 takes the heat of 15.
  bottomsDuty_ = qs + hr + n * (r + 1.0) * overhead.getHeatOfVaporization();
  pot_.setTemperature(tf);
  contentsStates_[1] = pot_;
  // A duty this close to zero needs no utility, and the same flag also skips sizing the cooling
  // side.
  const bool sized = std::fabs(bottomsDuty_) > 1e-9;
  // The trap's reflux never forces the utility tried.
  if (sized) sizeBottoms(false);

  const double tbf = potBubblePoint(pb);
  // A final temperature that was given holds; otherwise a bubble point above zero replaces tf. The
  // end state is then stored again, since the copy made above still has tf.
  pot_.setTemperature(tbf > 0.0 && !tfGiven ? tbf : tf);
  contentsStates_[1] = pot_;

  // The condensate's bubble point with the overhead as one liquid.
  const bool heldAsTop = decanterOn_ && textoptions::refluxLayers().is(refluxLayer_, "Bottom");
  // "Bottom" reflux has left the overhead in LIQUID2. A copy is moved back, so that the overhead
  // keeps its layer while the temperature is settled.
  Contents asLiquid = heldAsTop ? movePhase(overhead, LIQUID2, LIQUID1) : overhead;
  const double tcb = settleCondenserTemperature(asLiquid);
  overhead.setTemperature(asLiquid.getTemperature());
  const double tdew = dewPointOf(overhead);

  double& qc = condenserDuty_;
  qc = 0.0;
  if (n > 0.0) {
    const double tc = condenserTemperature_;
    // Negative because heat is removed. It covers the reflux as well as the distillate, while the
    // sensible term below covers the overhead alone and applies only when the condenser's
    // temperature differs from the overhead's.
    qc = -(overhead.getHeatOfVaporization() * (r + 1.0) * n);
    if (tc != overhead.getTemperature()) qc += overhead.getSensibleHeat(overhead.getTemperature(), tc);
  }
  if (sized) {
    Contents vapour;
    // Both liquid phases are gathered, as the overhead may lie in either one depending on the
    // reflux layer.
    addPhaseToContents(overhead, vapour, LIQUID1, VAPOR);
    addPhaseToContents(overhead, vapour, LIQUID2, VAPOR);
    sizeCoolingUtility(vapour, qc);
  }

  closePotState(defaultPressureWasOn);
  overhead.setTemperature(condenserTemperature_);
  // All that was condensed, both what leaves and what returns; the decanter streams use it as the
  // flow through the condenser.
  const Contents condensate = overhead + reflux_;
  buildDistillate(overhead);
  // The distillate leaves the decanter when there is one.
  IEquipmentUnit* reactor = contentsStates_[0].getEquipmentUnit();
  IEquipmentUnit* receiver = receiver_.getEquipmentUnit();
  if (decanterOn_ && decanter_) distillate_.setFromUnits(EquipmentUnitList(decanter_));
  distillate_.setDescription("Distillate Stream From " + tagOf(reactor) +
                             (receiver ? " To " + tagOf(receiver) : std::string(".")));
  if (decanterOn_ && decanter_) addDecanterStreams(condensate, tdew);

  if (decanterOn_) addResultRow("Reflux Ratio", "Calculated", r, "");
  addResult("Heat Duty In Bottoms", "Calculated", "Energy", bottomsDuty_, 0.0, 0.0);
  addResult("Heat Duty In Condenser", "Calculated", "Energy", qc, 0.0, 0.0);
  addResult("Bottoms Pressure", "Defined", "Pressure", bottomsPressure_, 0.0, 0.0);
  addResult("Condenser Pressure", "Defined", "Pressure", condenserPressure_, 0.0, 0.0);
  reportFinalRows(tfGiven, tbf, tcb, tdew, overhead);
}

// Needs a decanter unit, which is used without a test; the caller checks for it. The pot's start
// and end states must already be in contentsStates_ at 0 and 1, because the times, units and inlet
// temperature come from there.
void BatchRefluxThroughDeanAndStarkModel::addDecanterStreams(const Contents& condensate, double tdew) {
  IEquipmentUnit* reactor = contentsStates_[0].getEquipmentUnit();
  IEquipmentUnit* condenser = condenserContents_.getEquipmentUnit();
  const double start = contentsStates_[0].getTime();
  const double t = duration_;
  const double tc = condenserTemperature_;

  // The trap holds no liquid over the run: what comes in leaves as reflux or distillate.
  // It keeps what it held at the start (its free space's gas), vented as every other pair.
  Contents trap = decanterContents_;
  trap.setEquipmentUnit(decanter_);
  trap.setTemperature(tc);
  trap.setTime(start);
  contentsStates_.add(trap);
  // The same contents are entered twice, at the start and at start + t, so the trap's state is
  // unchanged over the run.
  trap.addTime(t);
  contentsStates_.add(trap);

  const std::string trapTag = decanter_->getTag();
  Stream reflux = streamOf(reflux_, decanter_, reactor, start, t, tc);
  reflux.setDescription("Reflux Stream From " + trapTag + " To " + tagOf(reactor));
  reflux.setIconLocation("1-Reflux");
  if (reflux.getMoleFlowRate() != 0.0) streams_.add(reflux);
  if (condenser) {
    // The dew point serves as the outlet's temperature only when it is below the not-given mark;
    // otherwise the condenser's temperature stands in.
    Stream outlet = streamOf(condensate, condenser, decanter_, start, t, tdew < kNotGiven ? tdew : tc);
    outlet.setDescription("Condenser Outlet Stream From " + tagOf(condenser) + " To " + trapTag);
    outlet.setIconLocation("1-Condenser Outlet");
    // The vapour leaves the pot at the temperature of the pot's end state.
    Stream inlet = streamOf(condensate, reactor, condenser, start, t, contentsStates_[1].getTemperature());
    inlet.setDescription("Condenser Inlet Stream From " + tagOf(reactor) + " To " + tagOf(condenser));
    inlet.setIconLocation("1-Condenser Inlet");
    if (outlet.getMoleFlowRate() != 0.0) streams_.add(outlet);
    if (inlet.getMoleFlowRate() != 0.0) streams_.add(inlet);
  } else {
    // With no condenser unit, a single stream runs straight from the reactor to the decanter, at
    // the condenser temperature.
    Stream inlet = streamOf(condensate, reactor, decanter_, start, t, tc);
    inlet.setDescription("Decanter Inlet Stream From " + tagOf(reactor) + " To " + trapTag);
    inlet.setIconLocation("1-Condenser Inlet");
    if (inlet.getMoleFlowRate() != 0.0) streams_.add(inlet);
  }
}

}  // namespace bw
