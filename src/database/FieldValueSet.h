#pragma once
// CFieldValueSet: the shared finder of parameter rows by value. It selects the field rows
// of one field type whose DoubleValue, LongValue or StringValue equals the one given, in
// groups of one group type (-1: any), of operations that some operation transition leads
// to, each with its operation. All five values are bound parameters; texts compare
// exactly. A field row appears once however many transitions lead to its operation.
// At the end of the set FieldID and GroupID read -999999999. CloseSet leaves it open.

#include <string>

#include "database/FieldRowColumns.h"

namespace bw {

class CFieldValueSet : public OperationFieldRows, public SharedSet<CFieldValueSet> {
 public:
  CFieldValueSet() : OperationFieldRows(NotOpenedText::Opend) {}

  long m_pGroupTypeID = 0;
  long m_pFieldTypeID = 0;
  double m_pDoubleValue = 0.0;
  long m_pLongValue = 0;
  std::string m_pStringValue;

  std::string GetDefaultSQL() const override;

  bool OpenSet(unsigned long stepID, long groupTypeID, long fieldTypeID, double doubleValue, long longValue,
               const std::string& stringValue);
  void CloseSet() override {}

 protected:
  void bindParameters(dao::FieldExchange& fx) override;
};

}  // namespace bw
