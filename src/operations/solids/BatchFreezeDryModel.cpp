/*
 * Calculates a freeze drying batch as a material and energy balance over three stages in turn:
 * prefreezing, sublimation and desorption. The setters keep usable inputs, and calculate then
 * fills the gaps with defaults, freezes the contents, removes the moisture, sums the heats, takes
 * off the product loss and records the contents' states and streams. The stages share working_,
 * the dryer's current contents, and removed_, the moisture taken out, so the order of steps
 * decides which material a heat is computed for. The drying is set by the final moisture, not by a
 * rate: the stage times give the duration, the heat losses and the stream flows.
 */
#include "operations/solids/BatchFreezeDryModel.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "equipment/EquipmentUnit.h"
#include "foundation/EquipmentUnitList.h"
#include "foundation/MaterialHelpers.h"
#include "foundation/Stream.h"
#include "operations/framework/HeatLoss.h"
#include "platform/material/Composition.h"
#include "platform/material/PureComponent.h"
#include "platform/material/PureComponentData.h"
#include "submodels/material/CakeAtMoisture.h"

namespace bw {

namespace {

// Identifiers handed to getDefault, not the default values themselves.
constexpr long kPrefreezingTimeDefault = 171;
constexpr long kSublimationTimeDefault = 172;
constexpr long kDesorptionTimeDefault = 173;
constexpr long kPrefreezingTemperatureDefault = 185;
constexpr long kPrefreezingValueDefault = 186;
constexpr long kSublimationTemperatureDefault = 187;
constexpr long kSublimationValueDefault = 188;
constexpr long kDesorptionTemperatureDefault = 189;
constexpr long kDesorptionPressureDefault = 190;
constexpr long kHeatOfSublimationDefault = 191;

constexpr long kMessageNoPrefreezingTime = 10000376;
constexpr long kMessageNoSublimationTime = 10000377;
constexpr long kMessageNoDesorptionTime = 10000378;
constexpr long kMessagePrefreezingTemperatureForms = 10000379;
constexpr long kMessageDesorptionTemperatureForms = 10000380;
// The stage temperatures' group and its indexes.
constexpr long kDryerGroup = 200109;
constexpr long kTemperatureGroup = 200010;
constexpr long kPrefreezingIndex = 300047;
constexpr long kDesorptionIndex = 300049;
constexpr long kMessageNoDesorptionPressure = 10000381;
constexpr long kMessagePrefreezingWithoutArea = 10000382;
constexpr long kMessageSublimationWithoutArea = 10000383;
constexpr long kMessageDesorptionWithoutArea = 10000384;
constexpr long kMessageNoHeatOfSublimation = 10000385;
constexpr long kMessageNoMedianSize = 10000370;
constexpr long kMessageFreezeDryOverNoTime = 10000912;
constexpr long kMessageSensibleHeatOnly = 10000975;

constexpr double kFormationTemperature = 298.15;  // K, where the heats of formation hold

// kNotGiven is itself a finite number, so both tests are needed: one for a missing value, the
// other for infinity and NaN.
bool freezeDryGiven(double value) { return value != kNotGiven && std::isfinite(value); }
bool freezeDryPositive(double value) { return freezeDryGiven(value) && value > 0.0; }
// Needs no separate test for a missing value: 1e35 is above 100, and NaN fails both comparisons.
bool freezeDryPercent(double value) { return value >= 0.0 && value <= 100.0; }

// Gives null when the contents have no unit or one that is not an EquipmentUnit, so callers that
// use the result must test it.
EquipmentUnit* freezeDryUnitOf(const Contents& contents) {
  return dynamic_cast<EquipmentUnit*>(contents.getEquipmentUnit());
}

// The one form given, or not given when neither or both are.
double oneFormOf(double first, double second) {
  // With 250 K in one form and nothing in the other the result is 250 K. With 250 K in both the
  // result is not given, even though they agree, and the caller takes its default.
  const bool hasFirst = first != kNotGiven;
  const bool hasSecond = second != kNotGiven;
  if (hasFirst == hasSecond) return kNotGiven;
  return hasFirst ? first : second;
}

// J/kmol to freeze the liquid component at T (K), from its data by Hess's law:
//   dHfus(T) = (dHf,ig - dHv(298.15)) - dHf,s + int_298.15^T (cp,l - cp,s) dT
// (the liquid's heat of formation is the ideal gas's less the heat of vaporization). 1e35
// where the data give no heats of formation or no heat of vaporization, or no positive result.
double heatOfFusion(const PureComponent& component, double temperature) {
  const PureComponentData* data = component.getData();
  // Either form of vaporization data will do. Without one the liquid's heat of formation cannot be
  // derived from the gas's.
  if (!data || !(data->heatOfVaporization.given || data->heatOfVaporizationWatson.given)) return kNotGiven;
  const double gas = data->getDHForm();
  const double solid = data->getDHFormSolid();
  if (!freezeDryGiven(gas) || !freezeDryGiven(solid)) return kNotGiven;
  // For example, a gas value of -242e6 less 44e6 gives -286e6 for the liquid. Against a solid at
  // -292e6 that leaves 6e6 J/kmol at 298.15 K. At 40 K below, with the liquid's heat capacity 38e3
  // J/kmol-K above the solid's, the correction is -1.52e6 and the result 4.48e6.
  const double liquid = gas - component.getHeatOfVaporization(kFormationTemperature);
  const double fusion = liquid - solid + component.getHeatPerMoleInPhase(LIQUID1, kFormationTemperature, temperature) -
                        component.getHeatPerMoleInPhase(SOLID, kFormationTemperature, temperature);
  // Far below 298.15 K the correction can outweigh the heat at 298.15 K. A result that is zero,
  // negative or not finite is treated as missing data.
  return std::isfinite(fusion) && fusion > 0.0 ? fusion : kNotGiven;
}

}  // namespace

// As in the other setters here, a value that fails the test is dropped and the member keeps what
// it had. Zero is a valid final moisture and differs from not given.
void BatchFreezeDryModel::setFinalMoisturePercent(double percent) {
  if (freezeDryPercent(percent)) finalMoisture_ = percent;
}
void BatchFreezeDryModel::setHeatOfSublimation(double heat) {
  if (freezeDryGiven(heat)) heatOfSublimation_ = heat;
}
void BatchFreezeDryModel::setPercentRetained(double percent) {
  if (freezeDryPercent(percent)) percentRetained_ = percent;
}

// A time of zero or less counts as not given, so settleTimes will replace it with the default.
void BatchFreezeDryModel::setPrefreezingTime(double time) {
  if (freezeDryPositive(time)) prefreezing_.time = time;
}
void BatchFreezeDryModel::set100249(double value) {
  if (freezeDryGiven(value)) value100249_ = value;
}
void BatchFreezeDryModel::setPrefreezing100223(double value) {
  if (freezeDryGiven(value)) prefreezing_.value100223 = value;
}
// Zero and negative rates pass, unlike times, areas and temperatures, which must be positive.
void BatchFreezeDryModel::setPrefreezingHeatLossRate(double rate) {
  if (freezeDryGiven(rate)) prefreezing_.heatLossRate = rate;
}
void BatchFreezeDryModel::setPrefreezingReferenceArea(double area) {
  if (freezeDryPositive(area)) prefreezing_.referenceArea = area;
}
// A temperature of zero or below is dropped here, so oneFormOf sees that form as absent and the
// other form can still stand alone.
void BatchFreezeDryModel::setPrefreezingTemperature100070(double temperature) {
  if (freezeDryPositive(temperature)) prefreezing_.temperature100070 = temperature;
}
void BatchFreezeDryModel::setPrefreezing100067(double value) {
  if (freezeDryGiven(value)) prefreezing_.value100067 = value;
}
void BatchFreezeDryModel::setPrefreezingTemperature100066(double temperature) {
  if (freezeDryPositive(temperature)) prefreezing_.temperature100066 = temperature;
}

void BatchFreezeDryModel::setSublimationTime(double time) {
  if (freezeDryPositive(time)) sublimation_.time = time;
}
void BatchFreezeDryModel::set100251(double value) {
  if (freezeDryGiven(value)) value100251_ = value;
}
void BatchFreezeDryModel::setSublimation100223(double value) {
  if (freezeDryGiven(value)) sublimation_.value100223 = value;
}
void BatchFreezeDryModel::setSublimationHeatLossRate(double rate) {
  if (freezeDryGiven(rate)) sublimation_.heatLossRate = rate;
}
void BatchFreezeDryModel::setSublimationReferenceArea(double area) {
  if (freezeDryPositive(area)) sublimation_.referenceArea = area;
}
void BatchFreezeDryModel::setSublimationTemperature100070(double temperature) {
  if (freezeDryPositive(temperature)) sublimation_.temperature100070 = temperature;
}
void BatchFreezeDryModel::setSublimation100067(double value) {
  if (freezeDryGiven(value)) sublimation_.value100067 = value;
}
void BatchFreezeDryModel::setSublimationTemperature100066(double temperature) {
  if (freezeDryPositive(temperature)) sublimation_.temperature100066 = temperature;
}

void BatchFreezeDryModel::setDesorptionTime(double time) {
  if (freezeDryPositive(time)) desorption_.time = time;
}
// Finite is the only condition, so a pressure of zero is kept and does not trigger the default.
void BatchFreezeDryModel::setDesorptionPressure(double pressure) {
  if (freezeDryGiven(pressure)) desorptionPressure_ = pressure;
}
void BatchFreezeDryModel::setDesorption100223(double value) {
  if (freezeDryGiven(value)) desorption_.value100223 = value;
}
void BatchFreezeDryModel::setDesorptionHeatLossRate(double rate) {
  if (freezeDryGiven(rate)) desorption_.heatLossRate = rate;
}
void BatchFreezeDryModel::setDesorptionReferenceArea(double area) {
  if (freezeDryPositive(area)) desorption_.referenceArea = area;
}
void BatchFreezeDryModel::setDesorptionTemperature100070(double temperature) {
  if (freezeDryPositive(temperature)) desorption_.temperature100070 = temperature;
}
void BatchFreezeDryModel::setDesorption100067(double value) {
  if (freezeDryGiven(value)) desorption_.value100067 = value;
}
void BatchFreezeDryModel::setDesorptionTemperature100066(double temperature) {
  if (freezeDryPositive(temperature)) desorption_.temperature100066 = temperature;
}

// The vent streams come after the balance, once the contents' states and the other streams are in
// place. The result is 0 in every case.
int BatchFreezeDryModel::runCalculation() {
  calculate();
  createVentStreams(0, 0.0, nullptr);
  return 0;
}

// Fills missing stage times and adds all three to duration_. Times of 3600, 7200 and 10800 s make
// it 21600 s. Since it adds to the member, calculate must zero duration_ first.
void BatchFreezeDryModel::settleTimes() {
  struct {
    // A reference, so a default written through the table lands in the model's own stage and is
    // there for the heat loss later.
    FreezeDryStage& stage;
    long message;
    long defaultID;
    const char* row;
    long field;
  } const times[] = {{prefreezing_, kMessageNoPrefreezingTime, kPrefreezingTimeDefault, "Prefreezing Time", 100248},
                     {sublimation_, kMessageNoSublimationTime, kSublimationTimeDefault, "Sublimation Time", 100250},
                     {desorption_, kMessageNoDesorptionTime, kDesorptionTimeDefault, "Desorption Time", 100253}};
  for (const auto& t : times) {
    if (t.stage.time == kNotGiven) {
      addDefaultMessage({kDryerGroup, {t.field}}, t.message);
      t.stage.time = getDefault(t.defaultID);
      addResult(t.row, "Default", "Time", t.stage.time, 0.0, 0.0);
    }
    // Added outside the test, so given and default times count alike.
    duration_ += t.stage.time;
  }
}

// Settles one temperature per stage from its two forms, then the desorption pressure. It has to
// run before any heat is computed, because each stage's end temperature is also the next stage's
// start.
void BatchFreezeDryModel::settleTemperatures() {
  prefreezing_.temperature = oneFormOf(prefreezing_.temperature100070, prefreezing_.temperature100066);
  if (prefreezing_.temperature == kNotGiven) {
    // Reached both when neither form is given and when both are, so two entered temperatures are
    // set aside for the default, with this message.
    addDefaultMessage({kTemperatureGroup, {100070, 100066}, kPrefreezingIndex}, kMessagePrefreezingTemperatureForms,
                      std::to_string(kPrefreezingTemperatureDefault));
    prefreezing_.temperature = getDefault(kPrefreezingTemperatureDefault);
    addResult("Prefreezing Temperature", "Default", "Temperature", prefreezing_.temperature, 0.0, 0.0);
  }
  // This default is also taken without a message or a result row.
  if (value100249_ == kNotGiven) value100249_ = getDefault(kPrefreezingValueDefault);
  // The sublimation temperature falls back on its default without a word.
  sublimation_.temperature = oneFormOf(sublimation_.temperature100070, sublimation_.temperature100066);
  if (sublimation_.temperature == kNotGiven) sublimation_.temperature = getDefault(kSublimationTemperatureDefault);
  if (value100251_ == kNotGiven) value100251_ = getDefault(kSublimationValueDefault);
  desorption_.temperature = oneFormOf(desorption_.temperature100070, desorption_.temperature100066);
  if (desorption_.temperature == kNotGiven) {
    addDefaultMessage({kTemperatureGroup, {100070, 100066}, kDesorptionIndex}, kMessageDesorptionTemperatureForms,
                      std::to_string(kDesorptionTemperatureDefault));
    desorption_.temperature = getDefault(kDesorptionTemperatureDefault);
    addResult("Desorption Temperature", "Default", "Temperature", desorption_.temperature, 0.0, 0.0);
  }
  if (desorptionPressure_ == kNotGiven) {
    addDefaultMessage({kDryerGroup, {100254}}, kMessageNoDesorptionPressure);
    desorptionPressure_ = getDefault(kDesorptionPressureDefault);
    addResult("Desorption Pressure", "Default", "Pressure", desorptionPressure_, 0.0, 0.0);
  }
}

// Takes the unit from working_ and the time from the stage, so the times must be settled and
// working_ must still carry its unit when this is called.
double BatchFreezeDryModel::stageHeatLoss(const FreezeDryStage& stage, long missingAreaMessage) {
  return computeHeatLoss(*this, stage.heatLossRate, stage.time, stage.referenceArea, freezeDryUnitOf(working_),
                         missingAreaMessage);
}

// Heat to bring the current working_ from one temperature to another, negative when cooling. The
// moles are read at the time of the call, so the same temperatures give another result once the
// moisture is gone. Empty contents give zero without asking for their heat per mole.
double BatchFreezeDryModel::sensibleHeat(double from, double to) const {
  const double moles = working_.getMoles();
  if (!(moles > 0.0)) return 0.0;
  return moles * working_.getHeatPerMole(from, to);
}

// J the liquid gives up freezing at T (K): each liquid component below its freezing point
// with a heat of fusion in its data. Liquid without a freezing point, or below it without a
// heat of fusion, counts its sensible heat alone, and 10000975 names it.
double BatchFreezeDryModel::heatOfFreezing(const Contents& contents, double temperature) {
  double heat = 0.0;
  std::vector<long> named;
  std::string sensibleOnly;
  // Both liquid phases can freeze, and one component may be present in each with its own moles.
  for (PHASE phase : {LIQUID1, LIQUID2}) {
    for (const Composition& c : contents.getCompositionListInPhase(phase)) {
      const PureComponent& component = c.getComponent();
      const double moles = contents.getComponentMolesInPhase(phase, component);
      // A solid held in the liquid is dissolved: the liquid around it is what freezes.
      if (!(moles > 0.0) || component.getPHASE() == SOLID) continue;
      const PureComponentData* data = component.getData();
      const double freezing = data ? data->getTFreeze() : kNotGiven;
      // A component that freezes at 273.15 K is skipped at 275 K and at exactly 273.15 K, and
      // counted at 253.15 K. Being skipped here is normal and brings no message.
      if (freezeDryGiven(freezing) && temperature >= freezing) continue;  // stays liquid
      const double fusion = freezeDryGiven(freezing) ? heatOfFusion(component, temperature) : kNotGiven;
      if (fusion != kNotGiven) {
        // Summed as a positive amount given up, which is why calculate subtracts it.
        heat += moles * fusion;
        continue;
      }
      // A component found in both liquid phases is named once in the message.
      if (std::find(named.begin(), named.end(), component.getComponentID()) != named.end()) continue;
      named.push_back(component.getComponentID());
      sensibleOnly += (sensibleOnly.empty() ? "" : ", ") + component.getCommonName();
    }
  }
  if (!sensibleOnly.empty()) addMessage(kMessageSensibleHeatOnly, sensibleOnly);
  return heat;
}

// A zero gets no result row, so a stage without heat loss leaves no line for it. NaN fails the
// comparison too and is left out.
void BatchFreezeDryModel::reportIfNotZero(const std::string& description, double value) {
  if (std::fabs(value) > 0.0) addResult(description, "Calculated", "Energy", value, 0.0, 0.0);
}

// The non-vapour material dried to the final moisture; what the cake does not keep is the
// removed moisture, and the dryer's vapour stays with the cake.
void BatchFreezeDryModel::removeMoisture() {
  // Keeps the contents as they were before drying, since the vapour, unit and time are taken from
  // them again below.
  const Contents first = working_;
  Contents wet = removeVaporPhase(working_);
  // With nothing but vapour there is nothing to dry: working_ stays as it was and removed_ stays
  // the empty contents that calculate set.
  if (!(wet.getMoles() > 0.0)) return;
  wet = moveSolidsToSolidPhase(wet);
  // A missing moisture means drying to zero percent, and the assumption is shown in the results.
  if (finalMoisture_ == kNotGiven) {
    finalMoisture_ = 0.0;
    addResultRow("Final Percent Moisture", "Default", 0.0, "");
  }
  Contents cake = formCakeAtMoisture(*this, wet, finalMoisture_);
  // Must be taken before the vapour goes back into the cake. Otherwise that vapour would be
  // subtracted too and the removed moisture would come out too small.
  removed_ = wet - cake;
  addPhaseToContents(first, cake, VAPOR, VAPOR);
  // The unit and time are put back because the later heat losses and the product loss stream find
  // the dryer through working_.
  cake.setEquipmentUnit(first.getEquipmentUnit());
  cake.setTime(first.getTime());
  working_ = cake;
}

void BatchFreezeDryModel::calculate() {
  // These two are built up during the run and have to start empty. removed_ is also read below
  // when no moisture was taken out.
  duration_ = 0.0;
  removed_ = Contents();
  const Contents first = vesselContents_;
  // The states are added in a fixed order: the dryer at the start, the dryer at the end, then the
  // receiver before and after.
  contentsStates_.add(first);
  working_ = first;
  // Both come before any heat: the losses need the stage times, and the heats need the
  // temperatures.
  settleTimes();
  settleTemperatures();

  // Computed before the moisture is removed, because all of it has to be cooled and frozen.
  // Cooling gives a negative heat and freezing lowers it further: -50 MJ sensible and 30 MJ of
  // freezing make -80 MJ. With a loss of 5 MJ the reported total is -85 MJ, where a negative sign
  // means heat to take out.
  const double prefreezing = sensibleHeat(working_.getTemperature(), prefreezing_.temperature) -
                             heatOfFreezing(working_, prefreezing_.temperature);
  const double prefreezingLoss = stageHeatLoss(prefreezing_, kMessagePrefreezingWithoutArea);
  reportIfNotZero("Heat loss during prefreezing", prefreezingLoss);
  reportIfNotZero("Total prefreezing energy requirement", prefreezing - prefreezingLoss);

  // Moisture removal and product loss both need a positive duration. Without one, the contents
  // keep their moisture and a message is added if there was anything to dry.
  const bool overTime = duration_ > 0.0;
  if (overTime)
    removeMoisture();
  else if (first.getNonVaporMass() > 0.0)
    addMessage(kMessageFreezeDryOverNoTime, "the freeze drying");
  // Without a separator on the outlet the moisture leaves as vapour.
  if (outlet_ && !outlet_->getFirstUnit100012() && removed_.getMoles() > 0.0)
    removed_ = gatherPhasesIntoOne(removed_, VAPOR);

  // The default is settled and reported even when no moisture was removed.
  if (heatOfSublimation_ == kNotGiven) {
    addDefaultMessage({kDryerGroup, {100247}}, kMessageNoHeatOfSublimation);
    heatOfSublimation_ = getDefault(kHeatOfSublimationDefault);
    addResult("Heat of sublimation", "Default", "MassEnthalpy", heatOfSublimation_, 0.0, 0.0);
  }
  // The heat is per kg, so mass is used here and not moles: 10 kg at 2.8e6 J/kg take 28 MJ.
  const double sublimationHeat = removed_.getMoles() > 0.0 ? removed_.getMass() * heatOfSublimation_ : 0.0;
  // working_ is the dried cake by now, together with any vapour. The removed moisture therefore
  // adds no sensible heat here and is counted through its heat of sublimation.
  const double sublimationSensible = sensibleHeat(prefreezing_.temperature, sublimation_.temperature);
  const double sublimationLoss = stageHeatLoss(sublimation_, kMessageSublimationWithoutArea);
  reportIfNotZero("Heat loss during sublimation", sublimationLoss);
  reportIfNotZero("Sensible energy requirement during sublimation", sublimationSensible);
  reportIfNotZero("Sublimation energy requirement", sublimationHeat);
  // The loss enters with a minus sign, as in the other two totals: 28 MJ of sublimation, 2 MJ of
  // loss and 1 MJ of sensible heat give 27 MJ.
  reportIfNotZero("Total sublimation energy requirement", sublimationHeat - sublimationLoss + sublimationSensible);

  // Starts from the sublimation temperature, so the three sensible heats join up without a gap
  // from the initial temperature to the desorption temperature.
  const double desorptionSensible = sensibleHeat(sublimation_.temperature, desorption_.temperature);
  const double desorptionLoss = stageHeatLoss(desorption_, kMessageDesorptionWithoutArea);
  reportIfNotZero("Heat loss during desorption", desorptionLoss);
  reportIfNotZero("Sensible energy requirement during desorption", desorptionSensible);
  reportIfNotZero("Total desorption energy requirement", desorptionSensible - desorptionLoss);

  // The dried contents and the removed moisture both end at the desorption temperature and
  // pressure. This precedes the recorded end state and the streams, which are built from these
  // contents.
  const double end = first.getTime() + duration_;
  working_.setTime(end);
  working_.setTemperature(desorption_.temperature);
  working_.setPressure(desorptionPressure_);
  removed_.setTemperature(desorption_.temperature);
  removed_.setPressure(desorptionPressure_);

  // Size classes are optional. When given, they are set on the solid phase before the product loss
  // is split off, and a median that is not positive gives a message in place of a result.
  if (!sizes_.isEmpty()) {
    setNormalizedPhaseSizeDistribution(working_, SOLID, sizes_);
    const double median = getMedianParticleSize(sizes_);
    if (median > 0.0)
      addResult("Average Particle Size (dp50 value)", "Calculated", "Length", median, 0.0, 0.0);
    else
      addMessage(kMessageNoMedianSize, "");
  }

  // Not given means that everything is kept, so no loss arises.
  if (percentRetained_ == kNotGiven) percentRetained_ = 100.0;
  Contents loss;
  if (overTime) {
    // The loss is a share of the non-vapour material, and the vapour stays whole. With 50 kmol and
    // 98 percent retained, 50 * (100 - 98) / 100 = 1 kmol is lost.
    loss = removeVaporPhase(working_);
    loss.setMoles(loss.getMoles() * (100.0 - percentRetained_) / 100.0);
    if (loss.getMoles() > 0.0) working_ -= loss;
  }
  contentsStates_.add(working_);

  // The outlet and its destination are both optional. Without them no receiver states are
  // recorded, though the moisture is still removed.
  IEquipmentUnit* receiver = outlet_ ? outlet_->getDestinationUnit() : nullptr;
  if (receiver) {
    Contents before = outlet_->getFirstContents();
    // Both receiver states are copies of this one, so the unit is filled in before the copy is
    // made.
    if (!before.getEquipmentUnit()) before.setEquipmentUnit(receiver);
    Contents after = before;
    if (removed_.getMoles() > 0.0) after += removed_;
    // The receiver's clock runs on from its own starting time by the same duration, even when no
    // moisture arrived.
    after.setTime(before.getTime() + duration_);
    contentsStates_.add(before);
    contentsStates_.add(after);
  }
  buildStreams(first, loss);
}

// Turns the removed moisture and the product loss into streams with a constant flow over the whole
// step. It relies on removed_ and working_ in their final state, so calculate calls it last.
void BatchFreezeDryModel::buildStreams(const Contents& first, const Contents& loss) {
  EquipmentUnit* dryer = freezeDryUnitOf(first);
  const double start = first.getTime();
  // The duration is tested because it divides the moles below.
  if (removed_.getMoles() > 0.0 && duration_ > 0.0) {
    Stream evaporated = createStreamFromContents(removed_);
    evaporated.setFromUnits(EquipmentUnitList(dryer));
    std::string text = "Evaporated liquid stream";
    if (dryer) text += " from " + dryer->getTag();
    if (outlet_) {
      IEquipmentUnit* receiver = outlet_->getDestinationUnit();
      evaporated.setToUnits(EquipmentUnitList(receiver));
      evaporated.setUserLabel(outlet_->getStreamLabel());
      evaporated.setCompanyCode(outlet_->getStreamField100091());
      const long category = outlet_->getStreamField100092();
      // A missing category is stored as 0, so the kMissingId marker does not reach the stream.
      evaporated.setStreamCategoryID(category == kMissingId ? 0 : static_cast<int>(category));
      if (receiver) text += " to " + receiver->getTag();
    }
    evaporated.setStartTime(start);
    evaporated.setEndTime(start + duration_);
    // An average over all three stages, not over sublimation alone: 36 kmol in 7200 s flow at
    // 0.005 kmol/s.
    evaporated.setMoleFlowRate(removed_.getMoles() / duration_);
    evaporated.setDescription(text);  // the kept text has no full stop
    if (evaporated.getMoleFlowRate() > 0.0) streams_.add(evaporated);
  }
  // Does not depend on the outlet: lost product gets a source unit but no destination. A loss of
  // zero, as with 100 percent retained, adds no stream.
  if (loss.getMoles() > 0.0 && duration_ > 0.0) {
    EquipmentUnit* holder = freezeDryUnitOf(working_);
    Stream lost = createStreamWithoutVapor(loss);
    lost.setFromUnits(EquipmentUnitList(holder));
    lost.setMoleFlowRate(loss.getMoles() / duration_);
    lost.setStartTime(start);
    lost.setEndTime(start + duration_);
    lost.setDescription(std::string("Product loss stream") + (holder ? " from " + holder->getTag() : std::string()) +
                        ".");
    streams_.add(lost);
  }
}

}  // namespace bw
