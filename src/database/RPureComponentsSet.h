/*
 * Maps one component's property data between named database columns and the members of a plain
 * struct. The table name and the column list are static, so code built on the struct can reach
 * both without a row object. The values themselves travel through the members, which start at zero
 * or empty. The set class has an empty body, so opening, moving and closing are all inherited from
 * its base template.
 */
#pragma once
// The run's [PureComponents] rows in the results database.
// One row per pure component or pseudocomponent of the run with its property data; the nine
// [PLXANT(i)] are the extended Antoine coefficients in the units of the two UOM columns.
// Local: built by its writer for one call; CloseSet closes it.

#include <span>
#include <string>

#include "database/ResultsTableSet.h"

namespace bw {

struct PureComponentsRow {
  static constexpr char kTable[] = "[PureComponents]";
  static std::span<const ResultsColumn<PureComponentsRow>> columns() {
    using R = PureComponentsRow;
    // Built once, on the first call, and kept until the program ends, so the span returned below
    // stays valid. The entries hold pointers to members rather than values, which lets one list
    // serve every row object. The brackets are needed for names such as [PLXANT(1)], whose
    // parentheses would otherwise be read as SQL syntax.
    static const ResultsColumn<R> list[] = {
        {"[MaterialID]", &R::m_MaterialID},
        {"[MaterialName]", &R::m_MaterialName},
        {"[MolecularWeight]", &R::m_MolecularWeight, kRounded},
        {"[BOD]", &R::m_BOD, kRounded},
        {"[BODUOM]", &R::m_BODUOM},
        {"[COD]", &R::m_COD, kRounded},
        {"[CODUOM]", &R::m_CODUOM},
        {"[ThOD]", &R::m_ThOD, kRounded},
        {"[ThODUOM]", &R::m_ThODUOM},
        {"[TOC]", &R::m_TOC, kRounded},
        {"[TOCUOM]", &R::m_TOCUOM},
        {"[Nitrogen]", &R::m_Nitrogen, kRounded},
        {"[NitrogenUOM]", &R::m_NitrogenUOM},
        {"[BTUContent]", &R::m_BTUContent, kRounded},
        {"[BTUContentUOM]", &R::m_BTUContentUOM},
        {"[PLXANT(1)]", &R::m_PLXANT1},
        {"[PLXANT(2)]", &R::m_PLXANT2},
        {"[PLXANT(3)]", &R::m_PLXANT3},
        {"[PLXANT(4)]", &R::m_PLXANT4},
        {"[PLXANT(5)]", &R::m_PLXANT5},
        {"[PLXANT(6)]", &R::m_PLXANT6},
        {"[PLXANT(7)]", &R::m_PLXANT7},
        {"[PLXANT(8)]", &R::m_PLXANT8},
        {"[PLXANT(9)]", &R::m_PLXANT9},
        {"[PLXANT_P_UOM]", &R::m_PLXANT_P_UOM},
        {"[PLXANT_T_UOM]", &R::m_PLXANT_T_UOM},
        {"[Regulatory1]", &R::m_Regulatory1},
        {"[Regulatory2]", &R::m_Regulatory2},
        {"[Regulatory3]", &R::m_Regulatory3},
        {"[Regulatory4]", &R::m_Regulatory4},
        {"[Regulatory5]", &R::m_Regulatory5},
        {"[Regulatory6]", &R::m_Regulatory6},
        {"[Regulatory7]", &R::m_Regulatory7},
        {"[Regulatory8]", &R::m_Regulatory8},
        {"[Regulatory9]", &R::m_Regulatory9},
        {"[Regulatory10]", &R::m_Regulatory10},
    };
    return list;
  }

  long m_MaterialID = 0;
  std::string m_MaterialName;
  double m_MolecularWeight = 0.0;
  // From here to the BTU content each value has its own UOM text. A writer that changes the unit
  // of a value must change that text too, as nothing in the struct links the two.
  double m_BOD = 0.0;
  std::string m_BODUOM;
  double m_COD = 0.0;
  std::string m_CODUOM;
  double m_ThOD = 0.0;
  std::string m_ThODUOM;
  double m_TOC = 0.0;
  std::string m_TOCUOM;
  double m_Nitrogen = 0.0;
  std::string m_NitrogenUOM;
  double m_BTUContent = 0.0;
  std::string m_BTUContentUOM;
  // The nine coefficients are listed without kRounded, unlike the other seven doubles of the row.
  // An Antoine equation yields the logarithm of the pressure, so a small shift in a coefficient
  // turns into a factor on the pressure.
  double m_PLXANT1 = 0.0;
  double m_PLXANT2 = 0.0;
  double m_PLXANT3 = 0.0;
  double m_PLXANT4 = 0.0;
  double m_PLXANT5 = 0.0;
  double m_PLXANT6 = 0.0;
  double m_PLXANT7 = 0.0;
  double m_PLXANT8 = 0.0;
  double m_PLXANT9 = 0.0;
  std::string m_PLXANT_P_UOM;
  std::string m_PLXANT_T_UOM;
  std::string m_Regulatory1;
  std::string m_Regulatory2;
  std::string m_Regulatory3;
  std::string m_Regulatory4;
  std::string m_Regulatory5;
  std::string m_Regulatory6;
  std::string m_Regulatory7;
  std::string m_Regulatory8;
  std::string m_Regulatory9;
  std::string m_Regulatory10;
};

class CRPureComponentsSet : public ResultsTableSet<PureComponentsRow, CDaoResultsRecordset> {};

}  // namespace bw
