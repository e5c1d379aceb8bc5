#pragma once
// The parameter ranges of one operation (step database), for the worst-case emission
// estimate: per field row of the parameter store its value and a low and a high value of
// one range type. A shared set (Instance/Destroy) opened as a snapshot; for the step it is
// open on it re-queries, for another step it reopens on that step's database.
//
// After every open, re-query and move the current row is normalised, so a reader past the
// end sees values that are not given: DoubleValue 1e35, LongValue -999999999, empty texts,
// GroupID 0. On a row, a null DoubleValue reads 1e35, a null LongValue -999999999, a null
// StringValue "" and a null High -999999999; a null Low stays 0.

#include <string>
#include <vector>

#include "database/EngineRecordset.h"

namespace bw {

class CRangeDataSet : public EngineRecordset, public SharedSet<CRangeDataSet> {
 public:
  CRangeDataSet();

  long m_GroupID = 0;
  long m_FieldTypeID = 0;
  double m_DoubleValue = 0;
  long m_LongValue = 0;
  std::string m_UOM;
  std::string m_StringValue;
  long m_RangeCategory = 0;
  double m_Low = 0;
  std::string m_LowUOM;
  double m_High = 0;
  std::string m_HighUOM;
  // Parameters: operation id, group type, field type, range type (-1: any, but the operation).
  long m_opID = 0;
  long m_gType = 0;
  long m_fType = 0;
  long m_rType = 0;

  std::string GetDefaultSQL() const override { return "[QryTblRangeDataTblGroupDataTblFieldDataforCRangeDataSet]"; }
  void DoFieldExchange(dao::FieldExchange& fx) override;

  bool OpenSet(unsigned long stepID, long opID, long gType, long fType, long rType);
  // Stays open between uses; Destroy closes it.
  void CloseSet() override {}

  // The base-class moves, each followed by the normalisation.
  void MoveFirst();
  void MoveNext();
  bool FindFirst(const dao::Criterion& criterion);
  bool FindFirst(const std::vector<dao::Criterion>& criteria);
  // Narrows the open set to the rows meeting every criterion (values bound, never SQL
  // text) and re-queries; an empty list shows every row again. False after a message when
  // the re-query fails.
  bool applyFilter(std::vector<dao::Criterion> criteria);

  // The step the set is open on.
  unsigned long getStepID() const { return openStepID(); }

 private:
  void normalizeCurrentRow();
};

}  // namespace bw
