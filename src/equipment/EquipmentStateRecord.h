#pragma once
// One equipment state of the project, or one change of it: the state's id and name, its
// value text, its variables (owned; a copy owns a copy) and the batch of the change.

#include <memory>
#include <string>

#include "foundation/Array.h"

namespace bw {

class CDataExchangeVariableValues;
class CVariableMgr;

class EquipmentStateRecord {
 public:
  static constexpr int kNoBatch = 99999999;

  // Id -1, empty texts, no variables yet, batch 99999999.
  EquipmentStateRecord();
  // A state definition.
  EquipmentStateRecord(long id, const std::string& name);
  EquipmentStateRecord(const EquipmentStateRecord& other);
  EquipmentStateRecord& operator=(const EquipmentStateRecord& other);
  ~EquipmentStateRecord();

  // Same id and batch, names and values equal ignoring case, the same variables.
  bool operator==(const EquipmentStateRecord& other) const;

  long getStateId() const { return stateId_; }
  std::string getStateName() const { return stateName_; }
  std::string getStateValue() const { return stateValue_; }
  int getBatchNumber() const { return batchNumber_; }
  CVariableMgr* getVariables() const { return variables_.get(); }
  void setBatchNumber(int batch) { batchNumber_ = batch; }
  void setStateValue(const std::string& value) { stateValue_ = value; }
  void setVariableValues(const Array<CDataExchangeVariableValues*>& values);

  // The state value becomes the state's initial value text from the project; false (the
  // value empty) for id -1 or when it cannot be read.
  bool loadInitialValues();
  // The variables take the state's initial values; true without variables.
  bool initializeVariables();
  // The variables become those the project lists for the state; true without variables.
  bool readSignature();

 private:
  long stateId_ = -1;
  std::string stateName_;
  std::string stateValue_;
  std::unique_ptr<CVariableMgr> variables_;
  int batchNumber_ = kNoBatch;
};

}  // namespace bw
