/*
 * Reads the settings of a continuous filter and runs one ContinuousFilterModel per simulation.
 * readData has to come first, since the model is filled from the members it sets. simulate leaves
 * the feed to simulateContinuous, which builds the stream and then calls back to have the model
 * made, filled and run.
 */
#include "operations/continuous/ContFilter.h"

#include "database/FieldDataSet.h"
#include "database/GroupDataSet.h"
#include "database/OperationComponentSpec.h"
#include "equipment/EquipmentUnit.h"
#include "foundation/Stream.h"
#include "operations/continuous/ContinuousFilterModel.h"
#include "operations/continuous/ContinuousRecords.h"
#include "operations/framework/TransferSpec.h"
#include "submodels/material/ColumnHelpers.h"

namespace bw {

namespace {

constexpr long kFilterDataGroup = 200061;
constexpr long kFilterSeparationGroup = 200158;
constexpr long kFilterComponentGroup = 200001;
constexpr long kFilterOutletGroup = 200009;
// Both outlets are groups of type 200009, so only the index tells the mother liquor from the cake.
constexpr long kFilterMotherLiquorIndex = 300019;
constexpr long kFilterCakeIndex = 300018;

}  // namespace

ContFilter::ContFilter(long operationID, const std::string& label, IUnitProcedure* owner)
    : ContOperation(operationID, label, owner) {}

ContFilter::~ContFilter() = default;

void ContFilter::readData(dao::Database*) {
  const long stepID = getStepId();
  // With true the data counts as valid only when both a source and a process unit are found.
  readContinuousUnits(kFilterDataGroup, true);
  motherLiquorOutlet_ =
      readOutletRecord(*this, stepID, findContinuousGroup(kFilterOutletGroup, kFilterMotherLiquorIndex));
  cakeOutlet_ = readOutletRecord(*this, stepID, findContinuousGroup(kFilterOutletGroup, kFilterCakeIndex));
  // The component table replaces the record's table; the record keeps its cake settings.
  separation_ = readCakeTableRecord(*this, stepID, findContinuousGroup(kFilterSeparationGroup, -1),
                                    findContinuousGroup(kFilterComponentGroup, -1));
  readFeedStreamSpec();
  readCellPhaseSettings(stepID, singleGroup(kCellPhaseGroupType, -1), CFieldDataSet::Instance(), cellPhaseNames_,
                        cellPhasePercents_);
}

int ContFilter::simulate(int batch) {
  return simulateContinuous(batch, true, true, [this](const Stream& feed) -> std::unique_ptr<ContinuousModel> {
    auto model = std::make_unique<ContinuousFilterModel>(dynamic_cast<EquipmentUnit*>(getCurrentUnit()));
    // The feed already carries its mole flow. The rate passed beside it is the one read, so it is
    // still kNotGiven when the operation default stood in.
    model->setFeedStream(feed, feedRate_, feedRateUnit_);
    model->setCakeDestination(outletDestinationOf(cakeOutlet_.get()));
    model->setCakeStreamData(outletStreamDataOf(cakeOutlet_.get()));
    // Without a separation record the model keeps its own solids, component and moisture settings.
    if (separation_) {
      model->setPercentSolidsSeparated(separation_->getValue100049());
      model->setComponents(separation_->getComponents(), separation_->getValueList100047());
      model->setPercentMoisture(separation_->getMoisturePercent());
    }
    model->setMotherLiquorDestination(outletDestinationOf(motherLiquorOutlet_.get()));
    model->setMotherLiquorStreamData(outletStreamDataOf(motherLiquorOutlet_.get()));
    model->setCellPhases(cellPhaseNames_, cellPhasePercents_);
    // The run comes after the last setter, and the caller receives a model that has already run.
    model->run();
    return model;
  });
}

}  // namespace bw
