#pragma once
// Packaging materials (the containers a filling operation puts product into) and their
// named properties, read from a database file the caller names (the equipment database).
// Each set opens that file itself; an open set re-queries for the new id.

#include <string>

#include "database/EngineRecordset.h"

namespace bw {

class CPackagingMaterialSet : public EngineRecordset {
 public:
  long m_ActualPackagingMaterialID = 0;
  long m_PackagingMaterialClassID = 0;
  std::string m_PackagingMaterialName;
  std::string m_CompanyCode;
  std::string m_Manufacturer;
  std::string m_SerialNumber;
  std::string m_ModelNumber;
  std::string m_Description;
  std::string m_ClassName;
  long m_pActualPackagingMaterialID = 0;  // parameter

  std::string GetDefaultSQL() const override { return "[QryActualPackagingMaterial]"; }
  void DoFieldExchange(dao::FieldExchange& fx) override;
  // False also when the file holds no such packaging material (the set is then open at its end).
  bool OpenSet(long id, const std::string& dbPath);
};

class CPackagingMaterialPropertySet : public EngineRecordset {
 public:
  long m_ActualPackagingMaterialID = 0;
  long m_PackagingMaterialPropertyID = 0;
  std::string m_PropertyName;
  double m_DoubleValue = 0;  // in ValueUOM
  std::string m_ValueUOM;
  std::string m_TextValue;
  long m_pActualPackagingMaterialID = 0;  // parameter

  std::string GetDefaultSQL() const override { return "[QryActualPackagingMaterialProperty]"; }
  void DoFieldExchange(dao::FieldExchange& fx) override;
  bool OpenSet(long id, const std::string& dbPath);
};

}  // namespace bw
