#include <unistd.h>

#include <iostream>
#include <string>
#include <vector>

#include "Host.h"
#include "HostSignals.h"

int main(int argc, char** argv) {
  const bool terminal = isatty(STDERR_FILENO) != 0;
  // First thing: from here on a Ctrl-C, SIGTERM or SIGHUP cancels, and one the starter held
  // back while the program loaded arrives now.
  const bw::host::InterruptScope interrupts(terminal);
  bw::host::acceptHeldInterrupt();
  std::vector<std::string> args(argv + 1, argv + argc);
  const int code = bw::host::runHost(args, std::cout, std::cerr, terminal);
  // Nothing is left to stop: a later signal waits unseen, and the exit, not the default
  // action, ends the program. One that came since the call ended still says so.
  bw::host::holdInterrupts();
  return bw::host::cancelledIfInterrupted(code, std::cerr);
}
