/*
 * Reads a vessel, a target pressure and optional gas and exhaust specifications from the step's
 * field groups, then sets up and runs one pressurize model for a batch. readData fills the members
 * and simulate only reads them, so a simulate before a readData has no vessel to work on. A group
 * that is absent leaves its specification null, and simulate then skips the matching setters.
 */
#include "operations/transfer/BatchPresEvac.h"

#include "database/FieldDataSet.h"
#include "database/MaterialReferences.h"
#include "database/OperationDefaultsSet.h"
#include "equipment/EquipmentUnit.h"
#include "foundation/UnitsOfMeasure.h"
#include "operations/framework/FieldReaders.h"
#include "operations/transfer/BatchPressurizeModel.h"
#include "operations/transfer/UnitContentsAtStart.h"

namespace bw {

namespace {

constexpr long kVesselGroup = 200032;
constexpr long kGasGroup = 200004;
constexpr long kExhaustGroup = 200009;
constexpr long kDefaultGas = 28;

}  // namespace

BatchPresEvac::BatchPresEvac(long operationID, const std::string& label, IUnitProcedure* owner)
    : BatchOperation(operationID, label, owner) {}

BatchPresEvac::~BatchPresEvac() = default;

void BatchPresEvac::readData(dao::Database*) {
  const long stepID = getStepId();
  CFieldDataSet* fields = CFieldDataSet::Instance();
  // An edit that removed the vessel or the pressure is seen: every read starts afresh.
  vesselUnits_.removeAll();
  // Zero stands for no target: if the group is missing, the test for a value above zero below
  // marks the data invalid.
  targetPressure_ = 0.0;
  const long vesselGroup = findGroup(stepID, kVesselGroup, -1);
  if (vesselGroup != op::kMissingId) {
    readFieldEquipment(100094, &vesselUnits_, this, fields, stepID, vesselGroup);
    readFieldValue(100051, &targetPressure_, fields, stepID, vesselGroup);
  }
  // No vessel is brought to 0 Pa or below: a target that is missing or refused is invalid.
  setDataValid(vesselUnits_.getCurrentUnit() != nullptr && targetPressure_ > 0.0 && targetPressure_ != op::kNotGiven);

  gasCharge_.reset();
  const long gasGroup = findGroup(stepID, kGasGroup, -1);
  if (gasGroup != op::kMissingId) {
    gasCharge_ = std::make_unique<ChargeSpec>(this, stepID, gasGroup, op::kMissingId, 0.0);
    if (gasCharge_->getMaterialMolecularWeight() == 0.0) {
      // No material named: the default gas, its rate converted with that gas.
      const Material gas = defaultGas(kDefaultGas);
      gasCharge_->setMaterial(gas);
      // The conversion takes the molecular weight and density of the gas, so it can run only after
      // the default gas has been chosen.
      gasCharge_->setFlowRate(convertUserToInternalUnits(gasCharge_->getFlowRateUnit(), gasCharge_->getFlowRate(),
                                                         gas.getMolecularWeight(), gas.getDensity()));
    }
  }
  // Cleared even if no group follows, so that simulate sees null and not the exhaust of an earlier
  // read.
  exhaust_.reset();
  const long exhaustGroup = findGroup(stepID, kExhaustGroup, -1);
  if (exhaustGroup != op::kMissingId) {
    exhaust_ = std::make_unique<TransferSpec>(this, stepID, exhaustGroup);
    // simulate passes the exhaust's rate on as it stands, so the units have to be converted here.
    exhaust_->convertToInternalUnits();
  }
}

int BatchPresEvac::simulate(int batch) {
  return simulateFrame(batch, [this, batch](Contents*) -> std::unique_ptr<Model> {
    auto* vessel = dynamic_cast<EquipmentUnit*>(vesselUnits_.getCurrentUnit());
    auto model = std::make_unique<BatchPressurizeModel>(unitContentsAtStart(vessel, getStartTime()), targetPressure_);
    model->setOperation(this);
    model->setBatchNumber(batch);
    if (gasCharge_) {
      model->setDuration(gasCharge_->getChargeTime());
      model->setGasMaterial(gasCharge_->getMaterial());
      model->setGasChargeRate(gasCharge_->getFlowRate());
      model->setGasSource(dynamic_cast<EquipmentUnit*>(gasCharge_->getFirstUnit100019()));
    }
    // Has to follow the gas block: both call setDuration, and swapping them would turn the
    // precedence round.
    if (exhaust_) {
      // A time given for the exhaust wins over one given for the gas.
      model->setDuration(exhaust_->getTransferTime());
      model->setGasDischargeRate(exhaust_->getFlowRate());
      model->setExhaustStreamInfo(exhaust_->getStreamField100092(), exhaust_->getStreamLabel(),
                                  exhaust_->getStreamField100091());
      model->setExhaustDestination(dynamic_cast<EquipmentUnit*>(exhaust_->getDestinationUnit()));
    }
    // The model runs inside the callback, so simulateFrame receives one that is already
    // calculated.
    model->run();
    return model;
  });
}

}  // namespace bw
