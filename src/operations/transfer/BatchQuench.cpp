/*
 * Turns the stored fields of a quench step into the input of one of two calculation models and
 * runs that model for a batch. readData fills the members and has to come first; simulate then
 * calls makeModel, which picks the model by whether a feed unit is current and lets configure pass
 * on what both models share. Vessel contents are not kept here but fetched for the operation's
 * start time whenever a model is made. The charge list is shared: scale changes it, and the next
 * model receives it.
 */
#include "operations/transfer/BatchQuench.h"

#include "database/FieldDataSet.h"
#include "database/TextOptions.h"
#include "equipment/EquipmentUnit.h"
#include "foundation/Contents.h"
#include "foundation/TextHelpers.h"
#include "foundation/UnitsOfMeasure.h"
#include "operations/framework/DataSetReactions.h"
#include "operations/framework/FieldReaders.h"
#include "operations/transfer/BatchQuenchModel.h"
#include "operations/transfer/UnitContentsAtStart.h"
#include "properties/ReactionDataSetText.h"
#include "properties/ReactionSets.h"

namespace bw {

namespace {

constexpr long kQuenchGroup = 200045;
constexpr long kSplitByPercentGroup = 200001;
constexpr long kSplitByRatioGroup = 200016;

}  // namespace

BatchQuench::BatchQuench(long operationID, const std::string& label, IUnitProcedure* owner)
    : BatchOperation(operationID, label, owner) {}

BatchQuench::~BatchQuench() = default;

void BatchQuench::readData(dao::Database*) {
  const long stepID = getStepId();
  CFieldDataSet* fields = CFieldDataSet::Instance();
  // Every value starts again from its default, so a second read of a step that has lost a field
  // does not keep the earlier value.
  feedVessels_.removeAll();
  quenchVessels_.removeAll();
  reactionDataSetId_ = 0;
  quenchTime_ = 0.0;
  layerToTransfer_.clear();
  feedFlowRate_ = 1e35;
  feedTime_ = 1e35;
  Array<Reaction> reactions;
  const long group = findGroup(stepID, kQuenchGroup, -1);
  if (group != op::kMissingId) {
    readFieldEquipment(100094, &quenchVessels_, this, fields, stepID, group);
    readFieldEquipment(100019, &feedVessels_, this, fields, stepID, group);
    readFieldValue(100068, &quenchTime_, fields, stepID, group);
    readFieldValue(100072, &feedTime_, fields, stepID, group, true);
    readFieldText(100122, &layerToTransfer_, fields, stepID, group);
    long dataSet = op::kMissingId;
    readFieldLong(100057, &dataSet, fields, stepID, group);
    if (dataSet != op::kMissingId) reactionDataSetId_ = dataSet;
    // The conversion below runs only when flow no longer holds 1e35, so the marker for a missing
    // flow reaches feedFlowRate_ unscaled.
    double flow = 1e35;
    std::string unit;
    readFieldValueWithUnit(100080, &flow, &unit, fields, stepID, group, true);
    // A volumetric flow in its unit: no molecular weight or density is needed.
    if (flow != 1e35) feedFlowRate_ = convertUserToInternalUnits(unit, flow, 0.0, 0.0);
    if (reactionDataSetId_ != 0) reactions = readDataSetReactions(reactionDataSetId_, this, group);
  }
  // Assigned outside the group's block, so a step without the quench group ends with an empty
  // reaction list instead of the previous one.
  reactions_ = reactions;
  // A missing feed vessel does not make the data invalid; it selects the in-place model in
  // makeModel.
  setDataValid(quenchVessels_.getCurrentUnit() != nullptr);
  layerTransfer_ = readTransferSpec(stepID, -1);
  // Converted once, right after the spec is read, because configure hands its flow rate and time
  // to the model as they stand.
  if (layerTransfer_) layerTransfer_->convertToInternalUnits();
  splitByPercent_ = readComponentSpec(stepID, kSplitByPercentGroup, -1, {100047});
  splitByRatio_ = readComponentSpec(stepID, kSplitByRatioGroup, -1, {100085});
  charges_ = readChargeList();
}

// Optional specs that are null are skipped, so the model keeps its own defaults for them. Works on
// the base class, which lets makeModel call it for either model.
void BatchQuench::configure(QuenchCalculation& model, int batch) {
  model.setOperation(this);
  model.setBatchNumber(batch);
  if (layerTransfer_) {
    auto* passThrough = dynamic_cast<EquipmentUnit*>(layerTransfer_->getFirstUnit100078());
    // A pass-through unit of another type gives the model no contents, and no states are recorded
    // for it.
    if (passThrough && passThrough->getUnitType() == "Batch")
      model.setPassThroughContents(unitContentsAtStart(passThrough, getStartTime()));
    if (auto* destination = dynamic_cast<EquipmentUnit*>(layerTransfer_->getDestinationUnit()))
      model.setDestinationContents(unitContentsAtStart(destination, getStartTime()));
    model.setLayerTransferFlowRate(layerTransfer_->getFlowRate());
    model.setLayerTransferTime(layerTransfer_->getTransferTime());
    model.setLayerStreamInfo(layerTransfer_->getStreamField100092(), layerTransfer_->getStreamLabel(),
                             layerTransfer_->getStreamField100091());
  }
  if (splitByPercent_)
    model.setLayerSplitByPercent(splitByPercent_->getValueList100047(), splitByPercent_->getComponents(),
                                 splitByPercent_->getTextList100050(), splitByPercent_->getText100099());
  // Comes after the percentages on purpose of order: each call replaces the whole split table, so
  // the ratios win when a step has both groups.
  if (splitByRatio_)
    model.setLayerSplitByRatio(splitByRatio_->getComponents(), splitByRatio_->getValueList100085(),
                               splitByRatio_->getText100099());
  model.setChargeList(charges_);
  model.setReactions(reactions_);
  model.setQuenchTime(quenchTime_);
}

std::unique_ptr<QuenchCalculation> BatchQuench::makeModel(int batch) {
  const Contents quench = unitContentsAtStart(currentUnitOf(quenchVessels_), getStartTime());
  if (EquipmentUnit* feedUnit = currentUnitOf(feedVessels_)) {
    auto model = std::make_unique<BatchQuenchModel>();
    model->setFeedVesselContents(unitContentsAtStart(feedUnit, getStartTime()));
    model->setQuenchVesselContents(quench);
    model->setFeedFlowRate(feedFlowRate_);
    model->setFeedTime(feedTime_);
    configure(*model, batch);
    // Any other text moves no layer.
    if (textoptions::quenchLayers().is(layerToTransfer_, "Top")) {
      model->selectTopLayer();
    } else if (textoptions::quenchLayers().is(layerToTransfer_, "Bottom")) {
      model->selectBottomLayer();
    }
    return model;
  }
  auto model = std::make_unique<BatchQuenchInPlaceModel>();
  model->setVesselContents(quench);
  configure(*model, batch);
  // In place, any text but "TOP" moves the bottom layer.
  if (textoptions::quenchLayers().is(layerToTransfer_, "Top")) {
    model->selectTopLayer();
  } else {
    model->selectBottomLayer();
  }
  return model;
}

int BatchQuench::simulate(int batch) {
  return simulateFrame(batch, [this, batch](Contents*) -> std::unique_ptr<Model> {
    prepareCharges();
    std::unique_ptr<QuenchCalculation> model = makeModel(batch);
    model->run();
    return model;
  });
}

void BatchQuench::scale(double factor) { scaleChargeList(charges_, factor); }

bool BatchQuench::writeOperationDetails() {
  const bool written = Operation::writeOperationDetails();
  // The reaction row stands left of &&, so it is attempted even when the common rows failed; the
  // answer is true only if both succeeded.
  return writeReactionTextRow(getReactionDataSetText(reactionDataSetId_)) && written;
}

}  // namespace bw
