#pragma once
// A service an operation supplies to an equipment unit while it runs: a gas (its material)
// at a standard volumetric flow rate and a pressure, e.g. an inert blanket. Read from the
// operation's service group; the model fills in the unit and the time span, the operation
// stamps its identity and batch. A value: the unit is borrowed.
//
// The flow rate stays in the user's unit (the parameter store leaves it unconverted); the
// pressure is in Pa; times in s from the run start.

#include <string>

namespace bw {

class EquipmentUnit;

class EquipmentServiceSpec {
 public:
  EquipmentServiceSpec() = default;
  // Reads the parameter group; a row that cannot be read keeps the default.
  EquipmentServiceSpec(long stepID, long groupID);

  // Both ignore negative values and 1e35.
  void setStartTime(double time);
  void setEndTime(double time);
  void setEquipmentUnit(EquipmentUnit* unit) { unit_ = unit; }
  void setBatchNumber(int batch) { batchNumber_ = batch; }
  void setUnitProcedureId(long id) { unitProcedureID_ = id; }
  void setUnitProcedureName(const std::string& name) { unitProcedureName_ = name; }
  void setOperationId(long id) { operationID_ = id; }
  void setOperationName(const std::string& name) { operationName_ = name; }
  void setDescription(const std::string& text) { description_ = text; }

  std::string getServiceText() const { return serviceText_; }
  // 0 when none.
  long getMaterialId() const { return materialID_; }
  double getFlowRate() const { return flowRate_; }
  std::string getFlowRateUnit() const { return flowRateUnit_; }
  double getPressure() const { return pressure_; }
  std::string getPressureUnit() const { return pressureUnit_; }
  long getUnitId100054() const { return unitID100054_; }
  EquipmentUnit* getEquipmentUnit() const { return unit_; }
  // The unit's id; 0 without a unit.
  long getEquipmentUnitId() const;
  double getStartTime() const { return startTime_; }
  double getEndTime() const { return endTime_; }
  std::string getDescription() const { return description_; }
  long getUnitProcedureId() const { return unitProcedureID_; }
  std::string getUnitProcedureName() const { return unitProcedureName_; }
  long getOperationId() const { return operationID_; }
  std::string getOperationName() const { return operationName_; }
  int getBatchNumber() const { return batchNumber_; }

 private:
  std::string serviceText_;
  long materialID_ = 0;
  double flowRate_ = 0;
  std::string flowRateUnit_;
  double pressure_ = 0;
  std::string pressureUnit_;
  long unitID100054_ = 0;
  EquipmentUnit* unit_ = nullptr;
  double startTime_ = 0;
  double endTime_ = 0;
  std::string description_;
  long unitProcedureID_ = 0;
  std::string unitProcedureName_;
  long operationID_ = 0;
  std::string operationName_;
  int batchNumber_ = 0;
};

}  // namespace bw
