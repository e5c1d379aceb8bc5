/*
 * Vents one vessel to the ambient pressure and reports the gas exchanged as a stream. The
 * constructor stores the contents as state 0; the run vents a copy of it, state 1, to learn the
 * amount. A given vent time then fixes the flow rate, while without one a flow rate fixes the
 * time. The end time of the state and the stream can be written only after that.
 */
#include "operations/vessel/BatchVentModel.h"

#include "equipment/EquipmentUnit.h"
#include "foundation/NumericHelpers.h"
#include "foundation/Stream.h"
#include "operations/transfer/GasSpace.h"

namespace bw {

namespace {

constexpr double kTiny = 1e-9;
constexpr long kDefaultPressure = 43;
constexpr long kDefaultVentFlow = 69;
constexpr long kMessageOverfull = 10000112;

}  // namespace

BatchVentModel::BatchVentModel(const Contents& vessel) {
  duration_ = 0.0;
  contentsStates_.add(vessel);
  const IEquipmentUnit* unit = vessel.getEquipmentUnit();
  vesselCapacity_ = unit ? unit->getCapacity() : 0.0;
}

BatchVentModel::~BatchVentModel() = default;

void BatchVentModel::setVentTime(double time) {
  if (time > 0.0 && time != kNotGiven) duration_ = time;
}

void BatchVentModel::setExhaustStreamData(long categoryID, const std::string& userLabel,
                                          const std::string& companyCode) {
  categoryID_ = categoryID == kMissingId ? 0 : static_cast<int>(categoryID);
  userLabel_ = userLabel;
  companyCode_ = companyCode;
}

int BatchVentModel::runCalculation() {
  applyMeasuredProperties(contentsStates_[0]);
  const double ambient = getDefault(kDefaultPressure);
  // A flow rate is needed only when no vent time was given; 0 in both members means neither is
  // known.
  if (duration_ == 0.0 && flowRate_ == 0.0) {
    flowRate_ = getDefault(kDefaultVentFlow);
    addResult("Volumetric Flow Rate", "Default", "VolumeFlowRate", flowRate_, 0.0, 0.0);
  }
  addResult("Final Vent Pressure(Ambient Pressure)", "Default", "Pressure", ambient, 0.0, 0.0);

  const Contents& start = contentsStates_[0];
  // A negative free volume means that the liquids and solids exceed the capacity, so nothing is
  // vented and the contents only move on in time.
  if (freeVolume(start, vesselCapacity_, {LIQUID2, LIQUID1, SOLID}) < 0.0) {
    contentsStates_.add(start);
    contentsStates_[1].addTime(duration_);
    addMessage(kMessageOverfull);
    return 0;
  }
  contentsStates_.add(start);
  // A reference, so the venting below changes the recorded state itself.
  Contents& after = contentsStates_[1];
  // Negative when gas leaves: 101325 - 150000 = -48675 gives a vent stream, while zero or more is
  // described as air coming in.
  const double dp = ambient - start.getPressure();
  auto* unit = dynamic_cast<EquipmentUnit*>(start.getEquipmentUnit());
  const int defaultPressure = unit ? unit->isDefaultPressureEnabled() : 0;
  if (unit) unit->enableDefaultPressure();
  // Over one second: the vent tells the amount, the time is set below.
  Stream vent = after.vent(1.0, 0.0);
  // The flag was switched on just for the venting; restoring it keeps a closed vessel closed for
  // later operations.
  if (unit) unit->setDefaultPressureFlag(defaultPressure);

  const double moles = vent.getTotalMoles();
  if (duration_ > 0.0) {
    // For example, 0.5 kmol over 250 s gives 0.002 kmol/s.
    vent.setMoleFlowRate(moles / duration_);
  } else {
    vent.setVolumeFlowRate(flowRate_);
    // The amount divided by the flow gives the time: 0.5 kmol at 0.01 kmol/s takes 50 s. With no
    // flow the division is skipped and the duration stays 0.
    if (vent.getMoleFlowRate() > 0.0) duration_ = moles / vent.getMoleFlowRate();
  }
  const std::string tag = unit ? unit->getTag() : std::string();
  vent.setIconLocation("1-Top");
  vent.setDescription(dp < 0.0 ? "Vent stream from " + tag + "." : "Air stream To " + tag + ".");
  vent.setStreamCategoryID(categoryID_);
  vent.setUserLabel(userLabel_);
  vent.setCompanyCode(companyCode_);
  after.setTime(start.getTime() + duration_);
  vent.setStartTime(start.getTime());
  vent.setEndTime(start.getTime() + duration_);
  vent.setPressure(ambient);
  // A vessel already at ambient pressure exchanges next to nothing, and such a stream is not
  // listed.
  if (vent.getTotalMoles() > kTiny) streams_.add(vent);
  equilibrateStates(0, 0.0, nullptr);
  return 0;
}

}  // namespace bw
