/*
 * Heats or cools a flowing stream to a set outlet temperature and finds a utility for the duty.
 * The constructors copy the inlet and start the outlet temperature from it, so a run without a set
 * outlet temperature has no duty. The run derives the outlet from the inlet, computes the heat
 * over the whole flow time and passes it to the shared utility search. The streams are recorded
 * whether or not a utility was found.
 */
#include "submodels/heat/SubModelHeatExchanger.h"

#include "database/OperationDefaultsSet.h"
#include "database/TextOptions.h"
#include "equipment/AvailableUtilities.h"
#include "equipment/EquipmentUnit.h"
#include "foundation/EquipmentUnitList.h"
#include "foundation/NumericHelpers.h"
#include "foundation/TextHelpers.h"
#include "platform/material/PropertyFunctions.h"
#include "submodels/heat/UtilitySelection.h"

namespace bw {

namespace {

constexpr int kInLineExchangerCase = 6;

constexpr long kDefaultTargetTemperatureId = 42;  // K, the ambient temperature
constexpr long kDefaultFlowArrangementId = 283;   // its unit text is the arrangement

constexpr long kMessageNoUtilityAvailable = 10000078;

}  // namespace

SubModelHeatExchanger::SubModelHeatExchanger() {
  initialize();
  outletTemperature_ = getDefault(kDefaultTargetTemperatureId);
}

SubModelHeatExchanger::SubModelHeatExchanger(const Material* inlet) {
  initialize();
  // A stream is copied as a stream to keep its flows and times; going through the material
  // constructor would leave them behind.
  if (const auto* stream = dynamic_cast<const Stream*>(inlet))
    inlet_ = std::make_unique<Stream>(*stream);
  else if (inlet)
    inlet_ = std::make_unique<Stream>(*inlet);
  outletTemperature_ = inlet_ ? inlet_->getTemperature() : getDefault(kDefaultTargetTemperatureId);
}

SubModelHeatExchanger::SubModelHeatExchanger(const Stream& inlet) : SubModelHeatExchanger(&inlet) {}

void SubModelHeatExchanger::initialize() {
  calculationCase_ = kInLineExchangerCase;
  duration_ = 0.0;
  // With a defaults set of another type the arrangement stays empty.
  if (const auto* defaults = dynamic_cast<const COperationDefaultsSet*>(defaults_))
    flowArrangement_ = defaults->getDefaultUOM(kDefaultFlowArrangementId);
}

void SubModelHeatExchanger::setFlowArrangement(const std::string& arrangement) {
  if (textoptions::flowArrangements().holds(arrangement))
    flowArrangement_ = arrangement;
}

void SubModelHeatExchanger::setOutletTemperature(double temperature) {
  if (temperature > 0.0 && temperature != kNotGiven) outletTemperature_ = temperature;
}

int SubModelHeatExchanger::runCalculation() {
  if (!inlet_) return 0;
  calculationCase_ = kInLineExchangerCase;
  inlet_->setToUnits(EquipmentUnitList(unit_));

  outlet_ = std::make_unique<Stream>(*inlet_);
  outlet_->setFromUnits(EquipmentUnitList(unit_));
  outlet_->setTemperature(outletTemperature_);
  // Writing the mass flow back after the temperature change holds the mass flow fixed and makes
  // the mole and volume flows follow the new state.
  outlet_->setMassFlowRate(outlet_->getMassFlowRate());

  const double tIn = inlet_->getTemperature();
  // Example: 10 kmol brought from 300 K to 350 K at 75000 J/(kmol K) take 50 x 10 x 75000 = 3.75e7
  // J; a lower outlet temperature makes the duty negative.
  heatDuty_ = (outletTemperature_ - tIn) * inlet_->getTotalMoles() *
              getAveragedProperty(*inlet_, "HeatCapacity", tIn, outletTemperature_);

  chooseUtility();
  if (selected_) utilities_.add(*selected_);
  streams_.add(*inlet_);
  streams_.add(*outlet_);
  return 0;
}

void SubModelHeatExchanger::chooseUtility() {
  // An empty list matters only when no utility is named, since a named one can still be tried.
  if (!specified_ && getAvailableUtilityList().isEmpty()) {
    addMessage(kMessageNoUtilityAvailable);
    return;
  }
  UtilityRequest request;
  request.unit = unit_;
  request.stream = inlet_.get();
  request.duty = heatDuty_;
  request.targetTemperature = outletTemperature_;
  request.startTime = inlet_->getStartTime();
  // The duty is a total over the flow time, so the utility has to be sized over that same span.
  request.duration = inlet_->getEndTime() - inlet_->getStartTime();
  request.calculationCase = calculationCase_;
  selectUtility(kUtilityUsageMessages, request, specified_.get(), selected_, messages_, messageCodes_);
}

}  // namespace bw
