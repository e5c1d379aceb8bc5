/*
 * Converts between phase values and their texts; the two directions are not symmetric, since an
 * unknown value becomes an empty text while an unknown text becomes LIQUID1.
 */
#include "platform/material/Phase.h"

#include "foundation/TextHelpers.h"

namespace bw {

// GAS needs no case of its own because it has the same value as VAPOR; a second label would not
// compile.
std::string phaseNameOf(int phase) {
  switch (phase) {
    case LIQUID1:
      return "LIQUID1";
    case LIQUID2:
      return "LIQUID2";
    case VAPOR:
      return "VAPOR";
    case SOLID:
      return "SOLID";
    case CELL1:
      return "CELL1";
    case CELL2:
      return "CELL2";
    default:
      return "";
  }
}

PHASE phaseFromText(std::string_view text) {
  const std::string t = trim(text);
  if (equalsIgnoreCase(t, "VAPOR") || equalsIgnoreCase(t, "GAS")) return VAPOR;
  if (equalsIgnoreCase(t, "LIQUID2")) return LIQUID2;
  if (equalsIgnoreCase(t, "SOLID")) return SOLID;
  if (equalsIgnoreCase(t, "CELL1")) return CELL1;
  if (equalsIgnoreCase(t, "CELL2")) return CELL2;
  return LIQUID1;
}

}  // namespace bw
