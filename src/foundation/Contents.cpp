/*
 * Keeps the amount of material in a unit consistent with its composition, temperature and
 * pressure. The moles lead: setMass and setVolume convert to moles and hand over to setMoles,
 * which derives the other two and has the pressure computed from the gas space left in the unit.
 * Sums and differences start from a copy of the left operand and move the right one component by
 * component through addComponentToPhase, which ends in setMoles again. Phase and component queries
 * multiply the material's fractions by moles_, so moles_ must be up to date before they are
 * called.
 */
#include "foundation/Contents.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "foundation/EquipmentClassNames.h"
#include "foundation/NumericHelpers.h"
#include "foundation/OperationDefaultsTable.h"
#include "foundation/RunFiles.h"
#include "foundation/Stream.h"
#include "platform/material/PropertyFunctions.h"

namespace bw {

namespace {

constexpr double kNone = 1e-9;  // kmol: at or below this an amount counts as none
// Amounts are compared with the threshold to within rounding, so that an amount set to
// exactly 1e-9 counts as exactly 1e-9.
constexpr double kRounding = 1e-18;
constexpr double kFreeGasSnap = 1e-10;  // m3

// The gas space is what these phases leave free: a phase missing from this list would take up no
// room in getFreeGasVolume.
constexpr PHASE kNonVaporPhases[] = {LIQUID1, LIQUID2, CELL1, CELL2, SOLID};
constexpr PHASE kTraceOrder[] = {LIQUID1, LIQUID2, SOLID, VAPOR, CELL1, CELL2};

bool isValidPhase(PHASE phase) { return phase >= 0 && phase < kPhaseCount; }

// Whether size class `outer` covers class `inner`, to within the rounding of a union grid.
bool covers(const SizeDistributionElement& outer, const SizeDistributionElement& inner) {
  // The tolerance is relative: for classes reaching up to 1e-3 it is 1e-15.
  const double tolerance = 1e-12 * std::max({std::fabs(outer.lower), std::fabs(outer.upper), std::fabs(inner.upper)});
  return outer.lower <= inner.lower + tolerance && outer.upper >= inner.upper - tolerance;
}

// The mass that a distribution puts into one class of a finer grid, from the classes that
// cover it, each split by width.
double massInClass(const Array<SizeDistributionElement>& distribution, double phaseMass,
                   const SizeDistributionElement& target) {
  double mass = 0.0;
  const double width = target.upper - target.lower;
  for (const SizeDistributionElement& e : distribution) {
    const double sourceWidth = e.upper - e.lower;
    // A target class that is only partly covered gets nothing from that source class, so the
    // target grid must contain the source's bounds. Example: 4 kg with a fraction of 0.5 in class
    // 0 to 4 puts 4 * 0.5 * 1/4 = 0.5 kg into class 1 to 2. The width test keeps an empty class
    // from dividing by zero.
    if (sourceWidth > 0.0 && covers(e, target)) mass += phaseMass * e.fraction * (width / sourceWidth);
  }
  return mass;
}

}  // namespace

Contents::Contents() = default;

Contents::Contents(const Material& material) : Material(material) {}

Contents::Contents(const Contents& other) = default;

// The unit pointer is shared with the source afterwards, and the pressure is taken over as part of
// the material, not recomputed. A new field must be added here by hand, whereas the defaulted copy
// constructor picks it up by itself.
Contents& Contents::operator=(const Contents& other) {
  if (this == &other) return *this;
  Material::operator=(other);
  mass_ = other.mass_;
  moles_ = other.moles_;
  volume_ = other.volume_;
  unit_ = other.unit_;
  time_ = other.time_;
  heatBalanceOnAdd_ = other.heatBalanceOnAdd_;
  autoPressureUpdate_ = other.autoPressureUpdate_;
  packingComponentID_ = other.packingComponentID_;
  ventStatus_ = other.ventStatus_;
  return *this;
}

Contents::~Contents() = default;

// The material part is left alone: composition, temperature and pressure stay, and the phase
// fractions then apply to 0 moles.
void Contents::initialize() {
  mass_ = moles_ = volume_ = 0.0;
  unit_ = nullptr;
  time_ = 0.0;
  heatBalanceOnAdd_ = 1;
  autoPressureUpdate_ = 1;
  packingComponentID_ = 0;
  ventStatus_ = 1;
}

void Contents::setMoles(double moles) {
  if (moles != kNotGiven && moles > kNone && std::isfinite(moles)) {
    // Must come before the trace loop, which judges components by fraction times moles_. That loop
    // can re-enter this method through addComponentToPhase with a new total.
    moles_ = moles;
    mass_ = getMolecularWeight() * moles;
    const double density = getDensity();
    volume_ = density > 0.0 ? moles / density : 0.0;
    for (PHASE p : kTraceOrder) removeTraceComponents(p);
  } else {
    mass_ = moles_ = volume_ = 0.0;
  }
  // Tests the member and not the argument, because a nested call from the trace loop may have
  // changed the amount.
  if (moles_ == 0.0) clearPhases();
  updatePressure();
}

void Contents::setMass(double mass) {
  const double mw = getMolecularWeight();
  // Without a molecular weight no amount follows from a mass.
  if (mass != kNotGiven && mass >= 0.0 && mw > 0.0) {
    mass_ = mass;
    setMoles(mass / mw);
  } else {
    setMoles(0.0);
  }
}

void Contents::setVolume(double volume) {
  if (volume != kNotGiven && volume >= 0.0) {
    volume_ = volume;
    // The density is that of the material before the new amount is set. A density of 0 turns every
    // volume into 0 moles and so empties the contents.
    setMoles(getDensity() * volume);
  } else {
    setMoles(0.0);
  }
}

double Contents::getVolume() const {
  const double density = getDensity();
  // Computed anew because the density can have changed with temperature or pressure since the
  // amount was set. This const method writes the stored volume, which then serves as the answer
  // while no density is available.
  if (density > 0.0) volume_ = moles_ / density;
  return volume_;
}

void Contents::setTime(double time) {
  if (time != kNotGiven && time >= 0.0) time_ = time;
}

void Contents::addTime(double dt) {
  if (dt > 0.0 && dt != kNotGiven) time_ += dt;
}

void Contents::setTemperature(double temperature) {
  if (temperature == kNotGiven || !(temperature > 0.0)) return;
  // The temperature goes first because updatePressure reads it. The pressure follows here whatever
  // autoPressureUpdate_ says; setEquipmentUnit and the sums do consult that flag.
  Material::setTemperature(temperature);
  updatePressure();
}

void Contents::setEquipmentUnit(IEquipmentUnit* unit) {
  unit_ = unit;
  if (autoPressureUpdate_ == 1) updatePressure();
}

void Contents::setMeasuredProperties(double density, double viscosity, double heatCapacity) {
  setMeasuredDensity(density);
  setMeasuredViscosity(viscosity);
  setMeasuredHeatCapacity(heatCapacity);
}

void Contents::updatePressure() {
  if (!unit_) return;
  const double vaporMoles = getPhaseMoles(VAPOR);
  const double freeGasVolume = getFreeGasVolume();
  // An overfull unit has a negative gas space and takes the other branch, as does one without
  // vapour. Example: 0.1 kmol of vapour at 300 K in 10 m3 gives 300 * 0.1 * 8314.4 / 10 = 24943.2
  // Pa.
  if (freeGasVolume > 0.0 && vaporMoles > 0.0) {
    setPressure(getTemperature() * vaporMoles * kGasConstant / freeGasVolume);
  } else if (unit_->isDefaultPressureEnabled() == 1) {
    setPressure(getOperationDefault(OperationDefaultsTable::kAmbientPressureId));
  }
}

double Contents::getFreeGasVolume() const {
  if (!unit_) return 0.0;
  double unitVolume = unit_->getCapacity();
  if (unit_->getClassRoles() & class_role::kPackedColumn) {
    const double bed = unit_->getBedVolume();
    if (getPhaseFraction(SOLID) > kNone && bed != kNotGiven) {
      unitVolume = bed;
    } else {
      // The capacity of a column is its packed volume times the fill factor.
      const double fillFactor = unit_->getMaximumFillFactor();
      // A capacity of 2 m3 at a fill factor of 0.8 stands for a column of 2.5 m3. Without a
      // positive factor the capacity is used as it is.
      if (fillFactor > 0.0) unitVolume /= fillFactor;
    }
  }
  const double free = unitVolume - getNonVaporVolume();
  // Subtracting two nearly equal volumes leaves rounding residue; taken as real gas space, 1e-11
  // m3 would give an enormous pressure in updatePressure.
  return std::fabs(free) <= kFreeGasSnap ? 0.0 : free;
}

double Contents::getPhaseMoles(PHASE phase) const {
  return isValidPhase(phase) ? getPhaseFraction(phase) * moles_ : 0.0;
}

double Contents::getPhaseMass(PHASE phase) const {
  return isValidPhase(phase) ? getPhaseMoles(phase) * getPhaseMolecularWeight(phase) : 0.0;
}

double Contents::getPhaseVolume(PHASE phase) const {
  if (!isValidPhase(phase)) return 0.0;
  const double density = getPhaseDensity(phase);
  // A phase without a positive density counts as 0 m3, so it takes nothing from the free gas
  // volume even when it holds moles.
  return density > 0.0 ? getPhaseMoles(phase) / density : 0.0;
}

double Contents::getNonVaporMoles() const {
  double sum = 0.0;
  for (PHASE p : kNonVaporPhases) sum += getPhaseMoles(p);
  return sum;
}

double Contents::getNonVaporMass() const {
  double sum = 0.0;
  for (PHASE p : kNonVaporPhases) sum += getPhaseMass(p);
  return sum;
}

double Contents::getNonVaporVolume() const {
  double sum = 0.0;
  for (PHASE p : kNonVaporPhases) sum += getPhaseVolume(p);
  return sum;
}

double Contents::getComponentMoles(const PureComponent& component) const {
  return getMoleFraction(component) * moles_;
}

double Contents::getComponentMolesInPhase(PHASE phase, const PureComponent& component) const {
  if (!isValidPhase(phase)) return 0.0;
  return getMoleFractionInPhase(phase, component) * getPhaseFraction(phase) * moles_;
}

double Contents::getComponentMass(const PureComponent& component) const {
  return getComponentMoles(component) * component.getMolecularWeight();
}

double Contents::getComponentMassInPhase(PHASE phase, const PureComponent& component) const {
  return getComponentMolesInPhase(phase, component) * component.getMolecularWeight();
}

double Contents::getSensibleHeat(double t1, double t2) const {
  if (t1 == t2) return 0.0;
  const double cp = getAveragedProperty(*this, "HeatCapacity", t1, t2);
  // A heat capacity that could not be determined gives no heat instead of spreading an invalid
  // number.
  if (!std::isfinite(cp) || cp >= kNotGiven) return 0.0;
  return moles_ * (t2 - t1) * cp;
}

bool Contents::contains(const Contents& other) const {
  // Equal amounts pass, as only a strictly greater one fails. The total and the phases are
  // compared before the longer walk over components, which visits the other side's list, since
  // components held only here cannot fail the test.
  if (other.mass_ > mass_) return false;
  for (PHASE p : kAllPhases)
    if (other.getPhaseMoles(p) > getPhaseMoles(p)) return false;
  for (PHASE p : kAllPhases) {
    const Mixture& m = *other.getPhase(p)->getMixture();
    for (int i = 0; i < m.getNumPureComponent(); ++i) {
      const PureComponent& c = m.getComponent(i);
      if (other.getComponentMassInPhase(p, c) > getComponentMassInPhase(p, c) + kNone) return false;
    }
  }
  return true;
}

void Contents::print() const {
  Utf16TextStream* out = diagnosticsResultFile();
  if (!out) return;
  *out << '\n' << " Contents:" << getContentsID() << " Mass Amount = " << mass_ << " Mole Amount = " << moles_
       << '\n';
  printComposition(*out);
}

void Contents::combineWith(const Contents& other, int sign) {
  struct Change {
    PureComponent component;
    double fraction;
  };
  std::vector<Change> changes;
  std::vector<bool> taken;
  for (PHASE p : kAllPhases) {
    const double amount = other.getPhaseFraction(p) * other.moles_;
    if (!(amount > 0.0)) continue;
    const Mixture& m = *other.getPhase(p)->getMixture();
    const int n = m.getNumPureComponent();
    std::vector<double> sorted(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) sorted[static_cast<std::size_t>(i)] = m.getMoleFraction(i);
    if (sign > 0)
      std::sort(sorted.begin(), sorted.end(), std::greater<>());
    else
      std::sort(sorted.begin(), sorted.end());
    // Largest first when adding, smallest first when removing; near-equal fractions keep the
    // mixture's order. Each component moves its own fraction, so nothing is gained or lost.
    changes.clear();
    taken.assign(static_cast<std::size_t>(n), false);
    for (double f : sorted) {
      for (int i = 0; i < n; ++i) {
        // The taken marks keep equal fractions apart: with two components at 0.25, the second 0.25
        // skips the first component and finds the next.
        if (taken[static_cast<std::size_t>(i)] || std::fabs(m.getMoleFraction(i) - f) > kNone) continue;
        taken[static_cast<std::size_t>(i)] = true;
        changes.push_back({m.getComponent(i), m.getMoleFraction(i)});
        break;
      }
    }
    // Matching within 1e-9 can use up the partner of a later value. Fractions 0.8e-9, 0 and
    // 1.6e-9, in that order, leave the last one unmatched when adding. The list is then rebuilt in
    // mixture order, so that each component still moves once.
    if (static_cast<int>(changes.size()) != n) {
      changes.clear();
      for (int i = 0; i < n; ++i) changes.push_back({m.getComponent(i), m.getMoleFraction(i)});
    }
    // With 2 kmol of the other side in this phase and a fraction of 0.25, the change is 0.5 kmol,
    // or -0.5 kmol when removing.
    for (const Change& c : changes) addComponentToPhase(p, c.component, c.fraction * sign * amount);
  }
}

Contents Contents::operator+(const Contents& other) const {
  const double tThis = getTemperature();
  const double tOther = other.getTemperature();
  const double heldMoles = moles_;
  double heat = 0.0;
  // Taken from the operands before anything is combined, for the other side's moles only.
  if (heatBalanceOnAdd_ == 1) heat = other.getHeatPerMole(tThis, tOther) * other.moles_;

  Contents result(*this);
  // The distributions are merged on the sum, weighted by the amounts before it.
  result.mergeSizeDistributions(getPhasesWithSizeDistribution(other), other, +1);
  result.combineWith(other, +1);
  result.setEquipmentUnit(unit_);
  // Material::setTemperature is called directly to skip the pressure update of
  // Contents::setTemperature; the pressure follows once the temperature is final. An empty left
  // side has nothing to heat, so the sum takes the other's temperature outright.
  if (heldMoles > 0.0) {
    result.Material::setTemperature(tThis);
    // A heat balance that no temperature closes has been reported; the sum then keeps this
    // side's temperature, as without a balance, never a temperature at the range's end.
    if (heatBalanceOnAdd_ == 1) result.addHeat(heat);
  } else {
    result.Material::setTemperature(tOther);
  }
  if (autoPressureUpdate_ == 1) result.updatePressure();
  result.packingComponentID_ = packingComponentID_ != 0 ? packingComponentID_ : other.packingComponentID_;
  return result;
}

Contents Contents::operator-(const Contents& other) const {
  Contents result(*this);
  result.combineWith(other, -1);
  result.setEquipmentUnit(unit_);
  // The test is on the left operand: nothing here resets the temperature of a difference that
  // merely ends up empty.
  if (moles_ == 0.0) result.setTemperature(getOperationDefault(OperationDefaultsTable::kAmbientTemperatureId));
  if (autoPressureUpdate_ == 1) result.updatePressure();
  result.packingComponentID_ = packingComponentID_;
  return result;
}

Contents& Contents::operator+=(const Contents& other) {
  *this = *this + other;
  // The measured values copied from the left operand describe the mixture before the addition.
  if (other.getPhaseFraction(VAPOR) != 1.0) setMeasuredProperties(0.0, 0.0, 0.0);
  return *this;
}

Contents& Contents::operator-=(const Contents& other) {
  *this = *this - other;
  if (other.getPhaseFraction(VAPOR) != 1.0) setMeasuredProperties(0.0, 0.0, 0.0);
  return *this;
}

Contents Contents::fromStream(const Stream& stream) {
  Contents c(static_cast<const Material&>(stream));
  // The new contents have no unit yet, so the pressure update in setMoles does nothing and the
  // stream's pressure stays.
  c.setMoles(stream.getTotalMoles());
  return c;
}

Contents Contents::operator+(const Stream& stream) const {
  // The stream is the left operand: its flags and temperature lead the sum.
  Contents result = fromStream(stream);
  result.setEquipmentUnit(unit_);
  result += *this;
  // The sum carries its left operand's time, which is 0 for contents made from a stream.
  result.time_ = time_;
  return result;
}

Contents Contents::operator-(const Stream& stream) const {
  Contents result(*this);
  result -= fromStream(stream);
  return result;
}

// Here the contents are the left operand, so their temperature leads, unlike in the sum with a
// stream above.
Contents& Contents::operator+=(const Stream& stream) { return *this += fromStream(stream); }

Contents& Contents::operator-=(const Stream& stream) { return *this -= fromStream(stream); }

Contents Contents::operator*(double factor) const {
  Contents result(*this);
  // The amount scales; mass and volume follow from it. Scaling the volume instead would
  // recompute the amount from a density that is unknown (none at all) or that the new amount
  // has changed (a held vapour's pressure rises with it).
  result.setMoles(moles_ * factor);
  return result;
}

void Contents::addComponentToPhase(PHASE phase, const PureComponent& component, double dn) {
  // A component the materials database does not know cannot be held.
  if (!isValidPhase(phase) || !component.getData() || !std::isfinite(dn) || std::fabs(dn) >= kNotGiven) return;
  const double held = moles_;
  const double present = getComponentMolesInPhase(phase, component);
  // A remainder below the threshold goes too: removing 1.5e-9 from 2e-9 kmol takes the whole 2e-9,
  // and removing 5 from 3 kmol takes 3.
  if (present + dn < kNone) dn = -present;
  if (dn == 0.0 || std::fabs(dn) < kNone - kRounding) return;
  // The material holds fractions, so it needs the total before the change as the basis for dn;
  // moles_ moves on only in setMoles below.
  setMaterialBasis(held);
  addPureComponentToPhaseInMaterial(phase, component, dn);
  const double total = held + dn;
  setMoles(total < kNone ? 0.0 : total);  // updates the pressure
}

void Contents::removeTraceComponents(PHASE phase) {
  if (!isValidPhase(phase)) return;
  // Most often there is no trace: looked for before the list is copied.
  const Mixture& mixture = *getPhase(phase)->getMixture();
  bool trace = false;
  for (int i = 0; i < mixture.getNumPureComponent() && !trace; ++i)
    trace = getComponentMolesInPhase(phase, mixture.getComponent(i)) <= kNone + kRounding;
  if (!trace) return;
  // The loop needs its own copy because addComponentToPhase can alter the mixture. Each amount is
  // read afresh, since an earlier change shifts the total and the fractions.
  const Array<Composition> list = getCompositionListInPhase(phase);
  for (const Composition& c : list) {
    const double amount = getComponentMolesInPhase(phase, c.getComponent());
    if (amount <= kNone + kRounding) addComponentToPhase(phase, c.getComponent(), -amount);
  }
}

void Contents::clearPhases() {
  for (PHASE p : kAllPhases) clearPhase(p);
}

void Contents::clearPhase(PHASE phase) {
  // Only the composition goes; mass, moles and volume are untouched. setMoles zeroes those before
  // it clears the phases.
  if (ThermoPhase* p = getPhase(phase)) p->getMixture()->removeAllComponents();
}

bool Contents::addHeat(double q) {
  if (std::fabs(q) < kNone || moles_ < kNone) return true;
  return heatOneMole(q / moles_);
}

bool Contents::hasSizeDistributionToMix(const Contents& other, PHASE phase) const {
  if (!isValidPhase(phase)) return false;
  // Neither has a distribution, most often: nothing to mix, whatever each holds.
  if (!hasPhaseSizeDistribution(phase) && !other.hasPhaseSizeDistribution(phase)) return false;
  const bool thisHolds = getPhaseMoles(phase) > 0.0;
  const bool otherHolds = other.getPhaseMoles(phase) > 0.0;
  const bool thisHas = thisHolds && !getPhaseSizeDistribution(phase).isEmpty();
  const bool otherHas = otherHolds && !other.getPhaseSizeDistribution(phase).isEmpty();
  // When both sides hold the phase but only one has a distribution, the result is false: the sizes
  // of the mixture would be known only in part, and mergeSizeDistributions then leaves the phase
  // without one.
  return (thisHas && (otherHas || !otherHolds)) || (!thisHolds && otherHas);
}

Array<PHASE> Contents::getPhasesWithSizeDistribution(const Contents& other) const {
  Array<PHASE> phases;
  for (PHASE p : kAllPhases)
    if (hasSizeDistributionToMix(other, p)) phases.add(p);
  return phases;
}

void Contents::mergeSizeDistributions(const Array<PHASE>& phases, const Contents& other, int sign) {
  for (PHASE p : kAllPhases) {
    if (phases.contains(p))
      mergeSizeDistribution(p, other, sign);
    else
      setPhaseSizeDistribution(p, Array<SizeDistributionElement>());
  }
}

void Contents::mergeSizeDistribution(PHASE phase, const Contents& other, int sign) {
  if (!isValidPhase(phase)) return;
  const Array<SizeDistributionElement> a = getPhaseSizeDistribution(phase);
  const Array<SizeDistributionElement> b = other.getPhaseSizeDistribution(phase);
  // Both distributions are copied first because this call replaces the phase's own one with the
  // common grid.
  updatePhaseSizeDistribution(phase, b);
  Array<SizeDistributionElement> grid = getPhaseSizeDistribution(phase);
  const double thisMass = getPhaseMass(phase);
  const double otherMass = other.getPhaseMass(phase);
  // The fractions hold masses until the normalization below. Example: 1 kg in class 0 to 2 plus 3
  // kg in class 1 to 2 gives 0.5 and 3.5 kg, which become 0.125 and 0.875.
  for (SizeDistributionElement& c : grid)
    c.fraction = massInClass(a, thisMass, c) + sign * massInClass(b, otherMass, c);
  setPhaseSizeDistribution(phase, grid);
  normalizePhaseSizeDistribution(phase);
}

}  // namespace bw
