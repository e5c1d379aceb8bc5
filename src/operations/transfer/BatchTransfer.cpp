/*
 * Turns the stored fields of a vessel-to-vessel move into a BatchTransferModel and runs it for a
 * batch. readData fills the unit lists and the transfer groups; simulate then builds a new model
 * from the contents of both units at the start time. Stored quantities need the source's molecular
 * weight and density for their conversion, so this happens inside simulate, which writes them into
 * the shared transfer specification before handing it to the model. scale works on that same
 * specification.
 */
#include "operations/transfer/BatchTransfer.h"

#include "database/FieldDataSet.h"
#include "equipment/EquipmentUnit.h"
#include "foundation/Contents.h"
#include "foundation/UnitsOfMeasure.h"
#include "operations/framework/FieldReaders.h"
#include "operations/transfer/BatchTransferModel.h"
#include "operations/transfer/StoredQuantity.h"
#include "operations/transfer/UnitContentsAtStart.h"

namespace bw {

namespace {

constexpr long kUnitsGroup = 200024;
constexpr long kTransferGroup = 200009;

}  // namespace

BatchTransfer::BatchTransfer(long operationID, const std::string& label, IUnitProcedure* owner)
    : BatchOperation(operationID, label, owner) {}

BatchTransfer::~BatchTransfer() = default;

void BatchTransfer::readData(dao::Database*) {
  const long stepID = getStepId();
  CFieldDataSet* fields = CFieldDataSet::Instance();
  // An edit that removed a unit or a value is seen: every read starts afresh.
  sourceUnits_.removeAll();
  destinationUnits_.removeAll();
  pipingUnits_.removeAll();
  elevation_ = 0.0;
  finalTemperature_ = op::kNotGiven;

  const long unitsGroup = findGroup(stepID, kUnitsGroup, -1);
  if (unitsGroup != op::kMissingId) {
    readFieldEquipment(100019, &sourceUnits_, this, fields, stepID, unitsGroup);
    readFieldEquipment(100069, &destinationUnits_, this, fields, stepID, unitsGroup);
    readFieldEquipment(100100, &pipingUnits_, this, fields, stepID, unitsGroup);
    readFieldValue(100101, &elevation_, fields, stepID, unitsGroup, true);
    readFieldValue(100065, &finalTemperature_, fields, stepID, unitsGroup, true);
  }
  // Piping is left out of the test because the model ignores a null piping unit; a source and a
  // destination are both needed.
  setDataValid(sourceUnits_.getCurrentUnit() != nullptr && destinationUnits_.getCurrentUnit() != nullptr);
  groups_ = readTransferGroups(*this, stepID);
}

void BatchTransfer::convertStoredQuantities(const Contents& source) {
  const long stepID = getStepId();
  const long groupID = findGroup(stepID, kTransferGroup, -1);
  if (groupID == op::kMissingId || stepID < 0) return;
  // The specification must exist here: simulate calls configureTransfer only when it is set.
  TransferSpec& spec = *groups_.transferSpec;
  // The same flag is handed to the model in configureTransfer, so the weight and density used here
  // describe the material that will move.
  const bool withVapor = spec.getFlag100399();
  const double mw = withVapor ? source.getMolecularWeight() : source.getTransferMolecularWeight();
  const double density = withVapor ? source.getDensity() : source.getTransferDensity();
  const auto stored = [&](long fieldTypeID, double& value) {
    return readStoredQuantity(stepID, groupID, fieldTypeID, mw, density, value);
  };
  double value = 0.0;
  // A quantity that readStoredQuantity does not report leaves the specification's value as it is.
  if (stored(100004, value)) spec.setAmount(value);
  if (stored(100406, value)) spec.setParameter100406(value);
  if (stored(100018, value)) spec.setFlowRate(value);
}

void BatchTransfer::configureTransfer(BatchTransferModel& model, const Contents& source) {
  // Must come first, as it may replace the target amount that is read from the specification
  // below.
  convertStoredQuantities(source);
  const TransferSpec& spec = *groups_.transferSpec;
  if (spec.getParameter100406() != op::kNotGiven) model.setTargetAmount(spec.getParameter100406(), spec.getUnitText100406());
  model.setIncludeVapor(spec.getFlag100399() ? 1 : 0);
}

int BatchTransfer::simulate(int batch) {
  return simulateFrame(batch, [this, batch](Contents*) -> std::unique_ptr<Model> {
    const Contents source = unitContentsAtStart(currentUnitOf(sourceUnits_), getStartTime());
    const Contents destination = unitContentsAtStart(currentUnitOf(destinationUnits_), getStartTime());
    auto model = std::make_unique<BatchTransferModel>(source, destination);
    model->setOperation(this);
    model->setBatchNumber(batch);
    if (groups_.transferSpec) configureTransfer(*model, source);
    applyTransferGroups(groups_, *model, getStartTime(), finalTemperature_);
    model->setPipingUnit(currentUnitOf(pipingUnits_));
    model->setElevation(elevation_);
    model->runCase(static_cast<int>(getModelTypeId()));
    return model;
  });
}

void BatchTransfer::scale(double factor) {
  TransferSpec* spec = groups_.transferSpec.get();
  if (!spec) return;
  const double target = spec->getParameter100406();
  // A target of 5 with a factor of 2 becomes 10 and the amount is not touched; a target of 0, or
  // one not given, goes to scaleTransferSpec instead.
  if (target != op::kNotGiven && target > 1e-9)
    spec->setParameter100406(target * factor);
  else
    scaleTransferSpec(spec, factor);
}

}  // namespace bw
