#include "Host.h"

#include <ostream>

namespace bw::host {

std::string versionText() { return std::string("batchwright ") + BW_VERSION; }

std::string usageText() {
  return "Usage: batchwright [--help] [--version]\n"
         "\n"
         "Batchwright simulates batch process recipes: steps, production plans and\n"
         "processes, their scale-up and equipment design.\n"
         "\n"
         "Options:\n"
         "  --help       show this text and exit\n"
         "  --version    show the version and exit\n"
         "\n"
         "Exit codes:\n"
         "  0   success\n"
         "  64  bad command line\n";
}

int runHost(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  if (args.empty()) {
    out << versionText() << "\n\n" << usageText();
    return kExitOk;
  }
  for (const std::string& arg : args) {
    if (arg == "--help" || arg == "-h") {
      out << usageText();
      return kExitOk;
    }
    if (arg == "--version") {
      out << versionText() << "\n";
      return kExitOk;
    }
  }
  err << "batchwright: unknown argument '" << args.front() << "'\n\n" << usageText();
  return kExitUsage;
}

}  // namespace bw::host
