#pragma once
// Walking the rows of one field type of one parameter group through the shared field set.

#include <string>

#include "database/FieldDataRows.h"
#include "database/FieldDataSet.h"
#include "database/ParallelLists.h"
#include "foundation/Array.h"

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

// The entries of a list of values (shares, fractions, yields, sizes) in SubGroupIndex order: an
// entry left empty reads as 0, which the run names in a counted warning.
inline Array<double> readValueList(CFieldDataSet* set, long stepID, long groupID, long fieldTypeID) {
  Array<double> values;
  forEachRow(set, stepID, groupID, fieldTypeID, true,
             [&](const CFieldDataSet& row) { values.add(listEntryReadAsZero(row)); });
  return values;
}

}  // namespace bw
