// A material's price and environmental figures from its components' data.
#include <cmath>

#include "platform/material/Material.h"

namespace bw {

namespace {

// A component without data, or with a figure of 1e35 or not finite, contributes 0. Its moles or
// mass still count in the divisor, so it dilutes the average: equal moles at 4 and at no figure
// give 2.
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
  // Written as a negation so that a NaN total also returns 0.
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
    // Mass of the component per mole of material. With mole fractions of 0.5, molecular weights 18
    // and 46 and figures 0 and 2, the masses are 9 and 23 and the result is 46 / 32 = 1.4375.
    const double kg = componentMoles(component) / total * component.getMolecularWeight();
    mass += kg;
    sum += kg * usableFigure(component, figure);
  }
  return mass > 0.0 ? sum / mass : 0.0;
}

Material::WasteFigures Material::getWasteFigures() const {
  // massWeighted's arithmetic for each figure, the components walked once.
  WasteFigures figures;
  const double total = getTotalMoles();
  if (!(total > 0.0)) return figures;
  double mass = 0.0;
  double sums[5] = {0.0, 0.0, 0.0, 0.0, 0.0};
  // The order here fixes which entry of sums belongs to which figure. A change must be matched in
  // the assignments at the end, and a further figure also needs the array sizes and the loop bound
  // raised.
  static constexpr double PureComponentData::*kFigures[5] = {&PureComponentData::bod, &PureComponentData::cod,
                                                             &PureComponentData::thod, &PureComponentData::toc,
                                                             &PureComponentData::nitrogen};
  for (const ComponentOrder& entry : componentsInOrder()) {
    const PureComponent& component = *entry.component;
    const double kg = componentMoles(component) / total * component.getMolecularWeight();
    mass += kg;
    for (int f = 0; f < 5; ++f) sums[f] += kg * usableFigure(component, kFigures[f]);
  }
  // Components whose molecular weights are all zero give no mass to divide by, so the figures keep
  // their initial values.
  if (!(mass > 0.0)) return figures;
  figures.bod = sums[0] / mass;
  figures.cod = sums[1] / mass;
  figures.thod = sums[2] / mass;
  figures.toc = sums[3] / mass;
  figures.nitrogen = sums[4] / mass;
  return figures;
}

// Cost and BTU content are averaged by moles, while the five waste figures below are averaged by
// mass, so the two groups must not be combined without converting the basis.
double Material::getCost() const { return moleWeighted(&PureComponentData::cost); }
double Material::getBTUContent() const { return moleWeighted(&PureComponentData::btuContent); }
double Material::getBOD() const { return massWeighted(&PureComponentData::bod); }
double Material::getCOD() const { return massWeighted(&PureComponentData::cod); }
double Material::getThOD() const { return massWeighted(&PureComponentData::thod); }
double Material::getTOC() const { return massWeighted(&PureComponentData::toc); }
double Material::getNitrogen() const { return massWeighted(&PureComponentData::nitrogen); }

}  // namespace bw
