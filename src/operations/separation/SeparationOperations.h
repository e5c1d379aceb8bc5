#pragma once
// The solid-liquid separation family's part of the operation factory.

namespace bw {

// Installs the creators of operation types 10 (BatchCentrifuge), 20 (BatchFilter) and 21
// (BatchFilterInPlace); a type that has a creator already keeps it. Calling it again changes
// nothing.
void registerSeparationOperations();

}  // namespace bw
