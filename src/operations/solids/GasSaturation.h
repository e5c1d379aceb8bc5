#pragma once
// How near a gas is to depositing liquid: its saturation at T (K) and P (Pa),
//   S = sum_i y_i P / p_i(T)
// over the components of its VAPOR phase that can condense at T (below their critical
// temperature, with a vapour pressure p_i); y_i is the mole fraction in the whole vapour,
// so the gases that cannot condense dilute it. S = 1 is the ideal (Raoult) dew point: a gas
// space above 1 would hold more vapour than it can. For one condensable it is the relative
// humidity, y P / p_sat.

namespace bw {

class Contents;

// 0 for a gas without vapour or without a condensable component.
double gasSaturation(const Contents& gas, double temperature, double pressure);

}  // namespace bw
