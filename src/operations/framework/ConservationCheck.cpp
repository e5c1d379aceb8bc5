#include "operations/framework/ConservationCheck.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace bw {

namespace {

constexpr double kRelativeTolerance = 1e-9;
constexpr double kAbsoluteTolerance = 1e-12;  // kg
constexpr double kNoneKmol = 1e-9;            // an amount of a component the engine holds as none

ConservationObserver& observer() {
  static ConservationObserver current;
  return current;
}

// kg over the stream's interval.
double streamMass(const Stream& s) { return (s.getEndTime() - s.getStartTime()) * s.getMassFlowRate(); }

struct UnitTerms {
  const IEquipmentUnit* unit = nullptr;
  int first = -1;
  int last = -1;
  std::vector<int> in;
  std::vector<int> out;
  const Contents* start = nullptr;  // what the unit held at the start
};

bool exceeds(double difference, double carried) {
  const double size = std::fabs(difference);
  // Not finite is never balanced.
  if (!std::isfinite(difference) || !std::isfinite(carried)) return true;
  return size > kAbsoluteTolerance && size > kRelativeTolerance * carried;
}

void addComponents(const Material& material, std::vector<PureComponent>& components) {
  const Array<PureComponent> list = material.getPureComponentList();
  for (const PureComponent& component : list) {
    const bool known = std::any_of(components.begin(), components.end(), [&](const PureComponent& c) {
      return c.getComponentID() == component.getComponentID();
    });
    if (!known) components.push_back(component);
  }
}

std::string tagOf(const IEquipmentUnit* unit) { return unit ? unit->getTag() : std::string(); }

// Each amount of the balance may have dropped a trace of up to 1e-9 kmol of a component.
double traceAllowance(const UnitTerms& terms, double perKmol) {
  return kNoneKmol * perKmol * static_cast<double>(terms.in.size() + terms.out.size() + 2);
}

std::vector<PureComponent> componentsOf(const UnitTerms& terms, const Array<Contents>& states,
                                        const Array<Stream>& streams) {
  std::vector<PureComponent> components;
  addComponents(*terms.start, components);
  addComponents(states[terms.last], components);
  for (int i : terms.in) addComponents(streams[i], components);
  for (int i : terms.out) addComponents(streams[i], components);
  return components;
}

void balanceTotal(const UnitTerms& terms, const Array<Contents>& states, const Array<Stream>& streams,
                  const std::vector<PureComponent>& components, std::vector<ConservationFault>& faults) {
  const double first = terms.start->getMass();
  double in = 0, out = 0;
  for (int i : terms.in) in += streamMass(streams[i]);
  for (int i : terms.out) out += streamMass(streams[i]);
  const double difference = first + in - out - states[terms.last].getMass();
  double traces = 0;
  for (const PureComponent& component : components) traces += traceAllowance(terms, component.getMolecularWeight());
  if (!(std::fabs(difference) <= traces) && exceeds(difference, std::fabs(first) + std::fabs(in) + std::fabs(out)))
    faults.push_back({terms.unit, tagOf(terms.unit), "total mass", difference});
}

void balanceComponents(const UnitTerms& terms, const Array<Contents>& states, const Array<Stream>& streams,
                       const std::vector<PureComponent>& components, std::vector<ConservationFault>& faults) {
  for (const PureComponent& component : components) {
    const double weight = component.getMolecularWeight();
    // A component without a molecular weight is balanced in kmol.
    const double perKmol = weight > 0 ? weight : 1.0;
    const double first = terms.start->getComponentMoles(component) * perKmol;
    double in = 0, out = 0;
    for (int i : terms.in) in += streams[i].getComponentMoles(component) * perKmol;
    for (int i : terms.out) out += streams[i].getComponentMoles(component) * perKmol;
    const double last = states[terms.last].getComponentMoles(component) * perKmol;
    const double difference = first + in - out - last;
    if (!(std::fabs(difference) <= traceAllowance(terms, perKmol)) &&
        exceeds(difference, std::fabs(first) + std::fabs(in) + std::fabs(out)))
      faults.push_back({terms.unit, tagOf(terms.unit), component.getCommonName(), difference});
  }
}

}  // namespace

std::vector<ConservationFault> findConservationFaults(const Array<Contents>& states, const Array<Stream>& streams,
                                                      const std::vector<const IEquipmentUnit*>& reacting,
                                                      const StartContents& start) {
  std::vector<UnitTerms> units;
  for (int i = 0; i < states.getCount(); ++i) {
    const IEquipmentUnit* unit = states[i].getEquipmentUnit();
    // A state held by no unit belongs to no balance.
    if (!unit) continue;
    auto it = std::find_if(units.begin(), units.end(), [unit](const UnitTerms& t) { return t.unit == unit; });
    if (it == units.end()) {
      units.push_back({unit, i, i, {}, {}});
    } else {
      it->last = i;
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

  for (UnitTerms& terms : units) {
    // A unit with a single state has no before and after to compare.
    if (terms.first == terms.last) continue;
    const Contents* known = start ? start(terms.unit) : nullptr;
    terms.start = known ? known : &states[terms.first];
    const std::vector<PureComponent> components = componentsOf(terms, states, streams);
    if (std::find(reacting.begin(), reacting.end(), terms.unit) == reacting.end())
      balanceComponents(terms, states, streams, components, faults);
    // Also where the components balance: the amounts the states carry may not.
    balanceTotal(terms, states, streams, components, faults);
  }
  return faults;
}

std::vector<ConservationFault> findPortionFaults(const Array<Contents>& states) {
  std::vector<ConservationFault> faults;
  for (int i = 1; i < states.getCount(); i += 2) {
    const Contents& whole = states[i - 1];
    const Contents& part = states[i];
    const IEquipmentUnit* unit = whole.getEquipmentUnit() ? whole.getEquipmentUnit() : part.getEquipmentUnit();
    std::vector<PureComponent> components;
    addComponents(part, components);
    for (const PureComponent& component : components) {
      const double weight = component.getMolecularWeight();
      const double perKmol = weight > 0 ? weight : 1.0;
      const double held = whole.getComponentMoles(component) * perKmol;
      const double taken = part.getComponentMoles(component) * perKmol;
      const double difference = held - taken;
      if (!(difference >= -2 * kNoneKmol * perKmol) && exceeds(difference, std::fabs(held) + std::fabs(taken)))
        faults.push_back({unit, tagOf(unit), component.getCommonName(), difference});
    }
  }
  return faults;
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
