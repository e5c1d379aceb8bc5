/*
 * Holds three process-wide provider callbacks through which lower layers reach the operation
 * defaults, the display units and the material master set. Each lookup calls its installed
 * provider afresh and keeps no pointer, so a replaced provider takes effect at the next call. Two
 * value helpers sit on top and turn a null set into a neutral answer.
 */
#include "foundation/neighbours.h"

#include <utility>

#include "foundation/UnitsOfMeasure.h"

namespace bw {
namespace {

// Built on the first call, so a static initialiser in another source file can install a provider
// whatever the initialisation order.
OperationDefaultsProvider& operationDefaultsProvider() {
  static OperationDefaultsProvider provider;
  return provider;
}

DisplayUnitsProvider& displayUnitsProvider() {
  static DisplayUnitsProvider provider;
  return provider;
}

MaterialCommonSetProvider& materialCommonSetProvider() {
  static MaterialCommonSetProvider provider;
  return provider;
}

}  // namespace

// Hands back the previous provider, so a caller can restore it later; an empty function
// uninstalls.
OperationDefaultsProvider setOperationDefaultsProvider(OperationDefaultsProvider provider) {
  return std::exchange(operationDefaultsProvider(), std::move(provider));
}

DisplayUnitsProvider setDisplayUnitsProvider(DisplayUnitsProvider provider) {
  return std::exchange(displayUnitsProvider(), std::move(provider));
}

ICOperationDefaultsSet* getOperationDefaultsSet() {
  const OperationDefaultsProvider& provider = operationDefaultsProvider();
  return provider ? provider() : nullptr;
}

ICUOMDefaultsSet* getDisplayUnitsSet() {
  const DisplayUnitsProvider& provider = displayUnitsProvider();
  return provider ? provider() : nullptr;
}

MaterialCommonSetProvider setMaterialCommonSetProvider(MaterialCommonSetProvider provider) {
  return std::exchange(materialCommonSetProvider(), std::move(provider));
}

ICMaterialCommonSet* getMaterialCommonSet() {
  const MaterialCommonSetProvider& provider = materialCommonSetProvider();
  return provider ? provider() : nullptr;
}

// A result of 0 does not tell a missing set from a default stored as 0.
double getOperationDefault(long defaultID) {
  const ICOperationDefaultsSet* defaults = getOperationDefaultsSet();
  return defaults ? defaults->getDefault(defaultID) : 0.0;
}

std::string getDisplayUnit(const std::string& uomType) {
  const ICUOMDefaultsSet* units = getDisplayUnitsSet();
  return units ? units->getUnitString(uomType) : std::string();
}

double toDisplayUnits(const std::string& unit, double value) {
  return unit.empty() ? value : convertInternalToUserUnits(unit, value, 1.0, 1.0);
}

}  // namespace bw
