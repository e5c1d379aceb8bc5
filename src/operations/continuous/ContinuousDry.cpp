/*
 * Turns the database records of a drying step into a configured dryer model and runs it. readData
 * fills the members from the step's data groups, and simulate later copies them into a new
 * ContinuousDryModel inside the callback it hands to simulateContinuous. So readData has to come
 * first, and the members are the only link between the two. Optional records are held as pointers,
 * and simulate tests each one before passing its values on.
 */
#include "operations/continuous/ContinuousDry.h"

#include <vector>

#include "database/FieldDataSet.h"
#include "database/GroupDataSet.h"
#include "database/OperationComponentSpec.h"
#include "equipment/BatchEquipmentUnit.h"
#include "equipment/EquipmentUnit.h"
#include "equipment/Utility.h"
#include "foundation/NumericHelpers.h"
#include "foundation/Stream.h"
#include "operations/continuous/ContinuousDryModel.h"
#include "operations/continuous/ContinuousRecords.h"
#include "operations/framework/FieldReaders.h"
#include "operations/framework/TransferSpec.h"

namespace bw {

namespace {

// Group numbers pick a kind of record and index numbers pick one record within it: the cake,
// exhaust and feed outlets share group 200009 and differ only by index.
constexpr long kDryerDataGroup = 200059;
constexpr long kGroupNotHeld = 10001451;
constexpr long kDryerOutletGroup = 200009;
constexpr long kDryerCakeIndex = 300018;
constexpr long kDryerExhaustIndex = 300025;
constexpr long kDryerFeedIndex = 300032;
constexpr long kDryerCondenserGroup = 200031;
constexpr long kDryerUtilityGroup = 200011;
constexpr long kDryerCoolingIndex = 300015;
constexpr long kDryerCakeTableGroup = 200158;
constexpr long kDryerComponentGroup = 200001;

}  // namespace

ContinuousDry::ContinuousDry(long operationID, const std::string& label, IUnitProcedure* owner)
    : ContOperation(operationID, label, owner) {}

ContinuousDry::~ContinuousDry() = default;

// Scans the outlet records of group 200009 and keeps the smallest index that is not reserved. With
// indexes 300018, 300040 and 300027, the first is skipped, 300040 is taken, then 300027 replaces
// it.
long ContinuousDry::findReceiverGroup() const {
  // The lowest index decides, not the order of the rows: the cake's, the exhaust's and the
  // feed's records never double as the receiver's.
  long found = kMissingId;
  // This 0 is not a real minimum: the test for kMissingId below lets the first candidate in, since
  // no positive index would be less than 0.
  long lowestIndex = 0;
  for (const ListedGroup& group : groupsOfType(kDryerOutletGroup)) {
    const long index = group.groupIndex;
    if (index == kDryerCakeIndex || index == kDryerExhaustIndex || index == kDryerFeedIndex) continue;
    if (found == kMissingId || index < lowestIndex) {
      found = group.groupID;
      lowestIndex = index;
    }
  }
  return found;
}

// Values are reset before their groups are looked up, so a second read without a group does not
// keep figures from the first.
void ContinuousDry::readData(dao::Database*) {
  const long stepID = getStepId();
  CFieldDataSet* fields = CFieldDataSet::Instance();
  // The two "not given" marks differ: 0 for the dryer's values, kNotGiven for the condenser's.
  dryingTemperature_ = dryerPressure_ = 0;
  condenserPressure_ = condenserTemperature_ = kNotGiven;
  if (const long group = readContinuousUnits(kDryerDataGroup, true); group != kMissingId) {
    readFieldValue(100065, &dryingTemperature_, fields, stepID, group);
    readFieldValue(100051, &dryerPressure_, fields, stepID, group);
  }
  readFeedStreamSpec();
  const long receiver = findReceiverGroup();
  // A missing receiver is noted and reading goes on; simulate then sets no receiver contents.
  if (receiver == kMissingId)
    noteDataFault(kGroupNotHeld, std::to_string(kDryerOutletGroup), "the condensate's outlet record",
                  "no receiver: the condensate leaves the plant", false);
  receiverRecord_ = readOutletRecord(*this, stepID, receiver);
  cakeOutlet_ = readOutletRecord(*this, stepID, findContinuousGroup(kDryerOutletGroup, kDryerCakeIndex));
  condenserUnits_ = EquipmentUnitList();
  condenserSideUnits_ = EquipmentUnitList();
  if (const long group = findContinuousGroup(kDryerCondenserGroup, -1); group != kMissingId) {
    // A row of -999999999 leaves the list without a current unit.
    readFieldEquipment(100012, &condenserUnits_, this, fields, stepID, group);
    readFieldEquipment(100088, &condenserSideUnits_, this, fields, stepID, group);
    readFieldValue(100051, &condenserPressure_, fields, stepID, group, true);
    readFieldValue(100046, &condenserTemperature_, fields, stepID, group, true);
  }
  // The utility is read only when the condenser list has a current unit, so the list must be
  // filled before this point; otherwise the pointer stays null.
  coolingUtility_.reset();
  if (condenserUnits_.getCurrentUnit())
    coolingUtility_ = readUtilityRecord(stepID, findContinuousGroup(kDryerUtilityGroup, kDryerCoolingIndex));
  exhaustOutlet_ = readOutletRecord(*this, stepID, findContinuousGroup(kDryerOutletGroup, kDryerExhaustIndex));
  cakeTable_ = readCakeTableRecord(*this, stepID, findContinuousGroup(kDryerCakeTableGroup, -1),
                                   findContinuousGroup(kDryerComponentGroup, -1));
}

// Builds the starting contents that the model later adds the condensate to. Only a unit of type
// "Batch" brings earlier contents; for others, or a null unit, they start empty.
Contents ContinuousDry::receiverContentsOf(IEquipmentUnit* receiver) const {
  Contents contents;
  auto* unit = dynamic_cast<EquipmentUnit*>(receiver);
  // A batch receiver without a use yet starts empty; it is still the receiver.
  if (auto* batchUnit = dynamic_cast<BatchEquipmentUnit*>(unit); batchUnit && batchUnit->getUnitType() == "Batch") {
    if (const Contents* atStart = batchUnit->getLastContentsAtStart()) contents = *atStart;
  }
  // Set after the copy above, which would overwrite it. The model finds the receiver again through
  // this unit.
  contents.setEquipmentUnit(receiver);
  return contents;
}

int ContinuousDry::simulate(int batch) {
  // The callback builds, fills and runs one model for the feed it is given, then hands over
  // ownership of it.
  return simulateContinuous(batch, true, false, [this](const Stream& feed) -> std::unique_ptr<ContinuousModel> {
    auto model = std::make_unique<ContinuousDryModel>(dynamic_cast<EquipmentUnit*>(getCurrentUnit()));
    model->setFeedStream(feed, feedRate_, feedRateUnit_);
    if (receiverRecord_) {
      if (IEquipmentUnit* receiver = outletDestinationOf(receiverRecord_.get()))
        model->setReceiverContents(receiverContentsOf(receiver));
      model->setExhaustStreamData(outletStreamDataOf(receiverRecord_.get()));
    }
    if (cakeOutlet_) {
      model->setCakeDestination(outletDestinationOf(cakeOutlet_.get()));
      model->setCakeStreamData(outletStreamDataOf(cakeOutlet_.get()));
    }
    if (cakeTable_) {
      model->setMoisturePercent(cakeTable_->getMoisturePercent());
      model->setCakeTable(cakeTable_->getComponents(), cakeTable_->getValueList100047());
    }
    model->setDryingTemperature(dryingTemperature_);
    // This block follows the receiver's, so where both records exist the exhaust record's stream
    // data are the last ones set.
    if (exhaustOutlet_) {
      model->setExhaustDestination(outletDestinationOf(exhaustOutlet_.get()));
      model->setExhaustStreamData(outletStreamDataOf(exhaustOutlet_.get()));
    }
    // Without a condenser unit none of the condenser settings reach the model, even if a pressure
    // or temperature was read.
    if (auto* condenser = dynamic_cast<EquipmentUnit*>(condenserUnits_.getCurrentUnit())) {
      model->setCondenserUnit(condenser);
      model->setCoolingUtility(coolingUtility_.get());
      model->setCondenserTemperature(condenserTemperature_);
      model->setCondenserPressure(condenserPressure_);
    }
    // All inputs must be set before this call, because the streams and duties are worked out here.
    model->run();
    return model;
  });
}

}  // namespace bw
