/*
 * Turns stored charge and transfer groups into specs, scales those specs by a factor, and records
 * faults in the charge data. The readers look up group records of a fixed type for a step, then
 * build each spec from the step ID and the group ID found. Of the two checks, one runs over specs
 * already built and the other over the stored groups, and both file what they find under the
 * charge's group ID.
 */
#include <vector>

#include "database/FieldDataSet.h"
#include "database/GroupDataSet.h"
#include "equipment/Utility.h"
#include "operations/framework/BatchOperation.h"
#include "operations/framework/ChargeSpec.h"
#include "operations/framework/FieldReaders.h"
#include "operations/framework/TransferSpec.h"

namespace bw {

namespace {

constexpr long kChargeGroupType = 200004;
constexpr long kTransferGroupType = 200009;
constexpr long kUtilityGroupType = 200011;

}  // namespace

void BatchOperation::scaleChargeList(Array<ChargeSpec>& charges, double factor) {
  for (ChargeSpec& charge : charges) charge.scale(factor);
}

void BatchOperation::scaleChargePointerList(Array<ChargeSpec*>& charges, double factor) {
  for (ChargeSpec* charge : charges) scaleChargeSpec(charge, factor);
}

void BatchOperation::scaleTransferList(Array<TransferSpec>& transfers, double factor) {
  for (TransferSpec& transfer : transfers) transfer.scale(factor);
}

void BatchOperation::scaleChargeSpec(ChargeSpec* charge, double factor) {
  if (charge) charge->scale(factor);
}

void BatchOperation::scaleTransferSpec(TransferSpec* transfer, double factor) {
  if (transfer) transfer->scale(factor);
}

void BatchOperation::requireChargeSources(const Array<ChargeSpec>& charges) {
  for (const ChargeSpec& charge : charges) {
    const bool drawsFromSomewhere = charge.getFirstUnit100019() || charge.getSourceUnit() ||
                                    charge.getSourceVesselID() != op::kMissingId ||
                                    !charge.getSourceStreamName().empty();
    // Only a charge whose material ID is 0 and that has no unit, vessel or stream to draw from
    // goes on to be faulted. One without a group ID is passed over, because the fault is filed
    // under that ID.
    if (charge.getMaterialID() != 0 || drawsFromSomewhere || charge.getGroupId() == op::kMissingId) continue;
    setDataValid(false);
    // Validity is cleared before this test, so a charge with an earlier fault on this field still
    // fails; the test only prevents a second note.
    if (!hasFieldFault(kSourceUnitField, charge.getGroupId()))
      noteMissingField(kSourceUnitField, charge.getGroupId(),
                       "but the charge names no material and needs a unit to draw from");
  }
}

std::unique_ptr<ChargeSpec> BatchOperation::readChargeSpec(long stepID, long groupIndex) {
  const long groupID = findGroup(stepID, kChargeGroupType, groupIndex);
  if (groupID == op::kMissingId) return nullptr;
  return std::make_unique<ChargeSpec>(this, stepID, groupID, op::kMissingId, 0.0);
}

std::unique_ptr<TransferSpec> BatchOperation::readTransferSpec(long stepID, long groupIndex) {
  const long groupID = findGroup(stepID, kTransferGroupType, groupIndex);
  if (groupID == op::kMissingId) return nullptr;
  return std::make_unique<TransferSpec>(this, stepID, groupID);
}

Array<ChargeSpec> BatchOperation::readChargeList() {
  Array<ChargeSpec> charges;
  const long stepID = getStepId();
  // The groups are listed in full before the loop starts, so the lookup inside it can list another
  // type without disturbing this walk.
  for (const ListedGroup& group : groupsOfType(kChargeGroupType)) {
    charges.add(ChargeSpec(this, stepID, group.groupID, op::kMissingId, 0.0));
    // A charge's own utility carries the charge's index.
    for (const ListedGroup& utility : entryRecords(kUtilityGroupType, group.groupID, [&](const ListedGroup& utility) {
           return utility.groupIndex == group.groupIndex;
         }))
      charges[charges.getCount() - 1].setUtility(Utility(stepID, utility.groupID));
  }
  return charges;
}

void BatchOperation::noteChargeMaterialsOfPhase(GasUse use, const std::string& rule) {
  const long stepID = getStepId();
  for (const ListedGroup& group : groupsOfType(kChargeGroupType)) {
    // Reset for each group, so one charge's material is not taken for the next one's.
    long materialID = op::kMissingId;
    readFieldLong(100041, &materialID, CFieldDataSet::Instance(), stepID, group.groupID);
    // A charge without a material (none, or 0) takes what its source vessel holds.
    if (materialID == op::kMissingId || materialID == 0) continue;
    if (const std::string fault = materialPhaseFault(materialID, use, rule); !fault.empty())
      noteBadReference(100041, group.groupID, materialID, fault);
  }
}

}  // namespace bw
