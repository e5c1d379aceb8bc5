/*
 * Runs a continuous filter step: pools the feeds, splits them into a cake and a mother liquor, and
 * sends each out as a product stream. Setters fill one split rule before runCalculation uses it.
 * The base class supplies the feed pooling, residence time, operation time and product timing.
 * These must run in that order, since the product streams are shifted by the residence time and
 * rated by the duration.
 */
#include "operations/continuous/ContinuousFilterModel.h"

#include "equipment/EquipmentUnit.h"
#include "foundation/NumericHelpers.h"
#include "foundation/Stream.h"

namespace bw {

namespace {

constexpr long kFilterPercentSolidsDefault = 52;
constexpr long kFilterPercentMoistureDefault = 12;
constexpr long kMessageComponentNotInFeed = 10000329;

}  // namespace

ContinuousFilterModel::ContinuousFilterModel(EquipmentUnit* sourceUnit) : ContinuousModel(sourceUnit) {
  // Zero means not set, so setOperationTime works the duration out as residence time plus feed
  // length.
  duration_ = 0;
  // The feed's table components are checked here against all it holds, not its solids only.
  rule_.noSolidOfRowMessage = 0;
}

void ContinuousFilterModel::setPercentSolidsSeparated(double percent) {
  if (percent > 0.0 && percent <= 100.0) rule_.percentSolids = percent;
}

void ContinuousFilterModel::setComponents(const Array<PureComponent>& components, const Array<double>& percents) {
  rule_.setComponentRows(components, Array<std::string>(),
                         percents.getCount() == components.getCount() ? percents : Array<double>());
}

void ContinuousFilterModel::setPercentMoisture(double percent) {
  if (percent != kNotGiven) rule_.percentMoisture = percent;
}

void ContinuousFilterModel::setCellPhases(const Array<std::string>& names, const Array<double>& percents) {
  rule_.setCellRows(names, percents);
}

int ContinuousFilterModel::runCalculation() {
  Contents feed = prepareFeed();
  addFeedSpecificationStreams(feed);
  calculateResidenceTime();
  setOperationTime();

  // A component table replaces the overall percent, so the default applies only when neither was
  // given.
  if (rule_.percentSolids == kNotGiven && rule_.components.isEmpty()) {
    rule_.percentSolids = getDefault(kFilterPercentSolidsDefault);
    addResultRow("Percent Solids Separated in Cake", "Default", rule_.percentSolids, "Percent");
  }
  if (rule_.percentMoisture == kNotGiven) {
    rule_.percentMoisture = getDefault(kFilterPercentMoistureDefault);
    addResultRow("Percent Moisture in Cake", "Default", rule_.percentMoisture, "Percent");
  }

  Contents cake;
  Contents motherLiquor;
  // Without moles in the feed, cake and mother liquor stay empty and addProductStream makes no
  // stream of them.
  if (feed.getMoles() > 0.0) {
    for (const PureComponent& component : rule_.components) {
      // A component present only as vapour counts as not held and gives the message, but the split
      // still goes ahead.
      const double held = feed.getComponentMoles(component) - feed.getComponentMolesInPhase(VAPOR, component);
      if (!(held > 0.0)) addMessage(kMessageComponentNotInFeed, component.getCommonName());
    }
    splitIntoCakeAndMotherLiquor(feed, rule_, nullptr, nullptr, *this, cake, motherLiquor);
  }

  recordUnitContentsChange(sourceUnit_, feedStream_.get(), -1);
  addProductStream(motherLiquor, motherLiquorDestination_, motherLiquorData_, "Mother-Liquor From ", "2-Bottom");
  addProductStream(cake, cakeDestination_, cakeData_, "Cake From ", "1-Top");
  createVentStreams(0, 0.0, nullptr);
  return 0;
}

}  // namespace bw
