#pragma once
// The columns of a parameter-store field row (TblFieldData), shared by the sets that read
// them, and the sets that read field rows with the operation they belong to.

#include <string>

#include "database/EngineRecordset.h"

namespace bw {

inline constexpr double kParameterNotGiven = 1e35;
inline constexpr long kParameterMissingId = -999999999;

struct FieldRowColumns {
  long m_FieldID = 0;
  long m_GroupID = 0;
  long m_SubGroupIndex = 0;
  long m_FieldTypeID = 0;
  double m_DoubleValue = 0.0;
  long m_LongValue = 0;
  std::string m_UOM;
  std::string m_StringValue;
  // The row is there but holds no value at all: no number (null or blank), no id, no text.
  bool m_LeftEmpty = false;

 protected:
  // Binds the eight columns in the order FieldID ... StringValue.
  void bindFieldColumns(dao::FieldExchange& fx);
};

// Field rows followed by their [OperationID], then the set's parameters; values as stored.
class OperationFieldRows : public EngineRecordset, public FieldRowColumns {
 public:
  long m_OperationID = 0;

  void DoFieldExchange(dao::FieldExchange& fx) override;

 protected:
  explicit OperationFieldRows(NotOpenedText text = NotOpenedText::Opened) : EngineRecordset(text) {}
  virtual void bindParameters(dao::FieldExchange& fx) = 0;
};

}  // namespace bw
