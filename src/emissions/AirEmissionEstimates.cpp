// The amounts an emission method estimates, added to the emission contents in one step: one
// addition per component would rescale the whole material each time.
#include <cmath>

#include "emissions/AirEmissionModel.h"
#include "emissions/EmissionEquations.h"

namespace bw {

namespace {

constexpr double kTrace = 1e-9;  // kmol; smaller amounts are not held

}  // namespace

void addToVapor(Contents& contents, const Array<PureComponent>& components, const std::vector<double>& kmol) {
  const double held = contents.getMoles();
  double added = 0.0;
  contents.setMaterialBasis(held);
  for (int i = 0; i < components.getCount() && i < static_cast<int>(kmol.size()); ++i) {
    const double n = kmol[static_cast<std::size_t>(i)];
    if (!std::isfinite(n) || !(n >= kTrace) || !components[i].getData()) continue;
    contents.addPureComponentToPhaseInMaterial(VAPOR, components[i], n);
    added += n;
  }
  if (added > 0.0) {
    contents.setMoles(held + added);
    contents.updatePressure();
  }
}

void AirEmissionModel::addEstimates(const EstimateSheet& sheet) {
  addToVapor(uncontrolledEmission_, components_, sheet.vented);
  addToVapor(controlledEmission_, components_, sheet.cooled);
}

}  // namespace bw
