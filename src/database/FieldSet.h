#pragma once
// CFieldSet: every field row of one field type in a step ([QryFieldTypeInStep]), each with
// its operation. Used once and closed by its user; an open set re-queries for the new
// field type. Values are as stored (no normalising).

#include <string>

#include "database/FieldRowColumns.h"

namespace bw {

class CFieldSet : public OperationFieldRows {
 public:
  long m_PFieldTypeID = 0;

  std::string GetDefaultSQL() const override { return "[QryFieldTypeInStep]"; }

  bool OpenSet(unsigned long stepID, long fieldTypeID);

 protected:
  void bindParameters(dao::FieldExchange& fx) override;
};

}  // namespace bw
