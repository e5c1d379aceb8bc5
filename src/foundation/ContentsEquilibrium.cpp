// Vapour-space physics of held contents: the Raoult flash, the closed-vessel pressure, the
// vent to a unit's pressure setting and the equilibration after a model step.

#include <algorithm>
#include <cmath>
#include <vector>

#include "foundation/Bisection.h"
#include "foundation/EquipmentClassNames.h"
#include "foundation/Contents.h"
#include "foundation/EquipmentUnitList.h"
#include "foundation/MaterialHelpers.h"
#include "foundation/NumericHelpers.h"
#include "foundation/OperationDefaultsTable.h"
#include "foundation/RaoultSplit.h"
#include "foundation/Stream.h"
#include "foundation/TextHelpers.h"

namespace bw {

namespace {

constexpr double kNone = 1e-9;  // kmol
constexpr double kSupercriticalK = 1e15;
constexpr double kNonVolatileK = 1e-9;
constexpr long kVentFlowDefaultId = 22;  // m3/s at the ambient pressure, times an open vent
constexpr double kPressureMatch = 1e-4;  // Pa

// Closed-vessel search: bracket upward from 100 Pa in steps of 50 kPa, then bisect.
constexpr double kSearchLowPressure = 100.0;
constexpr double kSearchStep = 50000.0;
constexpr int kMaximumWidenings = 998;
constexpr int kMaximumHalvings = 99;
constexpr double kPressureTolerance = 0.01;
// The vapour of a single condensable component, to a relative 1e-12 of its amount.
constexpr double kVapourAmountTolerance = 1e-12;
constexpr int kMaximumAmountHalvings = 100;

constexpr int kVentCategory = -5;
constexpr int kReactionVentCategory = 0;
constexpr char kVentIcon[] = "1-Top";

bool isPositiveValue(double value) { return std::isfinite(value) && value > 0.0 && value < kNotGiven; }

bool isInventoryLocation(const IEquipmentUnit& unit) {
  return (unit.getClassRoles() & class_role::kInventoryLocation) != 0;
}

// m3: what the contents may fill. A packed column holds its bed when it has solids and the
// bed is known, else its packed volume (capacity over fill factor).
double vesselVolume(const Contents& contents, const IEquipmentUnit& unit) {
  const double capacity = unit.getCapacity();
  if (!(unit.getClassRoles() & class_role::kPackedColumn)) return capacity;
  const double bed = unit.getBedVolume();
  if (contents.getPhaseFraction(SOLID) > kNone && bed != kNotGiven) return bed;
  const double fillFactor = unit.getMaximumFillFactor();
  return fillFactor > 0.0 ? capacity / fillFactor : capacity;
}

// One fluid component of a flash with its amounts (kmol) and equilibrium ratio.
struct Fluid {
  PureComponent component;
  double liquid1 = 0.0;
  double liquid2 = 0.0;
  double vapor = 0.0;
  double k = 0.0;
  double total() const { return liquid1 + liquid2 + vapor; }
};

// The liquid amounts of a component after the split and the vapour that is the rest of
// it. An amount too small to be held (below 1e-9 kmol) stays with the other phases, so
// that what the component had is kept whole.
void splitComponent(double amount, double liquid, double share1, double& l1, double& l2, double& v) {
  l1 = liquid > 0.0 ? liquid * share1 : 0.0;
  l2 = liquid > 0.0 ? liquid - l1 : 0.0;
  if (l1 < kNone) l1 = 0.0;
  if (l2 < kNone) l2 = 0.0;
  v = amount - l1 - l2;
  if (v < kNone && l1 + l2 > 0.0) {
    (l1 >= l2 ? l1 : l2) += v;
    v = 0.0;
  }
}

struct MeasuredProperties {
  double density, viscosity, heatCapacity;
};

// A vent stream over the interval that ends at `time`, carrying `moles` of the material.
Stream makeVentStream(const Material& material, double moles, double duration, double time, double temperature) {
  Stream stream(material);
  stream.Material::setTemperature(temperature);
  stream.setStartTime(time - duration);
  stream.setEndTime(time);
  stream.setMoleFlowRate(duration > 0.0 ? moles / duration : 0.0);
  stream.setStreamCategoryID(kVentCategory);
  stream.setIconLocation(kVentIcon);
  return stream;
}

// The one component that evaporates at temperature t and pressure p when no other does and
// no gas above its critical temperature is held; null otherwise.
const PureComponent* singleCondensable(const Array<PureComponent>& components, double t, double p) {
  const PureComponent* found = nullptr;
  for (const PureComponent& c : components) {
    const double tc = c.getCriticalTemperature();
    if (tc != kNotGiven && t > tc) return nullptr;
    if (c.getVaporPressure(t) / p < kNonVolatileK) continue;
    if (found) return nullptr;
    found = &c;
  }
  return found;
}

// A single condensable component flashes wholly to liquid above its vapour pressure and
// wholly to vapour below it, so the closed-vessel search stops just above that pressure with
// no vapour at all. In the vessel the liquid stands at its vapour pressure under the vapour
// that fills the rest of the volume: that vapour is found here by bisection on its amount.
// Mixtures and gases keep the search's own result.
void settleSingleCondensable(Contents& contents, double temperature, double pressure, double volume) {
  if (contents.getPhaseMoles(VAPOR) > 0.0) return;
  Array<PureComponent> components;
  Array<double> fractions;
  contents.collectLiquidComponents(components, fractions);
  const PureComponent* condensable = singleCondensable(components, temperature, pressure);
  if (!condensable) return;
  const PureComponent c = *condensable;
  const double saturation = c.getVaporPressure(temperature);
  const double liquid1 = contents.getComponentMolesInPhase(LIQUID1, c);
  const double liquid2 = contents.getComponentMolesInPhase(LIQUID2, c);
  const double liquid = liquid1 + liquid2;
  if (!isPositiveValue(saturation) || !(liquid > kNone)) return;

  // The contents with n kmol of the liquid evaporated, taken from both layers alike.
  auto evaporated = [&](double n) {
    Contents trial = contents;
    trial.addComponentToPhase(LIQUID1, c, -n * liquid1 / liquid);
    trial.addComponentToPhase(LIQUID2, c, -n * liquid2 / liquid);
    trial.addComponentToPhase(VAPOR, c, n);
    return trial;
  };
  auto residual = [&](double n) { return evaporated(n).getVolumeResidual(saturation, volume); };
  // Only when the liquid fits and its whole amount as vapour at that pressure would not.
  if (!(residual(0.0) < 0.0) || !(residual(liquid) > 0.0)) return;
  double vapour = 0.0;
  bisectFromNonPositive(vapour, liquid, kVapourAmountTolerance * liquid, kMaximumAmountHalvings, residual);
  contents = evaporated(vapour);
  // Also where the free volume is too small to hold a countable amount of vapour.
  contents.setPressure(saturation);
}

}  // namespace

double Contents::getVolumeResidual(double pressure, double volume) const {
  if (!isPositiveValue(pressure)) return kNotGiven;
  return getTemperature() * getPhaseMoles(VAPOR) * kGasConstant / pressure + getNonVaporVolume() - volume;
}

void Contents::collectLiquidComponents(Array<PureComponent>& components, Array<double>& fractions) const {
  const Array<Composition> liquid1 = getCompositionListInPhase(LIQUID1);
  const Array<Composition> liquid2 = getCompositionListInPhase(LIQUID2);
  const Array<Composition> vapor = getCompositionListInPhase(VAPOR);
  Array<PureComponent> list(liquid1.getCount() + liquid2.getCount() + vapor.getCount());
  std::vector<bool> matched(static_cast<std::size_t>(liquid2.getCount()), false);
  for (const Composition& c : liquid1) {
    double fraction = c.getMoleFraction();
    for (int j = 0; j < liquid2.getCount(); ++j) {
      if (matched[static_cast<std::size_t>(j)] || !(liquid2[j].getComponent() == c.getComponent())) continue;
      fraction = std::max(fraction, liquid2[j].getMoleFraction());
      matched[static_cast<std::size_t>(j)] = true;
      break;
    }
    list.add(c.getComponent());
    fractions.add(fraction);
  }
  for (int j = 0; j < liquid2.getCount(); ++j) {
    if (matched[static_cast<std::size_t>(j)]) continue;
    list.add(liquid2[j].getComponent());
    fractions.add(liquid2[j].getMoleFraction());
  }
  for (const Composition& c : vapor)
    if (!list.contains(c.getComponent())) list.add(c.getComponent());
  components = list;
}

bool Contents::flash(double temperature, double pressure) {
  // No split exists at a temperature or pressure that is not positive.
  if (!isPositiveValue(temperature) || !isPositiveValue(pressure)) return true;

  Array<PureComponent> components;
  Array<double> fractions;
  collectLiquidComponents(components, fractions);
  std::vector<Fluid> volatiles, nonVolatiles;
  for (const PureComponent& c : components) {
    Fluid f{c, getComponentMolesInPhase(LIQUID1, c), getComponentMolesInPhase(LIQUID2, c),
            getComponentMolesInPhase(VAPOR, c)};
    const double tc = c.getCriticalTemperature();
    f.k = tc != kNotGiven && temperature > tc ? kSupercriticalK : c.getVaporPressure(temperature) / pressure;
    (f.k < kNonVolatileK ? nonVolatiles : volatiles).push_back(f);
  }

  double total = 0.0, liquid1 = 0.0, liquid2 = 0.0;
  for (const Fluid& f : volatiles) {
    total += f.total();
    liquid1 += f.liquid1;
    liquid2 += f.liquid2;
  }
  std::vector<double> z, k;
  double s1 = -1.0, s2 = 0.0;
  for (const Fluid& f : volatiles) {
    z.push_back(total > 0.0 ? f.total() / total : 0.0);
    k.push_back(f.k);
    s1 += z.back() / f.k;
    s2 -= (f.k - 1.0) * z.back();
  }
  double beta = 1.0;
  if (s1 > 0.0) {
    if (s2 >= 0.0)
      beta = 0.0;
    else if (!solveVaporFraction(z, k, beta))
      return true;
  }

  // The liquid keeps its LIQUID1 : LIQUID2 ratio.
  const double share1 = liquid1 + liquid2 > 0.0 ? liquid1 / (liquid1 + liquid2) : 1.0;
  Contents flashed;
  flashed.Material::setTemperature(getTemperature());
  for (std::size_t i = 0; i < volatiles.size(); ++i) {
    const Fluid& f = volatiles[i];
    double l1 = 0.0, l2 = 0.0, v = f.total();
    if (beta < 1.0)
      splitComponent(f.total(), z[i] / (1.0 + beta * (k[i] - 1.0)) * (1.0 - beta) * total, share1, l1, l2, v);
    flashed.addComponentToPhase(LIQUID1, f.component, l1);
    flashed.addComponentToPhase(LIQUID2, f.component, l2);
    flashed.addComponentToPhase(VAPOR, f.component, v);
  }
  // What does not evaporate stays in the phase it was in.
  for (const Fluid& f : nonVolatiles) {
    flashed.addComponentToPhase(LIQUID1, f.component, f.liquid1);
    flashed.addComponentToPhase(LIQUID2, f.component, f.liquid2);
    flashed.addComponentToPhase(VAPOR, f.component, f.vapor);
  }
  for (PHASE p : {CELL1, CELL2, SOLID}) replacePhaseContents(*this, flashed, p, p);

  replaceByEquilibrium(flashed);
  return false;
}

void Contents::replaceByEquilibrium(Contents result) {
  result.unit_ = unit_;
  result.time_ = time_;
  result.Material::setTemperature(getTemperature());
  if (autoPressureUpdate_ == 1) result.updatePressure();
  *this = result;
}

void Contents::findClosedVesselPressure(Contents& out, double, int* status) {
  int ignored = 0;
  int& result = status ? *status : ignored;
  out = *this;
  // Without a unit there is no vessel to fill.
  if (!unit_) {
    result = 2;
    return;
  }
  const double temperature = getTemperature();
  const double volume = vesselVolume(*this, *unit_);
  auto residualAt = [&](double p) {
    result = flash(temperature, p) ? 1 : 0;
    return getVolumeResidual(p, volume);
  };

  double low = kSearchLowPressure, high = kSearchStep;
  double rLow = residualAt(low), rHigh = residualAt(high);
  for (int widenings = 0; rLow * rHigh >= 0.0; ++widenings) {
    if (widenings == kMaximumWidenings) {
      result = 2;
      return;
    }
    high += kSearchStep;
    rHigh = residualAt(high);
    if (rHigh * rLow < 0.0) {
      low = high - kSearchStep;
      rLow = residualAt(low);
    }
  }

  // Bisection from the end where the contents fit towards the one where they do not; after
  // the last halving the base stands as found.
  double base = rLow < 0.0 ? low : high;
  bisectFromNonPositive(base, rLow < 0.0 ? high : low, kPressureTolerance, kMaximumHalvings, residualAt);
  result = out.flash(temperature, base) ? 1 : 0;
  if (result == 0) settleSingleCondensable(out, temperature, base, volume);
}

Stream Contents::flashAndVent(Contents& out, double duration, int* status, double pressure) {
  const double p =
      isPositiveValue(pressure) ? pressure : getOperationDefault(OperationDefaultsTable::kAmbientPressureId);
  setPressure(p);
  const int result = flash(getTemperature(), p) ? 1 : 0;
  if (status) *status = result;
  out = *this;
  return out.vent(duration, 0.0);
}

Stream Contents::vent(double duration, double targetPressure) {
  if (!unit_ || isInventoryLocation(*unit_)) return Stream();
  if (targetPressure == 0.0 || targetPressure == kNotGiven) targetPressure = unit_->getPressureSetting();
  // Below vacuum more than the vapour would have to leave.
  if (!(targetPressure >= 0.0) || !std::isfinite(targetPressure)) return Stream();
  updatePressure();
  if (unit_->isDefaultPressureEnabled() == 0) return Stream();

  const double pressure = getPressure();
  const double freeGas = getFreeGasVolume();
  const double vaporMoles = getPhaseMoles(VAPOR);
  const double ambient = getOperationDefault(OperationDefaultsTable::kAmbientPressureId);
  const double temperature = getTemperature();
  const std::string tag = unit_->getTag();
  const MeasuredProperties measured{getMeasuredDensity(), getMeasuredViscosity(), getMeasuredHeatCapacity()};
  auto restoreMeasured = [&] { setMeasuredProperties(measured.density, measured.viscosity, measured.heatCapacity); };
  auto vapour = [&] {
    Contents v;
    for (const Composition& c : getCompositionListInPhase(VAPOR))
      v.addComponentToPhase(VAPOR, c.getComponent(), getComponentMolesInPhase(VAPOR, c.getComponent()));
    return createStreamFromContents(v);
  };
  // Headspace gas (air when the unit names none) drawn in over the duration.
  auto inflow = [&](double moles) {
    Material gas;
    const long gasId = unit_->getHeadspaceGasId();
    if (gasId == 0)
      gas = createAir();
    else if (!gas.createFromMaterialID(gasId))
      return Stream();  // an unknown gas cannot come in
    Stream stream = makeVentStream(gas, moles, duration, time_, temperature);
    stream.setPressure(ambient);
    stream.setToUnits(EquipmentUnitList(unit_));
    stream.setDescription("Vent stream to " + tag + ".");
    *this += stream;
    restoreMeasured();
    stream.Material::setTemperature(getOperationDefault(OperationDefaultsTable::kAmbientTemperatureId));
    return stream;
  };

  if (freeGas <= 0.0 && vaporMoles > 0.0) {
    // Full of liquid: all the vapour leaves.
    Stream stream = makeVentStream(vapour(), vaporMoles, duration, time_, temperature);
    stream.setFromUnits(EquipmentUnitList(unit_));
    stream.setDescription("Vent stream from " + tag + ".");
    *this -= stream;
    setPressure(targetPressure);
    restoreMeasured();
    markVentStreamByUnitComponents(stream);
    return stream;
  }
  // Over-full without vapour: there is no gas to move either way.
  if (freeGas <= 0.0) return Stream();
  if (vaporMoles <= 0.0) return inflow(freeGas * targetPressure / kGasConstant / temperature);
  if (std::fabs(targetPressure - pressure) <= kPressureMatch) return Stream();
  if (pressure < targetPressure) return inflow((targetPressure - pressure) * freeGas / kGasConstant / temperature);

  const double moles = vaporMoles - freeGas * targetPressure / kGasConstant / temperature;
  if (duration <= 0.0 || duration == kNotGiven) {
    // Time the vent by the volume that leaves at ambient pressure.
    const double ventFlow = getOperationDefault(kVentFlowDefaultId);
    if (!(ventFlow > 0.0) || !(ambient > 0.0)) return Stream();
    duration = temperature * moles * kGasConstant / ambient / ventFlow;
  }
  Stream stream = makeVentStream(vapour(), moles, duration, time_, temperature);
  stream.setPressure(ambient);
  stream.setFromUnits(EquipmentUnitList(unit_));
  stream.setDescription("Vent stream from " + tag + ".");
  *this -= stream;
  restoreMeasured();
  markVentStreamByUnitComponents(stream);
  return stream;
}

bool Contents::markVentStreamByUnitComponents(Stream& stream) const {
  if (!unit_) return false;
  Array<long> ids;
  stream.getIDsOfComponentsInPhase(ids, VAPOR);
  const Array<long> reactionIds = unit_->getReactionComponentIds();
  for (long id : ids) {
    if (!reactionIds.contains(id)) continue;
    stream.setStreamCategoryID(kReactionVentCategory);
    stream.setIconLocation(kVentIcon);
    return true;
  }
  return false;
}

Stream Contents::equilibrate(double duration, int* status, double pressure) {
  if (!unit_ || isInventoryLocation(*unit_)) return Stream();
  if (!(getPhaseMoles(LIQUID2) + getPhaseMoles(LIQUID1) + getPhaseMoles(VAPOR) > 0.0)) return Stream();
  Contents out;
  Stream vented;
  if (unit_->isDefaultPressureEnabled() == 1) {
    vented = flashAndVent(out, duration, status, pressure);
  } else {
    updatePressure();
    findClosedVesselPressure(out, duration, status);
  }
  *this = out;
  return vented;
}

}  // namespace bw
