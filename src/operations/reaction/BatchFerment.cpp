/*
 * Hands the base class the fermentation's parameter group and, through createModel, a
 * BatchFermentModel; the reading and the run stay in BatchYieldReact.
 */
#include "operations/reaction/BatchFerment.h"

#include "operations/reaction/BatchFermentModel.h"

namespace bw {

namespace {

constexpr long kFermentGroup = 200064;

}  // namespace

BatchFerment::BatchFerment(long operationID, const std::string& label, IUnitProcedure* owner)
    : BatchYieldReact(operationID, label, owner, kFermentGroup) {}

std::unique_ptr<BatchYieldReactModel> BatchFerment::createModel() const { return std::make_unique<BatchFermentModel>(); }

}  // namespace bw
