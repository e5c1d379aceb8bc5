/*
 * Reads one charge of an operation from its parameter group, copies and scales it, and fetches the
 * present contents of the units it draws from. The reading constructor loads the group's rows once
 * through GroupRows and takes the fields one type at a time; the material comes first because
 * amounts and flow rates are converted with its molecular weight and density. Copy construction
 * and assignment share copyFrom. The refresh functions at the end replace a charge's stored
 * contents with those of its unit, through UnitContents.
 */
#include "operations/framework/ChargeSpec.h"

#include "database/FieldDataSet.h"
#include "database/GroupFieldRows.h"
#include "database/MaterialReferences.h"
#include "equipment/BatchEquipmentUnit.h"
#include "equipment/EquipmentUnit.h"
#include "foundation/NumericHelpers.h"
#include "foundation/TextHelpers.h"
#include "foundation/UnitsOfMeasure.h"
#include "operations/framework/Operation.h"
#include "platform/host/MessageSink.h"
#include "platform/dao/FailureLog.h"
#include "properties/CMaterialSet.h"

namespace bw {

namespace {

// The rows of one parameter group, read at once and taken one field type at a time with
// the shared field set's rules.
class GroupRows {
 public:
  // The negative step is ruled out before the cast to unsigned, where it would turn into a huge
  // id. When loading fails, loaded_ stays false and each open answers false.
  GroupRows(Operation* operation, long stepID, long groupID)
      : operation_(operation), groupID_(groupID), rows_(CFieldDataSet::Instance()->getGroupRows()) {
    loaded_ = stepID >= 0 && rows_->load(static_cast<unsigned long>(stepID), groupID);
  }

  // True when the row could be looked up; row() then holds its values (the missing values
  // when the group has none of the type).
  bool open(long fieldTypeID) {
    if (!loaded_) return false;
    row_ = rows_->find(fieldTypeID);
    return row_ != nullptr;
  }
  // Valid only after open has answered true; before the first successful open the pointer is null.
  // Each open that reaches the lookup moves it to another row, so values must be taken before the
  // next field is opened.
  const FieldRowColumns& row() const { return *row_; }

  // 1e35 read as 0; unchanged when the row cannot be looked up.
  void value(long fieldTypeID, double* member) {
    if (open(fieldTypeID)) *member = row_->m_DoubleValue == kNotGiven ? 0.0 : row_->m_DoubleValue;
  }
  // The open row's value is not given, and is read as 0.
  bool notGivenReadAsZero() const { return row_->m_DoubleValue == kNotGiven; }
  // "" when the row cannot be looked up.
  void text(long fieldTypeID, std::string* member) { *member = open(fieldTypeID) ? row_->m_StringValue : ""; }
  // -999999999 when the row cannot be looked up.
  void id(long fieldTypeID, long* member) { *member = open(fieldTypeID) ? row_->m_LongValue : kMissingId; }
  // The text, or `fallback` when it is empty or cannot be looked up.
  std::string textOr(long fieldTypeID, const char* fallback) {
    std::string text;
    // The local string hides the method of the same name, hence the explicit this.
    this->text(fieldTypeID, &text);
    return text.empty() ? fallback : text;
  }
  // The units of the row's id; empty when the row cannot be looked up or names none.
  EquipmentUnitList units(long fieldTypeID) {
    if (!open(fieldTypeID)) return {};
    return unitsOf(fieldTypeID, row_->m_LongValue);
  }
  // The current unit of the row's id; null when the row cannot be looked up.
  EquipmentUnit* unit(long fieldTypeID) {
    if (!open(fieldTypeID)) return nullptr;
    // The row's id may name several units; only the current one is kept, and null comes back if it
    // is not an EquipmentUnit.
    return dynamic_cast<EquipmentUnit*>(unitsOf(fieldTypeID, row_->m_LongValue).getCurrentUnit());
  }
  // A component of the row's id, when a row with an id exists.
  std::unique_ptr<PureComponent> component(long fieldTypeID) {
    if (!open(fieldTypeID) || row_->m_LongValue == kMissingId) return nullptr;
    return std::make_unique<PureComponent>(row_->m_LongValue);
  }

