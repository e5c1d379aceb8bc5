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

  // A component, its recovery and its second value line up by position. A recovery goes to
  // the component of its index, so one read beside a gap (refused in a run) never pairs with
  // another component.
  ParallelLists lists(set, stepID, groupID);
  long firstIndex = 0;
  lists.rows(100041, [&](const CFieldDataSet& row) {
    if (components_.isEmpty()) firstIndex = row.m_SubGroupIndex;
    components_.add(PureComponent(row.m_LongValue));
  });
  for (int i = 0; i < components_.getCount(); ++i) recoveryValues_.add(kNotGiven);
  lists.rows(100193, [&](const CFieldDataSet& row) {
    const long at = row.m_SubGroupIndex - firstIndex;
    if (at >= 0 && at < components_.getCount()) recoveryValues_[static_cast<int>(at)] = row.m_DoubleValue;
  });
  secondValues_ = lists.values(100204);
  lists.judge(100041);
}

ComponentRecoverySpec::~ComponentRecoverySpec() = default;

}  // namespace bw
