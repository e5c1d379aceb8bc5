/*
 * Reopens the set only when the key changes or it is closed, replacing the filter before each
 * open.
 */
#include "database/KeyFilteredSet.h"

namespace bw {

bool KeyFilteredSet::openForKey(long key) {
  if (IsOpen()) {
    if (key == openKey_) return true;
    Close();
  }
  openKey_ = key;
  if (key == -1) {
    SetFilter({});
  } else {
    SetFilter({dao::Criterion{keyColumn_, dao::Compare::Equal, key}});
  }
  return openOnProject(WhenOpen::AnswerAtOnce);
}

}  // namespace bw
