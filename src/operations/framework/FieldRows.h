#pragma once
// Walking the rows of one field type of one parameter group through the shared field set.

#include <string>

#include "database/FieldDataSet.h"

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

}  // namespace bw
