#pragma once
// Judges an id against its entry of the reference map: whether it is empty, names a row of
// its kind, and for a unit or a material whether that row is of a kind the entry takes. The
// rows looked up are kept for the life of the object (one check of a run's data).

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "database/ReferenceMap.h"
#include "platform/dao/Value.h"

namespace bw {

namespace dao {
class Database;
}

// Why the class's name is none a unit can be known by (NULL, blank, or a name the engine
// knows with blanks around it), as a fault says it; empty when it is sound.
std::string classNameFault(const std::string& className, long classID);
// Why a unit of the given kind and class is not one `rule` takes, as a fault says it ("the
// continuous unit DC-430, which this operation cannot use"); empty when it is. `unitType` is
// "Batch", "Continuous" or "ContinuousStorage".
std::string unitKindRefusal(const ReferenceRule& rule, const std::string& unitType, const std::string& className,
                            long classID, const std::string& tag, const std::string& refusal);
// The refusal of a pool where the rule takes none ("the pool RCV POOL, where one unit is needed").
std::string poolRefusal(const std::string& tag);
// Why a member of a pool is not a unit the rule takes, or one no pool can hold (an inventory
// location); empty when it is one. The pool's members are judged as the field's unit.
std::string poolMemberRefusal(const ReferenceRule& rule, const std::string& poolTag, const std::string& unitType,
                              const std::string& className, long classID, const std::string& tag,
                              const std::string& refusal);

struct ReferenceVerdict {
  ReferenceRule::Severity severity = ReferenceRule::Severity::None;  // None: the id is sound
  std::string reason;                                                // "which names no material", ...
  bool fine() const { return severity == ReferenceRule::Severity::None; }
};

class ReferenceTargets {
 public:
  // Kinds of the step database are looked up in `stepDatabase`, the project's in the
  // project database, the others in the reference databases of the database directory.
  ReferenceTargets(const ReferenceMap& map, dao::Database* stepDatabase);
  ~ReferenceTargets();
  ReferenceTargets(const ReferenceTargets&) = delete;
  ReferenceTargets& operator=(const ReferenceTargets&) = delete;

  // `refusal` ends the reason for a unit of a kind the rule does not take ("which this
  // operation cannot use").
  ReferenceVerdict judge(const ReferenceRule& rule, const dao::Value& value, const std::string& refusal);
  ReferenceVerdict judge(const ReferenceRule& rule, long id, const std::string& refusal) {
    return judge(rule, dao::Value(id), refusal);
  }

  // The database a kind's rows are in (by the schema file's name); null when it cannot be opened.
  dao::Database* database(const std::string& name);

 private:
  struct Unit {
    std::string tag;
    bool pool = false;
    long classID = 0;
    std::string className;
    std::string type;  // the class's EquipmentType
    bool classRow = false;  // the class row was found
    std::optional<std::vector<long>> members;  // a pool's, read when first judged
  };

  std::string noun(const std::string& kind) const;
  std::string rowFault(const ReferenceRule& rule, long id, const std::string& refusal);
  const Unit* unit(long id);
  // The first fault of the pool's members under the rule; empty when they are all units it takes.
  std::string poolFault(const ReferenceRule& rule, long poolID, const std::string& refusal);
  const std::string& materialFault(long id, const ReferenceRule& rule);
  bool exists(const std::string& kind, long id);
  bool isEquipmentFieldType(long fieldTypeID);
  // A process chart's START, listed among the project's steps.
  bool isStartPseudoStep(long stepID);

  const ReferenceMap& map_;
  dao::Database* step_;
  std::map<std::string, std::shared_ptr<dao::Database>> libraries_;
  std::map<long, std::optional<Unit>> units_;
  std::map<std::pair<long, int>, std::string> materialFaults_;
  std::map<std::pair<std::string, long>, bool> rows_;
  std::map<std::string, std::string> rowSelects_;  // by kind; empty where its key cannot be found
};

}  // namespace bw
