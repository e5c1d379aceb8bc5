/*
 * Finds stored ids that break the rules of the reference map and describes each offending row by
 * its key and by the steps, units, paths and other rows its columns name. The work goes in two
 * passes: entriesHoldingFaults scans a table once and marks the entries with a refused value, then
 * checkColumn reads just the marked columns again and builds the faults. Both passes ask the same
 * ReferenceJudge, which holds the map and the targets the ids are looked up in. Scopes form a
 * stack through one static pointer, and the innermost scope owns the judges that judgeFor hands
 * out.
 */
#include "database/ReferenceCheck.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <optional>
#include <unordered_set>

#include "database/CheckRows.h"
#include "database/EngineRecordset.h"
#include "database/SqlRows.h"
#include "foundation/TextHelpers.h"
#include "platform/dao/DaoException.h"
#include "platform/dao/Database.h"
#include "platform/dao/Statement.h"

namespace bw {

namespace {

// The scan and the second read both pass this to the judge, so that both put the same question
// about a value.
constexpr char kColumnRefusal[] = "which is not of a kind the column takes";

// Returns a reference, so that a scope's constructor and destructor can assign through it; the
// pointer is null while no scope is alive.
ReferenceCheckScope*& innermostScope() {
  static ReferenceCheckScope* scope = nullptr;
  return scope;
}

// A name as the messages show it: bracketed where it is not a plain word.
std::string shownName(const std::string& name) {
  // The parameter is unsigned char because isalnum is undefined for negative values, which a plain
  // char may hold in non-ASCII text. "Step_1" stays as it is, "Flow Rate" becomes "[Flow Rate]".
  const bool plain = std::all_of(name.begin(), name.end(), [](unsigned char c) { return std::isalnum(c) || c == '_'; });
  return plain ? name : "[" + name + "]";
}

std::string shownValue(const dao::Value& value) { return value.isNull() ? "NULL" : value.asText(); }

// A column of the table whose ids tie a row to a step, a unit, an emission-control path or a
// row of another kind that may belong to a step, with the filter its entry has.
struct OwnerColumn {
  // The first three kinds each have an id list of their own in HolderRow; Other goes to `named`,
  // where the id is paired with the kind's name from `refersTo`.
  enum class Kind { Step, Unit, Path, Other };
  std::string column;
  // Empty when the column holds an id of this kind in every row; otherwise the id counts only in
  // rows where this column equals `filterValue`.
  std::string filterColumn;
  std::string filterValue;
  Kind kind;
  std::string refersTo;
};

// Ids and codes name no row; a material is the library's, named by a row of any step, and so
// ties a row to none.
bool namesAnOwner(const std::string& refersTo) {
  return refersTo != "Key" && refersTo != "Code" && refersTo != "Material";
}

// Nullopt marks a kind that ties a row to nothing, and ownerColumns passes such an entry over.
std::optional<OwnerColumn::Kind> ownerKind(const std::string& refersTo) {
  if (refersTo == "ProjectStep") return OwnerColumn::Kind::Step;
  if (refersTo == "Equipment") return OwnerColumn::Kind::Unit;
  if (refersTo == "EmissionControlPath") return OwnerColumn::Kind::Path;
  if (namesAnOwner(refersTo)) return OwnerColumn::Kind::Other;
  return std::nullopt;
}

// Lists the table's own key first, if the table holds steps, units or paths, then its mapped
// columns in map order. One column may appear several times under different filter values, each
// time with the kind that filter gives it.
std::vector<OwnerColumn> ownerColumns(const ReferenceMap& map, dao::Database& database, const std::string& schema,
                                      const std::string& table) {
  std::vector<OwnerColumn> owners;
  // A row of the table that holds steps, units or paths is that step, unit or path.
  for (const char* kind : {"ProjectStep", "Equipment", "EmissionControlPath"}) {
    const ReferenceKindTarget* target = map.target(kind);
    if (!target || target->database != schema || !equalsIgnoreCase(target->table, table)) continue;
    if (const std::string key = storedColumnName(database, table, target->keyColumn); !key.empty())
      owners.push_back({key, {}, {}, *ownerKind(kind), kind});
  }
  for (const ColumnReferenceEntry& entry : map.columns()) {
    const std::optional<OwnerColumn::Kind> kind = ownerKind(entry.rule.refersTo);
    if (entry.database != schema || !equalsIgnoreCase(entry.table, table) || !kind) continue;
    const std::string column = storedColumnName(database, table, entry.column);
    const std::string filter = entry.filterColumn.empty() ? std::string()
                                                          : storedColumnName(database, table, entry.filterColumn);
    // An entry whose filter column is not stored is dropped rather than read without its filter,
    // since ids meant for another kind would then be taken for this one.
    if (column.empty() || (!entry.filterColumn.empty() && filter.empty())) continue;
    owners.push_back({column, filter, entry.filterValue, *kind, entry.rule.refersTo});
  }
  return owners;
}

// One row of a fault: how the message names it, and the steps, units and paths its columns name.
struct HolderRow {
  std::string label;
  std::vector<long> steps;
  std::vector<long> units;
  std::vector<long> paths;
  // Kind and id together, because an id alone does not say which table it belongs to.
  std::vector<std::pair<std::string, long>> named;
};

// The rows of `table` whose `column` holds `value` (and whose filter column holds the
// filter value), each named by its key ("the row StepID 1", or "row 3" by its rowid, with the
// filter that makes it hold an id).
std::vector<HolderRow> rowsHolding(dao::Database& database, const std::string& table, const std::string& column,
                                   const std::string& filterColumn, const std::string& filterValue,
                                   const dao::Value& value, const std::vector<OwnerColumn>& owners) {
  std::vector<std::string> keys = primaryKeyColumns(database, table);
  const bool byRowid = keys.empty();
  std::string select;
  for (const std::string& key : keys) select += (select.empty() ? "" : ", ") + dao::quoteIdentifier(key);
  if (byRowid) select = "rowid";
  // Copied before the owner columns are appended, so that the rows are sorted by key or rowid
  // alone.
  const std::string order = select;
  std::vector<std::pair<std::string, dao::Value>> parameters{{"pValue", value}};
  for (std::size_t i = 0; i < owners.size(); ++i) {
    const std::string name = dao::quoteIdentifier(owners[i].column);
    if (owners[i].filterColumn.empty()) {
      select += ", " + name;
      continue;
    }
    // The owner's index keeps the parameter names apart when several owners are filtered. Owner 2
    // with filter column F and column C selects CASE WHEN F = :pOwner2 THEN C END, which is NULL
    // in rows the filter does not match.
    const std::string parameter = "pOwner" + std::to_string(i);
    select += ", CASE WHEN " + dao::quoteIdentifier(owners[i].filterColumn) + " = :" + parameter + " THEN " + name +
              " END";
    parameters.emplace_back(parameter, owners[i].filterValue);
  }
  // IS matches NULL with NULL, where = would match nothing, so the rows behind a refused empty
  // value are found too.
  std::string sql = "SELECT " + select + " FROM " + dao::quoteIdentifier(table) + " WHERE " +
                    dao::quoteIdentifier(column) + " IS :pValue";
  if (!filterColumn.empty()) {
    sql += " AND " + dao::quoteIdentifier(filterColumn) + " = :pFilter";
    parameters.emplace_back("pFilter", filterValue);
  }
  sql += " ORDER BY " + order;
  // The key cells come first and the owner cells follow, so owner i is at keyCount + i. With two
  // key columns and three owners, cells 0 and 1 make the label and cells 2 to 4 hold the owner
  // ids.
  const std::size_t keyCount = byRowid ? 1 : keys.size();
  std::vector<HolderRow> rows;
  for (const SqlRow& row : selectRows(database, sql, parameters)) {
    HolderRow holder;
    holder.label = byRowid ? "row " : "the row ";
    // A two-column key gives "the row StepID 4, LineNo 2"; by rowid the column name is left out,
    // which gives "row 3".
    for (std::size_t i = 0; i < keyCount; ++i)
      holder.label += (i ? ", " : "") + (byRowid ? std::string() : keys[i] + " ") + shownValue(row[i]);
    if (byRowid && !filterColumn.empty()) holder.label += " (" + filterColumn + " " + filterValue + ")";
    for (std::size_t i = 0; i < owners.size(); ++i) {
      const dao::Value& id = row[keyCount + i];
      // Skips the NULL of an unmatched CASE as well as an empty or textual cell: none of them is
      // an id to tie the row by.
      if (id.type() != dao::Value::Type::Integer) continue;
      const long owner = static_cast<long>(id.asInteger());
      switch (owners[i].kind) {
        case OwnerColumn::Kind::Step: holder.steps.push_back(owner); break;
        case OwnerColumn::Kind::Unit: holder.units.push_back(owner); break;
        case OwnerColumn::Kind::Path: holder.paths.push_back(owner); break;
        case OwnerColumn::Kind::Other: holder.named.emplace_back(owners[i].refersTo, owner); break;
      }
    }
    rows.push_back(std::move(holder));
  }
  return rows;
}

// The second pass, for one entry: judges the column's values again and adds one fault for each row
// that holds a refused value. If 7 is refused and three rows hold it, three faults result with the
// same id and reason but different labels and owners. A DaoException is left to the caller.
void checkColumn(ReferenceJudge& judge, dao::Database& database, const ColumnReferenceEntry& entry,
                 std::vector<ReferenceFault>& faults) {
  const std::string table = storedTableName(database, entry.table);
  const std::string column = table.empty() ? std::string() : storedColumnName(database, table, entry.column);
  const std::string filter = entry.filterColumn.empty() || column.empty()
                                 ? std::string()
                                 : storedColumnName(database, table, entry.filterColumn);
  if (column.empty() || (!entry.filterColumn.empty() && filter.empty())) return;
  // DISTINCT has each stored value judged once, however many rows hold it; the rows are looked up
  // for refused values only.
  std::string sql = "SELECT DISTINCT " + dao::quoteIdentifier(column) + " FROM " + dao::quoteIdentifier(table);
  std::vector<std::pair<std::string, dao::Value>> parameters;
  if (!filter.empty()) {
    sql += " WHERE " + dao::quoteIdentifier(filter) + " = :pFilter";
    parameters.emplace_back("pFilter", entry.filterValue);
  }
  std::vector<OwnerColumn> owners;
  // A flag rather than a test for an empty list, because a table may have no owner columns at all
  // and would then be looked up again for every refused value.
  bool ownersRead = false;
  for (const SqlRow& row : selectRows(database, sql, parameters)) {
    const ReferenceVerdict verdict = judge.targets().judge(entry.rule, row.front(), kColumnRefusal);
    if (verdict.fine()) continue;
    if (!ownersRead) owners = ownerColumns(judge.map(), database, entry.database, table);
    ownersRead = true;
    // A warning carries what the run takes instead, from the rule; an error leaves that text
    // empty.
    const bool error = verdict.severity == ReferenceRule::Severity::Error;
    for (HolderRow& holder :
         rowsHolding(database, table, column, filter, entry.filterValue, row.front(), owners))
      faults.push_back({entry.database, shownName(table) + "." + column + " of " + holder.label,
                        shownValue(row.front()), verdict.reason, error, error ? std::string() : entry.rule.taken,
                        std::move(holder.steps), std::move(holder.units), std::move(holder.paths),
                        std::move(holder.named)});
  }
}

// Which of the entries (all of one database) hold a value their rule does not take: each
// table read once for all its mapped columns, each value judged once. Only those entries are
// read again, column by column, to name their rows; an entry whose table or columns cannot be
// looked up or read is among them, so that the column's own read reports it.
std::vector<bool> entriesHoldingFaults(ReferenceJudge& judge, dao::Database& database,
                                       const std::vector<const ColumnReferenceEntry*>& entries) {
  std::vector<bool> faulty(entries.size(), false);
  // One SELECT for a table, built up entry by entry. `entries` and `filtered` run in parallel, and
  // `filtered` tells whether an entry takes one cell of the row or two.
  struct TableScan {
    std::string select;
    std::vector<dao::Value> filters;
    std::vector<std::size_t> entries;
    std::vector<bool> filtered;
  };
  std::map<std::string, TableScan> scans;
  StoredNames names(database);
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const ColumnReferenceEntry& entry = *entries[i];
    try {
      const std::string table = names.table(entry.table);
      const std::string column = table.empty() ? std::string() : names.column(table, entry.column);
      const std::string filter =
          entry.filterColumn.empty() || column.empty() ? std::string() : names.column(table, entry.filterColumn);
      // Leaves the entry unmarked, so a table or column the file does not have raises no fault.
      if (column.empty() || (!entry.filterColumn.empty() && filter.empty())) continue;
      TableScan& scan = scans[table];
      scan.select += (scan.select.empty() ? "" : ", ") + dao::quoteIdentifier(column);
      if (!filter.empty()) {
        scan.filters.emplace_back(entry.filterValue);
        // Numbered after the filter value is added, so the first is ?1. For columns A, B and C
        // where only B has a filter F, the list is A, B, F = ?1, C, and the cells are 0, 1 with 2,
        // and 3.
        scan.select += ", " + dao::quoteIdentifier(filter) + " = ?" + std::to_string(scan.filters.size());
      }
      scan.entries.push_back(i);
      scan.filtered.push_back(!filter.empty());
    } catch (const dao::DaoException&) {
      faulty[i] = true;
    }
  }
  std::string key;
  for (const auto& [table, scan] : scans) {
    // One set for each entry rather than one for the table, since a value one rule takes may be
    // refused by another.
    std::vector<std::unordered_set<std::string>> judged(scan.entries.size());
    try {
      forEachCheckRow(database, "SELECT " + scan.select + " FROM " + dao::quoteIdentifier(table), scan.filters,
                      [&](const dao::Statement& row) {
                        int at = 0;
                        for (std::size_t e = 0; e < scan.entries.size(); ++e) {
                          const int column = at;
                          // Moved on before any of the `continue`s below, so that skipping an
                          // entry does not shift the cells of those after it.
                          at += scan.filtered[e] ? 2 : 1;
                          const std::size_t i = scan.entries[e];
                          // One refused value is enough to mark the entry; checkColumn finds the
                          // rest.
                          if (faulty[i]) continue;
                          if (scan.filtered[e]) {
                            const dao::Value holds = row.column(column + 1);
                            // The comparison is NULL where the filter column is NULL and 0 where
                            // it differs; in both cases the row is not this entry's.
                            if (holds.isNull() || holds.asInteger() == 0) continue;
                          }
                          const dao::Value value = row.column(column);
                          key.clear();
                          appendCheckKey(key, value);
                          // The insert fails for a value already seen in this column, which spares
                          // a second judgement.
                          if (!judged[e].insert(key).second) continue;
                          if (!judge.targets().judge(entries[i]->rule, value, kColumnRefusal).fine()) faulty[i] = true;
                        }
                      });
    } catch (const dao::DaoException&) {
      // A failed scan does not tell which column caused it, so every entry of the table is marked,
      // even those already judged. Each is then read by itself, and a fault is left only where
      // that read fails or finds a refused value.
      for (const std::size_t i : scan.entries) faulty[i] = true;
    }
  }
  return faulty;
}

}  // namespace

