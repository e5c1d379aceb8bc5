/*
 * Turns phase volumes and a capacity into free volume, and a pressure difference over that volume
 * into moles of gas.
 */
#include "operations/transfer/GasSpace.h"

#include "foundation/Contents.h"

namespace bw {

double occupiedVolume(const Contents& contents) {
  double volume = 0.0;
  for (PHASE phase : {LIQUID2, LIQUID1, SOLID, CELL1, CELL2}) volume += contents.getPhaseVolume(phase);
  return volume;
}

double freeVolume(const Contents& contents, double capacity) { return capacity - occupiedVolume(contents); }

double freeVolume(const Contents& contents, double capacity, std::initializer_list<PHASE> occupying) {
  double volume = capacity;
  for (PHASE phase : occupying) volume -= contents.getPhaseVolume(phase);
  return volume;
}

// The sign follows the pressure difference and the volume. 100000 Pa in 8.3144 m3 at 400 K make
// 0.25 kmol.
double idealGasMoles(double pressureDifference, double volume, double temperature) {
  return temperature > 0.0 ? pressureDifference * volume / (kIdealGasConstant * temperature) : 0.0;
}

}  // namespace bw
