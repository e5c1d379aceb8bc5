#pragma once
// The vapour fraction of an ideal two-phase split. For a feed of mole fractions z_i with
// equilibrium ratios K_i = y_i / x_i, the liquid is x_i = z_i / (1 + beta (K_i - 1)) and
// beta solves f(beta) = sum_i x_i - 1 = 0 by Newton's method from 0.5, beta kept in [0, 1],
// to |f| <= 5e-9 in at most 50 steps.
//
// f is convex with a trivial root at beta = 0 besides the split sought; where a Newton step
// would head for that root (f < 0 and f' < 0, so the root sought lies to the right) the step
// goes halfway to 1 instead.

#include <vector>

namespace bw {

// False when the search did not converge or met a zero slope; beta is then unusable.
bool solveVaporFraction(const std::vector<double>& z, const std::vector<double>& k, double& beta);

}  // namespace bw
