/*
 * Blows gas from its supply through the line into the destination vessel, and builds the streams
 * and vessel states for that. The constructor lays down the four states, the setters fill in
 * values or defaults, and runCalculation then makes the gas stream and derives the exhaust and
 * line streams from copies of it. The gas is added to the destination, and the vent streams are
 * made from the finished states. The exhaust's fields finally go onto the destination's vents.
 */
#include "operations/transfer/BatchLineBlowModel.h"

#include "database/MaterialReferences.h"
#include "foundation/EquipmentUnitList.h"
#include "foundation/MaterialHelpers.h"
#include "foundation/UnitsOfMeasure.h"
#include "operations/transfer/TransferRules.h"

namespace bw {

using namespace transfer;

namespace {

constexpr long kDefaultBlowTime = 61;
constexpr long kDefaultBlowPressure = 62;
constexpr long kDefaultBlowGas = 63;
constexpr long kDefaultGasFlow = 64;

constexpr long kMessageDefaultTime = 10000107;
constexpr long kMessageDefaultPressure = 10000108;
constexpr long kMessageDefaultFlow = 10000005;
constexpr long kBlowGroup = 200062;
constexpr long kGasGroup = 200004;

}  // namespace

// The order fixes the indexes runCalculation uses: 0 and 1 are the source before and after, 2 and
// 3 the destination before and after. The after states start as copies and are changed in place.
BatchLineBlowModel::BatchLineBlowModel(const Contents& source, const Contents& destination) {
  contentsStates_.add(source);
  contentsStates_.add(source);
  contentsStates_.add(destination);
  contentsStates_.add(destination);
  duration_ = 0.0;
  gasMaterial_ = defaultGas(kDefaultBlowGas);
}

// Has to be called even when no pressure is known: the default is taken here, and without the call
// the pressure stays 0. setBlowTime works the same way for the duration.
void BatchLineBlowModel::setPressure(double pressure) {
  if (usable(pressure)) {
    pressure_ = pressure;
    return;
  }
  pressure_ = getDefault(kDefaultBlowPressure);
  addDefaultMessage({kBlowGroup, {100051}}, kMessageDefaultPressure);
  addResult("Pressure", "Default", "Pressure", pressure_, 0.0, 0.0);
}

void BatchLineBlowModel::setBlowTime(double time) {
  if (usable(time)) {
    duration_ = time;
    return;
  }
  addDefaultMessage({kBlowGroup, {100068}}, kMessageDefaultTime);
  duration_ = getDefault(kDefaultBlowTime);
  addResult("Line Blow Time", "Default", "Time", duration_, 0.0, 0.0);
}

// An unusable rate leaves the flow at 0, which runCalculation reads as no flow given.
void BatchLineBlowModel::setGasFlowRate(double flowRate) {
  if (usable(flowRate)) gasFlowRate_ = flowRate;
}

void BatchLineBlowModel::setGasFlowRateUnit(const std::string& unit) {
  if (!unit.empty()) gasFlowRateUnit_ = unit;
}

void BatchLineBlowModel::setGasMaterial(const Material* material) {
  if (material) gasMaterial_ = *material;
}

void BatchLineBlowModel::setStreamFields(long categoryID, const std::string& label, const std::string& companyCode) {
  // 0 means no category from here on; the vent loop tests for it.
  streamCategoryID_ = categoryID == kMissingId ? 0 : categoryID;
  streamLabel_ = label;
  companyCode_ = companyCode;
}

int BatchLineBlowModel::runCalculation() {
  const double d = duration_;
  const double t0 = contentsStates_[0].getTime();
  IEquipmentUnit* source = contentsStates_[0].getEquipmentUnit();
  IEquipmentUnit* destination = contentsStates_[2].getEquipmentUnit();
  // A gas record without a material left its flow in the user's unit.
  if (gasMaterial_.getMaterialID() == 0) {
    // The gas has to be settled before the conversion, which needs its molecular weight and
    // density.
    gasMaterial_ = defaultGas(kDefaultBlowGas);
    if (gasFlowRate_ > 0.0)
      gasFlowRate_ = convertUserToInternalUnits(gasFlowRateUnit_, gasFlowRate_, gasMaterial_.getMolecularWeight(),
                                                gasMaterial_.getDensity());
  }

  gasStream_ = Stream(gasMaterial_);
  gasStream_.setFromUnits(EquipmentUnitList(gasSource_));
  gasStream_.setToUnits(EquipmentUnitList(source));
  gasStream_.setStartTime(t0);
  gasStream_.setEndTime(t0 + d);
  gasStream_.setPressure(pressure_);
  // A given flow is set in moles, the default as a volume. Either way the line and exhaust streams
  // inherit it, as they are copied from this stream.
  if (gasFlowRate_ > 0.0) {
    gasStream_.setMoleFlowRate(gasFlowRate_);
  } else {
    const double volumeFlow = getDefault(kDefaultGasFlow);
    gasStream_.setVolumeFlowRate(volumeFlow);
    addDefaultMessage({kGasGroup, {100018}}, kMessageDefaultFlow, std::to_string(kDefaultGasFlow));
    addResult("Volumetric Flow Rate", "Default", "VolumeFlowRate", volumeFlow, 0.0, 0.0);
  }
  gasStream_.setDescription("Line-Blow stream to " + tagOf(source) + ".");
  gasStream_.setIconLocation("1-Top");

  // Copying keeps the gas, flow and pressure equal at both ends: what enters the line leaves the
  // destination.
  exhaustStream_ = gasStream_;
  exhaustStream_.setFromUnits(EquipmentUnitList(destination));
  exhaustStream_.setToUnits(EquipmentUnitList(exhaustDestination_));
  exhaustStream_.setStartTime(t0);
  exhaustStream_.setEndTime(t0 + d);
  exhaustStream_.setIconLocation("1-Top");

  // Copied before the category, label and company code are set on the exhaust, so the line stream
  // does not carry them.
  lineStream_ = exhaustStream_;
  lineStream_.setFromUnits(EquipmentUnitList(source));
  lineStream_.setToUnits(EquipmentUnitList(destination));
  lineStream_.setDescription("Line-Blow stream in the line between " + tagOf(source) + " and " + tagOf(destination) +
                             ".");

  // The destination gains the gas of the whole blow: 0.002 kmol/s for 60 s adds 0.12 kmol. The
  // source's after state gets nothing but the later time, as the gas enters the line at its end.
  contentsStates_[3] += createContentsFromStream(exhaustStream_);
  exhaustStream_.setStreamCategoryID(static_cast<int>(streamCategoryID_));
  exhaustStream_.setUserLabel(streamLabel_);
  exhaustStream_.setCompanyCode(companyCode_);
  contentsStates_[1].addTime(d);
  contentsStates_[3].addTime(d);

  streams_.add(gasStream_);
  streams_.add(lineStream_);
  // Marks where the vents begin, so the loop below leaves the gas and line streams alone. The
  // vents are made after both after states are complete, because they follow from the state
  // changes.
  const int vents = streams_.getCount();
  createVentStreams(0, 0.0, nullptr);
  // The exhaust itself is no stream of the run: the gas leaves the destination as its vent,
  // which carries the exhaust's fields into the results.
  for (int i = vents; i < streams_.getCount(); ++i) {
    Stream& vent = streams_[i];
    // Passes over vents of other units, such as the source. With no destination unit, no vent
    // takes the fields.
    if (!destination || vent.getFromUnit() != destination) continue;
    // A field that was not given leaves the vent's own value in place.
    if (streamCategoryID_ != 0) vent.setStreamCategoryID(static_cast<int>(streamCategoryID_));
    if (!streamLabel_.empty()) vent.setUserLabel(streamLabel_);
    if (!companyCode_.empty()) vent.setCompanyCode(companyCode_);
  }
  return 0;
}

}  // namespace bw
