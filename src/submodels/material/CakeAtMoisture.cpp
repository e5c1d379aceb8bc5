/*
 * Runs one phase distribution that keeps all solids and both cell phases, so that only the liquid
 * changes to meet the moisture, and returns its state at index 1.
 */
#include "submodels/material/CakeAtMoisture.h"

#include <string>

#include "submodels/material/SubModelPhaseDistribution.h"

namespace bw {

Contents formCakeAtMoisture(Model& owner, const Contents& wet, double moisturePercent) {
  SubModelPhaseDistribution distribution;
  distribution.setContents(wet);
  distribution.setPercentSolidsRetained(100.0);
  distribution.setPercentMoisture(moisturePercent);
  Array<std::string> cells;
  cells.add("CELL1");
  cells.add("CELL2");
  Array<double> percents;
  // The percents follow the order of the cell names, one for each.
  percents.add(100.0);
  percents.add(100.0);
  distribution.setCellPhases(cells);
  distribution.setCellPercents(percents);
  distribution.setCalculationCase(1006);
  distribution.run();
  owner.appendResults(distribution);
  return (*distribution.getContentsStates())[1];
}

}  // namespace bw
