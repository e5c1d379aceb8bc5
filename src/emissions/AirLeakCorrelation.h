#pragma once
// The air that leaks into a vessel under vacuum, W (lb/h), from its pressure p (mmHg) and
// its volume Vf (ft3): W = a p^b Vf^c, the coefficients by pressure range of the 1994
// Alternative Control Techniques document (Batch Processes, EPA-453/R-93-017) and of the
// Heat Exchange Institute's standard for steam jet vacuum systems (HEI):
//
//   "1994 ACT"  0 <= p < 10    0.026 p^0.34 Vf^0.6     "HEI"  0 <= p < 1      0.02521 Vf^0.6639
//               10 <= p < 100  0.032 p^0.26 Vf^0.6            1 <= p < 3.1    0.05119 Vf^0.6568
//               100 <= p <= 750  0.106 Vf^0.6                 3.1 <= p < 21   0.101 Vf^0.6579
//                                                             21 <= p < 90    0.1451 Vf^0.6617
//                                                             90 <= p <= 750  0.1955 Vf^0.663
//
// Above 750 mmHg no air leaks in. A negative pressure counts as 0; a correlation text other
// than "HEI" (compared exactly) takes the 1994 ACT ranges.

#include <optional>
#include <string>

namespace bw {

inline constexpr double kLeakCorrelationPressureLimit = 750.0;  // mmHg
inline constexpr double kLeakCubicFeetPerCubicMetre = 35.3125;
inline constexpr double kKilogramsPerPound = 0.4536;

// lb/h; none above 750 mmHg.
std::optional<double> airLeakRateLbPerHour(const std::string& correlation, double pressureMmHg,
                                           double volumeCubicFeet);

}  // namespace bw
