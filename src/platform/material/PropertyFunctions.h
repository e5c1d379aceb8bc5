#pragma once
// Property means and dimensionless groups for heat-transfer models.

#include <string>

namespace bw {

class Material;

// The mean of a property of the material between t1 and t2 (K) at its present phase split
// and pressure: (1/(t2 - t1)) integral(property dT). "HeatCapacity" comes from the heat per
// mole; "Viscosity", "Density" and "ThermalConductivity" by 5-point Gauss-Legendre. Equal
// temperatures give the value at t1; an unknown name gives 1e35.
double getAveragedProperty(const Material& material, const std::string& name, double t1, double t2);

// Re = rho v L / mu (density kg/m3, length m, velocity m/s, viscosity Pa s).
double getReynoldsNumber(double density, double length, double velocity, double viscosity);
// Pr = cp mu / k (specific heat J/(kg K), viscosity Pa s, conductivity W/(m K)).
double getPrandtlNumber(double specificHeat, double viscosity, double conductivity);
// Gr = g rho drho L^3 / mu^2, g = 9.8066 m/s2 (film density and density difference kg/m3).
double getGrashofNumber(double density, double densityDifference, double length, double viscosity);
// mu_bulk / mu_wall.
double getViscosityRatio(double bulkViscosity, double wallViscosity);
// Each answers 0 where its divisor is 0.

}  // namespace bw
