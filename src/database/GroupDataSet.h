#pragma once
// CGroupDataSet: the shared reader of an operation's parameter groups of one type in a
// step's database ([QryTblGroupDataForOperationIDGroupTypeIDGroupIndex]); -1 for the group
// index or the sequence number asks for any. After every successful open or re-query
// GroupID reads -999999999 at the end of the set (no such group) or when null, and a null
// GroupIndex or SequenceNumber reads -999999999. Several groups are walked with MoveNext.
//
// One cursor for every reader: a reader walking the groups must not open the set again
// before its walk is done. CloseSet leaves it open. Rows come in GroupID order, or in
// SequenceNumber order while the sort text is "SequenceNumber".

#include <string>

#include "database/FieldRowColumns.h"
#include "database/SortOrder.h"

namespace bw {

class CGroupDataSet : public EngineRecordset, public SharedSet<CGroupDataSet> {
 public:
  CGroupDataSet();
  ~CGroupDataSet() override;

  static CGroupDataSet* Instance() { return SharedSet<CGroupDataSet>::Instance(); }
  // The argument is not used; some callers pass one.
  static CGroupDataSet* Instance(long) { return Instance(); }

  long m_GroupID = 0;
  long m_OperationID = 0;
  long m_GroupTypeID = 0;
  long m_GroupIndex = 0;
  long m_SequenceNumber = 0;
  long m_POperationID = 0;
  long m_PGroupTypeID = 0;
  long m_PGroupIndex = -1;
  long m_PSequenceNumber = -1;

  std::string GetDefaultSQL() const override;
  void DoFieldExchange(dao::FieldExchange& fx) override;

  bool OpenSet(unsigned long stepID, long operationID, long groupTypeID, long groupIndex, long sequenceNumber);
  void CloseSet() override {}

  // "SequenceNumber" or ""; takes effect at the next OpenSet. Any other text is refused
  // with a message (false).
  bool setSort(const std::string& sort) { return sort_.set(sort); }
  const std::string& getSort() const { return sort_.text(); }

 protected:
  // From the step's held parameter rows while the step database holds its reads.
  bool heldRows(std::vector<std::vector<dao::Value>>& rows) override;

 private:
  void normalise();

  SortOrder sort_;
};

}  // namespace bw
