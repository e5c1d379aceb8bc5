// The distillation's reboiler and condenser utilities, its distillate with the receiver,
// and the charges made while it runs.

#include <cmath>

#include "equipment/EquipmentUnit.h"
#include "foundation/MaterialHelpers.h"
#include "foundation/NumericHelpers.h"
#include "operations/thermal/BatchDistillationModel.h"
#include "submodels/heat/UtilitySelection.h"

namespace bw {

namespace {

constexpr int kDistillateKind = 10;
constexpr double kSmallestKeptFlow = 1e-9;  // kg/s

}  // namespace

double BatchDistillationModel::runCharges() {
  Array<Stream> chargeStreams;
  Array<Utility> chargeUtilities;
  double chargeDuration = 0.0;
  vesselContents_ = pot_;
  chargeMaterials(sourceStates_, passThroughStates_, filterStates_, chargeStreams, chargeUtilities, chargeDuration);
  // The pot after the charges, still at the start of the operation in its own unit.
  pot_ = vesselContents_;
  pot_.setTime(contentsStates_[0].getTime());
  pot_.setEquipmentUnit(contentsStates_[0].getEquipmentUnit());
  streams_.append(chargeStreams);
  utilities_.append(chargeUtilities);
  return chargeDuration;
}

void BatchDistillationModel::sizeHeatingUtility(double duty, bool forced) {
  const Contents& before = contentsStates_[0];
  UtilityRequest request;
  request.unit = dynamic_cast<EquipmentUnit*>(before.getEquipmentUnit());
  request.contents = &before;
  request.duty = duty;
  request.targetTemperature = contentsStates_[1].getTemperature();
  request.startTime = before.getTime();
  request.duration = duration_;
  request.calculationCase = 20;
  request.forced = forced;
  // The bottoms may end a little cooler than they start (their bubble point falls as the
  // overhead leaves) while the duty still boils the overhead off: its sign decides.
  request.directionByDuty = true;
  selectUtility(kReboilerUtilityMessages, request, heatingUtility_.get(), heatingUtilityUsed_, messages_,
                messageCodes_);
}

void BatchDistillationModel::sizeCoolingUtility(const Contents& vapour, double duty) {
  UtilityRequest request;
  request.unit = dynamic_cast<EquipmentUnit*>(condenserContents_.getEquipmentUnit());
  request.contents = &vapour;
  request.duty = duty;
  request.targetTemperature = condenserTemperature_;
  request.startTime = contentsStates_[0].getTime();
  request.duration = duration_;
  request.calculationCase = 20;
  UtilityMessageIds ids = kCondenserUtilityMessages;
  ids.chosenBySearch = condenserChoiceMessage_;
  selectUtility(ids, request, coolingUtility_.get(), coolingUtilityUsed_, messages_, messageCodes_);
}

void BatchDistillationModel::buildDistillate(const Contents& overhead) {
  IEquipmentUnit* from = contentsStates_[0].getEquipmentUnit();
  IEquipmentUnit* to = receiver_.getEquipmentUnit();
  const double start = contentsStates_[0].getTime();
  const double t = duration_;
  distillate_ = createStreamFromContents(overhead);
  distillate_.setFromUnits(EquipmentUnitList(from));
  distillate_.setToUnits(EquipmentUnitList(to));
  distillate_.setStartTime(start);
  distillate_.setEndTime(start + t);
  distillate_.setMoleFlowRate(t > 0.0 ? overhead.getMoles() / t : 0.0);
  distillate_.setStreamCategoryID(static_cast<int>(distillateCategoryID_));
  distillate_.setUserLabel(distillateUserLabel_);
  distillate_.setCompanyCode(distillateCompanyCode_);
  distillate_.setDescription(getStreamDescription(from, to, kDistillateKind));
  distillate_.setIconLocation("1-Top");

  if (!to) {
    contentsStates_.append(sourceStates_);
    return;
  }
  Array<Contents> states(sourceStates_);
  states.add(receiver_);
  receiver_.addTime(t);
  receiver_ += distillate_;
  if (receiverVentPressure_ != kNotGiven) {
    auto* unit = dynamic_cast<EquipmentUnit*>(to);
    if (unit && unit->isDefaultPressureEnabled() == 0) unit->enableDefaultPressure();
    // What a vent too small to keep would move stays in the receiver.
    Contents vented(receiver_);
    const Stream vent = vented.vent(t, receiverVentPressure_);
    if (vent.getMassFlowRate() > kSmallestKeptFlow) {
      streams_.add(vent);
      receiver_ = vented;
    }
    receiver_.setPressure(receiverVentPressure_);
    if (unit && std::fabs(receiverVentPressure_ - unit->getPressureSetting()) > 1e-9) {
      unit->disableDefaultPressure();
      addMessage(10000264, unit->getTag());
    }
  }
  states.add(receiver_);
  contentsStates_.append(mergeContentsPairs(states));
}

}  // namespace bw
