/*
 * Empties the filter of its cake in one timed stream. The setters collect a rate, a time and a
 * receiver; runCalculation then works out whichever of rate and time is missing, takes the
 * vapour-free cake out and records the stream and the states. A rate or time of 0 stands for not
 * given. The run changes the stored cake, so a second run would start from what the first left
 * behind.
 */
#include "submodels/material/SubModelCakeDischarge.h"

#include "foundation/MaterialHelpers.h"
#include "foundation/UnitsOfMeasure.h"
#include "submodels/material/FilterDryerStages.h"

namespace bw {

namespace {

constexpr long kDischargeMassFlowDefault = 116;  // kg/s
constexpr long kMessageDefaultDischargeRate = 10000214;

}  // namespace

void SubModelCakeDischarge::setDischargeRate(double rate) {
  // An unusable value leaves the earlier one in place, at first 0.
  if (usable(rate)) rate_ = rate;
}

void SubModelCakeDischarge::setDischargeTime(double time) {
  if (usable(time)) time_ = time;
}

void SubModelCakeDischarge::setDischargeStreamFields(long categoryID, const std::string& userLabel,
                                                     const std::string& companyCode) {
  categoryID_ = categoryID;
  userLabel_ = userLabel;
  companyCode_ = companyCode;
}

// The message and the row are recorded even when the result is 0. For example, 2 kg/s at 100
// kg/kmol gives 0.02 kmol/s.
double SubModelCakeDischarge::defaultMoleFlow() {
  const double massFlow = getDefault(kDischargeMassFlowDefault);
  const double molecularWeight = cake_.getTransferMolecularWeight();
  addDefaultMessage({200009, {100018, 100068}}, kMessageDefaultDischargeRate);
  addResult("Cake Discharge Mass flowrate", "Default", "MassFlowRate", massFlow, 0.0, 0.0);
  return massFlow > 0.0 && molecularWeight > 0.0 ? massFlow / molecularWeight : 0.0;
}

int SubModelCakeDischarge::runCalculation() {
  contentsStates_.add(cake_);
  IEquipmentUnit* filter = cake_.getEquipmentUnit();
  IEquipmentUnit* receiverUnit = receiver_ ? receiver_->getEquipmentUnit() : nullptr;
  const double molecularWeight = cake_.getTransferMolecularWeight();
  const double density = cake_.getTransferDensity();
  // Converted only when given: an empty unit text is no unit.
  double rate = rate_ > 0.0 ? convertUserToInternalUnits(rateUnit_, rate_, molecularWeight, density) : 0.0;
  double time = time_;

  const Contents solids = removeVaporPhase(cake_);
  const double moles = solids.getMoles();
  Stream stream(static_cast<const Material&>(solids));
  stream.setFromUnits(EquipmentUnitList(filter));
  stream.setToUnits(EquipmentUnitList(receiverUnit));
  const double start = cake_.getTime();
  stream.setStartTime(start);
  // End equals start until a discharge is certain, so a cake that stays put yields a duration of
  // 0.
  stream.setEndTime(start);
  stream.setDescription("Cake discharge stream from " + tagOf(filter) + ".");

  bool discharged = false;
  if (moles > 0.0) {
    // With 20 kmol, a time of 40 s alone gives 0.5 kmol/s, and 0.5 kmol/s alone gives 40 s.
    if (time > 0.0 && !(rate > 0.0)) {
      rate = moles / time;
    } else if (!(time > 0.0) && rate > 0.0) {
      time = moles / rate;
    } else {
      rate = defaultMoleFlow();
      time = rate > 0.0 ? moles / rate : 0.0;
    }
    // Without a rate the cake cannot leave: it stays in the filter.
    if (rate > 0.0) {
      stream.setMoleFlowRate(rate);
      stream.setMassFlowRate(rate * molecularWeight);
      if (density > 0.0) stream.setVolumeFlowRate(rate / density);
      stream.setEndTime(start + time);
      // Subtracts the very contents the receiver gains below instead of rate times time, so
      // rounding in the rate cannot unbalance the two.
      cake_ -= solids;
      cake_.addTime(time);
      discharged = true;
    }
  }
  // A stream without flow is not recorded, though its times still set the duration.
  if (stream.getMoleFlowRate() > 0.0) {
    stream.setStreamCategoryID(static_cast<int>(categoryID_));
    stream.setUserLabel(userLabel_);
    stream.setCompanyCode(companyCode_);
    streams_.add(stream);
  }
  duration_ = stream.getEndTime() - stream.getStartTime();
  // Added also when nothing left, so the cake's before and after states are always the first two;
  // the receiver's and the specified unit's pairs follow.
  contentsStates_.add(cake_);

  if (!isFilterDryerUnit(filter)) return 0;
  if (receiver_ && discharged) {
    contentsStates_.add(contentsAtTime(*receiver_, stream.getStartTime()));
    Contents filled = *receiver_ + solids;
    filled.setTime(stream.getEndTime());
    contentsStates_.add(filled);
  }
  if (specifiedContents_.getEquipmentUnit())
    addUnchangedPair(contentsStates_, specifiedContents_, stream.getStartTime(), stream.getStartTime() + duration_);
  return 0;
}

}  // namespace bw
