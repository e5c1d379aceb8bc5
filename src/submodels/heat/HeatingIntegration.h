#pragma once
// The numerical steps of the vessel package's heating time: the embedded Runge-Kutta step of
// Cash and Karp (fifth order, with the difference to its fourth-order companion as the
// error estimate; Cash and Karp, ACM TOMS 16 (1990) 201, and Numerical Recipes, 16.2), the
// bounded repetition of trial integrations, and the profile handed to the owner.

#include <functional>

#include "foundation/Array.h"

namespace bw {

struct CashKarpStep {
  double y = 0.0;      // fifth-order value at x + h
  double error = 0.0;  // fifth- minus fourth-order value
};

// One step of dy/dx = f(x, y) from (x, y) with slope dydx = f(x, y) over h.
CashKarpStep cashKarpStep(const std::function<double(double, double)>& f, double x, double y, double dydx, double h);

// Repeats `integrate` (which integrates up to a trial time, s, and answers the fraction of
// the temperature change reached) until the fraction reaches 1, at most 20 times after the
// first. A fraction of at least 0.9 lengthens the next trial by the factor (fraction + 0.1),
// a smaller one (or none at all) doubles it. Answers the number of integrations.
int repeatTrialIntegrations(double firstTrial, const std::function<double(double)>& integrate);

// A time / temperature / utility-outlet-temperature profile.
struct HeatingProfile {
  Array<double> times;
  Array<double> temperatures;
  Array<double> outlets;
};

// The profile to report from the raw points of an integration (times relative to its start):
// with a the last index at which the temperature crosses Tf, the raw points before a (at
// most 30 of them; a longer run is resampled at 30 even times up to the crossing, by linear
// interpolation) and the crossing point, interpolated linearly, at exactly Tf. A run that
// never crosses Tf keeps its points up to the first one at Tf (or all) and its last point
// takes Tf. Times are shifted by `startTime` (s).
HeatingProfile finishHeatingProfile(const HeatingProfile& raw, double finalTemperature, double startTime);

}  // namespace bw
