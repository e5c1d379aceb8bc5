#pragma once
// The plant's default emission-control paths of a vented unit ([QryPREFER-DefaultECPforECPID]
// on the project database), in the order they are listed. A process-wide set, as the other
// emission-control sets (EmissionControlSets.h).

#include <string>

#include "database/EmissionControlSets.h"

namespace bw {

class CDefaultECPForEquipment : public EmissionControlRecordset<long>,
                                public SharedEmissionControlSet<CDefaultECPForEquipment> {
 public:
  static constexpr char kOpenFailure[] = "Could not open PREFER-DefaultECP Table";
  long m_EmissionControlPathID = 0;
  long m_pEquipmentID = -1;

  std::string GetDefaultSQL() const override { return "[QryPREFER-DefaultECPforECPID]"; }
  void DoFieldExchange(dao::FieldExchange& fx) override;

 protected:
  void setParameter(const long& id) override { m_pEquipmentID = id; }
};

}  // namespace bw
