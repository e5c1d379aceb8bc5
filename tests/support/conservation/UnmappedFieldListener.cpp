// Linked into every test program beside the conservation observer: a field row holding an
// id that the reference map has no entry for, or a value whose field type the map gives no
// quantity, fails the test, so that no reader of an id or a value the map lacks goes unseen.
#include <gtest/gtest.h>

#include "database/FieldDataLimits.h"
#include "database/ReferenceMap.h"

namespace bw::test {

namespace {

void onUnmapped(long fieldTypeID, long groupID, long id) {
  ADD_FAILURE() << "field " << fieldTypeID << " of group " << groupID << " holds " << id
                << ", and the reference map has no entry for field type " << fieldTypeID;
}

void onUnquantified(long fieldTypeID, long operationTypeID, long groupID) {
  ADD_FAILURE() << "field " << fieldTypeID << " of group " << groupID << " holds a value, and the map gives field type "
                << fieldTypeID << " no quantity (FieldTypeQuantity) in operation type " << operationTypeID;
}

[[maybe_unused]] const bool installed = [] {
  setUnmappedFieldObserver(onUnmapped);
  setUnquantifiedFieldObserver(onUnquantified);
  return true;
}();

}  // namespace

}  // namespace bw::test
