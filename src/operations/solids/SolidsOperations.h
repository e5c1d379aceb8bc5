#pragma once
// The drying and solids family's part of the operation factory.

namespace bw {

// Installs the creators of the family's operation types: 18 (BatchDry), 71 (BatchExtrude),
// 72 (BatchAirDry), 74 (BatchCoat), 85 (BatchEncapsulate); a type that has a creator already
// keeps it. Calling it again changes nothing.
void registerSolidsOperations();

}  // namespace bw
