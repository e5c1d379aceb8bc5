#pragma once
// The gas space of a vessel, shared by the operations that charge gas into a vessel or draw
// vapour out of it. The ideal gas, n = p V / (R T) with R = 8314.4 J/(kmol K), over the free
// volume: the capacity less the volume of every condensed phase (LIQUID1, LIQUID2, SOLID,
// CELL1, CELL2); the vapour occupies no volume of its own.

#include <initializer_list>

#include "platform/material/Phase.h"

namespace bw {

class Contents;

inline constexpr double kIdealGasConstant = 8314.4;  // J/(kmol K)

// m3 occupied by the condensed phases of the contents.
double occupiedVolume(const Contents& contents);
// m3: capacity (m3) less the occupied volume; negative for an overfull vessel.
double freeVolume(const Contents& contents, double capacity);
// The same with only the phases given counted as occupying the vessel.
double freeVolume(const Contents& contents, double capacity, std::initializer_list<PHASE> occupying);
// kmol of ideal gas that a pressure difference dp (Pa) makes in a volume (m3) at t (K); 0
// for a temperature that is not above 0.
double idealGasMoles(double pressureDifference, double volume, double temperature);

}  // namespace bw
