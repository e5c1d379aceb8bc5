#pragma once
// CMinimumBatchSizeOptionSet: whether the minimum batch size is checked, per operation type
// ([MinimumBatchSizeOptions]; its column OperationID holds the operation type number).
// OpenSet positions on the row of the key, opening the table first when needed, and
// answers whether it found one (by the table's key); without one the set stands at its end.

#include "database/EngineRecordset.h"

namespace bw {

class CMinimumBatchSizeOptionSet : public EngineRecordset {
 public:
  CMinimumBatchSizeOptionSet() { SetDefaultType(dao::OpenType::Table); }

  long m_OperationID = 0;
  bool m_CurrentCheckForMinimumBatchSize = false;
  bool m_DefaultCheckForMinimumBatchSize = false;

  std::string GetDefaultSQL() const override { return "[MinimumBatchSizeOptions]"; }
  void DoFieldExchange(dao::FieldExchange& fx) override;

  bool OpenSet(long operationTypeID);
  // The key of the last OpenSet.
  long getKey() const { return key_; }

 private:
  long key_ = 0;
};

}  // namespace bw
