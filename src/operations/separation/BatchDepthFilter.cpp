/*
 * Connects a depth filtration step's stored parameters with its model. readData fills the members
 * from the parameter groups, and simulate builds a new model for the batch, hands it the unit
 * contents at the start time and these members, and runs it. The feed charge is the exception:
 * simulate reads it again through the group found by readData, so readData must have run first.
 */
#include "operations/separation/BatchDepthFilter.h"

#include "database/FieldDataSet.h"
#include "equipment/EquipmentUnit.h"
#include "foundation/Contents.h"
#include "foundation/NumericHelpers.h"
#include "foundation/TextHelpers.h"
#include "operations/framework/FieldReaders.h"
#include "operations/separation/BatchDepthFilterModel.h"
#include "operations/separation/CellRows.h"
#include "operations/separation/SlurryFiltrationInputs.h"
#include "operations/transfer/UnitContentsAtStart.h"
#include "recipe/Step.h"

namespace bw {

namespace {

constexpr long kDepthUnitGroup = 200073;
constexpr long kDepthChargeGroup = 200004;
// Not a parameter group like its neighbours: it is the index by which readTransferSpec finds the
// filtrate's transfer.
constexpr long kFiltrateIndex = 300033;
constexpr long kDepthComponentGroup = 200001;
constexpr long kDepthCellGroup = 200076;

}  // namespace

BatchDepthFilter::BatchDepthFilter(long operationID, const std::string& label, IUnitProcedure* owner)
    : BatchOperation(operationID, label, owner) {}

BatchDepthFilter::~BatchDepthFilter() = default;

EquipmentUnit* BatchDepthFilter::getSourceUnit() const { return currentUnitOf(sourceUnits_); }

EquipmentUnit* BatchDepthFilter::getFilterUnit() const { return currentUnitOf(filterUnits_); }

// The database argument is not used; the values come through the shared field data set. Earlier
// results are cleared or replaced before each part is read, so a second call keeps nothing from a
// group that is gone.
void BatchDepthFilter::readData(dao::Database*) {
  const long stepID = getStepId();
  CFieldDataSet* fields = CFieldDataSet::Instance();
  sourceUnits_ = filterUnits_ = EquipmentUnitList();
  const long unitGroup = findGroupOrNoteFault(stepID, kDepthUnitGroup, -1);
  if (unitGroup != kMissingId) {
    readFieldEquipment(100019, &sourceUnits_, this, fields, stepID, unitGroup);
    readFieldEquipment(100094, &filterUnits_, this, fields, stepID, unitGroup);
  }
  // A missing unit group leaves both lists empty and so makes the data invalid too.
  setDataValid(sourceUnits_.getCurrentUnit() != nullptr && filterUnits_.getCurrentUnit() != nullptr);

  feedCharge_.reset();
  // Kept as a member because simulate needs the group to read the charge again.
  feedGroupID_ = findGroupOrNoteFault(stepID, kDepthChargeGroup, -1);
  if (feedGroupID_ != kMissingId)
    feedCharge_ = std::make_unique<ChargeSpec>(this, stepID, feedGroupID_, kMissingId, 0.0);
  filtrateTransfer_ = readTransferSpec(stepID, kFiltrateIndex);
  componentSpec_ = readComponentSpec(stepID, kDepthComponentGroup, -1, {100047});

  // Without a cell group both lists stay empty, and the model then receives no cell rows.
  cellPhases_.removeAll();
  cellPercents_.removeAll();
  const long cellGroup = findGroupOrNoteFault(stepID, kDepthCellGroup, -1);
  if (cellGroup != kMissingId) {
    const CellRows rows = readCellRows(stepID, cellGroup);
    cellPhases_ = rows.names;
    cellPercents_ = rows.percents;
  }
  // Registers the operation for scaling. With no step, or a step of another type, the cast gives
  // null and nothing is registered.
  if (auto* step = dynamic_cast<Step*>(getStep())) step->addScalableOperation(this);
}

int BatchDepthFilter::simulate(int batch) {
  return simulateFrame(batch, [this, batch](Contents*) -> std::unique_ptr<Model> {
    // One start time is used for the source and the filter, so both are seen at the same moment.
    const double start = getStartTime();
    const Contents source = unitContentsAtStart(getSourceUnit(), start);
    auto model = std::make_unique<BatchDepthFilterModel>();
    model->setOperation(this);
    model->setBatchNumber(batch);
    model->setSourceContents(source);
    model->setFilterContents(unitContentsAtStart(getFilterUnit(), start));
    if (feedCharge_) {
      // Read afresh and converted with the source's material; the record keeps the result.
      *feedCharge_ = chargeReadAgain(*feedCharge_, getStepId(), feedGroupID_, source);
      // The amount field holds either kind of value and its unit decides which: 10 with "Percent"
      // means a tenth of the source's condensed contents, with another unit it goes to the model
      // as kmol.
      if (equalsIgnoreCase(feedCharge_->getAmountUnit(), "Percent"))
        model->setPercent(feedCharge_->getAmount());
      else
        model->setAmount(feedCharge_->getAmount());
      model->setTransferTime(feedCharge_->getChargeTime());
      model->setFlowRate(feedCharge_->getFlowRate());
      model->setFeedLabels(feedCharge_->getStreamField100092(), feedCharge_->getStreamLabel(),
                           feedCharge_->getStreamField100091());
      if (feedCharge_->getContentsUnit100078()) model->setChargePassThroughContents(feedCharge_->getContents100078());
    }
    if (filtrateTransfer_) {
      if (const Contents* passThrough = currentContentsOf(dynamic_cast<EquipmentUnit*>(filtrateTransfer_->getFirstUnit100078())))
        model->setFiltratePassThroughContents(*passThrough);
      // Without a destination the model's destination contents keep no unit, so the filtrate gets
      // a stream but no destination state.
      if (IEquipmentUnit* destination = filtrateTransfer_->getDestinationUnit())
        model->setDestinationContents(contentsAtStartOf(destination, *this));
      model->setFiltrateLabels(filtrateTransfer_->getStreamField100092(), filtrateTransfer_->getStreamLabel(),
                               filtrateTransfer_->getStreamField100091());
    }
    // Without component rows the model lets the liquids pass whole and holds the solids back.
    if (componentSpec_)
      model->setComponentSpec(componentSpec_->getComponents(), componentSpec_->getTextList100050(),
                              componentSpec_->getValueList100047());
    model->setCellPhases(cellPhases_, cellPercents_);
    model->run();
    return model;
  });
}

// An amount in percent needs no factor, since the model takes it of whatever the source holds when
// the batch runs.
void BatchDepthFilter::scale(double factor) { scaleChargeSpec(feedCharge_.get(), factor); }

}  // namespace bw
