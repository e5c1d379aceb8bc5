#pragma once
// The master rows of materials (name, identifiers, codes, availability conditions, cost),
// through the query of the databank the last OpenSet named: -1 lists every material, an id
// gives its row. One process-wide set with its own connection; it requeries while it stays
// open on the same file. Contents reach it through ICMaterialCommonSet for CAS numbers.

#include <memory>
#include <string>

#include "foundation/neighbours.h"
#include "properties/MaterialRecordset.h"

namespace bw {

class CMaterialCommonSet : public MaterialRecordset, public ICMaterialCommonSet {
 public:
  // The arguments are not used.
  static CMaterialCommonSet* Instance(dao::Database* = nullptr, long = -1, const std::string& = {},
                                      const std::string& = {});
  // Closes the set and its connection and deletes the singleton.
  static void Destroy();

  CMaterialCommonSet();

  // TRUE when open on the first row of the result, which may be empty (test IsEOF); FALSE,
  // after one message, when the database or the query cannot be opened. A new databank name
  // takes effect when the set next opens afresh.
  bool OpenSet(long materialID, const std::string& dbPath, const std::string& databank) override;
  bool IsEOF() const override { return MaterialRecordset::IsEOF(); }
  void CloseSet() override { MaterialRecordset::CloseSet(); }

  std::string GetDefaultSQL() const override;
  void DoFieldExchange(dao::FieldExchange& fx) override;

  std::string getAlias() const { return m_Alias; }
  double getAvailablePressure() const { return doubleOf(m_AvailablePressure); }
  std::string getAvailablePressureUOM() const { return textOf(m_AvailablePressureUOM); }
  double getAvailableTemperature() const { return doubleOf(m_AvailableTemperature); }
  std::string getAvailableTemperatureUOM() const { return textOf(m_AvailableTemperatureUOM); }
  std::string getCASCode() const override { return textOf(m_CASCode); }
  std::string getClass() const { return textOf(m_Class); }
  std::string getComments() const { return textOf(m_Comments); }
  std::string getCompanyCode() const { return textOf(m_CompanyCode); }
  double getCost() const { return doubleOf(m_Cost); }
  std::string getCostUOM() const { return textOf(m_CostUOM); }
  std::string getDataSource() const { return textOf(m_DataSource); }
  std::string getDescription() const { return textOf(m_Description); }
  long getMaterialID() const { return longOf(m_MaterialID); }
  std::string getMaterialName() const { return textOf(m_MaterialName); }
  long getMaterialTypeID() const { return longOf(m_MaterialTypeID); }
  std::string getMSDSCode() const { return textOf(m_MSDSCode); }
  std::string getPurchasingCode() const { return textOf(m_PurchasingCode); }
  std::string getSafetyNote() const { return textOf(m_SafetyNote); }
  std::string getSAPCode() const { return textOf(m_SAPCode); }
  std::string getWhoEntered() const { return textOf(m_WhoEntered); }
  std::string getRuntimeParamLookup() const { return textOf(m_RuntimeParamLookup); }

  void setAlias(std::string v) { setText(m_Alias, v); }
  void setAvailablePressure(double v) { setDouble(m_AvailablePressure, v); }
  void setAvailablePressureUOM(std::string v) { setText(m_AvailablePressureUOM, v); }
  void setAvailableTemperature(double v) { setDouble(m_AvailableTemperature, v); }
  void setAvailableTemperatureUOM(std::string v) { setText(m_AvailableTemperatureUOM, v); }
  void setCASCode(std::string v) { setText(m_CASCode, v); }
  void setClass(std::string v) { setText(m_Class, v); }
  void setComments(std::string v) { setText(m_Comments, v); }
  void setCompanyCode(std::string v) { setText(m_CompanyCode, v); }
  void setCost(double v) { setDouble(m_Cost, v); }
  void setCostUOM(std::string v) { setText(m_CostUOM, v); }
  void setDataSource(std::string v) { setText(m_DataSource, v); }
  void setDescription(std::string v) { setText(m_Description, v); }
  void setMaterialID(long v) { setLong(m_MaterialID, v); }
  void setMaterialName(std::string v) { setText(m_MaterialName, v); }
  void setMaterialTypeID(long v) { setLong(m_MaterialTypeID, v); }
  void setMSDSCode(std::string v) { setText(m_MSDSCode, v); }
  void setPurchasingCode(std::string v) { setText(m_PurchasingCode, v); }
  void setSafetyNote(std::string v) { setText(m_SafetyNote, v); }
  void setSAPCode(std::string v) { setText(m_SAPCode, v); }
  void setWhoEntered(std::string v) { setText(m_WhoEntered, v); }
  void setRuntimeParamLookup(std::string v) { setText(m_RuntimeParamLookup, v); }

  // Bound columns, in field-exchange order, and the parameter.
  std::string m_Alias;
  double m_AvailablePressure = 1e35;
  std::string m_AvailablePressureUOM;
  double m_AvailableTemperature = 1e35;
  std::string m_AvailableTemperatureUOM;
  std::string m_CASCode;
  std::string m_Class;
  std::string m_Comments;
  std::string m_CompanyCode;
  double m_Cost = 1e35;
  std::string m_CostUOM;
  std::string m_DataSource;
  std::string m_Description;
  long m_MaterialID = -999999999;
  std::string m_MaterialName;
  long m_MaterialTypeID = -999999999;
  std::string m_MSDSCode;
  std::string m_PurchasingCode;
  std::string m_SafetyNote;
  std::string m_SAPCode;
  std::string m_WhoEntered;
  std::string m_RuntimeParamLookup;
  long m_pMaterialID = 0;

 protected:
  bool singletonExists() const override;
};

}  // namespace bw
