/*
 * Calculates how broth passes through a disruption device: cells are moved into the liquid, an
 * optional yield reaction follows, then the temperatures, the timing, the streams and the heat
 * duty are worked out. Setters filter the input first; calculate then fills each gap with a
 * default or a calculated value and writes it back into the same member, so later steps read
 * settled values. The order matters: the duty needs the final temperature and the rise, and the
 * heat exchanger needs the streams built before it. Vapour is held back from the feed and stays in
 * the source.
 */
#include "operations/reaction/BatchCellDisruptModel.h"

#include <algorithm>

#include "database/OperationDefaultsSet.h"
#include "database/TextOptions.h"
#include "equipment/EquipmentUnit.h"
#include "foundation/EquipmentUnitList.h"
#include "foundation/MaterialHelpers.h"
#include "foundation/NumericHelpers.h"
#include "foundation/TextHelpers.h"
#include "operations/transfer/TransferRules.h"
#include "submodels/heat/HeatSubModelHelpers.h"
#include "submodels/heat/SubModelHeatExchanger.h"
#include "submodels/material/SubModelTransferStream.h"

namespace bw {

using transfer::kTransferStreamKind;
using transfer::tagOf;

namespace {

// Keys into the operation defaults. The first is read as a number, the second as a whole number
// and the third as text.
constexpr long kDefaultTimePerPass = 121;
constexpr long kDefaultPasses = 136;
constexpr long kDefaultFlowArrangement = 283;

constexpr long kMessageRiseCalculated = 10000360;
constexpr long kMessageNoRise = 10000361;
constexpr long kMessageNoFinalTemperature = 10000362;
constexpr long kMessageRiseRaised = 10000363;
constexpr long kMessageDefaultPasses = 10000364;
constexpr long kMessageDefaultTimePerPass = 10000365;
constexpr long kMessageNothingButVapour = 10000316;
constexpr long kMessageNoDuty = 10000366;
constexpr long kMessageNoExchanger = 10000367;

const char* const kRiseRow = "Temperature rise due to disruption";

}  // namespace

BatchCellDisruptModel::BatchCellDisruptModel() { duration_ = 0.0; }
BatchCellDisruptModel::~BatchCellDisruptModel() = default;

// Like the setters below, this ignores a value out of range or equal to 1e35 and leaves the member
// as it was. A pressure of 0 is accepted and gives an energy of 0.
void BatchCellDisruptModel::setHomogenizingPressure(double pressure) {
  if (pressure >= 0.0 && pressure != kNotGiven) pressure_ = pressure;
}

void BatchCellDisruptModel::setNumberOfPasses(double passes) {
  // A fraction such as 2.5 is accepted. The lower limit of 1 keeps the start of the last pass,
  // (passes - 1) times the time per pass, from falling before the start of the step.
  if (passes >= 1.0 && passes != kNotGiven) passes_ = passes;
}

void BatchCellDisruptModel::setTimePerPass(double time) {
  // Zero is refused because calculate reads a time of 0 as not given.
  if (time > 0.0 && time != kNotGiven) timePerPass_ = time;
}

void BatchCellDisruptModel::setFlowRate(double flowRate) {
  if (flowRate > 0.0 && flowRate != kNotGiven) flowRate_ = flowRate;
}

void BatchCellDisruptModel::setFinalTemperature(double temperature) {
  // The value is an absolute temperature, and calculate reads 0 as not given.
  if (temperature > 0.0 && temperature != kNotGiven) finalTemperature_ = temperature;
}

// Undoes the scale offset to get a rise in K. A rise of 5 C arrives as 278.15 and becomes 5. A
// rise of 9 F arrives as about 260.37; less 273.15, times 1.8 and plus 32 it is 9 again, and 9 * 5
// / 9 gives 5. Any other unit text leaves the rise unchanged.
void BatchCellDisruptModel::setTemperatureRise(double value, const std::string& unit) {
  if (value < 0.0 || value == kNotGiven) return;
  // The store converts a temperature with its scale's offset; a rise is a difference.
  if (unit == "C")
    temperatureRise_ = value - 273.15;
  else if (unit == "F")
    temperatureRise_ = ((value - 273.15) * 1.8 + 32.0) * 5.0 / 9.0;
  else if (unit == "R" || unit == "K")
    temperatureRise_ = value;
}

// Brings the names to the exact spelling that percentOf compares with. An empty name is kept as a
// placeholder, because dropping it would shift the later names against their percentages.
void BatchCellDisruptModel::setCellTypes(const Array<std::string>& names, const Array<double>& percents) {
  cellNames_.removeAll();
  for (const std::string& name : names) {
    if (name.empty())
      cellNames_.add(std::string());
    else
      cellNames_.add(equalsIgnoreCase(name, "CELL2") ? "CELL2" : "CELL1");
  }
  cellPercents_ = percents;
}

int BatchCellDisruptModel::runCalculation() {
  calculate();
  createVentStreams(0, 0.0, nullptr);
  return 0;
}

// A phase that is not listed counts as 100 percent, so it is broken completely. If a name occurs
// twice the last one wins: CELL1 with 40 and then 70 gives 70. Entries beyond the shorter list are
// ignored.
double BatchCellDisruptModel::percentOf(const std::string& phaseName) const {
  double percent = 100.0;
  for (int i = 0; i < cellNames_.getCount() && i < cellPercents_.getCount(); ++i)
    if (cellNames_[i] == phaseName) percent = cellPercents_[i];
  return percent;
}

// Moves the broken share of each cell phase, component by component, into LIQUID1. With 10 moles
// in CELL1 and 80 percent, 8 leave the cells, the same 8 enter the liquid and 2 stay. Amounts are
// read from the untouched broth, so the first phase handled does not influence the second.
Contents BatchCellDisruptModel::disrupt(const Contents& broth) const {
  Contents disrupted = broth;
  const struct {
    PHASE phase;
    const char* name;
  } cellPhases[] = {{CELL1, "CELL1"}, {CELL2, "CELL2"}};
  for (const auto& cell : cellPhases) {
    const ThermoPhase* phase = broth.getPhase(cell.phase);
    if (!phase) continue;
    const double percent = percentOf(cell.name);
    // Fresh contents: only what moves, at the broth's condition.
    Contents leaving;
    Contents entering;
    const Mixture& mixture = *phase->getMixture();
    for (int i = 0; i < mixture.getNumPureComponent(); ++i) {
      const PureComponent& component = mixture.getComponent(i);
      const double moles = broth.getComponentMolesInPhase(cell.phase, component) * percent / 100.0;
      // Written as a negation so that a result that is not a number is passed over together with
      // zero and negative amounts.
      if (!(moles > 0.0)) continue;
      leaving.addComponentToPhase(cell.phase, component, moles);
      entering.addComponentToPhase(LIQUID1, component, moles);
    }
    for (Contents* moved : {&leaving, &entering}) {
      moved->setTemperature(broth.getTemperature());
      moved->setPressure(broth.getPressure());
    }
    disrupted -= leaving;
    disrupted += entering;
  }
  return disrupted;
}

// Works out the rise when the user gave none, and returns the energy put into the broth. It
// returns 0 and changes nothing when a rise is already set or the device is neither known type.
// Otherwise it sets temperatureRise_, and in the calculated case it also heats the broth passed
// in.
double BatchCellDisruptModel::riseOfDevice(Contents& broth, const Contents& feed) {
  double energy = 0.0;
  const bool homogenizer = textoptions::disruptionDevices().is(deviceType_, "Homogenizer");
  if ((!homogenizer && !textoptions::disruptionDevices().is(deviceType_, "Bead-Mill")) || temperatureRise_ != kNotGiven) return energy;
  const std::string unit = getUnitString("Temperature");
  std::string basis = "Default:";
  if (homogenizer && pressure_ != kNotGiven) {
    const double mw = broth.getMolecularWeight();
    const double density = broth.getDensity();
    // The broth's volume times the pressure it is forced through.
    energy = mw > 0.0 && density > 0.0 ? broth.getMass() * pressure_ / (mw * density) : 0.0;
    takeUpHeat(*this, broth, energy);
    temperatureRise_ = broth.getTemperature() - feed.getTemperature();
    addMessage(kMessageRiseCalculated);
    basis = "Calculated:";
  } else {
    // This branch takes a bead mill, and also a homogenizer without a pressure: nothing is there
    // to calculate from, so the rise is set to 0 and reported as a default.
    addDefaultMessage({200007, {100152}}, kMessageNoRise);
    temperatureRise_ = 0.0;
  }
  // A difference: 1.8 per K on the Fahrenheit and Rankine scales, no offset.
  addResultRow(kRiseRow, basis, unit == "F" || unit == "R" ? temperatureRise_ * 1.8 : temperatureRise_, unit);
  return energy;
}

void BatchCellDisruptModel::calculate() {
  contentsStates_.removeAll();
  Contents destination;
  if (transfer_) destination = transfer_->getFirstContents();

  // Only this part is pumped. When it has no moles, flows is false and the step takes no time and
  // makes no streams.
  const Contents feed = removeVaporPhase(source_);
  const double n = feed.getMoles();
  const double t0 = source_.getTime();
  const bool flows = n > 0.0;

  Contents broth = disrupt(feed);
  if (yieldSpec_.getComponents().getCount() > 1) {
    // reactByYield works on vesselContents_, so the broth is lent to that member and fetched back
    // afterwards. A list with a single component is not run at all.
    vesselContents_ = broth;
    double heatOfReaction = 0.0;
    reactByYield(&yieldSpec_, heatOfReaction);
    broth = vesselContents_;
  }

  double energy = 0.0;
  if (flows) energy = riseOfDevice(broth, feed);
  const double rise = temperatureRise_ == kNotGiven ? 0.0 : temperatureRise_;
  double dT = rise;
  // A temperature of 0 means none was given, and the broth is then brought back to the source's
  // temperature.
  if (flows && finalTemperature_ == 0.0) {
    finalTemperature_ = source_.getTemperature();
    addDefaultMessage({200056, {100046}}, kMessageNoFinalTemperature);
  }
  // The rise is lifted when the final temperature lies above what the device reaches. With a
  // source at 293, a rise of 5 and a final temperature of 300, 300 exceeds 298, so the rise
  // becomes 7.
  if (flows && finalTemperature_ > source_.getTemperature() + dT) {
    dT = finalTemperature_ - source_.getTemperature();
    addMessage(kMessageRiseRaised);
  }
  temperatureRise_ = flows ? dT : temperatureRise_;
  broth.setTemperature(flows ? finalTemperature_ : feed.getTemperature());

  if (flows && passes_ == kNotGiven) {
    // Whole passes; at least one, as the setter keeps.
    passes_ = std::max(1, COperationDefaultsSet::Instance()->getDefaultAsLong(kDefaultPasses));
    addDefaultMessage({200065, {100150}}, kMessageDefaultPasses);
  }
  if (flows) {
    // A given time per pass has priority over the flow rate, and the rate over the default. The
    // moles are those of the broth after disruption and yield: 500 at a rate of 2 give 250 s.
    if (timePerPass_ == 0.0 && flowRate_ > 0.0) {
      timePerPass_ = broth.getMoles() / flowRate_;
    } else if (timePerPass_ == 0.0) {
      timePerPass_ = getDefault(kDefaultTimePerPass);
      addDefaultMessage({200065, {100151, 100018}}, kMessageDefaultTimePerPass);
    }
  } else {
    // Nothing but vapour (or nothing) to pump: the source keeps its material.
    addMessage(kMessageNothingButVapour, tagOf(source_.getEquipmentUnit()));
    timePerPass_ = 0.0;
  }
  const bool timed = flows && timePerPass_ > 0.0;
  // The passes follow one another, so 3 passes of 250 s take 750 s.
  duration_ = timed ? passes_ * timePerPass_ : 0.0;

  Contents sourceAfter = source_;
  // Subtracting the feed leaves the vapour behind in the source.
  if (timed) sourceAfter -= feed;
  sourceAfter.addTime(duration_);
  // The states go in as pairs: source before and after, then destination before and after. Filter
  // states are appended at the end of calculate, so they do not break up these pairs.
  contentsStates_.add(source_);
  contentsStates_.add(sourceAfter);
  contentsStates_.add(destination);
  Contents destinationAfter = destination;

  Array<Contents> filterStates;
  Array<Utility> transferUtilities;
  if (timed) {
    IEquipmentUnit* sourceUnit = source_.getEquipmentUnit();
    Stream feedStream = createStreamWithoutVapor(feed);
    feedStream.setFromUnits(EquipmentUnitList(sourceUnit));
    feedStream.setToUnits(EquipmentUnitList(disruptionUnit_));
    // The feed leaves the source during the first pass alone, hence the rate over one pass and the
    // end time one pass after the start.
    feedStream.setMoleFlowRate(n / timePerPass_);
    feedStream.setStartTime(t0);
    feedStream.setEndTime(t0 + timePerPass_);
    feedStream.setDescription("Transfer stream from " + tagOf(sourceUnit) + " to " + tagOf(disruptionUnit_) + ".");
    if (feed_) {
      const long category = feed_->getStreamField100092();
      feedStream.setStreamCategoryID(static_cast<int>(category == -999999999 ? 0 : category));
      feedStream.setUserLabel(feed_->getStreamLabel());
      feedStream.setCompanyCode(feed_->getStreamField100091());
    }
    // This stream has to be added before those of the transfer, because exchangeHeat takes the
    // first stream's start as the start of its own.
    streams_.add(feedStream);

    SubModelTransferStream transfer;
    transfer.setOperation(operation_);
    transfer.setBatchNumber(batchNumber_);
    transfer.setContents(broth);
    transfer.setSourceUnit(disruptionUnit_);
    transfer.setDestinationUnit(destination.getEquipmentUnit());
    transfer.setTransferSpec(transfer_);
    transfer.setStreamKind(kTransferStreamKind);
    transfer.setFlowRate(broth.getMoles() / timePerPass_);
    // The broth reaches the destination during the last pass. With 3 passes of 250 s that is from
    // 500 to 750 s after the start.
    transfer.setStartTime(t0 + (passes_ - 1.0) * timePerPass_);
    transfer.setDuration(timePerPass_);
    transfer.run();
    streams_.append(*transfer.getStreams());
    const Array<Contents> reached = transfer.getDestinationStates();
    // The second state is the destination after the transfer; with fewer states it keeps the
    // contents it started with.
    if (reached.getCount() > 1) destinationAfter = reached[1];
    filterStates = transfer.getFilterStates();
    transferUtilities = *transfer.getUtilities();
    appendResults(transfer);
  }
  contentsStates_.add(destinationAfter);

  if (flows) {
    // t1 is the temperature after the device and before the exchanger, and tf the one the broth is
    // brought to.
    const double t1 = feed.getTemperature() + dT;
    const double tf = finalTemperature_;
    const bool homogenizer = textoptions::disruptionDevices().is(deviceType_, "Homogenizer");
    // If the homogenizer's energy was calculated, that energy is what must be removed, hence the
    // minus sign. A rise given by the user leaves the energy at 0, and the duty then comes from
    // the broth's heat between t1 and tf.
    if (homogenizer && energy > 0.0)
      heatDuty_ = -energy;
    else if ((homogenizer || textoptions::disruptionDevices().is(deviceType_, "Bead-Mill")) && tf != t1)
      heatDuty_ = broth.getMoles() * broth.getHeatPerMole(t1, tf);
    if (tf != t1)
      addResult("Heat duty due to disruption", "Calculated:", "Energy", heatDuty_, 0.0, 0.0);
    else
      addMessage(kMessageNoDuty);
    if (t1 - tf != 0.0 || heatDuty_ != 0.0)
      exchangeHeat(t1);
    else
      addMessage(kMessageNoExchanger);
  }
  // Both were held back until now so that they follow the four vessel states and the exchanger's
  // utility.
  contentsStates_.append(filterStates);
  utilities_.append(transferUtilities);
}

// Runs the exchanger on one stream that stands for the whole step. It does nothing when no stream
// was made, as in a step without a time per pass.
void BatchCellDisruptModel::exchangeHeat(double tFeedOut) {
  if (streams_.isEmpty()) return;
  const Stream& first = streams_[0];
  // With a single stream, that stream serves as both the start and the end of the period.
  const Stream& second = streams_.getCount() > 1 ? streams_[1] : streams_[0];
  Stream through = second;
  through.setTemperature(tFeedOut);
  through.setStartTime(first.getStartTime());
  through.setEndTime(second.getEndTime());
  // The stream now lasts for all passes, so its rate is divided by their number to keep the amount
  // the same: 2 per s over 250 s becomes about 0.667 over 750 s, which is 500 both times.
  through.setMoleFlowRate(second.getMoleFlowRate() / passes_);
  SubModelHeatExchanger exchanger(through);
  exchanger.setOperation(operation_);
  exchanger.setBatchNumber(batchNumber_);
  if (utility_) exchanger.setUtility(*utility_);
  exchanger.setOutletTemperature(finalTemperature_);
  // Without an exchanger of its own the heat is exchanged in the disruption unit itself.
  exchanger.setHeatExchangerUnit(exchangerUnit_ ? exchangerUnit_ : disruptionUnit_);
  exchanger.setFlowArrangement(flowArrangement_.empty()
                                   ? COperationDefaultsSet::Instance()->getDefaultUOM(kDefaultFlowArrangement)
                                   : flowArrangement_);
  exchanger.run();
  // Only the first utility is taken over, and the check keeps an empty list from being indexed.
  if (!exchanger.getUtilities()->isEmpty()) utilities_.add((*exchanger.getUtilities())[0]);
  appendResults(exchanger);
}

}  // namespace bw
