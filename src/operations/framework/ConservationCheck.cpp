#include "operations/framework/ConservationCheck.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "equipment/EquipmentUnit.h"
#include "foundation/EngineeringHelpers.h"
#include "foundation/TextHelpers.h"

namespace bw {

namespace {

constexpr double kRelativeTolerance = 1e-9;
constexpr double kAbsoluteTolerance = 1e-12;  // kg or kmol

ConservationObserver& observer() {
  static ConservationObserver current;
  return current;
}

struct UnitTerms {
  const IEquipmentUnit* unit = nullptr;
  int first = -1;  // its first and last state; -1 for a unit the model gave none
  int last = -1;
  std::vector<int> in;
  std::vector<int> out;
  const Contents* start = nullptr;  // what the unit held at the start
  const Contents* end = nullptr;    // what it holds after
  // A unit without states may supply what its streams take (a gas supply, a source the
  // operation draws from) but must give on what they bring it.
  bool suppliesOnly = false;
};

// Whether a difference (> 0: material vanished) is a fault of the unit.
bool isFault(const UnitTerms& terms, double difference, double carried, double traces) {
  if (terms.suppliesOnly && difference < 0) return false;
  return exceedsBalanceTolerance(difference, carried, traces);
}

// A batch unit that keeps a history of what it holds: an inventory location is the plant's
// boundary and holds no account.
bool keepsContents(const IEquipmentUnit* unit) {
  const auto* equipment = dynamic_cast<const EquipmentUnit*>(unit);
  return equipment && equipment->getUnitType() == "Batch" && !equipment->isInventoryLocation();
}

std::string tagOf(const IEquipmentUnit* unit) { return unit ? unit->getTag() : std::string(); }

// Each amount of the balance may have dropped a trace of up to 1e-9 kmol of a component.
double traceAllowance(const UnitTerms& terms, const PureComponent& component) {
  return componentMass(component, kNoneKmol) * static_cast<double>(terms.in.size() + terms.out.size() + 2);
}

Array<PureComponent> componentsOf(const UnitTerms& terms, const Array<Stream>& streams) {
  Array<PureComponent> components;
  addComponentsOf(*terms.start, components);
  addComponentsOf(*terms.end, components);
  for (int i : terms.in) addComponentsOf(streams[i], components);
  for (int i : terms.out) addComponentsOf(streams[i], components);
  return components;
}

void balanceTotal(const UnitTerms& terms, const Array<Stream>& streams,
                  const Array<PureComponent>& components, std::vector<ConservationFault>& faults) {
  const double first = terms.start->getMass();
  double in = 0, out = 0;
  for (int i : terms.in) in += streamMass(streams[i]);
  for (int i : terms.out) out += streamMass(streams[i]);
  const double difference = first + in - out - terms.end->getMass();
  double traces = 0;
  for (const PureComponent& component : components) traces += traceAllowance(terms, component);
  if (isFault(terms, difference, std::fabs(first) + std::fabs(in) + std::fabs(out), traces))
    faults.push_back({terms.unit, tagOf(terms.unit), "total mass", difference});
}

void balanceComponents(const UnitTerms& terms, const Array<Stream>& streams,
                       const Array<PureComponent>& components, std::vector<ConservationFault>& faults) {
  for (const PureComponent& component : components) {
    const double first = componentMass(component, terms.start->getComponentMoles(component));
    double in = 0, out = 0;
    for (int i : terms.in) in += componentMass(component, streams[i].getComponentMoles(component));
    for (int i : terms.out) out += componentMass(component, streams[i].getComponentMoles(component));
    const double last = componentMass(component, terms.end->getComponentMoles(component));
    const double difference = first + in - out - last;
    if (isFault(terms, difference, std::fabs(first) + std::fabs(in) + std::fabs(out), traceAllowance(terms, component)))
      faults.push_back({terms.unit, tagOf(terms.unit), component.getCommonName(), difference});
  }
}

}  // namespace

std::vector<ConservationFault> findConservationFaults(const Array<Contents>& states, const Array<Stream>& streams,
                                                      const std::vector<const IEquipmentUnit*>& reacting,
                                                      const StartContents& start, bool statelessUnits) {
  std::vector<UnitTerms> units;
  const auto termsOf = [&units](const IEquipmentUnit* unit) {
    return std::find_if(units.begin(), units.end(), [unit](const UnitTerms& t) { return t.unit == unit; });
  };
  for (int i = 0; i < states.getCount(); ++i) {
    const IEquipmentUnit* unit = states[i].getEquipmentUnit();
    // A state held by no unit belongs to no balance.
    if (!unit) continue;
    auto it = termsOf(unit);
    if (it == units.end()) {
      units.push_back({unit, i, i, {}, {}});
    } else {
      it->last = i;
    }
  }
  // A batch unit that a stream reaches but that the model gave no states keeps no more than
  // it held: whatever the streams bring it, they take away again.
  for (int i = 0; statelessUnits && i < streams.getCount(); ++i) {
    const IEquipmentUnit* unit = streams[i].getToUnit();
    if (unit != streams[i].getFromUnit() && keepsContents(unit) && termsOf(unit) == units.end()) {
      units.push_back({unit, -1, -1, {}, {}});
      units.back().suppliesOnly = true;
    }
  }
  std::vector<ConservationFault> faults;
  if (units.empty()) return faults;

  for (int i = 0; i < streams.getCount(); ++i) {
    const IEquipmentUnit* from = streams[i].getFromUnit();
    const IEquipmentUnit* to = streams[i].getToUnit();
    if (from == to) continue;
    for (UnitTerms& terms : units) {
      if (terms.unit == from) terms.out.push_back(i);
      if (terms.unit == to) terms.in.push_back(i);
    }
  }

  const Contents none;
  for (UnitTerms& terms : units) {
    const bool stateless = terms.first < 0;
    // A unit with a single state has no before and after to compare.
    if (!stateless && terms.first == terms.last) continue;
    const Contents* known = start && !stateless ? start(terms.unit) : nullptr;
    terms.start = known ? known : stateless ? &none : &states[terms.first];
    terms.end = stateless ? &none : &states[terms.last];
    const Array<PureComponent> components = componentsOf(terms, streams);
    if (std::find(reacting.begin(), reacting.end(), terms.unit) == reacting.end())
      balanceComponents(terms, streams, components, faults);
    // Also where the components balance: the amounts the states carry may not.
    balanceTotal(terms, streams, components, faults);
  }
  return faults;
}

std::vector<ConservationFault> findPortionFaults(const Array<Contents>& states) {
  std::vector<ConservationFault> faults;
  for (int i = 1; i < states.getCount(); i += 2) {
    const Contents& whole = states[i - 1];
    const Contents& part = states[i];
    const IEquipmentUnit* unit = whole.getEquipmentUnit() ? whole.getEquipmentUnit() : part.getEquipmentUnit();
    Array<PureComponent> components;
    addComponentsOf(part, components);
    for (const PureComponent& component : components) {
      const double held = componentMass(component, whole.getComponentMoles(component));
      const double taken = componentMass(component, part.getComponentMoles(component));
      const double difference = held - taken;
      // Only a part larger than its whole is a fault.
      if (!(difference > 0) &&
          exceedsBalanceTolerance(difference, std::fabs(held) + std::fabs(taken), componentMass(component, 2 * kNoneKmol)))
        faults.push_back({unit, tagOf(unit), component.getCommonName(), difference});
    }
  }
  return faults;
}

bool exceedsBalanceTolerance(double difference, double carried, double traces) {
  // Not finite is never balanced.
  if (!std::isfinite(difference) || !std::isfinite(carried)) return true;
  const double size = std::fabs(difference);
  return size > traces && size > kAbsoluteTolerance && size > kRelativeTolerance * carried;
}

void addComponentsOf(const Material& material, Array<PureComponent>& components) {
  for (const PureComponent& component : material.getPureComponentList())
    if (!components.contains(component)) components.add(component);
}

double streamMass(const Stream& stream) {
  return (stream.getEndTime() - stream.getStartTime()) * stream.getMassFlowRate();
}

double componentMass(const PureComponent& component, double kmol) {
  const double weight = component.getMolecularWeight();
  return kmol * (weight > 0 ? weight : 1.0);
}

std::string conservationMessage(const std::string& operationName, const ConservationFault& fault) {
  const std::string amount =
      std::isfinite(fault.difference) ? formatGeneral(fault.difference, 6) : std::string("an undefined number of");
  return formatErrorMessage(kConservationMessage, operationName, fault.unitTag, fault.component, amount);
}

ConservationObserver setConservationObserver(ConservationObserver next) {
  ConservationObserver previous = std::move(observer());
  observer() = std::move(next);
  return previous;
}

void notifyConservationObserver(const std::string& operationName, const ConservationFault& fault) {
  if (observer()) observer()(operationName, fault);
}

}  // namespace bw
