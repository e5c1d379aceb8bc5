#pragma once
// A project-database set over a whole table, narrowed to the rows of one key value (-1:
// every row). Asked again for the key it is open for it answers true without reading
// again; asked for another key it closes and opens once more for that key. The key is
// bound as a value, never written into SQL.

#include <string>

#include "database/EngineRecordset.h"

namespace bw {

class KeyFilteredSet : public EngineRecordset {
 public:
  // The key the set was last opened for.
  long getOpenKey() const { return openKey_; }

 protected:
  KeyFilteredSet(std::string keyColumn, NotOpenedText text = NotOpenedText::Opened)
      : EngineRecordset(text), keyColumn_(std::move(keyColumn)) {}

  bool openForKey(long key);

 private:
  std::string keyColumn_;
  long openKey_ = -1;
};

}  // namespace bw
