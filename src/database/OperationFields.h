#pragma once
// What each operation type reads of its parameter groups, and what a field's value not given
// means to it: the step database's record OperationField (OperationTypeID, GroupTypeID,
// FieldTypeID, NotGiven, Taken, ZeroNotGiven, UnlessGiven, WhenGiven). A value is not given when its row
// is absent, or holds no value (NULL, '' or blanks in every value column; 1e35 as the number),
// or, where ZeroNotGiven says so, the number 0. Then:
//   Needed   the operation cannot do without it: an error naming the field, and the
//            operation's data are invalid;
//   Default  the run takes the default that Taken names, with a counted warning naming it;
//   Meaning  its absence is the value Taken begins with, which the model uses exactly as if it
//            were given ("0: no key component", "'': no stream label", "[]: no values listed"
//            for a list of no entries, "any: ..." for a field the engine reads and keeps but
//            uses nowhere), and nothing is told. A 'Meaning' row whose Taken begins with no
//            such value is read as a 'Default'.
// UnlessGiven lists field types of the same group any one of which, given, makes the value
// unnecessary (a flow where a time is given); WhenGiven field types one of which, given a value
// other than the one its own absence means, puts the value to use (without any, its absence
// tells nothing). OperationTypeID 0 holds the
// groups every operation may have (labour, vents, costs) and those of the shared records
// (charges, transfers, component records), which an operation type's own entries narrow.

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace bw {

namespace dao {
class Database;
}

struct SelectedCells;

enum class NotGivenMeans { Needed, Default, Meaning };

struct OperationFieldEntry {
  NotGivenMeans means = NotGivenMeans::Needed;
  std::string taken;  // the default taken (Default) or what absence means (Meaning)
  std::string meaningValue;  // Meaning: the value absence stands for ("0", "''", "any" or "choice")
  bool zeroNotGiven = false;
  std::vector<long> unlessGiven;
  std::vector<long> whenGiven;
};

class OperationFields {
 public:
  // From the rows of the table (the columns as above, in that order), of the operation types
  // `typesRead` lists in its first column (null: of every type). Throws std::exception where a
  // list of field types holds no number.
  // `names`: the rows of FieldTypeName (FieldTypeID, GroupTypeID, Name), if any.
  explicit OperationFields(const SelectedCells& rows, const SelectedCells* typesRead = nullptr,
                           const SelectedCells* names = nullptr);
  // The record of the step database, of the operation types its operations are of and of
  // every operation (0): read once and kept while its file holds what it held then, and made
  // once while those rows stay the same; null when the database holds none that can be read.
  static const OperationFields* of(dao::Database* step);
  // The record for an operation of the type: the step's, or the whole record where the step
  // holds no operation of the type (one made in memory).
  static const OperationFields* of(dao::Database* step, long operationTypeID);
  static void releaseAll();

  // The entry of the field in the group type for the operation type: its own, else that of
  // every operation (0); null when the record lists neither.
  const OperationFieldEntry* find(long operationTypeID, long groupTypeID, long fieldTypeID) const;
  // The field type's name in the group type (its own, else that of every group type, 0); ""
  // where none is kept.
  std::string fieldName(long groupTypeID, long fieldTypeID) const;
  // How a message names the field of a group: "source units (field 100019) of group 1012",
  // or "field 100019 of group 1012" where the field type has no name.
  std::string fieldLabel(long groupTypeID, long fieldTypeID, long groupID) const;
  // Whether the record lists any field of the group type for the operation type (or for every
  // operation); and whether it lists the operation type at all.
  bool holdsGroupType(long operationTypeID, long groupTypeID) const;
  bool knowsOperationType(long operationTypeID) const { return operationTypes_.count(operationTypeID) > 0; }
  // Whether the rows of the operation type were read (all are, of a whole record).
  bool readsType(long operationTypeID) const { return !typesRead_ || typesRead_->count(operationTypeID) > 0; }
  // The fields the record lists in the group type for the operation type, each with its
  // entry (the operation type's own before that of every operation); none of field type 0,
  // which stands for the group itself.
  std::vector<std::pair<long, const OperationFieldEntry*>> fieldsOfGroupType(long operationTypeID,
                                                                            long groupTypeID) const;
  // The group types in which the operation type (or every operation) reads the field.
  std::vector<long> groupTypesHolding(long operationTypeID, long fieldTypeID) const;
  // Rows whose NotGiven the engine does not know, as "operation type, group type, field type:
  // NotGiven"; they count as no row.
  const std::vector<std::string>& unknownRows() const { return unknown_; }

 private:
  std::map<std::tuple<long, long, long>, OperationFieldEntry> entries_;
  std::map<std::pair<long, long>, std::string> names_;  // (field type, group type or 0) -> name
  std::map<std::pair<long, long>, std::vector<long>> groupsOfField_;  // (operation type, field type)
  std::set<std::pair<long, long>> groupTypes_;                        // (operation type, group type)
  std::set<long> operationTypes_;
  std::vector<std::string> unknown_;
  std::optional<std::set<long>> typesRead_;  // none: every type's
};

// The value a 'Meaning' row's Taken begins with: a number, a quoted text, [] (no entries),
// "any" (the engine uses the field nowhere) or "choice" (an ordinary choice no value stands
// for: the unit's own figure, no text), followed by ':' and what it means; none where it holds
// none.
std::optional<std::string> meaningValueOf(const std::string& taken);

// The observer told of a field an operation's reader looked up that the record does not
// list for its operation type and group type: a test fails, a run reads it as its reader
// does. Answers the one it replaces.
using UnlistedFieldObserver = void (*)(long operationTypeID, long groupTypeID, long fieldTypeID, long groupID);
UnlistedFieldObserver setUnlistedFieldObserver(UnlistedFieldObserver observer);
// Whether one is installed: the run then judges every field it read, not only those not given.
bool unlistedFieldObserved();
void notifyUnlistedField(long operationTypeID, long groupTypeID, long fieldTypeID, long groupID);
// A field looked up outside an operation's read or simulate (a reader called on its own):
// with an observer installed, judged at once by the record for the group's own operation, so
// that no read escapes it; nothing without one. The step's groups and operations are read
// once for each state of its file (or taken from the rows it holds while it is read), never
// once for each lookup.
void judgeUnscopedFieldRead(dao::Database* step, long groupID, long fieldTypeID);

// While one exists, the fields looked up outside an operation's checks are another reader's
// (the scaling's own rules), not an operation's: none is judged by the record.
class FieldReadsOfNoOperation {
 public:
  FieldReadsOfNoOperation();
  ~FieldReadsOfNoOperation();
  FieldReadsOfNoOperation(const FieldReadsOfNoOperation&) = delete;
  FieldReadsOfNoOperation& operator=(const FieldReadsOfNoOperation&) = delete;
};

// The operation and group type of each group id asked for, as the step database holds them
// (from the held parameter rows while the step holds its reads); a group without a row, or
// with a type or operation not given, is left out.
struct GroupOwner {
  long operationID = 0;
  long groupTypeID = 0;
};
std::map<long, GroupOwner> groupOwners(dao::Database* step, const std::set<long>& groupIDs);

// Whether the group holds a row of the field type with a value in it (a number other than
// 1e35, an id, or a text other than blanks), as the step database holds it: for a field no
// reader looked up yet (one an operation reads only while it simulates). With `meaningValue` (a
// 'Meaning' row's value, "0" or a quoted text), a row holding that value is as good as none.
bool storedFieldGiven(dao::Database* step, long groupID, long fieldTypeID, const std::string& meaningValue = {});

}  // namespace bw
