/*
 * Builds a material from its database record and keeps it as kmol per component in each phase;
 * fractions are worked out from those amounts on request. Loading clears the object, expands a
 * mixture down to pure components, turns mass parts into kmol and scales the total to 1 kmol.
 * Amounts added later go through the same entry point, which tags a component with a first-added
 * order that holds across phases, so that component lists can be put back in that order. Particle
 * sizes belong to a phase and are changed by reading its list, building a new one and storing
 * that.
 */
#include "platform/material/Material.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "foundation/NumericHelpers.h"
#include "platform/material/Materials.h"

namespace bw {

namespace {

// Both counters are shared by all materials and start at 1, because an id of 0 means that no
// number has been given.
int nextContentsID = 1;
int nextStreamID = 1;

// The material type that is expanded through its composition rows; a record of another type counts
// as a component in its own right.
constexpr long kMixture = 2;

// A mixture's rows in pure components, in row order: a component that is itself a mixture (a
// premix) stands for its own composition, its mass parts shared out as that mixture's rows
// share them, each part in the phase its own row names. A mixture that holds itself, or a
// premix whose rows give no mass, adds nothing in its place: its reference check names it.
void addCompositionParts(Materials& materials, const PureComponentData& mixture, double scale,
                         std::vector<long>& path, std::vector<MaterialCompositionRow>& parts) {
  // `scale` turns this mixture's mass parts into those of the outermost mixture, so parts from
  // different depths can be added up directly. `path` holds the mixtures now being expanded, from
  // the outermost inwards.
  for (const MaterialCompositionRow& row : mixture.composition) {
    // Written as a negated comparison so that NaN is skipped too, along with zero, negative and
    // not-given parts.
    if (!(row.massParts > 0.0) || row.massParts >= kNotGiven) continue;
    const double mass = scale * row.massParts;
    const auto inner = materials.GetPureComponentData(row.componentID);
    // A component without a record is kept as a part here; the caller drops it later if it has no
    // molecular weight.
    if (!inner || inner->materialTypeID != kMixture) {
      parts.push_back({row.componentID, row.phase, mass});
      continue;
    }
    if (std::find(path.begin(), path.end(), row.componentID) != path.end()) continue;
    double whole = 0.0;
    // Sums with the same row filter as the loop above, so the shares match. A premix of 10 parts
    // whose rows hold 1 and 3 has a whole of 4 and a scale of 2.5, giving 2.5 and 7.5.
    for (const MaterialCompositionRow& innerRow : inner->composition)
      if (innerRow.massParts > 0.0 && innerRow.massParts < kNotGiven) whole += innerRow.massParts;
    if (!(whole > 0.0)) continue;
    path.push_back(row.componentID);
    addCompositionParts(materials, *inner, mass / whole, path, parts);
    // Taken off again so that the path lists ancestors only: the same premix may then stand in two
    // separate rows and be expanded in both.
    path.pop_back();
  }
}


}  // namespace

Material::Material() = default;
Material::~Material() = default;

void Material::setContentsID() { id_ = nextContentsID++; }
void Material::setStreamID() { id_ = nextStreamID++; }
void Material::initializeContentsCounter(int next) { nextContentsID = next; }
void Material::initializeStreamCounter(int next) { nextStreamID = next; }
void Material::initializeCounters() {
  nextContentsID = 1;
  nextStreamID = 1;
}

// Gives null for a value outside the phase array, which the methods below turn into 0, an empty
// list or no action.
ThermoPhase* Material::getPhase(PHASE phase) {
  if (phase < 0 || phase >= kPhaseCount) return nullptr;
  return &phases_[phase];
}

const ThermoPhase* Material::getPhase(PHASE phase) const {
  if (phase < 0 || phase >= kPhaseCount) return nullptr;
  return &phases_[phase];
}

double Material::phaseMoles(PHASE phase) const {
  const ThermoPhase* p = getPhase(phase);
  return p ? p->getMixture()->getTotalMoles() : 0.0;
}

double Material::getTotalMoles() const {
  double total = 0.0;
  for (PHASE p : kAllPhases) total += phaseMoles(p);
  return total;
}

double Material::getPhaseFraction(PHASE phase) const {
  // The total summed as getTotalMoles sums it, the phase's own amount taken on the way.
  double total = 0.0;
  double own = 0.0;
  bool seen = false;
  for (PHASE p : kAllPhases) {
    const double n = phaseMoles(p);
    total += n;
    if (p == phase) {
      own = n;
      seen = true;
    }
  }
  // A phase that the loop did not visit is looked up directly; its amount is then not part of the
  // total.
  if (!seen) own = phaseMoles(phase);
  return total > 0.0 ? own / total : 0.0;
}

std::array<double, kPhaseCount> Material::getPhaseFractions() const {
  // getPhaseFraction's arithmetic: the same total, each phase's amount over it.
  std::array<double, kPhaseCount> fractions{};
  double total = 0.0;
  for (PHASE p : kAllPhases) {
    fractions[p] = phaseMoles(p);
    total += fractions[p];
  }
  // An empty material gives 0 for every phase instead of dividing by zero.
  for (double& f : fractions) f = total > 0.0 ? f / total : 0.0;
  return fractions;
}

double Material::getMassPhaseFraction(PHASE phase) const {
  const double mw = getMolecularWeight();
  // Converts moles to mass with the ratio of molecular weights: a mole fraction of 0.5 in a phase
  // of 18 kg/kmol, within a material of 24 kg/kmol, gives 0.5 * 18 / 24 = 0.375.
  return mw > 0.0 ? getPhaseFraction(phase) * getPhaseMolecularWeight(phase) / mw : 0.0;
}

double Material::getMoleFraction(const PureComponent& component) const {
  const double total = getTotalMoles();
  if (!(total > 0.0)) return 0.0;
  return componentMoles(component) / total;
}

double Material::componentMoles(const PureComponent& component) const {
  double n = 0.0;
  for (PHASE p : kAllPhases) n += phases_[p].getMixture()->getMoles(component.getComponentID());
  return n;
}

double Material::getMoleFractionInPhase(PHASE phase, const PureComponent& component) const {
  const ThermoPhase* p = getPhase(phase);
  return p ? p->getMixture()->getMoleFraction(component) : 0.0;
}

void Material::getCompositionListInPhase(Array<Composition>& list, PHASE phase) const {
  // Cleared before the phase is checked, so a list used again does not keep old entries when the
  // phase is out of range.
  list.clear();
  const ThermoPhase* p = getPhase(phase);
  if (!p) return;
  const Mixture& m = *p->getMixture();
  const double mw = m.getMolecularWeight();
  for (int i = 0; i < m.getNumPureComponent(); ++i) {
    const double x = m.getMoleFraction(i);
    // The mass fraction is x * Mi / M: x = 0.25 with Mi = 40 in a phase of mean 20 gives 0.5.
    // Without a mean weight it is 0.
    const double w = mw > 0.0 ? x * m.getComponent(i).getMolecularWeight() / mw : 0.0;
    list.add(Composition(m.getComponent(i), x, w));
  }
}

Array<Composition> Material::getCompositionListInPhase(PHASE phase) const {
  Array<Composition> list;
  getCompositionListInPhase(list, phase);
  return list;
}

void Material::getIDsOfComponentsInPhase(Array<long>& ids, PHASE phase) const {
  ids.clear();
  const ThermoPhase* p = getPhase(phase);
  if (!p) return;
  const Mixture& m = *p->getMixture();
  for (int i = 0; i < m.getNumPureComponent(); ++i) ids.add(m.getComponent(i).getComponentID());
}

// The entries point at components held by the phases instead of copying them, so use the result
// before the composition changes.
std::vector<Material::ComponentOrder> Material::componentsInOrder() const {
  std::vector<ComponentOrder> seen;
  std::size_t count = 0;
  // Counts a component once per phase that holds it, which is an upper limit for the list and
  // avoids growing it.
  for (PHASE p : kAllPhases) count += static_cast<std::size_t>(phases_[p].getMixture()->getNumPureComponent());
  seen.reserve(count);
  for (PHASE p : kAllPhases) {
    const Mixture& m = *phases_[p].getMixture();
    for (int i = 0; i < m.getNumPureComponent(); ++i) {
      auto it = std::find_if(seen.begin(), seen.end(),
                             [&](const ComponentOrder& s) { return *s.component == m.getComponent(i); });
      if (it == seen.end())
        seen.push_back({&m.getComponent(i), m.getOrder(i)});
      else
        it->order = std::min(it->order, m.getOrder(i));
    }
  }
  // Stable, by first-added order; an insertion sort, as a material holds few components.
  for (std::size_t i = 1; i < seen.size(); ++i)
    for (std::size_t j = i; j > 0 && seen[j].order < seen[j - 1].order; --j) std::swap(seen[j], seen[j - 1]);
  return seen;
}

Array<PureComponent> Material::getPureComponentList() const {
  Array<PureComponent> list;
  for (const ComponentOrder& entry : componentsInOrder()) list.add(*entry.component);
  return list;
}

int Material::getNumberOfComponents() const { return getPureComponentList().getCount(); }

void Material::setMaterialBasis(double kmol) {
  // Zero passes and empties every phase; the material cannot be scaled up again afterwards,
  // because its total is then 0.
  if (!(kmol >= 0.0) || kmol >= kNotGiven) return;
  const double total = getTotalMoles();
  if (!(total > 0.0)) return;
  // One factor for all phases leaves every fraction unchanged: going from 4 kmol to 1 kmol
  // multiplies each amount by 0.25.
  const double factor = kmol / total;
  for (ThermoPhase& p : phases_) p.getMixture()->scaleMoles(factor);
}

void Material::addPureComponentToPhaseInMaterial(PHASE phase, const PureComponent& component, double kmol) {
  ThermoPhase* p = getPhase(phase);
  // A negative amount passes, since it means removal; zero, non-finite and not-given amounts are
  // ignored, as is a component without data.
  if (!p || !component.getData() || !std::isfinite(kmol) || kmol == 0.0 || std::fabs(kmol) >= kNotGiven) return;
  // A component keeps the place it took when it first entered the material.
  long order = 0;
  for (const ThermoPhase& other : phases_) {
    const Mixture& m = *other.getMixture();
    const int i = m.indexOf(component.getComponentID());
    if (i >= 0 && (order == 0 || m.getOrder(i) < order)) order = m.getOrder(i);
  }
  // The counter moves on only for a component new to the material. One that entered LIQUID1 with
  // order 1 gets order 1 again when it is added to VAPOR.
  p->getMixture()->addMoles(component, kmol, order != 0 ? order : nextOrder_++);
}

void Material::clearComposition() {
  // Each phase is rebuilt from its own PHASE value, so what it held besides amounts, such as sizes
  // and activity coefficients, goes too. nextOrder_ keeps counting; only the relative order
  // matters.
  for (ThermoPhase& p : phases_) p = ThermoPhase(p.getPHASE());
  measuredDensity_ = measuredViscosity_ = measuredHeatCapacity_ = 0.0;
}

bool Material::createFromMaterialID(long materialID, long /*unused*/) {
  // Everything is reset before the look-up, so a failed call leaves no trace of the previous
  // material. The contents or stream number in id_ is kept.
  clearComposition();
  name_.clear();
  materialID_ = 0;
  state_ = ThermoState();
  Materials* materials = Materials::Instance();
  auto data = materials->GetPureComponentData(materialID);
  if (!data) {
    materials->reportOnce(materialID, DataTopic::Identity,
                          "Material " + std::to_string(materialID) + " was not found in the materials database.");
    return false;
  }
  materialID_ = materialID;
  name_ = data->name;
  state_ = ThermoState(data->availableTemperature, data->availablePressure);
  if (data->materialTypeID == kMixture) {
    // Starts with the material's own id, so a row that leads back to it is caught at whatever
    // depth it stands.
    std::vector<long> path{materialID};
    std::vector<MaterialCompositionRow> parts;
    addCompositionParts(*materials, *data, 1.0, path, parts);
    for (const MaterialCompositionRow& row : parts) {
      const PureComponent component(row.componentID);
      const double mw = component.getMolecularWeight();
      // The weight is the divisor below, so a component without one cannot be turned into moles
      // and is left out.
      if (!(mw > 0.0) || !(row.massParts > 0.0)) continue;
      // Mass parts over molecular weight give moles: 36 parts at 18 kg/kmol and 32 parts at 32
      // kg/kmol become 2 and 1.
      addPureComponentToPhaseInMaterial(phaseFromText(row.phase), component, row.massParts / mw);
    }
    // Until here the total depends on how the mass parts were written; now it is 1 kmol, the same
    // basis as a single component below. The 2 and 1 above become 2/3 and 1/3.
    setMaterialBasis(1.0);
    for (const MaterialSizeRow& row : data->sizeDistribution) {
      ThermoPhase* phase = getPhase(phaseFromText(row.phase));
      if (!phase) continue;
      // Reads the list built so far, appends one class and stores it again, so rows of the same
      // phase add up in row order.
      Array<SizeDistributionElement> sizes = phase->getSizeDistribution();
      sizes.add({row.lowerSize, row.upperSize, row.fraction});
      phase->setSizeDistribution(sizes);
    }
  } else {
    addPureComponentToPhaseInMaterial(phaseFromText(data->phase), PureComponent(materialID), 1.0);
  }
  return true;
}

bool Material::createUtilityFromComponentID(long componentID) { return createFromMaterialID(componentID, -1); }

void Material::setActivityCoefficient(const PureComponent& component, double value) {
  setActivityCoefficient(LIQUID1, component, value);
}

void Material::setActivityCoefficient(PHASE phase, const PureComponent& component, double value) {
  if (ThermoPhase* p = getPhase(phase)) p->setActivityCoefficient(component.getComponentID(), value);
}

double Material::getActivityCoefficient(const PureComponent& component) const {
  return getActivityCoefficient(LIQUID1, component);
}

double Material::getActivityCoefficient(PHASE phase, const PureComponent& component) const {
  const ThermoPhase* p = getPhase(phase);
  return p ? p->getActivityCoefficient(component.getComponentID()) : kNotGiven;
}

void Material::setHenrysConstant(const PureComponent& component, double value) {
  if (ThermoPhase* p = getPhase(LIQUID1)) p->setHenrysConstant(component.getComponentID(), value);
}

double Material::getHenrysConstant(const PureComponent& component) const {
  const ThermoPhase* p = getPhase(LIQUID1);
  return p ? p->getHenrysConstant(component.getComponentID()) : kNotGiven;
}

Array<SizeDistributionElement> Material::getPhaseSizeDistribution(PHASE phase) const {
  const ThermoPhase* p = getPhase(phase);
  return p ? p->getSizeDistribution() : Array<SizeDistributionElement>();
}

bool Material::hasPhaseSizeDistribution(PHASE phase) const {
  const ThermoPhase* p = getPhase(phase);
  return p && !p->getSizeDistribution().isEmpty();
}

void Material::setPhaseSizeDistribution(PHASE phase, const Array<SizeDistributionElement>& sizes) {
  if (ThermoPhase* p = getPhase(phase)) p->setSizeDistribution(sizes);
}

// Divides each fraction by their sum, so 2 and 6 become 0.25 and 0.75. A distribution whose sum is
// not positive and finite stays as it is.
void Material::normalizePhaseSizeDistribution(PHASE phase) {
  ThermoPhase* p = getPhase(phase);
  if (!p) return;
  Array<SizeDistributionElement> sizes = p->getSizeDistribution();
  double sum = 0.0;
  for (const SizeDistributionElement& e : sizes) sum += e.fraction;
  if (!(sum > 0.0) || !std::isfinite(sum)) return;
  for (SizeDistributionElement& e : sizes) e.fraction /= sum;
  p->setSizeDistribution(sizes);
}

void Material::updatePhaseSizeDistribution(PHASE phase, const Array<SizeDistributionElement>& classes) {
  ThermoPhase* p = getPhase(phase);
  if (!p) return;
  const Array<SizeDistributionElement>& old = p->getSizeDistribution();
  // Classes that follow one another give their bounds in order: two such lists merge in
  // linear time, and only lists out of order are sorted.
  const auto boundsOf = [](const Array<SizeDistributionElement>& list) {
    // Infinite, NaN and not-given bounds are left out, so an open-ended class adds only its known
    // bound to the grid.
    std::vector<double> found;
    found.reserve(2 * static_cast<std::size_t>(list.getCount()));
    for (const SizeDistributionElement& e : list)
      for (double b : {e.lower, e.upper})
        if (std::isfinite(b) && b < kNotGiven) found.push_back(b);
    if (!std::is_sorted(found.begin(), found.end())) std::sort(found.begin(), found.end());
    return found;
  };
  const std::vector<double> mine = boundsOf(old), theirs = boundsOf(classes);
  // Sized in advance because the merge writes into existing elements and does not append.
  std::vector<double> bounds(mine.size() + theirs.size());
  std::merge(mine.begin(), mine.end(), theirs.begin(), theirs.end(), bounds.begin());
  // Boundaries equal up to rounding are one boundary.
  auto same = [](double a, double b) { return std::fabs(a - b) <= 1e-12 * std::max(std::fabs(a), std::fabs(b)); };
  bounds.erase(std::unique(bounds.begin(), bounds.end(), same), bounds.end());
  // A cell needs two boundaries; with fewer the grid is empty, and the phase ends up without size
  // classes.
  const int cells = bounds.size() > 1 ? static_cast<int>(bounds.size()) - 1 : 0;
  Array<SizeDistributionElement> grid(cells);
  for (int k = 0; k < cells; ++k) grid.add({bounds[k], bounds[k + 1], 0.0});
  // An old class feeds only the run of cells it overlaps, found by bisection: the cost grows
  // with the classes rather than their product. Each cell still sums the old classes in order.
  for (const SizeDistributionElement& a : old) {
    // The fraction is taken as evenly spread over the width. An old class 0 to 20 with 0.6, laid
    // on boundaries 0, 5, 20 and 30, gives 0.6 * 5 / 20 = 0.15, then 0.45, then 0.
    const double width = a.upper - a.lower;
    if (!(width > 0.0)) continue;
    // The search skips the first boundary and so runs over the cells' upper bounds: k is the first
    // cell that ends above a.lower. With boundaries 0, 5, 20 and 30 and a lower bound of 5, that
    // is cell 1.
    int k = static_cast<int>(std::upper_bound(bounds.begin() + 1, bounds.end(), a.lower) - (bounds.begin() + 1));
    for (; k < cells && grid[k].lower < a.upper; ++k) {
      SizeDistributionElement& c = grid[k];
      const double overlap = std::min(a.upper, c.upper) - std::max(a.lower, c.lower);
      // Added to the cell, not assigned, because old classes that overlap one another can feed the
      // same cell.
      if (overlap > 0.0) c.fraction += a.fraction * overlap / width;
    }
  }
  // Stored last, since `old` is read from the phase until the loop has ended.
  p->setSizeDistribution(grid);
}

}  // namespace bw
