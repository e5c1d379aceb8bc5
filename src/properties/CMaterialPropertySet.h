#pragma once
// The property values of materials, one row per MaterialID and MaterialPropertyID, in the
// table of the databank the last OpenSet named. The set opens as a table and each lookup is
// a seek on the primary key; it keeps its own connection between lookups.

#include <memory>
#include <string>

#include "properties/MaterialRecordset.h"

namespace bw {

class CMaterialPropertySet : public MaterialRecordset {
 public:
  // The argument is not used.
  static CMaterialPropertySet* Instance(dao::Database* = nullptr);
  static void Destroy();

  CMaterialPropertySet();

  // Positions on the row of the two ids: TRUE when it exists, or at once (unpositioned) when
  // either id is -1; FALSE without a message when the row does not exist; FALSE after one
  // message when the database or the table cannot be opened.
  bool OpenSet(long materialID, long materialPropertyID, const std::string& dbPath, const std::string& databank);
  // Deletes every row of the material from the database's own table; a set never opened
  // connects to the project's materials database first. FALSE after a message on failure.
  bool deleteMaterialProperties(long materialID);

  // OpenSet with the two ids (project database, own rows), the value, CloseSet; 1e35 or
  // -999999999 when there is no such row.
  double getDoubleValueFor(long materialID, long propertyID);
  long getIntegerValueFor(long materialID, long propertyID);

  std::string GetDefaultSQL() const override;
  void DoFieldExchange(dao::FieldExchange& fx) override;

  double getDoubleValue() const { return doubleOf(m_DoubleValue); }
  long getIntegerValue() const { return longOf(m_IntegerValue); }
  long getMaterialID() const { return longOf(m_MaterialID); }
  long getMaterialPropertyID() const { return longOf(m_MaterialPropertyID); }
  std::string getTextValue() const { return textOf(m_TextValue); }
  std::string getValueUOM() const { return textOf(m_ValueUOM); }
  void setDoubleValue(double v) { setDouble(m_DoubleValue, v); }
  void setIntegerValue(long v) { setLong(m_IntegerValue, v); }
  void setMaterialID(long v) { setLong(m_MaterialID, v); }
  void setMaterialPropertyID(long v) { setLong(m_MaterialPropertyID, v); }
  void setTextValue(std::string v) { setText(m_TextValue, v); }
  void setValueUOM(std::string v) { setText(m_ValueUOM, v); }

  long m_MaterialID = -999999999;
  long m_MaterialPropertyID = -999999999;
  double m_DoubleValue = 1e35;
  std::string m_ValueUOM;
  std::string m_TextValue;
  long m_IntegerValue = -999999999;

 protected:
  bool singletonExists() const override;

 private:
  bool position(long materialID, long materialPropertyID);
};

}  // namespace bw
