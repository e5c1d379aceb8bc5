/*
 * Carries the settings of one material transfer, from its database group or from a stream label
 * and a destination. Values arrive in the user's units and stay so until convertToInternalUnits
 * replaces them in place. Copying, assignment and clearing share copyFrom, so they treat the
 * members alike. The refresh functions bring the stored contents up to date from the units the
 * transfer points at, one unit and one contents slot at a time.
 */
#include "operations/framework/TransferSpec.h"

#include "database/FieldDataSet.h"
#include "database/TextOptions.h"
#include "foundation/NumericHelpers.h"
#include "foundation/TextHelpers.h"
#include "foundation/UnitsOfMeasure.h"
#include "operations/framework/ChargeSpec.h"
#include "operations/framework/FieldReaders.h"
#include "operations/framework/Operation.h"

namespace bw {

namespace {

// Zero is kept as it is, since a unit with an offset, such as a temperature, could turn it into
// another number. The zeros passed on are the molecular weight and density, so no material
// properties take part in this conversion.
void convertNonZero(double* value, const std::string& unit) {
  if (*value != 0) *value = convertUserToInternalUnits(unit, *value, 0, 0);
}

}  // namespace

// Gives the members their initial values; clear() copies from an object built this way.
TransferSpec::TransferSpec() = default;

// Each call hands one field ID and the member that receives it to a reader. A value and its unit
// text are read in one call, so that they come from the same field.
TransferSpec::TransferSpec(Operation* operation, long stepID, long groupID) : groupID_(groupID) {
  CFieldDataSet* set = CFieldDataSet::Instance();
  readFieldValue(100068, &transferTime_, set, stepID, groupID, true);
  readFieldValue(100145, &startDelay_, set, stepID, groupID);
  readFieldValueWithUnit(100004, &amount_, &amountUnit_, set, stepID, groupID);
  readFieldValueWithUnit(100406, &quantity100406_, &unit100406_, set, stepID, groupID, true);
  readFieldValueWithUnit(100273, &value100273_, &unit100273_, set, stepID, groupID);
  readFieldText(100186, &phase_, set, stepID, groupID);
  readFieldValueWithUnit(100018, &flowRate_, &flowRateUnit_, set, stepID, groupID);
  readFieldFlag(100017, &flag100017_, set, stepID, groupID);
  readFieldEquipment(100078, &passThroughUnits_, operation, set, stepID, groupID);
  readFieldEquipment(100054, &units100054_, operation, set, stepID, groupID);
  readFieldEquipment(100012, &units100012_, operation, set, stepID, groupID);
  readFieldEquipment(100069, &destinationUnits_, operation, set, stepID, groupID);
  readFieldEquipment(100019, &sourceUnits_, operation, set, stepID, groupID);
  readFieldEquipment(100134, &filterUnits_, operation, set, stepID, groupID);
  readFieldEquipment(100005, &secondFilterUnits_, operation, set, stepID, groupID);
  readFieldValue(100061, &value100061_, set, stepID, groupID);
  readFieldValue(100049, &cakeSolidsPercent_, set, stepID, groupID, true);
  readFieldValue(100048, &cakeMoisturePercent_, set, stepID, groupID, true);
  readFieldText(100091, &companyCode_, set, stepID, groupID);
  readFieldText(100043, &text100043_, set, stepID, groupID);
  readFieldLong(100092, &streamCategoryID_, set, stepID, groupID);
  readFieldText(100033, &streamLabel_, set, stepID, groupID);
  readFieldFlag(100399, &flag100399_, set, stepID, groupID);
  readFieldEquipment(100023, &heatExchangerUnits_, operation, set, stepID, groupID);
  readFieldText(100114, &flowArrangement_, set, stepID, groupID);
  readFieldValue(100046, &heatExchangerOutletTemperature_, set, stepID, groupID, true);

  // These are read into locals because Utility takes them all in its constructor, and whether one
  // is built depends on the material ID.
  long materialID = kMissingId;
  long optionCode = kMissingId;
  double flowRate = kNotGiven;
  std::string flowRateUnit;
  double supplyTemperature = kNotGiven;
  double returnTemperature = kNotGiven;
  readFieldLong(100090, &materialID, set, stepID, groupID);
  readFieldLong(100181, &optionCode, set, stepID, groupID);
  readFieldValueWithUnit(100411, &flowRate, &flowRateUnit, set, stepID, groupID, true);
  readFieldValue(100410, &supplyTemperature, set, stepID, groupID, true);
  readFieldValue(100412, &returnTemperature, set, stepID, groupID, true);
  // The material ID decides alone: without it utility_ stays null and the other utility values
  // just read are dropped.
  if (materialID != kMissingId)
    utility_ = std::make_unique<Utility>(materialID, static_cast<int>(optionCode), flowRate, flowRateUnit,
                                         supplyTemperature, returnTemperature, kNotGiven, kNotGiven);
}

// Nothing is read from the database fields here, so amounts, times and the group ID keep their
// initial values. The destination is looked up only with both an operation and a known ID;
// otherwise the list of destination units stays empty.
TransferSpec::TransferSpec(Operation* operation, const std::string& streamLabel, long streamCategoryID,
                           long destinationID, const std::string& companyCode) {
  if (operation && destinationID != kMissingId) destinationUnits_ = operation->getEquipmentUnits(destinationID, "Batch");
  companyCode_ = companyCode;
  streamCategoryID_ = streamCategoryID;
  streamLabel_ = streamLabel;
}

// The members are first set to their initial values and then overwritten by copyFrom.
TransferSpec::TransferSpec(const TransferSpec& other) { copyFrom(other); }

TransferSpec& TransferSpec::operator=(const TransferSpec& other) {
  if (this != &other) copyFrom(other);
  return *this;
}

TransferSpec::~TransferSpec() = default;

// The members are listed by hand because utility_ is a unique_ptr, which rules out a memberwise
// copy. A member added to the class must be added here too, or copies, assignments and clear()
// will miss it.
void TransferSpec::copyFrom(const TransferSpec& other) {
  groupID_ = other.groupID_;
  amount_ = other.amount_;
  amountUnit_ = other.amountUnit_;
  phase_ = other.phase_;
  companyCode_ = other.companyCode_;
  destinationContents_ = other.destinationContents_;
  secondContents_ = other.secondContents_;
  passThroughContents_ = other.passThroughContents_;
  flag100017_ = other.flag100017_;
  flowRate_ = other.flowRate_;
  flowRateUnit_ = other.flowRateUnit_;
  quantity100406_ = other.quantity100406_;
  unit100406_ = other.unit100406_;
  units100012_ = other.units100012_;
  sourceUnits_ = other.sourceUnits_;
  units100054_ = other.units100054_;
  destinationUnits_ = other.destinationUnits_;
  passThroughUnits_ = other.passThroughUnits_;
  text100043_ = other.text100043_;
  streamCategoryID_ = other.streamCategoryID_;
  transferTime_ = other.transferTime_;
  streamLabel_ = other.streamLabel_;
  value100273_ = other.value100273_;
  unit100273_ = other.unit100273_;
  flag100399_ = other.flag100399_;
  filterUnits_ = other.filterUnits_;
  secondFilterUnits_ = other.secondFilterUnits_;
  filterContents_ = other.filterContents_;
  secondFilterContents_ = other.secondFilterContents_;
  value100061_ = other.value100061_;
  cakeSolidsPercent_ = other.cakeSolidsPercent_;
  cakeMoisturePercent_ = other.cakeMoisturePercent_;
  startDelay_ = other.startDelay_;
  heatExchangerUnits_ = other.heatExchangerUnits_;
  // Each spec owns its own Utility, so the object is duplicated rather than shared, and a null one
  // stays null.
  utility_ = other.utility_ ? std::make_unique<Utility>(*other.utility_) : nullptr;
  flowArrangement_ = other.flowArrangement_;
  heatExchangerOutletTemperature_ = other.heatExchangerOutletTemperature_;
}

// Resets the group ID and drops the utility along with the other members, since everything
// copyFrom lists is taken from a fresh object.
void TransferSpec::clear() { copyFrom(TransferSpec()); }

// Call this once per set of values. The numbers are replaced but the unit texts stay, so a second
// call would convert again: a unit with a factor of 1000 would be applied twice. An empty unit
// text leaves its number alone, and quantity100406_ is not touched.
void TransferSpec::convertToInternalUnits() {
  if (!amountUnit_.empty()) convertNonZero(&amount_, amountUnit_);
  if (!unit100273_.empty()) convertNonZero(&value100273_, unit100273_);
  if (!flowRateUnit_.empty()) convertNonZero(&flowRate_, flowRateUnit_);
}

// A percentage is relative to the source and must not grow with the batch: with a factor of 2, 50
// percent stays 50 while an amount of 10 becomes 20. kNotGiven is left out because later tests
// compare for exactly that value, and a multiple of it would pass as a real amount. Flow rate and
// times are not scaled.
void TransferSpec::scale(double factor) {
  if (amount_ != kNotGiven && !equalsIgnoreCase(amountUnit_, "percent")) amount_ *= factor;
  if (value100273_ != kNotGiven) value100273_ *= factor;
}

// A blank phase is the first liquid.
PHASE TransferSpec::getPhase() const { return phaseOfOption(phase_).value_or(LIQUID1); }

// Each call updates a contents slot of its own, so no call needs the result of the one before. A
// null spec is accepted, as the shared helper returns at once.
void refreshTransferSpecContents(TransferSpec* spec) {
  refreshTransferContents100134(spec);
  refreshTransferContents100005(spec);
  refreshTransferContents100078(spec);
  refreshTransferDestinationContents(spec);
}

namespace {

// The member pointers let one body serve all four refreshes. The unit getter and the contents
// accessors passed in must belong together, or one unit's state would be written into another's
// slot. Without a spec or a unit the stored contents stay as they were.
void refresh(TransferSpec* spec, IEquipmentUnit* (TransferSpec::*unitOf)() const,
             Contents (TransferSpec::*get)() const, void (TransferSpec::*set)(const Contents&)) {
  if (!spec || !(spec->*unitOf)()) return;
  // The getter returns by value, so the update works on a copy that has to be written back through
  // the setter.
  Contents contents = (spec->*get)();
  setContentsFromUnit((spec->*unitOf)(), contents);
  (spec->*set)(contents);
}

}  // namespace

void refreshTransferContents100134(TransferSpec* spec) {
  refresh(spec, &TransferSpec::getFirstUnit100134, &TransferSpec::getFourthContents, &TransferSpec::setFourthContents);
}

void refreshTransferContents100005(TransferSpec* spec) {
  refresh(spec, &TransferSpec::getFirstUnit100005, &TransferSpec::getFifthContents, &TransferSpec::setFifthContents);
}

void refreshTransferContents100078(TransferSpec* spec) {
  refresh(spec, &TransferSpec::getFirstUnit100078, &TransferSpec::getThirdContents, &TransferSpec::setThirdContents);
}

// The destination's state lives in the first contents slot; the units of 100078, 100134 and 100005
// use the third, fourth and fifth.
void refreshTransferDestinationContents(TransferSpec* spec) {
  refresh(spec, &TransferSpec::getDestinationUnit, &TransferSpec::getFirstContents, &TransferSpec::setFirstContents);
}

}  // namespace bw
