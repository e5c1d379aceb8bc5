#pragma once
// Simple (differential) batch distillation at constant relative volatilities, the Rayleigh
// equation integrated for a multicomponent pot (McCabe, Smith and Harriott, Unit Operations
// of Chemical Engineering, "Batch distillation"; Seader and Henley, Separation Process
// Principles, "Differential distillation"). Amounts in kmol; alpha_i = K_i / K_key.
//
// Key form: with NK0 kmol of the key in the pot and NKB left in the bottoms, component i
// keeps
//   n_iB = n_i0 (NKB / NK0)^alpha_i.
// Total form: with N0 kmol of liquid in the pot, NB left in the bottoms and r = N0 / NB,
// the key's bottoms mole fraction x solves f(x) = 1 with
//   f(x) = sum_i x_i0 r^(1 - alpha_i) (x / x_K0)^alpha_i + x + othersTerm,
// x_i0 = n_i0 / N0, x_K0 = NK0 / N0, and othersTerm = (1 - S) r, S = x_K0 + sum_i x_i0, when
// the components that are neither listed nor the key stay in the bottoms (0 when they go
// overhead). Then NKB = NB x and n_iB = NB x_i0 r^(1 - alpha_i) (x / x_K0)^alpha_i.

#include <functional>
#include <vector>

namespace bw {

// One listed component of the pot: its liquid mole fraction and its volatility to the key.
struct RayleighComponent {
  double initialFraction = 0.0;  // x_i0
  double alpha = 1.0;            // alpha_i
};

// kmol of a component left in the bottoms by the key form, at most what the pot held: 0
// when the pot held none, and with no key left in the bottoms 0 for alpha > 0 (the initial
// amount otherwise).
double rayleighKeyBottoms(double initialMoles, double alpha, double keyInitial, double keyBottoms);

// f(x) of the total form for x > 0; components with x_i0 at most 1e-9 add nothing.
double rayleighTotalSum(const std::vector<RayleighComponent>& listed, double keyInitialFraction, double ratio,
                        double othersTerm, double x);
// The term of one listed component in f(x): its bottoms mole fraction at key fraction x.
double rayleighBottomsFraction(const RayleighComponent& component, double keyInitialFraction, double ratio, double x);

// The key's bottoms mole fraction x in (0, 1) for which |f(x) - 1| <= 2e-8, found by halving
// the bracket (at most 100 times, also ending once the bracket is narrower than 2e-8): the
// last midpoint. The function is only evaluated at x > 0.
double solveRayleighKeyFraction(const std::vector<RayleighComponent>& listed, double keyInitialFraction,
                                double ratio, double othersTerm);

// The bounded bisection of the end-point searches: x in [from, to] at which the compared
// quantity meets the target within `tolerance` (same unit as the quantity). The bracket
// halves at most `maxIterations` times, kept on the side where the quantity lies on the
// same side of the target as at `from`. True when the tolerance was met; otherwise x holds
// the last estimate.
bool searchEndPoint(double from, double to, double target, double tolerance, int maxIterations,
                    const std::function<double(double)>& quantity, double& x);

}  // namespace bw
