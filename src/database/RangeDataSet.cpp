/*
 * Runs a parameter query for an operation's ranges and replaces nulls with fixed marker values.
 * OpenSet stores the four keys, the field exchange passes them to the query and brings the columns
 * back, and normalizeCurrentRow then cleans up the row. The open, the moves, the searches and the
 * filter all end in that same step, so readers can test for markers instead of nulls.
 */
#include "database/RangeDataSet.h"
#include "foundation/NumericHelpers.h"

namespace bw {

namespace {
constexpr long kMissingID = -999999999;
}  // namespace

CRangeDataSet::CRangeDataSet() { SetDefaultType(dao::OpenType::Snapshot); }

void CRangeDataSet::DoFieldExchange(dao::FieldExchange& fx) {
  DFX_Long(fx, "[GroupID]", m_GroupID);
  DFX_Long(fx, "[FieldTypeID]", m_FieldTypeID);
  DFX_Double(fx, "[DoubleValue]", m_DoubleValue);
  DFX_Long(fx, "[LongValue]", m_LongValue);
  DFX_Text(fx, "[UOM]", m_UOM);
  DFX_Text(fx, "[StringValue]", m_StringValue);
  DFX_Long(fx, "[RangeCategory]", m_RangeCategory);
  DFX_Double(fx, "[Low]", m_Low);
  DFX_Text(fx, "[LowUOM]", m_LowUOM);
  DFX_Double(fx, "[High]", m_High);
  DFX_Text(fx, "[HighUOM]", m_HighUOM);
  // Switches the exchange from columns to query parameters, so the four keys must stay below this
  // line.
  fx.SetFieldType(dao::FieldExchange::param);
  DFX_Long(fx, "opID", m_opID);
  DFX_Long(fx, "gType", m_gType);
  DFX_Long(fx, "fType", m_fType);
  DFX_Long(fx, "rType", m_rType);
}

bool CRangeDataSet::OpenSet(unsigned long stepID, long opID, long gType, long fType, long rType) {
  // The keys are set in the callback, as part of opening. OpenSet(7, 12, 3, -1, -1) asks step 7
  // for operation 12 and group type 3, with any field type and any range type.
  const bool open = openSharedOnStep(stepID, [&] {
    m_opID = opID;
    m_gType = gType;
    m_fType = fType;
    m_rType = rType;
  });
  if (open) normalizeCurrentRow();
  return open;
}

void CRangeDataSet::normalizeCurrentRow() {
  // Past the end there is no row to test for nulls, so the markers are set directly. The range
  // limits and their units are not touched here.
  if (IsEOF()) {
    m_DoubleValue = kNotGiven;
    m_LongValue = kMissingID;
    m_StringValue.clear();
    m_UOM.clear();
    m_GroupID = 0;
    return;
  }
  if (IsFieldNull(&m_DoubleValue)) m_DoubleValue = kNotGiven;
  if (IsFieldNull(&m_LongValue)) m_LongValue = kMissingID;
  if (IsFieldNull(&m_StringValue)) m_StringValue.clear();
  // A missing high value has a different marker from a missing DoubleValue, so the two need
  // different tests.
  if (IsFieldNull(&m_High)) m_High = static_cast<double>(kMissingID);
}

void CRangeDataSet::MoveFirst() {
  EngineRecordset::MoveFirst();
  normalizeCurrentRow();
}

void CRangeDataSet::MoveNext() {
  EngineRecordset::MoveNext();
  normalizeCurrentRow();
}

bool CRangeDataSet::FindFirst(const dao::Criterion& criterion) {
  const bool found = EngineRecordset::FindFirst(criterion);
  normalizeCurrentRow();
  return found;
}

bool CRangeDataSet::FindFirst(const std::vector<dao::Criterion>& criteria) {
  const bool found = EngineRecordset::FindFirst(criteria);
  normalizeCurrentRow();
  return found;
}

bool CRangeDataSet::applyFilter(std::vector<dao::Criterion> criteria) {
  SetFilter(std::move(criteria));
  // On a closed set the filter is only stored; true then does not mean that a query ran.
  if (!IsOpen()) return true;
  const bool requeried = guardDao([this] { Requery(); });
  if (requeried) normalizeCurrentRow();
  return requeried;
}

}  // namespace bw
