/*
 * Reads the vessels, pressures, gases and transfer details of a pressure transfer, runs a model
 * for a batch and keeps copies of the states it ends with. readData fills the members; simulate
 * takes both vessels' contents at the operation's start time, converts the stored quantities with
 * the source's material and hands everything to the model. After the run, keepTransferStates
 * copies the results out, so the accessors do not depend on how long the model lives.
 */
#include "operations/transfer/BatchPressureTransfer.h"

#include "database/FieldDataSet.h"
#include "equipment/EquipmentUnit.h"
#include "foundation/UnitsOfMeasure.h"
#include "operations/framework/FieldReaders.h"
#include "operations/transfer/BatchPressureTransferModel.h"
#include "operations/transfer/StoredQuantity.h"
#include "operations/transfer/UnitContentsAtStart.h"

namespace bw {

namespace {

constexpr long kUnitsGroup = 200110;
constexpr long kBeforeGroup = 200111;
constexpr long kAfterGroup = 200112;
constexpr long kTransferGroup = 200009;

// The gas of that material id; null for a missing id.
std::unique_ptr<Material> readGas(CFieldDataSet* fields, long stepID, long groupID) {
  // The preset decides the missing case: if the group stores no material, the id stays at
  // kMissingId, and the caller gets null and leaves the model's default gas in place.
  long materialID = op::kMissingId;
  readFieldLong(100041, &materialID, fields, stepID, groupID);
  if (materialID == op::kMissingId) return nullptr;
  auto gas = std::make_unique<Material>();
  gas->createFromMaterialID(materialID, -1);
  return gas;
}

// The pointers own nothing and hold only until the next simulate, when keepTransferStates clears
// the lists behind them.
Array<Contents*> pointersTo(const std::vector<std::unique_ptr<Contents>>& list) {
  Array<Contents*> pointers;
  for (const std::unique_ptr<Contents>& contents : list) pointers.add(contents.get());
  return pointers;
}

}  // namespace

BatchPressureTransfer::BatchPressureTransfer(long operationID, const std::string& label, IUnitProcedure* owner)
    : BatchOperation(operationID, label, owner) {}

BatchPressureTransfer::~BatchPressureTransfer() = default;

Array<Contents*> BatchPressureTransfer::getSourceContentsList() const { return pointersTo(sourceContentsList_); }

Array<Contents*> BatchPressureTransfer::getDestinationContentsList() const {
  return pointersTo(destinationContentsList_);
}

// The two groups are optional and independent of each other. Each half resets its own members
// before looking for its group, so a step that has lost one of them falls back to values not given
// instead of those of the last read.
void BatchPressureTransfer::readPressureGroups(long stepID) {
  CFieldDataSet* fields = CFieldDataSet::Instance();
  sourceGas_.reset();
  sourceGasUnits_.removeAll();
  units100088_.removeAll();
  // The mark for not given is used and not zero, because the model accepts a time of 0 as a real
  // one and must be able to tell the two apart.
  sourcePressure_ = destinationPressure_ = beforeTransferTime_ = op::kNotGiven;
  const long before = findGroup(stepID, kBeforeGroup, -1);
  if (before != op::kMissingId) {
    readFieldValue(100256, &sourcePressure_, fields, stepID, before, true);
    sourceGas_ = readGas(fields, stepID, before);
    readFieldEquipment(100019, &sourceGasUnits_, this, fields, stepID, before);
    readFieldValue(100257, &destinationPressure_, fields, stepID, before, true);
    readFieldEquipment(100088, &units100088_, this, fields, stepID, before);
    readFieldValue(100258, &beforeTransferTime_, fields, stepID, before, true);
  }

  destinationGas_.reset();
  destinationGasUnits_.removeAll();
  sourcePressureAfter_ = destinationPressureAfter_ = afterTransferTime_ = op::kNotGiven;
  // An edit that removed the switch is seen; any stored value turns it on.
  ventThroughDestination_ = 0;
  const long after = findGroup(stepID, kAfterGroup, -1);
  if (after != op::kMissingId) {
    // Fields 100256, 100257 and 100019 occur in both groups, so the group passed along decides
    // whether a value belongs to the time before or after the transfer.
    readFieldValue(100256, &sourcePressureAfter_, fields, stepID, after, true);
    long ventThrough = op::kMissingId;
    readFieldLong(100417, &ventThrough, fields, stepID, after);
    if (ventThrough != op::kMissingId) ventThroughDestination_ = 1;
    destinationGas_ = readGas(fields, stepID, after);
    readFieldEquipment(100019, &destinationGasUnits_, this, fields, stepID, after);
    readFieldValue(100257, &destinationPressureAfter_, fields, stepID, after, true);
    readFieldValue(100259, &afterTransferTime_, fields, stepID, after, true);
  }
}

void BatchPressureTransfer::readData(dao::Database*) {
  const long stepID = getStepId();
  CFieldDataSet* fields = CFieldDataSet::Instance();
  readPressureGroups(stepID);

  // An edit that removed a unit or a value is seen: every read starts afresh.
  sourceUnits_.removeAll();
  destinationUnits_.removeAll();
  finalTemperature_ = op::kNotGiven;
  const long unitsGroup = findGroup(stepID, kUnitsGroup, -1);
  if (unitsGroup != op::kMissingId) {
    readFieldEquipment(100019, &sourceUnits_, this, fields, stepID, unitsGroup);
    readFieldEquipment(100069, &destinationUnits_, this, fields, stepID, unitsGroup);
    readFieldValue(100065, &finalTemperature_, fields, stepID, unitsGroup, true);
  }
  // Only the two vessels decide. Pressures, gases and times may be absent, and the step still
  // counts as valid.
  setDataValid(sourceUnits_.getCurrentUnit() != nullptr && destinationUnits_.getCurrentUnit() != nullptr);
  groups_ = readTransferGroups(*this, stepID);
}

// Runs at simulate time because the molecular weight and density come from what the source holds
// then, which readData does not know. The caller checks that a transfer specification exists,
// since it is dereferenced here without a test.
void BatchPressureTransfer::convertStoredQuantities(const Contents& source) {
  const long stepID = getStepId();
  const long groupID = findGroup(stepID, kTransferGroup, -1);
  if (groupID == op::kMissingId || stepID < 0) return;
  const double mw = source.getTransferMolecularWeight(), density = source.getTransferDensity();
  double value = 0.0;
  TransferSpec& spec = *groups_.transferSpec;
  // Both reads share one variable, but each setter runs only if its own read succeeded, so an
  // absent flow rate cannot pick up the amount.
  if (readStoredQuantity(stepID, groupID, 100004, mw, density, value)) spec.setAmount(value);
  if (readStoredQuantity(stepID, groupID, 100018, mw, density, value)) spec.setFlowRate(value);
}

// Gases and units are passed only when there is one, which keeps the model's defaults. The numbers
// are passed in any case, and the model's time setters drop those marked as not given.
void BatchPressureTransfer::configurePressures(BatchPressureTransferModel& model) const {
  model.setSourcePressure(sourcePressure_);
  // The model takes only a material that is wholly vapour; for another it adds a message and keeps
  // its default gas.
  if (sourceGas_) model.setSourceGas(*sourceGas_);
  if (EquipmentUnit* unit = currentUnitOf(sourceGasUnits_)) model.setSourceGasUnit(unit);
  model.setDestinationPressure(destinationPressure_);
  if (EquipmentUnit* unit = currentUnitOf(units100088_)) model.setUnit100088(unit);
  model.setBeforeTransferTime(beforeTransferTime_);
  model.setSourcePressureAfter(sourcePressureAfter_);
  if (destinationGas_) model.setDestinationGas(*destinationGas_);
  if (EquipmentUnit* unit = currentUnitOf(destinationGasUnits_)) model.setDestinationGasUnit(unit);
  model.setDestinationPressureAfter(destinationPressureAfter_);
  model.setAfterTransferTime(afterTransferTime_);
  model.setVentThroughDestination(ventThroughDestination_);
}

void BatchPressureTransfer::keepTransferStates(const BatchPressureTransferModel& model) {
  // Only the latest transfer: the emission models read the first two entries.
  sourceContentsList_.clear();
  destinationContentsList_.clear();
  const Array<Contents>& sources = model.getSourceContentsList();
  const Array<Contents>& destinations = model.getDestinationContentsList();
  // Entry 0 is the vessel as the transfer finds it and entry 1 the vessel at its end. The test
  // against the count covers a refused transfer, for which the model fills neither list.
  for (int i = 0; i < 2 && i < sources.getCount(); ++i)
    sourceContentsList_.push_back(std::make_unique<Contents>(sources[i]));
  for (int i = 0; i < 2 && i < destinations.getCount(); ++i)
    destinationContentsList_.push_back(std::make_unique<Contents>(destinations[i]));
  const Stream* ventThrough = model.getVentThroughStream();
  // Set to null if nothing was vented through, so that the stream of an earlier batch does not
  // linger.
  ventThroughStream_ = ventThrough ? std::make_unique<Stream>(*ventThrough) : nullptr;
}

int BatchPressureTransfer::simulate(int batch) {
  return simulateFrame(batch, [this, batch](Contents*) -> std::unique_ptr<Model> {
    const Contents source = unitContentsAtStart(currentUnitOf(sourceUnits_), getStartTime());
    const Contents destination = unitContentsAtStart(currentUnitOf(destinationUnits_), getStartTime());
    auto model = std::make_unique<BatchPressureTransferModel>(source, destination);
    model->setOperation(this);
    model->setBatchNumber(batch);
    // Must come before applyTransferGroups, which takes the specification with the quantities as
    // they are at that moment.
    if (groups_.transferSpec) convertStoredQuantities(source);
    applyTransferGroups(groups_, *model, getStartTime(), finalTemperature_);
    configurePressures(*model);
    model->runCase(static_cast<int>(getModelTypeId()));
    // Needs the finished run, and has to happen before the return gives the model away.
    keepTransferStates(*model);
    return model;
  });
}

void BatchPressureTransfer::scale(double factor) {
  if (groups_.transferSpec) scaleTransferSpec(groups_.transferSpec.get(), factor);
}

}  // namespace bw
