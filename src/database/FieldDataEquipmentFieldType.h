#pragma once
// CFieldDataEquipmentFieldType: the shared reader of the rows of one field type over every
// parameter group of an operation ([QryFieldDataTblForEqFieldType]), normalised as
// FieldDataRows says, always with unit conversion; 15 field types keep the user's unit.
// One cursor for every reader; CloseSet leaves it open.

#include <string>

#include "database/FieldDataRows.h"

namespace bw {

class CFieldDataEquipmentFieldType : public FieldDataRows, public SharedSet<CFieldDataEquipmentFieldType> {
 public:
  CFieldDataEquipmentFieldType() : FieldDataRows(NotOpenedText::Opend) {}

  long m_POperationID = 0;

  std::string GetDefaultSQL() const override { return "[QryFieldDataTblForEqFieldType]"; }
  bool OpenSet(unsigned long stepID, long operationID, long fieldTypeID);
  void CloseSet() override {}

  static bool keepsUserUnitOf(long fieldTypeID);

 protected:
  void bindParameters(dao::FieldExchange& fx) override;
  bool keepsUserUnit(long fieldTypeID) const override { return keepsUserUnitOf(fieldTypeID); }
};

}  // namespace bw
