/*
 * Turns the dryer groups the base class reads, plus the drying rate, into one model run. The
 * callback given to simulateFrame builds a fresh model from the dryer's contents at the
 * operation's start time, hands over the fields, the receiver and the condenser and heating data,
 * then runs it.
 */
#include "operations/solids/BatchDry.h"

#include "database/OperationComponentSpec.h"
#include "foundation/Contents.h"
#include "operations/solids/BatchDryModel.h"
#include "operations/transfer/UnitContentsAtStart.h"

namespace bw {

BatchDry::BatchDry(long operationID, const std::string& label, IUnitProcedure* owner)
    : BaseOPBatchDry(operationID, label, owner) {}

BatchDry::~BatchDry() = default;

void BatchDry::readData(dao::Database*) { readDryingGroups(); }

void BatchDry::readOwnDryerFields(long stepID, long groupID) { readGivenValue(100120, &dryingRate_, stepID, groupID); }

int BatchDry::simulate(int batch) {
  return simulateFrame(batch, [this, batch](Contents*) -> std::unique_ptr<Model> {
    const Contents dryer = unitContentsAtStart(getDryerUnit(), getStartTime());
    auto model = std::make_unique<BatchDryModel>(&dryer);
    model->setOperation(this);
    model->setBatchNumber(batch);
    giveReceiver(*model);
    if (moisture_) {
      model->setFinalPercentMoisture(moisture_->getMoisturePercent());
      model->setCriticalMoisture(moisture_->getValue100228());
      model->setEquilibriumMoisture(moisture_->getValue100229());
      model->setMoistureBasis(moisture_->getText100231());
    }
    model->setDryingTemperature(dryingTemperature_);
    model->setDryingPressure(dryingPressure_);
    model->setDryingTime(dryingTime_);
    // A rate left at 0 is ignored by the setter, so the model keeps its own initial rate.
    model->setDryingRate(dryingRate_);
    model->setConstantMassFluxRate(massFlux_);
    model->setDryingArea(area_);
    model->setPercentProductRecovered(productRecovery_);
    giveCondenserAndHeating(*model);
    // Comes last, because the setters only store inputs and runCalculation branches on the type
    // passed here.
    model->runForModelType(static_cast<int>(getModelTypeId()));
    return model;
  });
}

}  // namespace bw
