/*
 * Reads a material's vapour fraction and turns a phase the model cannot take into the words of a
 * fault.
 */
#include "operations/framework/MaterialPhases.h"

#include "database/MaterialReferences.h"
#include "platform/material/Material.h"

namespace bw {

std::string materialPhaseFault(long materialID, GasUse use, const std::string& rule) {
  if (std::string fault = materialReferenceFault(materialID, MaterialKind::Any, true); !fault.empty()) return fault;
  Material material;
  if (!material.createFromMaterialID(materialID, -1)) return unmadeMaterialFault(materialID);
  // The phases the material data give it, as a charge of it brings them.
  const double gas = material.getPhaseFraction(VAPOR);
  const std::string which = "which is " + material.getName();
  // A charge that is half gas (0.5) fails either use, as "partly a gas" here and "partly not a
  // gas" below; 0 passes None and 1 passes Only.
  if (use == GasUse::None && gas > 0.0) return which + (gas < 1.0 ? ", partly a gas: " : ", a gas: ") + rule;
  if (use == GasUse::Only && gas < 1.0) return which + (gas > 0.0 ? ", partly not a gas: " : ", not a gas: ") + rule;
  return "";
}

}  // namespace bw
