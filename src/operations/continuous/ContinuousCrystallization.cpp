/*
 * Reads the crystallizer's records and, for each simulated batch, sets up and runs a
 * ContinuousCrystallizeModel from them. readData fills the members, and the builder lambda in
 * simulate only reads them, so reading has to come first. The base class's frame builds the
 * primary feed and then calls the lambda, which returns the model already run.
 */
#include "operations/continuous/ContinuousCrystallization.h"

#include "database/OperationComponentSpec.h"
#include "equipment/EquipmentUnit.h"
#include "foundation/NumericHelpers.h"
#include "foundation/Stream.h"
#include "operations/continuous/ContinuousCrystallizeModel.h"
#include "operations/continuous/ContinuousRecords.h"
#include "operations/framework/TransferSpec.h"

namespace bw {

namespace {

constexpr long kCrystallizerDataGroup = 200057;
constexpr long kCrystallizerSeparationGroup = 200158;
constexpr long kCrystallizerComponentGroup = 200001;
constexpr long kCrystallizerOutletGroup = 200009;
constexpr long kCrystallizerMotherLiquorIndex = 300019;
constexpr long kCrystallizerCrystalIndex = 300024;

}  // namespace

ContinuousCrystallization::ContinuousCrystallization(long operationID, const std::string& label,
                                                     IUnitProcedure* owner)
    : ContOperation(operationID, label, owner) {}

ContinuousCrystallization::~ContinuousCrystallization() = default;

void ContinuousCrystallization::readData(dao::Database*) {
  const long stepID = getStepId();
  readContinuousUnits(kCrystallizerDataGroup, true);
  readFeedSpecifications();
  readFeedStreamSpec();
  motherLiquorOutlet_ = readOutletRecord(
      *this, stepID, findContinuousGroup(kCrystallizerOutletGroup, kCrystallizerMotherLiquorIndex));
  crystalOutlet_ =
      readOutletRecord(*this, stepID, findContinuousGroup(kCrystallizerOutletGroup, kCrystallizerCrystalIndex));
  // Only the fallback source of the components. A table found below replaces it.
  crystallization_ =
      readComponentRecord(*this, stepID, findContinuousGroup(kCrystallizerSeparationGroup, -1), {100047});
  // Has to come before the table takes over: the move assignment destroys the record the moisture
  // is read from.
  crystalMoisture_ = crystallization_ ? crystallization_->getMoisturePercent() : kNotGiven;
  // A component table takes the record's place; the moisture read from the record stays.
  if (auto table = readComponentRecord(*this, stepID, findContinuousGroup(kCrystallizerComponentGroup, -1)))
    crystallization_ = std::move(table);
}

// The two flags ask the frame to warn once when the source offered several feeds, and to prepare
// the charges before the lambda passes them to the model.
int ContinuousCrystallization::simulate(int batch) {
  return simulateContinuous(batch, true, true, [this](const Stream& feed) -> std::unique_ptr<ContinuousModel> {
    // The cast gives null when the source list has no current unit.
    auto model = std::make_unique<ContinuousCrystallizeModel>(dynamic_cast<EquipmentUnit*>(getCurrentUnit()));
    model->setFeedStream(feed, feedRate_, feedRateUnit_);
    model->setFeedSpecifications(charges_);
    // Without a record the model gets empty lists, and its crystallize step then names no
    // components to the submodel.
    if (crystallization_)
      model->setComponents(crystallization_->getComponents(), crystallization_->getValueList100047());
    else
      model->setComponents(Array<PureComponent>(), Array<double>());
    model->setCrystalDestination(outletDestinationOf(crystalOutlet_.get()));
    model->setCrystalStreamData(outletStreamDataOf(crystalOutlet_.get()));
    // A moisture that was not given may be passed as it is: the setter ignores 1e35, and the run
    // then reports 0 percent as a default.
    model->setPercentMoisture(crystalMoisture_);
    model->setMotherLiquorDestination(outletDestinationOf(motherLiquorOutlet_.get()));
    model->setMotherLiquorStreamData(outletStreamDataOf(motherLiquorOutlet_.get()));
    model->run();
    return model;
  });
}

}  // namespace bw
