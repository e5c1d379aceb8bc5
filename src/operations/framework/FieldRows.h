#pragma once
// Walking the rows of one field type of one parameter group through the shared field set.

#include <string>

#include "database/FieldDataSet.h"
#include "foundation/Array.h"
#include "platform/material/PureComponent.h"

namespace bw {

// Visits the rows in SubGroupIndex order, with the store's unit conversion on or off; the
// set's sort and conversion are restored afterwards. False when the set cannot be opened.
template <class Visit>
bool forEachRow(CFieldDataSet* set, long stepID, long groupID, long fieldTypeID, bool convert, Visit&& visit) {
  if (!set) return false;
  const std::string oldSort = set->getSort();
  const bool oldConvert = set->getConvertUnits();
  set->setSort("SubGroupIndex");
  set->setConvertUnits(convert);
  const bool opened = set->OpenSet(static_cast<unsigned long>(stepID), groupID, fieldTypeID);
  if (opened) {
    for (; !set->IsEOF(); set->MoveNext()) visit(*set);
  }
  set->setSort(oldSort);
  set->setConvertUnits(oldConvert);
  return opened;
}

// The rows of a component-yield group (200015), each list in SubGroupIndex order: the
// components of field 100041 (rows without an id skipped), the phase names of 100050 and the
// mass fractions of 100082. The lists are emptied first.
inline void readYieldRows(CFieldDataSet* set, long stepID, long groupID, Array<PureComponent>& components,
                          Array<std::string>& phases, Array<double>& fractions) {
  constexpr long kMissingId = -999999999;
  components.clear();
  phases.clear();
  fractions.clear();
  forEachRow(set, stepID, groupID, 100041, true, [&](const CFieldDataSet& row) {
    if (row.m_LongValue != kMissingId) components.add(PureComponent(row.m_LongValue));
  });
  forEachRow(set, stepID, groupID, 100050, true, [&](const CFieldDataSet& row) { phases.add(row.m_StringValue); });
  forEachRow(set, stepID, groupID, 100082, true, [&](const CFieldDataSet& row) { fractions.add(row.m_DoubleValue); });
}

}  // namespace bw
