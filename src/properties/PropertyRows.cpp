// Reading and writing the rows of the property table behind the property facades.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <sqlite3.h>

#include "database/DatabaseLocator.h"
#include "platform/dao/DaoException.h"
#include "platform/dao/FailureLog.h"
#include "platform/dao/Statement.h"
#include "platform/dao/Transaction.h"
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
struct StoredValues {
  double number = kPropertyNotGiven;
  std::string_view unit;
  std::string_view text;
};

void readSlot(const StoredValues& row, const PropertySlot& slot) {
  switch (slot.kind) {
    case PropertyKind::Number:
      *slot.number = row.number;
      break;
    case PropertyKind::NumberWithUnit:
    case PropertyKind::NumberAndUnit:
      *slot.number = row.number;
      slot.text->assign(row.unit);
      break;
    case PropertyKind::Unit:
      slot.text->assign(row.unit);
      break;
    case PropertyKind::Text:
      slot.text->assign(row.text);
      break;
    case PropertyKind::Short:
      *slot.shortNumber = shortOf(row.number);
      break;
    case PropertyKind::WholeWithUnit:
      slot.text->assign(row.unit);
      *slot.whole = wholeOf(row.number);
      break;
  }
}

// A material's rows ordered by property number, their texts held in one string: a write of
// the property input file keeps every material's rows at once, and small rows keep that within
// the processor's cache.
struct MaterialPropertyRows {
  struct Row {
    long propertyID = 0;
    double number = kPropertyNotGiven;
    std::uint32_t unitAt = 0, unitSize = 0, textAt = 0, textSize = 0;
  };
  std::vector<Row> rows;
  std::string texts;

  const Row* find(long propertyID) const {
    const auto at = std::lower_bound(rows.begin(), rows.end(), propertyID,
                                     [](const Row& row, long id) { return row.propertyID < id; });
    return at != rows.end() && at->propertyID == propertyID ? &*at : nullptr;
  }
  StoredValues valuesOf(const Row& row) const {
    const std::string_view all(texts);
    return {row.number, all.substr(row.unitAt, row.unitSize), all.substr(row.textAt, row.textSize)};
  }
};

// A text column as the property set shows it (a stored number as its text, null as ""),
// appended to `texts`; its size.
std::uint32_t appendStoredText(const dao::Statement& query, int column, std::string& texts) {
  sqlite3_stmt* row = query.get();
  const std::size_t before = texts.size();
  switch (sqlite3_column_type(row, column)) {
    case SQLITE_NULL:
      break;
    case SQLITE_TEXT:
      texts.append(reinterpret_cast<const char*>(sqlite3_column_text(row, column)),
                   static_cast<std::size_t>(sqlite3_column_bytes(row, column)));
      break;
    default:
      texts += query.column(column).asText();
  }
  return static_cast<std::uint32_t>(texts.size() - before);
}

double storedNumber(const dao::Statement& query, int column) {
  sqlite3_stmt* row = query.get();
  switch (sqlite3_column_type(row, column)) {
    case SQLITE_NULL:
      return kPropertyNotGiven;
    case SQLITE_INTEGER:
    case SQLITE_FLOAT:
      return sqlite3_column_double(row, column);
    default:
      return query.column(column).asReal();
  }
}

// Every row of the material in the table the set is open on: one query in place of a seek
// per value. The key orders the rows by property number and holds each number once.
std::shared_ptr<const MaterialPropertyRows> queryRowsOfMaterial(dao::Database& database, const std::string& table,
                                                                long materialID) {
  auto rows = std::make_shared<MaterialPropertyRows>();
  auto query = database.prepare("SELECT MaterialPropertyID, DoubleValue, ValueUOM, TextValue FROM " + table +
                                    " WHERE MaterialID = ? ORDER BY MaterialPropertyID",
                                "the property rows of material " + std::to_string(materialID));
  query->bind(1, dao::Value(materialID));
  while (query->step()) {
    MaterialPropertyRows::Row row;
    row.propertyID = static_cast<long>(query->column(0).asInteger());
    row.number = storedNumber(*query, 1);
    row.unitAt = static_cast<std::uint32_t>(rows->texts.size());
    row.unitSize = appendStoredText(*query, 2, rows->texts);
    row.textAt = static_cast<std::uint32_t>(rows->texts.size());
    row.textSize = appendStoredText(*query, 3, rows->texts);
    rows->rows.push_back(row);
  }
  query->reset();
  database.release(std::move(query));
  return rows;
}

// What the readers inside a PropertyRowsKept scope have read, valid while the file holds what
// it held then.
struct KeptPropertyRows {
  int holders = 0;
  dao::Database* database = nullptr;
  dao::Database::ContentStamp stamp;
  std::map<std::pair<std::string, long>, std::shared_ptr<const MaterialPropertyRows>> rows;
};

KeptPropertyRows& keptPropertyRows() {
  static KeptPropertyRows kept;
  return kept;
}

std::shared_ptr<const MaterialPropertyRows> rowsOfMaterial(CMaterialPropertySet& set, long materialID) {
  dao::Database& database = *set.GetDatabase();
  KeptPropertyRows& kept = keptPropertyRows();
  if (kept.holders == 0) return queryRowsOfMaterial(database, set.GetDefaultSQL(), materialID);
  const dao::Database::ContentStamp stamp = database.GetContentStamp();
  if (kept.database != &database || !(kept.stamp == stamp)) {
    kept.rows.clear();
    kept.database = &database;
    kept.stamp = stamp;
  }
  auto key = std::make_pair(set.GetDefaultSQL(), materialID);
  if (const auto found = kept.rows.find(key); found != kept.rows.end()) return found->second;
  auto rows = queryRowsOfMaterial(database, key.first, materialID);
  kept.rows.emplace(std::move(key), rows);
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

PropertyRowsKept::PropertyRowsKept() {
  ++keptPropertyRows().holders;
  // Held open, so that the facades' closing and opening again keeps one connection (and its
  // kept rows) rather than opening the file each time. A file that will not open is left to
  // the readers to report.
  try {
    connection_ = keepMaterialsDatabase(materialsWritePath());
  } catch (const dao::DaoException&) {
    return;
  }
  // One read lock for the whole stretch, and the recordsets' selects asked again answered
  // from memory.
  reads_ = std::make_unique<dao::ReadTransaction>(connection_.get(), true);
}

PropertyRowsKept::~PropertyRowsKept() {
  reads_.reset();
  KeptPropertyRows& kept = keptPropertyRows();
  if (--kept.holders > 0) return;
  kept.rows.clear();
  kept.database = nullptr;
}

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
        readSlot(StoredValues{set->getDoubleValue(), set->getValueUOM(), set->getTextValue()}, slot);
      else if (dao::FailureLog::count() != mark)
        return false;  // one message is enough: the rest would fail alike
    }
    return true;
  }
  // Unpositioned: false only when the database or the table cannot be opened.
  if (!findMaterialPropertyRow(materialID, -1, path, databank)) return dao::FailureLog::count() == mark;
  std::shared_ptr<const MaterialPropertyRows> rows;
  if (!guardDao([&] { rows = rowsOfMaterial(*set, materialID); })) return false;
  for (const PropertySlot& slot : slots)
    if (const MaterialPropertyRows::Row* row = rows->find(slot.propertyID)) readSlot(rows->valuesOf(*row), slot);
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
