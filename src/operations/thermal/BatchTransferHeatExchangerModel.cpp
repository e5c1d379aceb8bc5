/*
 * Works out how much condensed material leaves the source, how long that takes and what the
 * exchanger does to it on the way. The setters leave a field at 0 when no usable value comes, and
 * transfer() reads 0 as "not given" and goes on to the next source of the value. The share is
 * settled first, then the duration, then the inlet stream, because each is computed from the one
 * before. The exchanger submodel turns the inlet into the outlet, and both streams then update the
 * vessel states.
 */
#include "operations/thermal/BatchTransferHeatExchangerModel.h"

#include "database/OperationDefaultsSet.h"
#include "equipment/EquipmentUnit.h"
#include "foundation/MaterialHelpers.h"
#include "foundation/NumericHelpers.h"
#include "operations/transfer/TransferRules.h"
#include "submodels/heat/SubModelHeatExchanger.h"

namespace bw {

namespace {

constexpr long kDefaultFlowArrangement = 283;  // its unit text is the arrangement
constexpr long kMessageTooMuch = 10000314;

}  // namespace

BatchTransferHeatExchangerModel::BatchTransferHeatExchangerModel(const Contents* source, const Contents* destination) {
  if (source) source_ = *source;
  if (destination) destination_ = *destination;
  duration_ = 0.0;
  // If the defaults are of another type, the arrangement stays empty until setFlowArrangement is
  // called.
  if (const auto* defaults = dynamic_cast<const COperationDefaultsSet*>(defaults_))
    flowArrangement_ = defaults->getDefaultUOM(kDefaultFlowArrangement);
}

void BatchTransferHeatExchangerModel::setFlowRate(double flowRate) {
  if (usable(flowRate)) flowRate_ = flowRate;
}
void BatchTransferHeatExchangerModel::setAmount(double amount) {
  if (usable(amount)) amount_ = amount;
}
void BatchTransferHeatExchangerModel::setPercent(double percent) {
  if (usable(percent)) percent_ = percent;
}
void BatchTransferHeatExchangerModel::setOutletTemperature(double temperature) {
  if (usable(temperature)) outletTemperature_ = temperature;
}
void BatchTransferHeatExchangerModel::setDuration(double duration) {
  if (usable(duration)) duration_ = duration;
}

void BatchTransferHeatExchangerModel::setOutletStreamData(long categoryID, const std::string& userLabel,
                                                          const std::string& companyCode) {
  streamCategoryID_ = categoryID == transfer::kMissingId ? 0 : categoryID;
  userLabel_ = userLabel;
  companyCode_ = companyCode;
}

// The vents are also created when transfer() returns early with nothing moved.
int BatchTransferHeatExchangerModel::runCalculation() {
  transfer();
  createVentStreams(0, 0.0, nullptr);
  return 0;
}

void BatchTransferHeatExchangerModel::transfer() {
  // A copy without vapor, so that the share refers to condensed moles only while source_ stays
  // whole for the recorded states.
  Contents moving = removeVaporPhase(source_);
  const double available = moving.getMoles();
  IEquipmentUnit* sourceUnit = source_.getEquipmentUnit();
  IEquipmentUnit* destinationUnit = destination_.getEquipmentUnit();
  if (available <= 0.0) {
    addMessage(transfer::kMessageNothingToMove);
    // Replaces even a duration that was given. No streams are made and the heat duty stays 0.
    duration_ = getDefault(transfer::kDefaultMinimumTime);
    recordNoTransfer(*this, duration_, source_, destination_);
    return;
  }
  double percent = percent_;
  // A given percent wins over an amount.
  if (percent == 0.0) {
    if (amount_ > 0.0) {
      // The tolerance keeps rounding noise in a request for everything from raising the message.
      if (amount_ - available > 1e-9) {
        addMessage(kMessageTooMuch, transfer::tagOf(sourceUnit));
        percent = 100.0;
      } else {
        // For example, 2 kmol out of 8 condensed kmol give 25 %, and the line after the branches
        // turns that back into 2 kmol.
        percent = amount_ * 100.0 / available;
      }
    } else {
      percent = getDefault(transfer::kDefaultPercent);
    }
  }
  moving.setMoles(available * percent / 100.0);

  // Comes after setMoles, since both the moles and the volume must be those of the share: 2 kmol
  // at 0.001 kmol/s take 2000 s.
  if (duration_ == 0.0) {
    if (flowRate_ > 0.0) {
      duration_ = moving.getMoles() / flowRate_;
    } else {
      const double flow = getDefault(transfer::kDefaultVolumetricFlow);
      addResult("Volumetric Transfer Rate", "Default", "VolumeFlowRate", flow, 0.0, 0.0);
      duration_ = flow > 0.0 ? moving.getVolume() / flow : 0.0;
    }
  }
  const double t0 = source_.getTime();
  Stream inlet = createStreamWithoutVapor(moving);
  inlet.setFromUnits(EquipmentUnitList(sourceUnit));
  inlet.setToUnits(EquipmentUnitList(heatExchanger_));
  // A default flow of 0 gives a zero duration, which must not be divided by.
  inlet.setMoleFlowRate(duration_ > 0.0 ? moving.getMoles() / duration_ : 0.0);
  inlet.setStartTime(t0);
  inlet.setEndTime(t0 + duration_);
  inlet.setDescription("Transfer stream from " + transfer::tagOf(sourceUnit) + " to " + transfer::tagOf(heatExchanger_) +
                       ".");

  SubModelHeatExchanger exchanger(inlet);
  exchanger.setOperation(operation_);
  exchanger.setBatchNumber(batchNumber_);
  if (utility_) exchanger.setUtility(*utility_);
  exchanger.setOutletTemperature(outletTemperature_);
  exchanger.setHeatExchangerUnit(heatExchanger_);
  exchanger.setFlowArrangement(flowArrangement_);
  exchanger.run();
  const Array<Stream>& legs = *exchanger.getStreams();
  // If the exchanger yields fewer than two streams, the inlet goes on unchanged, so the material
  // still reaches the destination.
  Stream outlet = legs.getCount() > 1 ? legs[1] : inlet;
  if (!exchanger.getUtilities()->isEmpty()) utilities_.add((*exchanger.getUtilities())[0]);
  heatDuty_ = exchanger.getHeatDuty();
  appendResults(exchanger);

  // The outlet is a copy of another stream, so its route, times and labels are set anew here.
  outlet.setFromUnits(EquipmentUnitList(heatExchanger_));
  outlet.setToUnits(EquipmentUnitList(destinationUnit));
  outlet.setMoleFlowRate(inlet.getMoleFlowRate());
  outlet.setStartTime(inlet.getStartTime());
  outlet.setEndTime(inlet.getEndTime());
  outlet.setDescription("Transfer stream from " + transfer::tagOf(heatExchanger_) + " to " +
                        transfer::tagOf(destinationUnit) + ".");
  outlet.setStreamCategoryID(static_cast<int>(streamCategoryID_));
  outlet.setUserLabel(userLabel_);
  outlet.setCompanyCode(companyCode_);
  if (productFlag_ == 1) outlet.setStreamType("Product");

  contentsStates_.add(source_);
  Contents sourceAfter = source_;
  // The source loses the stream as it left, while the destination below gains it as it came out of
  // the exchanger. States are added in pairs, before and after.
  sourceAfter -= inlet;
  sourceAfter.addTime(duration_);
  contentsStates_.add(sourceAfter);
  contentsStates_.add(destination_);
  Contents destinationAfter = destination_;
  destinationAfter += outlet;
  destinationAfter.addTime(duration_);
  contentsStates_.add(destinationAfter);
  // Nothing stays in the pass-through unit, so only its time advances.
  if (passThrough_.getEquipmentUnit()) {
    contentsStates_.add(passThrough_);
    Contents after = passThrough_;
    after.addTime(duration_);
    contentsStates_.add(after);
  }
  streams_.add(inlet);
  streams_.add(outlet);
}

}  // namespace bw
