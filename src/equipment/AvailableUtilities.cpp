/*
 * Two function-local statics, created empty on first call and shared by reference.
 */
#include "equipment/AvailableUtilities.h"

namespace bw {

Array<Utility>& getAvailableUtilityList() {
  static Array<Utility> list;
  return list;
}

std::string& availableUtilitiesSource() {
  static std::string path;
  return path;
}

}  // namespace bw