 private:
  EquipmentUnitList unitsOf(long fieldTypeID, long id) {
    // Without an operation there is nothing to resolve ids with, so unit fields stay empty while
    // the plain values are still read.
    if (!operation_ || id == kMissingId) return {};
    return operation_->getFieldEquipmentUnits(fieldTypeID, groupID_, id, operation_->unitKindForField(fieldTypeID));
  }

  Operation* operation_;
  long groupID_;
  GroupFieldRows* rows_;
  bool loaded_ = false;
  const FieldRowColumns* row_ = nullptr;
};

template <class T>
std::unique_ptr<T> copyOf(const std::unique_ptr<T>& source) {
  // Makes a separate object, so two charges never own the same one; null stays null.
  return source ? std::make_unique<T>(*source) : nullptr;
}

EquipmentUnit* holdingUnit(const Contents& contents) { return dynamic_cast<EquipmentUnit*>(contents.getEquipmentUnit()); }

// The setters that ignore "not given".
void setGiven(double& member, double value) {
  if (value != kNotGiven) member = value;
}

}  // namespace

// The material exists from the start, so the reading constructor, which delegates here, can use it
// without a null test.
ChargeSpec::ChargeSpec() : material_(std::make_unique<Material>()) {}

ChargeSpec::ChargeSpec(Operation* operation, long stepID, long groupID, long /*ignored*/, double pressure)
    : ChargeSpec() {
  groupID_ = groupID;
  GroupRows rows(operation, stepID, groupID);

  rows.value(100068, &chargeTime_);
  // Material 0 names none, as no row does: a charge that needs one is refused by its check.
  if (rows.open(100041) && rows.row().m_LongValue != kMissingId && rows.row().m_LongValue != 0) {
    materialID_ = rows.row().m_LongValue;
    material_->createFromMaterialID(materialID_, stepID);
    // A charge of a material nobody knows would take whatever the vessel holds instead.
    std::string fault = materialReferenceFault(materialID_, MaterialKind::Any, true);
    // The class is read only if the reference check found no fault. The call has a second effect:
    // it fills materialClass_.
    if (fault.empty() && !readMaterialClass(materialID_)) fault = "which names no material";
    if (!fault.empty() && operation) operation->noteBadReference(100041, groupID, materialID_, fault);
  }
  // Taken after the material is loaded. Without a positive molecular weight, the amount and flow
  // rate below keep the number as entered, beside the unit as entered.
  const double mw = material_->getMolecularWeight();
  if (rows.open(100004)) {
    // An amount that is not given becomes 0 and leaves amountUnit_ untouched, so no unit is taken
    // from such a row.
    if (rows.notGivenReadAsZero()) {
      amount_ = 0;
    } else {
      amount_ = mw > 0 ? convertUserToInternalUnits(rows.row().m_UOM, rows.row().m_DoubleValue, mw, material_->getDensity())
                       : rows.row().m_DoubleValue;
      amountUnit_ = rows.row().m_UOM;
    }
    // Both pairs start equal. They can part later, because setAmount and setSpecifiedAmount each
    // change only their own member.
    specifiedAmount_ = amount_;
    specifiedAmountUnit_ = amountUnit_;
  }
  rows.value(100271, &columnVolumes_);
  if (rows.open(100018)) {
    if (rows.notGivenReadAsZero()) {
      flowRate_ = 0;
    } else {
      // A pressure of 0 means none was given, and the material's own density is used; otherwise
      // the density is taken at that pressure and the material's temperature.
      const double density =
          pressure != 0 ? material_->getDensity(material_->getTemperature(), pressure) : material_->getDensity();
      flowRate_ = mw > 0 ? convertUserToInternalUnits(rows.row().m_UOM, rows.row().m_DoubleValue, mw, density) : rows.row().m_DoubleValue;
      flowRateUnit_ = rows.row().m_UOM;
    }
    specifiedFlowRate_ = flowRate_;
    specifiedFlowRateUnit_ = flowRateUnit_;
  }
  rows.value(100183, &columnLoadingRate_);
  rows.value(100281, &columnLinearVelocity_);
  if (rows.open(100165)) {
    // Read raw, so a value not given stays 1e35 here instead of becoming 0. A unit in this row
    // also makes scale leave the charge alone.
    sourceQuantity_ = rows.row().m_DoubleValue;
    sourceQuantityUnit_ = rows.row().m_UOM;
  }
  if (rows.open(100245)) number100245_ = rows.row().m_DoubleValue;
  rows.text(100246, &text100246_);
  rows.text(100263, &text100263_);
  rows.text(100264, &text100264_);
  rows.value(100123, &portionInterval_);
  targetBasis_ = rows.textOr(100060, "Vessel Contents");
  rows.text(100114, &flowArrangement_);
  sourceUnits_ = rows.units(100019);
  heatExchangerUnit_ = rows.unit(100023);
  // For this and the other contents members only the unit is set here; the getters find it again
  // through holdingUnit, and the refresh functions can fill in the material.
  passThroughContents_.setEquipmentUnit(rows.unit(100078));
  sourceContents_.setEquipmentUnit(rows.unit(100117));
  unit100054_ = rows.unit(100054);
  unit100069_ = rows.unit(100069);
  filterContents_.setEquipmentUnit(rows.unit(100134));
  secondFilterContents_.setEquipmentUnit(rows.unit(100005));
  // The two cake percents bypass value(), so a row without a number gives 1e35 and not 0.
  if (rows.open(100049)) cakeSolidsPercent_ = rows.row().m_DoubleValue;
  if (rows.open(100048)) cakeMoisturePercent_ = rows.row().m_DoubleValue;
  rows.value(100061, &portionLeadTime_);
  rows.text(100091, &companyCode_);
  rows.text(100043, &text100043_);
  rows.id(100092, &streamCategoryID_);
  rows.text(100033, &streamLabel_);
  rows.value(100145, &startDelay_);
  rows.value(100146, &portionCount_);
  rows.value(100046, &heatExchangerOutletTemperature_);
  // Without a row the member keeps its initial value, whereas text() would set it to an empty
  // string.
  if (rows.open(100166)) sourceStreamName_ = rows.row().m_StringValue;
  keyComponent_ = rows.component(100031);
  // The utility's group id is the value of this row, not the group of the charge itself.
  if (rows.open(100177) && rows.row().m_LongValue != kMissingId) utility_ = std::make_unique<Utility>(stepID, rows.row().m_LongValue);
  amountOption_ = rows.textOr(100197, "As Much As Needed");
  targetComponent_ = rows.component(100267);
  if (rows.open(100196)) {
    if (rows.notGivenReadAsZero()) {
      targetAmount_ = 0;
      targetAmountUnit_.clear();
    } else {
      // Kept in the unit entered, unlike the charge amount: no conversion happens here, so the
      // number is meaningful only together with targetAmountUnit_.
      targetAmount_ = rows.row().m_DoubleValue;
      targetAmountUnit_ = rows.row().m_UOM;
    }
  }
  shortfallRule_ = rows.textOr(100198, "Inventory");
  sourceVesselUnits_ = rows.units(100269);
  // Created even when no material is named, so after this constructor the pointer is never null.
  referenceMaterial_ = std::make_unique<Material>();
  if (rows.open(100270) && rows.row().m_LongValue != kMissingId) referenceMaterial_->createFromMaterialID(rows.row().m_LongValue, stepID);
}

ChargeSpec::ChargeSpec(const ChargeSpec& other) : IChargeSpec(other) { copyFrom(other); }

ChargeSpec& ChargeSpec::operator=(const ChargeSpec& other) {
  if (this != &other) copyFrom(other);
  return *this;
}

ChargeSpec::~ChargeSpec() = default;

// Both the copy constructor and assignment depend on this list, so a member added to the class has
// to be added here or copies will silently lack it. Objects held by unique_ptr are duplicated
// through copyOf; plain unit pointers are copied as they are, so both charges refer to the same
// units.
void ChargeSpec::copyFrom(const ChargeSpec& other) {
  groupID_ = other.groupID_;
  amount_ = other.amount_;
  amountUnit_ = other.amountUnit_;
  columnVolumes_ = other.columnVolumes_;
  specifiedAmount_ = other.specifiedAmount_;
  specifiedAmountUnit_ = other.specifiedAmountUnit_;
  material_ = copyOf(other.material_);
  materialID_ = other.materialID_;
  materialClass_ = other.materialClass_;
  chargeTime_ = other.chargeTime_;
  flowRate_ = other.flowRate_;
  flowRateUnit_ = other.flowRateUnit_;
  specifiedFlowRate_ = other.specifiedFlowRate_;
  specifiedFlowRateUnit_ = other.specifiedFlowRateUnit_;
  columnLoadingRate_ = other.columnLoadingRate_;
  columnLinearVelocity_ = other.columnLinearVelocity_;
  sourceUnits_ = other.sourceUnits_;
  companyCode_ = other.companyCode_;
  streamCategoryID_ = other.streamCategoryID_;
  streamLabel_ = other.streamLabel_;
  text100043_ = other.text100043_;
  sourceKind_ = other.sourceKind_;
  sourceQuantity_ = other.sourceQuantity_;
  sourceQuantityUnit_ = other.sourceQuantityUnit_;
  keyComponent_ = copyOf(other.keyComponent_);
  sourceStreamName_ = other.sourceStreamName_;
  sourceVesselUnits_ = other.sourceVesselUnits_;
  referenceMaterial_ = copyOf(other.referenceMaterial_);
  sourceContents_ = other.sourceContents_;
  amountOption_ = other.amountOption_;
  targetAmount_ = other.targetAmount_;
  targetAmountUnit_ = other.targetAmountUnit_;
  targetComponent_ = copyOf(other.targetComponent_);
  targetBasis_ = other.targetBasis_;
  shortfallRule_ = other.shortfallRule_;
  resolvedMoles_ = other.resolvedMoles_;
  utility_ = copyOf(other.utility_);
  heatExchangerUnit_ = other.heatExchangerUnit_;
  flowArrangement_ = other.flowArrangement_;
  heatExchangerOutletTemperature_ = other.heatExchangerOutletTemperature_;
  filterContents_ = other.filterContents_;
  unit100054_ = other.unit100054_;
  unit100069_ = other.unit100069_;
  passThroughContents_ = other.passThroughContents_;
  secondFilterContents_ = other.secondFilterContents_;
  portionLeadTime_ = other.portionLeadTime_;
  cakeMoisturePercent_ = other.cakeMoisturePercent_;
  cakeSolidsPercent_ = other.cakeSolidsPercent_;
  portionCount_ = other.portionCount_;
  portionInterval_ = other.portionInterval_;
  startDelay_ = other.startDelay_;
  text100263_ = other.text100263_;
  text100264_ = other.text100264_;
  number100245_ = other.number100245_;
  text100246_ = other.text100246_;
}

void ChargeSpec::scale(double factor) {
  // A percentage is relative and holds at any scale: 50 percent stays 50 when the factor is 2,
  // while an amount of 100 becomes 200. An amount tied to a source quantity is left alone as well.
  if (!sourceQuantityUnit_.empty() || equalsIgnoreCase(amountUnit_, "percent")) return;
  // Multiplying the marker 1e35 would give a number that later tests no longer recognise as not
  // given.
  if (amount_ != kNotGiven) amount_ *= factor;
  if (specifiedAmount_ != kNotGiven) specifiedAmount_ *= factor;
}

// True means that the caller has no bad reference to report, not that the class was read: after a
// database failure it is also true, and materialClass_ keeps its earlier value.
bool ChargeSpec::readMaterialClass(long materialID) {
  // Nothing for a material the database lacks; a database that failed has said so already.
  // Only the class is needed: the material's property rows are not read for every charge.
  const unsigned long mark = dao::FailureLog::count();
  // Read into a local first, so a failed read cannot disturb the member.
  std::string materialClass;
  if (CMaterialSet::readMaterialClass(materialID, materialClass)) {
    materialClass_ = materialClass;
    return true;
  }
  // A count that moved since the mark shows that the read failed, so the material is not reported
  // as unknown.
  if (dao::FailureLog::count() != mark) return true;
  showMessage("Could not find material while reading process!");
  return false;
}

// Only the material and its id change. The class, amount and flow rate stay as they were; nothing
// is converted again with the new molecular weight or density.
void ChargeSpec::setMaterial(const Material& material) {
  material_ = std::make_unique<Material>(material);
  materialID_ = material.getMaterialID();
}

// Two charges without a label count as having the same one.
bool ChargeSpec::hasSameStreamLabel(const ChargeSpec& other) const {
  return equalsIgnoreCase(streamLabel_, other.streamLabel_);
}

double ChargeSpec::getMaterialMolecularWeight() const { return material_ ? material_->getMolecularWeight() : 0.0; }
double ChargeSpec::getMaterialDensity() const { return material_ ? material_->getDensity() : 0.0; }

// For this and the setters below, passing 1e35 is a request to change nothing, so a member cannot
// be reset to not given through them.
void ChargeSpec::setAmount(double amount) { setGiven(amount_, amount); }
void ChargeSpec::setColumnLoadingRate(double rate) { setGiven(columnLoadingRate_, rate); }
void ChargeSpec::setFlowRate(double flowRate) { setGiven(flowRate_, flowRate); }
void ChargeSpec::setSpecifiedAmount(double amount) { setGiven(specifiedAmount_, amount); }
void ChargeSpec::setChargeTime(double time) { setGiven(chargeTime_, time); }
void ChargeSpec::setParameter100281(double velocity) { setGiven(columnLinearVelocity_, velocity); }
void ChargeSpec::setPortionCount(double count) { setGiven(portionCount_, count); }
void ChargeSpec::setPortionInterval(double interval) { setGiven(portionInterval_, interval); }

long ChargeSpec::getSourceVesselID() const {
  const auto* unit = dynamic_cast<const EquipmentUnit*>(sourceVesselUnits_.getCurrentUnit());
  return unit ? unit->getId() : kMissingId;
}

// Callers see 0 for a missing category, while the member keeps the missing id and copies carry it
// on.
long ChargeSpec::getStreamField100092() const { return streamCategoryID_ == kMissingId ? 0 : streamCategoryID_; }

EquipmentUnit* ChargeSpec::getSourceUnit() const { return holdingUnit(sourceContents_); }
EquipmentUnit* ChargeSpec::getContentsUnit100078() const { return holdingUnit(passThroughContents_); }
EquipmentUnit* ChargeSpec::getFilterUnit() const { return holdingUnit(filterContents_); }
EquipmentUnit* ChargeSpec::getSecondFilterUnit() const { return holdingUnit(secondFilterContents_); }

// A batch unit lends its last contents at start, which stay the unit's and must not outlive it
// here. A unit of another type gets fresh contents, owned by this object, that hold nothing but
// the link to the unit. A null unit sets neither.
UnitContents::UnitContents(EquipmentUnit* unit) {
  if (!unit) return;
  if (unit->getUnitType() == "Batch") {
    if (const auto* batchUnit = dynamic_cast<const BatchEquipmentUnit*>(unit)) borrowed_ = batchUnit->getLastContentsAtStart();
    return;
  }
  owned_ = std::make_unique<Contents>();
  owned_->setEquipmentUnit(unit);
}

UnitContents getUnitContents(EquipmentUnit* unit) { return UnitContents(unit); }

void setContentsFromUnit(IEquipmentUnit* unit, Contents& member) {
  const UnitContents current(dynamic_cast<EquipmentUnit*>(unit));
  // The contents are assigned by value because an owned set ends with this function. If the unit
  // offers none, the member keeps what it had.
  if (current.get()) member = *current.get();
}

void refreshChargeSourceContents(ChargeSpec* charge) {
  if (!charge || !charge->getFirstUnit100019()) return;
  // Works on a copy and writes it back, so a unit without contents leaves the charge with the same
  // contents as before.
  Contents contents = charge->getSourceContents();
  setContentsFromUnit(charge->getFirstUnit100019(), contents);
  charge->setSourceContents(contents);
}

void refreshChargeContents100078(ChargeSpec* charge) {
  if (!charge || !charge->getContentsUnit100078()) return;
  Contents contents = charge->getContents100078();
  // The unit comes from the contents being replaced, so the refresh works only while they still
  // carry their unit link.
  setContentsFromUnit(charge->getContentsUnit100078(), contents);
  charge->setContents100078(contents);
}

}  // namespace bw
