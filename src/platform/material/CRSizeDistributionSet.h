#pragma once
// Results rows of the particle size classes of each written phase, opened for one owner at a
// time; sizes in the unit of [SizeUOM].

#include <string>

#include "platform/dao/Recordset.h"

namespace bw {

class CRSizeDistributionSet : public dao::Recordset {
 public:
  explicit CRSizeDistributionSet(dao::Database* results) : dao::Recordset(results) {}

  std::string m_OwnerType;
  long m_OwnerID = 0;
  std::string m_Phase;
  long m_ClassNumber = 0;
  double m_LowerSize = 0;
  double m_UpperSize = 0;
  std::string m_SizeUOM;
  double m_MassFraction = 0;
  std::string m_pOwnerType;
  long m_pOwnerID = 0;

  std::string GetDefaultSQL() const override { return "[QrySizeDistributionForOwner]"; }
  void DoFieldExchange(dao::FieldExchange& fx) override {
    DFX_Text(fx, "[OwnerType]", m_OwnerType);
    DFX_Long(fx, "[OwnerID]", m_OwnerID);
    DFX_Text(fx, "[Phase]", m_Phase);
    DFX_Long(fx, "[ClassNumber]", m_ClassNumber);
    DFX_Double(fx, "[LowerSize]", m_LowerSize);
    DFX_Double(fx, "[UpperSize]", m_UpperSize);
    DFX_Text(fx, "[SizeUOM]", m_SizeUOM);
    DFX_Double(fx, "[MassFraction]", m_MassFraction);
    fx.SetFieldType(dao::FieldExchange::param);
    DFX_Text(fx, "pOwnerType", m_pOwnerType);
    DFX_Long(fx, "pOwnerID", m_pOwnerID);
  }
};

}  // namespace bw
