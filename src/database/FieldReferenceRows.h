#pragma once
// The field rows of a step whose LongValue names one equipment unit or one material (-1:
// every such row), with their operation; which field types name what is the step
// database's table FieldTypeReference. Used once and closed by its user. OpenSet on the
// step the set is open on re-queries; on another step it reopens there. A failed re-query
// is reported and answered false like a failed open.

#include <string>

#include "database/FieldRowColumns.h"

namespace bw {

class FieldReferenceRows : public EngineRecordset, public FieldRowColumns {
 public:
  long m_OperationID = 0;
  long m_OpFieldID = 0;

  void DoFieldExchange(dao::FieldExchange& fx) override;

 protected:
  FieldReferenceRows() = default;

  // Binds what follows the shared columns: further columns, then the parameters.
  virtual void bindRest(dao::FieldExchange& fx) = 0;
  bool openFor(unsigned long stepID, long& parameter, long id);
};

// CTblFieldDataEquipment: rows naming an equipment unit ([QryTblFieldDataForEquipmentID]).
class CTblFieldDataEquipment : public FieldReferenceRows {
 public:
  long m_GroupTypeID = 0;
  long m_EqID = 0;

  std::string GetDefaultSQL() const override { return "[QryTblFieldDataForEquipmentID]"; }
  bool OpenSet(unsigned long stepID, long equipmentID) { return openFor(stepID, m_EqID, equipmentID); }

 protected:
  void bindRest(dao::FieldExchange& fx) override;
};

// CTblFieldDataMaterial: rows naming a material ([QryTblFieldDataForMaterialID]).
class CTblFieldDataMaterial : public FieldReferenceRows {
 public:
  long m_MatID = 0;

  std::string GetDefaultSQL() const override { return "[QryTblFieldDataForMaterialID]"; }
  bool OpenSet(unsigned long stepID, long materialID) { return openFor(stepID, m_MatID, materialID); }

 protected:
  void bindRest(dao::FieldExchange& fx) override;
};

}  // namespace bw
