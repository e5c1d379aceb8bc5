/*
 * Runs one filtration operation of a batch recipe, from its stored fields to the plots of its
 * result. readData fills the units, limits, slurry inputs and wash charges; simulate hands them to
 * a BatchFilterModel and copies back the time profiles. writeOperationDetails plots those
 * profiles, so it has something to add only after a simulation that produced them.
 */
#include "operations/separation/BatchFilter.h"

#include "database/FieldDataSet.h"
#include "equipment/EquipmentUnit.h"
#include "foundation/Contents.h"
#include "operations/framework/FieldReaders.h"
#include "operations/framework/OperationRecords.h"
#include "operations/framework/PlotRows.h"
#include "operations/separation/BatchFilterModel.h"
#include "operations/transfer/UnitContentsAtStart.h"
#include "recipe/Step.h"

namespace bw {

namespace {

constexpr long kFilterGroup = 200013;
constexpr long kChargeGroup = 200004;
constexpr long kConstantRateModel = 61;

}  // namespace

BatchFilter::BatchFilter(long operationID, const std::string& label, IUnitProcedure* owner)
    : BatchOperation(operationID, label, owner) {}

BatchFilter::~BatchFilter() = default;

EquipmentUnit* BatchFilter::getSourceUnit() const { return currentUnitOf(sourceUnits_); }

EquipmentUnit* BatchFilter::getFilterUnit() const { return currentUnitOf(filterUnits_); }

// Without the filter group the field reads are skipped and the members keep their values, but the
// slurry inputs and wash charges are still read.
void BatchFilter::readData(dao::Database*) {
  const long stepID = getStepId();
  CFieldDataSet* fields = CFieldDataSet::Instance();
  const long group = findGroupOrNoteFault(stepID, kFilterGroup, -1);
  if (group != op::kMissingId) {
    readFieldEquipment(100019, &sourceUnits_, this, fields, stepID, group);
    readFieldEquipment(100016, &filterUnits_, this, fields, stepID, group);
    readFieldValue(100052, &filtrationPressure_, fields, stepID, group);
    readFieldValue(100172, &maximumPressureDrop_, fields, stepID, group);
    readFieldValue(100175, &maximumCakeDepth_, fields, stepID, group);
    readFieldValue(100170, &mediumResistance_, fields, stepID, group);
    readFieldValue(100169, &filtrationTime_, fields, stepID, group);
    readFieldValue(100176, &minimumFlowRate_, fields, stepID, group);
  }
  // Both units are required; the numeric fields do not affect validity.
  setDataValid(sourceUnits_.getCurrentUnit() != nullptr && filterUnits_.getCurrentUnit() != nullptr);
  inputs_.read(*this, stepID);
  // Emptied first so that a second read does not double the wash charges.
  charges_.removeAll();
  for (long washGroup : findGroupsWithoutIndexOrNoteFault(stepID, kChargeGroup))
    charges_.add(ChargeSpec(this, stepID, washGroup, op::kMissingId, 0.0));
  if (auto* step = dynamic_cast<Step*>(getStep())) step->addScalableOperation(this);
}

// The function passed to simulateFrame builds, runs and returns the model. Source and filter
// contents are both taken at this operation's start time.
int BatchFilter::simulate(int batch) {
  return simulateFrame(batch, [this, batch](Contents*) -> std::unique_ptr<Model> {
    const Contents source = unitContentsAtStart(getSourceUnit(), getStartTime());
    auto model = std::make_unique<BatchFilterModel>();
    model->setOperation(this);
    model->setBatchNumber(batch);
    model->setSourceContents(source);
    model->setFilterContents(unitContentsAtStart(getFilterUnit(), getStartTime()));
    inputs_.applyTo(*model, *this, source, true);
    // Has to come before the charges are handed to the model on the next line.
    prepareCharges();
    model->setWashCharges(charges_);
    model->setFilterMediumResistance(mediumResistance_);
    model->setFiltrationTime(filtrationTime_);
    model->setMaximumCakeDepth(maximumCakeDepth_);
    model->setMinimumFiltrateFlowRate(minimumFlowRate_);
    model->addFiltrationPressure(filtrationPressure_);
    model->setMaximumPressureDrop(maximumPressureDrop_);
    model->runForModelType(static_cast<int>(getModelTypeId()));
    // Copied right after the run, because the model is given away to the frame and
    // writeOperationDetails reads these members later.
    slurryTransferTime_ = model->getSlurryTransferTime();
    flowRateProfile_ = model->getFlowRateProfile();
    timeProfile_ = model->getTimeProfile();
    pressureProfile_ = model->getPressureProfile();
    depthProfile_ = model->getCakeDepthProfile();
    return model;
  });
}

// Only the slurry and the wash charges grow with the batch; the pressures, filtration time, cake
// depth and medium resistance stay as read.
void BatchFilter::scale(double factor) {
  inputs_.scaleSlurry(factor);
  scaleChargeList(charges_, factor);
}

bool BatchFilter::writeOperationDetails() {
  bool ok = Operation::writeOperationDetails();
  // No time profile means nothing to plot, so the base class's answer is passed on.
  if (timeProfile_.isEmpty()) return ok;
  const long stepID = getStepId();
  const EquipmentUnit* filter = getFilterUnit();
  const long equipmentID = filter ? filter->getId() : op::kMissingId;
  // At constant rate the pressure is the curve worth plotting; for the other model types it is the
  // flow rate.
  const bool constantRate = getModelTypeId() == kConstantRateModel;
  if (constantRate)
    ok = addTimeProfilePlot(5, stepID, getId(), equipmentID, timeProfile_, pressureProfile_, "Pressure", 0.0, 0.0) && ok;
  else
    ok = addTimeProfilePlot(4, stepID, getId(), equipmentID, timeProfile_, flowRateProfile_, "VolumeFlowRate", 0.0,
                            0.0) &&
         ok;
  // The call stands to the left of ok, so the cake depth is plotted even when an earlier write
  // failed, and that failure still shows in the answer.
  ok = addTimeProfilePlot(3, stepID, getId(), equipmentID, timeProfile_, depthProfile_, "Length", 0.0, 0.0) && ok;
  return ok;
}

}  // namespace bw
