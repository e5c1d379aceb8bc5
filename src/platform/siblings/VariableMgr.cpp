/*
 * Holds the variables of an equipment state in a vector and fills it in two stages, signature
 * first and values second. Initial values and exchanged values go only to ids already in the list,
 * so filling values before the signature has no effect. Access by id goes through a linear find,
 * and the display text is taken from the first of the three value fields that is set.
 */
#include "platform/siblings/VariableMgr.h"

#include <vector>

#include "platform/siblings/DataExchangeVariableValues.h"
#include "platform/siblings/EquipmentStateTables.h"
#include "platform/siblings/NumberText.h"

namespace bw {

CVariableMgr::Variable* CVariableMgr::find(long id) {
  for (Variable& v : variables_)
    if (v.id == id) return &v;
  return nullptr;
}

const CVariableMgr::Variable* CVariableMgr::find(long id) const {
  for (const Variable& v : variables_)
    if (v.id == id) return &v;
  return nullptr;
}

bool CVariableMgr::readSignatureFromDBUsingStateID(long stateID) {
  variables_.clear();
  std::vector<eqstates::VariableRow> rows;
  if (!eqstates::readVariables(stateID, rows)) return false;
  for (const eqstates::VariableRow& row : rows) addVariable(row.id, row.name, row.uom);
  return true;
}

bool CVariableMgr::initializeVariableValuesUsingStateID(long stateID) {
  std::vector<eqstates::VariableRow> rows;
  if (!eqstates::readVariables(stateID, rows)) return false;
  for (const eqstates::VariableRow& row : rows) {
    Variable* v = find(row.id);
    if (!v) continue;
    // Missing initial values are written as the "none" markers, so a value held from before is
    // reset rather than kept.
    v->stringValue = row.initialText.value_or(std::string());
    v->doubleValue = row.initialNumber.value_or(1e35);
    v->longValue = row.initialLong.value_or(-1);
  }
  return true;
}

void CVariableMgr::addVariable(long id, const std::string& name, const std::string& uom) {
  // The first entry for an id wins: a later row with the same id changes neither its name nor its
  // unit.
  if (find(id)) return;
  Variable v;
  v.id = id;
  v.name = name;
  v.uom = uom;
  variables_.push_back(v);
}

void CVariableMgr::setVariableData(const Array<CDataExchangeVariableValues*>& values) {
  for (const CDataExchangeVariableValues* value : values) {
    if (!value) continue;
    Variable* v = find(value->getVariableID());
    if (!v) continue;
    v->stringValue = value->getStringValue();
    v->doubleValue = value->getDoubleValue();
    v->longValue = value->getLongValue();
    // An empty unit leaves the signature's unit in place, whereas the three value fields above are
    // overwritten even by "none" markers.
    if (!value->getUOM().empty()) v->uom = value->getUOM();
  }
}

Array<long> CVariableMgr::getIDsOfVariablesManaged() const {
  Array<long> ids;
  for (const Variable& v : variables_) ids.add(v.id);
  return ids;
}

std::string CVariableMgr::getVariableName(long id) const {
  const Variable* v = find(id);
  return v ? v->name : std::string();
}

bool CVariableMgr::getVariableDisplayData(long id, std::string& value, std::string& unit, bool /*convertUnits*/) const {
  const Variable* v = find(id);
  if (!v) return false;
  // With an empty text, 2.5 and 7 the result is "2.5"; the 7 would show only if the double were
  // 1e35.
  if (!v->stringValue.empty())
    value = v->stringValue;
  else if (v->doubleValue != 1e35)
    value = convertToGString(v->doubleValue, 8);
  else if (v->longValue != -1)
    value = std::to_string(v->longValue);
  else
    value.clear();
  unit = v->uom;
  return true;
}

}  // namespace bw
