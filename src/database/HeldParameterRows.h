#pragma once
// Every row of a step's parameter store (TblGroupData and TblFieldData), read in two queries
// and used while the step's database holds its reads (a step being read for a run, see
// dao::ReadTransaction). The shared parameter sets then answer each group and each field
// type from memory instead of with a query each. The rows are kept from one read to the next
// (a plan's batches) until the file changes: a write through the step's connection, a commit
// by another or a schema change makes the next lookup read them again.
//
// A lookup gives the rows the set's stored query would give: those whose key columns hold
// integers equal to the keys, in the query's order, with SQLite's order of values in a sort
// column (null first, then numbers, then texts).

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/dao/Database.h"
#include "platform/dao/Value.h"

namespace bw {

class HeldParameterRows {
 public:
  // The rows of the step database while it holds its reads, read on first need; null when
  // it does not hold them or they cannot be read (the sets then run their queries).
  static const HeldParameterRows* of(dao::Database* step);
  // Lets go of every step's rows (the run-end clean-up of the shared sets).
  static void releaseAll();

  // The rows of field type `fieldTypeID` in group `groupID`, by FieldID, or by SubGroupIndex
  // then FieldID; each row with the columns named by `columns` in that order. False when a
  // column is not one of TblFieldData's.
  bool fieldRows(long groupID, long fieldTypeID, bool bySubGroupIndex, const std::vector<std::string>& columns,
                 std::vector<std::vector<dao::Value>>& rows) const;
  // The groups of type `groupTypeID` of the operation, with the group index and the sequence
  // number asked for (-1: any), by GroupID, or by SequenceNumber then GroupID.
  bool groupRows(long operationID, long groupTypeID, long groupIndex, long sequenceNumber, bool bySequenceNumber,
                 const std::vector<std::string>& columns, std::vector<std::vector<dao::Value>>& rows) const;
  // The operation and group type of the group; false when it has no row or they are not
  // whole numbers.
  bool groupOwner(long groupID, long& operationID, long& groupTypeID) const;

 private:
  using Key = std::pair<long long, long long>;
  using Cells = std::vector<dao::Value>;

  // Throws DaoException.
  explicit HeldParameterRows(dao::Database& step);

  std::vector<Cells> fields_;  // FieldID, GroupID, SubGroupIndex, FieldTypeID, DoubleValue, LongValue, UOM, StringValue
  std::vector<Cells> groups_;  // GroupID, OperationID, GroupTypeID, GroupIndex, SequenceNumber
  std::map<Key, std::vector<std::size_t>> fieldsByKey_;  // (GroupID, FieldTypeID): rows by FieldID
  std::map<Key, std::vector<std::size_t>> groupsByKey_;  // (OperationID, GroupTypeID): rows by GroupID
  // The columns a lookup asked for last and their places in the held rows (none: one is not
  // known): a set asks for the same columns lookup after lookup.
  struct ColumnPlaces {
    bool asked = false;
    std::vector<std::string> columns;
    std::optional<std::vector<std::size_t>> places;
  };
  mutable ColumnPlaces fieldPlaces_, groupPlaces_;
};

}  // namespace bw
