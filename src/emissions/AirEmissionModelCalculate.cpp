// What every emission method shares: the preparation of `calculate` (components, activity
// coefficients, Henry's constants, vapour and partial pressures, system and condenser
// temperatures), the mass-balance cap with the emission streams, and the steps the methods
// take per component.
#include <algorithm>
#include <cmath>

#include "database/TextOptions.h"
#include "database/OperationDefaultsSet.h"
#include "database/MaterialReferences.h"
#include "emissions/AirEmissionMethods.h"
#include "emissions/AirEmissionModel.h"
#include "emissions/EmissionText.h"
#include "equipment/BatchEquipmentUnit.h"
#include "foundation/MaterialHelpers.h"
#include "foundation/NumericHelpers.h"
#include "foundation/neighbours.h"
#include "operations/framework/Operation.h"

namespace bw {

namespace {

// Slack for the uncontrolled cap in capEmission: an estimate that exceeds its limit by no more
// than this passes unchanged and raises no message.
constexpr double kTrace = 1e-9;  // kmol

constexpr long kAmbientPressure = 43;
constexpr long kInitialEquipmentGas = 117;
constexpr long kHeadspaceGas = 184;
constexpr long kControlDeviceConditions = 267;
constexpr long kNitrogen = 11488;
constexpr long kOxygen = 11507;

constexpr long kCondenserAboveSystem = 10000341;
constexpr long kCondenserLowered = 10000342;
constexpr long kNoncondensableBelowZero = 10000343;
constexpr long kNoncondensableBelowZeroAtCondenser = 10000344;
constexpr long kNoInitialLiquid = 10000348;
constexpr long kSpecificTemperature = 10000449;
constexpr long kControlDeviceTemperature = 10000450;
constexpr long kActivityCoefficientUsed = 10000460;
constexpr long kCondenserActivityCoefficientUsed = 10000461;
constexpr long kNoVaporPressureData = 10000462;
constexpr long kHenrysConstantUsed = 10000470;
constexpr long kCondenserHenrysConstantUsed = 10000471;
constexpr long kMethodStarted = 10000476;
constexpr long kEmissionCapped = 10000507;
constexpr long kEmissionCappedAt = 10000513;

// A null unit and a unit that is not an EquipmentUnit both give -999999999.
// takeEndTemperatureUnderControlDevice tests for the same literal, so the two must change
// together.
long unitId(const IEquipmentUnit* unit) {
  const auto* own = dynamic_cast<const EquipmentUnit*>(unit);
  return own ? own->getId() : -999999999;
}

int indexOf(const Array<PureComponent>& components, const PureComponent& component) {
  for (int i = 0; i < components.getCount(); ++i)
    if (components[i] == component) return i;
  return -1;
}

// Rejects infinities as well as zero and negative amounts. A NaN fails too, so a failed estimate
// never reaches an emission through this test.
bool addable(double kmol) { return std::isfinite(kmol) && kmol > 0.0; }

}  // namespace

// Reads the LIQUID1 coefficient only. A missing or non-finite one becomes 1, which leaves the
// partial pressure at x * p.
double AirEmissionModel::activityCoefficient(const Contents& contents, const PureComponent& component) {
  const double g = contents.getActivityCoefficient(LIQUID1, component);
  return g == kNotGiven || !std::isfinite(g) ? 1.0 : g;
}

// The initial contents are the basis only for a displacement code whose basis does not match
// "Final"; every other method works from the final contents. The flag tells the caller which was
// taken, so that it can report a missing initial liquid.
const Contents& AirEmissionModel::basis(bool* initial) const {
  *initial = isDisplacementCode(airEmissionModelID_) && !textoptions::displacementBases().is(displacementBasis_, "Final");
  return *initial ? initialContents_ : finalContents_;
}

void AirEmissionModel::calculate(Operation* operation) {
  prepareMethod(operation);
  runMethod();
}

// The order matters: the components come first because the later steps walk them, then the
// temperatures are settled, and only then are vapour pressures taken at those temperatures. The
// calculation methods started by runMethod rely on the results.
void AirEmissionModel::prepareMethod(Operation* operation) {
  eventDuration_ = finalContents_.getTime() - initialContents_.getTime();
  systemPressure_ = finalContents_.getPressure();
  // Done here for the temperatures as given and again at the end of setControlDeviceConditions,
  // because that step replaces systemTemperature_.
  lowerCondenserTemperature();
  setActivityModelName(activityModelCode_);
  // A code that expects a given composition falls back on the liquid when the composition is
  // empty.
  componentsFromGivenComposition_ = isGivenCompositionCode(airEmissionModelID_) && !givenComposition_.isEmpty();
  if (componentsFromGivenComposition_)
    collectComponentsFromGivenComposition();
  else
    collectComponentsFromLiquid();
  // Must stay between collecting the components and computePartialPressures: it may total the
  // vapour pressure, which needs the components' coefficients, and it fixes the system temperature
  // used for the partial pressures.
  setControlDeviceConditions(operation, equipmentUnit_);
  computePartialPressures();
  const AirEmissionMethod& method = getAirEmissionMethod(airEmissionModelID_);
  // A name set beforehand survives only if the code is an air emission code, its method keeps
  // given names and the name is not empty. Otherwise the method's own name replaces it, and the
  // messages and streams carry that one.
  const bool keepsName = isAirEmissionCode(airEmissionModelID_) && method.keepsGivenName;
  if (!keepsName || modelName_.empty()) modelName_ = method.modelName;
}

void AirEmissionModel::runMethod() {
  using F = EmissionMethodFamily;
  switch (getAirEmissionMethod(airEmissionModelID_).family) {
    case F::Displacement: calculateDisplacement(); break;
    case F::MactVaporDisplacement: calculateDisplacementMACT(); break;
    case F::EiipDisplacementAboveSurface: calculateDisplacementEIIP(true); break;
    case F::EiipDisplacementSubsurface: calculateDisplacementEIIP(false); break;
    case F::GasSweepFilledTank: calculateGasSweepFilledTank(); break;
    case F::EiipGasSweepFilledTank: calculateGasSweepFilledTankEIIP(); break;
    case F::MactPurge: calculatePurge(); break;
    case F::GasSweepEmptyTank: calculateGasSweepEmptyTank(); break;
    case F::EiipGasSweepEmptyTank: calculateGasSweepEmptyTankEIIP(); break;
    case F::MactPurgeEmptyVessel: calculatePurgeEmptyVessel(); break;
    case F::Evacuation:
      // Two calculations share this family: code 2 takes the CTG one, its other codes the general
      // one.
      if (airEmissionModelID_ == 2)
        calculateEvacuationCTG();
      else
        calculateEvacuation();
      break;
    case F::Depressurization1: calculateDepressurization1(); break;
    case F::Depressurization2: calculateDepressurization2(); break;
    case F::Depressurization3: calculateDepressurization3(); break;
    case F::GasEvolution: calculateGasEvolution(); break;
    case F::MactGasEvolution: calculateGasEvolutionMACT(); break;
    default: runHeatVacuumOrDryingMethod(airEmissionModelID_); break;
  }
}

void AirEmissionModel::lowerCondenserTemperature() {
  // With the system at 10 and the condenser at 25, the condenser drops to 10 and both messages are
  // added. Equal temperatures return here, so a second call is silent unless the system
  // temperature has fallen further.
  if (!(systemTemperature_ < condenserTemperature_) || !useDefaultVentCondenser_) return;
  condenserTemperature_ = systemTemperature_;
  addMessage(kCondenserAboveSystem);
  addMessage(kCondenserLowered);
}

void AirEmissionModel::setActivityModelName(int code) { activityModelName_ = getActivityModelKeyword(code); }

// Merges the two liquid phases into one list. A component with fractions 0.3 and 0.5 is entered
// once, with 0.5; outside the closure, computePartialPressures later puts the LIQUID1 fraction in
// its place.
void AirEmissionModel::collectComponentsFromLiquid() {
  bool initial = false;
  const Contents& liquid = basis(&initial);
  const Array<Composition> first = liquid.getCompositionListInPhase(LIQUID1);
  // A working copy: each entry matched in the first liquid is removed, so the last loop adds only
  // what the second liquid alone holds.
  Array<Composition> second = liquid.getCompositionListInPhase(LIQUID2);
  if (initial && first.isEmpty()) addMessage(kNoInitialLiquid);
  // For the closure the components come from its own list while the fractions still follow the
  // liquids, so the same index in the two arrays need not mean the same component.
  const bool closure = airEmissionModelID_ == kMassBalanceClosureCode;
  if (closure) {
    for (const ComponentAmount& entry : closureComponentsIn_) components_.add(entry.component);
  }
  for (const Composition& entry : first) {
    if (!closure) components_.add(entry.getComponent());
    const int other = second.find(entry);
    if (other >= 0) {
      liquidMoleFractions_.add(std::max(entry.getMoleFraction(), second[other].getMoleFraction()));
      second.removeAt(other);
    } else {
      liquidMoleFractions_.add(entry.getMoleFraction());
    }
  }
  for (const Composition& entry : second) {
    if (!closure) components_.add(entry.getComponent());
    liquidMoleFractions_.add(entry.getMoleFraction());
  }
}

// The entries are taken in order and without merging, so index i means the same entry in
// givenComposition_, components_ and liquidMoleFractions_. computePartialPressures depends on
// that.
void AirEmissionModel::collectComponentsFromGivenComposition() {
  for (const Composition& entry : givenComposition_) {
    components_.add(entry.getComponent());
    liquidMoleFractions_.add(entry.getMoleFraction());
  }
}

void AirEmissionModel::computeActivityCoefficients() {
  // Overwrites condenserContents_ with a fresh copy, including any Henry's constants set on it
  // before. This is why setHenryConstants has to follow each call of this method.
  condenserContents_ = finalContents_;
  phaseCheckContents_ = finalContents_;
  componentsWithoutHenryConstant_.removeAll();
  Contents* held[] = {&initialContents_, &finalContents_, &condenserContents_};
  // Writes the value to both liquid phases of the initial, final and condenser contents, so a
  // later lookup finds the same coefficient whichever of them it reads.
  auto setCoefficient = [&](const PureComponent& component, double value) {
    for (Contents* contents : held) {
      contents->setActivityCoefficient(LIQUID1, component, value);
      contents->setActivityCoefficient(LIQUID2, component, value);
    }
  };
  // Every component starts at 1, so those without a given value below stay there.
  for (const PureComponent& component : components_) setCoefficient(component, 1.0);
  for (const PureComponent& component : components_) {
    // The values in henryValues_ are used as activity coefficients here; the Henry's constants
    // themselves come from henryConstants_ in setHenryConstants.
    const auto given = henryValues_.find(component.getComponentID());
    if (given != henryValues_.end()) {
      setCoefficient(component, given->second);
    } else if (component.checkForVaporPressureEquationParameters()) {
      // Holds only until setHenryConstants, which clears this list and fills it by its own test.
      componentsWithoutHenryConstant_.add(component.getComponentID());
    } else if (activityModelCode_ != 0) {
      // Setting the code to 0 also closes this branch, so only the first component without vapour
      // pressure data is reported, and a repeated run does not report it again.
      addMessage(kNoVaporPressureData, component.getCommonName());
      activityModelCode_ = 0;
    }
  }
  // The activity-coefficient models run in the property system, which is not part of this
  // engine: the coefficients are those given, 1 for the others.
}

// Puts the given constants on the final and condenser contents, then fills the gaps with vapour
// pressures. The list of components without a constant is rebuilt first and drives the second
// loop.
void AirEmissionModel::setHenryConstants() {
  componentsWithoutHenryConstant_.removeAll();
  for (const PureComponent& component : components_) {
    const auto given = henryConstants_.find(component.getComponentID());
    if (given != henryConstants_.end()) {
      finalContents_.setHenrysConstant(component, given->second);
      condenserContents_.setHenrysConstant(component, given->second);
    } else {
      componentsWithoutHenryConstant_.add(component.getComponentID());
    }
  }
  // Compares counts, not ids. Three Henry components with three given constants stop here, as does
  // a case with neither; with only two given, the loop below runs for each component that lacks
  // one.
  if (static_cast<int>(henryConstants_.size()) >= henryComponentIds_.getCount()) return;
  // Without the property system a missing Henry's constant is the vapour pressure, so the
  // component follows Raoult's law; a given constant stays.
  for (const PureComponent& component : components_) {
    if (!componentsWithoutHenryConstant_.contains(component.getComponentID())) continue;
    // Each contents takes the vapour pressure at its own temperature; the condenser's is filled at
    // condenserTemperature_, and only when the condenser is in use.
    initialContents_.setHenrysConstant(component, component.getVaporPressure(initialContents_.getTemperature()));
    finalContents_.setHenrysConstant(component, component.getVaporPressure(finalContents_.getTemperature()));
    if (useDefaultVentCondenser_)
      condenserContents_.setHenrysConstant(component, component.getVaporPressure(condenserTemperature_));
  }
}

// Appends to the pressure arrays and adds to the running totals without resetting them, so a
// second run on the same state would double both. For x = 0.4, p = 50 and a coefficient of 1.5, a
// component that is not a Henry one adds 30.
void AirEmissionModel::computePartialPressures() {
  const double t = systemTemperature_;
  const double tc = condenserTemperature_;
  if (componentsFromGivenComposition_) {
    // No activity coefficient and no Henry's constant for a given composition.
    const int n = std::min(givenComposition_.getCount(), components_.getCount());
    for (int i = 0; i < n; ++i) {
      const double x = i < liquidMoleFractions_.getCount() ? liquidMoleFractions_[i] : 0.0;
      const double p = components_[i].getVaporPressure(t);
      const double pc = components_[i].getVaporPressure(tc);
      vaporPressures_.add(p);
      condenserVaporPressures_.add(pc);
      totalPartialPressure_ += p * x;
      condenserTotalPartialPressure_ += pc * x;
    }
    return;
  }

  bool initial = false;
  const Array<Composition> first = basis(&initial).getCompositionListInPhase(LIQUID1);
  if (initial && first.isEmpty()) addMessage(kNoInitialLiquid);
  // The closure gets no vapour pressures: both arrays stay empty and the totals unchanged, so
  // indexed reads of them must check the range.
  if (airEmissionModelID_ == kMassBalanceClosureCode) return;
  // Coefficients first: this call renews condenserContents_, which would discard Henry's constants
  // set earlier.
  computeActivityCoefficients();
  setHenryConstants();
  // A component in both liquids takes its LIQUID1 fraction.
  for (const Composition& entry : first) {
    const int i = indexOf(components_, entry.getComponent());
    if (i >= 0 && i < liquidMoleFractions_.getCount()) liquidMoleFractions_[i] = entry.getMoleFraction();
  }
  for (int i = 0; i < components_.getCount(); ++i) {
    const PureComponent& component = components_[i];
    const double x = i < liquidMoleFractions_.getCount() ? liquidMoleFractions_[i] : 0.0;
    const double g = activityCoefficient(finalContents_, component);
    const double gc = activityCoefficient(condenserContents_, component);
    double p = 0.0, pc = 0.0, partial = 0.0, partialAtCondenser = 0.0;
    // For a Henry component the constant replaces the vapour pressure and no activity coefficient
    // applies: x = 0.02 with a constant of 500 gives a partial pressure of 10. Without a constant
    // the vapour pressure at the system or condenser temperature is used instead.
    if (isHenryComponent(component)) {
      const double h = finalContents_.getHenrysConstant(component);
      const double hc = condenserContents_.getHenrysConstant(component);
      if (h == kNotGiven) {
        p = component.getVaporPressure(t);
        partial = p * x * g;
      } else {
        p = h;
        partial = x * h;
      }
      if (hc == kNotGiven) {
        pc = component.getVaporPressure(tc);
        partialAtCondenser = pc * x;
      } else {
        pc = hc;
        partialAtCondenser = x * hc;
      }
    } else {
      p = component.getVaporPressure(t);
      pc = component.getVaporPressure(tc);
      partial = p * x * g;
      partialAtCondenser = pc * x * gc;
    }
    // One entry per component in the order of components_, so index i is shared. For a Henry
    // component the entry is its constant, which correctedPartialPressure later multiplies as it
    // stands.
    vaporPressures_.add(p);
    condenserVaporPressures_.add(pc);
    totalPartialPressure_ += partial;
    condenserTotalPartialPressure_ += partialAtCondenser;
  }
}

// Also refreshes the coefficients and Henry's constants as a side effect. The given temperature
// acts only on components that use their vapour pressure; a stored Henry's constant is taken as it
// is. Only LIQUID1 counts.
double AirEmissionModel::totalVaporPressure(double temperature) {
  computeActivityCoefficients();
  setHenryConstants();
  if (airEmissionModelID_ == kMassBalanceClosureCode) return 0.0;
  bool initial = false;
  double sum = 0.0;
  for (const Composition& entry : basis(&initial).getCompositionListInPhase(LIQUID1)) {
    const PureComponent& component = entry.getComponent();
    const double x = entry.getMoleFraction();
    const double h = finalContents_.getHenrysConstant(component);
    if (isHenryComponent(component) && h != kNotGiven)
      sum += x * h;
    else
      sum += component.getVaporPressure(temperature) * x * activityCoefficient(finalContents_, component);
  }
  return sum;
}

// Decides whether the control devices are walked. The temperature is an output the caller uses
// only on true, although it may already be set when a later test returns false.
bool AirEmissionModel::examinesControlDevices(Operation* operation, EquipmentUnit* unit, double& temperature) {
  COperationDefaultsSet* defaults = COperationDefaultsSet::Instance();
  if (!operation || !unit || !defaults->settingIs(kControlDeviceConditions, "Automatic")) return false;
  temperature = operation->getEcdOutletTemperature(unit->getId());
  // Without a kept outlet temperature for the unit, the final contents' temperature stands in.
  if (temperature == kNotGiven) temperature = finalContents_.getTemperature();
  const double ambient = defaults->getDefault(kAmbientPressure);
  const double vapor = totalVaporPressure(temperature);
  const double finalPressure = finalContents_.getPressure();
  const double initialPressure = initialContents_.getPressure();
  // Relative to the final pressure: ambient 100 against 80 gives 0.25, which counts as below
  // ambient. A final pressure of zero or less does not, which also avoids dividing by zero.
  const bool belowAmbient = finalPressure > 0.0 && (ambient - finalPressure) / finalPressure > 1e-9;
  // Goes on if the unit ends below ambient or if the vapour pressure total reaches the initial
  // pressure; the 1e-9 lets equality count. If neither holds, the path is not looked up.
  if (!belowAmbient && !(vapor > initialPressure - 1e-9)) return false;
  const IEmissionControlPath* path = operation->findEmissionPathOfUnit(unit);
  return path && path->getDevicePositionCount() > 0;
}

// The system temperature is replaced in either branch: by the operation's specific value if there
// is one, else by the end temperature.
void AirEmissionModel::setControlDeviceConditions(Operation* operation, EquipmentUnit* unit) {
  double walkFrom = kNotGiven;
  if (examinesControlDevices(operation, unit, walkFrom)) walkControlDevices(operation, unit, walkFrom);
  const double specific = operation ? operation->getSpecificValue1() : kNotGiven;
  // A specific value of 0 counts as not given.
  if (specific != kNotGiven && specific != 0.0) {
    systemTemperature_ = specific;
    addMessage(kSpecificTemperature);
  } else {
    takeEndTemperatureUnderControlDevice(operation);
  }
  // Must come last, since the system temperature may now lie below the condenser's.
  lowerCondenserTemperature();
}

// A kept outlet temperature can only lower the result. With final contents at 40, a kept 15 gives
// 15 and a message, while a kept 50 leaves 40. Without an operation or a recognised holder, the
// final temperature stands.
void AirEmissionModel::takeEndTemperatureUnderControlDevice(Operation* operation) {
  systemTemperature_ = finalContents_.getTemperature();
  const long holder = unitId(finalContents_.getEquipmentUnit());
  const double kept = operation && holder != -999999999 ? operation->getEcdOutletTemperature(holder) : kNotGiven;
  if (kept != kNotGiven && kept < systemTemperature_) {
    systemTemperature_ = kept;
    addMessage(kControlDeviceTemperature);
  }
}

// The cap must precede the streams, which are built from the emissions as they then stand. Without
// an equipment unit neither step happens.
void AirEmissionModel::applyMassBalanceLimit() {
  if (!equipmentUnit_) return;
  capBatchUnitAtHeldAmounts();
  buildEmissionStreams();
}

void AirEmissionModel::capBatchUnitAtHeldAmounts() {
  // Only a batch unit's history bounds what can leave: any other unit's emission stays as
  // estimated, and leaves by its streams all the same.
  if (equipmentUnit_ && equipmentUnit_->getUnitType() == "Batch") capAtHeldAmounts();
}

Array<double> AirEmissionModel::heldAmountsOf(const Contents& start, const Array<Stream>& inlets, double evolved,
                                               const Contents& end, const Array<PureComponent>& components) const {
  // Worked on a copy, so adding the inlet streams leaves the starting contents untouched.
  Contents available = start;
  for (const Stream& stream : inlets) available += createContentsFromStream(stream);
  Array<double> limits;
  for (const PureComponent& component : components) {
    // A start of 2 kmol, 1 from inlets and 0.5 evolved at a factor of 1 give a limit of 3.5. If
    // the end contents hold 4, the limit rises to 4.
    double limit = available.getComponentMoles(component) + evolved * gasEvolutionContents_.getComponentMoles(component);
    if (end.getComponentMoles(component) > limit) limit = end.getComponentMoles(component);
    // A non-finite or negative limit becomes 0, which makes capEmission drop the component unless
    // its estimate is within the tolerance. An entry is added regardless, to keep the limits in
    // step with the components.
    limits.add(std::isfinite(limit) && limit > 0.0 ? limit : 0.0);
  }
  return limits;
}

Array<double> AirEmissionModel::getHeldAmounts(const Array<PureComponent>& components) const {
  return heldAmountsOf(getInitialContents(), inletStreams_, 1.0, getFinalContents(), components);
}

// The integer argument has no effect here: the limits are those of the single event.
Array<double> AirEmissionModel::getHeldAmountsOverUse(const Array<PureComponent>& components, int) const {
  return getHeldAmounts(components);
}

// The limits must be appended before either cap, because capEmission reads them from the end of
// the array. Both emissions are held to the same limits.
void AirEmissionModel::capAtHeldAmounts() {
  massBalanceLimits_.append(getHeldAmounts(cappedComponents()));
  capEmission(uncontrolledEmission_, true);
  capEmission(controlledEmission_, false);
}

// capAtHeldAmounts and capEmission each call this and pair the result with the limits by position,
// so both calls must return the same list in the same order.
Array<PureComponent> AirEmissionModel::cappedComponents() const {
  Array<PureComponent> capped = components_;
  // The closure states rates of components its first list may not hold: they are capped
  // like the others rather than dropped.
  if (airEmissionModelID_ == kMassBalanceClosureCode)
    for (const ComponentAmount& entry : closureComponentsOut_)
      if (indexOf(capped, entry.component) < 0 && indexOf(gasComponents_, entry.component) < 0)
        capped.add(entry.component);
  return capped;
}

void AirEmissionModel::capEmission(Contents& emission, bool uncontrolled) {
  const Array<PureComponent> listed = cappedComponents();
  // The limits of the listed components are the last ones appended.
  Array<double> limits;
  // With 5 limits stored and 3 components listed, reading starts at index 2. Nothing else may be
  // appended between capAtHeldAmounts and this loop.
  for (int i = massBalanceLimits_.getCount() - listed.getCount(); i < massBalanceLimits_.getCount(); ++i)
    limits.add(massBalanceLimits_[i]);
  // Vapour of a component the list does not name is bounded the same way rather than passed
  // or dropped (the evolved gas apart, which joins below).
  Array<PureComponent> components = listed;
  // Their limits are worked out on the spot and appended in the same order, so components and
  // limits stay aligned.
  Array<PureComponent> unlisted;
  for (const PureComponent& component : emission.getPureComponentList())
    if (indexOf(listed, component) < 0 && indexOf(gasComponents_, component) < 0) unlisted.add(component);
  components.append(unlisted);
  limits.append(getHeldAmounts(unlisted));
  Contents capped = emission;
  capped.setMoles(0.0);
  const double tolerance = uncontrolled ? kTrace : 0.0;
  for (int i = 0; i < components.getCount(); ++i) {
    const PureComponent& component = components[i];
    const double limit = limits[i];
    const double estimate = emission.getComponentMolesInPhase(VAPOR, component);
    // An estimate of 5 against a limit of 3 becomes 3, with messages for the uncontrolled emission
    // only. Against a limit of 0 neither branch applies and the component is left out, unless the
    // uncontrolled estimate is within the trace tolerance.
    if (estimate > limit + tolerance && limit > 0.0) {
      capped.addComponentToPhase(VAPOR, component, limit);
      if (uncontrolled) {
        const std::string unit = getDisplayUnit("Amount");
        const std::string name = component.getCommonName();
        addMessage(kEmissionCapped, name, modelName_,
                   emissionText::fixed(toDisplayUnits(unit, limit)) + " " + unit);
        addMessage(kEmissionCappedAt, name, modelName_);
      }
    } else if (addable(estimate) && estimate <= limit + tolerance) {
      capped.addComponentToPhase(VAPOR, component, estimate);
    }
  }
  // Gas components outside the list were skipped above, so their evolved amount joins here without
  // a cap. Those in the list have already passed through it and would otherwise count twice.
  if (uncontrolled) {
    for (const PureComponent& gas : gasComponents_) {
      const double evolved = gasEvolutionContents_.getComponentMoles(gas);
      if (indexOf(listed, gas) < 0 && addable(evolved)) capped.addComponentToPhase(VAPOR, gas, evolved);
    }
  } else if (gasEvolutionContents_.getMass() != 0.0) {
    capped += gasEvolutionContents_;
  }
  // Also when nothing is left: what the unit never held does not leave it.
  emission = capped;
}

// Chains the route by units: the uncontrolled stream runs from the holding unit to the condenser,
// the controlled one from the condenser to its destination. The second exists only when the
// condenser is in use.
void AirEmissionModel::buildEmissionStreams() {
  const double start = initialContents_.getTime();
  const double end = finalContents_.getTime();
  auto stream = [&](const Contents& emission, const char* control, double temperature, IEquipmentUnit* from,
                    IEquipmentUnit* to) {
    Stream out(emission);
    out.setAirEmissionModelName(modelName_);
    out.setAirEmissionControl(control);
    out.setTemperature(temperature);
    out.setPressure(systemPressure_);
    out.setStartTime(start);
    out.setEndTime(end);
    out.setFromUnits(EquipmentUnitList(from));
    out.setToUnits(EquipmentUnitList(to));
    // 2 kmol over a duration of 4 gives a rate of 0.5. For an event of practically no length the
    // rate is not set, which avoids dividing by zero.
    if (eventDuration_ > 1e-10) out.setMoleFlowRate(emission.getMoles() / eventDuration_);
    return out;
  };
  emissionStreams_.add(stream(uncontrolledEmission_, "Uncontrolled Emission", systemTemperature_,
                              finalContents_.getEquipmentUnit(), defaultVentCondenser_));
  if (useDefaultVentCondenser_)
    emissionStreams_.add(stream(controlledEmission_, "After Emission Control Device", condenserTemperature_,
                                defaultVentCondenser_, controlledStreamDestination_));
}

Array<long> AirEmissionModel::getInertGasComponentIds() const {
  const long gases[] = {defaultGasID(kInitialEquipmentGas), defaultGasID(kHeadspaceGas)};
  Array<long> ids;
  // If either default gas is unset, nitrogen and oxygen are listed, and the components of the
  // other default, if set, are still added after them. Ids can repeat, for instance when both
  // defaults name the same gas.
  if (gases[0] == 0 || gases[1] == 0) {
    ids.add(kNitrogen);
    ids.add(kOxygen);
  }
  for (long gas : gases) {
    if (gas == 0) continue;
    Material material;
    material.createFromMaterialID(gas, -1);
    Array<long> vapor;
    material.getIDsOfComponentsInPhase(vapor, VAPOR);
    ids.append(vapor);
  }
  return ids;
}

// Unusable amounts and indexes out of range are ignored, so a method can pass on its raw result
// for each component.
void AirEmissionModel::addEstimate(int i, double kmol, bool atCondenser) {
  if (!addable(kmol) || i < 0 || i >= components_.getCount()) return;
  (atCondenser ? controlledEmission_ : uncontrolledEmission_).addComponentToPhase(VAPOR, components_[i], kmol);
}

// Applies no activity coefficient: x = 0.25 and p = 80 give 20. An index outside either array
// gives 0, which covers the closure with its empty pressure arrays.
double AirEmissionModel::raoultPartialPressure(int i, bool atCondenser) const {
  const Array<double>& pressures = atCondenser ? condenserVaporPressures_ : vaporPressures_;
  if (i < 0 || i >= pressures.getCount() || i >= liquidMoleFractions_.getCount()) return 0.0;
  return liquidMoleFractions_[i] * pressures[i];
}

double AirEmissionModel::correctedPartialPressure(int i, bool atCondenser) {
  if (i < 0 || i >= liquidMoleFractions_.getCount()) return 0.0;
  return correctedPartialPressure(i, atCondenser, liquidMoleFractions_[i]);
}

// Takes the fraction from the caller instead of the stored liquid one. Each call that gets past
// the range check can add a message, so repeated calls repeat it.
double AirEmissionModel::correctedPartialPressure(int i, bool atCondenser, double fraction) {
  const Array<double>& pressures = atCondenser ? condenserVaporPressures_ : vaporPressures_;
  if (i < 0 || i >= components_.getCount() || i >= pressures.getCount()) return 0.0;
  const PureComponent& component = components_[i];
  const double x = fraction;
  const double p = pressures[i];
  if (isHenryComponent(component)) {
    addMessage(atCondenser ? kCondenserHenrysConstantUsed : kHenrysConstantUsed, component.getCommonName(),
               emissionText::fixed(p));
    return x * p;
  }
  // Read apart from g, which turns a missing coefficient into 1: at the condenser the message
  // appears only if a coefficient is really stored.
  const double given = (atCondenser ? condenserContents_ : finalContents_).getActivityCoefficient(LIQUID1, component);
  const double g = activityCoefficient(atCondenser ? condenserContents_ : finalContents_, component);
  if (!atCondenser)
    addMessage(kActivityCoefficientUsed, component.getCommonName(), emissionText::upperGeneral(g));
  else if (given != kNotGiven)
    addMessage(kCondenserActivityCoefficientUsed, component.getCommonName(), emissionText::upperGeneral(g));
  return x * p * g;
}

// Uses the model name set in prepareMethod, so it belongs after that step.
void AirEmissionModel::addMethodStartMessage() {
  addMessage(kMethodStarted, getAirEmissionModelName(airEmissionModelID_), activityModelName_);
}

// A negative result is reported but returned as it is: 100 less a sum of 120 gives -20, so a
// caller that divides by it or scales with it must handle the sign.
double AirEmissionModel::nonCondensablePressure(double pressure, double partialPressureSum, bool atCondenser) {
  const double difference = pressure - partialPressureSum;
  if (difference < 0.0) addMessage(atCondenser ? kNoncondensableBelowZeroAtCondenser : kNoncondensableBelowZero);
  return difference;
}

}  // namespace bw
