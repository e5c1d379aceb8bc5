/*
 * Reads the parameters of one filtration in place and turns them into a model for each batch.
 * readData fills the members from the field data set by step and group, and has to run before
 * simulate, which copies them into a fresh BatchFilterInPlaceModel together with the contents of
 * the units at the operation's start time. A missing group leaves its members empty or at their
 * not-given values, which the model's setters and defaults then handle. After the run simulate
 * keeps the model's transfer time and returns the model to the frame.
 */
#include "operations/separation/BatchFilterInPlace.h"

#include "database/FieldDataSet.h"
#include "database/GroupDataSet.h"
#include "equipment/EquipmentUnit.h"
#include "foundation/Contents.h"
#include "foundation/NumericHelpers.h"
#include "operations/framework/FieldReaders.h"
#include "operations/separation/BatchFilterInPlaceModel.h"
#include "operations/transfer/UnitContentsAtStart.h"
#include "submodels/material/ColumnHelpers.h"

namespace bw {

namespace {

constexpr long kVesselGroup = 200013;
constexpr long kOutletGroup = 200009;
constexpr long kCakeGroup = 200158;
constexpr long kComponentGroup = 200001;
constexpr long kCellGroup = 200076;

}  // namespace

BatchFilterInPlace::BatchFilterInPlace(long operationID, const std::string& label, IUnitProcedure* owner)
    : BatchOperation(operationID, label, owner) {}

BatchFilterInPlace::~BatchFilterInPlace() = default;

EquipmentUnit* BatchFilterInPlace::getVesselUnit() const { return currentUnitOf(vesselUnits_); }

void BatchFilterInPlace::readData(dao::Database*) {
  const long stepID = getStepId();
  CFieldDataSet* fields = CFieldDataSet::Instance();
  // Cleared first, so that a second read without the vessel group does not keep the unit or the
  // time of the first.
  vesselUnits_ = EquipmentUnitList();
  filtrationTime_ = 0.0;
  const long vesselGroup = findGroupOrNoteFault(stepID, kVesselGroup, -1);
  if (vesselGroup != kMissingId) {
    readFieldEquipment(100016, &vesselUnits_, this, fields, stepID, vesselGroup);
    readFieldValue(100068, &filtrationTime_, fields, stepID, vesselGroup);
  }
  setDataValid(vesselUnits_.getCurrentUnit() != nullptr);

  transfer_.reset();
  const long outletGroup = findGroupOrNoteFault(stepID, kOutletGroup, -1);
  if (outletGroup != kMissingId) {
    transfer_ = std::make_unique<TransferSpec>(this, stepID, outletGroup);
    // simulate hands the flow rate straight to a model that works in m3/s, so the conversion has
    // to happen here, once per read.
    transfer_->convertToInternalUnits();
  }

  cakeRecord_.reset();
  moisturePercent_ = kNotGiven;
  const long cakeGroup = findGroupOrNoteFault(stepID, kCakeGroup, -1);
  if (cakeGroup != kMissingId) {
    cakeRecord_ = std::make_unique<OperationComponentSpec>(this, stepID, cakeGroup);
    // Copied out now because the component group below may replace this record, and the moisture
    // has to outlive it.
    moisturePercent_ = cakeRecord_->getMoisturePercent();
  }
  // The component group is the whole cake record when present; the moisture stays.
  const long componentGroup = findGroupOrNoteFault(stepID, kComponentGroup, -1);
  if (componentGroup != kMissingId)
    cakeRecord_ = std::make_unique<OperationComponentSpec>(this, stepID, componentGroup);
  if (cakeRecord_) cakeRecord_->needListsOfComponents({100047});

  removal_ = readRemovalRule(*this, stepID);
  sizes_ = readSizeDistribution(*this, stepID);
  cellNames_.removeAll();
  cellPercents_.removeAll();
  readCellPhaseSettings(stepID, findGroupOrNoteFault(stepID, kCellGroup, -1), fields, cellNames_, cellPercents_);
}

int BatchFilterInPlace::simulate(int batch) {
  return simulateFrame(batch, [this, batch](Contents*) -> std::unique_ptr<Model> {
    const double start = getStartTime();
    auto model = std::make_unique<BatchFilterInPlaceModel>();
    model->setOperation(this);
    model->setBatchNumber(batch);
    model->setVesselContents(unitContentsAtStart(getVesselUnit(), start));
    if (transfer_) {
      // A unit that is not an EquipmentUnit casts to null and is passed over; the model then keeps
      // contents without a unit for it.
      if (auto* passThrough = dynamic_cast<EquipmentUnit*>(transfer_->getFirstUnit100078()))
        model->setPassThroughContents(unitContentsAtStart(passThrough, start));
      if (auto* destination = dynamic_cast<EquipmentUnit*>(transfer_->getDestinationUnit()))
        model->setDestinationContents(unitContentsAtStart(destination, start));
      model->setMotherLiquorStreamFields(transfer_->getStreamField100092(), transfer_->getStreamLabel(),
                                         transfer_->getStreamField100091());
      model->setTransferFlowRate(transfer_->getFlowRate());
    }
    // The two ways to state the split exclude each other: with a given amount, percent and
    // moisture are left out and the model fills no defaults for them.
    if (removal_.amount == kNotGiven) {
      if (cakeRecord_) {
        model->setPercentSolidsInCake(cakeRecord_->getValue100049());
        model->setComponentSplit(cakeRecord_->getComponents(), cakeRecord_->getTextList100050(),
                                 cakeRecord_->getValueList100047());
      }
      // Passed with or without a cake record; the setter refuses kNotGiven, which leaves room for
      // the model's default moisture.
      model->setPercentMoisture(moisturePercent_);
    } else {
      model->setAmountComposition(removal_.components, removal_.shares, removal_.basis);
      model->setRemovalAmount(removal_.amount, removal_.amountUnit);
      model->setAmountLocation(removal_.location);
    }
    model->setCellSplit(cellNames_, cellPercents_);
    model->setSizeDistribution(sizes_);
    model->setFiltrationTime(filtrationTime_);
    model->run();
    transferTime_ = model->getTransferTime();
    return model;
  });
}

}  // namespace bw
