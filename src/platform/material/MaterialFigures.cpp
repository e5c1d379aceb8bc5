// A material's price and environmental figures from its components' data.
#include <cmath>

#include "platform/material/Material.h"

namespace bw {

namespace {

double usableFigure(const PureComponent& component, double PureComponentData::*figure) {
  const PureComponentData* data = component.getData();
  if (!data) return 0.0;
  const double value = data->*figure;
  return value != 1e35 && std::isfinite(value) ? value : 0.0;
}

}  // namespace

// The sums run over the components in list order, each fraction taken against the total
// once, as getMoleFraction gives it.
double Material::moleWeighted(double PureComponentData::*figure) const {
  const double total = getTotalMoles();
  if (!(total > 0.0)) return 0.0;
  double sum = 0.0;
  for (const ComponentOrder& entry : componentsInOrder())
    sum += componentMoles(*entry.component) / total * usableFigure(*entry.component, figure);
  return sum;
}

double Material::massWeighted(double PureComponentData::*figure) const {
  const double total = getTotalMoles();
  if (!(total > 0.0)) return 0.0;
  double mass = 0.0, sum = 0.0;
  for (const ComponentOrder& entry : componentsInOrder()) {
    const PureComponent& component = *entry.component;
    const double kg = componentMoles(component) / total * component.getMolecularWeight();
    mass += kg;
    sum += kg * usableFigure(component, figure);
  }
  return mass > 0.0 ? sum / mass : 0.0;
}

double Material::getCost() const { return moleWeighted(&PureComponentData::cost); }
double Material::getBTUContent() const { return moleWeighted(&PureComponentData::btuContent); }
double Material::getBOD() const { return massWeighted(&PureComponentData::bod); }
double Material::getCOD() const { return massWeighted(&PureComponentData::cod); }
double Material::getThOD() const { return massWeighted(&PureComponentData::thod); }
double Material::getTOC() const { return massWeighted(&PureComponentData::toc); }
double Material::getNitrogen() const { return massWeighted(&PureComponentData::nitrogen); }

}  // namespace bw
