#pragma once
// The base of the results sets whose values are rounded when written. When the "BATCH"
// simulation options ask for rounded results ([ResultsRounding]), Update first rounds every
// registered double column that the current edit changed, by the project's rounding rules
// ([PREFER-ResultRounding]): the rule of a value is the one with the smallest [UpperLimit]
// strictly above the value's magnitude; [Type] "Significant Digits" makes [Precision] a
// number of significant digits, any other type a number of decimal places. A value with no
// rule (at or above every limit), and 0 under a significant-digits rule, stay as they are.
//
// Rules and switch are read once, when the set is constructed; a derived constructor
// registers its rounded members in column order:
//
//   CREquipmentContentsSet() { roundedFields.add(&m_Temperature); ... }

#include <string>
#include <vector>

#include "database/EngineRecordset.h"
#include "foundation/Array.h"

namespace bw {

class CDaoResultsRecordset : public EngineRecordset {
 public:
  // Rounds the changed registered columns when the switch is on, then stores the row.
  void Update() override;
  // Rounds the registered columns that the current edit changed, whatever the switch.
  void roundDirtyFields();

  bool isRoundingOn() const { return roundingOn_; }
  // The rules' upper limits, ascending.
  const Array<double>& getUpperLimits() const { return upperLimits_; }

 protected:
  // `database` is the set's default handle (the results sets pass null and open on the
  // run's results database).
  explicit CDaoResultsRecordset(dao::Database* database = nullptr);

  // The derived set's double members to round, in column order.
  Array<double*> roundedFields;

 private:
  struct Rule {
    std::string type;
    long precision = 0;
  };

  void loadRules();
  void loadSwitch();

  Array<double> upperLimits_;
  std::vector<Rule> rules_;  // one per limit, in the same order
  bool roundingOn_ = false;
};

}  // namespace bw
