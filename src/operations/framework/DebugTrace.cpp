/*
 * Holds the trace switch and writes trace lines to stdout, flushing after each one.
 */
#include "operations/framework/DebugTrace.h"

#include <cstdio>

namespace bw {

int debugTrace = 0;

void writeDebugTrace(const char* text) {
  if (debugTrace == 0) return;
  std::fputs(text, stdout);
  std::fputs("\r\n", stdout);
  std::fflush(stdout);
}

}  // namespace bw
