#pragma once
// Cost tables of the project database: labour grades with their cost per time, and
// stream categories with their disposal cost (a currency per basis, the basis after "/").

#include <string>

#include "database/EngineRecordset.h"

namespace bw {

// One labour grade; an open set re-queries for the new grade.
class CLaborCategorySet : public EngineRecordset {
 public:
  CLaborCategorySet() : EngineRecordset(NotOpenedText::Opend) {}

  long m_LaborGradeID = 0;
  std::string m_LaborGrade;
  double m_Cost = 0;  // in CostUOM
  std::string m_CostUOM;
  long m_LaborID = 0;  // parameter

  std::string GetDefaultSQL() const override { return "[QryLaborCategoryTableForLaborCategoryID]"; }
  void DoFieldExchange(dao::FieldExchange& fx) override;
  bool OpenSet(long laborID);
};

// One stream category, or all of them with -1. An open set keeps its rows.
class CStreamCategorySet : public EngineRecordset {
 public:
  CStreamCategorySet() : EngineRecordset(NotOpenedText::Opend) {}

  long m_StreamCategoryID = 0;
  std::string m_StreamCategory;
  double m_DisposalCost = 0;
  std::string m_DisposalCostUOM;
  long m_CatID = 0;  // parameter

  std::string GetDefaultSQL() const override { return "[QryStreamCategoryTableForStreamCategoryID]"; }
  void DoFieldExchange(dao::FieldExchange& fx) override;
  bool OpenSet(long categoryID);
};

}  // namespace bw
