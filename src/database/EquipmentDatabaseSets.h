#pragma once
// Recordsets of the equipment database (getEquipDBPath): the plant's units, their classes,
// named properties, pools and associated units, and the classes' drop-down texts. Each set
// opens the file itself and owns its connection until CloseSet.
//
// Several sets ignore a new key while they are open (CActualEquipmentUnitSet,
// CActualEquipmentPropertySet, CEquipmentClassSet, CAssociatedEquipmentSet,
// CEquipmentPoolSet): their users close them between keys.

#include <string>

#include "database/EngineRecordset.h"

namespace bw {

// The bound double `value` of the current row of `set`, from `unit` to internal units;
// `ifNull` when the column is null or the set is not open.
double fieldToInternalUnits(const dao::Recordset& set, const double& value, const std::string& unit, double ifNull);

// One row per actual unit ([QryActualEquipment]); -1 lists every unit. Design limits are in
// the row's units until ConvertToInternalUnits.
class CActualEquipmentUnitSet : public EngineRecordset {
 public:
  long m_ActualEquipmentID = 0;
  long m_EquipmentClassID = 0;
  long m_PlantID = 0;
  long m_AreaID = 0;
  long m_FactoryID = 0;
  long m_BuildingID = 0;
  std::string m_Manufacturer;
  std::string m_SerialNumber;
  std::string m_ModelNumber;
  std::string m_Description;
  std::string m_SafetyNote;
  std::string m_VNTag;
  std::string m_Comments;
  std::string m_CompanyCode;
  bool m_Pool = false;
  std::string m_PressureUOM;
  std::string m_SAPNumber;
  double m_MaximumDesignPressure = 0;
  double m_MaximumDesignTemperature = 0;
  double m_MinimumDesignPressure = 0;
  double m_MinimumDesignTemperature = 0;
  std::string m_TemperatureUOM;
  long m_pEquipmentID = 0;

  std::string GetDefaultSQL() const override { return "[QryActualEquipment]"; }
  void DoFieldExchange(dao::FieldExchange& fx) override;
  // While open it answers true and stays on its unit: close it before asking for another.
  bool OpenSet(long equipmentID);
  // The design limits in Pa and K; a null limit becomes 1e35.
  void ConvertToInternalUnits();
};

// The named properties of one unit ([QryActualEquipmentProperty]), in the order entered.
class CActualEquipmentPropertySet : public EngineRecordset {
 public:
  long m_ActualEquipmentID = 0;
  long m_EquipmentPropertyID = 0;
  std::string m_PropertyName;
  std::string m_ValueUOM;
  double m_DoubleValue = 0;
  std::string m_TextValue;
  long m_pEquipmentID = 0;

  std::string GetDefaultSQL() const override { return "[QryActualEquipmentProperty]"; }
  void DoFieldExchange(dao::FieldExchange& fx) override;
  // While open it answers true and keeps its unit.
  bool OpenSet(long equipmentID);
  // The same on a connection to the equipment database that the caller holds open (a
  // unit row's), saving a connection of its own; null opens as OpenSet(equipmentID).
  bool OpenSet(long equipmentID, dao::Database* equipmentDatabase);
  // DoubleValue from ValueUOM to internal units; a null value stays null.
  void ConvertToInternalUnits();
};

// The columns that list a unit of the plant, shared by the sets that list several units.
class PlantUnitColumns : public EngineRecordset {
 public:
  long m_ActualEquipmentID = 0;
  long m_EquipmentClassID = 0;
  long m_PlantID = 0;
  long m_AreaID = 0;
  long m_FactoryID = 0;
  long m_BuildingID = 0;
  std::string m_VNTag;
  std::string m_Manufacturer;
  std::string m_SerialNumber;
  std::string m_ModelNumber;
  std::string m_Description;
  std::string m_SafetyNote;

 protected:
  void exchangeColumns(dao::FieldExchange& fx);
};

// The units of one class in one facility ([QryActualEquipmentInFacilityClass]).
class CActualEquipmentInClassSet : public PlantUnitColumns {
 public:
  std::string m_CompanyCode;
  std::string m_Comments;
  std::string m_SAPNumber;
  long m_pClassID = 0;
  long m_pFacilityID = 0;

