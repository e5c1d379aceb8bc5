// bw_mkdb OUTPUT.db SCRIPT.sql...: builds OUTPUT.db afresh from the scripts, in order.
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "dbbuild/SqlToDatabase.h"

int main(int argc, char** argv) {
  // argc counts the program name, so 3 means the output and one script.
  if (argc < 3) {
    std::fprintf(stderr, "Usage: bw_mkdb OUTPUT.db SCRIPT.sql...\n");
    return 64;
  }
  try {
    std::vector<bw::tools::SqlScript> scripts;
    // Every script is read before the build starts, so an unreadable one leaves OUTPUT.db as it
    // was.
    for (int i = 2; i < argc; ++i) scripts.push_back(bw::tools::readSqlScript(argv[i]));
    bw::tools::buildDatabase(argv[1], scripts);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "bw_mkdb: %s\n", e.what());
    return 1;
  }
  return 0;
}
