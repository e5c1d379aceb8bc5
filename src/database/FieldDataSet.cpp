#include "database/FieldDataSet.h"

#include <algorithm>
#include <iterator>

#include "database/FieldDataLimits.h"
#include "database/GroupFieldRows.h"
#include "database/HeldParameterRows.h"
#include "database/OperationFields.h"

namespace bw {
namespace {

// Sorted, for binary search.
constexpr long kKeptInUserUnit[] = {
    100004, 100006, 100008, 100014, 100018, 100042, 100080, 100103, 100113, 100121,
    100141, 100142, 100165, 100167, 100185, 100196, 100202, 100203, 100227, 100261,
    100271, 100272, 100273, 100316, 100359, 100372, 100383, 100406, 100419,
};

}  // namespace

CFieldDataSet::CFieldDataSet()
    : FieldDataRows(NotOpenedText::Opend),
      sort_("QryTblFieldDataForGroupIDFieldTypeID", "SubGroupIndex", "FieldID") {}

// The held rows and maps go with the shared set at the run's clean-up.
CFieldDataSet::~CFieldDataSet() {
  HeldParameterRows::releaseAll();
  FieldQuantities::releaseAll();
  OperationFields::releaseAll();
}

GroupFieldRows* CFieldDataSet::getGroupRows() {
  if (!groupRows_) groupRows_ = std::make_unique<GroupFieldRows>(*this);
  return groupRows_.get();
}

std::string CFieldDataSet::GetDefaultSQL() const { return sort_.sql(GetDatabase()); }

void CFieldDataSet::bindParameters(dao::FieldExchange& fx) {
  DFX_Long(fx, "PGroupID", m_PGroupID);
  DFX_Long(fx, "PFieldTypeID", m_PFieldTypeID);
}

bool CFieldDataSet::keepsUserUnitOf(long fieldTypeID) {
  return std::binary_search(std::begin(kKeptInUserUnit), std::end(kKeptInUserUnit), fieldTypeID);
}

bool CFieldDataSet::heldRows(std::vector<std::vector<dao::Value>>& rows) {
  const HeldParameterRows* held = HeldParameterRows::of(GetDatabase());
  return held && held->fieldRows(m_PGroupID, m_PFieldTypeID, !sort_.text().empty(), GetColumnNames(), rows);
}

bool CFieldDataSet::OpenSet(unsigned long stepID, long groupID, long fieldTypeID) {
  // Held rows come in the order asked for whatever the open statement's order.
  if (IsOpen() && sort_.differsFromOpened() && !(openStepID() == stepID && HeldParameterRows::of(GetDatabase())))
    Close();
  // The statement follows the order asked for only when it is made now.
  const bool makesStatement = !IsOpen() || openStepID() != stepID;
  const bool opened = openSharedOnStep(stepID, [&] {
    m_PGroupID = groupID;
    m_PFieldTypeID = fieldTypeID;
  });
  if (opened && makesStatement) sort_.markOpened();
  normalise();
  if (opened) noteOpened(groupID, fieldTypeID);
  return opened;
}

}  // namespace bw