  std::string GetDefaultSQL() const override { return "[QryActualEquipmentInFacilityClass]"; }
  void DoFieldExchange(dao::FieldExchange& fx) override;
  // Re-queries for new keys while open.
  bool OpenSet(long facilityID, long classID);
};

// The units associated with one unit, in the order entered ("QryAssociatedEquipment").
class CAssociatedEquipmentSet : public EngineRecordset {
 public:
  long m_AssociatedEquipmentID = 0;
  long m_pActualEquipmentID = 0;

  std::string GetDefaultSQL() const override { return "[QryAssociatedEquipmentForEquipmentID]"; }
  void DoFieldExchange(dao::FieldExchange& fx) override;
  // While open it answers true and keeps its unit.
  bool OpenSet(long equipmentID);
};

// One equipment class ([QryEquipmentClass]).
class CEquipmentClassSet : public EngineRecordset {
 public:
  long m_EquipmentClassID = 0;
  std::string m_ClassName;
  std::string m_EquipmentType;
  std::string m_CapacitySizingBasis;
  std::string m_Description;
  double m_BaseCapacity = 0;
  double m_BaseCost = 0;
  long m_BaseYear = 0;
  double m_CostExponent = 0;
  std::string m_BaseCapacityUOM;
  std::string m_BaseCostUOM;
  long m_pEquipmentClassID = 0;

  std::string GetDefaultSQL() const override { return "[QryEquipmentClass]"; }
  void DoFieldExchange(dao::FieldExchange& fx) override;
  // While open it answers true and keeps its class.
  bool OpenSet(long equipmentClassID);
  // The same on a connection to the equipment database that the caller holds open.
  bool OpenSet(long equipmentClassID, dao::Database* equipmentDatabase);
};

// Members of equipment pools ([EquipmentPool]).
class CEquipmentPoolSet : public EngineRecordset {
 public:
  long m_EquipmentPoolID = 0;
  long m_EquipmentID = 0;

  std::string GetDefaultSQL() const override { return "[EquipmentPool]"; }
  void DoFieldExchange(dao::FieldExchange& fx) override;
  // kind "Pool" (ignoring case): the members of pool id; any other kind: the pools that
  // hold unit id. While open it answers true and keeps its rows.
  bool OpenSet(long id, const std::string& kind);
};

// The units of one plant ([QryPlantEquipment]).
class CPlantEquipmentUnitSet : public PlantUnitColumns {
 public:
  long m_pPlantID = 0;

  std::string GetDefaultSQL() const override { return "[QryPlantEquipment]"; }
  void DoFieldExchange(dao::FieldExchange& fx) override;
  // Re-queries for a new plant while open.
  bool OpenSet(long plantID);
};

// The texts of the classes' custom drop-down lists, by DropDownCategory; class -1 lists
// every class.
class CCustomEquipmentDropDownSet : public EngineRecordset {
 public:
  long m_EquipClassID = 0;
  std::string m_DropDownCategory;
  std::string m_Description1;
  std::string m_Description2;
  long m_pEquipmentClassID = 0;

  std::string GetDefaultSQL() const override;
  void DoFieldExchange(dao::FieldExchange& fx) override;
  // Always opens the equipment database afresh.
  bool OpenSet(long equipmentClassID);
  // The path of the database it opened.
  std::string getDatabasePath() const { return m_strDatabasePath; }

 private:
  std::string m_strDatabasePath;
};

// One named property of one unit or catalog item ([QryEquipmentProperty]) in the database
// at the path the caller gives: the equipment database or the catalog equipment database.
class CEquipmentPropertySet : public EngineRecordset {
 public:
  double m_DoubleValue = 0;
  std::string m_ValueUOM;
  std::string m_TextValue;
  long m_pEquipmentID = 0;
  std::string m_pPropertyName;

  std::string GetDefaultSQL() const override { return "[QryEquipmentProperty]"; }
  void DoFieldExchange(dao::FieldExchange& fx) override;
  // Re-queries for new keys on the same file while open.
  bool OpenSet(long equipmentID, const std::string& propertyName, const std::string& dbPath);
};

}  // namespace bw
