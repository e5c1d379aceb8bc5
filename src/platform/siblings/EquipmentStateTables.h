#pragma once
// The project's equipment states and their variables as the data-exchange and
// shared-classes stand-ins read them ([EquipmentStates], [EquipmentStateVariables] of the
// project database). Each reader answers false, after showing why, when the project
// database is missing or cannot be read; no rows is not a failure.

#include <optional>
#include <string>
#include <vector>

namespace bw::eqstates {

struct StateRow {
  long id = 0;
  std::string name;
  std::string initialValue;
};

struct VariableRow {
  long id = 0;
  std::string name;
  std::string uom;
  std::optional<std::string> initialText;
  std::optional<double> initialNumber;
  std::optional<long> initialLong;
};

// Every state, by id.
bool readStates(std::vector<StateRow>& rows);
// The variables of one state, in their listed order.
bool readVariables(long stateId, std::vector<VariableRow>& rows);

}  // namespace bw::eqstates
