/*
 * Gathers a step's transfer parameters into a fresh TransferGroups and enrols the operation with
 * the step for scaling.
 */
#include "operations/transfer/TransferGroups.h"

#include "operations/framework/BatchOperation.h"
#include "recipe/Step.h"

namespace bw {

namespace {

constexpr long kCakeGroup = 200158;
constexpr long kDistributionGroup = 200003;
constexpr long kOperationUtilityIndex = 300041;

}  // namespace

TransferGroups readTransferGroups(BatchOperation& operation, long stepID) {
  TransferGroups groups;
  // Without a cake group both percentages keep 1e35, which setPercentSolidsInCake refuses as above
  // 100.
  if (const std::unique_ptr<OperationComponentSpec> cake = operation.readComponentSpec(stepID, kCakeGroup, -1)) {
    groups.percentMoistureInCake = cake->getMoisturePercent();
    groups.percentSolidsInCake = cake->getValue100049();
  }
  groups.distribution = operation.readComponentSpec(stepID, kDistributionGroup, -1);
  groups.transferSpec = operation.readTransferSpec(stepID, -1);
  groups.utility = operation.readUtility(stepID, kOperationUtilityIndex);
  // No step, or one that is not a Step, makes the cast null and skips the enrolment.
  if (auto* step = dynamic_cast<Step*>(operation.getStep())) step->addScalableOperation(&operation);
  return groups;
}

}  // namespace bw
