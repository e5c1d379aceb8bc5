#include "submodels/material/SubModelGravityTransfer.h"

#include <algorithm>
#include <cmath>

#include "equipment/EquipmentUnit.h"
#include "foundation/MaterialHelpers.h"
#include "foundation/NumericHelpers.h"

namespace bw {

namespace {

constexpr double kGravity = 9.8066;            // m/s2
constexpr double kCriticalReynolds = 2100.0;
constexpr long kDefaultElevationId = 119;      // m
constexpr long kDefaultVesselDiameterId = 83;  // m
constexpr long kDefaultPipeDiameterId = 118;   // m
constexpr long kDefaultPipeLengthId = 120;     // m

const double kPi = 4.0 * std::atan(1.0);

// base^exponent for a positive base; 0 otherwise.
double power(double base, double exponent) { return base > 0.0 ? std::exp(exponent * std::log(base)) : 0.0; }

}  // namespace

SubModelGravityTransfer::SubModelGravityTransfer() { duration_ = 0.0; }

void SubModelGravityTransfer::setElevation(double elevation) {
  if (elevation != kNotGiven && elevation >= 0.0) elevation_ = elevation;
}

int SubModelGravityTransfer::runCalculation() {
  computeTransferTime();
  return 0;
}

double SubModelGravityTransfer::valueOrDefault(double value, long defaultID, long message, const char* description,
                                               const DefaultField& field) {
  if (value > 0.0 && value != kNotGiven) return value;
  const double fallback = getDefault(defaultID);
  addDefaultMessage(field, message);
  addResult(description, "Default", "Length", fallback, 0.0, 0.0);
  return fallback;
}

double SubModelGravityTransfer::unitLengthOrDefault(const EquipmentUnit* unit, const char* property, long defaultID,
                                                    long message, const char* description) {
  // A length the unit does not give is the default, told with the unit's name; one it gives
  // that is not above 0 is no length either.
  if (!unit) return valueOrDefault(kNotGiven, defaultID, message, description, unitField(unit, property));
  const bool given = unit->givesFigure(property);
  const double value = readUnitFigure(unit, property, defaultID, "m", message);
  if (given) return valueOrDefault(value, defaultID, message, description, unitField(unit, property));
  addResult(description, "Default", "Length", value, 0.0, 0.0);
  return value;
}

void SubModelGravityTransfer::computeTransferTime() {
  // A zero elevation counts as not given: the laminar time would have no bound.
  const double H = valueOrDefault(elevation_, kDefaultElevationId, 10000573, "Elevation", DefaultField{0, {100101}});
  const auto* vessel = dynamic_cast<const EquipmentUnit*>(contents_.getEquipmentUnit());
  const double D = unitLengthOrDefault(vessel, "Internal Diameter", kDefaultVesselDiameterId, 10000166, "Vessel Diameter");
  const double d = unitLengthOrDefault(pipingUnit_, "Diameter", kDefaultPipeDiameterId, 10000574, "Piping Diameter");
  const double L = unitLengthOrDefault(pipingUnit_, "Length", kDefaultPipeLengthId, 10000575, "Piping Length");

  const Contents liquid = removeVaporPhase(contents_);
  const double rho = liquid.getMolecularWeight() * liquid.getDensity();  // kg/m3
  const double mu = liquid.getViscosity();                              // Pa s
  // Without these (a default of 0, a liquid without data) there is no time to compute.
  if (!(rho > 0.0 && mu > 0.0 && H > 0.0 && D > 0.0 && d > 0.0 && L > 0.0)) return;
  const double volume =
      contents_.getPhaseVolume(LIQUID2) + contents_.getPhaseVolume(LIQUID1) + contents_.getPhaseVolume(SOLID);
  const double h0 = 4.0 * volume / (kPi * D * D);

  const double K = rho * kGravity * d * d / (32.0 * mu * L);
  const double C = 4.706 * power(power(kGravity, 4.0) * rho * power(d / 2.0, 5.0) / (power(L, 4.0) * mu), 1.0 / 7.0);
  auto laminarReynolds = [&](double h) { return rho * d * K * h / mu; };
  auto turbulentReynolds = [&](double h) { return rho * d * C * power(h, 4.0 / 7.0) / mu; };
  const double top = H + h0;
  if (laminarReynolds(H) > laminarReynolds(top) || turbulentReynolds(H) > turbulentReynolds(top)) {
    addMessage(10000147);
    return;
  }
  // Turbulent from the top head down to where Re_T falls to 2100, laminar below: h_t at or
  // above the top is a laminar drain, at or below H a turbulent one.
  const double transition = power(kCriticalReynolds * mu / (rho * d * C), 7.0 / 4.0);
  const double crossing = std::clamp(transition, H, top);
  const double areas = (D / d) * (D / d);
  const double turbulent = (7.0 / 3.0) / C * (power(top, 3.0 / 7.0) - power(crossing, 3.0 / 7.0));
  const double laminar = std::log(crossing / H) / K;
  duration_ = areas * (turbulent + laminar);
}

}  // namespace bw
