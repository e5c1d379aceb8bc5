#include "platform/material/AmbientConditions.h"

namespace bw {

namespace {
bool isGiven(double x) { return x > 0.0 && x < 1e35; }
}  // namespace

CAmbientConditions* CAmbientConditions::Instance() {
  static CAmbientConditions instance;
  return &instance;
}

void CAmbientConditions::setAmbient(double temperature, double pressure) {
  if (isGiven(temperature)) temperature_ = temperature;
  if (isGiven(pressure)) pressure_ = pressure;
}

}  // namespace bw
