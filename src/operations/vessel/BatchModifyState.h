#pragma once
// The operation that changes the equipment states of units at a point of the recipe
// (operation type 91). Each group 200157, in sequence order, is one change: the unit
// (100094), the state id (100413) and value text (100414), the state's variable ids
// (100415) and their values (100416). A value in "% Max" is turned into rad/s of the named
// agitator's maximum speed (-1e35 when it has none). Group 200156 gives the set-state time.
// Takes no material.

#include <memory>
#include <string>
#include <vector>

#include "foundation/Array.h"
#include "operations/framework/BatchOperation.h"

namespace bw {

class CDataExchangeEqState;
class CDataExchangeVariableValues;
class EquipmentUnit;

class BatchModifyState : public BatchOperation {
 public:
  BatchModifyState(long operationID, const std::string& label, IUnitProcedure* owner);
  ~BatchModifyState() override;

  void readData(dao::Database* database) override;
  int simulate(int batch) override;

  // Entry j of each belongs to change j.
  const Array<EquipmentUnit*>& getTargetUnits() const { return targetUnits_; }
  Array<CDataExchangeEqState*> getEquipmentStates() const;
  Array<Array<CDataExchangeVariableValues*>> getStateVariables() const;
  // s; 1e35 when not given.
  double getSetStateTime() const { return setStateTime_; }
  // The unit a "% Max" value names; null when none.
  EquipmentUnit* getAgitatorUnit() const { return agitatorUnit_; }

 private:
  void reset();
  // Change j's variables from the group's rows; the agitator of a "% Max" value.
  void readVariables(long stepID, long groupID, std::vector<std::unique_ptr<CDataExchangeVariableValues>>& variables);

  Array<EquipmentUnit*> targetUnits_;
  std::vector<std::unique_ptr<CDataExchangeEqState>> states_;
  std::vector<std::vector<std::unique_ptr<CDataExchangeVariableValues>>> variables_;
  double setStateTime_ = 1e35;
  EquipmentUnit* agitatorUnit_ = nullptr;
};

}  // namespace bw
