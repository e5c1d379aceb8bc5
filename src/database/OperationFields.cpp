/*
 * Holds the step database's record of the fields that operation and group types read, with what a
 * missing value means, and judges field reads against it. recordOf turns the selected cells into
 * an OperationFields object and keeps it, so that lookups ask no query. A lookup tries the
 * operation type's own row first and then the row of type 0. judgeUnscopedFieldRead goes from a
 * group to its operation, that operation's type and the record, and tells the observer when no
 * entry is found. Database errors caught here end as "no record", "no owner" or "not given", not
 * as exceptions to the caller.
 */
#include "database/OperationFields.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "database/HeldByRows.h"
#include "database/HeldParameterRows.h"
#include "database/FieldDataLimits.h"
#include "database/FieldRowColumns.h"
#include "database/HeldPerDatabase.h"
#include "database/SqlRows.h"
#include "foundation/TextHelpers.h"
#include "platform/dao/DaoException.h"
#include "platform/dao/Database.h"

namespace bw {

namespace {

// The operation type number of rows that hold for all operations; find and the group lookups fall
// back on it.
constexpr long kEveryOperation = 0;

// The types the step's operations are of, and every operation's: a run reads no other.
constexpr char kRecordSelect[] =
    "SELECT OperationTypeID, GroupTypeID, FieldTypeID, NotGiven, Taken, ZeroNotGiven, UnlessGiven, WhenGiven "
    "FROM OperationField WHERE OperationTypeID IN (SELECT 0 UNION SELECT OperationTypeID FROM Operation)";
// The types that select reads.
constexpr char kStepTypesSelect[] = "SELECT 0 UNION SELECT OperationTypeID FROM Operation";
// An operation of a type the step holds none of (one made in memory), or a database of no
// operations (a map alone), reads the record whole.
constexpr char kWholeRecordSelect[] =
    "SELECT OperationTypeID, GroupTypeID, FieldTypeID, NotGiven, Taken, ZeroNotGiven, UnlessGiven, WhenGiven "
    "FROM OperationField";
// The names a message gives the field types: read with the record, so that naming a field asks
// no query of its own. A step database made before the table was kept names fields by number.
constexpr char kNamesSelect[] = "SELECT FieldTypeID, GroupTypeID, Name FROM FieldTypeName";

HeldPerDatabase<std::shared_ptr<const OperationFields>>& heldRecords() {
  static HeldPerDatabase<std::shared_ptr<const OperationFields>> held;
  return held;
}

// Kept apart from heldRecords because one connection may need both the step's part and the whole
// record.
HeldPerDatabase<std::shared_ptr<const OperationFields>>& heldWholeRecords() {
  static HeldPerDatabase<std::shared_ptr<const OperationFields>> held;
  return held;
}

// The whole record, held for the process apart from the step's own.
class WholeOperationFields : public OperationFields {
 public:
  using OperationFields::OperationFields;
};

// The record `selects` read of the step database, held per connection and, while the cells
// read stay the same, for the process.
template <class Record>
const OperationFields* recordOf(HeldPerDatabase<std::shared_ptr<const OperationFields>>& perDatabase,
                                dao::Database& step, bool whole) {
  const std::shared_ptr<const OperationFields>* held = perDatabase.of(step, [whole](dao::Database& database) {
    std::unique_ptr<std::shared_ptr<const OperationFields>> record;
    if (database.findTable("OperationField")) {
      try {
        // The narrowed selects read the Operation table, so without that table the whole record is
        // read instead.
        const bool ofTheStep = !whole && database.findTable("Operation");
        // The order of the selects fixes the places in `read`: the record is first, the step's
        // types second if selected, and the names last. A select added here must keep to that.
        std::vector<std::string> selects = ofTheStep ? std::vector<std::string>{kRecordSelect, kStepTypesSelect}
                                                     : std::vector<std::string>{kWholeRecordSelect};
        const bool named = database.findTable("FieldTypeName").has_value();
        if (named) selects.push_back(kNamesSelect);
        record = std::make_unique<std::shared_ptr<const OperationFields>>(
            processHeld<Record>().of(database, selects, [ofTheStep, named](const std::vector<SelectedCells>& read) {
              return std::make_shared<const Record>(read[0], ofTheStep ? &read[1] : nullptr,
                                                    named ? &read.back() : nullptr);
            }));
      } catch (const dao::DaoException&) {
        // None that can be read: the run's check of its data says so.
      } catch (const std::exception&) {
        // A list of field types that is no list of numbers counts as none.
      }
    }
    return record;
  });
  // Null when no record could be built; callers then judge nothing.
  return held ? held->get() : nullptr;
}

// A null observer means that nobody listens; unlistedFieldObserved tests for exactly that.
UnlistedFieldObserver& unlistedObserver() {
  static UnlistedFieldObserver observer = nullptr;
  return observer;
}

// The match is exact, including case. For any other name the constructor puts the row among the
// unknown ones and makes no entry.
std::optional<NotGivenMeans> meansNamed(const std::string& name) {
  if (name == "Needed") return NotGivenMeans::Needed;
  if (name == "Default") return NotGivenMeans::Default;
  if (name == "Meaning") return NotGivenMeans::Meaning;
  return std::nullopt;
}

// A null cell reads as 0, which is the type of every operation in the first column and "no" in the
// ZeroNotGiven column.
long whole(const dao::Value& cell) { return cell.isNull() ? 0 : static_cast<long>(cell.asInteger()); }

// Splits at commas and skips blank items: "100041, ,100047" gives 100041 and 100047. An item that
// does not start with a number makes std::stol throw, and recordOf then has no record at all.
std::vector<long> fieldList(const std::string& text) {
  std::vector<long> fields;
  std::size_t start = 0;
  while (start < text.size()) {
    // Without a further comma the item runs to the end of the text, and the next start lies past
    // it, which ends the loop.
    const std::size_t comma = std::min(text.find(',', start), text.size());
    const std::string item = trim(text.substr(start, comma - start));
    if (!item.empty()) fields.push_back(std::stol(item));
    start = comma + 1;
  }
  return fields;
}

}  // namespace

// Takes the part before the first colon if it has the form of a value. "0: no limit" gives 0 and
// "'None': left out" gives 'None' with its quotes, while "see the manual: page 2" gives nothing. A
// quoted value cannot contain a colon itself, since the first one ends it.
std::optional<std::string> meaningValueOf(const std::string& taken) {
  const std::size_t colon = taken.find(':');
  if (colon == std::string::npos) return std::nullopt;
  const std::string value = trim(taken.substr(0, colon));
  if (value == "any" || value == "choice" || value == "[]") return value;
  if (value.size() >= 2 && value.front() == '\'' && value.back() == '\'') return value;
  if (value.empty()) return std::nullopt;
  char* end = nullptr;
  const double number = std::strtod(value.c_str(), &end);
  // The number must use up the whole text, so "5 percent" is refused, and so are infinity and
  // not-a-number, which std::strtod would accept.
  if (end != value.c_str() + value.size() || !std::isfinite(number)) return std::nullopt;
  return value;
}

// Builds the maps that the lookups use. Names and types are optional, and a null pointer for
// either leaves its member empty. A row with an unknown meaning is set aside as text and does not
// stop the others.
OperationFields::OperationFields(const SelectedCells& rows, const SelectedCells* typesRead,
                                 const SelectedCells* names) {
  // Blank names are left out, so that fieldLabel falls back to the number instead of showing an
  // empty name.
  if (names)
    for (std::size_t r = 0; r < names->rows(); ++r)
      if (!names->at(r, 2).isNull() && !trim(names->at(r, 2).asText()).empty())
        names_[{whole(names->at(r, 0)), whole(names->at(r, 1))}] = trim(names->at(r, 2).asText());
  if (typesRead) {
    // The set is created even if no type follows: its presence marks a record that was read for
    // certain types only, and its absence one that was read whole.
    typesRead_.emplace();
    for (std::size_t r = 0; r < typesRead->rows(); ++r) typesRead_->insert(whole(typesRead->at(r, 0)));
  }
  for (std::size_t r = 0; r < rows.rows(); ++r) {
    const auto cell = [&](std::size_t column) -> const dao::Value& { return rows.at(r, column); };
    const long operationType = whole(cell(0)), groupType = whole(cell(1)), fieldType = whole(cell(2));
    const std::string name = cell(3).isNull() ? std::string() : cell(3).asText();
    const std::optional<NotGivenMeans> means = meansNamed(name);
    if (!means) {
      // Kept in the form "operation type, group type, field type: name", such as "0, 200001,
      // 100041: Other".
      unknown_.push_back(std::to_string(operationType) + ", " + std::to_string(groupType) + ", " +
                         std::to_string(fieldType) + ": " + name);
      continue;
    }
    OperationFieldEntry entry;
    entry.means = *means;
    entry.taken = cell(4).isNull() ? std::string() : cell(4).asText();
    if (entry.means == NotGivenMeans::Meaning) {
      // A meaning the model cannot be given as a value would be taken in silence: it is told as
      // a default is.
      if (const std::optional<std::string> value = meaningValueOf(entry.taken))
        entry.meaningValue = *value;
      else
        entry.means = NotGivenMeans::Default;
    }
    entry.zeroNotGiven = whole(cell(5)) != 0;
    if (!cell(6).isNull()) entry.unlessGiven = fieldList(cell(6).asText());
    if (!cell(7).isNull()) entry.whenGiven = fieldList(cell(7).asText());
    // A second row with the same three numbers replaces the first entry, but its group type is
    // listed again below; groupTypesHolding removes such repeats.
    entries_[{operationType, groupType, fieldType}] = std::move(entry);
    groupsOfField_[{operationType, fieldType}].push_back(groupType);
    groupTypes_.insert({operationType, groupType});
    operationTypes_.insert(operationType);
  }
}

// The record belongs to the holder, and the caller only borrows the pointer.
const OperationFields* OperationFields::of(dao::Database* step) {
  if (!step || !step->IsOpen()) return nullptr;
  return recordOf<OperationFields>(heldRecords(), *step, false);
}

// The step's smaller record is enough for the types it was read for. Another type, such as that of
// an operation made in memory, costs one more read, of the whole record, which is then held as
// well.
const OperationFields* OperationFields::of(dao::Database* step, long operationTypeID) {
  const OperationFields* record = of(step);
  if (!record || record->readsType(operationTypeID)) return record;
  return recordOf<WholeOperationFields>(heldWholeRecords(), *step, true);
}

void OperationFields::releaseAll() {
  heldRecords().clear();
  heldWholeRecords().clear();
}

// The operation type's own row replaces the general one as a whole; the two are not merged. Null
// means the record lists the field under neither.
const OperationFieldEntry* OperationFields::find(long operationTypeID, long groupTypeID, long fieldTypeID) const {
  if (const auto own = entries_.find({operationTypeID, groupTypeID, fieldTypeID}); own != entries_.end())
    return &own->second;
  if (const auto every = entries_.find({kEveryOperation, groupTypeID, fieldTypeID}); every != entries_.end())
    return &every->second;
  return nullptr;
}

// Names are keyed by field type first and group type second. A name stored for group type 0 serves
// the groups that have none of their own.
std::string OperationFields::fieldName(long groupTypeID, long fieldTypeID) const {
  if (const auto own = names_.find({fieldTypeID, groupTypeID}); own != names_.end()) return own->second;
  if (const auto every = names_.find({fieldTypeID, 0}); every != names_.end()) return every->second;
  return {};
}

// Gives "Name (field 100048) of group 12", or "field 100048 of group 12" when no name is known.
std::string OperationFields::fieldLabel(long groupTypeID, long fieldTypeID, long groupID) const {
  const std::string name = fieldName(groupTypeID, fieldTypeID);
  const std::string group = " of group " + std::to_string(groupID);
  return name.empty() ? "field " + std::to_string(fieldTypeID) + group
                      : name + " (field " + std::to_string(fieldTypeID) + ")" + group;
}

bool OperationFields::holdsGroupType(long operationTypeID, long groupTypeID) const {
  return groupTypes_.count({operationTypeID, groupTypeID}) > 0 || groupTypes_.count({kEveryOperation, groupTypeID}) > 0;
}

std::vector<std::pair<long, const OperationFieldEntry*>> OperationFields::fieldsOfGroupType(long operationTypeID,
                                                                                          long groupTypeID) const {
  // Keyed by field type, so the result comes out in ascending order. Each pass starts at field
  // type 1, which leaves out a row with field type 0, and stops at the first row of another
  // operation or group type.
  std::map<long, const OperationFieldEntry*> fields;
  // The operation type's own rows first: an emplace keeps them over every operation's.
  for (long type : {operationTypeID, kEveryOperation})
    for (auto row = entries_.lower_bound({type, groupTypeID, 1});
         row != entries_.end() && std::get<0>(row->first) == type && std::get<1>(row->first) == groupTypeID; ++row)
      fields.emplace(std::get<2>(row->first), &row->second);
  return {fields.begin(), fields.end()};
}

std::vector<long> OperationFields::groupTypesHolding(long operationTypeID, long fieldTypeID) const {
  std::vector<long> groups;
  for (long type : {operationTypeID, kEveryOperation})
    if (const auto found = groupsOfField_.find({type, fieldTypeID}); found != groupsOfField_.end())
      groups.insert(groups.end(), found->second.begin(), found->second.end());
  // std::unique only drops equal neighbours, hence the sort. Groups 200003 and 200001 from the
  // type's own rows and 200001 from the general ones become 200001, 200003.
  std::sort(groups.begin(), groups.end());
  groups.erase(std::unique(groups.begin(), groups.end()), groups.end());
  return groups;
}

UnlistedFieldObserver setUnlistedFieldObserver(UnlistedFieldObserver observer) {
  // Returns the observer that was set before, so that the caller can put it back.
  return std::exchange(unlistedObserver(), observer);
}

bool unlistedFieldObserved() { return unlistedObserver() != nullptr; }

void notifyUnlistedField(long operationTypeID, long groupTypeID, long fieldTypeID, long groupID) {
  if (unlistedObserver()) unlistedObserver()(operationTypeID, groupTypeID, fieldTypeID, groupID);
}

namespace {

// The operation type of every operation, and the operation and group type of every group, of
// a step as its file holds them: read once for each state of the file, so that judging a
// field read outside any operation's checks asks no query of its own.
struct GroupsOfOperations {
  std::map<long, long> operationTypes;  // OperationID -> OperationTypeID
  std::map<long, GroupOwner> groups;    // GroupID -> its operation and group type
};

// Unlike `whole`, this tells a null or non-integer cell apart from 0, so that a row with such a
// cell is skipped instead of being filed under 0.
std::optional<long> wholeCell(const dao::Value& cell) {
  if (cell.type() != dao::Value::Type::Integer) return std::nullopt;
  return static_cast<long>(cell.asInteger());
}

const GroupsOfOperations* groupsOfOperations(dao::Database& step, bool withGroups) {
  // Two holders, because a result read without groups must not answer a caller that needs them.
  static HeldPerDatabase<GroupsOfOperations> held, heldWithGroups;
  return (withGroups ? heldWithGroups : held).of(step, [withGroups](dao::Database& database) {
    auto read = std::make_unique<GroupsOfOperations>();
    try {
      for (const SqlRow& row : selectRows(database, "SELECT OperationID, OperationTypeID FROM Operation", {}))
        if (const auto id = wholeCell(row[0]), type = wholeCell(row[1]); id && type) read->operationTypes[*id] = *type;
      if (withGroups)
        for (const SqlRow& row :
             selectRows(database, "SELECT GroupID, OperationID, GroupTypeID FROM TblGroupData", {}))
          if (const auto id = wholeCell(row[0]), operation = wholeCell(row[1]), type = wholeCell(row[2]);
              id && operation && type)
            read->groups[*id] = {*operation, *type};
    } catch (const dao::DaoException&) {
      // If either select fails, the operations already read are given up too.
      return std::unique_ptr<GroupsOfOperations>();  // judged by no entry, as in a run
    }
    return read;
  });
}

}  // namespace

namespace {

// A count and not a flag, so that nested guards work: judging resumes when the last open one is
// gone.
int& readsOfNoOperation() {
  static int open = 0;
  return open;
}

}  // namespace

// The matching decrement is in the destructor, so the count is restored when the scope is left by
// an exception too.
FieldReadsOfNoOperation::FieldReadsOfNoOperation() { ++readsOfNoOperation(); }

FieldReadsOfNoOperation::~FieldReadsOfNoOperation() { --readsOfNoOperation(); }

void judgeUnscopedFieldRead(dao::Database* step, long groupID, long fieldTypeID) {
  // The checks that need no database come first; without an observer a field read costs hardly
  // more than this line.
  if (!unlistedFieldObserved() || readsOfNoOperation() > 0 || !step || !step->IsOpen()) return;
  // While the step holds its reads its groups are in memory already.
  const HeldParameterRows* heldRows = HeldParameterRows::of(step);
  // The group table is read only when the held rows cannot name a group's owner. The operations'
  // types are needed either way.
  const GroupsOfOperations* known = groupsOfOperations(*step, !heldRows);
  if (!known) return;
  GroupOwner owner;
  if (heldRows) {
    // A group or operation that cannot be traced is left unjudged, as there is no type to look it
    // up under.
    if (!heldRows->groupOwner(groupID, owner.operationID, owner.groupTypeID)) return;
  } else if (const auto found = known->groups.find(groupID); found != known->groups.end()) {
    owner = found->second;
  } else {
    return;
  }
  const auto operation = known->operationTypes.find(owner.operationID);
  if (operation == known->operationTypes.end()) return;
  const OperationFields* record = OperationFields::of(step, operation->second);
  // Without a record nothing is reported; otherwise every field would count as unlisted.
  if (record && !record->find(operation->second, owner.groupTypeID, fieldTypeID))
    notifyUnlistedField(operation->second, owner.groupTypeID, fieldTypeID, groupID);
}

// Ids whose group is not found are missing from the result, so the caller must test for them and
// not expect an empty owner.
std::map<long, GroupOwner> groupOwners(dao::Database* step, const std::set<long>& groupIDs) {
  std::map<long, GroupOwner> owners;
  if (!step || !step->IsOpen() || groupIDs.empty()) return owners;
  if (const HeldParameterRows* held = HeldParameterRows::of(step)) {
    for (long id : groupIDs) {
      GroupOwner owner;
      if (held->groupOwner(id, owner.operationID, owner.groupTypeID)) owners[id] = owner;
    }
    return owners;
  }
  try {
    for (long id : groupIDs) {
      const std::vector<SqlRow> rows = selectRows(
          *step, "SELECT OperationID, GroupTypeID FROM TblGroupData WHERE GroupID = :pGroup", {{"pGroup", id}});
      // An owner needs both numbers, so a row with a null in either cell gives none.
      if (rows.empty() || rows.front()[0].type() != dao::Value::Type::Integer ||
          rows.front()[1].type() != dao::Value::Type::Integer)
        continue;
      owners[id] = {static_cast<long>(rows.front()[0].asInteger()), static_cast<long>(rows.front()[1].asInteger())};
    }
  } catch (const dao::DaoException&) {
    // Groups that cannot be read are judged by no entry.
  }
  return owners;
}

// True as soon as one row of the field holds a value other than the one that stands for its
// meaning. With meaningValue "0", a row of DoubleValue 0 and nothing else is not given, while
// DoubleValue 5 is. No rows, or rows that cannot be read, count as not given.
bool storedFieldGiven(dao::Database* step, long groupID, long fieldTypeID, const std::string& meaningValue) {
  if (!step || !step->IsOpen()) return false;
  const bool text = meaningValue.size() >= 2 && meaningValue.front() == '\'';
  char* end = nullptr;
  const double number = text || meaningValue.empty() ? 0.0 : std::strtod(meaningValue.c_str(), &end);
  // "any", "choice" and "[]" are neither numeric nor quoted, so no row is taken for the meaning
  // and only the plain tests of holdsValue apply.
  const bool numeric = !text && !meaningValue.empty() && end == meaningValue.c_str() + meaningValue.size();
  // The row holds the meaning's value and nothing else.
  const auto isMeaning = [&](const std::vector<dao::Value>& cells) {
    const bool noText = cells[2].isNull() || trim(cells[2].asText()).empty();
    const auto holds = [&](const dao::Value& cell) { return cell.isNumber() && cell.asReal() == number; };
    const auto none = [](const dao::Value& cell) { return cell.isNull() || storedValueNotGiven(cell); };
    // The number may stand in either numeric column, but the other must be empty and there must be
    // no text. A 0 beside a text is therefore a given value.
    if (numeric) return noText && ((holds(cells[0]) && none(cells[1])) || (holds(cells[1]) && none(cells[0])));
    // The stored text is trimmed and put in quotes before the comparison, because meaningValue
    // keeps its own.
    return text && none(cells[0]) && none(cells[1]) && !noText && "'" + trim(cells[2].asText()) + "'" == meaningValue;
  };
  const auto holdsValue = [&](const std::vector<dao::Value>& cells) {
    // Must come first: the value of a meaning, such as 0, would pass as a given number in the
    // tests below.
    if (isMeaning(cells)) return false;
    if (!storedValueNotGiven(cells[0])) return true;
    // A LongValue counts unless it is null, a blank text or the id that marks a missing parameter.
    if (!cells[1].isNull() && !(cells[1].type() == dao::Value::Type::Text && trim(cells[1].text()).empty()) &&
        !(cells[1].isNumber() && cells[1].asInteger() == kParameterMissingId))
      return true;
    return !cells[2].isNull() && !trim(cells[2].asText()).empty();
  };
  std::vector<std::vector<dao::Value>> rows;
  if (const HeldParameterRows* held = HeldParameterRows::of(step)) {
    // The columns are asked for in the same order as in the select below, since the tests above
    // address the cells by position.
    if (!held->fieldRows(groupID, fieldTypeID, false, {"DoubleValue", "LongValue", "StringValue"}, rows)) return false;
  } else {
    try {
      rows = selectRows(*step,
                        "SELECT DoubleValue, LongValue, StringValue FROM TblFieldData WHERE GroupID = :pGroup AND "
                        "FieldTypeID = :pField",
                        {{"pGroup", groupID}, {"pField", fieldTypeID}});
    } catch (const dao::DaoException&) {
      return false;
    }
  }
  for (const std::vector<dao::Value>& cells : rows)
    if (holdsValue(cells)) return true;
  return false;
}

}  // namespace bw
