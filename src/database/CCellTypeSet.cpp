#include "database/CCellTypeSet.h"

namespace bw {

bool CCellTypeSet::OpenSet(long stepID, long cellTypeID) {
  Close();  // the step's database may be another than last time
  const SetParams params = [&] {
    m_pStepID = stepID;
    m_pCellTypeID = cellTypeID;
  };
  if (!database_) return openOnStep(static_cast<unsigned long>(stepID), WhenOpen::Requery, params);
  if (!database_->IsOpen()) {
    showNotOpened();
    return false;
  }
  params();
  return guardDao([this] { openNow(database_); });
}

}  // namespace bw
