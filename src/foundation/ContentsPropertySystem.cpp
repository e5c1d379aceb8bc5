// Equilibrium of held contents through the property system: the two- or three-phase split
// and the vapour of a vapour-liquid split. The property system is handed the fluid
// components by its own names; while it is not installed the contents stay as they are.

#include <algorithm>
#include <cmath>
#include <string>

#include "foundation/Contents.h"
#include "platform/material/VelloricComputationInterf.h"

namespace bw {

namespace {

constexpr double kNone = 1e-9;  // kmol

// CAS numbers (without dashes) of the electrolytes the property system's chemistry "C-1"
// covers: carbon dioxide, sulfuric acid, nitric acid, phosphoric acid, ammonia and hydrogen
// chloride.
constexpr const char* kElectrolyteCasCodes[] = {"124389", "7664939", "7697372", "7664382", "7664417", "7647010"};
constexpr char kElectrolyteChemistry[] = "C-1";

// A fraction of the property system's answer, kept within 0..1.
double fraction(double value) { return std::isfinite(value) ? std::clamp(value, 0.0, 1.0) : 0.0; }

const PureComponent* findComponent(const Array<PureComponent>& components, long id) {
  for (const PureComponent& c : components)
    if (c.getComponentID() == id) return &c;
  return nullptr;
}

// What is handed to the property system: the fluid components (LIQUID1, LIQUID2, VAPOR)
// by the property system's names, with their amounts over all phases.
struct Request {
  Array<PureComponent> components;
  Array<std::string> names;
  Array<double> amounts;
};

// Every component, in the order of the fluid list, with its kmol.
Request requestOfAll(const Contents& contents) {
  Request r;
  Array<double> liquidFractions;
  contents.collectLiquidComponents(r.components, liquidFractions);
  for (const PureComponent& c : r.components) {
    r.names.add(c.getVelloricName());
    r.amounts.add(contents.getComponentMoles(c));
  }
  return r;
}

// The components in the order of the ids: every component the ids lack is appended to them,
// and only an id that names no component is dropped. An id given again keeps its place with
// no amount, so that each component's material is handed over once. Amounts in kmol, or as
// mole fractions of the whole.
Request requestByIds(const Contents& contents, Array<long>& ids, bool asFractions) {
  const Request all = requestOfAll(contents);
  Request r;
  r.components = all.components;
  for (const PureComponent& c : all.components)
    if (!ids.contains(c.getComponentID())) ids.add(c.getComponentID());
  for (int i = 0; i < ids.getCount();) {
    const PureComponent* c = findComponent(all.components, ids[i]);
    if (!c) {
      ids.removeAt(i);
      continue;
    }
    const double moles = ids.find(ids[i]) < i ? 0.0 : contents.getComponentMoles(*c);
    r.names.add(c->getVelloricName());
    r.amounts.add(asFractions ? moles / contents.getMoles() : moles);
    ++i;
  }
  return r;
}

// "C-1" when one of the components is an electrolyte by its CAS number in the materials
// database; empty otherwise.
std::string chemistryFor(const Array<long>& ids) {
  ICMaterialCommonSet* set = getMaterialCommonSet();
  if (!set) return {};
  std::string chemistry;
  for (long id : ids) {
    if (!set->OpenSet(id, "", "") || set->IsEOF()) continue;
    const std::string cas = set->getCASCode();
    if (std::find(std::begin(kElectrolyteCasCodes), std::end(kElectrolyteCasCodes), cas) !=
        std::end(kElectrolyteCasCodes)) {
      chemistry = kElectrolyteChemistry;
      break;
    }
  }
  set->CloseSet();
  return chemistry;
}

void addAmount(Contents& target, PHASE phase, const PureComponent* component, double moles) {
  if (component && std::isfinite(moles) && moles >= kNone) target.addComponentToPhase(phase, *component, moles);
}

}  // namespace

void Contents::flashByPropertySystem(const std::string& first, Array<long> componentIDs, const std::string& last) {
  // Nothing to split, and no fractions of nothing.
  if (!(moles_ > 0.0)) return;
  const Request request = requestByIds(*this, componentIDs, true);
  const Array<PureComponent>& components = request.components;

  VelloricComputationInterf system(first, "volume", "Liquid", getTemperature(), getPressure(), request.names,
                                   request.amounts, last);
  system.setHenryConstantID("");
  system.setChemistryID(chemistryFor(componentIDs));
  // Not installed, no equilibrium is computed and the contents keep what they hold; without
  // fluid components there is nothing to split.
  if (!VelloricComputationInterf::isInstalled() || componentIDs.isEmpty()) return;

  const bool twoPhase = componentIDs.getCount() <= 1;
  if (twoPhase)
    system.calculateEquilibrium();
  else
    system.calculateEquilibrium3();

  Contents result;
  result.Material::setTemperature(getTemperature());
  const double v = fraction(system.getVaporFraction()) * moles_;
  const double liquid = moles_ - v;
  if (twoPhase) {
    const PureComponent* only = findComponent(components, componentIDs[0]);
    addAmount(result, VAPOR, only, v);
    addAmount(result, LIQUID1, only, liquid);
  } else {
    const double l2 = fraction(system.getL2Fraction()) * liquid;
    const double l1 = liquid - l2;
    for (int i = 0; i < componentIDs.getCount(); ++i) {
      const PureComponent* c = findComponent(components, componentIDs[i]);
      addAmount(result, VAPOR, c, system.getVMoleFraction(i) * v);
      addAmount(result, LIQUID1, c, system.getL1MoleFraction(i) * l1);
      addAmount(result, LIQUID2, c, system.getL2MoleFraction(i) * l2);
    }
  }
  replaceByEquilibrium(result);
}

void Contents::vaporLiquidFlashByPropertySystem(double temperature, double pressure, const std::string& first,
                                                Array<long> componentIDs, const std::string& last, bool allComponents) {
  if (!(moles_ > 0.0)) return;
  const Request request = allComponents ? requestOfAll(*this) : requestByIds(*this, componentIDs, false);
  const Array<PureComponent>& components = request.components;

  VelloricComputationInterf system(first, "volume", "Liquid", temperature, pressure, request.names, request.amounts,
                                   last);
  system.setHenryConstantID("");
  system.setChemistryID(allComponents ? std::string() : chemistryFor(componentIDs));
  if (!VelloricComputationInterf::isInstalled()) return;  // as above
  system.calculateEquilibrium();

  // The contents become the equilibrium vapour; the liquid is not kept.
  Contents result;
  result.Material::setTemperature(getTemperature());
  const double v = fraction(system.getVaporFraction()) * moles_;
  const int count = allComponents ? components.getCount() : componentIDs.getCount();
  for (int i = 0; i < count; ++i) {
    const PureComponent* c = allComponents ? &components[i] : findComponent(components, componentIDs[i]);
    addAmount(result, VAPOR, c, system.getVMoleFraction(i) * v);
  }
  replaceByEquilibrium(result);
}

}  // namespace bw
