#pragma once
// The vessel service family's part of the operation factory.

namespace bw {

// Installs the creators of operation types 1 (BatchAge), 30 (BatchPurge), 31 (BatchVent),
// 33 and 34 (BatchSweep) and 51 (BatchVentOpenClose). A type that has a creator already
// keeps it, so calling it again changes nothing.
void registerVesselOperations();

}  // namespace bw
