#pragma once
// The variables of one equipment state: each has an id, a name, a unit text and a value
// (a text, a number in internal units, or a whole number). The signature (which variables
// a state has) comes from the project's state-variable table; the values come from the
// table's initial values or from the operations that change the state.

#include <string>
#include <vector>

#include "foundation/Array.h"

namespace bw {

class CDataExchangeVariableValues;

class CVariableMgr {
 public:
  struct Variable {
    long id = 0;
    std::string name;
    std::string uom;
    std::string stringValue;
    double doubleValue = 1e35;  // internal units; 1e35 when none
    long longValue = -1;        // -1 when none
    bool operator==(const Variable&) const = default;
  };

  // Replaces the signature by the state's variables, each without a value. False (the
  // signature then empty) when the project database cannot be read.
  bool readSignatureFromDBUsingStateID(long stateID);
  // Gives each variable of the signature the state's initial value for it (none where the
  // table gives none). False when the project database cannot be read.
  bool initializeVariableValuesUsingStateID(long stateID);
  // Adds a variable to the signature with no value; an id already there is not added again.
  void addVariable(long id, const std::string& name, const std::string& uom);
  // Takes the values of the variables it manages; values of other ids are ignored.
  void setVariableData(const Array<CDataExchangeVariableValues*>& values);

  // The ids in signature order.
  Array<long> getIDsOfVariablesManaged() const;
  // Empty for an id it does not manage.
  std::string getVariableName(long id) const;
  // The value as text (the text value, else the number as "%.8g", else the whole number,
  // else empty) and the unit text; false for an id it does not manage. The values are shown
  // as held: `convertUnits` is not used.
  bool getVariableDisplayData(long id, std::string& value, std::string& unit, bool convertUnits) const;

  bool operator==(const CVariableMgr& other) const { return variables_ == other.variables_; }
  bool operator!=(const CVariableMgr& other) const { return !(*this == other); }

 private:
  Variable* find(long id);
  const Variable* find(long id) const;

  std::vector<Variable> variables_;
};

}  // namespace bw
