#pragma once
// The materials themselves, one record per material: the columns of its master row, its
// class text ("PureComp", "Mixture", "Cell", "Utility", "Pseudocomponent" for the kinds 1 to
// 5) and sixteen of its property rows: texts 3 and 30, the regulatory categories 1 to 10
// (properties 4 to 13), the numbers 466, 467 and 468 (the last two with units) and the whole
// number 22 with its unit.
//
// The path given to OpenSet chooses the database whose master rows list the materials; every
// value of a material is read from the project's materials database. Update writes the master
// row and the property rows in one transaction. FindFirst finds a material by one master
// column equal to a value, bound as a value.

#include <cstdint>
#include <string>

#include "platform/dao/Value.h"
#include "properties/PropertyFacade.h"

namespace bw {

struct MaterialValues {
  std::string Alias;
  double AvailablePressure = kPropertyNotGiven;
  double AvailableTemperature = kPropertyNotGiven;
  std::string Class;
  double Cost = kPropertyNotGiven;
  std::string CostUOM;
  std::string DataSource;
  std::string Description;
  long MaterialID = 0;
  std::string MaterialName;
  std::string MaterialClass;
  std::string Property30;
  std::string AvailablePressureUOM;
  std::string SafetyNote;
  std::string AvailableTemperatureUOM;
  std::string WhoEntered;
  std::string CASCode;
  double Property467 = kPropertyNotGiven;
  std::string Property467UOM;
  std::string Comments;
  std::string CompanyCode;
  std::string MSDSCode;
  double Property466 = kPropertyNotGiven;
  std::string PurchasingCode;
  std::string Regulatory1;
  std::string Regulatory2;
  std::string Regulatory3;
  std::string Regulatory4;
  std::string Regulatory5;
  std::string SAPCode;
  std::string Property3;
  std::string Property22UOM;
  long Property22 = 0;
  double Property468 = kPropertyNotGiven;
  std::string Property468UOM;
  std::string Regulatory10;
  std::string Regulatory6;
  std::string Regulatory7;
  std::string Regulatory8;
  std::string Regulatory9;
};

// The master columns a material can be found by.
enum class MaterialColumn {
  Alias,
  AvailablePressure,
  AvailablePressureUOM,
  AvailableTemperature,
  AvailableTemperatureUOM,
  CASCode,
  Class,
  Comments,
  CompanyCode,
  Cost,
  CostUOM,
  DataSource,
  Description,
  MaterialID,
  MaterialName,
  MaterialTypeID,
  MSDSCode,
  PurchasingCode,
  SafetyNote,
  SAPCode,
  WhoEntered,
};

// The first material whose `column` equals `value` (texts exactly, case counting).
struct MaterialCriterion {
  MaterialColumn column = MaterialColumn::MaterialName;
  dao::Value value;
};

class CMaterialSetSubClass : public MaterialValues {
 public:
  virtual ~CMaterialSetSubClass() = default;

  std::int32_t spareValue = 0;

  bool readFromDatabase(long materialID, const std::string& dbPath);
  void writeToDatabase(const std::string& editMode);
  void deleteFromDatabase(long materialID);
  // A record of the material the criterion finds in the project's materials database;
  // MaterialID 0 when none.
  CMaterialSetSubClass findInDatabase(const MaterialCriterion& criterion);
  // Cost and Property468 with these two numbers (kg/kmol, kmol/m3).
  void convertToInternalUnits(double molecularWeight, double molarDensity);
  // AvailableTemperature and AvailablePressure.
  void convertConditionsToInternalUnits();
};

class CMaterialSet : public PropertyFacade<CMaterialSet, CMaterialSetSubClass, MaterialValues> {
 public:
  std::int32_t spareValue = 0;

  CMaterialSet(const CMaterialSet&) = default;
  CMaterialSet& operator=(const CMaterialSet&) = default;

  // Lists the materials of the database at `dbPath` ("" for the project's materials database)
  // for `materialID` (-1: all); true when one or more were listed and read.
  bool OpenSet(long materialID, const std::string& dbPath);
  // The class text of `materialID` as OpenSet(materialID, "") would load it ("" for another
  // kind), read from its master row alone, without its sixteen property rows; false when
  // the project's materials database lists no such material.
  static bool readMaterialClass(long materialID, std::string& materialClass);
  // Makes the loaded record of the material the criterion finds current. False when the
  // database has no such material; true, with nothing changed, when it has one that is not
  // loaded.
  bool FindFirst(const MaterialCriterion& criterion);
  // The availability conditions of every record.
  void ConvertUserToInternalUnits();
  // Cost and Property468 of every record, with these two numbers for all.
  void ConvertUserToInternalUnits(double molecularWeight, double molarDensity);

 protected:
  explicit CMaterialSet(dao::Database* = nullptr) {}
  ~CMaterialSet() = default;

 private:
  friend class PropertyFacade<CMaterialSet, CMaterialSetSubClass, MaterialValues>;
  friend struct std::default_delete<CMaterialSet>;
  // Materials have no SetFieldNull.
  using PropertyFacade::SetFieldNull;

  void copyExtrasFrom(const CMaterialSetSubClass& record) { spareValue = record.spareValue; }
  void copyExtrasTo(CMaterialSetSubClass& record) const { record.spareValue = spareValue; }
};

}  // namespace bw
