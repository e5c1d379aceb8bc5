/*
 * Reads a yield-based reaction from a step's field groups and turns it into a model that is built
 * and run for each simulate call. readData fills the members, buildModel copies them into a new
 * model, and simulate supplies the vessel's contents at the start time and runs it. scale acts on
 * the charges held between those steps, so it affects the models built after it.
 */
#include "operations/reaction/BatchYieldReact.h"

#include "database/FieldDataSet.h"
#include "equipment/EquipmentUnit.h"
#include "foundation/Contents.h"
#include "operations/framework/FieldReaders.h"
#include "operations/framework/OperationRecords.h"
#include "operations/reaction/BatchYieldReactModel.h"
#include "operations/reaction/ReactionSupport.h"
#include "properties/CVNPureCompPropertiesSet.h"
#include "recipe/Step.h"

namespace bw {

namespace {

constexpr long kYieldReactGroup = 200038;
constexpr long kUtilityIndex = 300041;

}  // namespace

// Delegates with the usual main group; the longer constructor lets the same reading code work on
// another group type.
BatchYieldReact::BatchYieldReact(long operationID, const std::string& label, IUnitProcedure* owner)
    : BatchYieldReact(operationID, label, owner, kYieldReactGroup) {}

BatchYieldReact::BatchYieldReact(long operationID, const std::string& label, IUnitProcedure* owner,
                                 long mainGroupType)
    : BatchOperation(operationID, label, owner), mainGroupType_(mainGroupType) {}

BatchYieldReact::~BatchYieldReact() = default;

// Null without a current unit or when it is of another type.
EquipmentUnit* BatchYieldReact::getVesselUnit() const {
  return dynamic_cast<EquipmentUnit*>(vessels_.getCurrentUnit());
}

std::unique_ptr<BatchYieldReactModel> BatchYieldReact::createModel() const {
  return std::make_unique<BatchYieldReactModel>();
}

void BatchYieldReact::readData(dao::Database*) {
  CVNPureCompPropertiesSet::Instance();
  // Cleared up front because the reads below are skipped when the main group is absent. Yields,
  // charges and utility need no clearing, as they are assigned anew on every read.
  keyComponent_.reset();
  vessels_.removeAll();
  heatMode_.clear();
  keyComponentPhase_.clear();
  reactionTime_ = 0.0;
  finalTemperature_ = 0.0;
  heatOfReactionPerMass_ = 0.0;

  const long stepID = getStepId();
  CFieldDataSet* fields = CFieldDataSet::Instance();
  const long groupID = findGroup(stepID, mainGroupType_, -1);
  if (groupID != op::kMissingId) {
    readFieldEquipment(100094, &vessels_, this, fields, stepID, groupID);
    // Starts as missing, so that a group without a key component leaves keyComponent_ null, and
    // buildModel then sets none on the model.
    long keyID = op::kMissingId;
    readFieldLong(100031, &keyID, fields, stepID, groupID);
    if (keyID != op::kMissingId) keyComponent_ = std::make_unique<PureComponent>(keyID);
    readFieldText(100058, &heatMode_, fields, stepID, groupID);
    readFieldText(100081, &keyComponentPhase_, fields, stepID, groupID);
    readFieldValue(100068, &reactionTime_, fields, stepID, groupID, true);
    readFieldValue(100065, &finalTemperature_, fields, stepID, groupID, true);
    readFieldValue(100025, &heatOfReactionPerMass_, fields, stepID, groupID, true);
    // Comes after the heat of reaction is read, because the check takes it together with the key
    // component's ID.
    checkKeyComponent(*this, groupID, keyID, heatOfReactionPerMass_);
  }
  // Only the vessel decides validity here; absent yields, charges or utility do not.
  setDataValid(vessels_.getCurrentUnit() != nullptr);
  yields_ = readYieldLists(*this, fields, stepID, findGroup(stepID, kYieldGroupType, -1));
  charges_ = readChargeList();
  utility_ = readUtility(stepID, kUtilityIndex);
  // Registers the operation with its step for scaling; a parent that is not a Step is passed over.
  if (auto* step = dynamic_cast<Step*>(getStep())) step->addScalableOperation(this);
}

std::unique_ptr<BatchYieldReactModel> BatchYieldReact::buildModel(const Contents& vessel, int batch) {
  // Done before charges_ is handed to the model below.
  prepareCharges();
  std::unique_ptr<BatchYieldReactModel> model = createModel();
  model->setOperation(this);
  model->setBatchNumber(batch);
  model->setContents(vessel);
  model->setReactionTime(reactionTime_);
  model->setFinalTemperature(finalTemperature_);
  model->setHeatMode(heatMode_);
  model->setHeatOfReactionPerMass(heatOfReactionPerMass_);
  // Key component and utility are optional, and dereferencing either pointer when null would be
  // undefined, hence the tests.
  if (keyComponent_) model->setKeyComponent(*keyComponent_);
  model->setKeyComponentPhase(keyComponentPhase_);
  // The three yield lists come from one read and are passed on together, to keep them in step.
  model->setYieldComponents(yields_.components);
  model->setYieldPhases(yields_.phases);
  model->setYieldFractions(yields_.fractions);
  model->setChargeList(charges_);
  if (utility_) model->setUtility(*utility_);
  return model;
}

int BatchYieldReact::simulate(int batch) {
  // The frame's own contents pointer is ignored: the vessel is read when the callback runs.
  // Ownership of the finished model passes to the frame.
  return simulateFrame(batch, [this, batch](Contents*) -> std::unique_ptr<Model> {
    std::unique_ptr<BatchYieldReactModel> model =
        buildModel(reactorContentsAtStart(getVesselUnit(), getStartTime()), batch);
    model->run();
    return model;
  });
}

// Only charges are scaled. Yield fractions and heat per mass do not depend on batch size, and
// reaction time and final temperature stay as read.
void BatchYieldReact::scale(double factor) { scaleChargeList(charges_, factor); }

}  // namespace bw
