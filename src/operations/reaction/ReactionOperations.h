#pragma once
// The reaction family's part of the operation factory.

namespace bw {

// Installs the creators of the reaction family's operation types: 32 (BatchReact), 35
// (BatchpHAdjust), 49 (BatchYieldReact), 52 (BatchReactDistill), 53 (BatchFerment), 54
// (BatchCellDisrupt) and 82 (BatchRefluxThroughDeanAndStark); a type that has a creator
// already keeps it. Calling it again changes nothing.
void registerReactionOperations();

}  // namespace bw
