/*
 * Simulates the washes one after another on a clock t that starts at the time of the vessel's
 * contents. Each wash is prepared, timed, heated if it has an exchanger, routed to the vessel
 * directly or through the clean-in-place unit, added to the vessel and drained as waste; the end
 * of that waste starts the next wash. Along the way recordUnitState keeps a running state of each
 * unit touched. After the loop the operation time is settled and the states are listed in pairs,
 * the vessel's first.
 */
#include "operations/vessel/BatchCleanInPlaceModel.h"

#include "database/TextOptions.h"
#include "equipment/EquipmentUnit.h"
#include "foundation/MaterialHelpers.h"
#include "foundation/UnitsOfMeasure.h"
#include "operations/vessel/CleaningAgent.h"
#include "submodels/heat/SubModelHeatExchanger.h"

namespace bw {

namespace {

// These three are keys for getDefault, not the values themselves; the unit noted is that of the
// value looked up.
constexpr long kDefaultWashCleaningTime = 276;  // s
constexpr long kDefaultTotalTime = 277;         // s
constexpr long kDefaultWashFlow = 278;          // m3/s
constexpr long kWaterID = 11450;
// The kinds getStreamDescription takes, separate from the kGives and kReceives values of
// recordUnitState.
constexpr int kWashKind = 0;
constexpr int kWasteKind = 1;

constexpr long kMessageDefaultTotalTime = 10000107;
constexpr long kMessageDefaultWashCleaningTime = 10000157;
constexpr long kMessageDefaultWashFlow = 10000211;
constexpr long kMessageNoAgent = 10000530;
constexpr long kMessageTotalTooShort = 10000551;

// Null or another kind of unit gives an empty text, so a comparison with "Batch" or "Continuous"
// fails without a null check at the caller.
std::string unitTypeOf(IEquipmentUnit* unit) {
  auto* equipment = dynamic_cast<EquipmentUnit*>(unit);
  return equipment ? equipment->getUnitType() : std::string();
}

// Streams that carry nothing leave contents as they are.
void add(Contents& contents, const Stream& stream) {
  if (stream.getTotalMoles() > 0.0) contents += stream;
}
void subtract(Contents& contents, const Stream& stream) {
  if (stream.getTotalMoles() > 0.0) contents -= stream;
}

// Works on a copy, so one wash can be booked for several legs while the original keeps its own
// units. Material, times and flow carry over to each leg.
Stream redirected(const Stream& stream, IEquipmentUnit* from, IEquipmentUnit* to, const std::string& description) {
  Stream copy = stream;
  copy.setFromUnits(EquipmentUnitList(from));
  copy.setToUnits(EquipmentUnitList(to));
  copy.setDescription(description);
  return copy;
}

}  // namespace

BatchCleanInPlaceModel::BatchCleanInPlaceModel() { duration_ = 0.0; }

// The vessel unit is taken from the contents, so they must carry their equipment unit.
void BatchCleanInPlaceModel::setVesselContents(const Contents& contents) {
  vesselContents_ = contents;
  vesselUnit_ = contents.getEquipmentUnit();
}

// A null entry becomes a default spec instead of being dropped, so wash i still meets destination
// i. The copies also let prepareWash change amounts without touching the operation's records.
void BatchCleanInPlaceModel::setWashes(const Array<ChargeSpec*>& washes) {
  washes_.clear();
  for (const ChargeSpec* wash : washes) washes_.add(wash ? *wash : ChargeSpec());
}

void BatchCleanInPlaceModel::setWashDestinations(const Array<TransferSpec*>& destinations) {
  destinations_.clear();
  for (const TransferSpec* destination : destinations) destinations_.add(destination ? *destination : TransferSpec());
}

// A rejected time leaves totalTimeGiven_ as it was, and runCalculation falls back on the default
// while that is false. The negated comparison rejects NaN too.
void BatchCleanInPlaceModel::setTotalTime(double time) {
  if (time == 1e35 || !(time > 1e-9)) return;
  totalTimeGiven_ = true;
  totalTime_ = time;
}

// True when a wash is first held for its cleaning time and then drained. A "Continuous" vessel
// counts here whatever its cleaning mode. runCalculation fills an empty mode before the first
// call.
bool BatchCleanInPlaceModel::holdAndDrain() const {
  return textoptions::cleaningModes().is(cleaningMode_, "Batch") || unitTypeOf(vesselUnit_) == "Continuous";
}

// Reports as well as returns, so call it only where the default is really used. The index counts
// from 0 and the report from 1: wash 0 appears as number 1.
double BatchCleanInPlaceModel::reportDefaultWashCleaningTime(int wash) {
  const double time = getDefault(kDefaultWashCleaningTime);
  addMessage(kMessageDefaultWashCleaningTime);
  addResult("Cleaning Time for Wash Number " + std::to_string(wash + 1), "Default", "Time", time, 0.0, 0.0);
  return time;
}

double BatchCleanInPlaceModel::reportDefaultWashFlowRate(int wash) {
  const double flow = getDefault(kDefaultWashFlow);
  addMessage(kMessageDefaultWashFlow);
  addResult("Volumetric flowrate for Wash Number " + std::to_string(wash + 1), "Default", "VolumeFlowRate", flow, 0.0,
            0.0);
  return flow;
}

double BatchCleanInPlaceModel::reportDefaultTotalTime() {
  const double time = getDefault(kDefaultTotalTime);
  addDefaultMessage({200152, {100068}}, kMessageDefaultTotalTime);
  addResult("Total Operation Time", "Default", "Time", time, 0.0, 0.0);
  return time;
}

// The index found here also serves firstStates_ and latestStates_, which grow together with
// recordedUnits_.
int BatchCleanInPlaceModel::recordedIndex(const IEquipmentUnit* unit) const {
  for (int i = 0; i < recordedUnits_.getCount(); ++i)
    if (recordedUnits_[i] == unit) return i;
  return -1;
}

// Keeps a running state for each unit across the washes. The contents argument counts only at the
// first meeting; later calls go on from the latest state. A source of 100 mol that gives 30 mol
// twice is recorded at 100, then 70, then 40, even though the caller passes the 100 mol contents
// both times. A null unit is skipped.
void BatchCleanInPlaceModel::recordUnitState(IEquipmentUnit* unit, const Contents& contents, const Stream& stream,
                                             int kind) {
  if (!unit) return;
  const int index = recordedIndex(unit);
  Contents after;
  if (index < 0) {
    recordedUnits_.add(unit);
    Contents before = contents;
    before.setTime(stream.getStartTime());
    firstStates_.add(before);
    after = before;
  } else {
    after = latestStates_[index];
  }
  if (kind == kGives)
    subtract(after, stream);
  else
    add(after, stream);
  after.setTime(stream.getEndTime());
  if (index < 0)
    latestStates_.add(after);
  else
    latestStates_[index] = after;
  // Only receivers enter these lists, and stream and state are added together so that equal
  // indices match. A giver changes just its running state.
  if (kind == kReceivesWaste) {
    wastesReceived_.add(stream);
    statesAfterWastes_.add(after);
  } else if (kind == kReceivesWash) {
    washesReceived_.add(stream);
    statesAfterWashes_.add(after);
  }
}

// Leaves washMoles at 0 when the spec has no positive amount, which scheduleWash then treats as a
// wash without an agent.
void BatchCleanInPlaceModel::prepareWash(int i, IEquipmentUnit* sourceUnit, Stream& wash, double& washMoles) {
  ChargeSpec& spec = washes_[i];
  washMoles = 0.0;
  if (!(spec.getAmount() > 0.0)) return;
  // An agent with its own material does not need the source's contents; its stream comes from the
  // unit named in the spec.
  if (spec.getMaterialMolecularWeight() > 0.0) {
    washMoles = resolveOwnAgent(spec, vesselUnit_);
    wash = Stream(*spec.getMaterial());
    wash.setFromUnits(EquipmentUnitList(spec.getFirstUnit100019()));
    return;
  }
  // The agent is what the source holds now: what an earlier wash left, else its contents.
  const int index = recordedIndex(sourceUnit);
  const Contents source = index >= 0 ? latestStates_[index] : spec.getSourceContents();
  // Amount and flow rate are converted again from the user's figures, not from the values
  // converted before, because the source's molecular weight and density may have changed with an
  // earlier wash.
  if (sourceUnit && unitTypeOf(sourceUnit) == "Batch") {
    const double mw = source.getTransferMolecularWeight();
    const double density = source.getTransferDensity();
    spec.setAmount(convertUserToInternalUnits(spec.getSpecifiedAmountUnit(), spec.getSpecifiedAmount(), mw, density));
    spec.setFlowRate(
        convertUserToInternalUnits(spec.getSpecifiedFlowRateUnit(), spec.getSpecifiedFlowRate(), mw, density));
  }
  // The source's gas stays behind; both the moles drawn and the stream are based on this
  // vapour-free material.
  const Contents material = removeVaporPhase(source);
  washMoles = drawAgentFromSource(*this, spec, material, vesselUnit_);
  wash = createStreamWithoutVapor(material);
  wash.setFromUnits(EquipmentUnitList(sourceUnit));
}

// Sets the wash's times from t and books its streams. Returns true only when an agent was charged;
// the caller relies on this to decide whether the clean-in-place unit took anything in.
bool BatchCleanInPlaceModel::scheduleWash(int i, Stream& wash, double washMoles, double t, double cleaningTime) {
  const ChargeSpec& spec = washes_[i];
  if (wash.getMolecularWeight() > 0.0 && washMoles > 0.0) {
    const double rate = spec.getFlowRate();
    const double time = spec.getChargeTime();
    // True when exactly one of the two is set: a rate of 2 with a time of 0 counts, both or
    // neither do not. Without such a figure a continuous wash runs for the whole cleaning time.
    const bool given = (rate > 0.0 && time == 0.0) || (rate == 0.0 && time > 0.0);
    double chargeTime = timeAgentCharge(spec, wash, washMoles, [this, i] { return reportDefaultWashFlowRate(i); });
    if (!given && continuousMode()) chargeTime = cleaningTime;
    wash.setStartTime(t);
    wash.setEndTime(t + chargeTime);
    wash.setStreamCategoryID(static_cast<int>(spec.getStreamField100092()));
    wash.setUserLabel(spec.getStreamLabel());
    wash.setCompanyCode(spec.getStreamField100091());
    // Heating comes before routing, because it makes the exchanger the unit the wash comes from
    // and the routed legs must start there.
    heatWash(i, wash);
    routeWash(wash, cleaningTime);
    return true;
  }
  // Outside continuous mode a missing agent takes no charge time: the wash starts and ends at t.
  if (!continuousMode()) {
    wash.setStartTime(t);
    wash.setEndTime(t);
  } else {
    // A continuous cleaning needs a flow, so water at the default rate runs for the cleaning time.
    // Its stream is booked here because routeWash is not called on this path.
    addMessage(kMessageNoAgent);
    Material water;
    water.createFromMaterialID(kWaterID, -1);
    wash = Stream(water);
    wash.setVolumeFlowRate(reportDefaultWashFlowRate(i));
    wash.setStartTime(t);
    wash.setEndTime(t + cleaningTime);
    // Water from no unit: it enters the vessel, so the vessel's balance holds.
    wash.setToUnits(EquipmentUnitList(vesselUnit_));
    wash.setDescription(getStreamDescription(nullptr, vesselUnit_, kWashKind));
    streams_.add(wash);
  }
  return false;
}

// Books the leg into the exchanger, then replaces the wash by the exchanger's outlet. Without an
// exchanger the wash stays as it is.
void BatchCleanInPlaceModel::heatWash(int i, Stream& wash) {
  const ChargeSpec& spec = washes_[i];
  EquipmentUnit* exchanger = spec.getUnit100023();
  if (!exchanger) return;
  streams_.add(redirected(wash, wash.getFromUnit(), exchanger,
                          getStreamDescription(wash.getFromUnit(), exchanger, kWashKind)));
  Stream inlet = wash;
  inlet.setToUnits(EquipmentUnitList(exchanger));
  SubModelHeatExchanger heater(inlet);
  heater.setOperation(operation_);
  heater.setBatchNumber(batchNumber_);
  if (spec.getUtility()) heater.setUtility(*spec.getUtility());
  heater.setOutletTemperature(spec.getParameter100046());
  heater.setHeatExchangerUnit(exchanger);
  heater.setFlowArrangement(spec.getText100114());
  heater.run();
  messages_.append(*heater.getMessages());
  messageCodes_.append(*heater.getMessageCodes());
  // The outlet stream replaces the whole wash below, so its schedule is saved here and put back
  // afterwards.
  const double start = wash.getStartTime();
  const double end = wash.getEndTime();
  const Array<Stream>& legs = *heater.getStreams();
  // The second stream is used as the outlet; with fewer than two the wash keeps its material and
  // only its source unit changes.
  if (legs.getCount() > 1) wash = legs[1];
  wash.setFromUnits(EquipmentUnitList(exchanger));
  wash.setStartTime(start);
  wash.setEndTime(end);
  // Only a utility the exchanger chose is booked.
  if (!heater.getUtilities()->isEmpty()) {
    Utility utility = (*heater.getUtilities())[0];
    if (utility.getMolarFlowRate() > 0.0) {
      utility.setStartTime(start);
      utility.setEndTime(end);
    }
    utilities_.add(utility);
  }
}

void BatchCleanInPlaceModel::routeWash(const Stream& wash, double cleaningTime) {
  IEquipmentUnit* cip = cleanInPlaceUnit();
  IEquipmentUnit* from = wash.getFromUnit();
  if (!cip) {
    streams_.add(redirected(wash, from, vesselUnit_, getStreamDescription(from, nullptr, kWashKind)));
    return;
  }
  streams_.add(redirected(wash, from, cip, getStreamDescription(from, cip, kWashKind)));
  // The solution circulates between the unit and the vessel.
  Stream circulation = redirected(wash, cip, vesselUnit_, getStreamDescription(cip, vesselUnit_, kWashKind));
  // When held, the solution circulates after the charge: a charge from 0 to 60 s and 300 s of
  // cleaning give a circulation from 60 to 360 s. Otherwise it circulates during the charge.
  if (holdAndDrain()) {
    circulation.setStartTime(wash.getEndTime());
    circulation.setEndTime(wash.getEndTime() + cleaningTime);
  }
  streams_.add(circulation);
  streams_.add(redirected(circulation, vesselUnit_, cip, getStreamDescription(vesselUnit_, cip, kWashKind)));
}

// Turns the drained contents into the waste stream and books it with the unit's return. With
// nothing to drain, the waste is an empty stream that starts and ends at the drained contents'
// time, so the caller's clock can still read it.
void BatchCleanInPlaceModel::drainWaste(const TransferSpec& destination, IEquipmentUnit* destinationUnit,
                                        Stream& waste, const Contents& drained, const Stream& wash,
                                        const Stream& inUnit, int i) {
  double start = drained.getTime();
  if (!(drained.getMoles() > 0.0)) {
    waste = Stream();
    waste.setStartTime(start);
    waste.setEndTime(start);
    returnFromUnit(inUnit, start, 0.0);
    return;
  }
  waste = createStreamWithoutVapor(drained);
  double span = 0.0;
  if (!continuousMode()) {
    span = drainTime(drained.getVolume(), wash, [this, i] { return reportDefaultWashFlowRate(i); });
  } else {
    // In continuous mode the waste leaves while the wash comes in, so it takes the wash's times
    // instead of a drain time.
    start = wash.getStartTime();
    span = wash.getEndTime() - start;
  }
  waste.setStartTime(start);
  waste.setEndTime(start + span);
  // Spreads the drained moles evenly: 100 mol over 50 s leave at 2 mol/s. The test avoids a
  // division by zero.
  waste.setMoleFlowRate(span > 0.0 ? drained.getMoles() / span : 0.0);
  waste.setFromUnits(EquipmentUnitList(vesselUnit_));
  waste.setToUnits(EquipmentUnitList(destinationUnit));
  waste.setDescription(getStreamDescription(vesselUnit_, destinationUnit, kWasteKind));
  waste.setStreamCategoryID(static_cast<int>(destination.getStreamField100092() == -999999999
                                                 ? 0
                                                 : destination.getStreamField100092()));
  waste.setUserLabel(destination.getStreamLabel());
  waste.setCompanyCode(destination.getStreamField100091());
  returnFromUnit(inUnit, start, span);
  streams_.add(waste);
  if (destination.getFirstUnit100078()) recordIntermediate(destination.getThirdContents(), waste);
}

void BatchCleanInPlaceModel::returnFromUnit(const Stream& inUnit, double start, double span) {
  // The unit gives back what it took in, not the waste: the vessel's own batch never passed
  // through the unit, and a gas wash leaves no waste.
  IEquipmentUnit* cip = cleanInPlaceUnit();
  if (!cip || !(inUnit.getTotalMoles() > 0.0)) return;
  Stream back = redirected(inUnit, cip, vesselUnit_, getStreamDescription(cip, vesselUnit_, kWasteKind));
  if (span > 0.0) {
    // The rate is set anew so that the same moles fit the drain's span: 60 mol taken in and
    // returned over 30 s flow at 2 mol/s.
    const double moles = inUnit.getTotalMoles();
    back.setStartTime(start);
    back.setEndTime(start + span);
    back.setMoleFlowRate(moles / span);
  }
  streams_.add(back);
}

// Adds the same holdings at the stream's start and end, so the list consists of pairs, which
// runCalculation merges at the end.
void BatchCleanInPlaceModel::recordIntermediate(const Contents& contents, const Stream& stream) {
  Contents state = contents;
  state.setTime(stream.getStartTime());
  intermediateStates_.add(state);
  state.setTime(stream.getEndTime());
  intermediateStates_.add(state);
}

int BatchCleanInPlaceModel::runCalculation() {
  const double t0 = vesselContents_.getTime();
  Contents vessel = vesselContents_;
  contentsStates_.add(vesselContents_);
  // Reserves the vessel's second place ahead of the other units' states; the value is overwritten
  // after the loop.
  contentsStates_.add(vesselContents_ - removeVaporPhase(vesselContents_));
  // Must come before the loop, as holdAndDrain reads the mode. A "Batch" vessel without a mode is
  // thus held and drained.
  if (cleaningMode_.empty()) cleaningMode_ = unitTypeOf(vesselUnit_);
  double t = t0;

  for (int i = 0; i < washes_.getCount(); ++i) {
    const ChargeSpec& spec = washes_[i];
    const TransferSpec destination = i < destinations_.getCount() ? destinations_[i] : TransferSpec();
    // The wash's start delay serves as its cleaning time; a value below 1e-9 or 1e35 is replaced
    // by the default.
    double cleaningTime = spec.getStartDelay();
    if (cleaningTime < 1e-9 || cleaningTime == 1e35) cleaningTime = reportDefaultWashCleaningTime(i);
    IEquipmentUnit* sourceUnit = spec.getSourceContents().getEquipmentUnit();
    IEquipmentUnit* destinationUnit = destination.getDestinationUnit();

    Stream wash;
    double washMoles = 0.0;
    prepareWash(i, sourceUnit, wash, washMoles);
    const bool charged = scheduleWash(i, wash, washMoles, t, cleaningTime);
    // What the clean-in-place unit took in, over the wash's own times.
    const Stream inUnit = charged && cleanInPlaceUnit() ? wash : Stream();
    wash.setDescription(getStreamDescription(wash.getFromUnit(), vesselUnit_, kWashKind));
    recordUnitState(sourceUnit, spec.getSourceContents(), wash, kGives);

    // Taken before the wash is added, because recordUnitState adds the wash itself and would
    // otherwise count it twice.
    const Contents beforeWash = vessel;
    add(vessel, wash);
    // Only what is not vapour drains. The vessel keeps its gas when the waste is subtracted
    // further down.
    Contents drained = removeVaporPhase(vessel);
    // A wash without flow drains in no time.
    const double estimate = wash.getVolumeFlowRate() > 0.0 ? drained.getVolume() / wash.getVolumeFlowRate() : 0.0;
    if (spec.getContentsUnit100078()) recordIntermediate(spec.getContents100078(), wash);
    vessel.setTime(wash.getEndTime());
    // The receiver's state before the wash: the wash is added once.
    if (cleanInPlaceUnit())
      recordUnitState(cleanInPlaceUnit(), cleanInPlace_, wash, kReceivesWash);
    else
      recordUnitState(vesselUnit_, beforeWash, wash, kReceivesWash);

    if (holdAndDrain()) {
      // The wash's times now mark the drain, which is why its charge was recorded above. With a
      // charge ending at 60 s, 300 s of cleaning, 2 m3 to drain and a flow of 0.02 m3/s, the
      // estimate is 100 s and the times become 360 to 460 s.
      const double end = wash.getEndTime();
      wash.setStartTime(end + cleaningTime);
      wash.setEndTime(end + cleaningTime + estimate);
      drained.setTime(end + cleaningTime);
    } else {
      drained.setTime(wash.getStartTime());
    }
    Stream waste;
    drainWaste(destination, destinationUnit, waste, drained, wash, inUnit, i);
    recordUnitState(destinationUnit, destination.getFirstContents(), waste, kReceivesWaste);
    subtract(vessel, waste);
    // The next wash starts when this waste has left.
    t = waste.getEndTime();
    vessel.setTime(t);
  }

  if (!streams_.isEmpty()) {
    // The default is looked up without a report here, since it is not the operation time if the
    // washes take longer. With 500 s elapsed against a total of 400 s the duration is 500 s, and
    // the message appears only if the 400 s were given.
    const double total = totalTimeGiven_ ? totalTime_ : getDefault(kDefaultTotalTime);
    const double elapsed = t - t0;
    if (elapsed >= total) {
      duration_ = elapsed;
      if (totalTimeGiven_) addMessage(kMessageTotalTooShort);
    } else {
      duration_ = totalTimeGiven_ ? totalTime_ : reportDefaultTotalTime();
    }
  } else {
    duration_ = totalTimeGiven_ ? totalTime_ : reportDefaultTotalTime();
    // No wash: what the vessel holds leaves as waste to no unit.
    Contents drained = removeVaporPhase(vessel);
    // The contents wait for the whole operation time before a drain outside continuous mode
    // begins.
    drained.setTime(t + duration_);
    Stream nothing;
    nothing.setStartTime(t);
    nothing.setEndTime(t + duration_);
    Stream waste;
    drainWaste(TransferSpec(), nullptr, waste, drained, nothing, Stream(), 0);
    subtract(vessel, waste);
  }

  // What the vessel holds at the end: its gas, and any gas a wash brought in.
  contentsStates_[1] = vessel;
  contentsStates_[1].setTime(t0 + duration_);
  if (cleanInPlaceUnit()) {
    // The solution passes through the unit: it holds at the end what it held at the start.
    contentsStates_.add(cleanInPlace_);
    // Same contents at a later time, to complete the unit's pair.
    Contents after = cleanInPlace_;
    after.addTime(duration_);
    contentsStates_.add(after);
  }
  // The vessel's and the circulation unit's pairs are the ones above.
  for (int j = 0; j < recordedUnits_.getCount(); ++j) {
    if (recordedUnits_[j] == vesselUnit_ || recordedUnits_[j] == cleanInPlaceUnit()) continue;
    // First and latest state only; the states between washes of the same unit are not listed here.
    contentsStates_.add(firstStates_[j]);
    contentsStates_.add(latestStates_[j]);
  }
  contentsStates_.append(mergeContentsPairs(intermediateStates_));
  if (auto* unit = dynamic_cast<EquipmentUnit*>(vesselUnit_); unit && unit->getUnitType() == "Continuous")
    unit->disableDefaultPressure();
  createVentStreams(0, 0.0, nullptr);
  return 0;
}

}  // namespace bw
