#pragma once
// The record operations of a property facade whose record is its values with MaterialID,
// databank and databasePath: each value one row of the property table (PropertyFields.h).
// Writing and deleting go to the project's materials database, each call one transaction.

#include <string>
#include <vector>

#include "properties/CMaterialPropertySet.h"
#include "properties/MaterialsConnection.h"
#include "properties/PropertyFields.h"

namespace bw {

// Keeps the arguments in the record and reads its rows; false when the database failed.
template <class Record, class V>
bool readRecordRows(Record& record, const std::vector<PropertyField<V>>& fields, long materialID,
                    const std::string& databasePath, const std::string& databank) {
  record.MaterialID = materialID;
  record.databasePath = databasePath;
  record.databank = databank;
  return readPropertySlots(propertySlots<V>(record, fields), materialID, databasePath, databank);
}

// Every given value into its row of record.MaterialID, all or nothing; throws DaoException.
template <class Record, class V>
void writeRecordRows(Record& record, const std::vector<PropertyField<V>>& fields) {
  writeMaterials(materialsWritePath(),
                 [&] { writePropertySlots(propertySlots<V>(record, fields), record.MaterialID); });
  CMaterialPropertySet::Instance()->CloseSet();
}

// The rows of every number of the table for `materialID`, all or nothing; throws DaoException.
template <class Record, class V>
void deleteRecordRows(Record& record, const std::vector<PropertyField<V>>& fields, long materialID) {
  record.MaterialID = materialID;
  writeMaterials(materialsWritePath(), [&] { deletePropertyRows(propertyNumbers(fields), materialID); });
}

}  // namespace bw
