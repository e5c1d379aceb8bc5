/*
 * Recognises START by type id first, and only then by comparing labels regardless of case.
 */
#include "recipe/StartElement.h"

#include "foundation/TextHelpers.h"

namespace bw {

bool isStartElement(const Operation& operation) {
  constexpr long kStartOperationType = 36;
  return operation.getOperationTypeId() == kStartOperationType || equalsIgnoreCase(operation.getLabel(), "START");
}

}  // namespace bw
