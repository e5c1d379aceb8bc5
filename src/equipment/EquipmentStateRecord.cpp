/*
 * Keeps one state's id, name, value text and batch together with a variable manager held by
 * pointer, and makes the record behave as a plain value: copying duplicates the manager and
 * comparison looks at its contents. Methods that pass work to the manager accept a null one as
 * nothing to do.
 */
#include "equipment/EquipmentStateRecord.h"

#include "foundation/TextHelpers.h"
#include "platform/siblings/InterfaceEqStatesData.h"
#include "platform/siblings/VariableMgr.h"

namespace bw {

// Creates an empty manager at once; the id-and-name constructor gets its own by delegating here.
EquipmentStateRecord::EquipmentStateRecord() : variables_(std::make_unique<CVariableMgr>()) {}

EquipmentStateRecord::EquipmentStateRecord(long id, const std::string& name) : EquipmentStateRecord() {
  stateId_ = id;
  stateName_ = name;
}

EquipmentStateRecord::EquipmentStateRecord(const EquipmentStateRecord& other)
    : stateId_(other.stateId_),
      stateName_(other.stateName_),
      stateValue_(other.stateValue_),
      variables_(other.variables_ ? std::make_unique<CVariableMgr>(*other.variables_) : nullptr),
      batchNumber_(other.batchNumber_) {}

EquipmentStateRecord& EquipmentStateRecord::operator=(const EquipmentStateRecord& other) {
  if (this == &other) return *this;
  stateId_ = other.stateId_;
  stateName_ = other.stateName_;
  stateValue_ = other.stateValue_;
  // The source's manager is copied before the old one is released.
  variables_ = other.variables_ ? std::make_unique<CVariableMgr>(*other.variables_) : nullptr;
  batchNumber_ = other.batchNumber_;
  return *this;
}

EquipmentStateRecord::~EquipmentStateRecord() = default;

bool EquipmentStateRecord::operator==(const EquipmentStateRecord& other) const {
  if (stateId_ != other.stateId_ || batchNumber_ != other.batchNumber_) return false;
  if (!equalsIgnoreCase(stateName_, other.stateName_) || !equalsIgnoreCase(stateValue_, other.stateValue_))
    return false;
  // Two records without a manager match, and one with and one without differ, so both pointers are
  // non-null at the comparison below.
  if (!variables_ || !other.variables_) return !variables_ && !other.variables_;
  return !(*variables_ != *other.variables_);
}

void EquipmentStateRecord::setVariableValues(const Array<CDataExchangeVariableValues*>& values) {
  if (variables_) variables_->setVariableData(values);
}

bool EquipmentStateRecord::loadInitialValues() {
  // Cleared before anything can fail, so no earlier value survives a failed load.
  stateValue_.clear();
  if (stateId_ == -1) return false;
  return CInterfaceEqStatesData().getEqStateInitialValuesForState(stateId_, stateValue_);
}

bool EquipmentStateRecord::initializeVariables() {
  return !variables_ || variables_->initializeVariableValuesUsingStateID(stateId_);
}

bool EquipmentStateRecord::readSignature() {
  return !variables_ || variables_->readSignatureFromDBUsingStateID(stateId_);
}

}  // namespace bw
