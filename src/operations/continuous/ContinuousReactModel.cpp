/*
 * Calculates a continuous reactor: pools the feeds, reacts them, applies the thermal step and
 * sends the whole material out as one product. A single Contents object is changed in place
 * through these steps, so their order fixes the result. A mode that is neither isothermal nor
 * adiabatic skips the thermal step.
 */
#include "operations/continuous/ContinuousReactModel.h"

#include "equipment/EquipmentUnit.h"
#include "foundation/NumericHelpers.h"
#include "foundation/Stream.h"
#include "submodels/heat/HeatSubModelHelpers.h"
#include "submodels/material/ContentsReactions.h"

namespace bw {

namespace {

constexpr long kMessageAdiabaticTemperatureGiven = 10000332;

}  // namespace

ContinuousReactModel::ContinuousReactModel(EquipmentUnit* sourceUnit) : ContinuousReactingModel(sourceUnit) {}

ContinuousReactModel::~ContinuousReactModel() = default;

void ContinuousReactModel::setTemperature(double temperature) {
  if (temperature != kNotGiven && temperature > 1e-9) targetTemperature_ = temperature;
}

int ContinuousReactModel::runCalculation() {
  calculate();
  return 0;
}

void ContinuousReactModel::calculate() {
  Contents contents = prepareFeed();
  addFeedSpecificationStreams(contents);
  calculateResidenceTime();
  setOperationTime();

  // Changes the contents and yields the heat that both thermal branches below need.
  heatOfReaction_ = reactContentsByStoichiometry(*this, contents, reactions_);
  // Its unit holds the feed while it reacts: balanced in total mass.
  markReacting(getContinuousUnit());
  // The primary feed's temperature is preferred to that of the pooled contents, which serves only
  // when there is no feed stream.
  if (inletTemperature_ == 0) inletTemperature_ = feedStream_ ? feedStream_->getTemperature() : contents.getTemperature();
  if (isIsothermal()) {
    if (targetTemperature_ == 0) targetTemperature_ = inletTemperature_;
  } else if (isAdiabatic() && targetTemperature_ != 0) {
    addMessage(kMessageAdiabaticTemperatureGiven);
    targetTemperature_ = inletTemperature_;
  }

  if (isIsothermal()) {
    holdAt(contents, contents.getTemperature(), targetTemperature_, heatOfReaction_,
           dynamic_cast<EquipmentUnit*>(contents.getEquipmentUnit()));
  } else if (isAdiabatic()) {
    // The sign turns because heat released by the reaction is gained by the material: -5e6 J of
    // reaction heat is passed as +5e6 J.
    takeUpHeat(*this, contents, -heatOfReaction_);
  }

  recordUnitContentsChange(sourceUnit_, feedStream_.get(), -1);
  addProductStream(contents, productDestination_, productData_, "Product Stream From ", "",
                   ProductStreamForm{true});
  reportHeat();
  createVentStreams(0, 0.0, nullptr);
}

}  // namespace bw
