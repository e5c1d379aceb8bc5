/*
 * Reads the inputs of a reactive distillation and runs a fresh model for a simulated batch.
 * readData first clears what an earlier read left, then fills the reactions, yield lists, key
 * component, pressure and temperature that simulate later copies into the model, so it has to come
 * before simulate. simulateFrame calls back with the contents handed over; the lambda there sets
 * the inputs, runs the model and then takes the heating utility and profiles from it. Derived
 * kinds vary this through the main group type, createModel and runModel.
 */
#include "operations/reaction/BatchReactDistill.h"

#include "database/FieldDataSet.h"
#include "equipment/EquipmentUnit.h"
#include "operations/framework/FieldReaders.h"
#include "operations/framework/PlotRows.h"
#include "operations/framework/VesselInputs.h"
#include "operations/reaction/BatchReactDistillModel.h"
#include "operations/reaction/ReactionSupport.h"
#include "properties/ReactionDataSetText.h"

namespace bw {

namespace {

constexpr long kReactDistillGroup = 200046;
constexpr long kCondenserGroup = 200031;
constexpr long kBottomsGroup = 200029;

}  // namespace

BatchReactDistill::BatchReactDistill(long operationID, const std::string& label, IUnitProcedure* owner)
    : BatchReactDistill(operationID, label, owner, kReactDistillGroup) {}

// The group type goes to the still and is also kept here, because readData looks up the main group
// itself for the reaction data set.
BatchReactDistill::BatchReactDistill(long operationID, const std::string& label, IUnitProcedure* owner,
                                     long mainGroupType)
    : BatchStillOperation(operationID, label, owner, mainGroupType), mainGroupType_(mainGroupType) {}

std::unique_ptr<BatchReactDistillModel> BatchReactDistill::createModel(const Contents& reactor) const {
  return std::make_unique<BatchReactDistillModel>(reactor);
}

void BatchReactDistill::runModel(BatchReactDistillModel& model) { model.runVariant(getModelTypeId()); }

BatchReactDistill::~BatchReactDistill() = default;

void BatchReactDistill::readData(dao::Database* database) {
  BatchStillOperation::readData(database);
  reactionDataSetId_ = 0;
  keyComponent_.reset();
  keyComponentPhase_.clear();
  heatOfReactionPerMass_ = 0.0;
  condenserTemperatureRead_ = op::kNotGiven;

  const long stepID = getStepId();
  CFieldDataSet* fields = CFieldDataSet::Instance();
  const long groupID = findGroup(stepID, mainGroupType_, -1);
  // A main group without a data set row reads the missing id, which counts as a data set.
  if (groupID != op::kMissingId) readFieldLong(100057, &reactionDataSetId_, fields, stepID, groupID);
  // Without a main group the list is emptied, so reactions of an earlier read do not reach the
  // next model.
  reactions_ = groupID != op::kMissingId ? readDataSetReactions(reactionDataSetId_, this, groupID) : Array<Reaction>();

  const long yieldGroup = findGroup(stepID, kYieldGroupType, -1);
  if (yieldGroup != op::kMissingId) {
    long keyID = op::kMissingId;
    readFieldLong(100031, &keyID, fields, stepID, yieldGroup);
    // An id still missing after the read leaves the pointer null, and simulate then sets no key
    // component on the model.
    if (keyID != op::kMissingId) keyComponent_ = std::make_unique<PureComponent>(keyID);
    readFieldText(100081, &keyComponentPhase_, fields, stepID, yieldGroup);
    readFieldValue(100025, &heatOfReactionPerMass_, fields, stepID, yieldGroup);
    checkKeyComponent(*this, yieldGroup, keyID, heatOfReactionPerMass_);
  }
  // Runs outside the block above, with the missing id when there is no yield group, so that
  // yields_ is assigned on every read.
  yields_ = readYieldLists(*this, fields, stepID, yieldGroup);

  bottomsPressureRead_ = op::kNotGiven;
  const long bottomsGroup = findGroup(stepID, kBottomsGroup, -1);
  if (bottomsGroup != op::kMissingId)
    readFieldValue(100051, &bottomsPressureRead_, fields, stepID, bottomsGroup, true);
  const long condenserGroup = findGroup(stepID, kCondenserGroup, -1);
  if (condenserGroup != op::kMissingId)
    readFieldValue(100046, &condenserTemperatureRead_, fields, stepID, condenserGroup, true);

  // Data set id 0 with two yield components is valid, with one component it is not; without a
  // vessel nothing is.
  setDataValid(getVessel() != nullptr && (reactionDataSetId_ != 0 || yields_.components.getCount() > 1));
}

int BatchReactDistill::simulate(int batch) {
  return simulateFrame(batch, [this, batch](Contents* handed) -> std::unique_ptr<Model> {
    std::unique_ptr<BatchReactDistillModel> model =
        createModel(vesselContentsAtStart(getVessel(), handed, getStartTime()));
    model->setOperation(this);
    model->setBatchNumber(batch);
    model->setReactions(reactions_);
    model->setYieldReaction(yields_.components, yields_.phases, yields_.fractions);
    model->setHeatOfReactionPerMass(heatOfReactionPerMass_);
    if (keyComponent_) model->setKeyComponent(*keyComponent_);
    model->setKeyComponentPhase(keyComponentPhase_);
    // Has to come before setBottomsPressure below, which replaces the pressure passed on here.
    handOverInputs(*model);
    // The still passes a bottoms pressure it did not find as 0; this model tells them apart.
    model->setBottomsPressure(bottomsPressureRead_);
    runModel(*model);
    // Later runs heat with what this one chose; none when it chose nothing.
    const Utility* chosen = model->getHeatingUtilityUsed();
    // Copied, because the model leaves this function with the return and the pointer came from it.
    heatingUtility_ = chosen ? std::make_unique<Utility>(*chosen) : nullptr;
    keepProfiles(*model);
    return model;
  });
}

double BatchReactDistill::getSpecificValue1() const { return condenserTemperatureRead_; }

bool BatchReactDistill::writeOperationDetails() {
  bool written = BatchStillOperation::writeOperationDetails();
  // The call stands left of && so that this row is written even when the base class reported a
  // failure; the plot below does the same.
  written = writeReactionTextRow(getReactionDataSetText(reactionDataSetId_)) && written;
  if (!getUtilityFlowProfile().isEmpty() && heatingUtility_) {
    const EquipmentUnit* vessel = getVessel();
    written = addUtilityFlowPlot(getStepId(), getId(), vessel ? vessel->getId() : op::kMissingId, getTimeProfile(),
                                 getUtilityFlowProfile(), heatingUtility_.get()) &&
              written;
  }
  return written;
}

}  // namespace bw
