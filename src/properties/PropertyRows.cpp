// Reading and writing the rows of the property table behind the property facades.

#include <cmath>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>

#include "database/DatabaseLocator.h"
#include "platform/dao/DaoException.h"
#include "platform/dao/FailureLog.h"
#include "platform/dao/Statement.h"
#include "properties/CMaterialPropertySet.h"
#include "properties/MaterialsConnection.h"
#include "properties/PropertyFields.h"

namespace bw {

namespace {

// Stored as a double, held as a 16-bit integer: truncated toward zero, its low 16 bits
// kept. A value that is not given, or no integer, stays not given.
short shortOf(double value) {
  if (value == kPropertyNotGiven || !(std::fabs(value) < 9.2e18)) return kShortNotGiven;
  const auto whole = static_cast<std::int64_t>(value);
  return static_cast<short>(static_cast<std::uint16_t>(static_cast<std::uint64_t>(whole) & 0xFFFFu));
}

// A whole number with its unit: a value not given (or beyond a long) reads 0.
long wholeOf(double value) {
  if (value == kPropertyNotGiven || !(std::fabs(value) < 2147483648.0)) return 0;
  return static_cast<long>(value);
}

// The value columns of one stored row as the property set shows them.
struct StoredPropertyRow {
  double number = kPropertyNotGiven;
  std::string unit;
  std::string text;
};

StoredPropertyRow storedRowOf(const CMaterialPropertySet& set) {
  return {set.getDoubleValue(), set.getValueUOM(), set.getTextValue()};
}

void readSlot(const StoredPropertyRow& row, const PropertySlot& slot) {
  switch (slot.kind) {
    case PropertyKind::Number:
      *slot.number = row.number;
      break;
    case PropertyKind::NumberWithUnit:
    case PropertyKind::NumberAndUnit:
      *slot.number = row.number;
      *slot.text = row.unit;
      break;
    case PropertyKind::Unit:
      *slot.text = row.unit;
      break;
    case PropertyKind::Text:
      *slot.text = row.text;
      break;
    case PropertyKind::Short:
      *slot.shortNumber = shortOf(row.number);
      break;
    case PropertyKind::WholeWithUnit:
      *slot.text = row.unit;
      *slot.whole = wholeOf(row.number);
      break;
  }
}

// Every row of the material in the table the set is open on, by property number: one query
// in place of a seek per value.
std::unordered_map<long, StoredPropertyRow> rowsOfMaterial(CMaterialPropertySet& set, long materialID) {
  std::unordered_map<long, StoredPropertyRow> rows;
  dao::Database& database = *set.GetDatabase();
  auto query = database.prepare("SELECT MaterialPropertyID, DoubleValue, ValueUOM, TextValue FROM " +
                                    set.GetDefaultSQL() + " WHERE MaterialID = ?",
                                "the property rows of material " + std::to_string(materialID));
  query->bind(1, dao::Value(materialID));
  while (query->step()) {
    const dao::Value number = query->column(1);
    const dao::Value unit = query->column(2);
    const dao::Value text = query->column(3);
    rows[static_cast<long>(query->column(0).asInteger())] = {number.isNull() ? kPropertyNotGiven : number.asReal(),
                                                             unit.asText(), text.asText()};
  }
  query->reset();
  database.release(std::move(query));
  return rows;
}

// The value columns a kind of value does not use; a new row holds them null.
void nullUnusedColumns(CMaterialPropertySet& row, PropertyKind kind) {
  const bool number = kind != PropertyKind::Unit && kind != PropertyKind::Text;
  const bool unit = kind != PropertyKind::Number && kind != PropertyKind::Short && kind != PropertyKind::Text;
  if (!number) row.setDoubleValue(kPropertyNotGiven);
  if (!unit) row.setValueUOM("");
  if (kind != PropertyKind::Text) row.setTextValue("");
  row.setIntegerValue(-999999999);
}

void writeSlot(CMaterialPropertySet& row, const PropertySlot& slot) {
  switch (slot.kind) {
    case PropertyKind::Number:
      row.setDoubleValue(*slot.number);
      break;
    case PropertyKind::NumberWithUnit:
    case PropertyKind::NumberAndUnit:
      row.setDoubleValue(*slot.number);
      row.setValueUOM(*slot.text);
      break;
    case PropertyKind::Unit:
      row.setValueUOM(*slot.text);
      break;
    case PropertyKind::Text:
      row.setTextValue(*slot.text);
      break;
    case PropertyKind::Short:
      row.setDoubleValue(static_cast<double>(*slot.shortNumber));
      break;
    case PropertyKind::WholeWithUnit:
      row.setValueUOM(*slot.text);
      row.setDoubleValue(static_cast<double>(*slot.whole));
      break;
  }
}

// The property set open on the database's own table for a write, unpositioned.
CMaterialPropertySet& propertyTableForWriting(long materialID) {
  CMaterialPropertySet* set = CMaterialPropertySet::Instance();
  if (!set->OpenSet(materialID, -1, "", ""))
    throw dao::DaoException("Cannot open the material property table of '" + materialsWritePath() + "'");
  return *set;
}

bool seekRow(CMaterialPropertySet& set, long materialID, long propertyID) {
  return set.Seek({dao::Value(materialID), dao::Value(propertyID)});
}

}  // namespace

std::string materialsWritePath() { return getMaterialsDBPath(); }

bool findMaterialPropertyRow(long materialID, long propertyID, const std::string& path, const std::string& databank) {
  return CMaterialPropertySet::Instance()->OpenSet(materialID, propertyID, path, databank);
}

bool beginMaterialPropertyRow(long materialID, long propertyID) {
  CMaterialPropertySet& set = propertyTableForWriting(materialID);
  if (seekRow(set, materialID, propertyID)) {
    set.Edit();
    return false;
  }
  set.AddNew();
  set.setMaterialID(materialID);
  set.setMaterialPropertyID(propertyID);
  return true;
}

bool readPropertySlots(const std::vector<PropertySlot>& slots, long materialID, const std::string& path,
                       const std::string& databank) {
  const unsigned long mark = dao::FailureLog::count();
  CMaterialPropertySet* set = CMaterialPropertySet::Instance();
  if (materialID == -1) {  // no one material: each slot takes the row the set is on
    for (const PropertySlot& slot : slots) {
      if (findMaterialPropertyRow(materialID, slot.propertyID, path, databank))
        readSlot(storedRowOf(*set), slot);
      else if (dao::FailureLog::count() != mark)
        return false;  // one message is enough: the rest would fail alike
    }
    return true;
  }
  // Unpositioned: false only when the database or the table cannot be opened.
  if (!findMaterialPropertyRow(materialID, -1, path, databank)) return dao::FailureLog::count() == mark;
  std::unordered_map<long, StoredPropertyRow> rows;
  if (!guardDao([&] { rows = rowsOfMaterial(*set, materialID); })) return false;
  for (const PropertySlot& slot : slots) {
    const auto row = rows.find(slot.propertyID);
    if (row != rows.end()) readSlot(row->second, slot);
  }
  return true;
}

bool isSlotGiven(const PropertySlot& slot) {
  switch (slot.kind) {
    case PropertyKind::Number:
    case PropertyKind::NumberWithUnit:
      return *slot.number != kPropertyNotGiven;
    case PropertyKind::NumberAndUnit:
      return *slot.number != kPropertyNotGiven && !slot.text->empty();
    case PropertyKind::Unit:
    case PropertyKind::Text:
    case PropertyKind::WholeWithUnit:
      return !slot.text->empty();
    case PropertyKind::Short:
      return *slot.shortNumber != kShortNotGiven;
  }
  return false;
}

void writePropertySlots(const std::vector<PropertySlot>& slots, long materialID) {
  CMaterialPropertySet& set = propertyTableForWriting(materialID);
  for (const PropertySlot& slot : slots) {
    if (!isSlotGiven(slot)) continue;
    if (beginMaterialPropertyRow(materialID, slot.propertyID)) nullUnusedColumns(set, slot.kind);
    writeSlot(set, slot);
    set.Update();
  }
}

void deletePropertyRows(const std::vector<long>& propertyIDs, long materialID) {
  CMaterialPropertySet& set = propertyTableForWriting(materialID);
  for (long id : propertyIDs)
    if (seekRow(set, materialID, id)) set.Delete();
}

void deleteMaterialPropertyRow(long materialID, long propertyID) {
  // -1 would name no one row.
  if (materialID == -1 || propertyID == -1) return;
  writeMaterials(materialsWritePath(), [&] { deletePropertyRows({propertyID}, materialID); });
  CMaterialPropertySet::Instance()->CloseSet();
}

}  // namespace bw
