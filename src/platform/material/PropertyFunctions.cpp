/*
 * Averages a material's property over a temperature interval and forms dimensionless groups. The
 * groups and the heat-capacity mean share one guarded division, so a zero or non-finite divisor,
 * or an overflowing quotient, gives 0.
 */
#include "platform/material/PropertyFunctions.h"

#include <cmath>

#include "platform/material/Material.h"

namespace bw {

namespace {

constexpr double kGravity = 9.8066;  // m/s2

double ratio(double numerator, double denominator) {
  if (denominator == 0.0 || !std::isfinite(denominator)) return 0.0;
  const double r = numerator / denominator;
  return std::isfinite(r) ? r : 0.0;
}

}  // namespace

double getAveragedProperty(const Material& material, const std::string& name, double t1, double t2) {
  const double p = material.getPressure();
  auto valueAt = [&](double t) {
    if (name == "Viscosity") return material.getViscosity(t);
    if (name == "Density") return material.getDensity(t, p);
    if (name == "ThermalConductivity") return material.getThermalConductivity(t);
    return material.getHeatCapacity(t);
  };
  // This test must come before any call of valueAt, which treats every name it does not recognise
  // as heat capacity.
  if (name != "HeatCapacity" && name != "Viscosity" && name != "Density" && name != "ThermalConductivity") return 1e35;
  if (t1 == t2) return valueAt(t1);
  // The interval is not zero here, since equal temperatures have already returned.
  if (name == "HeatCapacity") return ratio(material.getHeatPerMole(t1, t2), t2 - t1);
  static const double kNodes[5] = {-0.9061798459386640, -0.5384693101056831, 0.0, 0.5384693101056831,
                                   0.9061798459386640};
  static const double kWeights[5] = {0.2369268850561891, 0.4786286704993665, 0.5688888888888889, 0.4786286704993665,
                                     0.2369268850561891};
  // For 300 and 400 K, mid is 350 and half is 50, so the first node lies near 304.7 K. The weights
  // sum to 2, hence a constant property comes back unchanged after the final 0.5. Swapped
  // temperatures only mirror the nodes.
  const double mid = 0.5 * (t1 + t2), half = 0.5 * (t2 - t1);
  double sum = 0.0;
  for (int i = 0; i < 5; ++i) sum += kWeights[i] * valueAt(mid + half * kNodes[i]);
  return 0.5 * sum;  // (1/(t2 - t1)) * half * sum
}

double getReynoldsNumber(double density, double length, double velocity, double viscosity) {
  return ratio(density * velocity * length, viscosity);
}

double getPrandtlNumber(double specificHeat, double viscosity, double conductivity) {
  return ratio(specificHeat * viscosity, conductivity);
}

double getGrashofNumber(double density, double densityDifference, double length, double viscosity) {
  return ratio(kGravity * density * densityDifference * length * length * length, viscosity * viscosity);
}

double getViscosityRatio(double bulkViscosity, double wallViscosity) { return ratio(bulkViscosity, wallViscosity); }

}  // namespace bw
