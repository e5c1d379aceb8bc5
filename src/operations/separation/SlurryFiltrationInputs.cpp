/*
 * Gathers the inputs of a cake filtration and hands them to a BatchFilterModel. read loads the
 * parameter groups into the members; applyTo passes them on before a run, with the slurry charge
 * worked out anew for the source contents. The removal rule chooses how the cake is described: by
 * an amount with its composition, or by the cake record's split and the moisture. read has to come
 * before applyTo, which relies on the records and the group id it stores.
 */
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

}  // namespace

Contents contentsAtStartOf(IEquipmentUnit* unit, const BatchOperation& operation) {
  // The cast gives null for a null unit and for one of another class, so both end in empty
  // contents.
  auto* equipment = dynamic_cast<EquipmentUnit*>(unit);
  return equipment ? unitContentsAtStart(equipment, operation.getStartTime()) : Contents();
}

ChargeSpec chargeReadAgain(const ChargeSpec& stored, long stepID, long groupID, const Material& material) {
  // Works on a copy, so the stored charge is unchanged for the next run. The conversion needs the
  // material's molecular weight and density, which is why the charge cannot be final when it is
  // first read.
  ChargeSpec charge = stored;
  const double mw = material.getTransferMolecularWeight();
  const double density = material.getTransferDensity();
  double value = 0.0;
  std::string unit;
  // An amount that cannot be read leaves the copy with the amount and unit of the stored charge;
  // the flow rate below follows the same rule.
  if (readStoredQuantity(stepID, groupID, 100004, mw, density, value, &unit)) {
    charge.setAmount(value);
    charge.setAmountUnit(unit);
  }
  if (readStoredQuantity(stepID, groupID, 100018, mw, density, value)) charge.setFlowRate(value);
  if (const Contents* passThrough = Operation::currentContentsOf(charge.getContentsUnit100078()))
    charge.setContents100078(*passThrough);
  return charge;
}

void SlurryFiltrationInputs::read(BatchOperation& operation, long stepID, long outletIndex, long cakeIndex) {
  slurryCharge_.reset();
  slurryGroupID_ = operation.findGroupOrNoteFault(stepID, kChargeGroup, kSlurryIndex);
  if (slurryGroupID_ != op::kMissingId)
    slurryCharge_ = std::make_unique<ChargeSpec>(&operation, stepID, slurryGroupID_, op::kMissingId, 0.0);

  outlet_.reset();
  const long outletGroup = operation.findGroupOrNoteFault(stepID, kOutletGroup, outletIndex);
  if (outletGroup != op::kMissingId) outlet_ = std::make_unique<TransferSpec>(&operation, stepID, outletGroup);

  cakeRecord_.reset();
  // Stays not given without the cake group, even when the component group alone creates a record
  // below.
  moisturePercent_ = op::kNotGiven;
  const long cakeGroup = operation.findGroupOrNoteFault(stepID, kCakeGroup, cakeIndex);
  if (cakeGroup != op::kMissingId) {
    cakeRecord_ = std::make_unique<OperationComponentSpec>(&operation, stepID, cakeGroup);
    moisturePercent_ = cakeRecord_->getMoisturePercent();
  }
  const long componentGroup = operation.findGroupOrNoteFault(stepID, kComponentGroup, -1);
  if (componentGroup != op::kMissingId) {
    // The component lists join an existing cake record, else their group makes a record of its
    // own. cakeRecord_ is therefore null only when both groups are missing, and users of the split
    // need to look in one place.
    if (cakeRecord_)
      cakeRecord_->readComponentLists(&operation, stepID, componentGroup);
    else
      cakeRecord_ = std::make_unique<OperationComponentSpec>(&operation, stepID, componentGroup);
  }
  if (cakeRecord_) cakeRecord_->needListsOfComponents({100047});

  removal_ = readRemovalRule(operation, stepID);
  sizes_ = readSizeDistribution(operation, stepID);
  // A cell type of neither cell phase gets an empty name: its percent acts on no phase.
  cellNames_.removeAll();
  cellPercents_.removeAll();
  readCellPhaseSettings(stepID, operation.findGroupOrNoteFault(stepID, kCellGroup, -1), CFieldDataSet::Instance(),
                        cellNames_, cellPercents_);
}

void SlurryFiltrationInputs::applyTo(BatchFilterModel& model, BatchOperation& operation, const Contents& source,
                                     bool withLaws) const {
  // The prepared charge ends with this statement, so the model must not hold on to its address.
  if (auto charge = prepareSlurryCharge(operation, source)) model.setSlurryCharge(*charge);
  if (outlet_) {
    // Both units are taken as they stand at the operation's start time, the same moment for the
    // pass-through and the destination.
    model.setPassThroughContents(contentsAtStartOf(outlet_->getFirstUnit100078(), operation));
    model.setDestinationContents(contentsAtStartOf(outlet_->getDestinationUnit(), operation));
    model.setMotherLiquorStreamFields(outlet_->getStreamField100092(), outlet_->getStreamLabel(),
                                      outlet_->getStreamField100091());
  }
  // The two descriptions of the cake exclude each other. With a removal amount of 50, neither the
  // split of the cake record nor the moisture reaches the model; with 1e35 the removal rule's
  // composition and location stay out.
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
    // Passed even without a cake record; the value is then 1e35, not given.
    model.setPercentMoisture(moisturePercent_);
  } else {
    model.setAmountComposition(removal_.components, removal_.shares, removal_.basis);
    model.setRemovalAmount(removal_.amount, removal_.amountUnit);
    model.setAmountLocation(removal_.location);
  }
  // The cell rows and size classes apply to both descriptions of the cake.
  model.setCellSplit(cellNames_, cellPercents_);
  model.setSizeDistribution(sizes_);
}

std::unique_ptr<ChargeSpec> SlurryFiltrationInputs::prepareSlurryCharge(const BatchOperation& operation,
                                                                        const Contents& source) const {
  // This test covers the group id too: read sets both from one look-up, so a charge that exists
  // has a valid group.
  if (!slurryCharge_) return nullptr;
  return std::make_unique<ChargeSpec>(chargeReadAgain(*slurryCharge_, operation.getStepId(), slurryGroupID_, source));
}

void SlurryFiltrationInputs::scaleSlurry(double factor) { BatchOperation::scaleChargeSpec(slurryCharge_.get(), factor); }

}  // namespace bw
