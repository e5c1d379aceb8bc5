/*
 * Reads the decanter, its reflux layer and its layer splits from the step's field groups, then
 * hands them to a reflux model and runs it. readData extends the base read and settles whether the
 * decanter counts as on; runModel later acts on that flag and on the same members, so a read must
 * come before a run. createModel and runModel are the two hooks the base class calls through.
 * Nothing about the layers is calculated here: the operation only chooses what the model is told.
 */
#include "operations/reaction/BatchRefluxThroughDeanAndStark.h"

#include "database/FieldDataSet.h"
#include "database/GroupDataSet.h"
#include "equipment/EquipmentUnit.h"
#include "operations/framework/FieldReaders.h"
#include "operations/framework/VesselInputs.h"
#include "operations/reaction/BatchRefluxThroughDeanAndStarkModel.h"

namespace bw {

namespace {

constexpr long kMainGroup = 200137;
constexpr long kDecanterGroup = 200138;
constexpr long kSplitGroup = 200001;
// Two uses of group type kSplitGroup are told apart by this index: the constructor gives it to the
// base for the overhead split, and readData passes over it when looking for the layer split.
constexpr long kComponentSplitIndex = 300063;
constexpr long kPartitionGroup = 200016;
constexpr long kGroupNotHeld = 10001451;

}  // namespace

BatchRefluxThroughDeanAndStark::BatchRefluxThroughDeanAndStark(long operationID, const std::string& label,
                                                               IUnitProcedure* owner)
    : BatchReactDistill(operationID, label, owner, kMainGroup) {
  // An inherited member cannot stand in the initializer list, so it is assigned in the body.
  componentSplitIndex_ = kComponentSplitIndex;
}

BatchRefluxThroughDeanAndStark::~BatchRefluxThroughDeanAndStark() = default;

// Null when no unit is current or when the current one is not an EquipmentUnit, so callers must
// test the result.
EquipmentUnit* BatchRefluxThroughDeanAndStark::getDecanter() const {
  return dynamic_cast<EquipmentUnit*>(decanters_.getCurrentUnit());
}

void BatchRefluxThroughDeanAndStark::readData(dao::Database* database) {
  BatchReactDistill::readData(database);
  // From the presets: a group an edit removed leaves nothing of an earlier read behind.
  boilingTime_ = 0.0;
  decanters_.removeAll();
  refluxLayer_.clear();
  decanterOn_ = false;
  layersByDestination_.reset();
  layersByPartition_.reset();

  const long stepID = getStepId();
  CFieldDataSet* fields = CFieldDataSet::Instance();
  const long mainGroup = findGroup(stepID, kMainGroup, -1);
  if (mainGroup != op::kMissingId) readFieldValue(100351, &boilingTime_, fields, stepID, mainGroup, true);
  // Zero is how the model recognizes that no boiling time was entered: it then adds nothing to the
  // run's duration and reports a default.
  if (boilingTime_ == op::kNotGiven) boilingTime_ = 0.0;

  const long decanterGroup = findGroup(stepID, kDecanterGroup, -1);
  if (decanterGroup != op::kMissingId) {
    readFieldEquipment(100094, &decanters_, this, fields, stepID, decanterGroup);
    readFieldText(100418, &refluxLayer_, fields, stepID, decanterGroup);
  }
  // The layer split by destination is the first component-split group that is not the
  // overhead split.
  for (const ListedGroup& group : groupsOfType(kSplitGroup))
    if (group.groupIndex != kComponentSplitIndex) {
      layersByDestination_ = std::make_unique<OperationComponentSpec>(this, stepID, group.groupID);
      // Field 100047 is the list that runModel later takes as the percentages.
      layersByDestination_->needListsOfComponents({100047});
      break;
    }
  layersByPartition_ = readComponentSpec(stepID, kPartitionGroup, -1, {100085});
  // The presence of a split's group decides, not its contents: an empty list of components still
  // turns the decanter on.
  decanterOn_ = decanterGroup != op::kMissingId && (layersByDestination_ || layersByPartition_);
  // A decanter named without a record of its layers is no decanter at all to the model.
  if (decanterGroup != op::kMissingId && !decanterOn_)
    noteDataFault(kGroupNotHeld, std::to_string(kSplitGroup),
                  "a layer split by destination, or of type " + std::to_string(kPartitionGroup) + " by partition",
                  "the decanter as not in use: the distillate goes on without it", false);
  // The decanter has no part in this condition, since the operation can run without one.
  setDataValid(getVessel() != nullptr && hasComponentSplits());
}

// runModel casts to this very type without a check, so the two must change together.
std::unique_ptr<BatchReactDistillModel> BatchRefluxThroughDeanAndStark::createModel(const Contents& reactor) const {
  return std::make_unique<BatchRefluxThroughDeanAndStarkModel>(reactor);
}

void BatchRefluxThroughDeanAndStark::runModel(BatchReactDistillModel& base) {
  auto& model = static_cast<BatchRefluxThroughDeanAndStarkModel&>(base);
  model.setBoilingTime(boilingTime_);
  model.setDecanterOn(decanterOn_);
  // With the decanter off, neither the unit nor any layer data reaches the model.
  if (decanterOn_) {
    // Being on does not require a unit. Without one the model still calculates the reflux and its
    // ratio, but adds no decanter states or streams.
    if (EquipmentUnit* decanter = getDecanter()) {
      model.setDecanterUnit(decanter);
      model.setDecanterContents(vesselContentsAtStart(decanter, nullptr, getStartTime()));
    }
    // The model returns no reflux for a text it does not recognize, so an empty one must be
    // settled first. The member itself is changed, and getRefluxLayer gives "Top" from then on.
    if (refluxLayer_.empty()) refluxLayer_ = "Top";
    model.setRefluxLayer(refluxLayer_);
    // Each setter replaces the split, so with both groups the partition, set last, holds.
    if (layersByDestination_)
      model.setLayerSplitByDestination(layersByDestination_->getComponents(),
                                       layersByDestination_->getValueList100047(),
                                       layersByDestination_->getTextList100050(),
                                       layersByDestination_->getText100099());
    if (layersByPartition_)
      model.setLayerSplitByPartition(layersByPartition_->getComponents(), layersByPartition_->getValueList100085(),
                                     layersByPartition_->getText100099());
  }
  model.run();
}

}  // namespace bw
