/*
 * Ties each member of ThermoValues to the number of the property row that holds it, in one table,
 * and starts the conversion of the records built on it. The record class takes thermoFields as a
 * template argument, so the table entries decide which row a value comes from and goes back to.
 * ConvertUserToInternalUnits hands each record the molecular weight, and the record applies the
 * conversions and defaults listed here. A new value therefore needs a member in ThermoValues and
 * an entry in this table.
 */
#include "properties/CVNThermoPropertiesSet.h"

namespace bw {

// In the order the facade reads, writes and deletes the rows, with the defaults and
// conversions of ConvertUserToInternalUnits.
const std::vector<PropertyField<ThermoValues>>& thermoFields() {
  using V = ThermoValues;
  // A run of numbers is given by its first row, and its members take the following rows in order:
  // the seven DNLDIP members from 119 fill rows 119 to 125, so their unit texts are 126 and 127.
  // Leaving out or swapping a member would shift values to the wrong rows. Defaults are matched by
  // position too, and kPropertyNotGiven there means no default: PLXANT1 and PLXANT2 have none,
  // PLXANT3 to PLXANT8 get 0 and PLXANT9 gets 1000. CPIG lists eight defaults for eleven members,
  // so CPIG9 to CPIG11 have none. Runs without a default list, such as DNSDIP, are only stored.
  static const std::vector<PropertyField<V>> fields =
      PropertyFieldTable<V>()
          .numberWithUnit(71, &V::Constant71, &V::Constant71UOM, Conversion::ByMolecularWeight)
          .numberWithUnit(113, &V::Constant113, &V::Constant113UOM, Conversion::ByMolecularWeight)
          .numberWithUnit(114, &V::Constant114, &V::Constant114UOM, Conversion::ByMolecularWeight)
          .number(116, &V::Constant116)
          .numberWithUnit(137, &V::Constant137, &V::Constant137UOM, Conversion::Plain)
          .numberWithUnit(149, &V::Constant149, &V::Constant149UOM, Conversion::ByMolecularWeight)
          .numbers(408, {&V::Param408, &V::Param409, &V::Param410, &V::Param411, &V::Param412, &V::Param413,
                         &V::Param414, &V::Param415, &V::Param416, &V::Param417, &V::Param418, &V::Param419})
          .numbers(420, {&V::DNSDIP1, &V::DNSDIP2, &V::DNSDIP3, &V::DNSDIP4, &V::DNSDIP5, &V::DNSDIP6, &V::DNSDIP7})
          .unit(427, &V::DNSDIP_UOM)
          .unit(428, &V::DNSDIP_T_UOM)
          .numbers(119, {&V::DNLDIP1, &V::DNLDIP2, &V::DNLDIP3, &V::DNLDIP4, &V::DNLDIP5, &V::DNLDIP6, &V::DNLDIP7},
                   {kPropertyNotGiven, 0, kPropertyNotGiven, 0, 0, 0, 1000})
          .unit(126, &V::DNLDIP_UOM, "kg/Cubic m")
          .unit(127, &V::DNLDIP_T_UOM, "K")
          .numbers(138,
                   {&V::PLXANT1, &V::PLXANT2, &V::PLXANT3, &V::PLXANT4, &V::PLXANT5, &V::PLXANT6, &V::PLXANT7,
                    &V::PLXANT8, &V::PLXANT9},
                   {kPropertyNotGiven, kPropertyNotGiven, 0, 0, 0, 0, 0, 0, 1000})
          .unit(147, &V::PLXANT_P_UOM, "Pa")
          .unit(148, &V::PLXANT_T_UOM, "K")
          .numbers(150, {&V::DHVLDP1, &V::DHVLDP2, &V::DHVLDP3, &V::DHVLDP4, &V::DHVLDP5, &V::DHVLDP6, &V::DHVLDP7},
                   {kPropertyNotGiven, 0, 0, 0, 0, 0, 1000})
          .unit(157, &V::DHVLDP_UOM, "J/kmole")
          .unit(158, &V::DHVLDP_T_UOM, "K")
          .numbers(429, {&V::CPSDIP1, &V::CPSDIP2, &V::CPSDIP3, &V::CPSDIP4, &V::CPSDIP5, &V::CPSDIP6, &V::CPSDIP7})
          .unit(436, &V::CPSDIP_UOM)
          .unit(437, &V::CPSDIP_T_UOM)
          .numbers(94, {&V::CPLDIP1, &V::CPLDIP2, &V::CPLDIP3, &V::CPLDIP4, &V::CPLDIP5, &V::CPLDIP6, &V::CPLDIP7},
                   {kPropertyNotGiven, 0, 0, 0, 0, 0, 1000})
          .unit(101, &V::CPLDIP_UOM, "J/kmole-K")
          .unit(102, &V::CPLDIP_T_UOM, "K")
          .numbers(72, {&V::CPIGDP1, &V::CPIGDP2, &V::CPIGDP3, &V::CPIGDP4, &V::CPIGDP5, &V::CPIGDP6, &V::CPIGDP7},
                   {kPropertyNotGiven, 0, 0, 0, 0, 0, 1000})
          .unit(79, &V::CPIGDP_UOM, "J/kmole-K")
          .unit(80, &V::CPIGDP_T_UOM, "K")
          .numbers(438,
                   {&V::Param438, &V::Param439, &V::Param440, &V::Param441, &V::Param442, &V::Param443, &V::Param444})
          .numbers(445, {&V::WATSOL1, &V::WATSOL2, &V::WATSOL3, &V::WATSOL4, &V::WATSOL5})
          .unit(450, &V::WATSOL_T_UOM)
          .numbers(451, {&V::Param451, &V::Param452, &V::Param453})
          .unit(454, &V::Param454)
          .numbers(455, {&V::Param455, &V::Param456, &V::Param457})
          .unit(458, &V::Param458)
          .numbers(128, {&V::VSPOLY1, &V::VSPOLY2, &V::VSPOLY3, &V::VSPOLY4, &V::VSPOLY5, &V::VSPOLY6, &V::VSPOLY7},
                   {kPropertyNotGiven, 0, 0, 0, 0, 0, 1000})
          .unit(135, &V::VSPOLY_UOM, "Cubic m/kmole")
          .unit(136, &V::VSPOLY_T_UOM, "K")
          .numbers(103,
                   {&V::CPSPO1_1, &V::CPSPO1_2, &V::CPSPO1_3, &V::CPSPO1_4, &V::CPSPO1_5, &V::CPSPO1_6, &V::CPSPO1_7,
                    &V::CPSPO1_8},
                   {kPropertyNotGiven, 0, 0, 0, 0, 0, 0, 1000})
          .unit(111, &V::CPSPO1_UOM, "J/kmole-K")
          .unit(112, &V::CPSPO1_T_UOM, "K")
          .numbers(459, {&V::PSANT1, &V::PSANT2, &V::PSANT3, &V::PSANT4, &V::PSANT5})
          .unit(464, &V::PSANT_P_UOM)
          .unit(465, &V::PSANT_T_UOM)
          .numbers(81,
                   {&V::CPIG1, &V::CPIG2, &V::CPIG3, &V::CPIG4, &V::CPIG5, &V::CPIG6, &V::CPIG7, &V::CPIG8, &V::CPIG9,
                    &V::CPIG10, &V::CPIG11},
                   {kPropertyNotGiven, 0, 0, 0, 0, 0, 0, 1000})
          .unit(92, &V::CPIG_UOM, "J/kmole-K")
          .unit(93, &V::CPIG_T_UOM, "K")
          .numbers(159, {&V::DHVLWT1, &V::DHVLWT2, &V::DHVLWT3, &V::DHVLWT4, &V::DHVLWT5},
                   {kPropertyNotGiven, kPropertyNotGiven, 0.38, 0, 0})
          .unit(164, &V::DHVLWT_UOM, "J/kmole")
          .unit(165, &V::DHVLWT_T_UOM, "K")
          .fields();
  // The table is built by the first call and then shared. Being a function's static, it is ready
  // even for a caller that runs during the start-up of another source file.
  return fields;
}

// Changes the records in memory. The constants' unit texts stay as they were, so they do not show
// whether the numbers are converted already; the caller has to keep track of that.
void CVNThermoPropertiesSet::ConvertUserToInternalUnits(double molecularWeight) {
  convertRecords([molecularWeight](CVNThermoPropSubClass& record) { record.applyDefaults(molecularWeight); });
}

}  // namespace bw
