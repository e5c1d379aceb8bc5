#pragma once
// The lists of one parameter group that line up by position: a component (100041) with its
// percentage, share and destination, a size class's bounds with its fraction. Each list is read
// in SubGroupIndex order; a model pairs entry i of one list with entry i of the others, so a
// list that lost a row pairs one component's figure with another component. While a
// FieldValueChecks scope exists (an operation reading its data) these are refused, naming the
// group and the field, before anything simulates:
//   - a list whose indices do not run on from the group's first index, one by one (an entry
//     missing before the last, or the first, of a list beside others; an index given twice);
//   - a list given (one entry or more) with another count than the key list beside it (the
//     longest list read where no key is named);
//   - a list the reader needs that is empty while the key list holds entries.
// An entry whose row is there but left empty reads 0 and is told (listEntryReadAsZero).

#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "foundation/Array.h"

namespace bw {

class CFieldDataSet;

class ParallelLists {
 public:
  // `convert`: the set's unit conversion while the lists are read (none: as the set has it).
  ParallelLists(CFieldDataSet* set, long stepID, long groupID, std::optional<bool> convert = std::nullopt);

  // The entries of the field type, in SubGroupIndex order.
  Array<double> values(long fieldTypeID);
  Array<std::string> texts(long fieldTypeID);
  Array<long> ids(long fieldTypeID);
  // Calls take(row) on each row of the field type, in SubGroupIndex order, for a reader that
  // takes more of a row than one column.
  template <class Take>
  void rows(long fieldTypeID, Take&& take) {
    ListRead read;
    read.fieldTypeID = fieldTypeID;
    if (begin()) {
      for (bool open = openList(fieldTypeID); open && !atEnd(); open = next()) {
        countRow(read);
        take(row());
      }
      end();
    }
    keep(read);
  }

  // Judges every list read so far against the key list (0: the longest list read); the
  // `needed` lists must hold an entry for each of the key's.
  void judge(long keyFieldTypeID = 0, std::initializer_list<long> needed = {}) const;

 private:
  struct ListRead {
    long fieldTypeID = 0;
    int count = 0;
    long firstIndex = 0;
    long lastIndex = 0;
    long brokenAfter = -1;  // the index after which the next is not one more; -1 when none is
  };
  bool begin();
  bool openList(long fieldTypeID);
  bool atEnd() const;
  bool next();
  const CFieldDataSet& row() const;
  void countRow(ListRead& read) const;
  void end();
  void keep(const ListRead& read);
  const ListRead* find(long fieldTypeID) const;

  std::string oldSort_;
  bool oldConvert_ = true;

  CFieldDataSet* set_;
  std::optional<bool> convert_;
  long stepID_;
  long groupID_;
  std::vector<ListRead> lists_;
};

// A test's listener to every list read through the accessor: the group, the field type and how
// many entries it held. Answers the one it replaces; without one nothing is told.
using ParallelListObserver = void (*)(long groupID, long fieldTypeID, int count);
ParallelListObserver setParallelListObserver(ParallelListObserver observer);

// Refuses, in the innermost FieldValueChecks scope, the shorter of list `fieldTypeID` of group
// `groupID` holding `count` entries and key list `keyFieldTypeID` holding `keyCount` (the one
// that lost entries): the lists do not line up. Nothing where they do (equal counts), or where
// the list is empty and not `needed`.
void judgeListBeside(long groupID, long fieldTypeID, int count, long keyFieldTypeID, int keyCount, bool needed);

}  // namespace bw
