/*
 * Keeps one process-wide ambient state; temperature and pressure are judged separately, so an
 * unusable one leaves its earlier value standing.
 */
#include "platform/material/AmbientConditions.h"

#include "foundation/NumericHelpers.h"

namespace bw {

CAmbientConditions* CAmbientConditions::Instance() {
  static CAmbientConditions instance;
  return &instance;
}

void CAmbientConditions::setAmbient(double temperature, double pressure) {
  if (usable(temperature)) temperature_ = temperature;
  if (usable(pressure)) pressure_ = pressure;
}

}  // namespace bw
