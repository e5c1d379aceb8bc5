#include "operations/separation/SlurryFiltrationInputs.h"

#include "database/FieldDataSet.h"
#include "database/GroupDataSet.h"
#include "equipment/EquipmentUnit.h"
#include "foundation/Contents.h"
#include "operations/framework/BatchOperation.h"
#include "operations/framework/OperationRecords.h"
#include "operations/separation/BatchFilterModel.h"
#include "operations/transfer/StoredQuantity.h"
#include "operations/transfer/UnitContentsAtStart.h"
#include "submodels/material/ColumnHelpers.h"

namespace bw {

namespace {

constexpr long kChargeGroup = 200004;
constexpr long kSlurryIndex = 300003;
constexpr long kOutletGroup = 200009;
constexpr long kCakeGroup = 200158;
constexpr long kComponentGroup = 200001;
constexpr long kCellGroup = 200076;

// What a unit holds as the operation starts; empty contents without a unit.
Contents contentsOf(IEquipmentUnit* unit, const BatchOperation& operation) {
  auto* equipment = dynamic_cast<EquipmentUnit*>(unit);
  return equipment ? unitContentsAtStart(equipment, operation.getStartTime()) : Contents();
}

}  // namespace

void SlurryFiltrationInputs::read(BatchOperation& operation, long stepID) {
  slurryCharge_.reset();
  slurryGroupID_ = operation.findGroupOrNoteFault(stepID, kChargeGroup, kSlurryIndex);
  if (slurryGroupID_ != op::kMissingId)
    slurryCharge_ = std::make_unique<ChargeSpec>(&operation, stepID, slurryGroupID_, op::kMissingId, 0.0);

  outlet_.reset();
  const long outletGroup = operation.findGroupOrNoteFault(stepID, kOutletGroup, -1);
  if (outletGroup != op::kMissingId) outlet_ = std::make_unique<TransferSpec>(&operation, stepID, outletGroup);

  cakeRecord_.reset();
  const long cakeGroup = operation.findGroupOrNoteFault(stepID, kCakeGroup, -1);
  if (cakeGroup != op::kMissingId) {
    cakeRecord_ = std::make_unique<OperationComponentSpec>(&operation, stepID, cakeGroup);
    moisturePercent_ = cakeRecord_->getMoisturePercent();
  }
  const long componentGroup = operation.findGroupOrNoteFault(stepID, kComponentGroup, -1);
  if (componentGroup != op::kMissingId) {
    if (cakeRecord_)
      cakeRecord_->readComponentLists(&operation, stepID, componentGroup);
    else
      cakeRecord_ = std::make_unique<OperationComponentSpec>(&operation, stepID, componentGroup);
  }

  removal_ = readRemovalRule(operation, stepID);
  sizes_ = readSizeDistribution(operation, stepID);
  // A cell type of neither cell phase gets an empty name: its percent acts on no phase.
  cellNames_.removeAll();
  cellPercents_.removeAll();
  if (operation.findGroupOrNoteFault(stepID, kCellGroup, -1) != op::kMissingId)
    readCellPhaseSettings(stepID, operation.getId(), CGroupDataSet::Instance(), CFieldDataSet::Instance(), cellNames_,
                          cellPercents_);
}

void SlurryFiltrationInputs::applyTo(BatchFilterModel& model, BatchOperation& operation, const Contents& source,
                                     bool withLaws) const {
  if (slurryCharge_) {
    ChargeSpec charge = *slurryCharge_;
    const long stepID = operation.getStepId();
    const double mw = source.getTransferMolecularWeight();
    const double density = source.getTransferDensity();
    double value = 0.0;
    std::string unit;
    if (readStoredQuantity(stepID, slurryGroupID_, 100004, mw, density, value, &unit)) {
      charge.setAmount(value);
      charge.setAmountUnit(unit);
    }
    if (readStoredQuantity(stepID, slurryGroupID_, 100018, mw, density, value)) charge.setFlowRate(value);
    if (const Contents* passThrough = Operation::currentContentsOf(charge.getContentsUnit100078()))
      charge.setContents100078(*passThrough);
    model.setSlurryCharge(charge);
  }
  if (outlet_) {
    model.setPassThroughContents(contentsOf(outlet_->getFirstUnit100078(), operation));
    model.setDestinationContents(contentsOf(outlet_->getDestinationUnit(), operation));
    model.setMotherLiquorStreamFields(outlet_->getStreamField100092(), outlet_->getStreamLabel(),
                                      outlet_->getStreamField100091());
  }
  if (removal_.amount == op::kNotGiven) {
    if (cakeRecord_) {
      model.setPercentSolidsInCake(cakeRecord_->getValue100049());
      model.setComponentSplit(cakeRecord_->getComponents(), cakeRecord_->getTextList100050(),
                              cakeRecord_->getValueList100047());
      if (withLaws) {
        model.setCompressibilityPressureUnit(cakeRecord_->getUnit100178());
        model.setSpecificCakeResistance(cakeRecord_->getValue100008());
        model.setSpecificCakeResistanceUnit(cakeRecord_->getUnit100182());
        model.setCompressibilityExponent(cakeRecord_->getValue100007());
      }
    }
    model.setPercentMoisture(moisturePercent_);
  } else {
    model.setAmountComposition(removal_.components, removal_.shares, removal_.basis);
    model.setRemovalAmount(removal_.amount, removal_.amountUnit);
    model.setAmountLocation(removal_.location);
  }
  model.setCellSplit(cellNames_, cellPercents_);
  model.setSizeDistribution(sizes_);
}

void SlurryFiltrationInputs::scaleSlurry(double factor) { BatchOperation::scaleChargeSpec(slurryCharge_.get(), factor); }

}  // namespace bw
