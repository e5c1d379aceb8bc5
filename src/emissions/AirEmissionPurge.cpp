// The purge model's mass balance: a purge repeats its pressure cycle, so each cycle's
// emission counts as often as the operation cycles, an evacuation can draw no more of a
// component than the gas space holds of it at its vapour pressure, and no cycle count makes
// a vessel give off more than it held.
#include <cmath>

#include "emissions/AirEmissionMethods.h"
#include "emissions/AirEmissionSingleEventModels.h"
#include "emissions/EmissionText.h"
#include "equipment/EquipmentUnit.h"
#include "foundation/NumericHelpers.h"
#include "foundation/UnitsOfMeasure.h"
#include "foundation/neighbours.h"

namespace bw {

namespace {

constexpr double kPurgeGasConstant = 8314.4;  // J/(kmol K)
constexpr long kPurgeCycleCapped = 10000507;
constexpr long kPurgeCapMethod = 10000506;

}  // namespace

void AirEmissionModelPurge::applyMassBalanceLimit() {
  if (isDepressurizationCode(airEmissionModelID_)) {
    uncontrolledEmission_ = uncontrolledEmission_ * numberOfCycles_;
    nonCondensableMoles_ *= numberOfCycles_;
    AirEmissionModel::applyMassBalanceLimit();
    return;
  }
  if (!isEvacuationCode(airEmissionModelID_)) {
    AirEmissionModel::applyMassBalanceLimit();
    return;
  }

  const auto* unit = dynamic_cast<const EquipmentUnit*>(finalContents_.getEquipmentUnit());
  if (!unit) unit = equipmentUnit_;
  double volume = unit ? unitVolume(*unit) : 0.0;
  if (isGivenValue(additionalVolume_) && additionalVolume_ >= 0.0) volume += additionalVolume_;
  if (vaporPressures_.isEmpty()) {
    capBatchUnitAtHeldAmounts();
    buildEmissionStreams();
    return;
  }

  Array<double> limits;
  for (int i = 0; i < components_.getCount(); ++i) {
    const double pressure = i < vaporPressures_.getCount() ? vaporPressures_[i] : 0.0;
    const double limit = pressure * volume / (systemTemperature_ * kPurgeGasConstant) * atCorrectionFactor_;
    limits.add(std::isfinite(limit) && limit > 0.0 ? limit : 0.0);
  }
  massBalanceLimits_.append(limits);
  capPerCycle(uncontrolledEmission_, limits, true);
  capPerCycle(controlledEmission_, limits, false);
  // However often the gas space fills, the vessel gives off no more than it held.
  capBatchUnitAtHeldAmounts();
  buildEmissionStreams();
  nonCondensableMoles_ *= numberOfCycles_;
}

void AirEmissionModelPurge::capPerCycle(Contents& emission, const Array<double>& limits, bool uncontrolled) {
  Contents capped = emission;
  capped.setMoles(0.0);
  for (int i = 0; i < components_.getCount(); ++i) {
    const PureComponent& component = components_[i];
    const double limit = limits[i];
    const double moles = numberOfCycles_ * emission.getComponentMolesInPhase(VAPOR, component);
    if (limit == 0.0) continue;
    if (moles > limit) {
      capped.addComponentToPhase(VAPOR, component, limit);
      if (!uncontrolled) continue;
      const std::string unitText = getDisplayUnit("Amount");
      const double density = component.getDensity(emission.getTemperature(), emission.getPressure());
      const double shown = unitText.empty() ? limit
                                            : convertInternalToUserUnits(unitText, limit,
                                                                         component.getMolecularWeight(), density);
      addMessage(kPurgeCycleCapped, component.getCommonName(), modelName_,
                 emissionText::fixed(shown) + " " + unitText);
      addMessage(kPurgeCapMethod, component.getCommonName(), modelName_, "1978 CTG Displacement");
    } else if (std::isfinite(moles) && moles > 0.0) {
      capped.addComponentToPhase(VAPOR, component, moles);
    }
  }
  // Also when nothing is left: a component the gas space cannot hold does not leave.
  emission = capped;
}

}  // namespace bw
