/*
 * Reads the parameters of a sweep operation and runs the model that opens or closes the sweep.
 * readData rebuilds the vessel, pressure, gas and exhaust data from their field groups, and
 * simulate passes them to a model chosen by the label. The work is done in a callback given to
 * simulateFrame, which receives the finished model. The two models meet only through the vessel's
 * unit, not through this operation.
 */
#include "operations/vessel/BatchSweep.h"

#include <cmath>

#include "database/FieldDataSet.h"
#include "database/MaterialReferences.h"
#include "database/OperationDefaultsSet.h"
#include "equipment/EquipmentUnit.h"
#include "foundation/Contents.h"
#include "foundation/TextHelpers.h"
#include "foundation/UnitsOfMeasure.h"
#include "operations/framework/FieldReaders.h"
#include "operations/framework/VesselInputs.h"
#include "operations/vessel/BatchSweepModels.h"

namespace bw {

namespace {

constexpr long kSweepGroup = 200048;
constexpr long kGasGroup = 200004;
constexpr long kExhaustGroup = 200009;
constexpr long kDefaultSweepGas = 58;

}  // namespace

BatchSweep::BatchSweep(long operationID, const std::string& label, IUnitProcedure* owner)
    : BatchOperation(operationID, label, owner) {}

BatchSweep::~BatchSweep() = default;

EquipmentUnit* BatchSweep::getVessel() const { return dynamic_cast<EquipmentUnit*>(vessels_.getCurrentUnit()); }

void BatchSweep::readData(dao::Database*) {
  const long stepID = getStepId();
  // An edit that removed the vessel or the pressure is seen: every read starts afresh.
  vessels_.removeAll();
  sweepFinalPressure_ = 0.0;
  const long groupID = findGroup(stepID, kSweepGroup, -1);
  if (groupID != op::kMissingId) {
    CFieldDataSet* fields = CFieldDataSet::Instance();
    readFieldEquipment(100094, &vessels_, this, fields, stepID, groupID);
    readFieldValue(100051, &sweepFinalPressure_, fields, stepID, groupID, true);
  }
  // Only the vessel is required; the pressure, gas and exhaust may be absent, and the models then
  // use defaults or empty labels.
  setDataValid(getVessel() != nullptr);

  sweepGas_.reset();
  const long gasGroup = findGroup(stepID, kGasGroup, -1);
  if (gasGroup != op::kMissingId) {
    sweepGas_ = std::make_unique<ChargeSpec>(this, stepID, gasGroup, op::kMissingId, 0.0);
    if (sweepGas_->getMaterialMolecularWeight() == 0.0) {
      // No gas named: its rate, still in the user's unit, is converted with the default gas.
      const Material gas = defaultGas(kDefaultSweepGas);
      // Only the rate changes here. The material stays without data, so
      // BatchStartSweepModel::setSweepGas later falls back to the same default gas.
      sweepGas_->setFlowRate(convertUserToInternalUnits(sweepGas_->getFlowRateUnit(), sweepGas_->getFlowRate(),
                                                        gas.getMolecularWeight(), gas.getDensity()));
    }
  }
  exhaust_.reset();
  const long exhaustGroup = findGroup(stepID, kExhaustGroup, -1);
  if (exhaustGroup != op::kMissingId) exhaust_ = std::make_unique<TransferSpec>(this, stepID, exhaustGroup);
}

int BatchSweep::simulate(int batch) {
  return simulateFrame(batch, [this, batch](Contents* handed) -> std::unique_ptr<Model> {
    const Contents vessel = vesselContentsAtStart(getVessel(), handed, getStartTime());
    if (equalsIgnoreCase(getLabel(), "Start-Sweep")) {
      auto model = std::make_unique<BatchStartSweepModel>(vessel);
      model->setOperation(this);
      model->setBatchNumber(batch);
      // The pressure goes first: this call sets the unit's headspace gas to the default, which
      // setSweepGas then replaces, and a usable rate in setFlowRate replaces the pressure the
      // model stores.
      model->setSweepFinalPressure(sweepFinalPressure_);
      // Without a gas group the model keeps the default gas from its constructor and a rate of 0,
      // which makes it take the default volume flow.
      if (sweepGas_) {
        model->setSweepGas(sweepGas_->getMaterial());
        model->setSourceUnit(dynamic_cast<EquipmentUnit*>(sweepGas_->getFirstUnit100019()));
        model->setFlowRate(sweepGas_->getFlowRate());
      }
      model->run();
      return model;
    }
    auto model = std::make_unique<BatchStopSweepModel>(vessel);
    model->setOperation(this);
    model->setBatchNumber(batch);
    if (exhaust_)
      model->setExhaustStreamData(exhaust_->getStreamField100092(), exhaust_->getStreamLabel(),
                                  exhaust_->getStreamField100091());
    model->run();
    return model;
  });
}

}  // namespace bw
