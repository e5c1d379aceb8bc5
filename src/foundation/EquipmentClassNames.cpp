#include "foundation/EquipmentClassNames.h"

#include "foundation/TextHelpers.h"

namespace bw {

bool isInventoryLocationClassName(std::string_view className) {
  return equalsIgnoreCase(className, "Inventory Location") || equalsIgnoreCase(className, "Inventory Location - Vapor");
}

bool isBufferTankClassName(std::string_view className) { return equalsIgnoreCase(className, "Buffer Tank"); }

}  // namespace bw
