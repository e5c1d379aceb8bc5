#pragma once
// The vessel service family's part of the operation factory.

namespace bw {

// Installs the creators of operation types 1 (BatchAge), 2 (BatchClean), 3 (BatchQCTest),
// 30 (BatchPurge), 31 (BatchVent), 33 and 34 (BatchSweep), 48 (BatchUtilize), 51
// (BatchVentOpenClose), 60 (BatchSterilize), 87 (BatchCleanInPlace) and 91
// (BatchModifyState). A type that has a creator already keeps it, so calling it again
// changes nothing.
void registerVesselOperations();

}  // namespace bw
