#pragma once
// The one map from an operation type number (1 to 91) to the class that simulates it. Each
// row names its class; the families of operations fill in their rows' creators when they
// are built into the engine, so a row without a creator is a class this engine cannot
// build yet. Type numbers 6, 8 and 42 have no class.

#include <memory>
#include <string>

#include "foundation/neighbours.h"

namespace bw {

class Operation;

// Builds the class with the constructor every operation shares.
using OperationCreator = std::unique_ptr<Operation> (*)(long operationID, const std::string& label,
                                                        IUnitProcedure* owner);

struct OperationClassRow {
  long typeNumber = 0;
  // Empty for a type number without a class.
  std::string className;
  OperationCreator create = nullptr;
};

// What a family's registration uses: installs the creator unless the type number has one
// already, so that a class a host or a test installed for it stays. False for a number
// without a class and for one that keeps its creator.
bool installOperationCreator(long typeNumber, OperationCreator create);

// The creator of a family's class (the family's source, where the class is complete,
// instantiates it).
template <class Family>
std::unique_ptr<Operation> createOperationOf(long operationID, const std::string& label, IUnitProcedure* owner) {
  return std::make_unique<Family>(operationID, label, owner);
}

// The row of a type number; null outside 1 to 91.
const OperationClassRow* findOperationClass(long typeNumber);

// A family installs the creator of its class's type numbers; false for a number without a
// class. Answers the creator it replaced through `previous` when given.
bool setOperationCreator(long typeNumber, OperationCreator create, OperationCreator* previous = nullptr);

}  // namespace bw
