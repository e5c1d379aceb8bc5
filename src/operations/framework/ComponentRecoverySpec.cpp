#include "operations/framework/ComponentRecoverySpec.h"

#include "database/FieldDataSet.h"
#include "foundation/NumericHelpers.h"
#include "operations/framework/FieldReaders.h"

namespace bw {

ComponentRecoverySpec::ComponentRecoverySpec(BatchOperation* /*operation*/, long stepID, long groupID) {
  CFieldDataSet* set = CFieldDataSet::Instance();
  readFieldText(100099, &destination_, set, stepID, groupID);
  if (stepID < 0) return;
  const auto step = static_cast<unsigned long>(stepID);
  // Each walk ends at the set's end, which a row set always reaches.
  auto rows = [&](long fieldTypeID, auto&& take) {
    if (!set->OpenSet(step, groupID, fieldTypeID)) return;
    for (; !set->IsEOF(); set->MoveNext()) take();
  };
  if (set->OpenSet(step, groupID, 100031) && !set->IsEOF() && set->m_LongValue != kMissingId)
    keyComponent_ = std::make_unique<PureComponent>(set->m_LongValue);

  const std::string previousSort = set->getSort();
  set->setSort("SubGroupIndex");
  rows(100041, [&] { components_.add(PureComponent(set->m_LongValue)); });
  const int n = components_.getCount();
  for (int i = 0; i < n; ++i) recoveryValues_.add(kNotGiven);
  rows(100193, [&] {
    const long index = set->m_SubGroupIndex - 1;
    if (set->m_DoubleValue != kNotGiven && index >= 0 && index < n) recoveryValues_[static_cast<int>(index)] = set->m_DoubleValue;
  });
  rows(100204, [&] { secondValues_.add(listEntryReadAsZero(*set)); });
  set->setSort(previousSort);
}

ComponentRecoverySpec::~ComponentRecoverySpec() = default;

}  // namespace bw
