/*
 * Binds one row of a parameterised results query to plain members. The owner type and ID go in as
 * query parameters, and DoFieldExchange ties the columns and then the parameters to their members.
 */
#pragma once
// Results rows of the components of each written phase, opened for one owner at a time.

#include <string>

#include "platform/dao/Recordset.h"

namespace bw {

class CRPhaseComponentsSet : public dao::Recordset {
 public:
  explicit CRPhaseComponentsSet(dao::Database* results) : dao::Recordset(results) {}

  std::string m_OwnerType;
  long m_OwnerID = 0;
  std::string m_Phase;
  long m_ComponentID = 0;
  std::string m_ComponentName;
  double m_MoleFraction = 0;
  double m_MassFraction = 0;
  // The owner to select, apart from m_OwnerType and m_OwnerID, which carry what the row itself
  // holds.
  std::string m_pOwnerType;
  long m_pOwnerID = 0;

  std::string GetDefaultSQL() const override { return "[QryPhaseComponentsForOwner]"; }
  void DoFieldExchange(dao::FieldExchange& fx) override {
    DFX_Text(fx, "[OwnerType]", m_OwnerType);
    DFX_Long(fx, "[OwnerID]", m_OwnerID);
    DFX_Text(fx, "[Phase]", m_Phase);
    DFX_Long(fx, "[ComponentID]", m_ComponentID);
    DFX_Text(fx, "[ComponentName]", m_ComponentName);
    DFX_Double(fx, "[MoleFraction]", m_MoleFraction);
    DFX_Double(fx, "[MassFraction]", m_MassFraction);
    // Switches the exchange from columns to parameters, so the column bindings must stay above it.
    fx.SetFieldType(dao::FieldExchange::param);
    DFX_Text(fx, "pOwnerType", m_pOwnerType);
    DFX_Long(fx, "pOwnerID", m_pOwnerID);
  }
};

}  // namespace bw
