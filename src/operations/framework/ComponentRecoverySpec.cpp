#include "operations/framework/ComponentRecoverySpec.h"

#include "database/FieldDataSet.h"
#include "database/ParallelLists.h"
#include "foundation/NumericHelpers.h"
#include "operations/framework/FieldReaders.h"

namespace bw {

ComponentRecoverySpec::ComponentRecoverySpec(BatchOperation* /*operation*/, long stepID, long groupID) {
  CFieldDataSet* set = CFieldDataSet::Instance();
  readFieldText(100099, &destination_, set, stepID, groupID);
  if (stepID < 0) return;
  const auto step = static_cast<unsigned long>(stepID);
  if (set->OpenSet(step, groupID, 100031) && !set->IsEOF() && set->m_LongValue != kMissingId)
    keyComponent_ = std::make_unique<PureComponent>(set->m_LongValue);

  // A component, its recovery and its second value line up by position.
  ParallelLists lists(set, stepID, groupID);
  for (const long id : lists.ids(100041)) components_.add(PureComponent(id));
  lists.rows(100193, [&](const CFieldDataSet& row) { recoveryValues_.add(row.m_DoubleValue); });
  for (int i = recoveryValues_.getCount(); i < components_.getCount(); ++i) recoveryValues_.add(kNotGiven);
  secondValues_ = lists.values(100204);
  lists.judge(100041);
}

ComponentRecoverySpec::~ComponentRecoverySpec() = default;

}  // namespace bw
