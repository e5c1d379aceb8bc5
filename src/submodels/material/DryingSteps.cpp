/*
 * Dries the contents of a vessel into a cake and accounts for the liquid driven off, the heat, the
 * utilities, the product loss and the receiver. The steps share one DryingData: defaultMoisture,
 * fixDryingTime and fixConditions replace values not given in it, and dry reads them, so they
 * belong before dry. Within dry the wet material is split into cake and removed liquid, which goes
 * either through condense or, as vapour, out through vent. States, streams, rows and messages are
 * added to the owning model as the steps run.
 */
#include "submodels/material/DryingSteps.h"

#include <cmath>

#include "equipment/EquipmentUnit.h"
#include "foundation/MaterialHelpers.h"
#include "foundation/NumericHelpers.h"
#include "foundation/neighbours.h"
#include "operations/framework/BatchOperation.h"
#include "operations/framework/BubblePoint.h"
#include "operations/framework/Model.h"
#include "submodels/heat/SubModelCondenser.h"
#include "submodels/heat/UtilitySelection.h"
#include "submodels/material/CakeAtMoisture.h"
#include "submodels/material/FilterDryerStages.h"
#include "submodels/material/SubModelPhaseDistribution.h"

namespace bw {

namespace {

constexpr int kUtilityCase = 20;

constexpr long kDryingPressureDefault = 5;
constexpr long kMoistureDefault = 49;  // percent

constexpr long kMessageNothingToDry = 10000002;
constexpr long kMessageDefaultTime = 10000057;
constexpr long kMessageDefaultMoisture = 10000075;
constexpr long kMessageTemperatureFromCake = 10000279;
constexpr long kMessageTemperatureRaised = 10000280;
constexpr long kMessageDefaultPressure = 10000281;
constexpr long kMessageNothingMovedOverNoTime = 10000912;

// Without a defaults set the answer is 0, which callers then use like any other default.
double defaultOf(long id) {
  const ICOperationDefaultsSet* defaults = getOperationDefaultsSet();
  return defaults ? defaults->getDefault(id) : 0.0;
}

}  // namespace

void DryingData::setReceiverStreamFields(long category, const std::string& label, const std::string& code) {
  categoryID = category == kMissingId ? 0 : category;
  userLabel = label;
  companyCode = code;
}

// Only takes over the arguments; no value is checked or defaulted until the steps are called.
DryingSteps::DryingSteps(Model& owner, double& duration, DryingData& data, const DryingOptions& options)
    : owner_(owner), duration_(duration), data_(data), options_(options) {}

// A given moisture stays as it is and brings no message. Otherwise the default is written into the
// shared data, where formDriedCake later reads it.
void DryingSteps::defaultMoisture(long defaultId) {
  if (data_.moisturePercent != kNotGiven) return;
  data_.moisturePercent = defaultOf(defaultId);
  owner_.addDefaultMessage({200158, {100048}}, kMessageDefaultMoisture);
  owner_.addResultRow("Moisture Content in Cake", "Default", data_.moisturePercent, "Percent");
}

// A duration of exactly 0 means not set, and any other duration wins over the drying rate. A wet
// mass of 100 kg at 0.02 kg/s gives 5000 s; without a rate the default time is used and reported.
void DryingSteps::fixDryingTime(double wetMass) {
  if (data_.dryingRate != kNotGiven) {
    if (duration_ == 0.0) duration_ = wetMass / data_.dryingRate;
  } else if (duration_ == 0.0) {
    owner_.addDefaultMessage({0, {100068}}, kMessageDefaultTime);
    duration_ = defaultOf(options_.defaultTimeId);
    owner_.addResult(options_.timeRow, "Default", "Time", duration_, 0.0, 0.0);
  }
}

void DryingSteps::fixConditions(const Contents& vessel) {
  if (data_.dryingTemperature == kNotGiven) {
    data_.dryingTemperature = vessel.getTemperature();
    owner_.addDefaultMessage({0, {100065}}, kMessageTemperatureFromCake);
  }
  // Drying does not cool the vessel: with contents at 330 K a drying temperature of 320 K is
  // raised to 330 K and a message says so. A temperature just taken from the vessel passes
  // unchanged.
  if (vessel.getTemperature() > data_.dryingTemperature) {
    data_.dryingTemperature = vessel.getTemperature();
    owner_.addMessage(kMessageTemperatureRaised);
  }
  if (data_.dryingPressure == kNotGiven) {
    data_.dryingPressure = defaultOf(kDryingPressureDefault);
    owner_.addResult(options_.pressureRow, "Default", "Pressure", data_.dryingPressure, 0.0, 0.0);
    owner_.addDefaultMessage({0, {100051}}, kMessageDefaultPressure);
  }
  // Must follow the drying pressure's default, since the condenser takes over whatever pressure
  // was settled there.
  if (data_.condenserPressure == kNotGiven) data_.condenserPressure = data_.dryingPressure;
}

void DryingSteps::dry(const Contents& vessel) {
  Array<Contents>& states = *owner_.getContentsStates();
  EquipmentUnit* dryer = holdingUnitOf(vessel);
  const double start = vessel.getTime();
  Contents wet = removeVaporPhase(vessel);

  // Written as a negation so that an amount that is not a number also counts as nothing to dry.
  const bool nothingToDry = !(wet.getMoles() > 0.0);
  // Over a drying time of 0 the moisture and the loss would leave with no stream to carry
  // them.
  if (nothingToDry || !(duration_ > 0.0)) {
    if (nothingToDry)
      owner_.addMessage(kMessageNothingToDry);
    else
      owner_.addMessage(kMessageNothingMovedOverNoTime, "the drying");
    // When the model already holds the input as its first state, adding it here would list it
    // twice.
    if (!options_.inputIsFirstState) states.add(vessel);
    Contents after(vessel);
    // The duration need not be 0 here: an empty vessel with a set time still moves on by that
    // time, and takes the drying temperature.
    after.addTime(duration_);
    after.setTemperature(data_.dryingTemperature);
    states.add(after);
    return;
  }

  wet = moveSolidsToSolidPhase(wet);
  Contents cake;
  Contents removed;
  if (wet.getMoles() != 0.0) {
    cake = formDriedCake(wet);
    // The removed liquid is defined as the difference, so cake and removed together make up the
    // wet material; boundEvaporation shifts material between the two and keeps that sum.
    removed = wet - cake;
    boundEvaporation(wet, cake, removed);
  }
  // Set before the bubble point is sought, because the call below passes this temperature on as
  // its fallback argument.
  removed.setTemperature(data_.dryingTemperature);
  removed.Material::setPressure(data_.dryingPressure);
  if (data_.condenserTemperature == kNotGiven)
    data_.condenserTemperature = bubblePointOr(owner_, removed, data_.condenserPressure, false,
                                               removed.getTemperature(), "the evaporated liquid",
                                               Model::DefaultField{200031, {100046}});

  data_.heatDuty = 0.0;
  // Sensible heat covers the whole vessel, its vapour included. The evaporation heat added next
  // covers only the liquid removed here, since the vapour already present joins removed further
  // down.
  if (data_.dryingTemperature != wet.getTemperature())
    data_.heatDuty = vessel.getSensibleHeat(wet.getTemperature(), data_.dryingTemperature);
  data_.heatDuty += removed.getMoles() * removed.getHeatOfVaporization();

  cake.setEquipmentUnit(dryer);
  cake.setTime(start + duration_);
  cake.setTemperature(data_.dryingTemperature);
  const double recovery = data_.productRecovery == kNotGiven ? 100.0 : data_.productRecovery;
  // Copied while the cake still has its full amount, and after unit, time and temperature are set
  // so that the loss shares them. With 10 kmol and 95 percent recovery the loss is 0.5 kmol and
  // the cake keeps 9.5 kmol; with no recovery given the loss is 0.
  Contents loss(cake);
  loss.setMoles(cake.getMoles() * (100.0 - recovery) / 100.0);
  cake.setMoles(cake.getMoles() * recovery / 100.0);

  // A cake that no unit holds has no heating utility to size.
  if (std::fabs(data_.heatDuty) > 0.0 && dryer)
    calculateUtilityUsage(dryer, &vessel, data_.heatingUtility.get(), data_.selectedHeatingUtility, data_.heatDuty,
                          data_.dryingTemperature, start, duration_, kUtilityCase, *owner_.getMessages(),
                          *owner_.getMessageCodes(), 0.0, 0.0, kNotGiven);

  // The gas already in the vessel joins only after the heat duty is known; added earlier, it would
  // be charged with heat of vaporization.
  addPhaseToContents(vessel, removed, VAPOR, VAPOR);
  removed.setTemperature(data_.dryingTemperature);
  removed.setTime(start);
  if (data_.condenserUnit)
    condense(removed, vessel);
  else
    removed = gatherPhasesIntoOne(removed, VAPOR);
  removed.setTemperature(data_.dryingTemperature);
  // The gas has to be in the cake before venting, because vent works on the cake's contents.
  cake += removed;
  vent(cake, vessel);
  // States that condense or vent recorded for the receiver are in the list by now, so the vessel
  // and the cake come after them.
  if (!options_.inputIsFirstState) states.add(vessel);
  states.add(cake);

  // Acts on the last entry of the list, which is the cake just added.
  applyMeasuredProperties(states[states.getCount() - 1]);
  if (loss.getMoles() > 0.0) addLossStream(loss, cake, start);
  if (data_.heatDuty != 0.0) owner_.addResult("Heat Duty", "Calculated", "Energy", data_.heatDuty, 0.0, 0.0);
  // The row appears only when the moisture differs from operation default 49, so a value equal to
  // that default goes unlisted here.
  if (data_.moisturePercent != defaultOf(kMoistureDefault))
    owner_.addResultRow("Percent Moisture Content", "Defined", data_.moisturePercent, "");
  // The heating utility is present only if one was selected, and the condenser utility only if the
  // condenser ran and had one.
  if (data_.selectedHeatingUtility) owner_.getUtilities()->add(*data_.selectedHeatingUtility);
  if (data_.selectedCondenserUtility) owner_.getUtilities()->add(*data_.selectedCondenserUtility);
  owner_.applyMeasuredPropertiesToStates();
}

void DryingSteps::boundEvaporation(const Contents& wet, Contents& cake, Contents& removed) const {
  if (data_.evaporatedPercent == kNotGiven) return;
  // The limit is a share of the wet material's liquid mass. With 100 kg of liquid, 80 percent and
  // 90 kg removed, 80 kg evaporates and 10 kg returns to the cake.
  const double most = data_.evaporatedPercent / 100.0 * (wet.getPhaseMass(LIQUID1) + wet.getPhaseMass(LIQUID2));
  if (!(removed.getMass() > most)) return;
  Contents evaporated(removed);
  evaporated.setMass(most);
  // The excess goes back before removed is overwritten, since it is worked out from the old
  // amount.
  cake += removed - evaporated;
  removed = evaporated;
}

Contents DryingSteps::formDriedCake(const Contents& wet) {
  return formCakeAtMoisture(owner_, wet, data_.moisturePercent);
}

// Splits removed in place: its liquid part goes to the condenser and on to the receiver, and what
// stays in removed is the vapour phase, which dry puts back over the cake for venting.
void DryingSteps::condense(Contents& removed, const Contents& vessel) {
  EquipmentUnit* dryer = holdingUnitOf(vessel);
  const double start = vessel.getTime();
  Contents liquid = removeVaporPhase(removed);
  removed -= liquid;
  if (liquid.getMoles() > 0.0) runCondenser(liquid);
  IEquipmentUnit* receiver = data_.receiverContents.getEquipmentUnit();
  // The receiver's states are recorded only if it has a unit and, where the option asks for it,
  // the dryer is a filter dryer. The condensate stream below is built in either case.
  if (receiver && (!options_.receiverOnlyInFilterDryer || isFilterDryerUnit(dryer))) {
    fillReceiver(liquid, start);
    owner_.createVentStreams(0, 0.0, nullptr);
  }
  Stream condensate = createStreamWithoutVapor(liquid);
  condensate.setStartTime(start);
  condensate.setEndTime(start + duration_);
  condensate.setUserLabel(data_.userLabel);
  condensate.setCompanyCode(data_.companyCode);
  condensate.setStreamCategoryID(static_cast<int>(data_.categoryID));
  // Read after runCondenser, which may have replaced the condenser temperature with its own
  // result.
  condensate.setTemperature(data_.condenserTemperature);
  condensate.setMoleFlowRate(flowOverTime(liquid.getMoles(), duration_));
  condensate.setFromUnits(EquipmentUnitList(dryer));
  condensate.setToUnits(EquipmentUnitList(receiver));
  condensate.setDescription(getStreamDescription(dryer, receiver, 3));
  // A stream without flow is dropped unless the options ask to keep every stream.
  if (options_.keepEveryStream || condensate.getMoleFlowRate() > 0.0) owner_.getStreams()->add(condensate);
}

void DryingSteps::runCondenser(Contents& liquid) {
  SubModelCondenser condenser(&liquid);
  condenser.setCondenserUnit(data_.condenserUnit);
  condenser.setCondenserPressure(data_.condenserPressure);
  condenser.setCondenserTemperature(data_.condenserTemperature);
  condenser.setDuration(duration_);
  if (data_.condenserUtility) condenser.setUtility(*data_.condenserUtility);
  condenser.run();
  owner_.appendResults(condenser);
  // The condenser is local to this method, so its utility is copied to outlive it until dry hands
  // it to the model.
  if (condenser.getUtility()) data_.selectedCondenserUtility = std::make_unique<Utility>(*condenser.getUtility());
  // Written back so that the condensate stream carries the temperature the condenser settled on.
  data_.condenserTemperature = condenser.getCondenserTemperature();
}

void DryingSteps::applyMeasuredProperties(Contents& state) const {
  EquipmentUnit* unit = holdingUnitOf(state);
  const BatchOperation* operation = owner_.getOperation();
  if (!unit || !operation) return;
  const double molecularWeight = state.getTransferMolecularWeight();
  const double density = operation->getMeasuredDensity(unit, molecularWeight);
  const double heatCapacity = operation->getMeasuredHeatCapacity(unit, molecularWeight);
  // A measured value of 0 stands for none and leaves the state's property as it was.
  if (density != 0.0) state.setMeasuredDensity(density);
  if (heatCapacity != 0.0) state.setMeasuredHeatCapacity(heatCapacity);
}

// Runs on the cake before dry records it, so that the recorded state is the one after venting.
// Without a condenser this stream also carries the evaporated liquid and therefore gets the
// receiver's labels.
void DryingSteps::vent(Contents& cake, const Contents& vessel) {
  EquipmentUnit* dryer = holdingUnitOf(vessel);
  // A cake that no unit holds has no gas space to vent.
  if (!dryer) return;
  // The dryer's default pressure is switched on for the vent call alone and switched off again
  // afterwards if it was off before, which leaves the unit as it was found.
  const bool ownPressure = dryer->isDefaultPressureEnabled() == 0;
  if (ownPressure) dryer->enableDefaultPressure();
  Stream stream = cake.vent(duration_, data_.dryingPressure);
  if (ownPressure) dryer->disableDefaultPressure();
  const bool carries = stream.getTotalMoles() > 0.0;
  Array<Stream>& streams = *owner_.getStreams();
  IEquipmentUnit* receiver = data_.receiverContents.getEquipmentUnit();
  // Headspace gas drawn in, and any vent beside a condenser, stay as the vent made them.
  if (data_.condenserUnit || (carries && stream.getFromUnit() != dryer)) {
    if (carries) streams.add(stream);
    // Nothing is added here; the receiver still gets its start and end states, equal except for
    // the time.
    if (!data_.condenserUnit && options_.keepEveryStream) fillReceiver(Contents(), vessel.getTime());
    return;
  }
  if (!carries && !options_.keepEveryStream) return;
  stream.setFromUnits(EquipmentUnitList(dryer));
  stream.setToUnits(EquipmentUnitList(receiver));
  stream.setDescription(getStreamDescription(dryer, receiver, 4));
  stream.setUserLabel(data_.userLabel);
  stream.setCompanyCode(data_.companyCode);
  stream.setStreamCategoryID(static_cast<int>(data_.categoryID));
  streams.add(stream);
  if (receiver || options_.keepEveryStream) {
    fillReceiver(carries ? createContentsFromStream(stream) : Contents(), vessel.getTime());
    // Only where the receiver's states make a pair of their own: with V as state 0 they
    // would pair with it.
    if (!options_.inputIsFirstState) owner_.createVentStreams(0, 0.0, nullptr);
  }
}

// Records the receiver twice, at the start and after the drying time, so its change can be read
// from the pair. The contents in the shared data are altered too, so a further call would continue
// from the filled receiver.
void DryingSteps::fillReceiver(const Contents& added, double start) {
  Array<Contents>& states = *owner_.getContentsStates();
  Contents& receiver = data_.receiverContents;
  receiver.setTime(start);
  states.add(receiver);
  if (added.getMoles() > 0.0) receiver += added;
  receiver.addTime(duration_);
  states.add(receiver);
}

// Spreads the lost product evenly over the drying time as a stream that leaves the cake's unit and
// enters none.
void DryingSteps::addLossStream(const Contents& loss, const Contents& cake, double start) {
  IEquipmentUnit* unit = cake.getEquipmentUnit();
  Stream stream = createStreamWithoutVapor(loss);
  stream.setFromUnits(EquipmentUnitList(unit));
  stream.setMoleFlowRate(flowOverTime(loss.getMoles(), duration_));
  stream.setStartTime(start);
  stream.setEndTime(start + duration_);
  stream.setDescription(getStreamDescription(unit, nullptr, 16));
  owner_.getStreams()->add(stream);
}

}  // namespace bw
