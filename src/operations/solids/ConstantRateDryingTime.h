#pragma once
// The drying time of a wet material that dries at a constant rate down to its critical
// moisture Xc, then at a rate falling linearly with the free moisture to zero at the
// equilibrium moisture Xe (the two-period model of the unit-operations texts, e.g. McCabe,
// Smith and Harriott, Unit Operations of Chemical Engineering, ch. 24). Moistures X in kg of
// liquid per kg of dry matter; D = S + C the dry matter (kg: the SOLID phase S and the cells
// C), A the area for drying (m2), F the constant mass flux (kg/(m2 s)):
//   constant rate only  (X0 >= Xc, Xf >= Xc): t = (X0 - Xf) D / (A F)
//   falling rate only   (X0 <  Xc, Xf <  Xc): t = (Xc - Xe) ln((X0 - Xe) / (Xf - Xe)) D / (A F)
//   both periods        (X0 >= Xc >  Xf):     t = ((X0 - Xc) + (Xc - Xe) ln((Xc - Xe) / (Xf - Xe))) D / (A F)
// with X0 = L / D (L the liquid, kg) and Xf = p / (100 - p) for the final moisture percent p
// (wet basis, of the dried cake, whose cells count as dry matter too). One basis for X and D
// keeps A F t in the constant-rate period equal to the liquid the cake gives up. A material at or below its target (X0 <= Xf) needs no
// time. Wet-basis critical and equilibrium moistures w become X = w / (1 - w).
//
// Each model that uses it has one row of defaults and details (ConstantRateModelRow); a
// value not given takes its default with a message and a "Default" row in the model.

#include <string>

namespace bw {

class Contents;
class Model;

// The ModelTypeID of a drying operation that takes this calculation.
inline constexpr int kConstantRateDryModel = 73;

struct ConstantRateModelRow {
  long finalMoistureDefault;      // percent
  long basisTextDefault;          // its unit text is the basis
  long criticalWetDefault;        // kg/kg, wet basis
  long equilibriumWetDefault;
  long criticalDryDefault;        // kg/kg, dry basis
  long equilibriumDryDefault;
  long areaDefault;               // m2
  long massFluxDefault;           // kg/(m2 s)
  long noFallingRangeTimeDefault;  // s: the time when Xe >= Xc
  long fallbackTimeDefault;        // s: the time in every other case it cannot compute
  // The model's own test of a critical moisture that was not given.
  bool (*criticalNotGiven)(double critical, bool wetBasis);
  long liquidWithoutSolidsMessage;  // after the fallback time
  long dryerGroupType;              // the group of the drying time, area and flux
};

// The dry model's row.
extern const ConstantRateModelRow kDryModelConstantRate;
// The air dry model's row: its own defaults, 177 for every fallback time.
extern const ConstantRateModelRow kAirDryModelConstantRate;

// The values the calculation reads and writes in its model.
struct ConstantRateDrying {
  double finalMoisturePercent = 1e35;   // wet basis
  double finalDryBasisMoisture = 0.0;   // Xf, kg/kg
  std::string moistureBasis;            // "Wet" or "Dry" (any case)
  double criticalMoisture = 1e35;       // kg/kg on the basis
  double equilibriumMoisture = 1e35;    // kg/kg on the basis
  double massFlux = 1e35;               // kg/(m2 s)
  double area = 1e35;                   // m2
};

// Fixes the final moisture and the drying time `duration` (s; 0 when not given, replaced by
// the computed one) of `source` without its vapour. `dryingRate` (kg/s, 1e35 not given)
// only selects messages. Messages and rows go to `owner`.
void calculateConstantRateDryingTime(Model& owner, const ConstantRateModelRow& row, const Contents& source,
                                     double dryingRate, ConstantRateDrying& values, double& duration);

}  // namespace bw
