/*
 * Provides the numerical parts of a heating-time calculation as free functions without shared
 * state. An integration can advance with cashKarpStep(), whose error estimate lets the caller
 * judge the step size. repeatTrialIntegrations() reruns a whole integration with longer trial
 * times until the target is reached or the limit is met. finishHeatingProfile() then trims or
 * thins the raw points so that the profile ends exactly at the final temperature.
 */
#include "submodels/heat/HeatingIntegration.h"

#include <algorithm>

namespace bw {

namespace {

constexpr int kMostRepetitions = 20;
constexpr int kMostProfilePoints = 30;

// Cash-Karp tableau.
constexpr double a2 = 0.2, a3 = 0.3, a4 = 0.6, a5 = 1.0, a6 = 0.875;
constexpr double b21 = 0.2;
constexpr double b31 = 3.0 / 40.0, b32 = 9.0 / 40.0;
constexpr double b41 = 0.3, b42 = -0.9, b43 = 1.2;
constexpr double b51 = -11.0 / 54.0, b52 = 2.5, b53 = -70.0 / 27.0, b54 = 35.0 / 27.0;
constexpr double b61 = 1631.0 / 55296.0, b62 = 175.0 / 512.0, b63 = 575.0 / 13824.0, b64 = 44275.0 / 110592.0,
                 b65 = 253.0 / 4096.0;
constexpr double c1 = 37.0 / 378.0, c3 = 250.0 / 621.0, c4 = 125.0 / 594.0, c6 = 512.0 / 1771.0;
// Fifth-order weights minus fourth-order ones, so the error needs one sum instead of two results
// subtracted. The fifth-order formula gives k5 no weight, which is why dc5 is a bare negative
// number.
constexpr double dc1 = c1 - 2825.0 / 27648.0, dc3 = c3 - 18575.0 / 48384.0, dc4 = c4 - 13525.0 / 55296.0,
                 dc5 = -277.0 / 14336.0, dc6 = c6 - 0.25;

// Linear interpolation of ys at x between the points i and i + 1 of xs.
double interpolate(const Array<double>& xs, const Array<double>& ys, int i, double x) {
  const double span = xs[i + 1] - xs[i];
  // Two points at the same x would divide by zero; the earlier one's value is used.
  if (span == 0.0) return ys[i];
  return ys[i] + (ys[i + 1] - ys[i]) * (x - xs[i]) / span;
}

void addPoint(HeatingProfile& p, double t, double temperature, double outlet) {
  p.times.add(t);
  p.temperatures.add(temperature);
  p.outlets.add(outlet);
}

}  // namespace

// The caller supplies the first slope, so f is evaluated five times, each slope building on those
// before it. The step is not checked here: accepting it or shrinking h is up to the caller.
CashKarpStep cashKarpStep(const std::function<double(double, double)>& f, double x, double y, double dydx, double h) {
  const double k2 = f(x + a2 * h, y + b21 * h * dydx);
  const double k3 = f(x + a3 * h, y + h * (b31 * dydx + b32 * k2));
  const double k4 = f(x + a4 * h, y + h * (b41 * dydx + b42 * k2 + b43 * k3));
  const double k5 = f(x + a5 * h, y + h * (b51 * dydx + b52 * k2 + b53 * k3 + b54 * k4));
  const double k6 = f(x + a6 * h, y + h * (b61 * dydx + b62 * k2 + b63 * k3 + b64 * k4 + b65 * k5));
  CashKarpStep step;
  step.y = y + h * (c1 * dydx + c3 * k3 + c4 * k4 + c6 * k6);
  step.error = h * (dc1 * dydx + dc3 * k3 + dc4 * k4 + dc5 * k5 + dc6 * k6);
  return step;
}

int repeatTrialIntegrations(double firstTrial, const std::function<double(double)>& integrate) {
  double trial = firstTrial;
  int integrations = 0;
  for (;;) {
    const double fraction = integrate(trial);
    ++integrations;
    // The count is compared after being raised, so 21 integrations are possible: the first and 20
    // repeats. From a trial of 100 s, a fraction of 0.95 leads to 105 s next and one of 0.5 to 200
    // s. The caller learns just the count, so integrate must keep its own results.
    if (fraction >= 1.0 || integrations > kMostRepetitions) break;
    // Lengthening by (fraction + 0.1) only helps from 0.9 on; below it the trial would shrink.
    trial *= fraction >= 0.9 ? fraction + 0.1 : 2.0;
  }
  return integrations;
}

HeatingProfile finishHeatingProfile(const HeatingProfile& raw, double finalTemperature, double startTime) {
  HeatingProfile out;
  const Array<double>& t = raw.times;
  const Array<double>& y = raw.temperatures;
  const Array<double>& u = raw.outlets;
  // The shortest of the three arrays sets the length, so no index runs past one of them.
  const int n = std::min({t.getCount(), y.getCount(), u.getCount()});
  if (n == 0) return out;

  int crossing = 0;
  // Searching from the end finds the last crossing. The product must be strictly negative, so a
  // point lying exactly on the final temperature is no crossing and falls to the branch below.
  for (int a = n - 1; a >= 1 && crossing == 0; --a)
    if ((y[a - 1] - finalTemperature) * (y[a] - finalTemperature) < 0.0) crossing = a;

  if (crossing == 0) {
    // No crossing: up to the first point at Tf, the last one taking Tf.
    int last = n - 1;
    for (int i = 0; i < n; ++i)
      if (y[i] == finalTemperature) {
        last = i;
        break;
      }
    for (int i = 0; i <= last; ++i) addPoint(out, startTime + t[i], y[i], u[i]);
    out.temperatures[last] = finalTemperature;
    return out;
  }

  const int a = crossing;
  // The two temperatures lie on opposite sides of the final one, so the divisor cannot be zero.
  // For 350 K between 340 K at 100 s and 360 K at 120 s the crossing is at 110 s.
  const double crossTime = t[a - 1] + (finalTemperature - y[a - 1]) * (t[a] - t[a - 1]) / (y[a] - y[a - 1]);
  if (a < kMostProfilePoints) {
    for (int i = 0; i < a; ++i) addPoint(out, startTime + t[i], y[i], u[i]);
  } else {
    // Even times that all lie before the crossing.
    int segment = 0;
    for (int i = 0; i < kMostProfilePoints; ++i) {
      // The last even time is 29/30 of the crossing time, so the crossing point added below never
      // duplicates it. The times rise, so the segment search can carry on from where it stopped.
      const double ti = i * crossTime / kMostProfilePoints;
      while (segment < a - 1 && t[segment + 1] < ti) ++segment;
      addPoint(out, startTime + ti, interpolate(t, y, segment, ti), interpolate(t, u, segment, ti));
    }
  }
  addPoint(out, startTime + crossTime, finalTemperature, interpolate(t, u, a - 1, crossTime));
  return out;
}

}  // namespace bw
