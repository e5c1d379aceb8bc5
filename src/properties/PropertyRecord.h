#pragma once
// The record of a property facade whose values are all property rows: its values, the
// material they belong to and the databank and database they were read from, with the record
// operations over the facade's table (PropertyFields.h). Writing and deleting go to the
// project's materials database, each call one transaction.
//
//   const std::vector<PropertyField<ThermoValues>>& thermoFields();
//   class CVNThermoPropSubClass : public PropertyRecord<ThermoValues, thermoFields> {};

#include <string>
#include <vector>

#include "properties/CMaterialPropertySet.h"
#include "properties/MaterialsConnection.h"
#include "properties/PropertyFields.h"

namespace bw {

template <class V, const std::vector<PropertyField<V>>& (*Fields)()>
class PropertyRecord : public V {
 public:
  virtual ~PropertyRecord() = default;

  long MaterialID = 0;
  std::string databank;
  std::string databasePath;

  // Keeps the arguments and reads the rows; false when the database failed.
  bool readFromDatabase(long materialID, const std::string& path, const std::string& bank) {
    MaterialID = materialID;
    databasePath = path;
    databank = bank;
    return readPropertySlots(propertySlots<V>(*this, Fields()), materialID, path, bank);
  }
  // Every given value into its row of MaterialID, all or nothing; throws DaoException. The
  // edit mode plays no part: a row that exists is edited, a missing one added.
  void writeToDatabase(const std::string& /*editMode*/) {
    writeMaterials(materialsWritePath(), [&] { writePropertySlots(propertySlots<V>(*this, Fields()), MaterialID); });
    CMaterialPropertySet::Instance()->CloseSet();
  }
  // The rows of every number of the table for `materialID`, all or nothing; throws
  // DaoException.
  void deleteFromDatabase(long materialID) {
    MaterialID = materialID;
    writeMaterials(materialsWritePath(), [&] { deletePropertyRows(propertyNumbers(Fields()), materialID); });
  }
  // The conversions and defaults of the table (molecular weight in kg/kmol where the table
  // converts with it).
  void applyDefaults(double molecularWeight = 1.0) { applyFieldDefaults<V>(*this, Fields(), molecularWeight); }
};

}  // namespace bw
