#include "equipment/AvailableUtilities.h"

namespace bw {

Array<Utility>& getAvailableUtilityList() {
  static Array<Utility> list;
  return list;
}

}  // namespace bw
