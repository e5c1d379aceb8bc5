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

// The GroupIDs of the operation's groups of the type with that sequence number, in the
// set's order. Collected first, so that reading them never re-opens the shared group set
// during the walk.
std::vector<long> groupsOfSequence(Operation* operation, long stepID, long groupTypeID, long sequenceNumber) {
  std::vector<long> groups;
  CGroupDataSet* set = CGroupDataSet::Instance();
  if (!operation || stepID < 0 ||
      !set->OpenSet(static_cast<unsigned long>(stepID), operation->getId(), groupTypeID, -1, -1))
    return groups;
  for (; !set->IsEOF(); set->MoveNext())
    if (set->m_SequenceNumber == sequenceNumber && set->m_GroupID != kParameterMissingId)
      groups.push_back(set->m_GroupID);
  return groups;
}

}  // namespace

FractionCut::FractionCut() : transfer_(std::make_unique<TransferSpec>()) {}

FractionCut::FractionCut(Operation* operation, long stepID, long groupID, long sequenceNumber)
    : transfer_(std::make_unique<TransferSpec>(operation, stepID, groupID)) {
  for (long group : groupsOfSequence(operation, stepID, 200001, sequenceNumber))
    componentSpec_ = OperationComponentSpec(operation, stepID, group);

  CFieldDataSet* fields = CFieldDataSet::Instance();
  const auto step = static_cast<unsigned long>(stepID < 0 ? 0 : stepID);
  for (long group : groupsOfSequence(operation, stepID, 200076, sequenceNumber)) {
    Array<long> cellTypes;
    if (fields->OpenSet(step, group, 100153))
      for (; !fields->IsEOF(); fields->MoveNext()) cellTypes.add(fields->m_LongValue);
    for (long cellType : cellTypes) cellNames_.add(cellPhaseName(stepID, cellType));
    const Array<double> values = readValueList(fields, stepID, group, 100047);
    cellValues_.append(values);
    for (int value = values.getCount(); value < cellTypes.getCount(); ++value) cellValues_.add(0.0);
  }
}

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

void FractionCut::setCellLists(const Array<std::string>& names, const Array<double>& values) {
  cellNames_ = names;
  cellValues_ = values;
}

}  // namespace bw
