/*
 * Settles how long a transfer takes and how fast it runs, and extracts what a vessel can give up
 * as liquid and solid. calculateTransferTime tries completeTimeOrFlow first and turns to defaults
 * only when that settles nothing. applyMinimumTransferTime belongs after it, since it corrects a
 * finished time. Results return through the reference arguments, while rows and messages go to the
 * model.
 */
#include "operations/transfer/TransferRules.h"

#include "foundation/Contents.h"
#include "foundation/MaterialHelpers.h"
#include "operations/framework/Model.h"

namespace bw {

namespace {

constexpr long kMessageNoDensity = 10000004;
constexpr long kMessageNoTimeOrFlow = 10000070;
constexpr long kMessageBelowMinimumTime = 10000150;

}  // namespace

void calculateTransferTime(Model& model, double moles, double molarDensity, double volumetricFlow,
                           double minimumTime, double& time, double& flowRate) {
  if (completeTimeOrFlow(moles, &time, &flowRate)) return;
  // Both given, or neither: the default volumetric flow sets the time.
  if (molarDensity > 0.0 && volumetricFlow > 0.0) {
    // At 0.002 m3/s and 50 kmol/m3 the flow is 0.1 kmol/s, so 20 kmol take 200 s. When time and
    // flow were both given, both are overwritten.
    flowRate = volumetricFlow * molarDensity;
    time = moles / flowRate;
    model.addResult("Volumetric Flow Rate", "Default", "VolumeFlowRate", volumetricFlow, 0.0, 0.0);
    return;
  }
  model.addMessage(kMessageNoTimeOrFlow);
  model.addMessage(kMessageNoDensity);
  time = minimumTime;
  // The guard avoids dividing by a minimum time of 0; the flow is then 0.
  flowRate = time > 0.0 ? moles / time : 0.0;
  model.addResult("Minimum Transfer Time", "Default", "Time", time, 0.0, 0.0);
}

void applyMinimumTransferTime(Model& model, double moles, double minimumTime, double& time, double& flowRate) {
  if (!(time < minimumTime)) return;
  model.addMessage(kMessageBelowMinimumTime);
  // The estimate has to be reported before it is overwritten: 200 s against a minimum of 400 s
  // gives rows of 200 and 400, and 20 kmol then move at 0.05 kmol/s.
  model.addResult("Estimated Transfer Time", "Calculated", "Time", time, 0.0, 0.0);
  time = minimumTime;
  model.addResult("Minimum Transfer Time", "Default", "Time", time, 0.0, 0.0);
  flowRate = moles / time;
}

void recordNoTransfer(Model& model, double minimumTime, const Contents& source, const Contents& destination) {
  model.addResult("Minimum Transfer Time", "Default", "Time", minimumTime, 0.0, 0.0);
  for (const Contents* contents : {&source, &destination}) {
    // The later state is built on a copy, so the caller's contents keep their own time.
    Contents after = *contents;
    after.addTime(minimumTime);
    model.getContentsStates()->add(*contents);
    model.getContentsStates()->add(after);
  }
}

bool completeTimeOrFlow(double moles, double* time, double* flow) {
  if (*time > 0.0 && *flow == 0.0) {
    *flow = moles / *time;
    return true;
  }
  if (*time == 0.0 && *flow > 0.0) {
    *time = moles / *flow;
    return true;
  }
  return false;
}

Contents liquidOf(const Contents& vessel) {
  Contents liquid = removeVaporPhase(vessel);
  const IEquipmentUnit* unit = vessel.getEquipmentUnit();
  // The qualified call selects Material's own setPressure, whatever Contents declares. Contents
  // without a unit keep the pressure that removeVaporPhase left.
  if (unit && unit->isDefaultPressureEnabled() == 0) liquid.Material::setPressure(vessel.getPressure());
  return liquid;
}

}  // namespace bw
