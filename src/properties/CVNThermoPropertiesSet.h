#pragma once
// The thermodynamic property data of materials, one record per material: six constants and
// seventeen blocks of coefficients. Thirteen blocks are temperature correlations, named by
// their parameter name: DNSDIP and DNLDIP (solid and liquid density), PLXANT (vapour
// pressure), DHVLDP and DHVLWT (heat of vaporization), CPSDIP, CPLDIP, CPIGDP, CPSPO1 and CPIG
// (solid, liquid and ideal-gas heat capacity), WATSOL, VSPOLY (solid molar volume) and PSANT.
// Each element is kept in the unit its block's unit texts name (the first the quantity's, the
// _T_ one the temperature's); a consumer converts them. The Param blocks hold values whose
// quantity the materials database defines.
//
// ConvertUserToInternalUnits(molecular weight, kg/kmol) converts Constant71, 113, 114 and 149
// with that molecular weight and Constant137 with 1 (their unit texts unchanged), and fills
// the correlation defaults of the member table (for instance PLXANT3 to PLXANT8 0, PLXANT9
// 1000 K, DHVLWT3 0.38, units "Pa" and "K"); elements 1, DNSDIP, CPSDIP, WATSOL and PSANT stay.

#include <cstdint>
#include <string>
#include <vector>

#include "properties/PropertyFacade.h"
#include "properties/PropertyRecord.h"

