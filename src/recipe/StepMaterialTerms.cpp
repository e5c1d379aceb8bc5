/*
 * Tests a step's streams by type text or destination, and finds the starting contents and charged
 * moles from which Step::calculateOutputMaterials picks its largest input. The tests are
 * independent: a product stream sent to a processing vessel is not a leaving stream. No state is
 * kept between calls.
 */
#include "recipe/StepMaterialTerms.h"

#include "equipment/BatchEquipmentUnit.h"
#include "equipment/ContinuousStorage.h"
#include "foundation/Stream.h"
#include "foundation/TextHelpers.h"
#include "operations/framework/Operation.h"

namespace bw {

namespace {

constexpr long kChargeOperationType = 4;

}  // namespace

bool isInputStream(const Stream& stream) { return equalsIgnoreCase(stream.getStreamType(), "input"); }

bool isProductStream(const Stream& stream) { return equalsIgnoreCase(stream.getStreamType(), "Product"); }

bool isLeavingStream(const Stream& stream) {
  // The cast also gives null for a destination that is not an EquipmentUnit, so such a stream
  // counts as leaving.
  const auto* to = dynamic_cast<const EquipmentUnit*>(stream.getToUnit());
  return !to || to->isInventoryLocation();
}

Contents* initialContentsOf(EquipmentUnit* unit) {
  if (!unit) return nullptr;
  if (unit->getUnitType() == "Batch") {
    auto* batchUnit = dynamic_cast<BatchEquipmentUnit*>(unit);
    // The count is checked first because entry 0 exists only once the unit has been used.
    if (!batchUnit || batchUnit->getContentsTableCount() == 0) return nullptr;
    const ContentsHistoryEntry* first = batchUnit->getContentsTableEntry(0);
    return first ? first->getContentsAtStart() : nullptr;
  }
  if (unit->getUnitType() == "ContinuousStorage") {
    auto* storage = dynamic_cast<ContinuousStorage*>(unit);
    return storage ? storage->getFirstContents() : nullptr;
  }
  return nullptr;
}

double chargedMoles(const Stream& stream, const PureComponent& component) {
  const double moles = stream.getComponentMoles(component);
  const auto* charge = dynamic_cast<const Operation*>(stream.getOperation());
  if (!charge || charge->getOperationTypeId() != kChargeOperationType) return moles;
  for (const ChargeSpec& spec : charge->getCharges()) {
    const Material* material = spec.getMaterial();
    // The first charge with this exact, case-sensitive name and a positive count decides: 2 kmol
    // in 3 portions gives 6, while a count of 0 is passed over and leaves 2.
    if (spec.getPortionCount() > 0 && material && material->getName() == stream.getName())
      return moles * spec.getPortionCount();
  }
  return moles;
}

}  // namespace bw
