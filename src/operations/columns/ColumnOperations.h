#pragma once
// The chromatography column family's part of the operation factory.

namespace bw {

// Installs the creators of the family's operation types; a type that has a creator already
// keeps it. Calling it again changes nothing.
void registerColumnOperations();

}  // namespace bw
