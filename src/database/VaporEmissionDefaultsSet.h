#pragma once
// The default air-emission models per operation type and equipment field type, read from
// the project file through a connection of the set's own. A shared set: Instance creates
// it and opens it for every row; Destroy (the run-end clean-up) deletes it.

#include <memory>
#include <string>

#include "database/EngineRecordset.h"

namespace bw {

class CVaporEmissionDefaultsSet : public EngineRecordset {
 public:
  long m_OperationTypeID = 0;
  long m_EquipmentFieldTypeID = 0;
  long m_SequenceNumber = 0;
  long m_AirEmissionModelID = 0;
  long m_OpTypeID = -1;  // parameters; -1 for any
  long m_EqTypeID = -1;

  // The shared object, opened on the project file for every row when first created; null
  // after the message "Could not open VaporEmissionsDefaults Table in Vantrel" when that
  // open fails (the next call returns the object as it is).
  static CVaporEmissionDefaultsSet* Instance();
  static void Destroy();

  std::string GetDefaultSQL() const override { return "[QryPreferVaporEmissionModelByOperationTypeID]"; }
  void DoFieldExchange(dao::FieldExchange& fx) override;

  // An empty path means the project file. On the file it is open on it re-queries.
  bool OpenSet(long opTypeID, long eqTypeID, const std::string& path = "");

 private:
  static std::unique_ptr<CVaporEmissionDefaultsSet>& shared();
};

}  // namespace bw
