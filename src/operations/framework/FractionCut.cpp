/*
 * Assembles one cut from three kinds of parameter group: its transfer group, read first, then the
 * component and cell-phase records that recordsOfCut matches by sequence number. Cell names and
 * values are parallel lists, so an index must mean the same cell in both. Copies are deep, each
 * with its own TransferSpec.
 */
#include "operations/framework/FractionCut.h"

#include "operations/framework/FieldRows.h"

#include <vector>

#include "database/FieldDataSet.h"
#include "database/GroupDataSet.h"
#include "operations/framework/CellPhaseName.h"
#include "operations/framework/FieldRows.h"
#include "operations/framework/Operation.h"

namespace bw {

namespace {

// The cut's own records of the type: the operation's groups of it with the cut's sequence
// number. A cut without one has lost it (Operation::entryRecords).
std::vector<long> recordsOfCut(Operation* operation, long groupTypeID, long cutGroupID, long sequenceNumber) {
  // Without an operation the list stays empty, so the constructor reads only the transfer group.
  std::vector<long> groups;
  if (!operation) return groups;
  for (const Operation::ListedGroup& group :
       operation->entryRecords(groupTypeID, cutGroupID, [&](const Operation::ListedGroup& record) {
         return record.sequence == sequenceNumber;
       }))
    groups.push_back(group.groupID);
  return groups;
}

}  // namespace

FractionCut::FractionCut() : transfer_(std::make_unique<TransferSpec>()) {}

FractionCut::FractionCut(Operation* operation, long stepID, long groupID, long sequenceNumber)
    : transfer_(std::make_unique<TransferSpec>(operation, stepID, groupID)) {
  for (long group : recordsOfCut(operation, 200001, groupID, sequenceNumber)) {
    componentSpec_ = OperationComponentSpec(operation, stepID, group);
    componentSpec_.needListsOfComponents({100047});
  }

  CFieldDataSet* fields = CFieldDataSet::Instance();
  for (long group : recordsOfCut(operation, 200076, groupID, sequenceNumber)) {
    ParallelLists lists(fields, stepID, group, true);
    const Array<long> cellTypes = lists.ids(100153);
    // A name is added for every cell type, even an empty one, to keep the indexes aligned with the
    // values.
    for (long cellType : cellTypes) cellNames_.add(cellPhaseName(stepID, cellType));
    const Array<double> values = lists.values(100047);
    lists.judge(100153, {100047});
    cellValues_.append(values);
    // Pads a short group so the next group's values start beside its own names. Three cell types
    // with one value get two zeros, and the next group begins at index 3 in both lists.
    for (int value = values.getCount(); value < cellTypes.getCount(); ++value) cellValues_.add(0.0);
  }
}

// The declared copy operations suppress implicit moves, so std::move on a cut copies it and
// transfer_ is never left null. Copying and comparing dereference it unchecked.
FractionCut::FractionCut(const FractionCut& other)
    : transfer_(std::make_unique<TransferSpec>(*other.transfer_)),
      componentSpec_(other.componentSpec_),
      cellNames_(other.cellNames_),
      cellValues_(other.cellValues_) {}

FractionCut& FractionCut::operator=(const FractionCut& other) {
  if (this == &other) return *this;
  transfer_ = std::make_unique<TransferSpec>(*other.transfer_);
  componentSpec_ = other.componentSpec_;
  cellNames_ = other.cellNames_;
  cellValues_ = other.cellValues_;
  return *this;
}

FractionCut::~FractionCut() = default;

bool FractionCut::operator==(const FractionCut& other) const {
  return transfer_->getParameter100273() == other.transfer_->getParameter100273();
}

// No padding happens here, unlike in the constructor: the caller passes lists whose indexes match.
void FractionCut::setCellLists(const Array<std::string>& names, const Array<double>& values) {
  cellNames_ = names;
  cellValues_ = values;
}

}  // namespace bw
