#pragma once
// The outside-model links' part of the operation factory.

namespace bw {

// Installs the creator of operation type 63 (BatchCustom); a type that has a creator
// already keeps it. Calling it again changes nothing.
void registerExternalOperations();

}  // namespace bw
