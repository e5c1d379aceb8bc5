// A host program of its own for the install test: prints the text of one message number as
// the engine finds it, wherever the program and the library were copied.

#include <iostream>
#include <string>

#include "foundation/EngineeringHelpers.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: bw_message_text NUMBER\n";
    return 64;
  }
  std::cout << bw::formatErrorMessage(std::stol(argv[1])) << "\n";
  return 0;
}