namespace bw {

struct ThermoValues {
  double Constant71 = kPropertyNotGiven;
  std::string Constant71UOM;
  double Constant113 = kPropertyNotGiven;
  std::string Constant113UOM;
  double Constant114 = kPropertyNotGiven;
  std::string Constant114UOM;
  double Constant116 = kPropertyNotGiven;
  double Constant137 = kPropertyNotGiven;
  std::string Constant137UOM;
  double Constant149 = kPropertyNotGiven;
  std::string Constant149UOM;
  double Param408 = kPropertyNotGiven;
  double Param409 = kPropertyNotGiven;
  double Param410 = kPropertyNotGiven;
  double Param411 = kPropertyNotGiven;
  double Param412 = kPropertyNotGiven;
  double Param413 = kPropertyNotGiven;
  double Param414 = kPropertyNotGiven;
  double Param415 = kPropertyNotGiven;
  double Param416 = kPropertyNotGiven;
  double Param417 = kPropertyNotGiven;
  double Param418 = kPropertyNotGiven;
  double Param419 = kPropertyNotGiven;
  double DNSDIP1 = kPropertyNotGiven;
  double DNSDIP2 = kPropertyNotGiven;
  double DNSDIP3 = kPropertyNotGiven;
  double DNSDIP4 = kPropertyNotGiven;
  double DNSDIP5 = kPropertyNotGiven;
  double DNSDIP6 = kPropertyNotGiven;
  double DNSDIP7 = kPropertyNotGiven;
  std::string DNSDIP_UOM;
  std::string DNSDIP_T_UOM;
  double DNLDIP1 = kPropertyNotGiven;
  double DNLDIP2 = kPropertyNotGiven;
  double DNLDIP3 = kPropertyNotGiven;
  double DNLDIP4 = kPropertyNotGiven;
  double DNLDIP5 = kPropertyNotGiven;
  double DNLDIP6 = kPropertyNotGiven;
  double DNLDIP7 = kPropertyNotGiven;
  std::string DNLDIP_UOM;
  std::string DNLDIP_T_UOM;
  double PLXANT1 = kPropertyNotGiven;
  double PLXANT2 = kPropertyNotGiven;
  double PLXANT3 = kPropertyNotGiven;
  double PLXANT4 = kPropertyNotGiven;
  double PLXANT5 = kPropertyNotGiven;
  double PLXANT6 = kPropertyNotGiven;
  double PLXANT7 = kPropertyNotGiven;
  double PLXANT8 = kPropertyNotGiven;
  double PLXANT9 = kPropertyNotGiven;
  std::string PLXANT_P_UOM;
  std::string PLXANT_T_UOM;
  double DHVLDP1 = kPropertyNotGiven;
  double DHVLDP2 = kPropertyNotGiven;
  double DHVLDP3 = kPropertyNotGiven;
  double DHVLDP4 = kPropertyNotGiven;
  double DHVLDP5 = kPropertyNotGiven;
  double DHVLDP6 = kPropertyNotGiven;
  double DHVLDP7 = kPropertyNotGiven;
  std::string DHVLDP_UOM;
  std::string DHVLDP_T_UOM;
  double CPSDIP1 = kPropertyNotGiven;
  double CPSDIP2 = kPropertyNotGiven;
  double CPSDIP3 = kPropertyNotGiven;
  double CPSDIP4 = kPropertyNotGiven;
  double CPSDIP5 = kPropertyNotGiven;
  double CPSDIP6 = kPropertyNotGiven;
  double CPSDIP7 = kPropertyNotGiven;
  std::string CPSDIP_UOM;
  std::string CPSDIP_T_UOM;
  double CPLDIP1 = kPropertyNotGiven;
  double CPLDIP2 = kPropertyNotGiven;
  double CPLDIP3 = kPropertyNotGiven;
  double CPLDIP4 = kPropertyNotGiven;
  double CPLDIP5 = kPropertyNotGiven;
  double CPLDIP6 = kPropertyNotGiven;
  double CPLDIP7 = kPropertyNotGiven;
  std::string CPLDIP_UOM;
  std::string CPLDIP_T_UOM;
  double CPIGDP1 = kPropertyNotGiven;
  double CPIGDP2 = kPropertyNotGiven;
  double CPIGDP3 = kPropertyNotGiven;
  double CPIGDP4 = kPropertyNotGiven;
  double CPIGDP5 = kPropertyNotGiven;
  double CPIGDP6 = kPropertyNotGiven;
  double CPIGDP7 = kPropertyNotGiven;
  std::string CPIGDP_UOM;
  std::string CPIGDP_T_UOM;
  double Param438 = kPropertyNotGiven;
  double Param439 = kPropertyNotGiven;
  double Param440 = kPropertyNotGiven;
  double Param441 = kPropertyNotGiven;
  double Param442 = kPropertyNotGiven;
  double Param443 = kPropertyNotGiven;
  double Param444 = kPropertyNotGiven;
  double WATSOL1 = kPropertyNotGiven;
  double WATSOL2 = kPropertyNotGiven;
  double WATSOL3 = kPropertyNotGiven;
  double WATSOL4 = kPropertyNotGiven;
  double WATSOL5 = kPropertyNotGiven;
  std::string WATSOL_T_UOM;
  double Param451 = kPropertyNotGiven;
  double Param452 = kPropertyNotGiven;
  double Param453 = kPropertyNotGiven;
  std::string Param454;
  double Param455 = kPropertyNotGiven;
  double Param456 = kPropertyNotGiven;
  double Param457 = kPropertyNotGiven;
  std::string Param458;
  double VSPOLY1 = kPropertyNotGiven;
  double VSPOLY2 = kPropertyNotGiven;
  double VSPOLY3 = kPropertyNotGiven;
  double VSPOLY4 = kPropertyNotGiven;
  double VSPOLY5 = kPropertyNotGiven;
  double VSPOLY6 = kPropertyNotGiven;
  double VSPOLY7 = kPropertyNotGiven;
  std::string VSPOLY_UOM;
  std::string VSPOLY_T_UOM;
  double CPSPO1_1 = kPropertyNotGiven;
  double CPSPO1_2 = kPropertyNotGiven;
  double CPSPO1_3 = kPropertyNotGiven;
  double CPSPO1_4 = kPropertyNotGiven;
  double CPSPO1_5 = kPropertyNotGiven;
  double CPSPO1_6 = kPropertyNotGiven;
  double CPSPO1_7 = kPropertyNotGiven;
  double CPSPO1_8 = kPropertyNotGiven;
  std::string CPSPO1_UOM;
  std::string CPSPO1_T_UOM;
  double PSANT1 = kPropertyNotGiven;
  double PSANT2 = kPropertyNotGiven;
  double PSANT3 = kPropertyNotGiven;
  double PSANT4 = kPropertyNotGiven;
  double PSANT5 = kPropertyNotGiven;
  std::string PSANT_P_UOM;
  std::string PSANT_T_UOM;
  double CPIG1 = kPropertyNotGiven;
  double CPIG2 = kPropertyNotGiven;
  double CPIG3 = kPropertyNotGiven;
  double CPIG4 = kPropertyNotGiven;
  double CPIG5 = kPropertyNotGiven;
  double CPIG6 = kPropertyNotGiven;
  double CPIG7 = kPropertyNotGiven;
  double CPIG8 = kPropertyNotGiven;
  double CPIG9 = kPropertyNotGiven;
  double CPIG10 = kPropertyNotGiven;
  double CPIG11 = kPropertyNotGiven;
  std::string CPIG_UOM;
  std::string CPIG_T_UOM;
  double DHVLWT1 = kPropertyNotGiven;
  double DHVLWT2 = kPropertyNotGiven;
  double DHVLWT3 = kPropertyNotGiven;
  double DHVLWT4 = kPropertyNotGiven;
  double DHVLWT5 = kPropertyNotGiven;
  std::string DHVLWT_UOM;
  std::string DHVLWT_T_UOM;
};

// The rows of the values, in the order they are read, written and deleted.
const std::vector<PropertyField<ThermoValues>>& thermoFields();

class CVNThermoPropSubClass : public PropertyRecord<ThermoValues, thermoFields> {};

class CVNThermoPropertiesSet : public PropertyFacade<CVNThermoPropertiesSet, CVNThermoPropSubClass, ThermoValues> {
 public:
  long MaterialID = 0;
  // Kept by the facade alone: no record holds them and no operation uses them.
  std::int32_t spareValue = 0;
  std::string spareText;

  CVNThermoPropertiesSet(const CVNThermoPropertiesSet&) = default;
  CVNThermoPropertiesSet& operator=(const CVNThermoPropertiesSet&) = default;

  // `molecularWeight` (kg/kmol) serves every record.
  void ConvertUserToInternalUnits(double molecularWeight);

 protected:
  explicit CVNThermoPropertiesSet(dao::Database* = nullptr) {}
  ~CVNThermoPropertiesSet() = default;

 private:
  friend class PropertyFacade<CVNThermoPropertiesSet, CVNThermoPropSubClass, ThermoValues>;
  friend struct std::default_delete<CVNThermoPropertiesSet>;
};

}  // namespace bw
