/*
 * Reads the lists a group stores as rows and checks that they line up by position. Rows are taken
 * in SubGroupIndex order, and each list's count, first index and first break in numbering are
 * recorded. Judge then works only from these records, so the lists must be read before it is
 * called. A mismatch becomes a refusal in FieldValueChecks, and the values already read stay as
 * they are.
 */
#include "database/ParallelLists.h"

#include <algorithm>
#include <utility>

#include "database/FieldDataRows.h"
#include "database/FieldDataSet.h"

namespace bw {

namespace {

std::string entries(int count) { return std::to_string(count) + (count == 1 ? " entry" : " entries"); }

// One fault of a (group, field) in the scope, however often it is judged: a refusal keyed by a
// number no field row has.
void refuse(long groupID, long fieldTypeID, std::string value, std::string reason) {
  FieldValueChecks::add({-(groupID * 1000000 + fieldTypeID % 1000000), groupID, fieldTypeID, std::move(value),
                         std::move(reason)});
}

// One observer serves the whole program; it is null until one is set.
ParallelListObserver& listObserver() {
  static ParallelListObserver observer = nullptr;
  return observer;
}

}  // namespace

ParallelListObserver setParallelListObserver(ParallelListObserver observer) {
  // Hands back the previous observer so that the caller can restore it.
  return std::exchange(listObserver(), observer);
}

void judgeListBeside(long groupID, long fieldTypeID, int count, long keyFieldTypeID, int keyCount, bool needed) {
  // An empty list passes unless it is needed, but an empty key list beside a filled one does not.
  // A list is not judged against itself.
  if (count == keyCount || (count == 0 && !needed) || fieldTypeID == keyFieldTypeID) return;
  // The shorter list is the one that lost entries.
  const bool keyShorter = keyCount < count;
  // With 3 key entries beside 5 of the list, the key field is refused with "3 entries", and the
  // reason names the 5 of the other field.
  refuse(groupID, keyShorter ? keyFieldTypeID : fieldTypeID, entries(keyShorter ? keyCount : count),
         "beside " + entries(keyShorter ? count : keyCount) + " of field " +
             std::to_string(keyShorter ? fieldTypeID : keyFieldTypeID) +
             ": the lists of a group line up by position, one entry each");
}

ParallelLists::ParallelLists(CFieldDataSet* set, long stepID, long groupID, std::optional<bool> convert)
    : set_(set), convert_(convert), stepID_(stepID), groupID_(groupID) {}

// False leaves the set untouched, so end belongs only after a begin that returned true. The old
// settings sit in single members: a second begin before end would overwrite them.
bool ParallelLists::begin() {
  if (!set_ || stepID_ < 0) return false;
  oldSort_ = set_->getSort();
  oldConvert_ = set_->getConvertUnits();
  set_->setSort("SubGroupIndex");
  if (convert_) set_->setConvertUnits(*convert_);
  return true;
}

bool ParallelLists::openList(long fieldTypeID) {
  // The cast relies on begin having turned away a negative step.
  return set_->OpenSet(static_cast<unsigned long>(stepID_), groupID_, fieldTypeID);
}

bool ParallelLists::atEnd() const { return set_->IsEOF(); }

bool ParallelLists::next() {
  set_->MoveNext();
  return true;
}

const CFieldDataSet& ParallelLists::row() const { return *set_; }

// Needs rows in ascending index order. Only the first break is kept: indexes 1, 2, 4 give a count
// of 3 and brokenAfter 2, from which judge names entry 3.
void ParallelLists::countRow(ListRead& read) const {
  const long index = set_->m_SubGroupIndex;
  if (++read.count == 1) {
    read.firstIndex = index;
  } else if (read.brokenAfter < 0 && index != read.lastIndex + 1) {
    read.brokenAfter = read.lastIndex;
  }
  read.lastIndex = index;
}

void ParallelLists::end() {
  set_->setSort(oldSort_);
  set_->setConvertUnits(oldConvert_);
}

void ParallelLists::keep(const ListRead& read) {
  if (ParallelListObserver observer = listObserver()) observer(groupID_, read.fieldTypeID, read.count);
  // A field read again replaces its earlier record, so judge sees each field once, as last read.
  lists_.erase(std::remove_if(lists_.begin(), lists_.end(),
                              [&](const ListRead& known) { return known.fieldTypeID == read.fieldTypeID; }),
               lists_.end());
  lists_.push_back(read);
}

Array<double> ParallelLists::values(long fieldTypeID) {
  Array<double> list;
  rows(fieldTypeID, [&](const CFieldDataSet& row) { list.add(listEntryReadAsZero(row)); });
  return list;
}

Array<std::string> ParallelLists::texts(long fieldTypeID) {
  Array<std::string> list;
  rows(fieldTypeID, [&](const CFieldDataSet& row) { list.add(row.m_StringValue); });
  return list;
}

Array<long> ParallelLists::ids(long fieldTypeID) {
  Array<long> list;
  rows(fieldTypeID, [&](const CFieldDataSet& row) { list.add(row.m_LongValue); });
  return list;
}

const ParallelLists::ListRead* ParallelLists::find(long fieldTypeID) const {
  for (const ListRead& read : lists_)
    if (read.fieldTypeID == fieldTypeID) return &read;
  return nullptr;
}

void ParallelLists::judge(long keyFieldTypeID, std::initializer_list<long> needed) const {
  // The entries of every list run on from the group's first index (1 as the editor writes
  // them; a group stored from 0 keeps that).
  bool any = false;
  long base = 0;
  // The base is the lowest first index of the lists that hold entries. With lists starting at 1
  // and 2 it is 1, and the second is refused for its missing entry 1.
  for (const ListRead& read : lists_)
    if (read.count > 0 && (!any || read.firstIndex < base)) {
      base = read.firstIndex;
      any = true;
    }
  std::vector<long> broken;
  for (const ListRead& read : lists_) {
    if (read.count == 0) continue;
    long missing = -1;
    if (read.firstIndex != base)
      missing = base;
    else if (read.brokenAfter >= 0)
      missing = read.brokenAfter + 1;
    if (missing < 0) continue;
    broken.push_back(read.fieldTypeID);
    refuse(groupID_, read.fieldTypeID, entries(read.count),
           "whose entry " + std::to_string(missing) +
               " is missing or given twice: the lists of a group line up by position, one entry each");
  }
  const ListRead* key = find(keyFieldTypeID);
  if (!key) {
    // Where the key field was never read, the longest list stands in for it, the earliest read
    // among equals.
    for (const ListRead& read : lists_)
      if (!key || read.count > key->count) key = &read;
  }
  if (!key) return;
  for (const ListRead& read : lists_) {
    // A list with broken numbering has its refusal already, so its count is not judged as well. A
    // broken key list still sets the count for the others.
    if (std::find(broken.begin(), broken.end(), read.fieldTypeID) != broken.end()) continue;
    const bool isNeeded = std::find(needed.begin(), needed.end(), read.fieldTypeID) != needed.end();
    judgeListBeside(groupID_, read.fieldTypeID, read.count, key->fieldTypeID, key->count, isNeeded);
  }
}

}  // namespace bw
