#include "operations/reaction/BatchpHAdjust.h"

#include "database/FieldDataSet.h"
#include "equipment/EquipmentUnit.h"
#include "foundation/Contents.h"
#include "operations/framework/FieldReaders.h"
#include "operations/reaction/BatchReactModel.h"
#include "operations/reaction/ReactionSupport.h"
#include "properties/ReactionDataSetText.h"
#include "properties/ReactionSets.h"
#include "recipe/Step.h"

namespace bw {

namespace {

constexpr long kAdjustGroup = 200055;
constexpr long kUtilityIndex = 300041;

}  // namespace

BatchpHAdjust::BatchpHAdjust(long operationID, const std::string& label, IUnitProcedure* owner)
    : BatchOperation(operationID, label, owner) {}

BatchpHAdjust::~BatchpHAdjust() = default;

EquipmentUnit* BatchpHAdjust::getVesselUnit() const {
  return dynamic_cast<EquipmentUnit*>(vessels_.getCurrentUnit());
}

void BatchpHAdjust::readData(dao::Database*) {
  vessels_.removeAll();
  dataSetId_ = 0;
  reactionTime_ = 0.0;
  finalTemperature_ = 0.0;
  heatMode_.clear();
  Array<Reaction> reactions;
  const long stepID = getStepId();
  const long groupID = findGroup(stepID, kAdjustGroup, -1);
  if (groupID != op::kMissingId) {
    CFieldDataSet* fields = CFieldDataSet::Instance();
    // Each value only from a row that is there; the time and temperature as stored, 1e35 included.
    const auto hasRow = [&](long fieldTypeID) {
      return fields->OpenSet(static_cast<unsigned long>(stepID), groupID, fieldTypeID) && !fields->IsEOF();
    };
    if (hasRow(100094))
      vessels_ = getFieldEquipmentUnits(100094, groupID, fields->m_LongValue, unitKindForField(100094));
    if (hasRow(100068)) reactionTime_ = fields->m_DoubleValue;
    if (hasRow(100057)) dataSetId_ = fields->m_LongValue;
    if (hasRow(100065)) finalTemperature_ = fields->m_DoubleValue;
    if (hasRow(100058)) heatMode_ = fields->m_StringValue;
    reactions = readDataSetReactions(dataSetId_, this, groupID);
  }
  reactions_ = reactions;
  setDataValid(vessels_.getCurrentUnit() != nullptr);
  charges_ = readChargeList();
  utility_ = readUtility(stepID, kUtilityIndex);
  if (auto* step = dynamic_cast<Step*>(getStep())) step->addScalableOperation(this);
}

int BatchpHAdjust::simulate(int batch) {
  return simulateFrame(batch, [this, batch](Contents*) -> std::unique_ptr<Model> {
    const Contents vessel = reactorContentsAtStart(getVesselUnit(), getStartTime());
    prepareCharges();
    auto model = std::make_unique<BatchReactModel>();
    model->setContents(vessel);
    model->setReactions(reactions_);
    model->setOperation(this);
    model->setBatchNumber(batch);
    model->setChargeList(charges_);
    if (utility_) model->setUtility(*utility_);
    model->setReactionTime(reactionTime_);
    model->setFinalTemperature(finalTemperature_);
    model->setHeatMode(heatMode_);
    model->run();
    return model;
  });
}

void BatchpHAdjust::scale(double factor) { scaleChargeList(charges_, factor); }

bool BatchpHAdjust::writeOperationDetails() {
  const bool written = Operation::writeOperationDetails();
  return writeReactionTextRow(getReactionDataSetText(dataSetId_)) && written;
}

}  // namespace bw
