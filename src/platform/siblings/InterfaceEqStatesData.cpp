/*
 * Answers questions about equipment states from the rows eqstates::readStates delivers. Nothing is
 * cached, so each call reads the states again.
 */
#include "platform/siblings/InterfaceEqStatesData.h"

#include <vector>

#include "platform/siblings/EquipmentStateTables.h"

namespace bw {

bool CInterfaceEqStatesData::getAllEquipmentStates(Array<long>& ids, Array<std::string>& names) const {
  ids.clear();
  names.clear();
  std::vector<eqstates::StateRow> rows;
  if (!eqstates::readStates(rows)) return false;
  // The lists are filled only after a complete read, and in step: the same index gives a state's
  // id and its name.
  for (const eqstates::StateRow& row : rows) {
    ids.add(row.id);
    names.add(row.name);
  }
  return true;
}

bool CInterfaceEqStatesData::getEqStateInitialValuesForState(long stateID, std::string& value) const {
  std::vector<eqstates::StateRow> rows;
  if (!eqstates::readStates(rows)) return false;
  for (const eqstates::StateRow& row : rows)
    if (row.id == stateID) {
      value = row.initialValue;
      return true;
    }
  return false;
}

}  // namespace bw
