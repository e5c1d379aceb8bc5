// Linked into every test program beside the conservation observer: a field row holding an
// id that the reference map has no entry for fails the test, so that no reader of an id
// the map lacks goes unseen.
#include <gtest/gtest.h>

#include "database/ReferenceMap.h"

namespace bw::test {

namespace {

void onUnmapped(long fieldTypeID, long groupID, long id) {
  ADD_FAILURE() << "field " << fieldTypeID << " of group " << groupID << " holds " << id
                << ", and the reference map has no entry for field type " << fieldTypeID;
}

[[maybe_unused]] const bool installed = [] {
  setUnmappedFieldObserver(onUnmapped);
  return true;
}();

}  // namespace

}  // namespace bw::test
