// Intensive properties of a material from its components' correlations.

#include <cmath>
#include <vector>

#include "foundation/TextHelpers.h"
#include "platform/host/MessageSink.h"
#include "platform/material/Material.h"

namespace bw {

namespace {

constexpr PHASE kLiquids[] = {LIQUID1, LIQUID2};
constexpr PHASE kSolidsAndCells[] = {SOLID, CELL1, CELL2};
constexpr PHASE kNonVapor[] = {LIQUID1, LIQUID2, SOLID, CELL1, CELL2};

// Points at the mixture's own component, so a Share must not outlive a change to the phases it was
// pooled from.
struct Share {
  const PureComponent* component;
  double moles;
};

// The components of some phases pooled, amounts summed per component.
std::vector<Share> pool(const ThermoPhase* phases, const PHASE* which, int count, double& total) {
  std::vector<Share> shares;
  total = 0.0;
  // A component present in several of the phases becomes one entry: 2 kmol in LIQUID1 and 3 in
  // LIQUID2 give one Share of 5.
  for (int k = 0; k < count; ++k) {
    const Mixture& m = *phases[which[k]].getMixture();
    for (int i = 0; i < m.getNumPureComponent(); ++i) {
      const double n = m.getMoles(i);
      total += n;
      bool merged = false;
      for (Share& s : shares)
        if (*s.component == m.getComponent(i)) {
          s.moles += n;
          merged = true;
          break;
        }
      if (!merged) shares.push_back({&m.getComponent(i), n});
    }
  }
  return shares;
}

// Herning-Zipperer weighting, used for vapour viscosity and conductivity.
template <typename F>
double gasMix(const Mixture& m, F property) {
  // Each value is weighted by y * sqrt(M). Equal moles with M = 4 and 16 and values 1 and 2 give
  // (1 + 4) / (1 + 2) = 1.67. The plain mole average serves when no component has a molecular
  // weight.
  double numerator = 0.0, denominator = 0.0, plain = 0.0;
  const double total = m.getTotalMoles();
  if (!(total > 0.0)) return 0.0;
  for (int i = 0; i < m.getNumPureComponent(); ++i) {
    const double y = m.getMoles(i) / total;
    const double value = property(m.getComponent(i));
    const double w = y * std::sqrt(m.getComponent(i).getMolecularWeight());
    numerator += w * value;
    denominator += w;
    plain += y * value;
  }
  return denominator > 0.0 ? numerator / denominator : plain;
}

}  // namespace

double Material::getMolecularWeight() const {
  const double total = getTotalMoles();
  if (!(total > 0.0)) return 0.0;
  double mass = 0.0;
  for (PHASE p : kAllPhases) mass += phaseMoles(p) * getPhaseMolecularWeight(p);
  return mass / total;
}

double Material::getPhaseMolecularWeight(PHASE phase) const {
  const ThermoPhase* p = getPhase(phase);
  return p ? p->getMixture()->getMolecularWeight() : 0.0;
}

// Averages over the phases other than vapour. Only a material without any of them falls back on
// the whole material, vapour included.
double Material::getTransferMolecularWeight() const {
  double moles = 0.0, mass = 0.0;
  for (PHASE p : kNonVapor) {
    moles += phaseMoles(p);
    mass += phaseMoles(p) * getPhaseMolecularWeight(p);
  }
  if (moles > 0.0) return mass / moles;
  return getMolecularWeight();
}

// A measured density replaces the correlation for every condensed phase, whatever the temperature
// and pressure asked for.
double Material::condensedPhaseDensity(PHASE phase, double temperature, double pressure) const {
  if (measuredDensity_ > 0.0) return measuredDensity_;
  return phases_[phase].getMixture()->getDensity(temperature, pressure);
}

// Adds the phases' volumes, so the result is a molar density. Equal moles at 50 and 10 kmol/m3
// take 0.01 + 0.05 = 0.06 m3 per kmol, which gives 16.7 and not the mean of 30.
double Material::getDensity(double temperature, double pressure) const {
  const double total = getTotalMoles();
  if (!(total > 0.0)) return 0.0;
  double volume = 0.0;  // m3 per kmol of material
  for (PHASE p : kAllPhases) {
    const double n = phaseMoles(p);
    if (!(n > 0.0)) continue;
    const double rho = p == VAPOR ? phases_[p].getMixture()->getDensity(temperature, pressure)
                                  : condensedPhaseDensity(p, temperature, pressure);
    // One phase of unknown density makes the whole result 0, as leaving out its volume would give
    // too high a density.
    if (!(rho > 0.0)) return 0.0;
    volume += n / total / rho;
  }
  return volume > 0.0 ? 1.0 / volume : 0.0;
}

double Material::getDensity() const { return getDensity(getTemperature(), getPressure()); }

double Material::getPhaseDensity(PHASE phase) const {
  if (!(phaseMoles(phase) > 0.0)) return 0.0;
  if (phase == VAPOR) return phases_[VAPOR].getMixture()->getDensity(getTemperature(), getPressure());
  return condensedPhaseDensity(phase, getTemperature(), getPressure());
}

// Same volume addition as getDensity but without the vapour, whose moles and volume are both left
// out. With vapour alone it returns the density of the whole material.
double Material::getTransferDensity() const {
  double moles = 0.0, volume = 0.0;
  for (PHASE p : kNonVapor) {
    const double n = phaseMoles(p);
    if (!(n > 0.0)) continue;
    const double rho = condensedPhaseDensity(p, getTemperature(), getPressure());
    if (!(rho > 0.0)) return 0.0;
    moles += n;
    volume += n / rho;
  }
  if (moles > 0.0) return volume > 0.0 ? moles / volume : 0.0;
  return getDensity();
}

double Material::getComponentDensityInPhase(PHASE phase, const PureComponent& component) const {
  if (phase < 0 || phase >= kPhaseCount) return 0.0;
  return component.getDensityInPhase(phase, getTemperature(), getPressure());
}

// The measured value is on a molar basis like the correlations' sum, and is never applied to
// vapour.
double Material::phaseHeatCapacity(PHASE phase, double temperature) const {
  if (phase != VAPOR && measuredHeatCapacity_ > 0.0) return measuredHeatCapacity_;
  const Mixture& m = *phases_[phase].getMixture();
  double cp = 0.0;
  for (int i = 0; i < m.getNumPureComponent(); ++i)
    cp += m.getMoleFraction(i) * m.getComponent(i).getHeatCapacityInPhase(phase, temperature);
  return cp;
}

double Material::getHeatCapacity(double temperature) const {
  double cp = 0.0;
  const std::array<double, kPhaseCount> fractions = getPhaseFractions();
  for (PHASE p : kAllPhases) {
    const double f = fractions[p];
    if (f > 0.0) cp += f * phaseHeatCapacity(p, temperature);
  }
  return cp;
}

double Material::getHeatCapacity() const { return getHeatCapacity(getTemperature()); }

double Material::getTransferHeatCapacity() const {
  double moles = 0.0, cp = 0.0;
  for (PHASE p : kNonVapor) {
    const double n = phaseMoles(p);
    if (!(n > 0.0)) continue;
    moles += n;
    cp += n * phaseHeatCapacity(p, getTemperature());
  }
  if (moles > 0.0) return cp / moles;
  return getHeatCapacity();
}

// Heat to bring one kmol from t1 to t2 with each phase amount held fixed, so no evaporation is
// counted. It is negative for cooling.
double Material::getHeatPerMole(double t1, double t2) const {
  if (t1 == t2) return 0.0;
  double h = 0.0;
  const std::array<double, kPhaseCount> fractions = getPhaseFractions();
  for (PHASE p : kAllPhases) {
    const double f = fractions[p];
    if (!(f > 0.0)) continue;
    if (p != VAPOR && measuredHeatCapacity_ > 0.0) {
      // Temperatures below 0 K count as 0 K. From 300 to 310 K a measured 75000 J/kmol K gives
      // 750000 J/kmol for a wholly liquid material.
      h += f * measuredHeatCapacity_ * (std::fmax(t2, 0.0) - std::fmax(t1, 0.0));
      continue;
    }
    const Mixture& m = *phases_[p].getMixture();
    double hp = 0.0;
    for (int i = 0; i < m.getNumPureComponent(); ++i)
      hp += m.getMoleFraction(i) * m.getComponent(i).getHeatPerMoleInPhase(p, t1, t2);
    h += f * hp;
  }
  return h;
}

// Finds the temperature at which getHeatPerMole from the present one equals q, and sets it.
// Negative q cools. On failure it shows a message, returns false and leaves the temperature alone.
bool Material::heatOneMole(double q) {
  if (q == 0.0) return true;
  const double t0 = getTemperature();
  constexpr double kLowest = 1.0, kHighest = 1.0e5;  // K
  // No temperature in the range takes up q: the temperature stays, and the caller hears of it.
  auto unreachable = [&] {
    const std::string what = getName().empty() ? "the material" : "material " + getName();
    showMessage("No temperature between 1 K and 100000 K gives one kmol of " + what + " the heat of " +
                formatGeneral(q) + " J/kmol from " + formatFixed(t0, 2) + " K; its temperature is left unchanged.");
    return false;
  };
  if (!std::isfinite(q) || !(getTotalMoles() > 0.0)) return unreachable();
  auto f = [&](double t) { return getHeatPerMole(t0, t) - q; };
  const double cp = getHeatCapacity(t0);
  // The first step is 1.5 times the rise a constant heat capacity predicts, and at least 1 K. With
  // q = 750000 and cp = 75000 that is 15 K; without a heat capacity it is also 15 K.
  double step = cp > 0.0 ? std::fabs(q) / cp : 10.0;
  step = std::fmax(step * 1.5, 1.0);
  // Bracket the answer, widening away from t0 up to the temperature range's ends.
  double lo = t0, hi = t0;
  if (q > 0.0) {
    hi = std::fmin(t0 + step, kHighest);
    // Doubles the distance from t0, as in 15, 30, 60 K, until the heat is enough or the limit is
    // reached.
    for (int i = 0; i < 60 && f(hi) < 0.0 && hi < kHighest; ++i) hi = std::fmin(t0 + (hi - t0) * 2.0, kHighest);
    if (f(hi) < 0.0) return unreachable();
  } else {
    lo = std::fmax(t0 - step, kLowest);
    for (int i = 0; i < 60 && f(lo) > 0.0 && lo > kLowest; ++i) lo = std::fmax(t0 - (t0 - lo) * 2.0, kLowest);
    if (f(lo) > 0.0) return unreachable();
  }
  // Illinois false position, falling back on bisection when it stalls.
  double flo = f(lo), fhi = f(hi);
  // Here flo is at most 0 and fhi at least 0, so this comparison is one of their magnitudes.
  double best = flo < -fhi ? hi : lo;  // the end nearer the answer so far
  double fbest = std::fmin(std::fabs(flo), std::fabs(fhi));
  const double tolerance = 1e-13 * std::fabs(q);
  int side = 0;
  for (int i = 0; i < 200 && hi - lo > 1e-10 * hi && fbest > tolerance; ++i) {
    double t = fhi != flo ? (lo * fhi - hi * flo) / (fhi - flo) : 0.5 * (lo + hi);
    // An interpolated point on or outside the ends would not shrink the bracket, so the midpoint
    // replaces it.
    if (!(t > lo && t < hi)) t = 0.5 * (lo + hi);
    const double ft = f(t);
    if (std::fabs(ft) < fbest) best = t, fbest = std::fabs(ft);
    // The end with the same sign as the new point is moved, which keeps the root enclosed. When
    // the same end moves twice running, the value stored for the other is halved, which draws the
    // next point towards that stale end.
    if ((ft < 0.0) == (flo < 0.0)) {
      lo = t, flo = ft;
      if (side == -1) fhi *= 0.5;
      side = -1;
    } else {
      hi = t, fhi = ft;
      if (side == 1) flo *= 0.5;
      side = 1;
    }
  }
  // The answer lies within the bracket, however narrow it has become.
  setTemperature(fbest <= tolerance ? best : 0.5 * (lo + hi));
  return true;
}

// Weights by mole fraction over the whole material, so components count whichever phase they are
// in, not just those in the liquid.
double Material::getHeatOfVaporization(double temperature) const {
  const double total = getTotalMoles();
  if (!(total > 0.0)) return 0.0;
  double h = 0.0;
  for (const PureComponent& c : getPureComponentList()) h += getMoleFraction(c) * c.getHeatOfVaporization(temperature);
  return h;
}

double Material::getHeatOfVaporization() const { return getHeatOfVaporization(getTemperature()); }

// Returned with the same sign as the heat of vaporization; the caller must account for the
// direction.
double Material::getHeatOfCondensation() const { return getHeatOfVaporization(); }

// Mixes the logarithms by mole fraction: equal moles at 1 and 4 give 2, not 2.5. A component
// without a positive viscosity makes the result 0, as its logarithm would not be finite.
double Material::liquidViscosity(const PHASE* phases, int count, double temperature) const {
  double total = 0.0;
  const std::vector<Share> shares = pool(phases_, phases, count, total);
  if (!(total > 0.0)) return 0.0;
  double lnMu = 0.0;
  for (const Share& s : shares) {
    const double mu = s.component->getLiquidViscosity(temperature);
    if (!(mu > 0.0)) return 0.0;
    lnMu += s.moles / total * std::log(mu);
  }
  return std::exp(lnMu);
}

double Material::vaporViscosity(double temperature) const {
  return gasMix(*phases_[VAPOR].getMixture(), [&](const PureComponent& c) { return c.getVaporViscosity(temperature); });
}

// Weights each component's conductivity by its mass in the pooled phases, and returns 0 when they
// hold no mass.
double Material::liquidConductivity(const PHASE* phases, int count, double temperature) const {
  double total = 0.0;
  const std::vector<Share> shares = pool(phases_, phases, count, total);
  double mass = 0.0, k = 0.0;
  for (const Share& s : shares) {
    const double m = s.moles * s.component->getMolecularWeight();
    mass += m;
    k += m * s.component->getLiquidThermalConductivity(temperature);
  }
  return mass > 0.0 ? k / mass : 0.0;
}

double Material::vaporConductivity(double temperature) const {
  return gasMix(*phases_[VAPOR].getMixture(),
                [&](const PureComponent& c) { return c.getVaporThermalConductivity(temperature); });
}

// Liquid takes precedence, then vapour, then solids and cells. The measured value comes before all
// three once any condensed phase is present, even when vapour would otherwise decide.
double Material::getViscosity(double temperature) const {
  const bool liquid = phaseMoles(LIQUID1) + phaseMoles(LIQUID2) > 0.0;
  const bool otherCondensed = phaseMoles(SOLID) + phaseMoles(CELL1) + phaseMoles(CELL2) > 0.0;
  if ((liquid || otherCondensed) && measuredViscosity_ > 0.0) return measuredViscosity_;
  if (liquid) return liquidViscosity(kLiquids, 2, temperature);
  if (phaseMoles(VAPOR) > 0.0) return vaporViscosity(temperature);
  return liquidViscosity(kSolidsAndCells, 3, temperature);
}

double Material::getViscosity() const { return getViscosity(getTemperature()); }

// Vapour counts only when nothing condensed is present. For solids with vapour and no measured
// value, getViscosity returns the vapour's viscosity, but this method uses the liquid correlations
// of the solids' components.
double Material::getTransferViscosity() const {
  const double t = getTemperature();
  const bool liquid = phaseMoles(LIQUID1) + phaseMoles(LIQUID2) > 0.0;
  const bool otherCondensed = phaseMoles(SOLID) + phaseMoles(CELL1) + phaseMoles(CELL2) > 0.0;
  if (!liquid && !otherCondensed) return phaseMoles(VAPOR) > 0.0 ? vaporViscosity(t) : 0.0;
  if (measuredViscosity_ > 0.0) return measuredViscosity_;
  return liquid ? liquidViscosity(kLiquids, 2, t) : liquidViscosity(kSolidsAndCells, 3, t);
}

// Same precedence of phases as getViscosity, with no measured value to override it. An empty
// material ends in the last call, which returns 0.
double Material::getThermalConductivity(double temperature) const {
  if (phaseMoles(LIQUID1) + phaseMoles(LIQUID2) > 0.0) return liquidConductivity(kLiquids, 2, temperature);
  if (phaseMoles(VAPOR) > 0.0) return vaporConductivity(temperature);
  return liquidConductivity(kSolidsAndCells, 3, temperature);
}

double Material::getThermalConductivity() const { return getThermalConductivity(getTemperature()); }

}  // namespace bw
