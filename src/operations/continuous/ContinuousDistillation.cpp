/*
 * Reads the still's records into members and, for each simulated batch, copies them into a
 * ContinuousDistillationModel and runs it. Absent values travel as the not-given marker or as null
 * pointers, and the model chooses the defaults, so none are filled in here. The base class's frame
 * builds the feed and calls the builder lambda, which relies on readData having run before.
 */
#include "operations/continuous/ContinuousDistillation.h"

#include "database/FieldDataSet.h"
#include "database/OperationComponentSpec.h"
#include "equipment/EquipmentUnit.h"
#include "equipment/Utility.h"
#include "foundation/EquipmentUnitList.h"
#include "foundation/NumericHelpers.h"
#include "foundation/Stream.h"
#include "operations/continuous/ContinuousDistillationModel.h"
#include "operations/continuous/ContinuousRecords.h"
#include "operations/framework/FieldReaders.h"
#include "operations/framework/TransferSpec.h"

namespace bw {

namespace {

constexpr long kStillDataGroup = 200058;
constexpr long kStillSplitGroup = 200001;
constexpr long kStillOutletGroup = 200009;
constexpr long kStillBottomsIndex = 300021;
constexpr long kStillDistillateIndex = 300020;
constexpr long kStillUtilityGroup = 200011;
constexpr long kStillReboilerIndex = 300014;
constexpr long kStillCondenserIndex = 300015;
constexpr long kStillBottomsGroup = 200029;
constexpr long kStillCondenserGroup = 200031;

}  // namespace

ContinuousDistillation::ContinuousDistillation(long operationID, const std::string& label, IUnitProcedure* owner)
    : ContOperation(operationID, label, owner) {}

ContinuousDistillation::~ContinuousDistillation() = default;

void ContinuousDistillation::readData(dao::Database*) {
  const long stepID = getStepId();
  CFieldDataSet* fields = CFieldDataSet::Instance();
  // Cleared first because the reads below are skipped when their group is absent. Without this, a
  // second read would keep the values of the first.
  bottomsTemperature_ = bottomsPressure_ = condenserTemperature_ = condenserPressure_ = refluxRatio_ = kNotGiven;
  const long dataGroup = readContinuousUnits(kStillDataGroup, true);
  // The reflux ratio lies in the same group as the units and the feed rate, so the id found there
  // is used again.
  if (dataGroup != kMissingId) readFieldValue(100062, &refluxRatio_, fields, stepID, dataGroup, true);
  readFeedSpecifications();
  readFeedStreamSpec();
  bottomsOutlet_ = readOutletRecord(*this, stepID, findContinuousGroup(kStillOutletGroup, kStillBottomsIndex));
  distillateOutlet_ =
      readOutletRecord(*this, stepID, findContinuousGroup(kStillOutletGroup, kStillDistillateIndex));
  // The component rows carry two values each: the percent (100047) and the product it refers to
  // (100050).
  split_ = readComponentRecord(*this, stepID, findContinuousGroup(kStillSplitGroup, -1), {100047, 100050});
  reboilerUtility_ = readUtilityRecord(stepID, findContinuousGroup(kStillUtilityGroup, kStillReboilerIndex));
  condenserUtility_ = readUtilityRecord(stepID, findContinuousGroup(kStillUtilityGroup, kStillCondenserIndex));
  if (const long group = findContinuousGroup(kStillBottomsGroup, -1); group != kMissingId) {
    readFieldValue(100065, &bottomsTemperature_, fields, stepID, group, true);
    readFieldValue(100051, &bottomsPressure_, fields, stepID, group, true);
  }
  // Cleared for the same reason as the conditions: without a condenser group nothing below would
  // set it.
  condenserUnit_ = nullptr;
  if (const long group = findContinuousGroup(kStillCondenserGroup, -1); group != kMissingId) {
    readFieldValue(100046, &condenserTemperature_, fields, stepID, group, true);
    readFieldValue(100051, &condenserPressure_, fields, stepID, group, true);
    // The list lasts only for this block. What stays is a pointer to its current unit, null when
    // the list is empty, and this class does not own it.
    EquipmentUnitList condensers;
    readFieldEquipment(100012, &condensers, this, fields, stepID, group);
    condenserUnit_ = dynamic_cast<EquipmentUnit*>(condensers.getCurrentUnit());
  }
}

// The frame warns once about several candidate feeds and prepares the charges before the lambda
// runs. The batch number is captured because the named stream is looked up for that batch.
int ContinuousDistillation::simulate(int batch) {
  return simulateContinuous(batch, true, true, [this, batch](const Stream& feed) -> std::unique_ptr<ContinuousModel> {
    auto model = std::make_unique<ContinuousDistillationModel>(dynamic_cast<EquipmentUnit*>(getCurrentUnit()));
    model->setProcessUnit(dynamic_cast<EquipmentUnit*>(getProcessingUnit()));
    model->setBatchNumber(batch);
    model->setFeedStream(feed, feedRate_, feedRateUnit_);
    model->setFeedSpecifications(charges_);
    if (split_) {
      model->setComponentTable(split_->getComponents(), split_->getTextList100050(), split_->getValueList100047());
      model->setDefaultProduct(split_->getText100099());
      // A stream label overrides the component table: the model tests the label first and then
      // leaves the rows unused.
      if (!split_->getText100265().empty()) {
        const IStep* step = getStep();
        // A null stream is passed on together with its label. The model then reports it and sends
        // the whole feed to the distillate, rather than going back to the table.
        model->setNamedStream(split_->getText100265(), split_->getText100266(),
                              step ? step->findStream(batch, split_->getText100265()) : nullptr);
      }
    }
    model->setBottomsOutlet(outletDestinationOf(bottomsOutlet_.get()), outletStreamDataOf(bottomsOutlet_.get()));
    // Temperatures and pressures may still be 1e35 here. The model's setters drop such values, and
    // the run settles them from the feed or from each other.
    model->setBottomsTemperature(bottomsTemperature_);
    model->setBottomsPressure(bottomsPressure_);
    // The model makes its own copy, so this operation keeps ownership of the record.
    model->setReboilerUtility(reboilerUtility_.get());
    model->setDistillateOutlet(outletDestinationOf(distillateOutlet_.get()),
                               outletStreamDataOf(distillateOutlet_.get()));
    model->setCondenserUnit(condenserUnit_);
    model->setCondenserTemperature(condenserTemperature_);
    model->setCondenserPressure(condenserPressure_);
    model->setCondenserUtility(condenserUtility_.get());
    model->setRefluxRatio(refluxRatio_);
    // Everything has to be set by now, since the run reads the settings and the returned model
    // already holds its results.
    model->run();
    return model;
  });
}

}  // namespace bw