// The targets are built from *map_, so map_ has to stay declared before targets_ in the class:
// members are initialised in order of declaration.
ReferenceJudge::ReferenceJudge(dao::Database* stepDatabase)
    : map_(ReferenceMap::held(stepDatabase)), targets_(*map_, stepDatabase) {}

// Remembers the scope that was innermost before this one takes its place.
ReferenceCheckScope::ReferenceCheckScope() : outer_(innermostScope()) { innermostScope() = this; }

// Puts the outer scope back, which is right only if scopes end in the reverse order of their
// making, as local variables do.
ReferenceCheckScope::~ReferenceCheckScope() { innermostScope() = outer_; }

ReferenceJudge* ReferenceCheckScope::judgeFor(dao::Database* stepDatabase) {
  ReferenceCheckScope* scope = innermostScope();
  if (!scope || !stepDatabase) return nullptr;
  // The key is the pointer itself, so two connections to one file get a judge each. If making the
  // judge throws, the slot stays empty and the next call tries again. The scope owns the judge, so
  // the returned pointer must not outlive it.
  std::unique_ptr<ReferenceJudge>& judge = scope->judges_[stepDatabase];
  if (!judge) judge = std::make_unique<ReferenceJudge>(stepDatabase);
  return judge.get();
}

// Finds the table and key of the kind, then runs one SELECT for each owner column on the row with
// this id. A row with 4 in a column that refers to ProjectStep adds the pair "ProjectStep", 4;
// steps, units and paths are listed here along with the other kinds.
std::vector<std::pair<std::string, long>> rowsNamedBy(ReferenceJudge& judge, const std::string& kind, long id) {
  std::vector<std::pair<std::string, long>> named;
  const ReferenceKindTarget* target = judge.map().target(kind);
  if (!target || target->database.empty()) return named;
  dao::Database* database = judge.targets().database(target->database);
  if (!database || !database->IsOpen()) return named;
  guardDao([&] {
    const std::string table = storedTableName(*database, target->table);
    const std::string key = table.empty() ? std::string() : storedColumnName(*database, table, target->keyColumn);
    if (key.empty()) return;
    for (const OwnerColumn& owner : ownerColumns(judge.map(), *database, target->database, table)) {
      if (owner.column == key) continue;  // the row itself
      std::string sql = "SELECT " + dao::quoteIdentifier(owner.column) + " FROM " + dao::quoteIdentifier(table) +
                        " WHERE " + dao::quoteIdentifier(key) + " = :pID";
      std::vector<std::pair<std::string, dao::Value>> parameters{{"pID", dao::Value(static_cast<long long>(id))}};
      if (!owner.filterColumn.empty()) {
        sql += " AND " + dao::quoteIdentifier(owner.filterColumn) + " = :pFilter";
        parameters.emplace_back("pFilter", owner.filterValue);
      }
      for (const SqlRow& row : selectRows(*database, sql, parameters))
        if (row.front().type() == dao::Value::Type::Integer)
          named.emplace_back(owner.refersTo, static_cast<long>(row.front().asInteger()));
    }
  });
  return named;
}

