#pragma once
// What the materials database's figures give once the material library computes with them,
// bounded as no plant's material can be, by the step database's map (ColumnClassMap):
// - each temperature correlation the map lists (PropertyCorrelation), evaluated as the
//   library evaluates it (platform/material) over the correlation's own temperature range, or
//   the map's where the data give none, and below the critical temperature where the map
//   says so, gives a value of its quantity at every point: one it refuses, or none at all
//   (where the library would take an estimate in silence), is a fault naming the rows, the
//   material and the value; a given range lies within a temperature's bounds and is not empty;
// - the heat of a reaction, per kilogram of its key component, lies within an energy per mass.
// A reaction's coefficient rows are judged by the operations that read its set (Reaction).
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

}  // namespace bw
