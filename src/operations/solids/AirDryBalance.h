#pragma once
// The balances that fix the air dryer's temperatures and the gas left in its headspace.
//
// Energy (J), the sensible heats each from the reference temperature T_ref (K):
//   r(Tc, Td) = Q + H_g + H_0 - H_E(T_ref -> Td) - H_D(T_ref -> Tc) - n_R dHv_R(Td)
// with Q the extra heat put in over the drying, H_g the heated gas's sensible heat up to its
// temperature, H_0 the dryer's material's up to its own, D the dried cake at Tc, E the
// exhaust (the evaporated liquid, the gas and the vapour the dryer held) at Td, and the
// latent heat of the n_R kmol of liquid R that evaporate (J/kmol, at Td: E holds R as liquid
// up to Td, where it evaporates).
//   f(T) = r(T, Td)  gives the cake temperature for a given exhaust temperature;
//   g(T) = r(Tc, T)  gives the exhaust temperature for a given cake temperature.
// The f search widens [Td - 5, Td] downward by 5 K a pass, at most 20 passes, and gives up
// once its lower end falls below the material's temperature less 5 K; the g search widens
// [Tc, Tc + 5] upward, at most 40 passes. A sign change that only the last pass finds counts
// as none. Bisection then runs from the end where the residual is negative, to 0.01 K in at
// most 99 halvings.
//
// Headspace: the free gas volume Vg (m3) of the cake's unit holds, at the drying pressure
// P (Pa), n(T) = P Vg / (R T) kmol of exhaust (R = 8314.4 J/(kmol K)), never more than the
// exhaust holds. A trial at T is the cake plus n(T) of the exhaust at Td; its residual is the
// trial's pressure less P. A cake at or above Td takes n(Td) at P without a search; so does
// one whose residuals at its own temperature and at Td do not differ in sign. Otherwise
// bisection to 0.001 K.

#include "foundation/Contents.h"

namespace bw {

enum class AirDrySearch { kFound, kNoSignChange, kNotConverged };

struct AirDryEnergyBalance {
  double extraHeat = 0.0;                // Q, J
  double gasHeat = 0.0;                  // H_g, J
  double materialHeat = 0.0;             // H_0, J
  double referenceTemperature = 298.15;  // K
  const Contents* cake = nullptr;        // D
  const Contents* exhaust = nullptr;     // E
  const Contents* removed = nullptr;     // R, held as liquid in E

  // r(Tc, Td), J.
  double residual(double cakeTemperature, double exhaustTemperature) const;
  double cakeResidual(double temperature, double exhaustTemperature) const {  // f
    return residual(temperature, exhaustTemperature);
  }
  double exhaustResidual(double temperature, double cakeTemperature) const {  // g
    return residual(cakeTemperature, temperature);
  }
};

// The cake temperature (K) that closes the balance for the exhaust at `exhaustTemperature`;
// `materialTemperature` bounds the search. `cakeTemperature` is set unless no sign change is
// found.
AirDrySearch findCakeTemperature(const AirDryEnergyBalance& balance, double exhaustTemperature,
                                 double materialTemperature, double& cakeTemperature);
// The exhaust temperature (K) for the cake at `cakeTemperature`; set unless no sign change.
AirDrySearch findExhaustTemperature(const AirDryEnergyBalance& balance, double cakeTemperature,
                                    double& exhaustTemperature);

struct AirDryHeadspace {
  const Contents* cake = nullptr;     // D, held by the dryer
  const Contents* exhaust = nullptr;  // E
  double freeVolume = 0.0;            // Vg, m3
  double pressure = 0.0;              // P, Pa
  double exhaustTemperature = 0.0;    // Td, K

  // kmol of exhaust the headspace holds at T (K).
  double molesAt(double temperature) const;
  // The cake with n(T) of the exhaust at Td.
  Contents trialAt(double temperature) const;
  // Pa: the trial's pressure less P.
  double residual(double temperature) const;
};

// The dried cake with its headspace gas (the after state) and the kmol of exhaust in it.
Contents fillHeadspace(const AirDryHeadspace& headspace, double& moles);

}  // namespace bw
