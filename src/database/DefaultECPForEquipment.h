#pragma once
// The plant's default emission-control paths of a vented unit ([QryPREFER-DefaultECPforECPID]
// on the project database), in the order they are listed.

#include <string>

#include "database/EngineRecordset.h"

namespace bw {

class CDefaultECPForEquipment : public EngineRecordset {
 public:
  long m_EmissionControlPathID = 0;
  long m_pEquipmentID = 0;

  std::string GetDefaultSQL() const override { return "[QryPREFER-DefaultECPforECPID]"; }
  void DoFieldExchange(dao::FieldExchange& fx) override;
  bool OpenSet(long equipmentID);
};

}  // namespace bw
