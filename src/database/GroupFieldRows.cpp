/*
 * Reads a group's rows in one pass and answers lookups by field type from memory. load copies each
 * row's columns into rows_ and notes in firstOfType_ where each type begins; find looks the type
 * up there and passes the read on to the value checks. Until a load succeeds, find answers null.
 */
#include "database/GroupFieldRows.h"

#include "database/FieldDataSet.h"
#include "database/FieldListEntries.h"
#include "database/OperationFields.h"

namespace bw {

GroupFieldRows::GroupFieldRows(const CFieldDataSet& owner) : FieldDataRows(NotOpenedText::Opend), owner_(owner) {
  missing_.m_DoubleValue = kParameterNotGiven;
  missing_.m_LongValue = kParameterMissingId;
}

std::string GroupFieldRows::GetDefaultSQL() const {
  return "SELECT DoubleValue, FieldID, FieldTypeID, GroupID, LongValue, StringValue, UOM, SubGroupIndex "
         "FROM TblFieldData WHERE GroupID = :PGroupID ORDER BY FieldTypeID, FieldID";
}

void GroupFieldRows::bindParameters(dao::FieldExchange& fx) { DFX_Long(fx, "PGroupID", m_PGroupID); }

bool GroupFieldRows::keepsUserUnit(long) const { return CFieldDataSet::keepsUserUnitOf(m_FieldTypeID); }

bool GroupFieldRows::convertsUnits() const { return owner_.getConvertUnits(); }

bool GroupFieldRows::load(unsigned long stepID, long groupID) {
  // Emptied before the open, so a failed load leaves no rows of the previous group behind.
  rows_.clear();
  firstOfType_.clear();
  loaded_ = openSharedOnStep(stepID, [&] { m_PGroupID = groupID; });
  if (!loaded_) return false;
  // The walk ends at the set's end, which MoveNext always reaches. Its rows are each field's
  // first as much as a list's later ones: the readers that walk a list judge its entries.
  const LaterEntriesPaused notEntries;
  for (normalise(); !IsEOF(); MoveNext()) {
    // emplace keeps an existing entry, so the query's order makes the lowest FieldID win: types 7,
    // 7, 9 give 7 at 0 and 9 at 2.
    firstOfType_.emplace(m_FieldTypeID, rows_.size());
    rows_.push_back(static_cast<const FieldRowColumns&>(*this));
  }
  return true;
}

const FieldRowColumns* GroupFieldRows::find(long fieldTypeID) const {
  if (!loaded_) return nullptr;
  const auto it = firstOfType_.find(fieldTypeID);
  // The pointer leads into rows_ or missing_, so one into rows_ lasts only until the next load.
  const FieldRowColumns* row = it == firstOfType_.end() ? &missing_ : &rows_[it->second];
  if (FieldValueChecks::active()) {
    FieldValueChecks::noteRead(m_PGroupID, fieldTypeID, *row, row == &missing_);
  } else {
    judgeUnscopedFieldRead(GetDatabase(), m_PGroupID, fieldTypeID);
  }
  return row;
}

}  // namespace bw
