#pragma once
// Nusselt-number correlations of heat transfer between a vessel's contents and its wall and
// between the wall and the medium in the jacket or coil. Re, Pr, Gr dimensionless; mur the
// ratio of bulk to wall viscosity; lengths m; h W/(m2 K).
//
// Vessel side, agitated (Chilton, Drew and Jebens; Uhl; Oldshue and Gretton for coils; in
// Perry's Chemical Engineers' Handbook, section 11, and Uhl and Gray, Mixing, vol. 1):
//   Nu = h D / k = C Re^a Pr^b mur^c F,   Re = rho N Da^2 / mu with N in rev/s
// with C, a, b, c and the shape factor F chosen by device and agitator type
// (agitatedVesselCorrelation). Vessel side, still (natural convection, Ra = Pr Gr):
//   jacket  Nu = 1.36 Ra^0.2 (Ra <= 1e4), 0.59 Ra^0.25 (up to 1e9), 0.13 Ra^(1/3) above;
//   coil    Nu = exp(0.118 v + 0.0922 u + 0.0545 - 0.0147 u^2 + 0.00485 v^2) mur^0.137,
//           u = ln Pr, v = ln Ra.
// Device side, flowing medium (Sieder and Tate, with Kern's annulus and Dittus-Boelter
// forms; Kern, Process Heat Transfer, ch. 6 and 20):
//   laminar annulus  Nu = 1.02 Re^0.45 Pr^(1/3) mur^0.14 x^0.4 r^0.8 Gr^e
//   laminar          Nu = 1.86 Re^(1/3) Pr^(1/3) mur^0.14 x^(1/3) Gr^e      (x = De / L)
//   laminar coil     Nu = 1.86 Re^(1/3) Pr^(1/3) mur^0.14 x^(2/3)           (x = di / Dc)
//   turbulent        Nu = 0.027 Re^0.8 Pr^(1/3) mur^0.14 f
//   transition       log-linear blend of the two between Re 2100 and 10000,
// e = 0.05 for a jacket fed at the bottom, else 0. Device side, condensing film on a
// vertical wall (Nusselt; turbulent film after Kirkbride), G the condensate mass flow per
// wetted perimeter (kg/(m s)), g = 9.8066 m/s2:
//   G / mu <= 350   h = 1.333 (rho^2 k^3 g / (3 G mu))^(1/3)
//   otherwise       h = 0.021 (rho^2 k^3 g G / mu^3)^(1/3).
//
// A non-positive value under a logarithm or a fractional power makes the Nusselt number 0
// (so that the film drops out of the overall coefficient), never NaN.

#include <string>

namespace bw {

// Nu = C Re^a Pr^b mur^c F.
struct AgitatedVesselCorrelation {
  double C = 1.0;
  double a = 2.0 / 3.0;
  double b = 1.0 / 3.0;
  double c = 0.14;
  double F = 1.0;
};

// The agitator and vessel data the choice depends on.
struct AgitatorShape {
  double agitatorDiameter = 0.0;  // Da, m
  double vesselDiameter = 0.0;    // D, m
  double bladeWidth = 0.0;        // m
  double bladeCount = 0.0;
  double bladeAngle = 0.0;    // rad
  double pitchRatio = 0.0;    // pitch / diameter
  double baffleWidth = 0.0;   // vessel baffles, m; <= 0 unbaffled
  double coilDiameter = 0.0;  // Dc, m
};

// The constants for a device class ("Internal Helical-Coil" or any jacket) and agitator
// class (case ignored) at the agitator Reynolds number; bulkViscosity (Pa s) sets the
// viscosity exponent of a turbine over a coil.
AgitatedVesselCorrelation agitatedVesselCorrelation(const std::string& deviceType, const std::string& agitatorType,
                                                    const AgitatorShape& shape, double reynolds, double bulkViscosity);
double agitatedVesselNusselt(const AgitatedVesselCorrelation& k, double reynolds, double prandtl,
                             double viscosityRatio);
double jacketNaturalConvectionNusselt(double rayleigh);
double coilNaturalConvectionNusselt(double prandtl, double grashof, double viscosityRatio);

double laminarAnnulusNusselt(double reynolds, double prandtl, double viscosityRatio, double x, double r, double grashof,
                             double grashofExponent);
double laminarNusselt(double reynolds, double prandtl, double viscosityRatio, double x, double grashof,
                      double grashofExponent);
double laminarCoilNusselt(double reynolds, double prandtl, double viscosityRatio, double x);
double turbulentNusselt(double reynolds, double prandtl, double viscosityRatio, double factor);
// Weights (ln Re - ln 10000) / (ln 2100 - ln 10000) and (ln Re - ln 2100) / (ln 10000 - ln 2100).
double transitionNusselt(double reynolds, double laminar, double turbulent);

// Film Reynolds number G / mu of the condensate.
double condensingFilmReynolds(double massFlux, double viscosity);
double condensingFilmCoefficient(double massFlux, double density, double conductivity, double viscosity);

}  // namespace bw
