#pragma once
// The emission-control sets the step reads to decide whether a unit belongs to it: the
// devices of emission-control paths and the flash devices' details (the unit their
// condensate goes to). Process-wide sets on the project database, re-parameterized by
// each caller and never closed by them; Destroy (run-end clean-up) deletes them.

#include <memory>
#include <string>

#include "database/EngineRecordset.h"

namespace bw {

// [QryECPEquipmentSequenceForEqID]: the path positions a unit takes (-1: every position).
class CECPEquipment : public EngineRecordset {
 public:
  long m_EquipmentID = 0;
  long m_pEquipmentID = -1;

  // The shared set, opened for every unit on the project database at its creation; null
  // after the message when that fails (the set stays, and the next OpenSet tries again).
  static CECPEquipment* Instance();
  static void Destroy();
  // True when the set is open for the unit on dbPath (empty: the project database).
  bool OpenSet(long equipmentID, const std::string& dbPath);

  std::string GetDefaultSQL() const override { return "[QryECPEquipmentSequenceForEqID]"; }
  void DoFieldExchange(dao::FieldExchange& fx) override;
};

// [QryTblECDFlashDetailForEquipmentID]: the flash devices' details (-1: every device). A
// condensate-destination filter, a bound value, stays in force for later opens until
// cleared.
class CECPDeviceFlashDetail : public EngineRecordset {
 public:
  long m_EquipmentID = 0;
  long m_CondensateDestinationID = -999999999;
  long m_pEquipmentID = -1;

  static CECPDeviceFlashDetail* Instance();
  static void Destroy();
  // Reopens the set for the device on dbPath (empty: the project database); true when open.
  bool OpenSet(long equipmentID, const std::string& dbPath);
  // Only rows whose condensate goes to that unit; -999999999 clears the filter.
  void setCondensateDestinationFilter(long unitID);

  std::string GetDefaultSQL() const override { return "[QryTblECDFlashDetailForEquipmentID]"; }
  void DoFieldExchange(dao::FieldExchange& fx) override;
};

}  // namespace bw
