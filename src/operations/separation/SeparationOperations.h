#pragma once
// The solid-liquid separation family's part of the operation factory.

namespace bw {

// Installs the creators of operation types 10 (BatchCentrifuge) and 20 (BatchFilter); a
// type that has a creator already keeps it. Calling it again changes nothing.
void registerSeparationOperations();

}  // namespace bw
