/*
 * Works out one line flush: a feed of wash liquid, the same liquid passing along the line, and the
 * spent wash leaving it. runCalculation first settles the amount, then the flow and time, then
 * cuts the time if the source is short, and after that copies the feed into the other two streams.
 * The receiver and source states follow from these streams, and contents are added to
 * contentsStates_ as before and after pairs. The contents, charge and stream fields must be set
 * before the run.
 */
#include "operations/transfer/BatchLineFlushModel.h"

#include "equipment/EquipmentUnit.h"
#include "foundation/EquipmentUnitList.h"
#include "foundation/MaterialHelpers.h"
#include "foundation/TextHelpers.h"
#include "operations/transfer/TransferRules.h"

namespace bw {

using namespace transfer;

namespace {

constexpr long kMessageNoWash = 10000109;
constexpr long kMessageDefaultFlow = 10000005;
constexpr long kWashGroup = 200004;
constexpr long kMessageSourceShort = 10000314;

// Gives kMissingId for null as well as for a unit of another type, so two absent units compare
// equal; the callers below therefore test the receiver for null too.
long idOf(const IEquipmentUnit* unit) {
  const auto* equipment = dynamic_cast<const EquipmentUnit*>(unit);
  return equipment ? equipment->getId() : kMissingId;
}

}  // namespace

BatchLineFlushModel::BatchLineFlushModel() { duration_ = 0.0; }

void BatchLineFlushModel::setStreamFields(long categoryID, const std::string& label, const std::string& companyCode) {
  streamCategoryID_ = categoryID == kMissingId ? 0 : categoryID;
  streamLabel_ = label;
  companyCode_ = companyCode;
}

int BatchLineFlushModel::runCalculation() {
  const auto addPair = [this](const Contents& before, double dt) {
    contentsStates_.add(before);
    Contents after = before;
    after.addTime(dt);
    contentsStates_.add(after);
  };
  // States are still added for both line units, so a flush with no wash reports them unchanged.
  if (!washCharge_) {
    duration_ = 0.0;
    addPair(lineEnd_, 0.0);
    addPair(lineStart_, 0.0);
    addMessage(kMessageNoWash);
    return 0;
  }
  // A reference to the model's own copy: the amount resolved below is what getChargeSpec later
  // returns.
  ChargeSpec& charge = *washCharge_;
  IEquipmentUnit* start = lineStart_.getEquipmentUnit();
  IEquipmentUnit* end = lineEnd_.getEquipmentUnit();
  const double t0 = lineStart_.getTime();

  Stream feed;
  if (charge.getMaterial()->getMolecularWeight() == 0.0) {
    source_ = charge.getSourceContents();
    Contents liquid = removeVaporPhase(source_);
    // The share is of the condensed moles: 25 percent of 40 kmol gives 10 kmol. Writing it back to
    // the charge matters, because the flow and time below are worked out from the charge's amount.
    if (equalsIgnoreCase(charge.getAmountUnit(), "percent")) {
      const double amount = charge.getAmount() / 100.0 * liquid.getMoles();
      liquid.setMoles(amount);
      charge.setAmount(amount);
    }
    feed = Stream(liquid);
    feed.setFromUnits(EquipmentUnitList(source_.getEquipmentUnit()));
  } else {
    feed = Stream(*charge.getMaterial());
    feed.setFromUnits(EquipmentUnitList(charge.getFirstUnit100019()));
  }

  const double amount = charge.getAmount();
  double d = 0.0;
  // A given flow wins over a given time: 10 kmol at 0.02 kmol/s last 500 s, and a charge time is
  // then ignored.
  if (usable(charge.getFlowRate())) {
    feed.setMoleFlowRate(charge.getFlowRate());
    d = amount / charge.getFlowRate();
  } else if (usable(charge.getChargeTime())) {
    d = charge.getChargeTime();
    feed.setMoleFlowRate(amount / d);
  } else {
    const double volumeFlow = getDefault(kDefaultVolumetricFlow);
    feed.setVolumeFlowRate(volumeFlow);
    d = feed.getMoleFlowRate() > 0.0 ? amount / feed.getMoleFlowRate() : 0.0;
    addDefaultMessage({kWashGroup, {100018, 100068}}, kMessageDefaultFlow, std::to_string(kDefaultVolumetricFlow));
    addResult("Volumetric Flowrate", "Default", "VolumeFlowRate", volumeFlow, 0.0, 0.0);
  }
  feed.setStartTime(t0);
  feed.setEndTime(t0 + d);

  const auto* sourceUnit = dynamic_cast<const EquipmentUnit*>(source_.getEquipmentUnit());
  // Only the source's liquid can be fed: its gas does not count as available.
  if (sourceUnit && sourceUnit->getUnitType() == "Batch" && feed.getTotalMoles() > source_.getNonVaporMoles() + 1e-9) {
    // The flow stays and the time shrinks: 10 kmol wanted at 0.02 kmol/s from a source holding 6
    // kmol run 300 s instead of 500 s. The small margin in the test keeps rounding from counting
    // as a shortage.
    addMessage(kMessageSourceShort, sourceUnit->getTag());
    const double liquid = source_.getNonVaporMoles();
    d = feed.getMoleFlowRate() > 0.0 ? liquid / feed.getMoleFlowRate() : 0.0;
    feed.setStartTime(t0);
    feed.setEndTime(t0 + d);
  }
  duration_ = d;
  feed.setToUnits(EquipmentUnitList(start));
  feed.setIconLocation("1-Top");
  feed.setDescription("Feed stream to the line connecting " + tagOf(start) + " to " + tagOf(end) + ".");

  Stream line = feed;
  line.setFromUnits(EquipmentUnitList(start));
  line.setToUnits(EquipmentUnitList(end));
  line.setDescription("Line flush stream from " + tagOf(start) + " to " + tagOf(end) + ".");

  Stream spent = feed;
  spent.setFromUnits(EquipmentUnitList(end));
  spent.setToUnits(EquipmentUnitList(receiver_.getEquipmentUnit()));
  spent.setDescription("Spent wash stream from the line connecting " + tagOf(start) + " to " + tagOf(end) + ".");
  spent.setStreamCategoryID(static_cast<int>(streamCategoryID_));
  spent.setUserLabel(streamLabel_);
  spent.setCompanyCode(companyCode_);

  if (receiver_.getEquipmentUnit()) {
    contentsStates_.add(receiver_);
    Contents after = receiver_;
    after += spent;
    after.addTime(d);
    contentsStates_.add(after);
  }
  if (source_.getMoles() > 0.0) {
    contentsStates_.add(source_);
    Contents after = source_;
    after -= feed;
    after.addTime(d);
    contentsStates_.add(after);
  }
  // A line end that receives the wash, or a line start that gives it, already has its pair:
  // a second one from its old contents would undo the move.
  if (idOf(receiver_.getEquipmentUnit()) != idOf(end) || !receiver_.getEquipmentUnit()) addPair(lineEnd_, d);
  if (source_.getMoles() <= 0.0 || idOf(source_.getEquipmentUnit()) != idOf(start)) addPair(lineStart_, d);

  streams_.add(feed);
  streams_.add(line);
  // When the receiver is the line's end unit, the line stream already brings the wash there, and a
  // spent stream would bring it a second time.
  if (!receiver_.getEquipmentUnit() || idOf(receiver_.getEquipmentUnit()) != idOf(end)) streams_.add(spent);
  createVentStreams(0, 0.0, nullptr);
  return 0;
}

}  // namespace bw
