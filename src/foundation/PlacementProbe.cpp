/*
 * Holds one process-wide callback: replacing it hands back the previous one for later restoring,
 * and noting a placement does nothing while it is empty.
 */
#include "foundation/PlacementProbe.h"

#include <utility>

namespace bw {

namespace {

PlacementProbe& probe() {
  static PlacementProbe installed;
  return installed;
}

}  // namespace

PlacementProbe setPlacementProbe(PlacementProbe replacement) {
  PlacementProbe previous = std::move(probe());
  probe() = std::move(replacement);
  return previous;
}

void notePlacement(const std::string& placed) {
  if (const PlacementProbe& installed = probe()) installed(placed);
}

}  // namespace bw
