// Vapour-liquid equilibrium of a material by Raoult's law.

#include <algorithm>
#include <vector>

#include "platform/material/Material.h"

namespace bw {

namespace {

// Stands for the K of a component above its critical temperature: large enough to send practically
// all of it to the vapour, yet finite, so the sums in vaporFraction stay finite.
constexpr double kSupercriticalK = 1e15;
// Below this K a component is left out of the vapour-liquid feed and stays whole in the liquid.
constexpr double kNonVolatileK = 1e-9;
// A lone volatile component at its saturation temperature counts as vapour, so that
// saturated steam stays steam despite the rounding of its correlation.
constexpr double kSaturationAllowance = 0.5;  // K

struct FluidComponent {
  PureComponent component;
  long order;
  double liquid1 = 0.0, liquid2 = 0.0, vapor = 0.0;
  double k = 0.0;
  double total() const { return liquid1 + liquid2 + vapor; }
};

// Pools one phase into the list, with slot choosing which amount its moles are added to. Calling
// it once per phase leaves one entry per component, which keeps the smallest order met.
void collect(std::vector<FluidComponent>& list, const Mixture& m, double FluidComponent::*slot) {
  for (int i = 0; i < m.getNumPureComponent(); ++i) {
    auto it = std::find_if(list.begin(), list.end(),
                           [&](const FluidComponent& f) { return f.component == m.getComponent(i); });
    if (it == list.end()) {
      list.push_back({m.getComponent(i), m.getOrder(i)});
      it = list.end() - 1;
    }
    it->order = std::min(it->order, m.getOrder(i));
    (*it).*slot += m.getMoles(i);
  }
}

// Vapour fraction of the volatile feed by Rachford-Rice, bisected.
double vaporFraction(const std::vector<const FluidComponent*>& feed, double feedTotal) {
  // These become sum(z/K) - 1 and sum(z*K) - 1. The first at or below zero means all vapour, the
  // second all liquid. With z = 0.5 each and K = 2 and 0.5, both are 0.25, so two phases coexist
  // and the bisection gives 0.5.
  double s1 = -1.0, s2 = -1.0;
  for (const FluidComponent* f : feed) {
    const double z = f->total() / feedTotal;
    s1 += z / f->k;
    s2 += z * f->k;
  }
  if (s1 <= 0.0) return 1.0;
  if (s2 <= 0.0) return 0.0;
  double lo = 0.0, hi = 1.0;
  // g falls as beta rises, so a positive g puts the root above beta. A hundred halvings exhaust
  // the precision of a double.
  for (int i = 0; i < 100; ++i) {
    const double beta = 0.5 * (lo + hi);
    double g = 0.0;
    for (const FluidComponent* f : feed) g += f->total() / feedTotal * (f->k - 1.0) / (1.0 + beta * (f->k - 1.0));
    (g > 0.0 ? lo : hi) = beta;
  }
  return 0.5 * (lo + hi);
}

}  // namespace

void Material::setCondition(double temperature, double pressure) {
  setTemperature(temperature);
  setPressure(pressure);
  splitFluids();
}

void Material::splitFluids() {
  Mixture& l1 = *phases_[LIQUID1].getMixture();
  Mixture& l2 = *phases_[LIQUID2].getMixture();
  Mixture& v = *phases_[VAPOR].getMixture();
  std::vector<FluidComponent> fluids;
  collect(fluids, l1, &FluidComponent::liquid1);
  collect(fluids, l2, &FluidComponent::liquid2);
  collect(fluids, v, &FluidComponent::vapor);
  if (fluids.empty()) return;

  const double t = getTemperature(), p = getPressure();
  // The ratio must be taken before the phases are emptied below. Without any liquid, whatever
  // condenses goes to LIQUID1.
  const double n1 = l1.getTotalMoles(), n2 = l2.getTotalMoles();
  const double share1 = n1 + n2 > 0.0 ? n1 / (n1 + n2) : 1.0;  // the liquid keeps its L1 : L2 ratio

  std::vector<const FluidComponent*> feed;
  double feedTotal = 0.0;
  for (FluidComponent& f : fluids) {
    const double tc = f.component.getCriticalTemperature();
    f.k = tc < 1e35 && t > tc ? kSupercriticalK : f.component.getVaporPressure(t) / p;
    if (f.k < kNonVolatileK) continue;
    feed.push_back(&f);
    feedTotal += f.total();
  }

  double beta = 0.0;
  // A lone volatile component goes wholly to one side, since its K is either at least 1 or below
  // it.
  if (feed.size() == 1) {
    const FluidComponent& f = *feed.front();
    const bool vapour = f.k >= 1.0 || t >= f.component.getSaturationTemperature(p) - kSaturationAllowance;
    beta = vapour ? 1.0 : 0.0;
  } else if (!feed.empty()) {
    beta = vaporFraction(feed, feedTotal);
  }

  l1.removeAllComponents();
  l2.removeAllComponents();
  v.removeAllComponents();
  for (const FluidComponent& f : fluids) {
    const double total = f.total();
    double liquid = total, vapour = 0.0;
    if (f.k >= kNonVolatileK) {
      // With total 1, K = 2 and beta = 0.5 the liquid keeps 0.5 / 1.5 = 0.333 and the vapour gets
      // 0.667. Taking the vapour as the remainder conserves the component's moles.
      if (beta >= 1.0)
        liquid = 0.0;
      else if (beta > 0.0)
        liquid = std::clamp(total * (1.0 - beta) / (1.0 + beta * (f.k - 1.0)), 0.0, total);
      vapour = total - liquid;
    }
    const double inLiquid1 = liquid * share1;
    l1.setMoles(f.component, inLiquid1, f.order);
    l2.setMoles(f.component, liquid - inLiquid1, f.order);
    v.setMoles(f.component, vapour, f.order);
  }
}

// Sums x * gamma * vapour pressure over both liquids pooled. The coefficient is read from LIQUID1
// even for moles in LIQUID2, and a value of 1e35 or more leaves gamma at 1. Without liquid the
// result is 0.
double Material::getLiquidVaporPressure(double temperature, bool useActivity) const {
  double total = 0.0, sum = 0.0;
  std::vector<FluidComponent> liquids;
  collect(liquids, *phases_[LIQUID1].getMixture(), &FluidComponent::liquid1);
  collect(liquids, *phases_[LIQUID2].getMixture(), &FluidComponent::liquid2);
  for (const FluidComponent& f : liquids) {
    double gamma = 1.0;
    if (useActivity) {
      const double set = phases_[LIQUID1].getActivityCoefficient(f.component.getComponentID());
      if (set < 1e35) gamma = set;
    }
    total += f.total();
    sum += f.total() * gamma * f.component.getVaporPressure(temperature);
  }
  return total > 0.0 ? sum / total : 0.0;
}

}  // namespace bw
