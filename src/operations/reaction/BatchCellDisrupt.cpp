/*
 * Turns the stored parameters of a cell-disruption step into a configured model and runs it.
 * readData fills the members and must come before simulate, which uses them for each batch without
 * changing the stored numbers. Two things wait until simulate: the contents of the units involved,
 * and the flow rate, whose conversion depends on what the source then holds. Values that were not
 * given travel through as 1e35 and are left to the model to replace.
 */
#include "operations/reaction/BatchCellDisrupt.h"

#include "database/FieldDataSet.h"
#include "equipment/EquipmentUnit.h"
#include "foundation/Contents.h"
#include "operations/framework/CellPhaseName.h"
#include "operations/framework/FieldReaders.h"
#include "operations/framework/FieldRows.h"
#include "operations/framework/OperationRecords.h"
#include "operations/reaction/BatchCellDisruptModel.h"
#include "operations/transfer/StoredQuantity.h"
#include "operations/transfer/UnitContentsAtStart.h"
#include "properties/CVNPureCompPropertiesSet.h"

namespace bw {

namespace {

constexpr long kMainGroup = 200065;
constexpr long kCellGroup = 200076;
constexpr long kExchangerGroup = 200056;
constexpr long kRiseGroup = 200007;
constexpr long kUtilityIndex = 300041;

}  // namespace

BatchCellDisrupt::BatchCellDisrupt(long operationID, const std::string& label, IUnitProcedure* owner)
    : BatchOperation(operationID, label, owner) {}

BatchCellDisrupt::~BatchCellDisrupt() = default;

void BatchCellDisrupt::readData(dao::Database*) {
  CVNPureCompPropertiesSet::Instance();
  const long stepID = getStepId();
  CFieldDataSet* fields = CFieldDataSet::Instance();
  // Every read starts afresh, so an edit that removed a value is seen.
  sourceUnits_.removeAll();
  disruptionUnits_.removeAll();
  exchangerUnits_.removeAll();
  deviceType_.clear();
  flowArrangement_.clear();
  // 1e35 marks a value as not given. If the group that holds it is missing, the mark stays, and
  // the model's setters ignore it, so the model goes on to its own default or calculation.
  pressure_ = passes_ = timePerPass_ = finalTemperature_ = temperatureRise_ = 1e35;
  temperatureRiseUnit_.clear();

  const long mainGroup = findGroup(stepID, kMainGroup, -1);
  if (mainGroup != op::kMissingId) {
    readFieldEquipment(100019, &sourceUnits_, this, fields, stepID, mainGroup);
    // The homogenizer or mill the broth flows through holds none of it: either kind.
    readFieldEquipment(100094, &disruptionUnits_, this, fields, stepID, mainGroup, kAnyUnitKind);
    readFieldText(100149, &deviceType_, fields, stepID, mainGroup);
    readFieldValue(100052, &pressure_, fields, stepID, mainGroup, true);
    readFieldValue(100150, &passes_, fields, stepID, mainGroup, true);
    readFieldValue(100151, &timePerPass_, fields, stepID, mainGroup, true);
  }
  // Both specifications are optional here: simulate tests the pointers and leaves the model
  // without a feed or transfer specification when they are null.
  feed_ = readChargeSpec(stepID, -1);
  transfer_ = readTransferSpec(stepID, -1);
  readCellTypes(stepID);
  // No guard is needed around this call, since a missing group comes back as empty lists, which
  // also clears the yields of an earlier read.
  yields_ = readYieldLists(*this, fields, stepID, findGroup(stepID, kYieldGroupType, -1));
  const long exchangerGroup = findGroup(stepID, kExchangerGroup, -1);
  if (exchangerGroup != op::kMissingId) {
    readFieldEquipment(100023, &exchangerUnits_, this, fields, stepID, exchangerGroup);
    readFieldText(100114, &flowArrangement_, fields, stepID, exchangerGroup);
    readFieldValue(100046, &finalTemperature_, fields, stepID, exchangerGroup, true);
  }
  const long riseGroup = findGroup(stepID, kRiseGroup, -1);
  if (riseGroup != op::kMissingId)
    readFieldValueWithUnit(100152, &temperatureRise_, &temperatureRiseUnit_, fields, stepID, riseGroup, true);
  utility_ = readUtility(stepID, kUtilityIndex);
  setDataValid(sourceUnits_.getCurrentUnit() != nullptr && disruptionUnits_.getCurrentUnit() != nullptr);
}

// Fills two lists that belong together by index. Both are emptied before the group is looked up,
// so a group that was removed leaves no old percentages behind; the model then breaks 100 percent
// of each cell phase.
void BatchCellDisrupt::readCellTypes(long stepID) {
  cellNames_.removeAll();
  cellPercents_.removeAll();
  CFieldDataSet* fields = CFieldDataSet::Instance();
  const long group = findGroup(stepID, kCellGroup, -1);
  if (group == op::kMissingId) return;
  // Collected first: the cell-type look-up must not run inside the field set's walk.
  ParallelLists lists(fields, stepID, group, true);
  const Array<long> cellTypes = lists.ids(100153);
  // A type of neither cell phase gets no name, so its percentage acts on no phase.
  for (long cellType : cellTypes) cellNames_.add(cellPhaseName(stepID, cellType));
  cellPercents_ = lists.values(100047);
  lists.judge(100153, {100047});
}

// Builds, fills and runs one model inside the frame's callback, then returns it. The contents the
// frame passes in are not used: the material comes from the source unit, not from a vessel handed
// over by the frame.
int BatchCellDisrupt::simulate(int batch) {
  return simulateFrame(batch, [this, batch](Contents*) -> std::unique_ptr<Model> {
    const Contents source = unitContentsAtStart(currentUnitOf(sourceUnits_), getStartTime());
    auto model = std::make_unique<BatchCellDisruptModel>();
    model->setOperation(this);
    model->setBatchNumber(batch);
    model->setSourceContents(source);

    const long stepID = getStepId();
    const long mainGroup = findGroup(stepID, kMainGroup, -1);
    // The stored rate needs the source's molecular weight and density to be converted, which is
    // why it is read here and not in readData. When the read fails, the setter is not called, and
    // the model takes the time per pass from its default if none was given.
    double flowRate = 0.0;
    if (mainGroup != op::kMissingId &&
        readStoredQuantity(stepID, mainGroup, 100018, source.getTransferMolecularWeight(),
                           source.getTransferDensity(), flowRate))
      model->setFlowRate(flowRate);
    if (feed_) {
      // Refresh first, then hand over: the model must see the contents the units hold now, not
      // those of the last read or batch.
      refreshChargeContents100078(feed_.get());
      model->setFeedSpec(*feed_);
    }
    if (transfer_) {
      // This brings in the destination's present contents, which the model uses as the starting
      // state of the receiving vessel. The specification stays owned by this operation; the model
      // gets a pointer.
      refreshTransferSpecContents(transfer_.get());
      model->setTransferSpec(transfer_.get());
    }
    model->setDeviceType(deviceType_);
    model->setDisruptionUnit(currentUnitOf(disruptionUnits_));
    // The numbers go over unfiltered, 1e35 included, because each setter drops what is out of its
    // range and keeps the model's initial value.
    model->setHomogenizingPressure(pressure_);
    model->setNumberOfPasses(passes_);
    model->setTimePerPass(timePerPass_);
    model->setHeatExchangerUnit(currentUnitOf(exchangerUnits_));
    model->setFlowArrangement(flowArrangement_);
    model->setFinalTemperature(finalTemperature_);
    model->setTemperatureRise(temperatureRise_, temperatureRiseUnit_);
    // Without a utility of its own the step sets none, and the model in turn sets none on its heat
    // exchanger.
    if (utility_) model->setUtility(*utility_);
    model->setCellTypes(cellNames_, cellPercents_);
    model->setYieldComponents(yields_.components);
    model->setYieldPhases(yields_.phases);
    model->setYieldFractions(yields_.fractions);
    // The run has to follow all the setters and precede the return, since the frame receives the
    // finished model.
    model->run();
    return model;
  });
}

}  // namespace bw
