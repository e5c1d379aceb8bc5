#pragma once
// Results rows of the phases of a written composition: one per owner (contents, stream,
// utility or air emission) and phase, opened for one owner at a time.

#include <string>

#include "platform/dao/Recordset.h"

namespace bw {

class CRThermodynamicPhaseSet : public dao::Recordset {
 public:
  explicit CRThermodynamicPhaseSet(dao::Database* results) : dao::Recordset(results) {}

  std::string m_OwnerType;
  long m_OwnerID = 0;
  std::string m_Phase;
  double m_MoleFraction = 0;
  double m_MassFraction = 0;
  double m_MolecularWeight = 0;
  double m_Temperature = 0;
  double m_Pressure = 0;
  std::string m_pOwnerType;
  long m_pOwnerID = 0;

  std::string GetDefaultSQL() const override { return "[QryThermodynamicPhaseForOwner]"; }
  void DoFieldExchange(dao::FieldExchange& fx) override {
    DFX_Text(fx, "[OwnerType]", m_OwnerType);
    DFX_Long(fx, "[OwnerID]", m_OwnerID);
    DFX_Text(fx, "[Phase]", m_Phase);
    DFX_Double(fx, "[MoleFraction]", m_MoleFraction);
    DFX_Double(fx, "[MassFraction]", m_MassFraction);
    DFX_Double(fx, "[MolecularWeight]", m_MolecularWeight);
    DFX_Double(fx, "[Temperature]", m_Temperature);
    DFX_Double(fx, "[Pressure]", m_Pressure);
    fx.SetFieldType(dao::FieldExchange::param);
    DFX_Text(fx, "pOwnerType", m_pOwnerType);
    DFX_Long(fx, "pOwnerID", m_pOwnerID);
  }
};

}  // namespace bw
