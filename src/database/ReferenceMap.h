#pragma once
// The reference map a step database holds (db/schema/step.sql: ReferenceKind,
// FieldTypeReference, FieldTypeReferenceRule, ColumnReference): for every id a run reads,
// the kind of row it names, what an empty value or an id of nothing means and, where the run
// goes on without the row, what it takes instead. Read once per check; the field rows of one
// operation come with their resolved entries.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace bw {

namespace dao {
class Database;
}

// What the map says about one id.
struct ReferenceRule {
  enum class Severity { None, Warn, Error };
  std::string refersTo;                // a kind of ReferenceKind
  Severity empty = Severity::None;     // NULL, the missing marker and noneValue
  Severity missing = Severity::Error;  // an id that names no row of the kind, or one of the wrong kind
  long noneValue = 0;                  // 0, or -1 where the column takes -1 for none
  std::vector<std::string> kinds;      // units: Batch, Continuous, Storage, Pool, Device; materials: Pure, Utility
  std::vector<std::string> classes;    // units: the class names it takes; empty: any
  std::string taken;                   // where a fault warns: what the run takes instead

  bool allows(const std::string& kind) const;
  // Neither a key of its own table nor a code: an id of a row somewhere.
  bool namesARow() const { return refersTo != "Key" && refersTo != "Code"; }
};

// Where the rows of a kind are, and how a fault names one ("which names no <noun>").
struct ReferenceKindTarget {
  std::string database;  // the schema file's name; empty for Key, Code and the engine's own lists
  std::string table;
  std::string keyColumn;
  std::string noun;
};

// One id column of a table.
struct ColumnReferenceEntry {
  std::string database;
  std::string table;
  std::string column;
  std::string filterColumn;  // empty: every row
  std::string filterValue;
  ReferenceRule rule;
  bool checkedByReader = false;  // the chart, text-recipe or plan reader checks it
};

// One field row of an operation with the entry of its field type as its operation and group
// types narrow it, what the run takes where it warns included (none when the map lacks it).
struct FieldReferenceRow {
  long fieldID = 0;
  long groupID = 0;
  long groupTypeID = 0;
  long fieldTypeID = 0;
  long id = 0;
  std::optional<ReferenceRule> rule;
};

class ReferenceMap {
 public:
  // The map of the step database; empty (loaded() false) when it cannot be read.
  static ReferenceMap read(dao::Database* stepDatabase);
  // The same, made once for the process while the step databases hold the same map: each run
  // reads its step anew, and reading the map's rows costs less than making it.
  static std::shared_ptr<const ReferenceMap> held(dao::Database* stepDatabase);

  bool loaded() const { return loaded_; }
  const std::vector<ColumnReferenceEntry>& columns() const { return columns_; }
  const ReferenceKindTarget* target(const std::string& kind) const;
  // The kind whose rows the table of the database holds; empty for none.
  std::string kindOfTable(const std::string& database, const std::string& table) const;

 private:
  // The kinds' and the columns' rows, as the selects read them.
  template <class Row>
  void fillKinds(const std::vector<Row>& kinds);
  template <class Row>
  void fillColumns(const std::vector<Row>& columns);

  bool loaded_ = false;
  std::vector<ColumnReferenceEntry> columns_;
  std::map<std::string, ReferenceKindTarget> kinds_;
};

// The field rows of an operation that hold an id (a LongValue), each with the entry of its
// field type as the operation's type and the row's group type narrow it. False when the
// step database cannot be read.
bool readFieldReferences(dao::Database* stepDatabase, long operationID, long operationTypeID,
                         std::vector<FieldReferenceRow>& rows);

// The observer told of a field row whose LongValue has no entry in the map: a test fails,
// a run goes on (the engine cannot say what the id names). Answers the one it replaces.
using UnmappedFieldObserver = void (*)(long fieldTypeID, long groupID, long id);
UnmappedFieldObserver setUnmappedFieldObserver(UnmappedFieldObserver observer);
void notifyUnmappedField(long fieldTypeID, long groupID, long id);

// Whether the engine's own list of a kind that no database holds (an operation type, an
// air-emission model) has the id. The layer that holds the lists installs it; without one
// such ids are taken as they are. Answers the one it replaces.
using EngineListCheck = bool (*)(const std::string& kind, long id);
EngineListCheck setEngineListCheck(EngineListCheck check);
// True when no check is installed.
bool engineListHolds(const std::string& kind, long id);

}  // namespace bw
