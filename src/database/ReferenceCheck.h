#pragma once
// The check of a run's references against the reference map: every mapped column of every
// table of the databases a run reads, each id judged by its entry, once per read of the
// run's data. A fault names the table and column, the row and the id, and what ties the row
// to a step: a step it names, or a unit or emission-control path it names (whose steps the
// run knows).

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "database/ReferenceMap.h"
#include "database/ReferenceTargets.h"

namespace bw {

namespace dao {
class Database;
}

struct ReferenceFault {
  std::string database;  // the schema file's name: "step", "project", "equipment", ...
  std::string where;     // "Step.KeyOutputIntermediateID of the row StepID 1"
  std::string id;        // the value as stored; "NULL" for none; empty where the column could not be read
  std::string reason;    // "which names no material", or why the column could not be read
  bool error = true;     // else a warning: the run takes `taken` instead
  std::string taken;
  std::vector<long> steps;  // the project steps the row's columns name
  std::vector<long> units;  // the units the row's columns name
  std::vector<long> paths;  // the emission-control paths the row's columns name
  // The rows of other kinds the row's columns name that may tie it to a step ("OperationType",
  // "ReactionSet", "Reaction", ...), by kind and id; materials are left out: a material is
  // the library's, named by a row of any step.
  std::vector<std::pair<std::string, long>> named = {};
  // The table of the row the fault is about and the row's id, where its key is one: a check of
  // values ties the row to its kind by its table (ReferenceMap::kindOfTable).
  std::string table = {};
  std::optional<long> rowID = {};
  // The material whose figures the row gives: read by the steps that read the material.
  std::optional<long> material = {};
};

// The map of one step database and the rows its ids were judged against.
class ReferenceJudge {
 public:
  explicit ReferenceJudge(dao::Database* stepDatabase);
  const ReferenceMap& map() const { return *map_; }
  ReferenceTargets& targets() { return targets_; }

 private:
  std::shared_ptr<const ReferenceMap> map_;
  ReferenceTargets targets_;
};

// While one exists, the judge of each step database is made once and shared by every reader
// of the run's data (the operations' field checks and the check of the tables).
class ReferenceCheckScope {
 public:
  ReferenceCheckScope();
  ~ReferenceCheckScope();
  ReferenceCheckScope(const ReferenceCheckScope&) = delete;
  ReferenceCheckScope& operator=(const ReferenceCheckScope&) = delete;

  // The judge of the step database under the innermost scope; null without a scope.
  static ReferenceJudge* judgeFor(dao::Database* stepDatabase);

 private:
  ReferenceCheckScope* outer_;
  std::map<dao::Database*, std::unique_ptr<ReferenceJudge>> judges_;
};

// The faults of every column the map gives for the databases named (schema file names:
// "step", "project", "equipment", "materials", "catalog"), in the map's order. A column
// the readers check themselves, a row's own key and a code are not judged here; a table or
// column the file does not have is passed over. A database that cannot be read is a fault.
// The rows of other kinds (as ReferenceFault::named) that the row of `kind` with id `id` names
// in its columns: what a row of that kind belongs to. None when its table cannot be read.
std::vector<std::pair<std::string, long>> rowsNamedBy(ReferenceJudge& judge, const std::string& kind, long id);

std::vector<ReferenceFault> checkColumnReferences(ReferenceJudge& judge, const std::vector<std::string>& databases);

}  // namespace bw
