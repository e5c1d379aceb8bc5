/*
 * Starts a state at the ambient conditions, which the setters replace with usable values.
 */
#include "platform/material/ThermoState.h"

#include "platform/material/AmbientConditions.h"

namespace bw {

namespace {
// NaN fails both comparisons, so it is refused like 0 or 1e35.
bool isUsable(double x) { return x > 0.0 && x < 1e35; }
}  // namespace

ThermoState::ThermoState()
    : temperature_(CAmbientConditions::Instance()->getTemperature()),
      pressure_(CAmbientConditions::Instance()->getPressure()) {}

// Delegating first leaves the ambient value wherever a setter ignores its argument.
ThermoState::ThermoState(double temperature, double pressure) : ThermoState() {
  setTemperature(temperature);
  setPressure(pressure);
}

void ThermoState::setTemperature(double temperature) {
  if (isUsable(temperature)) temperature_ = temperature;
}

void ThermoState::setPressure(double pressure) {
  if (isUsable(pressure)) pressure_ = pressure;
}

}  // namespace bw
