/*
 * Heats or cools vessel contents by a specific heat effect times the mass of a chosen basis. The
 * run takes the vapour out, weighs the basis on what is left, puts the vapour back and then lets
 * the contents take up the heat. The contents are recorded before and after, and these two states
 * are the result the owner reads.
 */
#include "submodels/heat/SubModelHeatEffect.h"

#include "database/TextOptions.h"
#include "foundation/MaterialHelpers.h"
#include "foundation/NumericHelpers.h"
#include "foundation/TextHelpers.h"
#include "platform/material/PureComponent.h"
#include "submodels/heat/HeatSubModelHelpers.h"

namespace bw {

namespace {

constexpr long kMessageNoFeedStreams = 10000094;
constexpr long kMessageNoKeyComponent = 10000095;

}  // namespace

SubModelHeatEffect::SubModelHeatEffect(const Material* material) {
  // Vessel contents passed as their material keep their amounts.
  if (const auto* contents = dynamic_cast<const Contents*>(material))
    contents_ = *contents;
  else if (material)
    contents_ = Contents(*material);
}

void SubModelHeatEffect::setBasis(const std::string& basis) {
  if (textoptions::heatEffectBases().holds(basis)) basis_ = basis;
}

void SubModelHeatEffect::setSpecificHeatEffect(double heatPerMass) {
  // A 0 leaves the earlier value in place, so this setter cannot clear an effect once it is set.
  if (heatPerMass != 0.0 && heatPerMass != kNotGiven) specificHeatEffect_ = heatPerMass;
}

bool SubModelHeatEffect::basisMass(double& mass) {
  mass = 0.0;
  if (textoptions::heatEffectBases().is(basis_, "KeyComponent")) {
    if (!keyComponent_) {
      addMessage(kMessageNoKeyComponent);
      return false;
    }
    mass = contents_.getComponentMoles(*keyComponent_) * keyComponent_->getMolecularWeight();
  } else if (textoptions::heatEffectBases().is(basis_, "Feed")) {
    if (feedStreams_.isEmpty()) {
      addMessage(kMessageNoFeedStreams);
      return false;
    }
    for (const Stream& stream : feedStreams_) mass += stream.getMolecularWeight() * stream.getTotalMoles();
  } else {
    mass = contents_.getMass();
  }
  return true;
}

int SubModelHeatEffect::runCalculation() {
  contentsStates_.add(contents_);

  // The vapour is set aside at the contents' temperature, so putting it back exchanges no heat.
  Contents vapour;
  vapour.setTemperature(contents_.getTemperature());
  replacePhaseContents(contents_, vapour, VAPOR, VAPOR);
  contents_ -= vapour;

  double mass = 0.0;
  if (!basisMass(mass)) {
    // By now `contents_` has lost its vapour, so the after state is copied from the recorded
    // before state.
    contentsStates_.add(contentsStates_[0]);
    return 0;
  }
  const double heat = specificHeatEffect_ * mass;
  // The vapour has to be back before the heat is taken up, or the temperature change would be
  // worked out for too few moles. Example: 5000 J/kg on a basis of 200 kg is 1e6 J, shared by
  // liquid and vapour alike.
  contents_ += vapour;
  if (takeUpHeat(*this, contents_, heat)) heatEffect_ = heat;
  contentsStates_.add(contents_);
  return 0;
}

}  // namespace bw
