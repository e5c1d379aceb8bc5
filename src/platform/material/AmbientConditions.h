#pragma once
// The ambient state that new materials start at: 298.15 K and 101325 Pa until the
// operation defaults set it. One per process.

namespace bw {

class CAmbientConditions {
 public:
  static CAmbientConditions* Instance();

  // K and Pa; each value is taken only when it is positive and not 1e35.
  void setAmbient(double temperature, double pressure);
  double getTemperature() const { return temperature_; }
  double getPressure() const { return pressure_; }

 private:
  CAmbientConditions() = default;
  double temperature_ = 298.15;
  double pressure_ = 101325.0;
};

}  // namespace bw
