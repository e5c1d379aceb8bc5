/*
 * Turns the prepared feed into a crystal stream and a mother liquor stream with two
 * phase-distribution runs. The first moves the listed components' share into the solid, and the
 * second takes all solids plus adhering liquid out of that result. The mother liquor is what
 * remains, so both products together equal the feed. The setters have to be called before
 * runCalculation, which reads their values.
 */
#include "operations/continuous/ContinuousCrystallizeModel.h"

#include "equipment/EquipmentUnit.h"
#include "foundation/NumericHelpers.h"
#include "foundation/Stream.h"
#include "submodels/material/SubModelPhaseDistribution.h"

namespace bw {

namespace {

constexpr long kMessageNoLiquidToCrystallize = 10000327;

}  // namespace

ContinuousCrystallizeModel::ContinuousCrystallizeModel(EquipmentUnit* sourceUnit) : ContinuousModel(sourceUnit) {
  duration_ = 0;
}

void ContinuousCrystallizeModel::setComponents(const Array<PureComponent>& components, const Array<double>& percents) {
  components_ = components;
  componentPercents_ = percents;
}

void ContinuousCrystallizeModel::setPercentMoisture(double percent) {
  // Filters out the not-given marker so that it cannot overwrite a moisture already set.
  if (percent != kNotGiven) percentMoisture_ = percent;
}

Contents ContinuousCrystallizeModel::crystallize(const Contents& feed) {
  SubModelPhaseDistribution solidify;
  solidify.setContents(feed);
  if (!components_.isEmpty()) {
    solidify.setComponents(components_);
    solidify.setDistributionPercents(componentPercents_);
    for (const PureComponent& component : components_) {
      const double liquid =
          feed.getComponentMolesInPhase(LIQUID1, component) + feed.getComponentMolesInPhase(LIQUID2, component);
      // Only a message: the component stays in the list and the run goes on. The negated test also
      // catches NaN.
      if (!(liquid > 0.0)) addMessage(kMessageNoLiquidToCrystallize, component.getCommonName());
    }
  }
  solidify.setCalculationCase(1005);
  solidify.run();
  appendResults(solidify);
  return (*solidify.getContentsStates())[1];
}

int ContinuousCrystallizeModel::runCalculation() {
  Contents feed = prepareFeed();
  addFeedSpecificationStreams(feed);
  calculateResidenceTime();
  setOperationTime();

  // The default is written back to the member, so the separation below gets a real number and
  // getPercentMoisture answers what was used.
  if (percentMoisture_ == kNotGiven) {
    percentMoisture_ = 0.0;
    addResultRow("Percent Moisture in Crystal", "Default", 0.0, "Percent");
  }
  // An empty feed skips both submodels. The two products then stay empty but are still handed to
  // addProductStream.
  if (feed.getMoles() > 0.0) feed = crystallize(feed);

  Contents crystals;
  Contents motherLiquor;
  if (feed.getMoles() > 0.0) {
    SubModelPhaseDistribution separate;
    separate.setContents(feed);
    separate.setPercentSolidsRetained(100.0);
    separate.setPercentMoisture(percentMoisture_);
    separate.setCalculationCase(1006);
    separate.run();
    crystals = (*separate.getContentsStates())[1];
    appendResults(separate);
    // Taken as a difference to close the balance. With 400 kg of feed, 100 kg of solid and 20
    // percent moisture, 20 / 80 x 100 = 25 kg of liquid goes along: 125 kg of crystals, 275 kg of
    // mother liquor.
    motherLiquor = feed - crystals;
  }

  recordUnitContentsChange(sourceUnit_, feedStream_.get(), -1);
  addProductStream(crystals, crystalDestination_, crystalData_, "Crystal stream from ", "1-Top");
  addProductStream(motherLiquor, motherLiquorDestination_, motherLiquorData_, "Mother Liquor stream from ", "2-Bottom");
  createVentStreams(0, 0.0, nullptr);
  return 0;
}

}  // namespace bw
