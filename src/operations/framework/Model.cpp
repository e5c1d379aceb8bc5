#include "operations/framework/Model.h"

#include "foundation/EngineeringHelpers.h"

namespace bw {

Model::Model() : defaults_(getOperationDefaultsSet()), unitSet_(getDisplayUnitsSet()) {}

void Model::addMessage(long code, const std::string& a1, const std::string& a2, const std::string& a3,
                       const std::string& a4) {
  messages_.add(formatErrorMessage(code, a1, a2, a3, a4));
  messageCodes_.add(code);
}

void Model::clearMessages() {
  messages_.removeAll();
  messageCodes_.removeAll();
}

double Model::getDefault(long defaultID) const { return defaults_ ? defaults_->getDefault(defaultID) : 0.0; }

std::string Model::getUnitString(const std::string& uomType) const {
  return unitSet_ ? unitSet_->getUnitString(uomType) : std::string();
}

}  // namespace bw
