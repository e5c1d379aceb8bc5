#include <unistd.h>

#include <iostream>
#include <string>
#include <vector>

#include "Host.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  return bw::host::runHost(args, std::cout, std::cerr, isatty(STDERR_FILENO) != 0);
}
