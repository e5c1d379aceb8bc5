#pragma once
// The recipe's START element: the one operation of the plain type, whatever its label (a real
// operation the user labels "START" is one of the recipe's).

#include "operations/framework/Operation.h"

namespace bw {

inline constexpr long kStartElementType = 36;

inline bool isStartElement(const Operation& operation) {
  return operation.getOperationTypeId() == kStartElementType;
}

}  // namespace bw
