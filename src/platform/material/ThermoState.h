#pragma once
// A temperature (K) and pressure (Pa); a new state is the ambient one.

namespace bw {

class ThermoState {
 public:
  ThermoState();
  ThermoState(double temperature, double pressure);

  double getTemperature() const { return temperature_; }
  double getPressure() const { return pressure_; }
  // Non-positive values and 1e35 are ignored.
  void setTemperature(double temperature);
  void setPressure(double pressure);

 private:
  double temperature_;
  double pressure_;
};

}  // namespace bw
