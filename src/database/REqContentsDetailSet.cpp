#include "database/REqContentsDetailSet.h"

#include <functional>

namespace bw {

std::size_t CREqContentsDetailSet::KeyHash::operator()(const Key& k) const {
  const std::size_t h = std::hash<long>()(k.equipment);
  const std::size_t g = std::hash<long>()(k.operation) + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
  return g ^ (std::hash<long>()(k.batch) + 0x9e3779b97f4a7c15ULL + (g << 6) + (g >> 2));
}

void CREqContentsDetailSet::refreshIndex() {
  if (indexed_ && indexGeneration_ == GetGeneration()) return;
  index_.clear();
  indexed_ = false;
  if (!IsOpen()) return;
  const bool read = guardDao([&] {
    if (IsEOF() && IsBOF()) return;
    for (MoveFirst(); !IsEOF(); MoveNext()) index_.try_emplace(currentKey(), GetBookmark());
  });
  if (!read) {
    index_.clear();
    return;
  }
  indexGeneration_ = GetGeneration();
  indexed_ = true;
}

bool CREqContentsDetailSet::findDetail(long equipmentID, long operationID, long batchNumber) {
  const auto matches = [&] {
    return m_EquipmentID == equipmentID && (operationID == 0 || m_OperationID == operationID) &&
           (batchNumber == 0 || m_BatchNumber == batchNumber);
  };
  if (operationID == 0 || batchNumber == 0) return findFromFirst(matches);
  refreshIndex();
  if (!indexed_) return findFromFirst(matches);
  const auto it = index_.find({equipmentID, operationID, batchNumber});
  bool found = false;
  const bool moved = guardDao([&] {
    if (it == index_.end()) {
      // As a search that found nothing: past the last row.
      if (!(IsEOF() && IsBOF())) MovePastLast();
      return;
    }
    SetBookmark(it->second);
    found = matches();
  });
  // A row changed or deleted since it was indexed: the search from the first row decides.
  if (!moved || (it != index_.end() && !found)) return findFromFirst(matches);
  return found;
}

void CREqContentsDetailSet::Update() {
  // The key written: after an added row's Update the members show the row the set is on.
  const Key written = currentKey();
  SharedResultsSet::Update();
  const dao::Bookmark row = GetLastModifiedBookmark();
  if (indexed_ && row.isValid() && row.generation == indexGeneration_) index_.try_emplace(written, row);
}

}  // namespace bw
