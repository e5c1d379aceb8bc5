#pragma once
// The continuous family's part of the operation factory.

namespace bw {

// Installs the creators of the continuous operation types; a type that has a creator already
// keeps it. Calling it again changes nothing.
void registerContinuousOperations();

}  // namespace bw
