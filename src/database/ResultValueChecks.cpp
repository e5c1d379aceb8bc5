#include "database/ResultValueChecks.h"

#include <string_view>
#include <utility>

#include "foundation/NumericHelpers.h"
#include "foundation/TextHelpers.h"

namespace bw {

namespace {

std::vector<RefusedResultValue>& refusedValues() {
  static std::vector<RefusedResultValue> refused;
  return refused;
}

bool isAmountField(const std::string& field) {
  const std::string name = toLowerAscii(field);
  // A flow rate is named for its volume but is no amount held, and an operation's mass or
  // volume is the change it made, which may be a loss.
  if (name.find("volumetric") != std::string::npos || name.starts_with("operation")) return false;
  for (std::string_view word : {"mass", "moles", "volume", "batchsize", "amountof", "quantity", "weightof"})
    if (name.find(word) != std::string::npos) return true;
  return false;
}

}  // namespace

std::string refusedResultReason(const std::string& field, double value) {
  if (const char* reason = unrecordableResultReason(value)) return reason;
  if (value < 0.0 && isAmountField(field)) return "a negative amount";
  return {};
}

void noteRefusedResultValue(RefusedResultValue refused) { refusedValues().push_back(std::move(refused)); }

std::vector<RefusedResultValue> takeRefusedResultValues() { return std::exchange(refusedValues(), {}); }

}  // namespace bw
