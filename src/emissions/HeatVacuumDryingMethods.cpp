// The heating, vacuum, drying and closure methods by their family in the method table.
#include "emissions/AirEmissionMethods.h"
#include "emissions/AirEmissionModel.h"

namespace bw {

// Runs the one method that belongs to the code's family and returns true. False means that nothing
// was run and the model is as it was, so the caller can try another group of methods.
bool AirEmissionModel::runHeatVacuumOrDryingMethod(int code) {
  using F = EmissionMethodFamily;
  switch (getAirEmissionMethod(code).family) {
    case F::Heat:
      // Two methods share the heat family, so the code itself has to decide: 4 takes the CTG form,
      // any other code the ACT form.
      if (code == 4)
        calculateHeatCTG();
      else
        calculateHeatACT();
      return true;
    case F::MactHeat1: calculateHeatMACT1(); return true;
    case F::MactHeat2: calculateHeatMACT2(); return true;
    case F::MactHeat3: calculateHeatMACT3(); return true;
    case F::VacuumOperation: calculateVacuum(); return true;
    case F::VacuumScrubDistill: calculateVacuumScrub(); return true;
    case F::MactVacuumSystems: calculateVacuumMACT(); return true;
    case F::VacuumDrying: calculateVacuumDrying(); return true;
    case F::DryingWetSolids: calculateDryingWetSolids(); return true;
    case F::MactAirDrying: calculateAirDryingMACT(); return true;
    case F::MassBalanceClosure: calculateMassBalanceClosure(); return true;
    default: return false;
  }
}

}  // namespace bw
