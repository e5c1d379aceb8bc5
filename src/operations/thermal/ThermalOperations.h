#pragma once
// The heat-transfer family's part of the operation factory.

namespace bw {

// Installs the creators of operation types 25 and 26 (BatchHeatTransfer), 27
// (BatchHeatToReflux), 14 (BatchConcentrate) and 17 (BatchDistillation). A type that has a creator
// already keeps it, so calling it again changes nothing.
void registerThermalOperations();

}  // namespace bw
