#pragma once
// One fraction (cut) of a column elution's outlet: the cut's transfer group, the component
// specification and the cell-phase groups that share the transfer group's sequence
// number. A value: each copy owns its own TransferSpec.
//
// Cell values are in internal units as the parameter store delivers them (1e35 for a
// null value); names are "CELL1" or "CELL2" ("" for a cell type of another phase).

#include <memory>
#include <string>

#include "database/OperationComponentSpec.h"
#include "foundation/Array.h"
#include "operations/framework/TransferSpec.h"

namespace bw {

class Operation;

class FractionCut {
 public:
  FractionCut();
  // Reads the cut whose transfer group is groupID with that group's sequence number. A
  // later component group of the sequence replaces an earlier one; the cell-phase groups
  // of the sequence append their names and values, first group first, and a name without
  // a value in its group gets the value 0.
  FractionCut(Operation* operation, long stepID, long groupID, long sequenceNumber);
  FractionCut(const FractionCut& other);
  FractionCut& operator=(const FractionCut& other);
  ~FractionCut();

  // Cuts are equal when their transfers' 100273 values are exactly equal; nothing else
  // counts.
  bool operator==(const FractionCut& other) const;

  TransferSpec getTransferSpec() const { return *transfer_; }
  void setTransferSpec(const TransferSpec& transfer) { transfer_ = std::make_unique<TransferSpec>(transfer); }
  const OperationComponentSpec& getComponentSpec() const { return componentSpec_; }
  void setComponentSpec(const OperationComponentSpec& spec) { componentSpec_ = spec; }
  const Array<std::string>& getCellNames() const { return cellNames_; }
  const Array<double>& getCellPercents() const { return cellValues_; }
  void setCellLists(const Array<std::string>& names, const Array<double>& values);

 private:
  std::unique_ptr<TransferSpec> transfer_;
  OperationComponentSpec componentSpec_;
  Array<std::string> cellNames_;
  Array<double> cellValues_;
};

}  // namespace bw
