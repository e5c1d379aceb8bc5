#pragma once
// Recordsets of the catalog equipment database (getCatEquipDBPath): the catalog items that a
// unit of a class can be replaced by, and their named properties. The catalog is reference
// data: these sets open it read-only, so an edit through them fails. While open, a set
// re-queries for a new key.

#include <string>

#include "database/EngineRecordset.h"

namespace bw {

// The columns of a catalog item, shared by the two item sets.
class CatalogEquipmentColumns : public EngineRecordset {
 public:
  long m_CatalogEquipmentID = 0;
  long m_EquipmentClassID = 0;
  std::string m_CatalogEquipmentName;
  std::string m_Manufacturer;
  std::string m_SerialNumber;
  std::string m_ModelNumber;
  std::string m_Description;
  std::string m_SafetyNote;

 protected:
  void exchangeColumns(dao::FieldExchange& fx);
  bool openCatalog(const SetParams& setParams);
};

// One catalog item, opened through the stored query "QryCatalogEquipment".
class CCatalogEquipmentUnitSet : public CatalogEquipmentColumns {
 public:
  long m_pEquipmentID = 0;

  std::string GetDefaultSQL() const override { return "[QryCatalogEquipment]"; }
  void DoFieldExchange(dao::FieldExchange& fx) override;
  bool OpenSet(long catalogEquipmentID);
};

// The catalog items of one class ([QryCatalogEquipmentInClass]).
class CCatalogEquipmentInClassSet : public CatalogEquipmentColumns {
 public:
  long m_pClassID = 0;

  std::string GetDefaultSQL() const override { return "[QryCatalogEquipmentInClass]"; }
  void DoFieldExchange(dao::FieldExchange& fx) override;
  bool OpenSet(long classID);
};

// The named properties of one catalog item ([QryCatalogEquipmentProperty]), in the order entered.
class CCatalogEquipmentPropertySet : public EngineRecordset {
 public:
  long m_CatalogEquipmentID = 0;
  long m_EquipmentPropertyID = 0;
  std::string m_PropertyName;
  double m_DoubleValue = 0;
  std::string m_ValueUOM;
  std::string m_TextValue;
  long m_pEquipmentID = 0;

  std::string GetDefaultSQL() const override { return "[QryCatalogEquipmentProperty]"; }
  void DoFieldExchange(dao::FieldExchange& fx) override;
  bool OpenSet(long catalogEquipmentID);
  // DoubleValue from ValueUOM to internal units; a null value stays null.
  void ConvertToInternalUnits();
};

}  // namespace bw
