#pragma once
// Bisection of a bracketed sign change, kept on the side where the function is not positive.

#include <cmath>

namespace bw {

// From `base`, where f <= 0, towards `other`: the step halves each time, and its end
// becomes the base where f <= 0 there. True as soon as the step is below `tolerance` or f is
// exactly 0 (base then holds the answer); false after `maxHalvings` halvings without that.
template <class F>
bool bisectFromNonPositive(double& base, double other, double tolerance, int maxHalvings, F&& f) {
  double step = other - base;
  for (int halvings = 0; halvings < maxHalvings; ++halvings) {
    step *= 0.5;
    const double middle = base + step;
    const double value = f(middle);
    if (value <= 0.0) base = middle;
    if (std::fabs(step) < tolerance || value == 0.0) return true;
  }
  return false;
}

}  // namespace bw
