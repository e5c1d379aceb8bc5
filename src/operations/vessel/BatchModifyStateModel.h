#pragma once
// Applies state changes to the units holding the target contents, change j to contents j:
// state 901744 "On" sets the unit's headspace gas (variable 658524: "Nitrogen" or "Oxygen")
// and pressure setting (variable 527870, converted from its own unit); "Off" resets both to
// their defaults. Any other state sets an agitator speed from its first variable with a
// value: converted from its unit ("Defined"), or, for -1e35 (a share of a maximum the
// agitator lacks), the agitator's "Speed" or default 110 ("Default"). Each change is then
// recorded in the unit's state history for the batch. The duration is the set-state time
// (default 284); each target unit gives one pair of states over it, however often it changes.

#include <vector>

#include "foundation/Array.h"
#include "foundation/Contents.h"
#include "operations/framework/BatchModel.h"
#include "platform/siblings/DataExchangeVariableValues.h"

namespace bw {

class CDataExchangeEqState;
class EquipmentUnit;

class BatchModifyStateModel : public BatchModel {
 public:
  BatchModifyStateModel();
  ~BatchModifyStateModel() override;

  // Copies of the contents, one per change.
  void setTargetContents(const Array<Contents>& contents) { targets_ = contents; }
  // Not owned.
  void setEquipmentStates(const Array<CDataExchangeEqState*>& states) { states_ = states; }
  // Copies of the values: what the model resolves stays out of the operation's data, so
  // the next batch starts from what was read.
  void setStateVariables(const Array<Array<CDataExchangeVariableValues*>>& variables);
  // s; stored unchanged.
  void setSetStateTime(double time) { setStateTime_ = time; }
  void setAgitatorUnit(EquipmentUnit* unit) { agitatorUnit_ = unit; }

  int runCalculation() override;

  // Change j's variables as the model left them.
  const std::vector<CDataExchangeVariableValues>& getStateVariables(int j) const { return variables_.at(j); }

 private:
  void applyGasState(EquipmentUnit* unit, const CDataExchangeEqState& state,
                     const std::vector<CDataExchangeVariableValues>& variables);
  void applyAgitatorSpeed(std::vector<CDataExchangeVariableValues>& variables);

  Array<Contents> targets_;
  Array<CDataExchangeEqState*> states_;
  std::vector<std::vector<CDataExchangeVariableValues>> variables_;
  double setStateTime_ = 1e35;
  EquipmentUnit* agitatorUnit_ = nullptr;
};

}  // namespace bw
