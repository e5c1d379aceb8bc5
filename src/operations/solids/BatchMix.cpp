/*
 * Reads a mixing operation's parameter groups into members and, on simulate, hands them to a fresh
 * BatchMixModel together with the vessel's contents at the start time. readData has to run first,
 * since simulate and scale work only from what it left. Values that are absent keep a marker, 0.0
 * for some and kNotGiven for others, which the model's setters filter out. Charges are the only
 * input that scaling changes.
 */
#include "operations/solids/BatchMix.h"

#include "database/FieldDataSet.h"
#include "database/OperationComponentSpec.h"
#include "equipment/EquipmentUnit.h"
#include "foundation/Contents.h"
#include "foundation/NumericHelpers.h"
#include "foundation/TextHelpers.h"
#include "operations/framework/FieldReaders.h"
#include "operations/framework/SolidsReaders.h"
#include "operations/solids/BatchMixModel.h"
#include "operations/transfer/UnitContentsAtStart.h"
#include "properties/CVNPureCompPropertiesSet.h"
#include "recipe/Step.h"

namespace bw {

namespace {

constexpr long kMixGroup = 200084;
constexpr long kMixPhaseGroup = 200001;
constexpr long kMixDefaultPhaseGroup = 200087;
constexpr long kMixUtilityIndex = 300041;
constexpr long kMixServiceGroup = 200142;
constexpr long kMixCirculationGroup = 200130;

}  // namespace

BatchMix::BatchMix(long operationID, const std::string& label, IUnitProcedure* owner)
    : BatchOperation(operationID, label, owner) {}

BatchMix::~BatchMix() = default;

EquipmentUnit* BatchMix::getMixingUnit() const { return currentUnitOf(mixingUnits_); }
EquipmentUnit* BatchMix::getAuxiliaryUnit() const { return currentUnitOf(auxiliaryUnits_); }
EquipmentUnit* BatchMix::getFilterUnit() const { return currentUnitOf(filterUnits_); }
EquipmentUnit* BatchMix::getCirculationUnit() const { return currentUnitOf(circulationUnits_); }

void BatchMix::readData(dao::Database*) {
  const long stepID = getStepId();
  CVNPureCompPropertiesSet::Instance();
  readMixGroup(stepID);
  readPhaseGroups(stepID);
  utility_ = readUtility(stepID, kMixUtilityIndex);
  // Cleared first, so a second read that finds no service group does not keep the earlier service.
  service_.reset();
  const long serviceGroup = findGroupOrNoteFault(stepID, kMixServiceGroup, -1);
  if (serviceGroup != kMissingId) service_ = std::make_unique<EquipmentServiceSpec>(stepID, serviceGroup);
  readCirculationGroup(stepID);
  charges_ = readChargeList();
  heat_ = readSolidsHeatGroups(*this, stepID);
  // The group alone is not enough: there is nothing to mix in without a vessel.
  setDataValid(getMixingUnit() != nullptr);
  // Puts this operation on the step's list of scalable operations; a step of another type is
  // skipped.
  if (auto* step = dynamic_cast<Step*>(getStep())) step->addScalableOperation(this);
}

void BatchMix::readMixGroup(long stepID) {
  // A second read starts where the first did.
  mixingUnits_ = EquipmentUnitList();
  mixTime_ = 0.0;
  finalTemperature_ = 0.0;
  percentKept_ = kNotGiven;
  vesselSpeed_ = kNotGiven;
  auxiliaryUnits_ = EquipmentUnitList();
  auxiliarySpeed_ = 0.0;
  const long group = findGroupOrNoteFault(stepID, kMixGroup, -1);
  // A missing group leaves the values reset above, so there is no mixing vessel and readData marks
  // the data as not valid.
  if (group == kMissingId) return;
  CFieldDataSet* fields = CFieldDataSet::Instance();
  readFieldEquipment(100094, &mixingUnits_, this, fields, stepID, group);
  readFieldValue(100068, &mixTime_, fields, stepID, group);
  readFieldValue(100065, &finalTemperature_, fields, stepID, group);
  // The reads that pass true are those whose member starts at kNotGiven; the ones starting at 0.0
  // leave it out. Keep the two in step when adding a field.
  readFieldValue(100047, &percentKept_, fields, stepID, group, true);
  readFieldValue(100244, &vesselSpeed_, fields, stepID, group, true);
  // Has to be read before the speed, because a speed in "% max" is resolved against this unit's
  // maximum.
  readFieldEquipment(100002, &auxiliaryUnits_, this, fields, stepID, group);
  std::string speedUnit;
  readFieldValueWithUnit(100003, &auxiliarySpeed_, &speedUnit, fields, stepID, group);
  if (equalsIgnoreCase(speedUnit, "% max")) {
    // A share of a maximum that only the auxiliary unit can give: without it, not given.
    const EquipmentUnit* auxiliary = getAuxiliaryUnit();
    const double maximum = auxiliary ? auxiliary->getMaximumSpeed() : kNotGiven;
    // With 80 in "% max" and a maximum of 1500 the speed becomes 80 / 100 x 1500 = 1200. A unit
    // without a maximum gives kNotGiven, not a share of 1e35.
    auxiliarySpeed_ = maximum == kNotGiven ? kNotGiven : auxiliarySpeed_ / 100.0 * maximum;
  }
}

// The default phases are added to the record from the first group. If only the default group
// exists, an empty record is made to hold them; with neither group the record stays null and the
// model skips the redistribution.
void BatchMix::readPhaseGroups(long stepID) {
  componentSpec_ = readComponentSpec(stepID, kMixPhaseGroup, -1);
  const long defaultGroup = findGroupOrNoteFault(stepID, kMixDefaultPhaseGroup, -1);
  if (defaultGroup == kMissingId) return;
  if (!componentSpec_) componentSpec_ = std::make_unique<OperationComponentSpec>();
  componentSpec_->readDefaultPhases(this, static_cast<unsigned long>(stepID), defaultGroup);
}

// Resets its members before looking for the group, so a repeated read without one leaves no
// filter, unit or rate from the first.
void BatchMix::readCirculationGroup(long stepID) {
  filterUnits_ = EquipmentUnitList();
  circulationUnits_ = EquipmentUnitList();
  circulationRate_ = kNotGiven;
  circulationRateUnit_.clear();
  const long group = findGroupOrNoteFault(stepID, kMixCirculationGroup, -1);
  if (group == kMissingId) return;
  CFieldDataSet* fields = CFieldDataSet::Instance();
  readFieldEquipment(100134, &filterUnits_, this, fields, stepID, group);
  readFieldEquipment(100023, &circulationUnits_, this, fields, stepID, group);
  readFieldValueWithUnit(100018, &circulationRate_, &circulationRateUnit_, fields, stepID, group, true);
}

// The mix time, temperatures, percent kept, speeds and circulation rate do not depend on the batch
// size here and stay as read.
void BatchMix::scale(double factor) { scaleChargeList(charges_, factor); }

int BatchMix::simulate(int batch) {
  // The frame calls this to build and run the model. The contents it offers are ignored, because
  // the vessel's contents are looked up at the operation's own start time.
  return simulateFrame(batch, [this, batch](Contents*) -> std::unique_ptr<Model> {
    const double start = getStartTime();
    const Contents vessel = unitContentsAtStart(getMixingUnit(), start);
    prepareCharges();
    auto model = std::make_unique<BatchMixModel>();
    model->setOperation(this);
    model->setBatchNumber(batch);
    model->setContents(vessel);
    // May be 0.0 for not given; the model's setter drops that, and the contents are then not
    // forced to a temperature.
    model->setFinalTemperature(finalTemperature_);
    model->setChargeList(charges_);
    model->setMixTime(mixTime_);
    if (utility_) model->setUtility(*utility_);
    if (service_) model->setEquipmentService(*service_);
    // A plain pointer into heat_, so this operation must keep the component alive while the model
    // uses it.
    model->setKeyComponent(heat_.keyComponent.get());
    model->setHeatEffectBasis(heat_.effectBasis);
    model->setSpecificHeatEffect(heat_.specificHeatEffect);
    if (componentSpec_) model->setComponentSpec(*componentSpec_);
    model->setHeatLossRate(heat_.lossRate);
    model->setHeatLossReferenceArea(heat_.referenceArea);
    // Taken at the same start time as the vessel, so that the filter's states line up with the
    // mix.
    if (EquipmentUnit* filter = getFilterUnit()) model->setFilterContents(unitContentsAtStart(filter, start));
    model->setCirculationUnit(getCirculationUnit());
    model->setCirculationRate(circulationRate_, circulationRateUnit_);
    model->setPercentKept(percentKept_);
    model->setAuxiliaryUnit(getAuxiliaryUnit());
    model->setAuxiliarySpeed(auxiliarySpeed_);
    model->setVesselSpeed(vesselSpeed_);
    // Runs only after the inputs are set; the frame receives a model that already holds its
    // results.
    model->run();
    return model;
  });
}

}  // namespace bw