std::vector<ReferenceFault> checkColumnReferences(ReferenceJudge& judge, const std::vector<std::string>& databases) {
  std::vector<ReferenceFault> faults;
  for (const std::string& name : databases) {
    dao::Database* database = judge.targets().database(name);
    if (!database || !database->IsOpen()) continue;
    // Pointers into the map's own list, which the judge keeps alive for the whole check.
    std::vector<const ColumnReferenceEntry*> entries;
    for (const ColumnReferenceEntry& entry : judge.map().columns())
      if (entry.database == name && !entry.checkedByReader && entry.rule.namesARow() && entry.table != "*")
        entries.push_back(&entry);
    const std::vector<bool> faulty = entriesHoldingFaults(judge, *database, entries);
    // Walks the entries in map order, so the faults keep that order although the scans went by
    // table name.
    for (std::size_t i = 0; i < entries.size(); ++i) {
      if (!faulty[i]) continue;
      const ColumnReferenceEntry& entry = *entries[i];
      try {
        checkColumn(judge, *database, entry, faults);
      } catch (const dao::DaoException& e) {
        // The catch is inside the loop, so a column that cannot be read becomes one error with an
        // empty id and the entries after it are still checked. Faults the column added before it
        // failed stay.
        faults.push_back(
            {name, shownName(entry.table) + "." + entry.column, "", e.description(), true, {}, {}, {}, {}, {}});
      }
    }
  }
  return faults;
}

}  // namespace bw
