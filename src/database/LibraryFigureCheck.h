#pragma once
// What the materials database's figures give once the material library computes with them,
// bounded as no plant's material can be, by the step database's map (ColumnClassMap):
// - each temperature correlation the map lists (PropertyCorrelation), evaluated as the
//   library evaluates it (platform/material) over the correlation's own temperature range, or
//   the map's where the data give none, and below the critical temperature where the map
//   says so, gives a value of its quantity at every point: one it refuses, or none at all
//   (where the library would take an estimate in silence), is a fault naming the rows, the
//   material and the value; a given range lies within a temperature's bounds and is not empty;
// - the heat of a reaction, per kilogram of its key component, lies within an energy per mass;
// - each coefficient row of a reaction gives a coefficient, and not 0; each reaction has rows,
//   and its coefficients times its components' molecular weights sum to 0 within the balances'
//   own tolerance (1e-9 of the mass that reacts), else the reaction makes or loses mass.
// Every material of every property table and every reaction is judged, as the library may
// read any of them.

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "database/ReferenceCheck.h"

namespace bw {

namespace dao {
class Database;
}

class ColumnClassMap;

void checkLibraryFigures(dao::Database& materials, const ColumnClassMap& classes, std::vector<ReferenceFault>& faults);

// Why a reaction whose terms are (coefficient, molecular weight of its component, kg/kmol)
// makes or loses mass: their products sum to more than the balances' tolerance of the mass
// that reacts ("which sum to 60.052 kg/kmol, beyond ..."); none when they balance.
std::optional<std::string> reactionMassImbalance(const std::vector<std::pair<double, double>>& terms);

}  // namespace bw
