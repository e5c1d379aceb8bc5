/*
 * Builds a new Contents from an input by moving moles between phases or by taking a part out.
 * runCalculation picks one method by the case number; most of them go through
 * distributeComponents, which applies the row table to one source phase, and distributeWithRest,
 * which adds what stays behind. The methods read contents_ without changing it but do rewrite the
 * member tables, percentages and shares, so an object's settings after a run may differ from those
 * given. The free functions and PhaseChangeRequest wrap a temporary model for one or two passes
 * and hand its rows to the owner.
 */
#include "submodels/material/SubModelPhaseDistribution.h"

#include <algorithm>
#include <array>
#include <optional>
#include <cmath>
#include <utility>
#include <vector>

#include "database/OperationComponentSpec.h"
#include "equipment/EquipmentUnit.h"
#include "foundation/MaterialHelpers.h"
#include "foundation/NumericHelpers.h"
#include "database/TextOptions.h"
#include "foundation/TextHelpers.h"
#include "foundation/UnitsOfMeasure.h"
#include "operations/framework/BatchOperation.h"
#include "submodels/heat/HeatSubModelHelpers.h"

namespace bw {

namespace {

// The position in this list is the index x of the three-slot arrays in takeAmount, so a phase
// added here needs wider arrays and loops there.
constexpr PHASE kTakenPhases[] = {LIQUID1, LIQUID2, SOLID};

// A blank entry names no phase and is left out.
void appendPhases(const Array<std::string>& names, Array<PHASE>& phases) {
  for (const std::string& name : names)
    if (const std::optional<PHASE> phase = phaseOfOption(name)) phases.add(*phase);
}

// The shorter list takes the longer one's entries at the positions it lacks.
void alignPhaseLists(Array<PHASE>& a, Array<PHASE>& b) {
  // At most one of the two loops does anything. With a = {SOLID} and b = {LIQUID1, LIQUID2}, a
  // becomes {SOLID, LIQUID2}, so the added row moves LIQUID2 onto itself.
  for (int i = a.getCount(); i < b.getCount(); ++i) a.add(b[i]);
  for (int i = b.getCount(); i < a.getCount(); ++i) b.add(a[i]);
}

template <class T>
void extendTo(Array<T>& list, int count, const T& value) {
  while (list.getCount() < count) list.add(value);
}

double clampPercent(double percent) { return std::clamp(percent, 0.0, 100.0); }

// Keeps the earlier value when given 1e35. The range is not checked here; the percentages are
// clamped where a case uses them.
void setIfGiven(double& member, double value) {
  if (value != kNotGiven) member = value;
}

// An empty Contents at the temperature and pressure of `like`, so that sums built on it
// start from the input's state.
Contents emptyLike(const Contents& like) {
  Contents empty;
  empty.setTemperature(like.getTemperature());
  // The qualified name calls Material's setPressure directly, with no virtual dispatch.
  empty.Material::setPressure(like.getPressure());
  return empty;
}

}  // namespace

void SubModelPhaseDistribution::setFromPhases(const Array<std::string>& names) { appendPhases(names, fromPhases_); }
void SubModelPhaseDistribution::setToPhases(const Array<std::string>& names) { appendPhases(names, toPhases_); }
void SubModelPhaseDistribution::setDefaultFromPhases(const Array<std::string>& names) {
  appendPhases(names, defaultFromPhases_);
}
void SubModelPhaseDistribution::setDefaultToPhases(const Array<std::string>& names) {
  appendPhases(names, defaultToPhases_);
}

void SubModelPhaseDistribution::setPercentVaporCondensed(double percent) { setIfGiven(percentVaporCondensed_, percent); }
void SubModelPhaseDistribution::setPercentSolidsDissolved(double percent) { setIfGiven(percentSolidsDissolved_, percent); }
void SubModelPhaseDistribution::setPercentSolidsRetained(double percent) { setIfGiven(percentSolidsRetained_, percent); }
void SubModelPhaseDistribution::setPercentMoisture(double percent) { setIfGiven(percentMoisture_, percent); }

void SubModelPhaseDistribution::setCellPhases(const Array<std::string>& names) {
  for (const std::string& name : names) {
    // Stores one fixed spelling whatever the case of the input, which lets formCake find repeated
    // names by plain comparison.
    if (equalsIgnoreCase(name, "CELL2"))
      cellPhaseNames_.add("CELL2");
    else if (equalsIgnoreCase(name, "CELL1"))
      cellPhaseNames_.add("CELL1");
  }
}

void SubModelPhaseDistribution::setAmount(double value, const std::string& unitText) {
  amountUnit_ = unitText;
  if (value > 0.0 && value != kNotGiven) amount_ = value;
}

int SubModelPhaseDistribution::runCalculation() {
  contentsStates_.add(contents_);
  switch (calculationCase_) {
    case 1001: contentsStates_.add(redistributePhases()); break;
    case 1002: contentsStates_.add(dissolveSolids()); break;
    case 1003: contentsStates_.add(condenseVapor()); break;
    case 1004: contentsStates_.add(evaporateLiquids()); break;
    case 1005: contentsStates_.add(solidifyLiquids()); break;
    case 1006: contentsStates_.add(formCake()); break;
    case 1007:
    case 1008:
      // With 100 filled in, formCake takes its percentage branch; left at 1e35 it would go by the
      // table instead.
      if (percentSolidsRetained_ == kNotGiven) percentSolidsRetained_ = 100.0;
      contentsStates_.add(formCake());
      break;
    case 1009: contentsStates_.add(takePortion()); break;
    case 1010: contentsStates_.add(takeAmount()); break;
    default: break;
  }
  // A cake, portion or amount is a part of the input; the owner places it.
  if (calculationCase_ >= 1006 && calculationCase_ <= 1010) markStatesAsPortions();
  // Two states mean that a case has run; an unknown case leaves only the input, and there is no
  // result to stamp.
  if (contentsStates_.getCount() == 2) {
    const Contents& input = contentsStates_[0];
    Contents& result = contentsStates_[1];
    result.setTime(input.getTime());
    result.setEquipmentUnit(input.getEquipmentUnit());
    result.setTemperature(input.getTemperature());
  }
  return 0;
}

// Returns only what the rows move, not what stays behind: the portion and cake cases use it as it
// is, while distributeWithRest adds the remainder. It may also scale the stored percentages down.
Contents SubModelPhaseDistribution::distributeComponents(const std::string& phaseName) {
  const std::optional<PHASE> given = phaseOfOption(phaseName);
  if (!given) return Contents();
  const PHASE phase = *given;
  Contents moved = emptyLike(contents_);
  // A row without its source or destination phase names nothing; one without a
  // percentage moves nothing.
  const int rows = std::min({components_.getCount(), fromPhases_.getCount(), toPhases_.getCount()});
  auto percentOf = [&](int i) { return i < distributionPercents_.getCount() ? distributionPercents_[i] : 0.0; };
  std::vector<int> named;
  for (const Composition& entry : contents_.getCompositionListInPhase(phase)) {
    const PureComponent& component = entry.getComponent();
    named.clear();
    double sum = 0.0;
    for (int i = 0; i < rows; ++i) {
      // Several rows may match, which splits one component of this phase over several
      // destinations.
      if (components_[i].getComponentID() != component.getComponentID() || fromPhases_[i] != phase) continue;
      named.push_back(i);
      sum += percentOf(i);
    }
    // Rows of 80 and 40 % add up to 120 and become 66.7 and 33.3 %. The scaled values are written
    // back to the member table; a sum below 100 is left alone, and the rest does not move.
    if (sum > 100.0) {
      for (int i : named)
        if (i < distributionPercents_.getCount()) distributionPercents_[i] = distributionPercents_[i] * 100.0 / sum;
      addMessage(10000429, component.getCommonName(), getPhaseName(phase));
    }
    const double held = contents_.getComponentMolesInPhase(phase, component);
    // The moles held come from the input and not from what earlier rows left, so the order of the
    // rows does not matter: with 2 kmol held, a 25 % row moves 0.5 kmol.
    for (int i : named) moved.addComponentToPhase(toPhases_[i], component, held * percentOf(i) / 100.0);
    // A row of 0 % still names its component, so that component does not fall through to the
    // default row.
    if (!named.empty()) continue;
    // Only the first default row of the phase: a second one would move the phase twice.
    const int defaults = std::min(defaultFromPhases_.getCount(), defaultToPhases_.getCount());
    for (int k = 0; k < defaults; ++k) {
      if (defaultFromPhases_[k] != phase) continue;
      moved.addComponentToPhase(defaultToPhases_[k], component, held);
      break;
    }
  }
  return moved;
}

void SubModelPhaseDistribution::distributeWithRest(PHASE phase, Contents& result) {
  const Contents moved = distributeComponents(getPhaseName(phase));
  result += moved;
  Contents rest = emptyLike(contents_);
  replacePhaseContents(contents_, rest, phase, phase);
  // The moved moles may lie in several destination phases, so they are gathered back under the
  // source phase before the subtraction. Of 10 kmol SOLID with 30 % going to LIQUID1, 3 kmol are
  // gathered as SOLID and 7 kmol remain. A default row from the phase to itself counts as moved,
  // which leaves no rest and no double amount.
  rest -= gatherPhasesIntoOne(moved, phase);
  result += rest;
}

void SubModelPhaseDistribution::addPhaseUnchanged(PHASE phase, Contents& result) const {
  addPhaseToContents(contents_, result, phase, phase);
}

void SubModelPhaseDistribution::extendPercentsToComponents() {
  extendTo(distributionPercents_, components_.getCount(), 0.0);
}

// Replaces any rows set before. The default row from the source to itself keeps components outside
// the list in place, and a component without a percentage gets 0 and stays too.
void SubModelPhaseDistribution::setRowsForEveryComponent(PHASE source, PHASE destination) {
  defaultFromPhases_.removeAll();
  defaultToPhases_.removeAll();
  defaultFromPhases_.add(source);
  defaultToPhases_.add(source);
  fromPhases_.removeAll();
  toPhases_.removeAll();
  extendTo(fromPhases_, components_.getCount(), source);
  extendTo(toPhases_, components_.getCount(), destination);
  extendPercentsToComponents();
}

Contents SubModelPhaseDistribution::redistributePhases() {
  // Aligning must come before the filling: a row with only its source given then takes that source
  // as destination and moves nothing elsewhere. Filling first would send it to LIQUID1.
  alignPhaseLists(fromPhases_, toPhases_);
  extendTo(fromPhases_, components_.getCount(), LIQUID1);
  extendTo(toPhases_, components_.getCount(), LIQUID1);
  extendPercentsToComponents();
  alignPhaseLists(defaultFromPhases_, defaultToPhases_);
  Contents result = emptyLike(contents_);
  // Each phase is read from the input, so material moved into a phase that comes later in this
  // list is not moved a second time.
  for (PHASE phase : {VAPOR, LIQUID1, LIQUID2, SOLID, CELL1, CELL2})
    if (contents_.getMolesInPhase(phase) > 0.0) distributeWithRest(phase, result);
  return result;
}

// The percentage is taken by reference, so the clamped value ends up in the member and the getters
// show it. Both what moves and what stays of the phase are added to the result.
void SubModelPhaseDistribution::movePhaseIntoLiquid(PHASE phase, double& percent, Contents& result) {
  if (contents_.getMolesInPhase(phase) > 0.0) {
    if (percent == kNotGiven) {
      setRowsForEveryComponent(phase, LIQUID1);
      if (phase == SOLID) {
        for (const PureComponent& component : components_)
          if (contents_.getComponentMolesInPhase(SOLID, component) + contents_.getComponentMolesInPhase(VAPOR, component) ==
              0.0)
            addMessage(10000329, component.getCommonName());
      }
      distributeWithRest(phase, result);
      // Set after the sums, so that the solid left over has the size distribution of the input.
      if (phase == SOLID) result.setPhaseSizeDistribution(SOLID, contents_.getPhaseSizeDistribution(SOLID));
    } else {
      // The phase is copied twice, once as itself and once as LIQUID1, and each copy is scaled: at
      // 40 % of 5 kmol, 3 kmol stay and 2 kmol become liquid. The composition is the same in both.
      percent = clampPercent(percent);
      Contents kept = emptyLike(contents_);
      replacePhaseContents(contents_, kept, phase, phase);
      kept.setMoles(kept.getMoles() * (100.0 - percent) / 100.0);
      Contents moved = emptyLike(contents_);
      replacePhaseContents(contents_, moved, phase, LIQUID1);
      moved.setMoles(moved.getMoles() * percent / 100.0);
      result += kept;
      result += moved;
    }
  } else if (phase == SOLID && percent != kNotGiven) {
    // Only the solids case reports a percentage that finds nothing to act on; a missing vapour
    // phase passes without a message.
    addMessage(10000474);
  }
}

Contents SubModelPhaseDistribution::dissolveSolids() {
  Contents result = emptyLike(contents_);
  movePhaseIntoLiquid(SOLID, percentSolidsDissolved_, result);
  // SOLID is left out because movePhaseIntoLiquid has already added its remainder; listing it
  // would count that solid twice. The liquid already present joins the dissolved material in
  // LIQUID1.
  for (PHASE phase : {VAPOR, LIQUID1, LIQUID2, CELL1, CELL2}) addPhaseUnchanged(phase, result);
  return result;
}

Contents SubModelPhaseDistribution::condenseVapor() {
  Contents result = emptyLike(contents_);
  movePhaseIntoLiquid(VAPOR, percentVaporCondensed_, result);
  for (PHASE phase : {SOLID, LIQUID1, LIQUID2, CELL1, CELL2}) addPhaseUnchanged(phase, result);
  return result;
}

Contents SubModelPhaseDistribution::moveLiquidsTo(PHASE destination) {
  Contents result = emptyLike(contents_);
  for (PHASE liquid : {LIQUID1, LIQUID2}) {
    if (!(contents_.getMolesInPhase(liquid) > 0.0)) continue;
    // The rows are rebuilt for each liquid because the source phase is part of a row. The same
    // percentages apply to both: 50 % takes half of a component's LIQUID1 and half of its LIQUID2.
    setRowsForEveryComponent(liquid, destination);
    distributeWithRest(liquid, result);
  }
  for (PHASE phase : {VAPOR, SOLID, CELL1, CELL2}) addPhaseUnchanged(phase, result);
  return result;
}

Contents SubModelPhaseDistribution::evaporateLiquids() { return moveLiquidsTo(VAPOR); }
Contents SubModelPhaseDistribution::solidifyLiquids() { return moveLiquidsTo(SOLID); }

// The order is fixed: solids and cells first, then moisture, whose amount depends on the mass
// collected so far. Solids not retained are left out of the result instead of being added as a
// rest.
Contents SubModelPhaseDistribution::formCake() {
  Contents cake = emptyLike(contents_);
  if (percentSolidsRetained_ == kNotGiven) {
    extendPercentsToComponents();
    // Rows the caller left open become SOLID to SOLID, so each listed component without its own
    // phases is retained by its percentage.
    extendTo(toPhases_, components_.getCount(), SOLID);
    extendTo(fromPhases_, components_.getCount(), SOLID);
    cake += distributeComponents("SOLID");
  } else {
    percentSolidsRetained_ = clampPercent(percentSolidsRetained_);
    Contents solids = emptyLike(contents_);
    addPhaseToContents(contents_, solids, SOLID, SOLID);
    solids.setMoles(solids.getMoles() * percentSolidsRetained_ / 100.0);
    cake += solids;
  }

  if (!cellPhaseNames_.isEmpty()) {
    extendTo(cellPercents_, cellPhaseNames_.getCount(), 0.0);
    // Each cell phase once: a name listed twice would put its phase into the cake twice.
    std::vector<std::string> taken;
    for (const std::string& name : cellPhaseNames_) {
      if (std::find(taken.begin(), taken.end(), name) != taken.end()) continue;
      taken.push_back(name);
      cake += takeCellPhasePortion(name);
    }
  }

  if (percentMoisture_ == kNotGiven) {
    extendPercentsToComponents();
    // LIQUID1 goes by the rows as they stand. They are then replaced by LIQUID2 to LIQUID2 rows,
    // so the same component percentages decide how much of the second liquid stays in the cake.
    cake += distributeComponents("LIQUID1");
    fromPhases_.removeAll();
    toPhases_.removeAll();
    extendTo(fromPhases_, components_.getCount(), LIQUID2);
    extendTo(toPhases_, components_.getCount(), LIQUID2);
    cake += distributeComponents("LIQUID2");
    return cake;
  }

  percentMoisture_ = clampPercent(percentMoisture_);
  // Must be read before any liquid is added, since the moisture formula needs the dry mass.
  const double cakeMass = cake.getMass();
  const double available = contents_.getPhaseMass(LIQUID2) + contents_.getPhaseMass(LIQUID1);
  // Liquid as w % of the wet cake: w / (100 - w) of the dry part; at 100 % a cake with mass
  // takes all the liquid and a cake without any takes none.
  double needed = 0.0;
  bool lacking = false;
  // The test also keeps the division below away from zero. For 20 % moisture on 80 kg of dry cake,
  // 80 * 20 / 80 gives 20 kg of liquid in 100 kg of wet cake; if the input holds only 15 kg, the
  // message is sent and all 15 kg are used.
  if (percentMoisture_ < 100.0) {
    needed = cakeMass * percentMoisture_ / (100.0 - percentMoisture_);
    lacking = needed > available;
  } else {
    lacking = cakeMass > 0.0;
  }
  if (lacking) {
    addMessage(10000428);
    needed = available;
  }
  if (!(needed > 0.0)) return cake;
  Contents liquid = emptyLike(contents_);
  addPhaseToContents(contents_, liquid, LIQUID1, LIQUID1);
  addPhaseToContents(contents_, liquid, LIQUID2, LIQUID2);
  // Both liquids are scaled together by mass; when all of the liquid is needed, it goes in
  // unscaled.
  if (needed < available) liquid.setMass(needed);
  cake += liquid;
  return cake;
}

Contents SubModelPhaseDistribution::takePortion() {
  Contents result = emptyLike(contents_);
  for (PHASE phase : {VAPOR, LIQUID1, LIQUID2, SOLID})
    if (contents_.getMolesInPhase(phase) > 0.0) result += distributeComponents(getPhaseName(phase));
  for (PHASE phase : {CELL1, CELL2})
    if (contents_.getMolesInPhase(phase) > 0.0) result += takeCellPhasePortion(getPhaseName(phase));
  return result;
}

Contents SubModelPhaseDistribution::takeCellPhasePortion(const std::string& name) const {
  PHASE phase = CELL1;
  if (equalsIgnoreCase(name, "CELL2"))
    phase = CELL2;
  else if (!equalsIgnoreCase(name, "CELL1"))
    return Contents();
  double percent = 0.0;
  // The loop runs on after a match, so a later entry of the same name replaces an earlier one. A
  // phase that is not listed keeps 0 % and gives nothing.
  for (int i = 0; i < cellPhaseNames_.getCount(); ++i)
    if (equalsIgnoreCase(cellPhaseNames_[i], name)) percent = i < cellPercents_.getCount() ? cellPercents_[i] : 0.0;
  Contents part = emptyLike(contents_);
  addPhaseToContents(contents_, part, phase, phase);
  part.setMoles(part.getMoles() * percent / 100.0);
  return part;
}

// Works in stages: what the listed components hold, their shares, a reference material of one kg
// or kmol, the amount converted through that material, and last the moles per component and phase,
// each capped by what is held.
Contents SubModelPhaseDistribution::takeAmount() {
  const double temperature = contents_.getTemperature();
  const double pressure = contents_.getPressure();
  const int count = components_.getCount();
  // A missing share counts 0.
  extendTo(componentShares_, count, 0.0);
  const bool massBasis = textoptions::amountBases().is(amountBasis_, "Mass");

  struct Available {
    double mass = 0.0;        // kg in LIQUID1, LIQUID2 and SOLID together
    double moles[3] = {};     // kmol in LIQUID1, LIQUID2, SOLID
    double massIn[3] = {};    // kg in LIQUID1, LIQUID2, SOLID
    double total = 0.0;       // kmol
  };
  std::vector<Available> available(static_cast<std::size_t>(count));
  double totalMass = 0.0;
  double totalMoles = 0.0;
  for (int j = 0; j < count; ++j) {
    Available& a = available[static_cast<std::size_t>(j)];
    for (int x = 0; x < 3; ++x) {
      a.moles[x] = contents_.getComponentMolesInPhase(kTakenPhases[x], components_[j]);
      a.massIn[x] = contents_.getComponentMassInPhase(kTakenPhases[x], components_[j]);
      a.mass += a.massIn[x];
      a.total += a.moles[x];
    }
    totalMass += a.mass;
    totalMoles += a.total;
  }
  Contents taken = emptyLike(contents_);
  if (totalMass == 0.0) {
    addMessage(10000424);
    return taken;
  }
  double shareSum = 0.0;
  for (int j = 0; j < count; ++j) {
    // An absent component loses its share before the sum is formed, so the others take it over:
    // shares 50, 30 and 20 with the third absent become 62.5 and 37.5 %.
    if (available[static_cast<std::size_t>(j)].mass <= 0.0) {
      addMessage(10000425, components_[j].getCommonName());
      componentShares_[j] = 0.0;
    }
    shareSum += componentShares_[j];
  }
  // Also guards the division by shareSum below.
  if (shareSum == 0.0) {
    addMessage(10000424);
    return taken;
  }

  // Normalised shares (percent) and each component's split over the three phases.
  std::vector<double> share(static_cast<std::size_t>(count));
  std::vector<std::array<double, 3>> split(static_cast<std::size_t>(count), {0.0, 0.0, 0.0});
  for (int j = 0; j < count; ++j) {
    const Available& a = available[static_cast<std::size_t>(j)];
    share[static_cast<std::size_t>(j)] = componentShares_[j] / shareSum * 100.0;
    // A component with 3 kg in LIQUID1 and 1 kg in SOLID is split 0.75, 0, 0.25 on a mass basis.
    // Without any amount on the chosen basis, the split stays zero and nothing of it is taken.
    const double whole = massBasis ? a.mass : a.total;
    if (whole <= 0.0) continue;
    for (int x = 0; x < 3; ++x) split[static_cast<std::size_t>(j)][x] = (massBasis ? a.massIn[x] : a.moles[x]) / whole;
  }
  auto molecularWeight = [&](int j) { return components_[j].getMolecularWeight(); };

  Contents reference;
  for (int j = 0; j < count; ++j) {
    const double mw = molecularWeight(j);
    if (massBasis && mw <= 0.0) continue;
    for (int x = 0; x < 3; ++x) {
      // On a mass basis the part is in kg and is divided by the molecular weight to give kmol: a
      // 60 % share wholly in LIQUID1 at 18 kg/kmol adds 0.6 / 18 = 0.0333 kmol.
      const double part = split[static_cast<std::size_t>(j)][x] * share[static_cast<std::size_t>(j)] / 100.0;
      reference.addComponentToPhase(kTakenPhases[x], components_[j], massBasis ? part / mw : part);
    }
  }
  reference.setTemperature(temperature);
  reference.Material::setPressure(pressure);
  const double referenceMW = reference.getMolecularWeight();

  EquipmentUnit* unit = nullptr;
  bool measuredHere = true;
  // Any location but the receiver measures in the unit holding the input. At the receiver its own
  // unit is used, and when none is set the reference material keeps its calculated density.
  if (!equalsIgnoreCase(amountLocation_, receiverOptionName_))
    unit = dynamic_cast<EquipmentUnit*>(contents_.getEquipmentUnit());
  else if (receiverUnit_)
    unit = receiverUnit_;
  else
    measuredHere = false;
  if (measuredHere && unit) {
    reference.setEquipmentUnit(unit);
    const double density = operation_ ? operation_->getMeasuredDensity(unit, referenceMW) : 0.0;
    if (density != 0.0) {
      // The message is only for volume amounts, but the measured properties are applied whatever
      // the unit of the amount.
      const double shown = convertInternalToUserUnits(getUnitString("Density"), density, referenceMW, 1.0);
      if (getUnitBasis(amountUnit_) == kUnitBasisVolume)
        addMessage(10000544, std::to_string(std::lround(shown)), formatFixed(shown, 4), unit->getTag(), "");
      applyMeasuredProperties(reference);
    }
  }
  // Read after the measured properties are applied, so that a volume amount is converted with
  // them.
  const double referenceDensity = reference.getDensity();

  if (!(amount_ > 0.0)) return taken;
  double moles = convertUserToInternalUnits(amountUnit_, amount_, referenceMW, referenceDensity);
  // Stored before the cap below, so getAmount shows the converted amount even when less is
  // available.
  amount_ = moles;
  if (!(moles > 0.0)) return taken;
  // An amount never set is still 1e35 here, so it is cut to all the listed components hold, with
  // the same message.
  if (totalMoles < moles) {
    moles = totalMoles;
    addMessage(10000426);
  }

  for (int j = 0; j < count; ++j) {
    const double mw = molecularWeight(j);
    const double w = share[static_cast<std::size_t>(j)];
    for (int x = 0; x < 3; ++x) {
      const double f = split[static_cast<std::size_t>(j)][x];
      double q = 0.0;
      // On a mass basis moles * referenceMW is the mass taken: 10 kmol at 20 kg/kmol is 200 kg,
      // and a component with a 25 % share, 0.8 of it in this phase and 40 kg/kmol, gives 200 * 25
      // * 0.8 / (40 * 100) = 1 kmol.
      if (massBasis)
        q = mw > 0.0 ? moles * referenceMW * w * f / (mw * 100.0) : 0.0;
      else
        q = w * moles * f / 100.0;
      const double held = available[static_cast<std::size_t>(j)].moles[x];
      // The margin of 1e-9 kmol keeps rounding from raising the message when exactly all is taken.
      // What is cut off is not shifted to other components, so the total may fall short of the
      // amount.
      if (q - 1e-9 >= held && held > 0.0 && q > 0.0) {
        addMessage(10000427, components_[j].getCommonName(), getPhaseName(kTakenPhases[x]));
        q = held;
      }
      taken.addComponentToPhase(kTakenPhases[x], components_[j], q);
    }
  }
  return taken;
}

Contents dissolveIntoLiquid(Model& owner, const Contents& contents, int calculationCase,
                            const Array<PureComponent>& components, const Array<double>& percents, double percent) {
  SubModelPhaseDistribution distribution;
  distribution.setContents(contents);
  distribution.setCalculationCase(calculationCase);
  distribution.setComponents(components);
  distribution.setDistributionPercents(percents);
  // The percentage goes only to the member that the case reads; 1e35 leaves it unset and the
  // component table decides.
  if (calculationCase == 1002)
    distribution.setPercentSolidsDissolved(percent);
  else
    distribution.setPercentVaporCondensed(percent);
  distribution.run();
  owner.appendResults(distribution);
  const Array<Contents>& states = *distribution.getContentsStates();
  // Falls back to the unchanged input when the run gave no result state.
  return states.getCount() > 1 ? states[1] : contents;
}

Contents redistributeByRecord(Model& owner, const Contents& contents, const OperationComponentSpec& record) {
  SubModelPhaseDistribution distribution;
  distribution.setOperation(owner.getOperation());
  distribution.setContents(contents);
  distribution.setComponents(record.getComponents());
  distribution.setDistributionPercents(record.getValueList100047());
  distribution.setFromPhases(record.getTextList100186());
  distribution.setToPhases(record.getTextList100050());
  distribution.setDefaultFromPhases(record.getTextList100188());
  distribution.setDefaultToPhases(record.getTextList100189());
  distribution.setCalculationCase(1001);
  distribution.run();
  owner.appendResults(distribution);
  const Array<Contents>& states = *distribution.getContentsStates();
  return states.getCount() > 1 ? states[1] : contents;
}

void PhaseChangeRequest::setComponentPercents(const Array<PureComponent>& components, const Array<double>& percents) {
  if (components.isEmpty() && percents.isEmpty()) return;
  components_ = components;
  percents_ = percents;
  requested_ = true;
}

void PhaseChangeRequest::setPercentSolidsDissolved(double percent) {
  // Written as a negated range, so NaN is refused along with 0 and 1e35, and none of them asks for
  // a phase change.
  if (!(percent > 0.0 && percent <= 100.0)) return;
  percentSolidsDissolved_ = percent;
  requested_ = true;
}

void PhaseChangeRequest::setPercentVaporCondensed(double percent) {
  if (!(percent > 0.0 && percent <= 100.0)) return;
  percentVaporCondensed_ = percent;
  requested_ = true;
}

Contents PhaseChangeRequest::apply(Model& owner, const Contents& contents) const {
  Contents changed = contents;
  if (!requested_) return changed;
  // A percentage not given (1e35) leaves the pass to the component table.
  for (const auto& [calculationCase, percent] :
       {std::pair{1002, percentSolidsDissolved_}, std::pair{1003, percentVaporCondensed_}}) {
    // Each pass starts from the result of the one before. Both run even if only one percentage was
    // given; the other goes by the table, and with an empty table its default row leaves the phase
    // where it is.
    changed = dissolveIntoLiquid(owner, changed, calculationCase, components_, percents_, percent);
    padResultRemarks(owner);
  }
  return changed;
}

}  // namespace bw
