#pragma once
// The vessel service family's part of the operation factory.

namespace bw {

// Installs the creator of operation type 1 (BatchAge). A type that has a creator
// already keeps it, so calling it again changes nothing.
void registerVesselOperations();

}  // namespace bw
