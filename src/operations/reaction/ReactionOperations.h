#pragma once
// The reaction family's part of the operation factory.

namespace bw {

// Installs the creators of operation types 32 (BatchReact) and 35 (BatchpHAdjust). Calling
// it again changes nothing.
void registerReactionOperations();

}  // namespace bw
