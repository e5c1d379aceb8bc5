/*
 * Reads the parameters of an extrusion step and turns them into a BatchExtrudeModel run for a
 * given batch. readData fills the members group by group, and simulate passes them to a new model,
 * so readData has to come first. In between, scale may change the feed transfer's amount, which
 * the next simulate picks up. What the units hold is not stored at reading time but looked up in
 * simulate for the start time.
 */
#include "operations/solids/BatchExtrude.h"

#include <utility>

#include "database/FieldDataSet.h"
#include "equipment/EquipmentUnit.h"
#include "foundation/Contents.h"
#include "foundation/NumericHelpers.h"
#include "operations/framework/FieldReaders.h"
#include "operations/framework/SolidsReaders.h"
#include "operations/framework/TransferSpec.h"
#include "operations/solids/BatchExtrudeModel.h"
#include "operations/transfer/UnitContentsAtStart.h"
#include "properties/CVNPureCompPropertiesSet.h"
#include "recipe/Step.h"

namespace bw {

namespace {

constexpr long kExtruderGroup = 200105;
// Both transfers share this group number; the index below tells the feed's record from the
// product's.
constexpr long kExtrudeTransferGroup = 200009;
constexpr long kFeedIndex = 300032;
constexpr long kExtrudedProductIndex = 300046;

}  // namespace

BatchExtrude::BatchExtrude(long operationID, const std::string& label, IUnitProcedure* owner)
    : BatchOperation(operationID, label, owner) {}

BatchExtrude::~BatchExtrude() = default;

EquipmentUnit* BatchExtrude::getExtruderUnit() const { return currentUnitOf(extruderUnits_); }

EquipmentUnit* BatchExtrude::getFeedUnit() const { return currentUnitOf(feedUnits_); }

// The extruder group's values come from the shared CFieldDataSet, not from the argument. The
// extruder alone decides validity: a missing feed unit or transfer does not clear it.
void BatchExtrude::readData(dao::Database*) {
  const long stepID = getStepId();
  CVNPureCompPropertiesSet::Instance();
  readExtruderGroup(stepID);
  sizes_ = readSizeDistribution(*this, stepID);
  feedTransfer_ = readOptionalTransfer(stepID, kFeedIndex);
  productTransfer_ = readOptionalTransfer(stepID, kExtrudedProductIndex);
  charges_ = readChargeList();
  readHeatGroups(stepID);
  setDataValid(getExtruderUnit() != nullptr);
  if (auto* step = dynamic_cast<Step*>(getStep())) step->addScalableOperation(this);
}

// If the group is missing, the early return leaves the reset values in place: no extruder, so
// readData marks the data not valid, a time of 0 and the other numbers at kNotGiven.
void BatchExtrude::readExtruderGroup(long stepID) {
  // A second read starts where the first did.
  extruderUnits_ = EquipmentUnitList();
  feedUnits_ = EquipmentUnitList();
  extrusionTime_ = 0.0;
  feedFlowRate_ = kNotGiven;
  feedFlowRateUnit_.clear();
  averageParticleSize_ = kNotGiven;
  pressure_ = kNotGiven;
  productPercent_ = kNotGiven;
  const long group = findGroupOrNoteFault(stepID, kExtruderGroup, -1);
  if (group == kMissingId) return;
  CFieldDataSet* fields = CFieldDataSet::Instance();
  readFieldEquipment(100094, &extruderUnits_, this, fields, stepID, group);
  readFieldEquipment(100019, &feedUnits_, this, fields, stepID, group);
  readFieldValue(100068, &extrusionTime_, fields, stepID, group);
  readFieldValueWithUnit(100018, &feedFlowRate_, &feedFlowRateUnit_, fields, stepID, group, true);
  readFieldValue(100237, &averageParticleSize_, fields, stepID, group, true);
  readFieldValue(100051, &pressure_, fields, stepID, group, true);
  readFieldValue(100047, &productPercent_, fields, stepID, group, true);
}

void BatchExtrude::readHeatGroups(long stepID) {
  SolidsHeatInputs heat = readSolidsHeatGroups(*this, stepID);
  heatLossText_ = heat.lossText;
  heatLossRate_ = heat.lossRate;
  heatLossReferenceArea_ = heat.referenceArea;
  heatEffectBasis_ = heat.effectBasis;
  specificHeatEffect_ = heat.specificHeatEffect;
  keyComponent_ = std::move(heat.keyComponent);
}

// Null means the step has no such record; simulate then leaves the model's own default transfer in
// place.
std::unique_ptr<TransferSpec> BatchExtrude::readOptionalTransfer(long stepID, long groupIndex) {
  const long group = findGroupOrNoteFault(stepID, kExtrudeTransferGroup, groupIndex);
  if (group == kMissingId) return nullptr;
  return std::make_unique<TransferSpec>(this, stepID, group);
}

// The product transfer and the extrusion time are not touched; the model derives the product from
// the scaled feed portion.
void BatchExtrude::scale(double factor) { scaleTransferSpec(feedTransfer_.get(), factor); }

// simulateFrame calls back to have the model built and run. The start time is read once, so that
// feed, destination and pass-through contents are taken at the same moment.
int BatchExtrude::simulate(int batch) {
  return simulateFrame(batch, [this, batch](Contents*) -> std::unique_ptr<Model> {
    const double start = getStartTime();
    prepareCharges();
    // A batch pass-through unit's contents ride along unchanged.
    const auto passThroughOf = [start](TransferSpec& transfer) {
      auto* unit = dynamic_cast<EquipmentUnit*>(transfer.getFirstUnit100078());
      if (unit && unit->getUnitType() == "Batch") transfer.setThirdContents(unitContentsAtStart(unit, start));
    };
    auto model = std::make_unique<BatchExtrudeModel>();
    model->setOperation(this);
    model->setBatchNumber(batch);
    model->setExtruderUnit(getExtruderUnit());
    // Without a feed unit only the charges are extruded: empty feed held by no unit.
    model->setFeedContents(unitContentsAtStart(getFeedUnit(), start));
    model->setProductPercent(productPercent_);
    if (feedTransfer_) {
      passThroughOf(*feedTransfer_);
      model->setFeedTransfer(*feedTransfer_);
    }
    // The model drops a time of 0 and then works the duration out from the flow rate or, failing
    // that, from a default.
    model->setExtrusionTime(extrusionTime_);
    model->setFeedFlowRate(feedFlowRate_);
    model->setFeedFlowRateUnit(feedFlowRateUnit_);
    model->setPressure(pressure_);
    if (productTransfer_) {
      passThroughOf(*productTransfer_);
      // The model reads these contents as the destination's state before the run, so they are set
      // before the transfer is handed over.
      if (auto* destination = dynamic_cast<EquipmentUnit*>(productTransfer_->getDestinationUnit()))
        productTransfer_->setFirstContents(unitContentsAtStart(destination, start));
      model->setProductTransfer(*productTransfer_);
    }
    model->setSizeDistribution(sizes_);
    model->setAverageParticleSize(averageParticleSize_);
    if (!charges_.isEmpty()) model->setChargeList(charges_);
    // The component stays owned by this operation; the model receives a plain pointer.
    if (keyComponent_) model->setKeyComponent(keyComponent_.get());
    model->setHeatEffectBasis(heatEffectBasis_);
    model->setSpecificHeatEffect(specificHeatEffect_);
    model->setHeatLossRate(heatLossRate_);
    model->setHeatLossText(heatLossText_);
    model->setHeatLossReferenceArea(heatLossReferenceArea_);
    model->run();
    return model;
  });
}

}  // namespace bw
