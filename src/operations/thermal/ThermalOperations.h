#pragma once
// The heat-transfer family's part of the operation factory.

namespace bw {

// Installs the creators of operation types 9 (BatchTransferHeatExchanger), 14 (BatchConcentrate),
// 15 (BatchCrystallize), 17 (BatchDistillation), 25 and 26 (BatchHeatTransfer) and 27
// (BatchHeatToReflux). A type that has a creator
// already keeps it, so calling it again changes nothing.
void registerThermalOperations();

}  // namespace bw
