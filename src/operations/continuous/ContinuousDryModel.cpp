/*
 * Splits a wet feed into a cake and an evaporated remainder, and works out the heat this takes and
 * the streams that result. The calculation first settles times, drying temperature and cake
 * inputs, then forms the cake through a phase distribution submodel and takes the rest as feed
 * minus cake. That remainder becomes the exhaust, which goes to its destination or through a
 * condenser to a receiver. Results gather in shared lists of streams, contents states and
 * utilities, and the drying temperature held in dryingState_ is used by the steps after it.
 */
#include "operations/continuous/ContinuousDryModel.h"

#include <cmath>

#include "equipment/EquipmentUnit.h"
#include "foundation/EquipmentUnitList.h"
#include "foundation/MaterialHelpers.h"
#include "foundation/NumericHelpers.h"
#include "foundation/Stream.h"
#include "platform/material/PropertyFunctions.h"
#include "submodels/heat/SubModelCondenser.h"
#include "submodels/material/SubModelPhaseDistribution.h"

namespace bw {

namespace {

constexpr long kDriedMoistureDefault = 49;
constexpr long kMessageMoistureDefault = 10000075;
constexpr long kMessageNoSolidOfCakeComponent = 10000329;
constexpr int kCondensedLiquidStreamKind = 3;

EquipmentUnitList dryerUnitList(IEquipmentUnit* unit) { return unit ? EquipmentUnitList(unit) : EquipmentUnitList(); }

}  // namespace

ContinuousDryModel::ContinuousDryModel(EquipmentUnit* sourceUnit) : ContinuousModel(sourceUnit) { duration_ = 0; }

ContinuousDryModel::~ContinuousDryModel() = default;

// Values outside 0 to 100, such as 1e35 or a NaN, are ignored and leave the member as it was;
// settleCakeInputs puts the default in place of one still at kNotGiven.
void ContinuousDryModel::setMoisturePercent(double percent) {
  if (percent >= 0.0 && percent <= 100.0) moisturePercent_ = percent;
}

void ContinuousDryModel::setCakeTable(const Array<PureComponent>& components, const Array<double>& percents) {
  cakeComponents_ = components;
  cakePercents_ = percents;
}

// A temperature of 0, a negative one, 1e35, an infinity or a NaN counts as not given, and
// calculate then falls back on the feed's temperature.
void ContinuousDryModel::setDryingTemperature(double temperature) {
  dryingTemperatureGiven_ = temperature > 0.0 && temperature != kNotGiven && std::isfinite(temperature);
  if (dryingTemperatureGiven_) dryingState_.setTemperature(temperature);
}

// The model keeps its own copy, so the caller's utility may change or go afterwards; null clears
// it.
void ContinuousDryModel::setCoolingUtility(const Utility* utility) {
  coolingUtility_ = utility ? std::make_unique<Utility>(*utility) : nullptr;
}

// The return value is 0 in every case; conditions such as a listed cake component without solid
// show up as messages instead.
int ContinuousDryModel::runCalculation() {
  calculate();
  return 0;
}

// The order matters: the drying temperature is settled before the heat duty and the product
// streams use it, and the heat duty step also sets the temperature of the evaporated contents that
// the exhaust steps receive.
void ContinuousDryModel::calculate() {
  Contents fed = prepareFeed();
  addFeedSpecificationStreams(fed);
  calculateResidenceTime();
  setOperationTime();
  // Without a drying temperature the feed dries at its own: no sensible heat, never 0 K.
  if (!dryingTemperatureGiven_ && feedStream_) {
    dryingState_.setTemperature(feedStream_->getTemperature());
    addResult("Drying Temperature", "Default", "Temperature", dryingState_.getTemperature(), 0, 0);
  }
  settleCakeInputs();

  // Solids are moved to the solid phase before the cake is formed, since the cake's component rows
  // work from SOLID to SOLID.
  const Contents feed = moveSolidsToSolidPhase(fed);
  Contents cake;
  Contents evaporated;
  // An empty feed leaves both parts empty, so no exhaust or cake stream is added. Otherwise the
  // remainder is found by subtraction, so whatever the cake does not keep counts as evaporated,
  // solids included.
  if (feed.getMoles() > 0.0) {
    cake = formDryerCake(feed);
    evaporated = feed - cake;
  }
  calculateHeatDuty(evaporated);

  recordUnitContentsChange(sourceUnit_, feedStream_.get(), -1);
  addExhaust(evaporated);
  condenseExhaust(evaporated);
  addCake(cake);
  if (heatDuty_ != 0.0) addResult("Heat Duty", "Calculated", "Energy", heatDuty_, 0, 0);
  createVentStreams(0, 0.0, nullptr);
}

// Fills in what the user left out and records each default as a result row. The 100 percent solids
// row is only a report; formDryerCake applies the same figure itself when the component list is
// empty, so the two must stay in step.
void ContinuousDryModel::settleCakeInputs() {
  if (moisturePercent_ == kNotGiven) {
    moisturePercent_ = getDefault(kDriedMoistureDefault);
    addDefaultMessage({200158, {100048}}, kMessageMoistureDefault);
    addResultRow("Moisture Content in Cake", "Default", moisturePercent_, "Percent");
  }
  if (cakeComponents_.isEmpty()) addResultRow("Percent Solids in Cake", "Default", 100.0, "Percent");
}

// Sets up the phase distribution with the solids to keep, the moisture and the cell phases, and
// returns the second of its contents states as the cake.
Contents ContinuousDryModel::formDryerCake(const Contents& feed) {
  SubModelPhaseDistribution cake;
  cake.setCalculationCase(1006);
  cake.setContents(feed);
  if (cakeComponents_.isEmpty()) {
    cake.setPercentSolidsRetained(100.0);
  } else {
    // Only the listed solids stay: no default rows.
    Array<std::string> solid;
    // One "SOLID" entry is added for each component, so the phase lists stay the same length as
    // cakeComponents_. A component with no solid in the feed gives a message but keeps its row.
    for (const PureComponent& component : cakeComponents_) {
      solid.add("SOLID");
      if (!(feed.getComponentMolesInPhase(SOLID, component) > 0.0))
        addMessage(kMessageNoSolidOfCakeComponent, component.getCommonName());
    }
    cake.setComponents(cakeComponents_);
    cake.setDistributionPercents(cakePercents_);
    cake.setFromPhases(solid);
    cake.setToPhases(solid);
  }
  cake.setPercentMoisture(moisturePercent_);
  // Both cell phases are given 100 percent, with or without a component table.
  Array<std::string> cells;
  Array<double> cellPercents;
  for (const char* cell : {"CELL1", "CELL2"}) {
    cells.add(cell);
    cellPercents.add(100.0);
  }
  cake.setCellPhases(cells);
  cake.setCellPercents(cellPercents);
  cake.run();
  appendResults(cake);
  return (*cake.getContentsStates())[1];
}

// Adds sensible heat for the whole feed to the heat of vaporization of the evaporated liquid. For
// 100 moles going from 300 K to 350 K at a heat capacity of 75, the first part is 100 * 50 * 75 =
// 375000; 20 moles of liquid at 40000 add 800000, giving 1175000. A drying temperature below the
// feed's makes the first part negative.
void ContinuousDryModel::calculateHeatDuty(Contents& evaporated) {
  const double dry = dryingState_.getTemperature();
  if (feedStream_ && feedStream_->getTotalMoles() > 0.0 && feedStream_->getTemperature() != dry) {
    const double fed = feedStream_->getTemperature();
    heatDuty_ = feedStream_->getTotalMoles() * (dry - fed) * getAveragedProperty(*feedStream_, "HeatCapacity", fed, dry);
  }
  evaporated.setTemperature(dry);
  // Only liquid evaporates: what was vapour already, and solids and cells the cake does not
  // keep, take no heat of vaporization.
  Contents liquid;
  addPhaseToContents(evaporated, liquid, LIQUID1, LIQUID1);
  addPhaseToContents(evaporated, liquid, LIQUID2, LIQUID2);
  liquid.setTemperature(dry);
  if (liquid.getMoles() > 0.0) heatDuty_ += liquid.getMoles() * liquid.getHeatOfVaporization();
}

void ContinuousDryModel::addExhaust(const Contents& evaporated) {
  if (!(evaporated.getMoles() > 0.0)) return;
  Contents volatiles;
  for (PHASE phase : {LIQUID1, LIQUID2, VAPOR}) addPhaseToContents(evaporated, volatiles, phase, phase);
  // Liquids and vapour are merged into one vapour phase first. Solids and cells are added
  // afterwards, so they keep their own phases instead of becoming vapour.
  Contents exhaust = gatherPhasesIntoOne(volatiles, VAPOR);
  for (PHASE phase : {SOLID, CELL1, CELL2}) addPhaseToContents(evaporated, exhaust, phase, phase);
  exhaust.setTemperature(dryingState_.getTemperature());

  IEquipmentUnit* to = condenserUnit_ ? condenserUnit_ : exhaustDestination_;
  // With a condenser, the outlet's stream data belong to the condensate.
  const Stream& stream = addDryerProduct(exhaust, to, condenserUnit_ ? OutletStreamData() : exhaustData_,
                                         "Exhaust stream from the Dryer ", "1-Top");
  // The destination takes the exhaust only when it goes there, not past a condenser.
  if (!condenserUnit_) recordUnitContentsChange(exhaustDestination_, &stream, +1);
}

void ContinuousDryModel::condenseExhaust(const Contents& evaporated) {
  if (!condenserUnit_) return;
  // The condensate starts one residence time after the feed and ends with the operation. A feed
  // starting at 100 with residence time 20 and duration 80 gives a start of 120 and an interval of
  // 60, so an end of 180.
  const double start = (feedStream_ ? feedStream_->getStartTime() : 0.0) + residenceTime_;
  const double interval = duration_ - residenceTime_;
  Contents condensable = removeVaporPhase(evaporated);
  condensable.setTime(start);
  if (condensable.getMoles() > 0.0) {
    SubModelCondenser condenser(&condensable);
    condenser.setCondenserUnit(condenserUnit_);
    condenser.setCondenserPressure(condenserPressure_);
    condenser.setCondenserTemperature(condenserTemperature_);
    condenser.setDuration(interval);
    if (coolingUtility_) condenser.setUtility(*coolingUtility_);
    condenser.run();
    appendResults(condenser);
    // The utility is copied because the condenser it comes from is local to this block.
    if (const Utility* used = condenser.getUtility()) {
      condenserUtilityUsed_ = std::make_unique<Utility>(*used);
      utilities_.add(*condenserUtilityUsed_);
    }
    // Read back after the run, so the condensate stream below carries the temperature the
    // condenser settled on.
    condenserTemperature_ = condenser.getCondenserTemperature();
  }

  IEquipmentUnit* receiver = receiverContents_.getEquipmentUnit();
  Stream condensate = makeTimedProductStream(condensable, false, condenserUnit_, exhaustData_);
  condensate.setToUnits(dryerUnitList(receiver));
  condensate.setDescription(getStreamDescription(condenserUnit_, receiver, kCondensedLiquidStreamKind));
  condensate.setTemperature(condenserTemperature_);
  streams_.add(condensate);
  // Without a receiver the condensate stream is still listed, but no contents states are recorded.
  if (!receiver) return;
  // The receiver takes what the stream carries, so that the two always agree.
  Contents received = receiverContents_;
  received.setTime(condensate.getStartTime());
  // Two states are stored, one before the condensate arrives and one after, each with its own
  // time.
  contentsStates_.add(received);
  received += condensate;
  received.setTime(condensate.getEndTime());
  contentsStates_.add(received);
}

// An empty cake adds no stream and leaves the destination unchanged.
void ContinuousDryModel::addCake(const Contents& cake) {
  if (!(cake.getMoles() > 0.0)) return;
  const Stream& stream = addDryerProduct(cake, cakeDestination_, cakeData_, "Cake stream from the Dryer ", "2-Bottom");
  recordUnitContentsChange(cakeDestination_, &stream, +1);
}

// Builds one product leaving the dryer, at the drying state's temperature and pressure, and adds
// it to streams_. The result refers to the stored element, so use it before another stream is
// added, which may move the elements.
const Stream& ContinuousDryModel::addDryerProduct(const Contents& product, IEquipmentUnit* to,
                                                  const OutletStreamData& data, const std::string& descriptionPrefix,
                                                  const std::string& iconLocation) {
  // The dryer is the unit the feed stream goes to; without a feed it is null and its tag is left
  // out of the description. With tags D1 and T2 a cake reads "Cake stream from the Dryer D1 To
  // T2".
  IEquipmentUnit* dryer = feedStream_ ? feedStream_->getToUnit() : nullptr;
  Stream stream = makeTimedProductStream(product, true, dryer, data);
  stream.setToUnits(dryerUnitList(to));
  stream.setTemperature(dryingState_.getTemperature());
  stream.setPressure(dryingState_.getPressure());
  std::string description = descriptionPrefix + (dryer ? dryer->getTag() : std::string());
  if (to) description += " To " + to->getTag();
  stream.setDescription(description);
  stream.setIconLocation(iconLocation);
  streams_.add(stream);
  return streams_[streams_.getCount() - 1];
}

}  // namespace bw
