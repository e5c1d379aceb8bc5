/*
 * Reads the inputs of a capsule filling step and runs a BatchEncapsulateModel on them. readData
 * fills the members from the machine group, the capsule shell group, two optional transfers and an
 * optional service group. simulate then passes them to a new model together with unit contents
 * taken at the operation's start time. Optional parts are held as pointers, and a null one means
 * the matching model setter is not called. Scaling touches the powder transfer alone, so readData
 * has to run before either scale or simulate has anything to work on.
 */
#include "operations/solids/BatchEncapsulate.h"

#include "database/FieldDataSet.h"
#include "database/MaterialReferences.h"
#include "equipment/EquipmentUnit.h"
#include "foundation/Contents.h"
#include "foundation/NumericHelpers.h"
#include "operations/framework/EquipmentServiceSpec.h"
#include "operations/framework/FieldReaders.h"
#include "operations/framework/TransferSpec.h"
#include "operations/solids/BatchEncapsulateModel.h"
#include "operations/transfer/UnitContentsAtStart.h"
#include "recipe/Step.h"

namespace bw {

namespace {

constexpr long kEncapsulatorGroup = 200149;
constexpr long kCapsuleShellGroup = 200150;
constexpr long kEncapsulateTransferGroup = 200009;
constexpr long kEncapsulateServiceGroup = 200142;
constexpr long kPowderTransferIndex = 300032;
constexpr long kCapsuleProductIndex = 300046;

}  // namespace

BatchEncapsulate::BatchEncapsulate(long operationID, const std::string& label, IUnitProcedure* owner)
    : BatchOperation(operationID, label, owner) {}

BatchEncapsulate::~BatchEncapsulate() = default;

EquipmentUnit* BatchEncapsulate::getEncapsulatorUnit() const { return currentUnitOf(encapsulatorUnits_); }

EquipmentUnit* BatchEncapsulate::getPowderSourceUnit() const { return currentUnitOf(powderUnits_); }

void BatchEncapsulate::readData(dao::Database*) {
  const long stepID = getStepId();
  readMachineGroup(stepID);
  readCapsuleGroup(stepID);
  powderTransfer_ = readOptionalTransfer(stepID, kPowderTransferIndex);
  productTransfer_ = readOptionalTransfer(stepID, kCapsuleProductIndex);
  service_.reset();
  const long serviceGroup = findGroupOrNoteFault(stepID, kEncapsulateServiceGroup, -1);
  if (serviceGroup != kMissingId) service_ = std::make_unique<EquipmentServiceSpec>(stepID, serviceGroup);
  // The data counts as valid only with both an encapsulator and a powder source; a missing shell,
  // transfer or service group does not clear this flag.
  setDataValid(getEncapsulatorUnit() != nullptr && getPowderSourceUnit() != nullptr);
  if (auto* step = dynamic_cast<Step*>(getStep())) step->addScalableOperation(this);
}

void BatchEncapsulate::readMachineGroup(long stepID) {
  // A second read starts where the first did.
  encapsulatorUnits_ = EquipmentUnitList();
  powderUnits_ = EquipmentUnitList();
  // The time falls back to 0, unlike the speeds and the retained percent, which fall back to
  // kNotGiven. These values stand when the group is not found, because the method returns before
  // reading any field.
  encapsulatingTime_ = 0.0;
  encapsulationSpeed_ = kNotGiven;
  encapsulationSpeedUnit_.clear();
  machineSpeed_ = kNotGiven;
  machineSpeedUnit_.clear();
  percentRetained_ = kNotGiven;
  const long group = findGroupOrNoteFault(stepID, kEncapsulatorGroup, -1);
  if (group == kMissingId) return;
  CFieldDataSet* fields = CFieldDataSet::Instance();
  readFieldEquipment(100094, &encapsulatorUnits_, this, fields, stepID, group);
  readFieldEquipment(100019, &powderUnits_, this, fields, stepID, group);
  readFieldValue(100068, &encapsulatingTime_, fields, stepID, group);
  // Each speed is read together with its unit text, and both go to the model, since the number
  // cannot be interpreted without the unit it was entered in.
  readFieldValueWithUnit(100383, &encapsulationSpeed_, &encapsulationSpeedUnit_, fields, stepID, group, true);
  readFieldValueWithUnit(100244, &machineSpeed_, &machineSpeedUnit_, fields, stepID, group, true);
  readFieldValue(100047, &percentRetained_, fields, stepID, group, true);
}

void BatchEncapsulate::readCapsuleGroup(long stepID) {
  capsuleMaterial_.reset();
  emptyWeight_ = kNotGiven;
  filledWeight_ = kNotGiven;
  const long group = findGroupOrNoteFault(stepID, kCapsuleShellGroup, -1);
  if (group == kMissingId) return;
  CFieldDataSet* fields = CFieldDataSet::Instance();
  long materialID = kMissingId;
  readFieldLong(100041, &materialID, fields, stepID, group);
  // No material ID leaves capsuleMaterial_ null, and simulate then gives the model no shell
  // material. An ID that is present but cannot be turned into a material is a different case and
  // is noted as a bad reference.
  if (materialID != kMissingId) {
    capsuleMaterial_ = std::make_unique<Material>();
    // Shells of a material nobody knows would silently weigh nothing.
    if (!capsuleMaterial_->createFromMaterialID(materialID, -1))
      noteBadReference(100041, group, materialID, unmadeMaterialFault(materialID));
  }
  readFieldValue(100389, &emptyWeight_, fields, stepID, group, true);
  readFieldValue(100242, &filledWeight_, fields, stepID, group, true);
}

// Both transfers live in the same group type, so groupIndex is what tells the powder feed from the
// capsule product. A null result means the step has no such transfer.
std::unique_ptr<TransferSpec> BatchEncapsulate::readOptionalTransfer(long stepID, long groupIndex) {
  const long group = findGroupOrNoteFault(stepID, kEncapsulateTransferGroup, groupIndex);
  if (group == kMissingId) return nullptr;
  return std::make_unique<TransferSpec>(this, stepID, group);
}

// Only the powder feed follows the scale factor; the product transfer, the speeds, the
// encapsulating time and the capsule weights stay as read.
void BatchEncapsulate::scale(double factor) { scaleTransferSpec(powderTransfer_.get(), factor); }

int BatchEncapsulate::simulate(int batch) {
  // The return type is spelled out because the lambda returns a pointer to the derived model,
  // which has to convert to the std::unique_ptr<Model> named here.
  return simulateFrame(batch, [this, batch](Contents*) -> std::unique_ptr<Model> {
    const double start = getStartTime();
    // A batch pass-through unit's contents ride along unchanged.
    const auto passThroughOf = [start](TransferSpec& transfer) {
      // The cast gives null when the transfer has no such unit or it is not an EquipmentUnit, and
      // units of a type other than Batch are skipped too, so in those cases the third contents are
      // not touched.
      auto* unit = dynamic_cast<EquipmentUnit*>(transfer.getFirstUnit100078());
      if (unit && unit->getUnitType() == "Batch") transfer.setThirdContents(unitContentsAtStart(unit, start));
    };
    auto model = std::make_unique<BatchEncapsulateModel>();
    model->setEncapsulatorUnit(getEncapsulatorUnit());
    model->setPercentProductRetained(percentRetained_);
    if (service_) model->setEquipmentService(*service_);
    model->setOperation(this);
    model->setBatchNumber(batch);
    model->setPowderContents(unitContentsAtStart(getPowderSourceUnit(), start));
    if (powderTransfer_) {
      // The contents are put on the transfer before it is handed over, so the model receives it
      // already filled in.
      passThroughOf(*powderTransfer_);
      model->setPowderTransfer(*powderTransfer_);
    }
    model->setEncapsulatingTime(encapsulatingTime_);
    model->setMachineSpeed(machineSpeed_);
    model->setMachineSpeedUnit(machineSpeedUnit_);
    model->setEncapsulationSpeed(encapsulationSpeed_);
    model->setEncapsulationSpeedUnit(encapsulationSpeedUnit_);
    model->setEmptyCapsuleWeight(emptyWeight_);
    model->setFilledCapsuleWeight(filledWeight_);
    if (capsuleMaterial_) model->setCapsuleMaterial(*capsuleMaterial_);
    if (productTransfer_) {
      passThroughOf(*productTransfer_);
      // The transfer is a member that outlives this run, so the destination's contents are set
      // again for each simulated batch at that run's start time. A destination that is not an
      // EquipmentUnit gets no contents here.
      if (auto* destination = dynamic_cast<EquipmentUnit*>(productTransfer_->getDestinationUnit()))
        productTransfer_->setFirstContents(unitContentsAtStart(destination, start));
      model->setProductTransfer(*productTransfer_);
    }
    model->run();
    return model;
  });
}

}  // namespace bw
