#include "operations/thermal/RayleighSplit.h"

#include <algorithm>
#include <cmath>

#include "foundation/Bisection.h"

namespace bw {

namespace {

constexpr double kTraceFraction = 1e-9;
constexpr double kTotalFormTolerance = 2e-8;
constexpr int kTotalFormHalvings = 100;

}  // namespace

double rayleighKeyBottoms(double initialMoles, double alpha, double keyInitial, double keyBottoms) {
  if (!(initialMoles > 0.0) || !(keyInitial > 0.0)) return initialMoles > 0.0 ? initialMoles : 0.0;
  if (!(keyBottoms > 0.0)) return alpha > 0.0 ? 0.0 : initialMoles;
  // ln n_i - alpha ln NK0 + alpha ln NKB, the two key terms taken together so that a huge
  // alpha does not swallow ln n_i.
  const double kept = std::exp(std::log(initialMoles) + alpha * (std::log(keyBottoms) - std::log(keyInitial)));
  return std::clamp(kept, 0.0, initialMoles);
}

double rayleighBottomsFraction(const RayleighComponent& component, double keyInitialFraction, double ratio, double x) {
  if (!(component.initialFraction > kTraceFraction) || !(x > 0.0) || !(keyInitialFraction > 0.0) || !(ratio > 0.0))
    return 0.0;
  // ln(r)(1 - alpha) + ln x_i0 - alpha ln x_K0 + alpha ln x, the alpha terms taken together.
  return std::exp(std::log(ratio) + std::log(component.initialFraction) +
                  component.alpha * (std::log(x) - std::log(keyInitialFraction) - std::log(ratio)));
}

double rayleighTotalSum(const std::vector<RayleighComponent>& listed, double keyInitialFraction, double ratio,
                        double othersTerm, double x) {
  double sum = x + othersTerm;
  for (const RayleighComponent& c : listed) sum += rayleighBottomsFraction(c, keyInitialFraction, ratio, x);
  return sum;
}

double solveRayleighKeyFraction(const std::vector<RayleighComponent>& listed, double keyInitialFraction,
                                double ratio, double othersTerm) {
  // f rises with x: the lower end is kept where f - 1 is not positive, and the halving
  // never reaches x = 0 itself. The answer is the last midpoint, which a root below the
  // bracket's tolerance does not turn into 0.
  double lower = 0.0;
  double last = 0.5;
  bisectFromNonPositive(lower, 1.0, kTotalFormTolerance, kTotalFormHalvings, [&](double middle) {
    last = middle;
    const double excess = rayleighTotalSum(listed, keyInitialFraction, ratio, othersTerm, middle) - 1.0;
    return std::fabs(excess) <= kTotalFormTolerance ? 0.0 : excess;
  });
  return last;
}

bool searchEndPoint(double from, double to, double target, double tolerance, int maxIterations,
                    const std::function<double(double)>& quantity, double& x) {
  x = from;
  const double atFrom = quantity(from) - target;
  if (std::fabs(atFrom) <= tolerance) return true;
  const double side = atFrom < 0.0 ? 1.0 : -1.0;
  // A tolerance of 0 on the bracket: only meeting the target ends the halving early.
  return bisectFromNonPositive(x, to, 0.0, maxIterations, [&](double middle) {
    const double miss = quantity(middle) - target;
    return std::fabs(miss) <= tolerance ? 0.0 : side * miss;
  });
}

}  // namespace bw
