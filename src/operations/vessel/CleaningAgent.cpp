/*
 * Turns a cleaning agent's specification into kmol to charge, a wash flow and times in seconds.
 * The amount is settled first, from a source vessel or from the agent's own material; that figure
 * then goes to the charge timing, which sets the flow on the wash stream. The drain timing reads
 * the same stream, so it follows the charge timing.
 */
#include "operations/vessel/CleaningAgent.h"

#include "foundation/TextHelpers.h"
#include "foundation/UnitsOfMeasure.h"
#include "foundation/neighbours.h"
#include "operations/framework/ChargeSpec.h"
#include "operations/framework/Model.h"

namespace bw {

namespace {

constexpr long kMessageSourceEmpty = 10000229;
constexpr long kMessageSourceShort = 10000230;
constexpr double kTolerance = 1e-9;  // kmol

std::string tagOf(const IEquipmentUnit* unit) { return unit ? unit->getTag() : std::string(); }

}  // namespace

double cleaningAgentAmount(const ChargeSpec& agent, double availableMoles, const Material& material,
                           const IEquipmentUnit* vessel) {
  // 5 percent of 40 kmol available gives 5 / 100 x 40 = 2 kmol.
  const double amount = agent.getAmount();
  if (equalsIgnoreCase(agent.getAmountUnit(), "percent")) return amount / 100.0 * availableMoles;
  if (equalsIgnoreCase(agent.getAmountUnit(), "Vessel-Volume")) {
    // Without a vessel the capacity counts as 0, so the volume to convert is 0.
    const double capacity = vessel ? vessel->getCapacity() : 0.0;
    return convertUserToInternalUnits("Cubic m", amount * capacity, material.getMolecularWeight(), material.getDensity());
  }
  return amount;
}

double drawAgentFromSource(Model& model, ChargeSpec& agent, const Contents& material, const IEquipmentUnit* vessel) {
  const double available = material.getMoles();
  // Stored before the checks below, so the agent keeps the amount asked for even when less is
  // charged.
  agent.setAmount(cleaningAgentAmount(agent, available, material, vessel));
  const IEquipmentUnit* source = material.getEquipmentUnit();
  if (available <= 0.0) {
    model.addMessage(kMessageSourceEmpty, tagOf(source));
    return 0.0;
  }
  // The tolerance keeps rounding in a request for the whole contents from being reported as a
  // shortage.
  if (agent.getAmount() > available + kTolerance) {
    model.addMessage(kMessageSourceShort, tagOf(source));
    return available;
  }
  return agent.getAmount();
}

double resolveOwnAgent(ChargeSpec& agent, const IEquipmentUnit* vessel) {
  // Only a percent amount reads the available moles, hence the 0.0; percent itself is not resolved
  // here and comes back as stored.
  if (equalsIgnoreCase(agent.getAmountUnit(), "Vessel-Volume"))
    agent.setAmount(cleaningAgentAmount(agent, 0.0, *agent.getMaterial(), vessel));
  return agent.getAmount();
}

double timeAgentCharge(const ChargeSpec& agent, Stream& wash, double moles,
                       const std::function<double()>& defaultVolumeFlow) {
  const double rate = agent.getFlowRate();
  const double time = agent.getChargeTime();
  if (rate > 0.0 && time == 0.0) {
    wash.setMoleFlowRate(rate);
    return moles / rate;
  }
  if (rate == 0.0 && time > 0.0) {
    wash.setMoleFlowRate(moles / time);
    return time;
  }
  // Reached when rate and time are both given or both 0. The stream turns the volume flow into the
  // mole flow read next, so the order matters.
  wash.setVolumeFlowRate(defaultVolumeFlow());
  const double flow = wash.getMoleFlowRate();
  if (flow <= 0.0) {
    wash.setMoleFlowRate(0.0);
    return 0.0;
  }
  return moles / flow;
}

double drainTime(double volume, const Stream& wash, const std::function<double()>& defaultVolumeFlow) {
  // Both flows must be positive, which also rules out dividing by zero; the default is asked for
  // only when needed.
  if (wash.getMoleFlowRate() > 0.0 && wash.getVolumeFlowRate() > 0.0) return volume / wash.getVolumeFlowRate();
  const double flow = defaultVolumeFlow();
  return flow > 0.0 ? volume / flow : 0.0;
}

}  // namespace bw
