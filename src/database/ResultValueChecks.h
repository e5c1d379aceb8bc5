#pragma once
// The results sets never store a number that is not finite or of magnitude 1e30 or more
// (unrecordableResultReason), nor a negative amount, mass or volume: such a value is written
// as NULL and listed here, naming its table and field, until the run's writers take the list
// and record each as an error of the run.

#include <string>
#include <vector>

namespace bw {

struct RefusedResultValue {
  std::string table;  // without brackets
  std::string field;
  double value = 0.0;
};

// Why `value` of the field cannot be stored; empty when it can. Amounts, masses and volumes
// are the fields so named (Mass, Moles, Volume, BatchSize, Amount..., Quantity, Weight...),
// but not an operation's (its change) nor a volumetric flow rate.
std::string refusedResultReason(const std::string& field, double value);

void noteRefusedResultValue(RefusedResultValue refused);
// The values refused since the last take, in the order met; the list empties.
std::vector<RefusedResultValue> takeRefusedResultValues();

}  // namespace bw
