/*
 * Holds one vessel's contents at a temperature for a time and works out the heat this takes. The
 * constructor and setters take the inputs, and runCalculation then fills in defaults, changes
 * phases, applies the heat effect, finds the duty and picks a utility. These steps rework
 * vesselContents_ in turn, so their order affects the result. The first entry of contentsStates_
 * keeps the starting state, from which the equipment unit and the start time are taken later.
 */
#include "operations/vessel/BatchAgeModel.h"

#include "database/TextOptions.h"
#include "equipment/EquipmentUnit.h"
#include "foundation/NumericHelpers.h"
#include "foundation/TextHelpers.h"
#include "submodels/heat/SubModelHeatEffect.h"
#include "submodels/heat/UtilitySelection.h"
#include "submodels/material/SubModelPhaseDistribution.h"

namespace bw {

namespace {

constexpr int kUtilityCase = 20;
constexpr long kDefaultAgeTimeId = 1;          // s
constexpr long kDefaultAgeTemperatureId = 41;  // K

constexpr long kMessageDefaultAgeTime = 10000007;
constexpr long kMessageDefaultAgeTemperature = 10000009;
constexpr long kMessageNoFeedToAge = 10000196;

// Zero passes: 0 % dissolved is a valid choice and still switches the phase change on. The marker
// 1e35 does not.
bool isPercentage(double value) { return value >= 0.0 && value <= 100.0; }

}  // namespace

// Starting from the vessel's temperature means that a missing age temperature holds the contents
// as they are. The default in runCalculation is reached only if the contents have no temperature
// either.
BatchAgeModel::BatchAgeModel(const Contents& contents, double ageTime) : ageTemperature_(contents.getTemperature()) {
  vesselContents_ = contents;
  // 0 marks a missing time, which runCalculation replaces with the default.
  duration_ = usable(ageTime) ? ageTime : 0.0;
}

void BatchAgeModel::setTemperature(double temperature) {
  if (usable(temperature)) ageTemperature_ = temperature;
}

void BatchAgeModel::setComponentPercents(const Array<PureComponent>& components, const Array<double>& percents) {
  if (components.isEmpty() && percents.isEmpty()) return;
  components_ = components;
  componentPercents_ = percents;
  phaseChangeFlag_ = 1;
}

void BatchAgeModel::setPercentSolidsDissolved(double percent) {
  if (!isPercentage(percent)) return;
  percentSolidsDissolved_ = percent;
  phaseChangeFlag_ = 1;
}

void BatchAgeModel::setPercentGasDissolved(double percent) {
  if (!isPercentage(percent)) return;
  percentGasDissolved_ = percent;
  phaseChangeFlag_ = 1;
}

void BatchAgeModel::setSpecificHeatEffect(double heatPerMass) {
  // Only the marker is refused, because a heat effect may be negative; usable() would drop such
  // values. Zero is stored and leaves the heat effect off.
  if (heatPerMass != 1e35) specificHeatEffect_ = heatPerMass;
}

int BatchAgeModel::runCalculation() {
  // This has to precede every change to the contents, because later steps read entry 0 as the
  // starting state.
  contentsStates_.add(vesselContents_);
  const double t0 = vesselContents_.getTime();
  if (duration_ == 0.0) {
    duration_ = getDefault(kDefaultAgeTimeId);
    addDefaultMessage({200018, {100068}}, kMessageDefaultAgeTime);
    addResult("Age Time", "Default", "Time", duration_, 0.0, 0.0);
  }
  if (phaseChangeFlag_) changePhases();
  // Coming after the phase change, the heat effect acts on the redistributed material; coming
  // before the duty, it shifts the temperature that the duty starts from.
  if (specificHeatEffect_ != 0.0) applyHeatEffect();
  if (ageTemperature_ == 1e35) {
    ageTemperature_ = getDefault(kDefaultAgeTemperatureId);
    addDefaultMessage({200018, {100065}}, kMessageDefaultAgeTemperature);
    addResult("Age Temperature", "Default", "Temperature", ageTemperature_, 0.0, 0.0);
  }
  // Moles times heat per mole: 2 kmol at 3e6 J/kmol need 6e6 J. The starting temperature is the
  // current one, not that of entry 0.
  heatDuty_ = vesselContents_.getMoles() * vesselContents_.getHeatPerMole(vesselContents_.getTemperature(), ageTemperature_);
  if (heatDuty_ != 0.0) selectUtility();
  if (chosen_) utilities_.add(*chosen_);

  // The steps above may have replaced the contents as a whole, so the vessel is set again from the
  // starting state.
  vesselContents_.setEquipmentUnit(contentsStates_[0].getEquipmentUnit());
  vesselContents_.setTemperature(ageTemperature_);
  // Going back to t0 first makes the duration count once, whatever time the replaced contents
  // carry: 3600 s plus 7200 s ends at 10800 s.
  vesselContents_.setTime(t0);
  vesselContents_.addTime(duration_);
  contentsStates_.add(vesselContents_);
  createVentStreams(0, 0.0, nullptr);
  if (heatEffect_ != 0.0) addResult("Heat Effect", "Calculated", "Energy", heatEffect_, 0.0, 0.0);
  return 0;
}

void BatchAgeModel::changePhases() {
  // Without a component table a percentage not given is 0: nothing of that phase dissolves.
  const struct {
    int calculationCase;
    // A pointer to the member, so that a default chosen in the loop is written back to it.
    double* percent;
    const char* description;
  } passes[] = {{1002, &percentSolidsDissolved_, "Percent Solids Dissolved"},
                {1003, &percentGasDissolved_, "Percent Gas Dissolved"}};
  // The gas pass works on the result of the solids pass. With 30 % solids given, no gas percentage
  // and no table, case 1002 uses 30 and case 1003 uses 0 with a "Default" row. With a table, a
  // missing percentage goes on as 1e35.
  for (const auto& pass : passes) {
    if (*pass.percent == 1e35 && components_.isEmpty()) {
      *pass.percent = 0.0;
      addResultRow(pass.description, "Default", 0.0, "Percent");
    }
    vesselContents_ =
        dissolveIntoLiquid(*this, vesselContents_, pass.calculationCase, components_, componentPercents_, *pass.percent);
  }
}

void BatchAgeModel::applyHeatEffect() {
  // Ageing adds no feed, so a heat effect based on one ends in a message and leaves the contents
  // unchanged.
  if (textoptions::heatEffectBases().is(heatEffectBasis_, "Feed")) {
    addMessage(kMessageNoFeedToAge);
    return;
  }
  SubModelHeatEffect effect;
  effect.setContents(vesselContents_);
  effect.setBasis(heatEffectBasis_);
  effect.setSpecificHeatEffect(specificHeatEffect_);
  if (keyComponent_) effect.setKeyComponent(keyComponent_);
  effect.run();
  heatEffect_ = effect.getHeatEffect();
  const Array<Contents>& states = *effect.getContentsStates();
  // The second state is taken as the contents after the effect; with fewer than two, the contents
  // stay as they were.
  if (states.getCount() > 1) vesselContents_ = states[1];
  appendResults(effect);
}

void BatchAgeModel::selectUtility() {
  const Contents& start = contentsStates_[0];
  auto* unit = dynamic_cast<EquipmentUnit*>(vesselContents_.getEquipmentUnit());
  // The start time comes from entry 0, since the current contents may carry another. A null
  // specified_ means that no utility was set, and the choice comes back in chosen_ for
  // runCalculation to add.
  calculateUtilityUsage(unit, &vesselContents_, specified_.get(), chosen_, heatDuty_, ageTemperature_, start.getTime(),
                        duration_, kUtilityCase, messages_, messageCodes_, 1e35, 1e35, 1e35);
}

}  // namespace bw
