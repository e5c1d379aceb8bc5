/*
 * Fills a service description from one parameter group through the shared field set. The unit,
 * times and identity are not read here: they arrive later through the setters.
 */
#include "operations/framework/EquipmentServiceSpec.h"

#include "database/FieldDataSet.h"
#include "equipment/EquipmentUnit.h"
#include "operations/framework/FieldReaders.h"

namespace bw {

namespace {

long orZero(long id) { return id == kParameterMissingId ? 0 : id; }

}  // namespace

EquipmentServiceSpec::EquipmentServiceSpec(long stepID, long groupID) {
  CFieldDataSet* set = CFieldDataSet::Instance();
  readFieldText(100181, &serviceText_, set, stepID, groupID);
  // readFieldLong overwrites id on each call, so one local can serve both id fields.
  long id = kParameterMissingId;
  readFieldLong(100041, &id, set, stepID, groupID);
  materialID_ = orZero(id);
  readFieldValueWithUnit(100080, &flowRate_, &flowRateUnit_, set, stepID, groupID);
  readFieldValueWithUnit(100051, &pressure_, &pressureUnit_, set, stepID, groupID);
  id = kParameterMissingId;
  readFieldLong(100054, &id, set, stepID, groupID);
  unitID100054_ = orZero(id);
}

void EquipmentServiceSpec::setStartTime(double time) {
  // A rejected time keeps the earlier value, which is 0 at first. A NaN is rejected too, since NaN
  // >= 0 is false.
  if (time >= 0 && time != kParameterNotGiven) startTime_ = time;
}

void EquipmentServiceSpec::setEndTime(double time) {
  if (time >= 0 && time != kParameterNotGiven) endTime_ = time;
}

long EquipmentServiceSpec::getEquipmentUnitId() const { return unit_ ? unit_->getId() : 0; }

}  // namespace bw
