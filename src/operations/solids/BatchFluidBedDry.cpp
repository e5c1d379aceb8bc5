/*
 * Turns the stored fields of a recipe step into the inputs of one fluid-bed drying run and hands
 * them to BatchFluidBedDryModel, which does the heat and moisture balance. readData fills the
 * members, simulate reads them to build a new model for each batch, and scale changes the stage
 * air flows in between. No drying result is kept in these members, so a run depends on the last
 * read, any scaling since, and what the dryer holds at the start time.
 */
#include "operations/solids/BatchFluidBedDry.h"

#include "database/FieldDataSet.h"
#include "equipment/EquipmentUnit.h"
#include "operations/framework/FieldReaders.h"
#include "operations/solids/BatchFluidBedDryModel.h"
#include "operations/transfer/UnitContentsAtStart.h"
#include "recipe/Step.h"

namespace bw {

namespace {

constexpr long kFluidBedDryerGroup = 200139;
constexpr long kFluidBedExtraTimeGroup = 200143;
constexpr long kFluidBedStageGroup = 200144;
constexpr long kFluidBedFirstStageIndex = 300064;
constexpr int kFluidBedMostStages = 5;
constexpr long kFluidBedServiceGroup = 200142;
constexpr long kFluidBedGasUnitsGroup = 200141;
constexpr long kFluidBedOutletIndex = 300050;
constexpr long kFluidBedHeatLossGroup = 200085;

}  // namespace

BatchFluidBedDry::BatchFluidBedDry(long operationID, const std::string& label, IUnitProcedure* owner)
    : BatchOperation(operationID, label, owner) {}

BatchFluidBedDry::~BatchFluidBedDry() = default;

EquipmentUnit* BatchFluidBedDry::getDryerUnit() const { return currentUnitOf(dryerUnits_); }

void BatchFluidBedDry::readData(dao::Database*) {
  // Every member starts again from its constructor value, so a second read equals the first.
  const long stepID = getStepId();
  CFieldDataSet* fields = CFieldDataSet::Instance();
  dryerUnits_ = EquipmentUnitList();
  numberOfStages_ = percentRetained_ = kNotGiven;
  const long dryerGroup = findGroupOrNoteFault(stepID, kFluidBedDryerGroup, -1);
  if (dryerGroup != kMissingId) {
    readFieldEquipment(100094, &dryerUnits_, this, fields, stepID, dryerGroup);
    readFieldValue(100213, &numberOfStages_, fields, stepID, dryerGroup, true);
    readFieldValue(100047, &percentRetained_, fields, stepID, dryerGroup, true);
  }
  // Starts at 0 and not at kNotGiven like its neighbours: without the group no time is added to
  // that of the stages.
  extraTime_ = 0.0;
  const long timeGroup = findGroupOrNoteFault(stepID, kFluidBedExtraTimeGroup, -1);
  if (timeGroup != kMissingId) readFieldValue(100068, &extraTime_, fields, stepID, timeGroup, true);
  readStages(stepID);

  // A null service_ records that the step has no such group; simulate then gives the model no
  // service.
  service_.reset();
  const long serviceGroup = findGroupOrNoteFault(stepID, kFluidBedServiceGroup, -1);
  if (serviceGroup != kMissingId) service_ = std::make_unique<EquipmentServiceSpec>(stepID, serviceGroup);
  gasSourceUnits_ = EquipmentUnitList();
  filterUnits_ = EquipmentUnitList();
  const long unitsGroup = findGroupOrNoteFault(stepID, kFluidBedGasUnitsGroup, -1);
  if (unitsGroup != kMissingId) {
    readFieldEquipment(100030, &gasSourceUnits_, this, fields, stepID, unitsGroup);
    readFieldEquipment(100134, &filterUnits_, this, fields, stepID, unitsGroup);
  }
  outletSpec_ = readTransferSpec(stepID, kFluidBedOutletIndex);

  descriptionText_.clear();
  heatLossRate_ = referenceArea_ = kNotGiven;
  const long heatGroup = findGroupOrNoteFault(stepID, kFluidBedHeatLossGroup, -1);
  if (heatGroup != kMissingId) {
    readFieldText(100022, &descriptionText_, fields, stepID, heatGroup);
    readFieldValue(100184, &heatLossRate_, fields, stepID, heatGroup, true);
    readFieldValue(100190, &referenceArea_, fields, stepID, heatGroup, true);
  }
  // Having a dryer is the one condition tested here; the other groups may be absent, as the model
  // has its own handling for values not given.
  if (getDryerUnit()) setDataValid(true);
  if (auto* step = dynamic_cast<Step*>(getStep())) step->addScalableOperation(this);
}

// Stage k is the group at index 300063 + k; a missing index leaves a gap in the numbers.
void BatchFluidBedDry::readStages(long stepID) {
  stages_.removeAll();
  for (int k = 1; k <= kFluidBedMostStages; ++k) {
    const long group = findGroupOrNoteFault(stepID, kFluidBedStageGroup, kFluidBedFirstStageIndex + k - 1);
    if (group == kMissingId) continue;
    StageSpec stage(this, stepID, group);
    // The number is k, not the place in the list. With the second group missing, the list holds
    // stages 1 and 3 at positions 0 and 1, and the model, which runs by position, takes both for a
    // stage count of 2 while its messages still name stage 3.
    stage.setStageNumber(k);
    stages_.add(stage);
  }
}

int BatchFluidBedDry::simulate(int batch) {
  // The callback ignores the contents it is offered and starts from those of the dryer at the
  // operation's start time.
  return simulateFrame(batch, [this, batch](Contents*) -> std::unique_ptr<Model> {
    const double start = getStartTime();
    EquipmentUnit* dryer = getDryerUnit();
    auto model = std::make_unique<BatchFluidBedDryModel>(unitContentsAtStart(dryer, start));
    model->setOperation(this);
    model->setBatchNumber(batch);
    model->setDryerUnit(dryer);
    // Values not given are passed on unchecked: the model's setter drops a percent outside 0 to
    // 100, and the calculation then retains 100.
    model->setPercentRetained(percentRetained_);
    if (service_) model->setService(*service_);
    model->setExtraTime(extraTime_);
    model->setStages(stages_);
    // Need not be whole: the model runs positions below it, so 2.5 runs three stages, up to its
    // limit of five.
    model->setNumberOfStages(numberOfStages_);
    if (EquipmentUnit* source = currentUnitOf(gasSourceUnits_)) model->setUnit100030(source);
    if (EquipmentUnit* filter = currentUnitOf(filterUnits_)) model->setUnit100134(filter);
    if (outletSpec_) {
      // Works on a local copy so that the contents of this batch's destination do not enter the
      // stored spec. They must be set before setOutletSpec, which makes a copy of its own.
      TransferSpec outlet = *outletSpec_;
      if (auto* destination = dynamic_cast<EquipmentUnit*>(outlet.getDestinationUnit()))
        outlet.setFirstContents(unitContentsAtStart(destination, start));
      model->setOutletSpec(outlet);
    }
    model->setHeatLossRate(heatLossRate_);
    model->setDescriptionText(descriptionText_);
    model->setReferenceArea(referenceArea_);
    // Has to come after the setters, since the calculation reads what they stored.
    model->run();
    return model;
  });
}

// Only the flow changes, not the stage time, so the air blown grows by the same factor: 600 s at
// 1.5 m3/s is 900 m3, and a factor of 2 makes it 1800 m3 over the same 600 s. The loop takes
// references, so the new flows stay in stages_ until the next readData.
void BatchFluidBedDry::scale(double factor) {
  for (StageSpec& stage : stages_) {
    double flow = stage.getInletAirFlowRate();
    scaleAmount(&flow, factor);
    stage.setInletAirFlowRate(flow);
  }
}

}  // namespace bw
