/*
 * Works out one cleaning of a vessel: the wash that comes in, the waste that leaves and the states
 * of the units they touch. A run resolves the agent into a wash stream, adds it to a copy of the
 * vessel's contents and drains the part that is not vapour through a transfer submodel. The two
 * modes differ in whether charge, hold and drain follow one another or share one span. The steps
 * share contentsStates_, where index 0 is the vessel at the start and index 1 at the end, and
 * duration_, which intermediate steps overwrite before the run settles it.
 */
#include "operations/vessel/BatchCleanModel.h"

#include "database/TextOptions.h"
#include "equipment/EquipmentUnit.h"
#include "foundation/MaterialHelpers.h"
#include "operations/framework/TransferSpec.h"
#include "operations/vessel/CleaningAgent.h"
#include "submodels/material/SubModelTransferStream.h"

namespace bw {

namespace {

constexpr long kDefaultCleaningTime = 44;  // s
constexpr long kDefaultVolumeFlow = 45;    // m3/s
constexpr long kWaterID = 11450;
constexpr int kWashKind = 0;
constexpr int kWasteKind = 1;

constexpr long kMessageDefaultFlow = 10000312;
constexpr long kMessageNoAgent = 10000530;
constexpr long kMessageDefaultCleaningTime = 10000558;

// Null for a null pointer or a unit of another class, so callers test the result before using it.
EquipmentUnit* asUnit(IEquipmentUnit* unit) { return dynamic_cast<EquipmentUnit*>(unit); }

// A stream that carries nothing leaves the contents as they are.
void addReceived(Contents& contents, const Stream& stream) {
  if (stream.getTotalMoles() > 0.0) contents += stream;
}
void takeAway(Contents& contents, const Stream& stream) {
  if (stream.getTotalMoles() > 0.0) contents -= stream;
}

}  // namespace

BatchCleanModel::BatchCleanModel() : cleaningTime_(getDefault(kDefaultCleaningTime)) { duration_ = cleaningTime_; }

void BatchCleanModel::setStartContents(const Contents& contents) {
  if (contentsStates_.isEmpty())
    contentsStates_.add(contents);
  else
    contentsStates_[0] = contents;
}

// The constructor takes the same default silently; an unusable value passed here is announced with
// a row and a message.
void BatchCleanModel::setCleaningTime(double time) {
  if (time > 0.0 && time != 1e35) {
    cleaningTime_ = time;
    return;
  }
  cleaningTime_ = getDefault(kDefaultCleaningTime);
  addResult("Cleaning Time", "Default", "Time", cleaningTime_, 0.0, 0.0);
  addMessage(kMessageDefaultCleaningTime);
}

double BatchCleanModel::reportDefaultFlow(const std::string& description) {
  const double flow = getDefault(kDefaultVolumeFlow);
  addResult(description, "Default", "VolumeFlowRate", flow, 0.0, 0.0);
  addDefaultMessage({200004, {100018, 100068}}, kMessageDefaultFlow);
  return flow;
}

double BatchCleanModel::resolveAgent(Stream& wash, Contents& source) {
  // The negated test also catches NaN. The zero returned here makes the run treat the cleaning as
  // having no agent.
  if (!(agent_.getAmount() > 0.0)) return 0.0;
  IEquipmentUnit* vessel = contentsStates_[0].getEquipmentUnit();
  // An agent with a material of its own leaves source untouched. Only the other branch fills it,
  // and recordEnds takes the source's unit and contents from it.
  if (agent_.getMaterialMolecularWeight() > 0.0) {
    const double moles = resolveOwnAgent(agent_, vessel);
    wash = Stream(*agent_.getMaterial());
    wash.setFromUnits(EquipmentUnitList(agent_.getFirstUnit100019()));
    return moles;
  }
  // The agent is what another vessel holds.
  source = agent_.getSourceContents();
  // The vapour stays behind in the source vessel: the wash is made from the rest, while source
  // keeps the full contents for the before and after states.
  const Contents material = removeVaporPhase(source);
  wash = Stream(material);
  wash.setFromUnits(EquipmentUnitList(source.getEquipmentUnit()));
  return drawAgentFromSource(*this, agent_, material, vessel);
}

void BatchCleanModel::recordPassThrough(double endTime) {
  if (!agent_.getContentsUnit100078()) return;
  Contents passThrough = agent_.getContents100078();
  contentsStates_.add(passThrough);
  // The wash is taken to leave these contents unchanged, so the second state differs from the
  // first in its time alone.
  passThrough.setTime(endTime);
  contentsStates_.add(passThrough);
}

Stream BatchCleanModel::drainWaste(const Contents& waste, IEquipmentUnit* destUnit, double start, double span) {
  const Contents& vessel = contentsStates_[0];
  SubModelTransferStream drain;
  drain.setOperation(operation_);
  drain.setBatchNumber(batchNumber_);
  drain.setContents(waste);
  drain.setSourceUnit(vessel.getEquipmentUnit());
  drain.setDestinationUnit(destUnit);
  drain.setTransferSpec(destination_);
  drain.setStreamKind(kWasteKind);
  drain.setStartTime(start);
  drain.setDuration(span);
  drain.run();
  streams_.append(*drain.getStreams());
  contentsStates_.append(drain.getFilterStates());
  contentsStates_.append(drain.getPassThroughStates());
  utilities_.append(*drain.getUtilities());
  appendResults(drain);
  duration_ = drain.getEndTime() - vessel.getTime();
  const Array<Stream>& legs = *drain.getStreams();
  // Without legs an empty stream goes back, which addReceived then ignores.
  return legs.isEmpty() ? Stream() : legs[legs.getCount() - 1];
}

void BatchCleanModel::recordEnds(const Contents& source, const Contents& dest, const Stream& wash,
                                 const Contents& received, double sourceSpan, double destDelay, double wasteSpan) {
  IEquipmentUnit* sourceUnit = source.getEquipmentUnit();
  IEquipmentUnit* destUnit = dest.getEquipmentUnit();
  if (sourceUnit) {
    // When one unit both gives the agent and takes the waste, a single pair must show both
    // changes; two separate pairs would each miss the other's. A unit holding 10 kmol that gives 4
    // and gets 5 back ends at 11.
    if (sourceUnit == destUnit) {
      // The agent leaves the unit that takes the waste back.
      contentsStates_.add(dest);
      Contents after = dest;
      takeAway(after, wash);
      after += received;
      // After a drain, duration_ is the drain's end counted from the vessel's start time, so this
      // state falls when the last waste has arrived.
      after.addTime(duration_);
      contentsStates_.add(after);
    } else {
      contentsStates_.add(source);
      Contents after = source;
      takeAway(after, wash);
      after.addTime(sourceSpan);
      contentsStates_.add(after);
    }
  }
  if (destUnit && destUnit != sourceUnit) {
    Contents before = dest;
    before.addTime(destDelay);
    contentsStates_.add(before);
    Contents after = before + received;
    after.addTime(wasteSpan);
    contentsStates_.add(after);
  }
}

int BatchCleanModel::runCalculation() {
  // The vessel's end state is appended below and later addressed as contentsStates_[1], so at most
  // the start state may be present on entry.
  if (contentsStates_.isEmpty()) contentsStates_.add(Contents());
  const Contents start = contentsStates_[0];
  const double t0 = start.getTime();
  IEquipmentUnit* vessel = start.getEquipmentUnit();
  Contents initial = start;
  // The vessel ends with its vapour; everything else leaves.
  contentsStates_.add(start - removeVaporPhase(start));

  Contents dest;
  if (destination_) dest = destination_->getFirstContents();
  IEquipmentUnit* destUnit = dest.getEquipmentUnit();
  Contents source;
  Stream wash;
  const double washMoles = resolveAgent(wash, source);
  const bool charged = wash.getMolecularWeight() > 0.0 && washMoles > 0.0;

  std::string mode = cleaningMode_;
  if (mode.empty() && asUnit(vessel)) mode = asUnit(vessel)->getUnitType();
  const bool continuous = textoptions::cleaningModes().is(mode, "Continuous");
  // Passed on as a callback where possible, because calling it adds a "Default" row and a message;
  // they must appear only when the default flow is really used.
  const auto defaultWashFlow = [this] { return reportDefaultFlow("Wash Stream Volumetric Flowrate"); };

  Contents received;
  if (!continuous) {
    double chargeTime = 0.0;
    if (charged) {
      wash.setToUnits(EquipmentUnitList(vessel));
      chargeTime = timeAgentCharge(agent_, wash, washMoles, defaultWashFlow);
      wash.setStartTime(t0);
      wash.setEndTime(t0 + chargeTime);
      wash.setDescription(getStreamDescription(wash.getFromUnit(), vessel, kWashKind));
      streams_.add(wash);
      recordPassThrough(t0 + chargeTime);
      duration_ = chargeTime;
    }
    addReceived(initial, wash);
    // The end state was split off before the wash came in, so it still has the starting
    // temperature; the remaining vapour takes that of the mixture.
    contentsStates_[1].setTemperature(initial.getTemperature());
    const Contents waste = removeVaporPhase(initial);
    double drain = 0.0;
    if (waste.getMoles() > 0.0) {
      drain = drainTime(waste.getVolume(), wash,
                        [this] { return reportDefaultFlow("Waste Stream Volumetric Flowrate"); });
      // The drain waits for both charge and hold. With a charge of 600 s, a cleaning time of 1800
      // s and a drain of 300 s, the waste leaves from t0 + 2400 to t0 + 2700 and the duration is
      // 2700 s.
      addReceived(received, drainWaste(waste, destUnit, t0 + cleaningTime_ + chargeTime, drain));
    }
    recordEnds(source, dest, wash, received, chargeTime, cleaningTime_ + chargeTime, drain);
    chargeDuration_ = chargeTime;
    duration_ = cleaningTime_ + chargeTime + drain;
    // Must follow the line above: until then duration_ holds the value of an intermediate step.
    contentsStates_[1].addTime(duration_);
  } else {
    if (charged) {
      wash.setToUnits(EquipmentUnitList(vessel));
      const double rate = agent_.getFlowRate();
      const double time = agent_.getChargeTime();
      // Picks the default flow for a negative rate with a nonzero time, or a zero rate with a
      // negative time. Everything else, a positive rate included, spreads the resolved amount over
      // the cleaning time: 50 kmol in 1000 s flow at 0.05 kmol/s.
      if ((rate < 0.0 && time != 0.0) || (rate == 0.0 && time < 0.0))
        wash.setVolumeFlowRate(defaultWashFlow());
      else
        wash.setMoleFlowRate(washMoles / cleaningTime_);
    } else {
      // Continuous cleaning needs a flow even without an agent, so water stands in. It has no
      // source unit, and no pass-through states are recorded for it below.
      addMessage(kMessageNoAgent);
      Material water;
      water.createFromMaterialID(kWaterID, -1);
      wash = Stream(water);
      wash.setVolumeFlowRate(defaultWashFlow());
      wash.setToUnits(EquipmentUnitList(vessel));
    }
    // This branch gives the wash a rate but no total, so its span has to be set before addReceived
    // asks for the total moles.
    wash.setStartTime(t0);
    wash.setEndTime(t0 + cleaningTime_);
    wash.setDescription(getStreamDescription(wash.getFromUnit(), vessel, kWashKind));
    streams_.add(wash);
    if (charged) recordPassThrough(t0 + cleaningTime_);
    duration_ = cleaningTime_;
    addReceived(initial, wash);
    contentsStates_[1].setTemperature(initial.getTemperature());
    const Contents waste = removeVaporPhase(initial);
    if (waste.getMoles() > 0.0) addReceived(received, drainWaste(waste, destUnit, t0, cleaningTime_));
    recordEnds(source, dest, wash, received, cleaningTime_, cleaningTime_, cleaningTime_);
    contentsStates_[1].addTime(cleaningTime_);
    // Depends on the unit's own type, not on the cleaning mode: a vessel of another type cleaned
    // in "Continuous" mode keeps its setting.
    if (asUnit(vessel) && asUnit(vessel)->getUnitType() == "Continuous") asUnit(vessel)->disableDefaultPressure();
    chargeDuration_ = 0.0;
  }
  // Comes last because the vents are worked out from the recorded states, whose times and
  // temperatures are final only now.
  createVentStreams(0, 0.0, nullptr);
  return 0;
}

}  // namespace bw
