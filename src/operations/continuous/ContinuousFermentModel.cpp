/*
 * Reacts the feed by its yield table, settles the heat and parts the broth into a vent and a
 * product stream. calculate carries one broth through its steps, so the order counts: further
 * feeds join before the inlet is copied, the reaction gives the heat the thermal step needs, and
 * that step comes before the outlets are given their temperature. The untouched inlet copy serves
 * the gas balance at the end.
 */
#include "operations/continuous/ContinuousFermentModel.h"

#include "equipment/EquipmentUnit.h"
#include "foundation/MaterialHelpers.h"
#include "foundation/NumericHelpers.h"
#include "foundation/Stream.h"
#include "submodels/heat/HeatSubModelHelpers.h"
#include "submodels/material/ContentsReactions.h"
#include "submodels/material/SubModelFerment.h"

namespace bw {

ContinuousFermentModel::ContinuousFermentModel(EquipmentUnit* sourceUnit) : ContinuousReactingModel(sourceUnit) {}

ContinuousFermentModel::~ContinuousFermentModel() = default;

// A value outside the range leaves the target as it was: 310 is taken, 0 and 1e35 are not.
void ContinuousFermentModel::setTemperature(double temperature) {
  if (temperature > 1e-9 && temperature < kNotGiven) targetTemperature_ = temperature;
}

void ContinuousFermentModel::setYieldTable(const Array<PureComponent>& components, const Array<std::string>& phases,
                                           const Array<double>& fractions) {
  yieldSpec_.setComponents(components);
  yieldSpec_.setValues(fractions);
  yieldSpec_.setPhases(phases);
}

int ContinuousFermentModel::runCalculation() {
  calculate();
  return 0;
}

void ContinuousFermentModel::calculate() {
  Contents broth = prepareFeed();
  addFeedSpecificationStreams(broth);
  calculateResidenceTime();
  setOperationTime();
  const Contents inlet = broth;

  heatOfReaction_ = reactContentsByYield(*this, broth, &yieldSpec_);
  // Its unit holds the feed while it reacts: balanced in total mass.
  markReacting(getContinuousUnit());
  // The reaction itself keeps the temperature: only the thermal step changes it.
  broth.setTemperature(inlet.getTemperature());
  currentTemperature_ = broth.getTemperature();
  // With no target given, isothermal running holds the inlet temperature, as current and target
  // are then equal.
  if (targetTemperature_ == kNotGiven) targetTemperature_ = currentTemperature_;

  IEquipmentUnit* fermenter = feedStream_ ? feedStream_->getToUnit() : nullptr;
  if (isAdiabatic()) {
    addMessage(10000321);
    // The sign turns: a reaction heat of -500 J, given off, reaches the broth as +500 J. The
    // resulting temperature replaces any target set before.
    takeUpHeat(*this, broth, -heatOfReaction_);
    targetTemperature_ = broth.getTemperature();
  } else if (isIsothermal()) {
    addMessage(10000322);
    holdAt(broth, currentTemperature_, targetTemperature_, heatOfReaction_, dynamic_cast<EquipmentUnit*>(fermenter));
  }

  recordUnitContentsChange(sourceUnit_, feedStream_.get(), -1);
  Contents vapour;
  addPhaseToContents(broth, vapour, VAPOR, VAPOR);
  Contents product;
  // None of these is VAPOR, so nothing already put into the vent is counted again in the product.
  for (PHASE phase : {LIQUID1, LIQUID2, SOLID, CELL1, CELL2}) addPhaseToContents(broth, product, phase, phase);
  for (Contents* part : {&vapour, &product}) {
    part->setTime(broth.getTime());
    part->setTemperature(targetTemperature_);
  }
  // The vent's destination takes the gas in, as any receiver of a stream does.
  addProductStream(vapour, ventDestination_, ventData_, "Vent Stream From ", "", ProductStreamForm{true, true, true});
  addProductStream(product, productDestination_, productData_, "Product Stream From ", "");
  reportHeat();
  // Compares the whole broth, vent gas included, with the inlet.
  addGasBalance(inlet, broth);
  createVentStreams(0, 0.0, nullptr);
}

void ContinuousFermentModel::addGasBalance(const Contents& inlet, const Contents& broth) {
  SubModelFerment gases;
  gases.setDuration(duration_);
  gases.setInitialContents(inlet);
  gases.setFinalContents(broth);
  gases.run();
  appendResults(gases);
}

}  // namespace bw
