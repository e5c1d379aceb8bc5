/*
 * Washes a filter cake by displacement or by reslurrying, and prepares the solvent, its timing and
 * the dissolving of solids. Both washes change the cake in place, return the liquid that leaves,
 * and aim at the liquid mass that retainedCakeLiquidMass derives from the moisture. For solvent
 * from a vessel, solventOfOneWash settles the charge's amount in moles, which drawVesselSolvent
 * multiplies by the number of washes, so it has to run first.
 */
#include "submodels/material/CakeWashing.h"

#include "foundation/MaterialHelpers.h"
#include "foundation/NumericHelpers.h"
#include "foundation/TextHelpers.h"
#include "operations/framework/ChargeSpec.h"
#include "operations/framework/Model.h"
#include "submodels/material/FilterDryerStages.h"
#include "submodels/material/SubModelPhaseDistribution.h"

namespace bw {

namespace {

constexpr long kMessageTooLittleLiquid = 10000428;
constexpr long kMessageTooLittleSolvent = 10000315;
constexpr long kMessageNothingMovedOverNoTime = 10000912;

}  // namespace

Contents cakeLiquidOf(const Contents& cake) {
  Contents liquid;
  addPhaseToContents(cake, liquid, LIQUID1, LIQUID1);
  addPhaseToContents(cake, liquid, LIQUID2, LIQUID2);
  return liquid;
}

// The moisture is on a wet basis and the cells count as solids: 80 kg of solids at 20 percent hold
// 20 x 80 / 80 = 20 kg of liquid.
double retainedCakeLiquidMass(const Contents& cake, double moisturePercent) {
  const double solids = cake.getPhaseMass(CELL1) + cake.getPhaseMass(SOLID) + cake.getPhaseMass(CELL2);
  // At 100 % solids would hold any amount of liquid; a cake without solids none.
  if (moisturePercent >= 100.0) return solids > 0.0 ? kNotGiven : 0.0;
  return moisturePercent * solids / (100.0 - moisturePercent);
}

Contents displaceCakeLiquid(Contents& cake, const Contents& solvent, double moisturePercent, Model& model) {
  const Contents liquid = cakeLiquidOf(cake);
  const double retained = retainedCakeLiquidMass(cake, moisturePercent);
  // Enough solvent replaces the cake's liquid completely. With 30 kg of liquid, a target of 20 and
  // 50 of solvent, the cake keeps 20 of solvent and 30 + 30 = 60 leave.
  if (retained <= solvent.getMass()) {
    cake -= liquid;
    Contents kept(solvent);
    kept.setMass(retained);
    cake += kept;
    Contents spent(liquid);
    spent += solvent - kept;
    return spent;
  }
  // Short of solvent: all of it stays and pushes out only as much of the cake's liquid as
  // brings the cake down to its target, so a cake never ends drier than that.
  cake += solvent;
  // With 10 kg of solvent, 30 of liquid and a target of 20, 20 of old liquid leave. The solvent is
  // below the target here, so the excess stays below the liquid present.
  const double excess = solvent.getMass() + liquid.getMass() - retained;
  if (excess < 0.0) {
    // The solvent is already in the cake and stays there, although nothing flows out.
    model.addMessage(kMessageTooLittleLiquid);
    return Contents();
  }
  Contents spent(liquid);
  spent.setMass(excess);
  cake -= spent;
  return spent;
}

Contents reslurryCake(Contents& cake, const Contents& solvent, double moisturePercent, Model& model) {
  // Mixing comes before the liquid is taken out, so the part kept and the part returned have the
  // same composition, unlike in displacement.
  cake += solvent;
  const Contents liquid = cakeLiquidOf(cake);
  cake -= liquid;
  const double retained = retainedCakeLiquidMass(cake, moisturePercent);
  if (retained > liquid.getMass()) {
    model.addMessage(kMessageTooLittleLiquid);
    // The mixed liquid goes back whole, so the cake ends up with its own liquid and all the
    // solvent.
    cake += liquid;
    return Contents();
  }
  Contents back(liquid);
  back.setMass(retained);
  cake += back;
  return liquid - back;
}

void CakeDissolution::setComponents(const Array<PureComponent>& listed, const Array<double>& listedPercents) {
  components = listed;
  percents = listedPercents;
  if (!listed.isEmpty()) on = true;
}

void CakeDissolution::setPercentSolids(double percent) {
  // Written as a negated range, the test also rejects NaN and the 1e35 of a value not given, and
  // leaves the rule as it was.
  if (!(percent > 0.0 && percent <= 100.0)) return;
  percentSolids = percent;
  on = true;
}

void dissolveCakeSolids(Contents& cake, const CakeDissolution& dissolution, BatchOperation* operation,
                        Model& model) {
  SubModelPhaseDistribution distribution;
  distribution.setContents(cake);
  // Listed components take precedence; the overall percent counts only without them.
  if (!dissolution.components.isEmpty()) {
    distribution.setComponents(dissolution.components);
    distribution.setDistributionPercents(dissolution.percents);
  } else {
    distribution.setPercentSolidsDissolved(dissolution.percentSolids);
  }
  distribution.setOperation(operation);
  distribution.setCalculationCase(1002);
  distribution.run();
  // Without a second state the cake stays unchanged, but the rows and messages are still passed
  // on.
  if (distribution.getContentsStates()->getCount() > 1) cake = (*distribution.getContentsStates())[1];
  model.appendResults(distribution);
}

Contents solventOfOneWash(ChargeSpec& charge, bool chargedMaterial) {
  if (chargedMaterial) {
    // The material must be present when `chargedMaterial` is true, as it is dereferenced without a
    // test.
    Contents solvent(*charge.getMaterial());
    solvent.setMoles(charge.getAmount());
    solvent.setEquipmentUnit(charge.getFirstUnit100019());
    return solvent;
  }
  Contents solvent = removeVaporPhase(charge.getSourceContents());
  const double moles = solvent.getMoles();
  if (moles > 0.0) {
    // A percent is turned into moles and written back to the charge: 20 percent of 50 kmol becomes
    // 10. An amount above what the vessel holds leaves the solvent at all of it.
    if (equalsIgnoreCase(charge.getAmountUnit(), "percent")) charge.setAmount(moles * charge.getAmount() / 100.0);
    if (charge.getAmount() <= moles) solvent.setMoles(charge.getAmount());
  }
  return solvent;
}

void drawVesselSolvent(Contents& solvent, const ChargeSpec& charge, double washes, Model& model) {
  const double needed = charge.getAmount() * washes;
  const Contents available = removeVaporPhase(charge.getSourceContents());
  // The small margin keeps rounding from reporting a shortage when the washes use up exactly what
  // the vessel holds.
  if (needed > available.getMoles() + 1e-9) {
    model.addMessage(kMessageTooLittleSolvent, tagOf(solvent.getEquipmentUnit()));
    solvent = available;
  } else {
    solvent.setMoles(needed);
  }
}

// Returns false when the wash can go ahead. Otherwise it records the cake, the source and the
// receiver as unchanged over the duration and returns true. The model must already hold the cake
// as its first state.
bool washNothingOverNoTime(Model& model, double washes, double solventTime, const Contents& solvent,
                           const Contents* source, const Contents& receiver, double duration) {
  if (washes > 0.0 && solventTime > 0.0 && solventTime < kNotGiven) return false;
  Array<Contents>& states = *model.getContentsStates();
  // This is a copy because states are added to the same array below, which could invalidate a
  // reference into it.
  const Contents cake = states[0];
  if (solvent.getMoles() > 0.0 || cakeLiquidOf(cake).getMoles() > 0.0)
    model.addMessage(kMessageNothingMovedOverNoTime, "the cake wash");
  const double start = cake.getTime();
  states.add(contentsAtTime(cake, start + duration));
  const IEquipmentUnit* sourceUnit = source ? source->getEquipmentUnit() : nullptr;
  if (source) addUnchangedPair(states, *source, start, start + duration);
  // A receiver that is also the source already has its pair of states and must not get a second
  // one.
  if (receiver.getEquipmentUnit() && receiver.getEquipmentUnit() != sourceUnit)
    addUnchangedPair(states, receiver, start, start + duration);
  return true;
}

void timeWashCharge(ChargeSpec& charge, double amount, const Contents& solvent, double defaultVolumeFlow,
                    Model& model) {
  const double flowRate = charge.getFlowRate();
  const double time = charge.getChargeTime();
  // A flow rate or a time given alone yields the other: 10 kmol at 0.02 kmol/s set 500 s. With
  // both or neither, the default flow decides.
  if (flowRate != kNotGiven && flowRate > 0.0 && (time == 0.0 || time == kNotGiven)) {
    charge.setChargeTime(amount / flowRate);
    return;
  }
  if (time != kNotGiven && time > 0.0 && (flowRate == kNotGiven || flowRate == 0.0)) {
    charge.setFlowRate(amount / time);
    return;
  }
  // Without a usable default the time stays as given.
  if (defaultVolumeFlow > 0.0) {
    model.addResult("Volumetric Flow Rate", "Default", "VolumeFlowRate", defaultVolumeFlow, 0.0, 0.0);
    charge.setChargeTime(solvent.getVolume() / defaultVolumeFlow);
  }
  const double chargeTime = charge.getChargeTime();
  // The flow rate is derived again from the final time so that the two agree; a time of 0 gives a
  // flow of 0.
  charge.setFlowRate(chargeTime > 0.0 ? amount / chargeTime : 0.0);
}

}  // namespace bw
