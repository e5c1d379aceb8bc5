/*
 * Turns the stored records of an extraction operation into a run of ContinuousExtractModel.
 * readData fills the outlets and the split table, and simulate hands them to a new model inside
 * the callback given to simulateContinuous, so readData has to come first. An outlet or table that
 * was not found stays null and its setters are skipped, which leaves the model's own defaults in
 * force.
 */
#include "operations/continuous/ContinuousExtract.h"

#include "database/OperationComponentSpec.h"
#include "equipment/EquipmentUnit.h"
#include "foundation/neighbours.h"
#include "foundation/Stream.h"
#include "operations/continuous/ContinuousExtractModel.h"
#include "operations/continuous/ContinuousRecords.h"
#include "operations/framework/TransferSpec.h"
#include "recipe/Step.h"

namespace bw {

namespace {

constexpr long kExtractorDataGroup = 200060;
constexpr long kExtractorSplitGroup = 200001;
// Both outlets lie in groups of this one type, so the index is what tells bottom (300023) from top
// (300022).
constexpr long kExtractorOutletGroup = 200009;
constexpr long kExtractorBottomIndex = 300023;
constexpr long kExtractorTopIndex = 300022;

}  // namespace

ContinuousExtract::ContinuousExtract(long operationID, const std::string& label, IUnitProcedure* owner)
    : ContinuousExtract(operationID, label, owner, kExtractorDataGroup) {}

// The group type is kept because readData, not the constructor, looks the units up; the public
// constructor delegates here with 200060.
ContinuousExtract::ContinuousExtract(long operationID, const std::string& label, IUnitProcedure* owner,
                                     long unitsGroupType)
    : ContOperation(operationID, label, owner), unitsGroupType_(unitsGroupType) {}

ContinuousExtract::~ContinuousExtract() = default;

void ContinuousExtract::readData(dao::Database*) {
  const long stepID = getStepId();
  readContinuousUnits(unitsGroupType_, true);
  readFeedSpecifications();
  readFeedStreamSpec();
  bottomOutlet_ = readOutletRecord(*this, stepID, findContinuousGroup(kExtractorOutletGroup, kExtractorBottomIndex));
  topOutlet_ = readOutletRecord(*this, stepID, findContinuousGroup(kExtractorOutletGroup, kExtractorTopIndex));
  splitTable_ = readComponentRecord(*this, stepID, findContinuousGroup(kExtractorSplitGroup, -1), {100047, 100050});
  if (auto* step = dynamic_cast<Step*>(getStep())) step->addScalableOperation(this);
}

int ContinuousExtract::simulate(int batch) {
  return simulateContinuous(batch, true, true, [this, batch](const Stream& feed) -> std::unique_ptr<ContinuousModel> {
    auto model = std::make_unique<ContinuousExtractModel>(dynamic_cast<EquipmentUnit*>(getCurrentUnit()));
    model->setFeedStream(feed, feedRate_, feedRateUnit_);
    model->setFeedSpecifications(charges_);
    if (bottomOutlet_) {
      model->setBottomDestination(outletDestinationOf(bottomOutlet_.get()));
      model->setBottomStreamData(outletStreamDataOf(bottomOutlet_.get()));
    }
    if (splitTable_) {
      model->setComponentTable(splitTable_->getComponents(), splitTable_->getTextList100050(),
                               splitTable_->getValueList100047());
      model->setDefaultLayer(splitTable_->getText100099());
      // A label makes the model split by this stream and leave the component table unused. The
      // lookup is per batch, and a null result is still passed on so that the model can report it.
      const std::string label = splitTable_->getText100265();
      if (!label.empty()) {
        IStep* step = getStep();
        model->setLayerStream(label, splitTable_->getText100266(), step ? step->findStream(batch, label) : nullptr);
      }
    }
    if (topOutlet_) {
      model->setTopDestination(outletDestinationOf(topOutlet_.get()));
      model->setTopStreamData(outletStreamDataOf(topOutlet_.get()));
    }
    model->run();
    return model;
  });
}

}  // namespace bw
