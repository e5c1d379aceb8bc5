/*
 * Loads the reference map of a step database: the table behind each kind of id, and for each
 * mapped column the rule its ids are judged by. `held` obtains the map through a process-wide
 * holder and falls back to `read`, and both turn rows into entries with the same fill templates.
 * readFieldReferences bypasses the map and queries the fields of one operation, but builds its
 * rules with the same ruleOf. The functions at the end are process-wide hooks that do nothing, or
 * agree to everything, until one is set.
 */
#include "database/ReferenceMap.h"

#include <algorithm>
#include <utility>

#include "database/EngineRecordset.h"
#include "database/HeldByRows.h"
#include "database/SqlRows.h"
#include "foundation/TextHelpers.h"
#include "platform/dao/Database.h"

namespace bw {

namespace {

// The match is exact: NULL, an empty cell or another spelling such as "warn" gives `otherwise`.
ReferenceRule::Severity severityOf(const dao::Value& value, ReferenceRule::Severity otherwise) {
  const std::string text = value.isNull() ? std::string() : value.asText();
  if (text == "None") return ReferenceRule::Severity::None;
  if (text == "Warn") return ReferenceRule::Severity::Warn;
  if (text == "Error") return ReferenceRule::Severity::Error;
  return otherwise;
}

// Splits at commas, trims the items and drops blank ones. "Tank, ,Pump" gives Tank from 0 to 4, a
// blank from 5 to 6 that is dropped, and Pump from 7 to the end at 11; start then becomes 12, past
// the size, and the loop ends.
std::vector<std::string> listOf(const dao::Value& value) {
  std::vector<std::string> items;
  if (value.isNull()) return items;
  const std::string text = value.asText();
  for (std::size_t start = 0; start <= text.size();) {
    // Without a further comma `find` returns npos, which min turns into the end of the text.
    const std::size_t comma = std::min(text.find(',', start), text.size());
    const std::string item = trim(text.substr(start, comma - start));
    if (!item.empty()) items.push_back(item);
    start = comma + 1;
  }
  return items;
}

std::string textOf(const dao::Value& value) { return value.isNull() ? std::string() : value.asText(); }

// fillKinds reads these cells by position, so the order here and the indexes there must change
// together.
constexpr char kKindSelect[] = "SELECT Kind, DatabaseName, TableName, KeyColumn, Noun FROM ReferenceKind";
// fillColumns reads by position too: RefersTo is cell 5, CheckedBy 10 and DefaultTaken 11. The
// ORDER BY sets the order of `columns`, and with it the order in which faults are reported.
constexpr char kColumnSelect[] =
    "SELECT DatabaseName, TableName, ColumnName, FilterColumn, FilterValue, RefersTo, Empty, Missing, NoneValue, "
    "Kinds, CheckedBy, DefaultTaken FROM ColumnReference ORDER BY DatabaseName, TableName, ColumnName, FilterValue";

// Columns from `first` on: RefersTo, Empty, Missing, NoneValue, Kinds, Classes (-1: none).
template <class Row>
ReferenceRule ruleOf(const Row& row, std::size_t first, int classes) {
  ReferenceRule rule;
  rule.refersTo = textOf(row[first]);
  // A cell that gives no severity lets an empty reference pass but makes a missing row an error.
  rule.empty = severityOf(row[first + 1], ReferenceRule::Severity::None);
  rule.missing = severityOf(row[first + 2], ReferenceRule::Severity::Error);
  rule.noneValue = row[first + 3].isNull() ? 0 : static_cast<long>(row[first + 3].asInteger());
  rule.kinds = listOf(row[first + 4]);
  // `classes` counts from the start of the row, not from `first`.
  if (classes >= 0) rule.classes = listOf(row[static_cast<std::size_t>(classes)]);
  return rule;
}

UnmappedFieldObserver& unmappedObserver() {
  static UnmappedFieldObserver observer = nullptr;
  return observer;
}

EngineListCheck& engineList() {
  static EngineListCheck check = nullptr;
  return check;
}

}  // namespace

// Case is ignored; an empty list allows no kind.
bool ReferenceRule::allows(const std::string& kind) const {
  return std::any_of(kinds.begin(), kinds.end(), [&](const std::string& k) { return equalsIgnoreCase(k, kind); });
}

ReferenceMap ReferenceMap::read(dao::Database* stepDatabase) {
  ReferenceMap map;
  if (!stepDatabase || !stepDatabase->IsOpen()) return map;
  // One guard around both reads, so `loaded_` speaks for the kinds and the columns together.
  map.loaded_ = guardDao([&] {
    map.fillKinds(selectRows(*stepDatabase, kKindSelect));
    map.fillColumns(selectRows(*stepDatabase, kColumnSelect));
  });
  return map;
}

std::shared_ptr<const ReferenceMap> ReferenceMap::held(dao::Database* stepDatabase) {
  if (stepDatabase && stepDatabase->IsOpen()) {
    try {
      const auto make = [](const std::vector<SelectedCells>& read) {
        auto map = std::make_shared<ReferenceMap>();
        std::vector<SelectedRow> kinds, columns;
        // read[0] and read[1] follow the order of the two queries passed to `of` below.
        forEachSelectedRow(read[0], [&](const SelectedRow& row) { kinds.push_back(row); });
        forEachSelectedRow(read[1], [&](const SelectedRow& row) { columns.push_back(row); });
        map->fillKinds(kinds);
        map->fillColumns(columns);
        // Set only after both fills, so a map that failed halfway is not passed on as loaded.
        map->loaded_ = true;
        return std::shared_ptr<const ReferenceMap>(std::move(map));
      };
      return processHeld<ReferenceMap>().of(*stepDatabase, {kKindSelect, kColumnSelect}, make);
    } catch (const std::exception&) {
      // Read as ever, so that the run is told why.
    }
  }
  return std::make_shared<const ReferenceMap>(read(stepDatabase));
}

template <class Row>
void ReferenceMap::fillKinds(const std::vector<Row>& kinds) {
  // A kind listed twice keeps its last row.
  for (const Row& row : kinds)
    kinds_[textOf(row[0])] = {textOf(row[1]), textOf(row[2]), textOf(row[3]), textOf(row[4])};
}

template <class Row>
void ReferenceMap::fillColumns(const std::vector<Row>& columns) {
  for (const Row& row : columns) {
    ColumnReferenceEntry entry{textOf(row[0]),
                               textOf(row[1]),
                               textOf(row[2]),
                               textOf(row[3]),
                               textOf(row[4]),
                               ruleOf(row, 5, -1),
                               textOf(row[10]) == "Reader"};
    // Set here rather than in ruleOf because its cell differs: 11 in this query, 12 in the one for
    // operation fields.
    entry.rule.taken = textOf(row[11]);
    columns_.push_back(std::move(entry));
  }
}

const ReferenceKindTarget* ReferenceMap::target(const std::string& kind) const {
  // The pointer leads into the map's own storage, so the map must outlive its use.
  const auto found = kinds_.find(kind);
  return found == kinds_.end() ? nullptr : &found->second;
}

// The database name must match exactly, the table name in any case. Where several kinds share a
// table, the first in the order of `kinds_` is given; an empty string means none.
std::string ReferenceMap::kindOfTable(const std::string& database, const std::string& table) const {
  for (const auto& [kind, target] : kinds_)
    if (target.database == database && equalsIgnoreCase(target.table, table)) return kind;
  return {};
}

bool readFieldReferences(dao::Database* stepDatabase, long operationID, long operationTypeID,
                         std::vector<FieldReferenceRow>& rows) {
  // Cleared before the first return, so a false result does not leave rows of an earlier call
  // behind.
  rows.clear();
  if (!stepDatabase || !stepDatabase->IsOpen()) return false;
  return guardDao([&] {
    const std::optional<std::string> sql = stepDatabase->findStoredQuery("QryFieldReferencesOfOperation");
    // Thrown inside the guard, so that a lacking query is handled like a failed read.
    if (!sql) throw dao::DaoException("The step database has no reference map (QryFieldReferencesOfOperation)");
    for (const SqlRow& row :
         selectRows(*stepDatabase, *sql, {{"POperationID", operationID}, {"POperationTypeID", operationTypeID}})) {
      FieldReferenceRow reference;
      reference.fieldID = static_cast<long>(row[0].asInteger());
      reference.groupID = static_cast<long>(row[1].asInteger());
      reference.fieldTypeID = static_cast<long>(row[3].asInteger());
      reference.id = static_cast<long>(row[4].asInteger());
      reference.groupTypeID = static_cast<long>(row[5].asInteger());
      // An empty RefersTo means the map has no entry for the field, and the rule stays unset.
      // Otherwise the rule's cells run from 6 to 10, with the classes in 11.
      if (!row[6].isNull()) {
        reference.rule = ruleOf(row, 6, 11);
        // A map older than its DefaultTaken column names nothing the run takes.
        if (row.size() > 12) reference.rule->taken = textOf(row[12]);
      }
      rows.push_back(std::move(reference));
    }
  });
}

// Returns the observer it replaces, so that a caller can put it back afterwards.
UnmappedFieldObserver setUnmappedFieldObserver(UnmappedFieldObserver observer) {
  return std::exchange(unmappedObserver(), observer);
}

void notifyUnmappedField(long fieldTypeID, long groupID, long id) {
  if (unmappedObserver()) unmappedObserver()(fieldTypeID, groupID, id);
}

EngineListCheck setEngineListCheck(EngineListCheck check) { return std::exchange(engineList(), check); }

// With no check set, every id counts as held.
bool engineListHolds(const std::string& kind, long id) { return !engineList() || engineList()(kind, id); }

}  // namespace bw
