#pragma once
// The process-wide debug-trace switch: while it is not 0, the operation framework and the
// recipe layer above it write their trace lines to standard output. 0 unless the host sets it.

namespace bw {

extern int debugTrace;

// Writes the text and CRLF to standard output while debugTrace is set.
void writeDebugTrace(const char* text);

}  // namespace bw
