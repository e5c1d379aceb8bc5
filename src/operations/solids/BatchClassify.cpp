/*
 * Reads the parameters that split a feed vessel's condensed material by particle size into an
 * overflow and an underflow, then runs a BatchClassifyModel on them. readData fills the member
 * fields from the step's parameter groups and sets the validity flag, so it has to come before
 * scale and simulate, which work on those fields. simulate looks up vessel contents at the
 * operation's start time, writes some of them into the stored transfers, and hands everything to a
 * new model. Transfers and the gas are optional and stay null when their group or material is
 * absent.
 */
#include "operations/solids/BatchClassify.h"

#include "database/FieldDataSet.h"
#include "database/TextOptions.h"
#include "equipment/EquipmentUnit.h"
#include "foundation/Contents.h"
#include "foundation/NumericHelpers.h"
#include "foundation/TextHelpers.h"
#include "foundation/UnitsOfMeasure.h"
#include "operations/framework/FieldReaders.h"
#include "operations/framework/SolidsReaders.h"
#include "operations/framework/TransferSpec.h"
#include "operations/solids/BatchClassifyModel.h"
#include "operations/solids/SolidsStream.h"
#include "operations/transfer/UnitContentsAtStart.h"
#include "recipe/Step.h"

namespace bw {

namespace {

// Transfers share one group number, so an index tells the outlets apart. The overflow and
// underflow indexes serve twice, for the size classes and for the transfer.
constexpr long kClassifierGroup = 200102;
constexpr long kClassifyTransferGroup = 200009;
constexpr long kClassifyGasGroup = 200098;
constexpr long kClassifyOverflowIndex = 300042;
constexpr long kClassifyUnderflowIndex = 300043;
constexpr long kClassifyGasOutletIndex = 300050;

}  // namespace

BatchClassify::BatchClassify(long operationID, const std::string& label, IUnitProcedure* owner)
    : BatchOperation(operationID, label, owner) {}

// Defined here rather than in the header, where TransferSpec is only declared: the unique_ptr
// members need the complete type to delete it.
BatchClassify::~BatchClassify() = default;

EquipmentUnit* BatchClassify::getClassifierUnit() const { return currentUnitOf(classifierUnits_); }

EquipmentUnit* BatchClassify::getFeedUnit() const { return currentUnitOf(feedUnits_); }

EquipmentUnit* BatchClassify::getGasSourceUnit() const { return currentUnitOf(gasSourceUnits_); }

// The database argument is ignored; the values come through the shared field data set. The
// classifier group has to be read before the validity test below, which uses its units, percent
// and outlet name.
void BatchClassify::readData(dao::Database*) {
  const long stepID = getStepId();
  readClassifierGroup(stepID);
  feedTransfer_ = readFeedTransfer(stepID);
  overflowSizes_ = readSizeDistribution(*this, stepID, kClassifyOverflowIndex);
  underflowSizes_ = readSizeDistribution(*this, stepID, kClassifyUnderflowIndex);
  overflowTransfer_ = readIndexedTransfer(stepID, kClassifyOverflowIndex);
  underflowTransfer_ = readIndexedTransfer(stepID, kClassifyUnderflowIndex);
  readGasGroup(stepID);
  gasOutletTransfer_ = readIndexedTransfer(stepID, kClassifyGasOutletIndex);
  const bool outletNamed =
      textoptions::screenOutlets().is(splitStream_, "Underflow Stream") || textoptions::screenOutlets().is(splitStream_, "Overflow Stream");
  // Transfers, size classes and gas have no say in validity. A percent of 0 or 100 passes, so one
  // outlet may be given nothing.
  setDataValid(getClassifierUnit() && getFeedUnit() && splitPercent_ >= 0.0 && splitPercent_ <= 100.0 &&
               outletNamed);
  if (auto* step = dynamic_cast<Step*>(getStep())) step->addScalableOperation(this);
}

void BatchClassify::readClassifierGroup(long stepID) {
  // A second read starts where the first did.
  classifierUnits_ = EquipmentUnitList();
  feedUnits_ = EquipmentUnitList();
  splitPercent_ = kNotGiven;
  splitStream_.clear();
  classifyTime_ = 0.0;
  feedFlowRate_ = kNotGiven;
  feedFlowRateUnit_.clear();
  // Without the group the resets above stand: no units and an empty outlet name, so the data end
  // up invalid.
  const long group = findGroupOrNoteFault(stepID, kClassifierGroup, -1);
  if (group == kMissingId) return;
  CFieldDataSet* fields = CFieldDataSet::Instance();
  readFieldEquipment(100094, &classifierUnits_, this, fields, stepID, group);
  readFieldEquipment(100019, &feedUnits_, this, fields, stepID, group);
  readFieldValue(100047, &splitPercent_, fields, stepID, group, true);
  readFieldText(100159, &splitStream_, fields, stepID, group);
  readFieldValue(100068, &classifyTime_, fields, stepID, group);
  // Unlike the gas flow, this rate stays in the user's unit, so the value and its unit text must
  // travel together to the model.
  readFieldValueWithUnit(100018, &feedFlowRate_, &feedFlowRateUnit_, fields, stepID, group, true);
}

void BatchClassify::readGasGroup(long stepID) {
  gas_.reset();
  gasSourceUnits_ = EquipmentUnitList();
  gasFilterUnits_ = EquipmentUnitList();
  gasFlowRate_ = kNotGiven;
  gasPressure_ = kNotGiven;
  gasTemperature_ = kNotGiven;
  const long group = findGroupOrNoteFault(stepID, kClassifyGasGroup, -1);
  if (group == kMissingId) return;
  CFieldDataSet* fields = CFieldDataSet::Instance();
  long materialID = kMissingId;
  // An absent field leaves the missing marker in place, and gas_ then stays null.
  readFieldLong(100041, &materialID, fields, stepID, group);
  if (materialID != kMissingId) {
    gas_ = std::make_unique<Material>();
    gas_->createFromMaterialID(materialID, -1);
  }
  readFieldEquipment(100030, &gasSourceUnits_, this, fields, stepID, group);
  // The store keeps the flow in its user unit.
  std::string flowUnit;
  readFieldValueWithUnit(100080, &gasFlowRate_, &flowUnit, fields, stepID, group, true);
  // The marker must skip the conversion: 1e35 divided by 60, say, would be about 1.7e33 and no
  // longer compare equal to it. The reset above also keeps a second read from converting an
  // already converted flow.
  if (gasFlowRate_ != kNotGiven) gasFlowRate_ = convertUserToInternalUnits(flowUnit, gasFlowRate_, 0.0, 0.0);
  readFieldValue(100051, &gasPressure_, fields, stepID, group, true);
  readFieldValue(100065, &gasTemperature_, fields, stepID, group, true);
  readFieldEquipment(100134, &gasFilterUnits_, this, fields, stepID, group);
}

std::unique_ptr<TransferSpec> BatchClassify::readFeedTransfer(long stepID) {
  // The transfer groups of the outlets carry an index; the feed's is the one without.
  const Array<long> groups = findGroupsWithoutIndexOrNoteFault(stepID, kClassifyTransferGroup);
  // Null means no feed transfer was given. If several groups lack an index, the first is used.
  if (groups.isEmpty()) return nullptr;
  return std::make_unique<TransferSpec>(this, stepID, groups[0]);
}

std::unique_ptr<TransferSpec> BatchClassify::readIndexedTransfer(long stepID, long groupIndex) {
  const long group = findGroupOrNoteFault(stepID, kClassifyTransferGroup, groupIndex);
  if (group == kMissingId) return nullptr;
  return std::make_unique<TransferSpec>(this, stepID, group);
}

// Changes the stored transfer itself, so calls compound: an amount of 10 scaled by 2 and then by 3
// becomes 60. Reading the data again builds a new transfer with the unscaled amount.
void BatchClassify::scale(double factor) { scaleTransferSpec(feedTransfer_.get(), factor); }

int BatchClassify::simulate(int batch) {
  return simulateFrame(batch, [this, batch](Contents*) -> std::unique_ptr<Model> {
    // One start time serves every lookup below, so the feed, pass-through and destination contents
    // all belong to the same moment.
    const double start = getStartTime();
    // A batch pass-through unit's contents ride along unchanged.
    const auto passThroughOf = [start](TransferSpec& transfer) {
      // The cast gives null for no unit or for another kind of object, and the transfer is then
      // left as it is.
      auto* unit = dynamic_cast<EquipmentUnit*>(transfer.getFirstUnit100078());
      if (unit && unit->getUnitType() == "Batch") transfer.setThirdContents(unitContentsAtStart(unit, start));
    };
    const auto destinationOf = [start](TransferSpec& transfer) {
      if (auto* destination = dynamic_cast<EquipmentUnit*>(transfer.getDestinationUnit()))
        transfer.setFirstContents(unitContentsAtStart(destination, start));
    };
    auto model = std::make_unique<BatchClassifyModel>();
    model->setOperation(this);
    model->setBatchNumber(batch);
    model->setClassifierUnit(getClassifierUnit());
    model->setFeedContents(unitContentsAtStart(getFeedUnit(), start));
    if (feedTransfer_) {
      // The contents go into the transfer before the model receives it; the same order holds for
      // the outlets below.
      passThroughOf(*feedTransfer_);
      model->setFeedTransfer(*feedTransfer_);
    }
    model->setSplitPercent(splitPercent_);
    model->setSplitStream(splitStream_);
    model->setClassifyTime(classifyTime_);
    model->setFeedFlowRate(feedFlowRate_);
    model->setFeedFlowRateUnit(feedFlowRateUnit_);
    if (overflowTransfer_) {
      takeOutletContentsAtStart(*overflowTransfer_, start);
      model->setOverflowTransfer(*overflowTransfer_);
    }
    model->setOverflowSizeDistribution(overflowSizes_);
    if (underflowTransfer_) {
      takeOutletContentsAtStart(*underflowTransfer_, start);
      model->setUnderflowTransfer(*underflowTransfer_);
    }
    model->setUnderflowSizeDistribution(underflowSizes_);
    // Optional inputs are passed on only when present, since dereferencing a null pointer here
    // would be undefined.
    if (gas_) model->setGasMaterial(*gas_);
    if (EquipmentUnit* source = getGasSourceUnit()) model->setGasSourceUnit(source);
    if (EquipmentUnit* filter = currentUnitOf(gasFilterUnits_)) model->setFilterUnit(filter);
    // Already in internal units after reading, so no unit text goes with it.
    model->setGasFlowRate(gasFlowRate_);
    model->setGasPressure(gasPressure_);
    model->setGasTemperature(gasTemperature_);
    if (gasOutletTransfer_) {
      destinationOf(*gasOutletTransfer_);
      model->setGasOutletTransfer(*gasOutletTransfer_);
    }
    // Runs last, once every input above is set; the finished model is then handed to the frame,
    // which takes ownership.
    model->run();
    return model;
  });
}

}  // namespace bw
