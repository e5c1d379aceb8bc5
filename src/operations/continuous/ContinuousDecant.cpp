/*
 * Runs the continuous extractor's code unchanged, giving its constructor this decanter's own data
 * group number.
 */
#include "operations/continuous/ContinuousDecant.h"

namespace bw {

namespace {

constexpr long kDecanterDataGroup = 200116;

}  // namespace

ContinuousDecant::ContinuousDecant(long operationID, const std::string& label, IUnitProcedure* owner)
    : ContinuousExtract(operationID, label, owner, kDecanterDataGroup) {}

}  // namespace bw
