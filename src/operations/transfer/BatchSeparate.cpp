/*
 * Gathers the groups of a separation step into members and, for each batch, hands them to a
 * BatchSeparateModel that does the calculation. readData resets everything before it reads, and it
 * must have run before makeModel, which then brings the feed charge and the layer transfers up to
 * date with the current contents. Layers and transfers are held in lists with parallel key lists.
 * The specs stay owned by the operation, and the model receives pointers to several of them, null
 * where an optional group was absent.
 */
#include "operations/transfer/BatchSeparate.h"

#include <vector>

#include "database/FieldDataSet.h"
#include "database/GroupDataSet.h"
#include "equipment/EquipmentUnit.h"
#include "foundation/Contents.h"
#include "foundation/TextHelpers.h"
#include "operations/framework/DataSetReactions.h"
#include "operations/framework/FieldReaders.h"
#include "operations/framework/FieldRows.h"
#include "operations/transfer/BatchSeparateModel.h"
#include "operations/transfer/StoredQuantity.h"
#include "operations/transfer/UnitContentsAtStart.h"
#include "properties/ReactionDataSetText.h"
#include "properties/ReactionSets.h"
#include "recipe/Step.h"

namespace bw {

namespace {

constexpr long kSeparateGroup = 200155;
// Error: field F holds T, which names no layer (the operation's data are invalid).
constexpr long kRemainderNamesNoLayer = 10000931;
constexpr long kThermalGroup = 200086;
constexpr long kChargeGroup = 200004;
// This group index tells the main feed from the additional charges, which share its group type.
constexpr long kFeedIndex = 300003;
constexpr long kUtilityGroup = 200011;
constexpr long kUtilityIndex = 300041;
constexpr long kLayerGroup = 200096;
constexpr long kTransferGroup = 200009;
constexpr long kReactionGroup = 200040;
constexpr long kYieldGroup = 200015;
constexpr long kHeatEffectGroup = 200007;
constexpr long kHeatLossGroup = 200085;
// Subtracted from a group's sequence number to get its key. Layers and transfers use the same
// base, so a layer and a transfer that both have sequence 502 get key 2.
constexpr long kKeyBase = 500;

}  // namespace

// The feed charge starts as a blank spec and is replaced by another on reset, so makeModel has an
// object to pass even when the step has no feed group.
BatchSeparate::BatchSeparate(long operationID, const std::string& label, IUnitProcedure* owner)
    : BatchOperation(operationID, label, owner), feedCharge_(std::make_unique<ChargeSpec>()) {}

BatchSeparate::~BatchSeparate() = default;

// Has to cover each member that readData fills, because the readers return early on a missing
// group and would otherwise leave the previous step data in place. 1e35 marks a number that was
// not given, and 0 marks the absence of a reaction set.
void BatchSeparate::resetParameters() {
  vesselUnits_.removeAll();
  sourceUnits_.removeAll();
  feedCharge_ = std::make_unique<ChargeSpec>();
  feedGroupId_ = op::kMissingId;
  additionalCharges_.removeAll();
  yieldSpec_.reset();
  utility_.reset();
  reactionDataSetId_ = 0;
  reactions_.removeAll();
  separationTime_ = 1e35;
  remainderLayerName_.clear();
  layers_.removeAll();
  layerKeys_.removeAll();
  layerTransfers_.removeAll();
  transferKeys_.removeAll();
  thermalMode_.clear();
  finalTemperature_ = 1e35;
  heatInputRate_ = 1e35;
  heatEffectBasis_.clear();
  specificHeatEffect_ = 1e35;
  heatEffectKey_.reset();
  heatLossRate_ = 1e35;
  heatLossReferenceArea_ = 1e35;
}

void BatchSeparate::readData(dao::Database*) {
  resetParameters();
  const long stepID = getStepId();
  CFieldDataSet* fields = CFieldDataSet::Instance();
  const long mainGroup = findGroup(stepID, kSeparateGroup, -1);
  if (mainGroup != op::kMissingId) {
    readFieldEquipment(100094, &vesselUnits_, this, fields, stepID, mainGroup);
    readFieldValue(100068, &separationTime_, fields, stepID, mainGroup, true);
    readFieldEquipment(100019, &sourceUnits_, this, fields, stepID, mainGroup);
    readFieldText(100099, &remainderLayerName_, fields, stepID, mainGroup);
  }
  // Both vessels are required here: the vessel to separate in and the source it is fed from.
  setDataValid(vesselUnits_.getCurrentUnit() != nullptr && sourceUnits_.getCurrentUnit() != nullptr);
  const long thermalGroup = findGroup(stepID, kThermalGroup, -1);
  if (thermalGroup != op::kMissingId) {
    readFieldText(100192, &thermalMode_, fields, stepID, thermalGroup);
    readFieldValue(100164, &finalTemperature_, fields, stepID, thermalGroup, true);
    readFieldValue(100184, &heatInputRate_, fields, stepID, thermalGroup, true);
  }
  // The group's id is kept as well as the spec, because makeModel reads the stored amount and flow
  // again for each batch.
  feedGroupId_ = findGroup(stepID, kChargeGroup, kFeedIndex);
  if (feedGroupId_ != op::kMissingId)
    feedCharge_ = std::make_unique<ChargeSpec>(this, stepID, feedGroupId_, op::kMissingId, 0.0);
  readLayersAndTransfers(stepID);
  // Must follow the reading of the layers, since the name is checked against layers_.
  judgeRemainderLayer(mainGroup);
  additionalCharges_ = readAdditionalCharges();
  readReactions(stepID);
  readYield(stepID);
  utility_ = readUtility(stepID, kUtilityIndex);
  readHeatGroups(stepID);
  if (auto* step = dynamic_cast<Step*>(getStep())) step->addScalableOperation(this);
}

// The remainder layer is one of the layers by its name, compared as the model compares it: a
// name of no layer would leave every layer where it is, in silence.
void BatchSeparate::judgeRemainderLayer(long mainGroup) {
  // An empty name is accepted without a fault.
  if (remainderLayerName_.empty()) return;
  std::string names;
  for (int i = 0; i < layers_.getCount(); ++i) {
    if (equalsIgnoreCase(layers_[i].getText100043(), remainderLayerName_)) return;
    // Joins the quoted names for the message: one name stands alone, two give "A" or "B", three
    // give "A", "B" or "C".
    names += (i == 0 ? "" : i + 1 == layers_.getCount() ? " or " : ", ") + ("\"" + layers_[i].getText100043() + "\"");
  }
  noteDataFault(kRemainderNamesNoLayer, fieldLabel(100099, mainGroup),
                "\"" + remainderLayerName_ + "\"",
                "which names none of the operation's layers (field 100043 of their groups: " +
                    (names.empty() ? std::string("none") : names) + ")");
}

// Each spec is added together with its key, so entry i of a key list belongs to entry i of its
// spec list. Adding to one without the other would shift every later pair.
void BatchSeparate::readLayersAndTransfers(long stepID) {
  for (const ListedGroup& group : groupsOfType(kLayerGroup)) {
    layers_.add(OperationComponentSpec(this, stepID, group.groupID));
    // The call goes to the element inside the array, because the temporary passed to add is gone
    // by now.
    layers_[layers_.getCount() - 1].needListsOfComponents({100235});
    layerKeys_.add(group.sequence - kKeyBase);
  }
  for (const ListedGroup& group : groupsOfType(kTransferGroup)) {
    layerTransfers_.add(TransferSpec(this, stepID, group.groupID));
    transferKeys_.add(group.sequence - kKeyBase);
  }
}

Array<ChargeSpec> BatchSeparate::readAdditionalCharges() {
  const long stepID = getStepId();
  Array<ChargeSpec> charges;
  for (const ListedGroup& group : groupsOfType(kChargeGroup)) {
    // The main feed is already held in feedCharge_; without this test it would be charged twice.
    if (group.groupIndex == kFeedIndex) continue;
    ChargeSpec charge(this, stepID, group.groupID, op::kMissingId, 0.0);
    // A charge's own utility carries the charge's sequence number.
    for (const ListedGroup& utility : entryRecords(
             kUtilityGroup, group.groupID, [&](const ListedGroup& utility) { return utility.sequence == group.sequence; }))
      charge.setUtility(Utility(stepID, utility.groupID));
    charges.add(charge);
  }
  return charges;
}

// A missing group or field leaves the id at 0 and the list empty, so later code need not know the
// missing-id marker.
void BatchSeparate::readReactions(long stepID) {
  const long group = findGroup(stepID, kReactionGroup, -1);
  if (group == op::kMissingId) return;
  readFieldLong(100057, &reactionDataSetId_, CFieldDataSet::Instance(), stepID, group);
  if (reactionDataSetId_ == op::kMissingId) {
    reactionDataSetId_ = 0;
    return;
  }
  reactions_ = readDataSetReactions(reactionDataSetId_, this, group);
}

void BatchSeparate::readYield(long stepID) {
  // Without the group yieldSpec_ stays null from the reset, and the model is handed that null.
  const long group = findGroup(stepID, kYieldGroup, -1);
  if (group == op::kMissingId) return;
  CFieldDataSet* fields = CFieldDataSet::Instance();
  Array<PureComponent> components;
  Array<std::string> phases;
  ParallelLists lists(fields, stepID, group, true);
  for (const long id : lists.ids(100041))
    if (id != op::kMissingId) components.add(PureComponent(id));
  phases = lists.texts(100050);
  const Array<double> values = lists.values(100082);
  lists.judge(100041, {100082});
  yieldSpec_ = std::make_unique<ComponentYieldSpec>();
  yieldSpec_->setComponents(components);
  yieldSpec_->setPhases(phases);
  yieldSpec_->setValues(values);
  long key = op::kMissingId;
  readFieldLong(100031, &key, fields, stepID, group);
  if (key != op::kMissingId) yieldSpec_->setKeyComponent(PureComponent(key));
  std::string keyPhase;
  readFieldText(100081, &keyPhase, fields, stepID, group);
  // Field 100081 travels in the spec's basis text, and field 100025 below in its value, which
  // starts from 0.
  yieldSpec_->setBasisText(keyPhase);
  double heatPerMass = 0.0;
  readFieldValue(100025, &heatPerMass, fields, stepID, group);
  yieldSpec_->setValue(heatPerMass);
}

// The two groups are independent and either may be absent. The key component stays null unless its
// field names one.
void BatchSeparate::readHeatGroups(long stepID) {
  CFieldDataSet* fields = CFieldDataSet::Instance();
  const long effectGroup = findGroup(stepID, kHeatEffectGroup, -1);
  if (effectGroup != op::kMissingId) {
    readFieldText(100022, &heatEffectBasis_, fields, stepID, effectGroup);
    readFieldValue(100132, &specificHeatEffect_, fields, stepID, effectGroup, true);
    long key = op::kMissingId;
    readFieldLong(100031, &key, fields, stepID, effectGroup);
    if (key != op::kMissingId) heatEffectKey_ = std::make_unique<PureComponent>(key);
  }
  const long lossGroup = findGroup(stepID, kHeatLossGroup, -1);
  if (lossGroup != op::kMissingId) {
    readFieldValue(100184, &heatLossRate_, fields, stepID, lossGroup, true);
    readFieldValue(100190, &heatLossReferenceArea_, fields, stepID, lossGroup, true);
  }
}

int BatchSeparate::simulate(int batch) {
  // The frame's Contents argument is unused, since makeModel fetches the vessel and source
  // contents itself.
  return simulateFrame(batch, [this, batch](Contents*) -> std::unique_ptr<Model> {
    std::unique_ptr<BatchSeparateModel> model = makeModel(batch);
    model->run();
    return model;
  });
}

// Besides building the model this updates feedCharge_ and layerTransfers_, so calling it changes
// the operation.
std::unique_ptr<BatchSeparateModel> BatchSeparate::makeModel(int batch) {
  const Contents vessel = unitContentsAtStart(currentUnitOf(vesselUnits_), getStartTime());
  const Contents source = unitContentsAtStart(currentUnitOf(sourceUnits_), getStartTime());
  if (feedGroupId_ != op::kMissingId) {
    // The stored values in the user's unit, converted with what the source holds now.
    const long stepID = getStepId();
    // Taken from the source on every call, because the conversion depends on what it holds: 2 m3
    // is 2000 kg at 1000 kg/m3 but 1800 kg at 900 kg/m3. Starting from the stored values avoids
    // converting an already converted number.
    const double mw = source.getTransferMolecularWeight();
    const double density = source.getTransferDensity();
    double value = 0.0;
    // A quantity that cannot be read leaves the charge with the value it already had; value is
    // used only after a successful read.
    if (readStoredQuantity(stepID, feedGroupId_, 100004, mw, density, value)) feedCharge_->setAmount(value);
    if (readStoredQuantity(stepID, feedGroupId_, 100018, mw, density, value)) feedCharge_->setFlowRate(value);
    refreshChargeContents100078(feedCharge_.get());
  }
  // Iterates by reference, so the refresh reaches the specs that are handed to the model below.
  for (TransferSpec& transfer : layerTransfers_) refreshTransferSpecContents(&transfer);
  auto model = std::make_unique<BatchSeparateModel>();
  model->setOperation(this);
  model->setBatchNumber(batch);
  model->setVesselContents(vessel);
  model->setSourceContents(source);
  model->setFeedCharge(feedCharge_.get());
  model->setLayers(layers_, layerKeys_);
  model->setLayerTransfers(layerTransfers_, transferKeys_);
  model->setRemainderLayerName(remainderLayerName_);
  model->setSeparationTime(separationTime_);
  model->setCharges(additionalCharges_);
  model->setYieldSpec(yieldSpec_.get());
  model->setReactions(reactions_);
  model->setUtility(utility_.get());
  model->setThermalMode(thermalMode_);
  model->setFinalTemperature(finalTemperature_);
  model->setHeatInputRate(heatInputRate_);
  model->setSpecificHeatEffect(specificHeatEffect_);
  model->setHeatEffectBasis(heatEffectBasis_);
  model->setHeatEffectKeyComponent(heatEffectKey_.get());
  model->setHeatLossRate(heatLossRate_);
  model->setHeatLossReferenceArea(heatLossReferenceArea_);
  return model;
}

// Changes the layer amounts and additional charges in place, so a second call works on the already
// scaled numbers until readData loads them again.
void BatchSeparate::scale(double factor) {
  for (OperationComponentSpec& layer : layers_) {
    double amount = layer.getValue100004();
    scaleAmount(&amount, factor);
    // The amount goes back with its own unit, so only the number changes.
    layer.setValue100004(amount, layer.getUnit100004());
  }
  scaleChargeList(additionalCharges_, factor);
}

bool BatchSeparate::writeOperationDetails() {
  const bool written = Operation::writeOperationDetails();
  // The text depends on the reactions rather than the id, because a set can be named and still
  // yield no reactions. The row is attempted even when the common rows failed, as it stands left
  // of &&.
  return writeReactionTextRow(reactions_.isEmpty() ? std::string() : getReactionDataSetText(reactionDataSetId_)) &&
         written;
}

}  // namespace bw
