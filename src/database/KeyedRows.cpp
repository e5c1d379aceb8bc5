/*
 * Positions a recordset on a key inside guardDao; found stays false when the search throws.
 */
#include "database/KeyedRows.h"

#include "database/EngineRecordset.h"

namespace bw {

bool positionOnKey(dao::Recordset& set, const std::string& column, long key) {
  bool found = false;
  guardDao([&] {
    found = set.FindFirst(dao::Criterion{column, dao::Compare::Equal, key});
    if (!found) {
      // Stepping past the last row reaches the end; an empty set is there already.
      set.MoveLast();
      if (!set.IsEOF()) set.MoveNext();
    }
  });
  return found;
}

bool seekOnKey(dao::Recordset& set, long key) {
  bool found = false;
  guardDao([&] { found = set.Seek({dao::Value(key)}); });
  return found;
}

}  // namespace bw
