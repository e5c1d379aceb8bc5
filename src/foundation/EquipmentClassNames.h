#pragma once
// The equipment class names the engine gives a meaning of its own, compared ignoring case:
// units that hold material without being occupied, and the tank between batch and
// continuous steps that is either kind.

#include <string_view>

namespace bw {

bool isInventoryLocationClassName(std::string_view className);
bool isBufferTankClassName(std::string_view className);

}  // namespace bw
