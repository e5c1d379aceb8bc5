/*
 * Finds the temperatures at which the heat balance of air drying closes, and the gas that stays
 * above the cake. findCakeTemperature and findExhaustTemperature each hold one temperature fixed,
 * step through windows until the residual changes sign, then bisect. fillHeadspace bisects on
 * pressure between the cake and exhaust temperatures. The temperature searches report their
 * outcome as an AirDrySearch and leave the caller's temperature untouched when they find no sign
 * change.
 */
#include "operations/solids/AirDryBalance.h"

#include <algorithm>

#include "foundation/Bisection.h"
#include "operations/transfer/GasSpace.h"

namespace bw {

namespace {

constexpr double kAirDryBracketStep = 5.0;  // K
// With steps of 5 K, 20 passes reach at most 100 K below the exhaust temperature, and the 40 below
// reach 200 K above the cake's.
constexpr int kCakeBracketPasses = 20;
constexpr int kExhaustBracketPasses = 40;
constexpr double kAirDryTemperatureTolerance = 0.01;  // K
constexpr double kHeadspaceTolerance = 0.001;         // K
// Only a stop: halving 5 K down to 0.01 K takes about nine rounds.
constexpr int kAirDryHalvings = 99;

double sensibleHeatOf(const Contents* contents, double from, double to) {
  return contents ? contents->getSensibleHeat(from, to) : 0.0;
}

// Bisection from the end of [lo, hi] where the residual is negative.
template <class F>
AirDrySearch bisectAirDryBracket(double lo, double flo, double hi, double& root, F&& residual) {
  // The callers make sure that the ends differ in sign. With -3 at 300 K and +2 at 305 K the
  // search starts from 300 K; with the signs swapped it starts from 305 K.
  double base = flo < 0.0 ? lo : hi;
  const double other = flo < 0.0 ? hi : lo;
  const bool stopped = bisectFromNonPositive(base, other, kAirDryTemperatureTolerance, kAirDryHalvings, residual);
  // Set even when the halvings run out, so kNotConverged still comes with the last estimate.
  root = base;
  return stopped ? AirDrySearch::kFound : AirDrySearch::kNotConverged;
}

}  // namespace

double AirDryEnergyBalance::residual(double cakeTemperature, double exhaustTemperature) const {
  const double latent =
      removed && removed->getMoles() > 0.0 ? removed->getMoles() * removed->getHeatOfVaporization(exhaustTemperature)
                                           : 0.0;
  // Heat brought in less heat carried off, zero at balance: 800 in, with 300 in the exhaust, 350
  // in the cake and 150 latent, leaves 0. A null exhaust or cake counts as 0.
  return extraHeat + gasHeat + materialHeat - sensibleHeatOf(exhaust, referenceTemperature, exhaustTemperature) -
         sensibleHeatOf(cake, referenceTemperature, cakeTemperature) - latent;
}

AirDrySearch findCakeTemperature(const AirDryEnergyBalance& balance, double exhaustTemperature,
                                 double materialTemperature, double& cakeTemperature) {
  // The exhaust's share, its latent heat with it, is the same for every trial.
  const double heatLeft = balance.residual(balance.referenceTemperature, exhaustTemperature);
  // heatLeft was taken with the cake at the reference temperature, where its own term is zero, so
  // it is the heat available to the cake.
  const auto f = [&](double t) { return heatLeft - sensibleHeatOf(balance.cake, balance.referenceTemperature, t); };
  double hi = exhaustTemperature;
  double lo = exhaustTemperature - kAirDryBracketStep;
  double fhi = f(hi);
  double flo = f(lo);
  for (int pass = 0; pass < kCakeBracketPasses; ++pass) {
    if (flo * fhi < 0.0) return bisectAirDryBracket(lo, flo, hi, cakeTemperature, f);
    lo -= kAirDryBracketStep;
    // The search ends one step below the material temperature: with the exhaust at 320 K and the
    // material at 300 K, the last trial is 295 K.
    if (lo < materialTemperature - kAirDryBracketStep) break;
    flo = f(lo);
    if (flo * fhi < 0.0) {
      // The trials above had the sign of fhi, so the change lies within the last step. hi moves
      // down to it, and the next pass bisects that one window.
      hi = lo + kAirDryBracketStep;
      fhi = f(hi);
    }
  }
  return AirDrySearch::kNoSignChange;
}

AirDrySearch findExhaustTemperature(const AirDryEnergyBalance& balance, double cakeTemperature,
                                    double& exhaustTemperature) {
  // The latent heat moves with the exhaust temperature, so every trial takes the whole balance.
  const auto g = [&](double t) { return balance.exhaustResidual(t, cakeTemperature); };
  double lo = cakeTemperature;
  double hi = cakeTemperature + kAirDryBracketStep;
  double glo = g(lo);
  double ghi = g(hi);
  for (int pass = 0; pass < kExhaustBracketPasses; ++pass) {
    if (glo * ghi < 0.0) return bisectAirDryBracket(lo, glo, hi, exhaustTemperature, g);
    hi += kAirDryBracketStep;
    ghi = g(hi);
    if (ghi * glo < 0.0) {
      // Mirrors the cake search, walking upwards: lo follows to the start of the last step, so the
      // window to bisect is again 5 K wide.
      lo = hi - kAirDryBracketStep;
      glo = g(lo);
    }
  }
  return AirDrySearch::kNoSignChange;
}

double AirDryHeadspace::molesAt(double temperature) const {
  const double held = exhaust ? exhaust->getMoles() : 0.0;
  // Room for 5 mol with 3 mol of exhaust gives 3; without an exhaust the result is 0.
  return std::clamp(idealGasMoles(pressure, freeVolume, temperature), 0.0, held);
}

Contents AirDryHeadspace::trialAt(double temperature) const {
  Contents trial = cake ? *cake : Contents();
  const double moles = molesAt(temperature);
  if (!exhaust || !(moles > 0.0)) return trial;
  Contents gas(*exhaust);
  gas.setMoles(moles);
  // The trial temperature sets only how much gas fits; the gas itself joins at the exhaust
  // temperature.
  gas.setTemperature(exhaustTemperature);
  trial += gas;
  return trial;
}

double AirDryHeadspace::residual(double temperature) const { return trialAt(temperature).getPressure() - pressure; }

Contents fillHeadspace(const AirDryHeadspace& headspace, double& moles) {
  const double top = headspace.exhaustTemperature;
  const double cakeTemperature = headspace.cake ? headspace.cake->getTemperature() : top;
  const auto atDryingPressure = [&]() {
    moles = headspace.molesAt(top);
    Contents state = headspace.trialAt(top);
    state.Material::setPressure(headspace.pressure);
    return state;
  };
  if (cakeTemperature >= top) return atDryingPressure();
  const double atCake = headspace.residual(cakeTemperature);
  const double atTop = headspace.residual(top);
  // Without a sign change between the two temperatures, or with a NaN, there is nothing to bisect,
  // so the state at the exhaust temperature is taken and given the drying pressure.
  if (!(atCake * atTop < 0.0)) return atDryingPressure();
  double base = atCake < 0.0 ? cakeTemperature : top;
  const double other = atCake < 0.0 ? top : cakeTemperature;
  // Not stopping within the halvings leaves the last estimate, as close as the bound allows.
  bisectFromNonPositive(base, other, kHeadspaceTolerance, kAirDryHalvings,
                        [&](double t) { return headspace.residual(t); });
  // Taken at the final estimate, so the moles agree with the state returned.
  moles = headspace.molesAt(base);
  return headspace.trialAt(base);
}

}  // namespace bw
