#pragma once
// The data-exchange library's view of the project's equipment states.

#include <string>

#include "foundation/Array.h"

namespace bw {

class CInterfaceEqStatesData {
 public:
  // Every state's id and name, by id. False (after a message) when the project database
  // cannot be read; a project without states answers true with empty lists.
  bool getAllEquipmentStates(Array<long>& ids, Array<std::string>& names) const;
  // The state's initial value text; false when the state is not in the project or the
  // project database cannot be read (the value is then left as it was).
  bool getEqStateInitialValuesForState(long stateID, std::string& value) const;
};

}  // namespace bw
