/*
 * Reads a freeze drying step's parameters from the database and passes them, for one batch, to a
 * model that does the drying. readData fills the members from a group for the whole step, the
 * outlet, three sets of stage groups and the size classes. simulate then copies those members into
 * a new BatchFreezeDryModel and runs it, so readData has to come first. A parameter that was not
 * found travels on as kNotGiven, and the model's setters and defaults deal with it.
 */
#include "operations/solids/BatchFreezeDry.h"

#include "database/FieldDataSet.h"
#include "equipment/EquipmentUnit.h"
#include "foundation/Contents.h"
#include "operations/framework/FieldReaders.h"
#include "operations/framework/SolidsReaders.h"
#include "operations/solids/BatchFreezeDryModel.h"
#include "operations/transfer/UnitContentsAtStart.h"

namespace bw {

namespace {

// This group belongs to the step as a whole and is looked up with index -1. The three groups after
// it are looked up once per stage, with one of the stage indexes below.
constexpr long kFreezeDryerGroup = 200109;
constexpr long kFreezeDryTemperatureGroup = 200010;
constexpr long kFreezeDryHeatLossGroup = 200085;
constexpr long kFreezeDryStageValueGroup = 200094;
constexpr long kPrefreezingIndex = 300047;
constexpr long kSublimationIndex = 300048;
constexpr long kDesorptionIndex = 300049;

}  // namespace

BatchFreezeDry::BatchFreezeDry(long operationID, const std::string& label, IUnitProcedure* owner)
    : BatchOperation(operationID, label, owner) {}

BatchFreezeDry::~BatchFreezeDry() = default;

// Reads the list that readDryerGroup fills, so it has an answer to give only after that call.
EquipmentUnit* BatchFreezeDry::getDryerUnit() const { return currentUnitOf(dryerUnits_); }

// Every member starts again from its constructor value, so a second read equals the first.
// Freeze drying registers no scalable operation: scaling the step leaves it as it is.
void BatchFreezeDry::readData(dao::Database*) {
  const long stepID = getStepId();
  readDryerGroup(stepID);
  outlet_ = readTransferSpec(stepID, -1);
  prefreezing_ = readStage(stepID, kPrefreezingIndex);
  sublimation_ = readStage(stepID, kSublimationIndex);
  desorption_ = readStage(stepID, kDesorptionIndex);
  sizes_ = readSizeDistribution(*this, stepID);
  // Validity rests on the dryer alone: missing times, temperatures or an outlet leave the data
  // valid. The test must follow readDryerGroup, which fills the list behind getDryerUnit.
  setDataValid(getDryerUnit() != nullptr);
}

void BatchFreezeDry::readDryerGroup(long stepID) {
  // The reset comes before the group lookup, so a step whose group is missing ends with an empty
  // dryer list and every value of this group not given, not with values from an earlier read.
  dryerUnits_ = EquipmentUnitList();
  prefreezingTime_ = value100249_ = sublimationTime_ = value100251_ = kNotGiven;
  desorptionTime_ = desorptionPressure_ = finalMoisture_ = heatOfSublimation_ = percentRetained_ = kNotGiven;
  const long group = findGroupOrNoteFault(stepID, kFreezeDryerGroup, -1);
  if (group == kMissingId) return;
  CFieldDataSet* fields = CFieldDataSet::Instance();
  readFieldEquipment(100094, &dryerUnits_, this, fields, stepID, group);
  readFieldValue(100248, &prefreezingTime_, fields, stepID, group, true);
  readFieldValue(100249, &value100249_, fields, stepID, group, true);
  readFieldValue(100250, &sublimationTime_, fields, stepID, group, true);
  readFieldValue(100251, &value100251_, fields, stepID, group, true);
  readFieldValue(100253, &desorptionTime_, fields, stepID, group, true);
  readFieldValue(100254, &desorptionPressure_, fields, stepID, group, true);
  readFieldValue(100048, &finalMoisture_, fields, stepID, group, true);
  readFieldValue(100247, &heatOfSublimation_, fields, stepID, group, true);
  readFieldValue(100047, &percentRetained_, fields, stepID, group, true);
}

// Starts from a fresh StageValues and looks up the three groups independently. A stage without a
// heat loss group, for example, still gets its temperatures, while its rate and area stay
// kNotGiven and its text stays empty.
BatchFreezeDry::StageValues BatchFreezeDry::readStage(long stepID, long groupIndex) {
  StageValues stage;
  CFieldDataSet* fields = CFieldDataSet::Instance();
  const long temperatures = findGroupOrNoteFault(stepID, kFreezeDryTemperatureGroup, groupIndex);
  if (temperatures != kMissingId) {
    readFieldValue(100070, &stage.temperature100070, fields, stepID, temperatures, true);
    readFieldValue(100067, &stage.value100067, fields, stepID, temperatures, true);
    readFieldValue(100066, &stage.temperature100066, fields, stepID, temperatures, true);
  }
  const long heatLoss = findGroupOrNoteFault(stepID, kFreezeDryHeatLossGroup, groupIndex);
  if (heatLoss != kMissingId) {
    readFieldText(100022, &stage.text, fields, stepID, heatLoss);
    readFieldValue(100184, &stage.heatLossRate, fields, stepID, heatLoss, true);
    readFieldValue(100190, &stage.referenceArea, fields, stepID, heatLoss, true);
  }
  const long held = findGroupOrNoteFault(stepID, kFreezeDryStageValueGroup, groupIndex);
  if (held != kMissingId) readFieldValue(100223, &stage.value100223, fields, stepID, held, true);
  return stage;
}

int BatchFreezeDry::simulate(int batch) {
  return simulateFrame(batch, [this, batch](Contents*) -> std::unique_ptr<Model> {
    const double start = getStartTime();
    auto model = std::make_unique<BatchFreezeDryModel>();
    model->setOperation(this);
    model->setBatchNumber(batch);
    // Dryer and destination contents are both taken at this operation's start time, so the model
    // works from one moment.
    model->setContents(unitContentsAtStart(getDryerUnit(), start));
    model->setPercentRetained(percentRetained_);
    if (outlet_) {
      // The batch's destination contents go into a copy of the spec. The outlet_ member stays as
      // readData left it and can serve the next batch.
      TransferSpec outlet = *outlet_;
      if (auto* destination = dynamic_cast<EquipmentUnit*>(outlet.getDestinationUnit()))
        outlet.setFirstContents(unitContentsAtStart(destination, start));
      model->setOutletSpec(outlet);
    }
    // Values go over unchecked, kNotGiven included. The model's numeric setters skip what they
    // cannot use, so a missing value ends up as the model's default.
    model->setFinalMoisturePercent(finalMoisture_);
    model->setHeatOfSublimation(heatOfSublimation_);
    model->setSizeDistribution(sizes_);
    model->setPrefreezingTime(prefreezingTime_);
    model->set100249(value100249_);
    model->setPrefreezing100223(prefreezing_.value100223);
    model->setPrefreezingHeatLossRate(prefreezing_.heatLossRate);
    model->setPrefreezingText(prefreezing_.text);
    model->setPrefreezingReferenceArea(prefreezing_.referenceArea);
    model->setPrefreezingTemperature100070(prefreezing_.temperature100070);
    model->setPrefreezing100067(prefreezing_.value100067);
    model->setPrefreezingTemperature100066(prefreezing_.temperature100066);
    model->setSublimationTime(sublimationTime_);
    model->set100251(value100251_);
    model->setSublimation100223(sublimation_.value100223);
    model->setSublimationHeatLossRate(sublimation_.heatLossRate);
    model->setSublimationText(sublimation_.text);
    model->setSublimationReferenceArea(sublimation_.referenceArea);
    model->setSublimationTemperature100070(sublimation_.temperature100070);
    model->setSublimation100067(sublimation_.value100067);
    model->setSublimationTemperature100066(sublimation_.temperature100066);
    model->setDesorptionTime(desorptionTime_);
    model->setDesorptionPressure(desorptionPressure_);
    model->setDesorption100223(desorption_.value100223);
    model->setDesorptionHeatLossRate(desorption_.heatLossRate);
    model->setDesorptionText(desorption_.text);
    model->setDesorptionReferenceArea(desorption_.referenceArea);
    model->setDesorptionTemperature100070(desorption_.temperature100070);
    model->setDesorption100067(desorption_.value100067);
    model->setDesorptionTemperature100066(desorption_.temperature100066);
    // The run comes after the last setter, because the calculation settles defaults from whatever
    // has been set by then. The frame receives a model that has already run.
    model->run();
    return model;
  });
}

}  // namespace bw
