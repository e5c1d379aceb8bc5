#include "platform/material/AmbientConditions.h"

#include "foundation/NumericHelpers.h"

namespace bw {

CAmbientConditions* CAmbientConditions::Instance() {
  static CAmbientConditions instance;
  return &instance;
}

void CAmbientConditions::setAmbient(double temperature, double pressure) {
  if (isGivenPositive(temperature)) temperature_ = temperature;
  if (isGivenPositive(pressure)) pressure_ = pressure;
}

}  // namespace bw
