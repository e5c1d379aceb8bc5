/*
 * Loads a coating step's inputs from field data and, for a given batch, turns them into a
 * BatchCoatModel that does the calculation. readData fills the members group by group and has to
 * come before simulate, which reads them without changing them. Vessel and destination contents
 * are looked up in simulate, because they depend on the operation's start time. Numbers that were
 * not read mostly stay at kNotGiven and are passed on as such, which leaves the choice of defaults
 * to the model.
 */
#include "operations/solids/BatchCoat.h"

#include "database/FieldDataSet.h"
#include "equipment/EquipmentUnit.h"
#include "foundation/UnitsOfMeasure.h"
#include "operations/framework/FieldReaders.h"
#include "operations/solids/BatchCoatModel.h"
#include "operations/transfer/UnitContentsAtStart.h"
#include "recipe/Step.h"

namespace bw {

namespace {

constexpr long kCoaterGroup = 200108;
constexpr long kStageGroup = 200128;
constexpr long kSecondStageGroup = 200129;
// Stages occupy consecutive indexes from here: with at most five of them, 300064 to 300068.
constexpr long kFirstStageIndex = 300064;
constexpr int kMostStages = 5;
constexpr long kCoatServiceGroup = 200142;
constexpr long kExhaustIndex = 300050;
constexpr long kCondenserIndex = 300051;
constexpr long kCoatHeatGroup = 200085;
constexpr long kDryingGasGroup = 200098;

// A route's destination contents as the operation starts.
void takeDestinationContents(TransferSpec& route, double start) {
  // A destination that is missing or is not an EquipmentUnit leaves the route's first contents
  // alone. The model uses these contents as the destination's state before the run.
  if (auto* destination = dynamic_cast<EquipmentUnit*>(route.getDestinationUnit()))
    route.setFirstContents(unitContentsAtStart(destination, start));
}

}  // namespace

BatchCoat::BatchCoat(long operationID, const std::string& label, IUnitProcedure* owner)
    : BatchOperation(operationID, label, owner) {}

BatchCoat::~BatchCoat() = default;

EquipmentUnit* BatchCoat::getCoaterUnit() const { return currentUnitOf(coaterUnits_); }
EquipmentUnit* BatchCoat::getSolutionUnit() const { return currentUnitOf(solutionUnits_); }

// A group that is not found leaves its members at their reset values and reading goes on with the
// next group. The database argument is not used; the fields come from the shared CFieldDataSet
// instance.
void BatchCoat::readData(dao::Database*) {
  // Every member starts again from its constructor value, so a second read equals the first.
  const long stepID = getStepId();
  CFieldDataSet* fields = CFieldDataSet::Instance();
  coaterUnits_ = EquipmentUnitList();
  solutionUnits_ = EquipmentUnitList();
  finalMoisture_ = percentRetained_ = weightGain_ = efficiency_ = tabletsWeight_ = numberOfStages_ = kNotGiven;
  const long coaterGroup = findGroupOrNoteFault(stepID, kCoaterGroup, -1);
  if (coaterGroup != kMissingId) {
    readFieldEquipment(100094, &coaterUnits_, this, fields, stepID, coaterGroup);
    readFieldEquipment(100019, &solutionUnits_, this, fields, stepID, coaterGroup);
    readFieldValue(100048, &finalMoisture_, fields, stepID, coaterGroup, true);
    readFieldValue(100047, &percentRetained_, fields, stepID, coaterGroup, true);
    readFieldValue(100335, &weightGain_, fields, stepID, coaterGroup, true);
    readFieldValue(100337, &efficiency_, fields, stepID, coaterGroup, true);
    readFieldValue(100242, &tabletsWeight_, fields, stepID, coaterGroup, true);
    readFieldValue(100213, &numberOfStages_, fields, stepID, coaterGroup, true);
  }
  readStages(stepID);

  // Starts at 0 and not at kNotGiven, since an absent value means no extra time after spraying.
  postCoatingTime_ = 0.0;
  // This is the same group type that holds the stages, told apart by index: -1 here, 300064 and up
  // in readStages.
  const long postGroup = findGroupOrNoteFault(stepID, kStageGroup, -1);
  if (postGroup != kMissingId) readFieldValue(100405, &postCoatingTime_, fields, stepID, postGroup, true);

  // The reset drops a service from an earlier read; the pointer then stays null without a group,
  // and simulate passes no service on.
  service_.reset();
  const long serviceGroup = findGroupOrNoteFault(stepID, kCoatServiceGroup, -1);
  if (serviceGroup != kMissingId) service_ = std::make_unique<EquipmentServiceSpec>(stepID, serviceGroup);
  exhaustRoute_ = readTransferSpec(stepID, kExhaustIndex);
  condenserRoute_ = readTransferSpec(stepID, kCondenserIndex);

  heatText_.clear();
  heatInputRate_ = referenceArea_ = kNotGiven;
  const long heatGroup = findGroupOrNoteFault(stepID, kCoatHeatGroup, -1);
  if (heatGroup != kMissingId) {
    readFieldText(100022, &heatText_, fields, stepID, heatGroup);
    readFieldValue(100184, &heatInputRate_, fields, stepID, heatGroup, true);
    readFieldValue(100190, &referenceArea_, fields, stepID, heatGroup, true);
  }
  utility_ = readUtility(stepID, -1);

  gasMaterial_.reset();
  gasSourceUnits_ = EquipmentUnitList();
  gasFilterUnits_ = EquipmentUnitList();
  gasFlowRate_ = gasPressure_ = gasTemperature_ = kNotGiven;
  const long gasGroup = findGroupOrNoteFault(stepID, kDryingGasGroup, -1);
  if (gasGroup != kMissingId) {
    long materialID = kMissingId;
    readFieldLong(100041, &materialID, fields, stepID, gasGroup);
    // Without an ID gasMaterial_ stays null, so the model is offered no gas and falls back to its
    // default one.
    if (materialID != kMissingId) {
      gasMaterial_ = std::make_unique<Material>();
      gasMaterial_->createFromMaterialID(materialID, -1);
    }
    readFieldEquipment(100030, &gasSourceUnits_, this, fields, stepID, gasGroup);
    std::string flowUnit;
    readFieldValueWithUnit(100080, &gasFlowRate_, &flowUnit, fields, stepID, gasGroup, true);
    // Converted once here, so that simulate hands over a flow already in internal units. The two
    // zeros stand where other calls pass a molecular weight and a density.
    gasFlowRate_ = convertUserToInternalUnits(flowUnit, gasFlowRate_, 0.0, 0.0);
    readFieldValue(100051, &gasPressure_, fields, stepID, gasGroup, true);
    readFieldValue(100065, &gasTemperature_, fields, stepID, gasGroup, true);
    readFieldEquipment(100134, &gasFilterUnits_, this, fields, stepID, gasGroup);
  }
  // Both vessels must be known for this step to mark the data valid. Missing numbers do not hold
  // it back, because the model answers them with defaults or messages.
  if (getCoaterUnit() && getSolutionUnit()) setDataValid(true);
  if (auto* step = dynamic_cast<Step*>(getStep())) step->addScalableOperation(this);
}

// Stage k is the group at index 300063 + k; where both group types exist for one index the
// first type holds the stage, so that numbers and positions stay in step.
void BatchCoat::readStages(long stepID) {
  stages_.removeAll();
  for (int k = 1; k <= kMostStages; ++k) {
    const long index = kFirstStageIndex + k - 1;
    long group = findGroupOrNoteFault(stepID, kStageGroup, index);
    if (group == kMissingId) group = findGroupOrNoteFault(stepID, kSecondStageGroup, index);
    // A gap is skipped, and later stages keep their own numbers. With groups at 300064 and 300066
    // alone, the array holds two stages numbered 1 and 3, so a stage number is not an array
    // position.
    if (group == kMissingId) continue;
    StageSpec stage(this, stepID, group);
    stage.setStageNumber(k);
    stages_.add(stage);
  }
}

int BatchCoat::simulate(int batch) {
  // Each call of the lambda builds, fills and runs a fresh model, then hands its ownership to
  // simulateFrame.
  return simulateFrame(batch, [this, batch](Contents*) -> std::unique_ptr<Model> {
    const double start = getStartTime();
    auto model = std::make_unique<BatchCoatModel>();
    model->setOperation(this);
    model->setBatchNumber(batch);
    // Both vessels are looked up at the same start time, so the balance begins from one moment.
    model->setContents(unitContentsAtStart(getCoaterUnit(), start));
    model->setCoatingSolutionContents(unitContentsAtStart(getSolutionUnit(), start));
    if (exhaustRoute_) {
      // The route is copied because the destination contents belong to this batch's start; the
      // member stays as it was read and can serve another batch.
      TransferSpec route = *exhaustRoute_;
      takeDestinationContents(route, start);
      model->setExhaustRoute(route);
    }
    if (condenserRoute_) {
      TransferSpec route = *condenserRoute_;
      takeDestinationContents(route, start);
      model->setCondenserRoute(route);
    }
    // Values are passed on unchecked. kNotGiven lies far above 100, so the model's percent setters
    // drop it, and its setters for weight, times, heat, area and gas compare against it.
    model->setPercentProductRetained(percentRetained_);
    model->setPercentWeightGain(weightGain_);
    model->setCoatingEfficiency(efficiency_);
    model->setTabletsWeight(tabletsWeight_);
    model->setPostCoatingTime(postCoatingTime_);
    if (service_) model->setEquipmentService(*service_);
    model->setFinalPercentMoisture(finalMoisture_);
    model->setHeatInputRate(heatInputRate_);
    model->setText100022(heatText_);
    model->setReferenceArea(referenceArea_);
    if (gasMaterial_) model->setDryingGasMaterial(*gasMaterial_);
    // The source and filter are passed only when the list has a current unit; otherwise the model
    // keeps its own initial value.
    if (EquipmentUnit* source = currentUnitOf(gasSourceUnits_)) model->setDryingGasSourceUnit(source);
    if (EquipmentUnit* filter = currentUnitOf(gasFilterUnits_)) model->setUnit100134(filter);
    model->setDryingGasFlowRate(gasFlowRate_);
    model->setDryingGasPressure(gasPressure_);
    model->setDryingGasTemperature(gasTemperature_);
    if (utility_) model->setUtility(*utility_);
    model->setStages(stages_);
    model->setNumberOfStages(numberOfStages_);
    model->run();
    return model;
  });
}

// The operation has no charges of its own: stage amounts, rates and routes keep their values.
void BatchCoat::scale(double) {}

}  // namespace bw
