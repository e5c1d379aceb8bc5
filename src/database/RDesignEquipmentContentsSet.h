#pragma once
// A design run's [DesignEquipmentContents] rows: which [EquipmentContents] rows
// ([ContentsID]) a design iteration wrote. Built by its user for one call, never rounded.

#include "database/EngineRecordset.h"

namespace bw {

class CRDesignEquipmentContentsSet : public EngineRecordset {
 public:
  CRDesignEquipmentContentsSet() : EngineRecordset(NotOpenedText::Opened) {}

  // As CREquipmentContentsSet::OpenSet; CloseSet closes it.
  bool OpenSet();

  long m_DesignIteration = 0;
  long m_ContentsID = 0;

  std::string GetDefaultSQL() const override { return "[DesignEquipmentContents]"; }
  void DoFieldExchange(dao::FieldExchange& fx) override;
};

}  // namespace bw
