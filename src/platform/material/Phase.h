#pragma once
// The phase index of a material: every material holds one ThermoPhase per value.

#include <string>
#include <string_view>

namespace bw {

enum PHASE : int {
  LIQUID1 = 0,
  LIQUID2 = 1,
  VAPOR = 2,
  GAS = VAPOR,
  SOLID = 3,
  CELL1 = 4,
  CELL2 = 5,
};

inline constexpr int kPhaseCount = 6;
inline constexpr PHASE kAllPhases[kPhaseCount] = {LIQUID1, LIQUID2, VAPOR, SOLID, CELL1, CELL2};

inline bool isCondensedPhase(PHASE p) { return p != VAPOR; }

// "LIQUID1", "LIQUID2", "VAPOR", "SOLID", "CELL1", "CELL2"; "" for any other value.
std::string phaseNameOf(int phase);

// A stored phase text, case ignored: "GAS" and "VAPOR" give VAPOR, "LIQUID" LIQUID1;
// anything unknown or empty is LIQUID1.
PHASE phaseFromText(std::string_view text);

}  // namespace bw
