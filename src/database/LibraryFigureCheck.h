#pragma once
// What the materials database's figures give once the material library computes with them,
// bounded as no plant's material can be:
// - each temperature correlation of a material that stands for a property above 0 (heat
//   capacities of liquid, solid and ideal gas; latent heats below the critical temperature;
//   liquid and solid densities; viscosities and thermal conductivities), evaluated as the
//   library evaluates it (platform/material/Correlations.h) over the correlation's own
//   temperature range, or 200 K to 600 K where the data give none, is above 0 there; a given
//   range lies within 1 K to 10000 K and is not empty;
// - the heat of a reaction, per kilogram of its key component, lies within what a heat of
//   reaction per mass may be (field 100025's bound).
// Every material of every property table is judged, as the library may read any of them.

#include <vector>

#include "database/ReferenceCheck.h"

namespace bw {

namespace dao {
class Database;
}

void checkLibraryFigures(dao::Database& materials, std::vector<ReferenceFault>& faults);

}  // namespace bw
